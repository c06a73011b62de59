// The question whether the event NPC last clicked may join as a partner
// (THumManage.AskNpcJoin), put on the small NPC-team window.
#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "seams/community_team.h"
#include "seams/player_partners.h"

namespace actors {
namespace {

constexpr uint8_t kPickNpc = 3;
constexpr uint8_t kMaxPartners = 10;
constexpr int kNpcJoinNameBytes = 16;

}  // namespace

void THumManage::AskNpcJoin() {
  const uint8_t partners = base::Service<seams::PlayerPartners>().PartnerCount();
  if (!pointed_.Valid || pointed_.Kind != kPickNpc || partners >= kMaxPartners) return;
  // The NPC may have left the scene since the click.
  const THuman* npc = EventNpc(pointed_.Index);
  if (!npc) return;
  // Every row: a partner who left empties his row and the others keep theirs.
  for (int row = 1; row <= kMaxPartners; ++row)
    if (base::Service<seams::PlayerPartners>().PartnerId(row) == static_cast<uint32_t>(npc->Id)) return;
  const std::string text =
      base::Big5Text("是否讓") + base::CutForWire(npc->Name, kNpcJoinNameBytes) + base::Big5Text("加入?");
  base::Service<seams::CommunityTeam>().OpenNpcJoinQuestion(pointed_.Index, text);
}

}  // namespace actors
