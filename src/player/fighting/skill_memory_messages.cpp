/*
 * Sorts message 5/11 by its kind: the server's verdict on a set request becomes a two-second
 * notice, and the player's own list goes to the fight's skill memory service. Lists of further
 * kinds are dropped.
 */
#include "player/fighting/skill_memory_messages.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "seams/fight_skills.h"
#include "widgets/boxes/notice_box.h"

namespace player {

namespace {

constexpr uint8_t kSettingAnswer = 2;
constexpr int32_t kAnswerMs = 2000;

// The server's verdict on a skill the player asked to set (5/18).
void ShowSettingAnswer(const net::BodyReader& body) {
  // A body of three bytes or fewer carries no verdict and reads as 0, which shows no notice.
  const uint8_t answer = body.Size() > 3 ? body.U8(3) : 0;
  if (answer == 1) widgets::NoticeBoxes().ShowText(base::Big5Text("已設定該技能"), kAnswerMs);
  if (answer == 2) widgets::NoticeBoxes().ShowText(base::Big5Text("請選擇玩家所擁有的技能"), kAnswerMs);
}

}  // namespace

void RegisterSkillMemoryMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgPlayerState, 11, [](const net::BodyReader& body) {
    const net::PlayerSkillMemory memory = net::PlayerSkillMemory::Decode(body);
    if (memory.Kind == kSettingAnswer) return ShowSettingAnswer(body);
    if (memory.Kind != net::PlayerSkillMemory::kKind) return;
    base::Service<seams::FightSkills>().RevPlayerMemory(memory.Skills);
  });
}

}  // namespace player
