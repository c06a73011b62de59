// The twelve values the server keeps for each special partner kind, the
// notice of their changes, and what keeps a partner out of a fight or the
// player from the function bar's service.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/minigames.h"
#include "widgets/boxes/notice_box.h"

namespace player {
namespace {

constexpr size_t kValues = 12, kKinds = 9;
constexpr uint8_t kMaxValue = 100;
// The dislike value is number 6 counted from 1, so it sits at index 5 of a kind's row.
constexpr uint8_t kDislike = 6, kDislikeBar = 80;
constexpr int32_t kChangeNoticeMs = 1500, kFightNoticeMs = 2000, kBusyNoticeMs = 1000;
constexpr uint16_t kPartnerEventScene = 12002;
constexpr uint8_t kPartnerEventStage = 2;
constexpr uint8_t kTeamMember = 2, kPartnerClassStatsRidingVehicle = 2;
constexpr uint8_t kServiceSub = 122;

// The empty first entry lets the value numbers 1..12 index the names directly.
const char* const kValueNames[kValues + 1] = {"",     "契合度", "信賴度", "親密度", "好感度", "疲勞度", "厭惡度",
                                              "軍訓", "射擊",   "格鬥",   "劍術",   "神學",   "魔法"};

using widgets::Notice;

// An id beyond 16 bits gives kind 0 instead of being cut down: 65537 would otherwise be looked up
// as 1.
uint8_t KindOf(uint32_t npcId) { return npcId <= 0xFFFF ? gamedb::PartnerIndexOf(static_cast<uint16_t>(npcId)) : 0; }

std::string NpcName(uint16_t npcId) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  return tables ? tables->Npc.NameOf(npcId) : std::string();
}

}  // namespace

// Offsets here count from the sub-code byte, which is the body's byte 1.
void TPlayer::RevPartnerClassStats(const net::BodyReader& body) {
  for (size_t kind = 1; kind <= kKinds; ++kind)
    for (size_t k = 1; k <= kValues; ++k) {
      // Two leading bytes, then twelve bytes per kind: kind 2, value 3 lies at 2 + 12 + 2 = 16,
      // and the last one at 109. A shorter body ends the loop there, and the remaining values stay
      // as they were.
      const size_t at = 1 + 1 + kValues * (kind - 1) + (k - 1);
      if (at >= body.Size()) return;
      PartnerClassStats[kind][k - 1] = body.U8(at);
    }
}

void TPlayer::RevPartnerClassStat(const net::BodyReader& body) {
  if (body.Size() < 6) return;
  const uint8_t k = body.U8(2), v = body.U8(3), kind = body.U8(4), show = body.U8(5);
  const uint16_t npcId = gamedb::PartnerIdOfIndex(kind);
  // The old value has to be read before the new one is stored. An unusable number is harmless at
  // this point, as the lookup answers 0 for it.
  const uint8_t old = PartnerClassStat(npcId, k);
  if (k < 1 || k > kValues || kind > kKinds) return;
  const uint8_t now = std::min(v, kMaxValue);
  PartnerClassStats[kind][k - 1] = now;
  // The change is measured after the cap: from 95, a received 120 is stored as 100 and reported as
  // 5. The value is kept even when the notice is not wanted or nothing changed.
  const int32_t d = int32_t{now} - old;
  if (show != 1 || d == 0) return;
  const std::string text = NpcName(npcId) + " " + base::Big5Text(kValueNames[k]) + " " +
                           base::Big5Text(d > 0 ? "增加" : "減少") + " " + std::to_string(std::abs(d));
  widgets::NoticeBoxes().ShowText(text, kChangeNoticeMs);
}

// Value numbers run from 1 to 12. An unknown partner or number answers 0, which a caller cannot
// tell from a stored 0.
uint8_t TPlayer::PartnerClassStat(uint32_t npcId, uint8_t k) const {
  const uint8_t kind = npcId != 0 ? KindOf(npcId) : 0;
  if (kind == 0 || k < 1 || k > kValues) return 0;
  return PartnerClassStats[kind][k - 1];
}

// False means only that nothing here keeps the partner out: a row out of range or an empty one
// also answers false. With show off the same answer comes without a notice, and no lives left is
// reported before dislike.
bool TPlayer::PartnerCannotFight(int32_t row, bool show) const {
  if (row < 0 || row > kPartnerRows) return false;
  const actors::TFollowNpc* f = Followers[static_cast<size_t>(row)].get();
  if (!f) return false;
  if (f->Lives == 0) {
    if (show) Notice("生命數為零無法出戰！", kFightNoticeMs);
    return true;
  }
  const uint8_t kind = KindOf(static_cast<uint32_t>(f->Id));
  // Only the special kinds have a dislike value, so other partners pass. A stored 79 passes and 80
  // bars the fight.
  if (kind == 0 || PartnerClassStats[kind][kDislike - 1] < kDislikeBar) return false;
  if (show) Notice("厭惡度大於80不可出戰", kFightNoticeMs);
  return true;
}

bool TPlayer::IsFreeForAction() const {
  struct TTest {
    std::function<bool()> Holds;
    const char* Refusal;  // none: refused without a word
  };
  // The order decides what the player reads, since the first test that holds ends the search:
  // someone riding while fishing is told about the riding. The tests are functions, so those after
  // the first hit are not run.
  const TTest tests[] = {
      {[&] { return Riding != 0; }, "騎乘時不可使用!"},
      {[&] { return TeamState == kTeamMember; }, "組隊中不能使用"},
      {[&] { return FightState != 0; }, "戰鬥中不可使用"},
      {[&] { return ItemStallOpen || PartnerStallOpen || UtensilStallOpen; }, "擺攤中,不可使用"},
      {[] { return base::Service<seams::Events>().ScriptRunning(); }, nullptr},
      {[] { return base::Service<seams::Events>().PictureStoryOpen(); }, nullptr},
      {[&] { return actors::SpriteWorld().ClientBusy() || Digging != 0; }, nullptr},
      {[] { return base::Service<seams::MiniGames>().MiniGameRunning(); }, "小遊戲中不可使用"},
      {[&] { return Fishing != 0; }, "釣魚中,不可使用"},
      {[&] { return AutoGathering != 0; }, "自動採集中,不可使用"},
      {[&] { return Bathing != 0 || InHotSpring != 0; }, "洗澡中，取消動作"},
      // The furniture use, not the seat: taking a seat ends the use.
      {[&] { return WorkUtensilNo != 0 || PlayingPiano; }, nullptr},
      {[&] { return VehicleState == kPartnerClassStatsRidingVehicle; }, "乘坐交通工具中，不可使用此功能"},
  };
  for (const TTest& test : tests) {
    if (!test.Holds()) continue;
    if (test.Refusal) Notice(test.Refusal, kBusyNoticeMs);
    return false;
  }
  return true;
}

// A refusal sends nothing, and the notice, if there is one, has already been shown by
// IsFreeForAction.
void TPlayer::RequestService() const {
  if (IsFreeForAction()) net::FConnect().SendMsg(net::MsgItem, kServiceSub, 0);
}

// Both must match: the scene alone is not enough while the event stage is another.
bool TPlayer::InPartnerEventScene() const {
  return SceneNo == kPartnerEventScene && base::Service<seams::Events>().StageByte() == kPartnerEventStage;
}

}  // namespace player
