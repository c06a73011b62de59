#include "actors/messages/person_messages.h"

#include <string>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/pose_options_messages.h"
#include "net/messages/scene/npc_state_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/events.h"
#include "seams/fight.h"

namespace actors {
namespace {

constexpr uint8_t kFightEmotion = 118;
constexpr uint8_t kKeepFrame = 255;
constexpr uint8_t kWatching = 4;

THuman* TablePlayer(THumManage& m, uint32_t id) { return m.Player(m.FindPlayerSlot(static_cast<int32_t>(id))); }

// 32/1: a fight field shows its own while the player fights; a watcher
// shows none.
void RevEmotion(const net::BodyReader& body) {
  THumManage* m = HumManage();
  if (!m) return;
  if (const uint8_t state = m->LocalPlayer().FightState; state != 0) {
    if (state != kWatching) base::Service<seams::Fight>().RevFighterEmotion(body);
    return;
  }
  const net::EmotionShown shown = net::EmotionShown::Decode(body);
  THuman& local = m->LocalPlayer();
  THuman* person = static_cast<uint32_t>(local.Id) == shown.HumanId ? &local : TablePlayer(*m, shown.HumanId);
  if (person) person->ShowEmotion(shown.Icon);
}

// 32/2 (THumManage.RevPoses): each other player in view takes its pose and
// holds it; the local player's own records find no slot. A cut last record
// faults after the whole ones are applied.
void RevPoses(const net::BodyReader& body) {
  THumManage* m = HumManage();
  if (!m) return;
  const net::Poses poses = net::Poses::Decode(body);
  for (const net::Poses::Record& r : poses.Records) {
    THuman* person = TablePlayer(*m, r.HumanId);
    if (!person) continue;
    // The row and its base both set: the pose keeps the row's facing.
    person->ActionRow = r.Pose;
    person->Action = person->ActionBase(r.Pose);
    person->StartPose(person->Action, kKeepFrame);
  }
  if (poses.Cut) throw RangeFault("32/2 ends inside a record");
}

// 11/6: the person id after the sub-code.
void RevFightEmotion(const net::BodyReader& body) {
  THumManage* m = HumManage();
  if (!m) return;
  if (THuman* player = TablePlayer(*m, body.U32(2))) player->ShowEmotion(kFightEmotion);
}

// 22/9: an event NPC takes a pose its sprite row has frames for (also known
// as THumManage.RevNpcAction2).
void RevNpcPose(const net::BodyReader& body) {
  THumManage* m = HumManage();
  if (!m) return;
  const net::NpcTwoBytes pose = net::NpcTwoBytes::Decode(body);
  if (pose.Slot < 1 || pose.Slot > kEventNpcSlots) {
    platform::LogWarning("22/9: event NPC " + std::to_string(pose.Slot) + " outside 1..100 ignored");
    return;
  }
  THuman* npc = m->EventNpc(pose.Slot);
  if (!npc) return;
  Trole_show* set = SpriteWorld().SetNamed("001");
  if (!set || set->RowFrameCount(npc->LookNo + 1000, pose.First, 1, 0) == 0) return;
  npc->StartPose(pose.First, pose.Second);
  base::Service<seams::Events>().RemoveEventNpc(pose.Slot);
}

// 23/249: the kind, the thrower and the target point follow the sub-code.
void RevThrow(const net::BodyReader& body) {
  const net::ThrowAt thrown = net::ThrowAt::Decode(body);
  if (THumManage* m = HumManage()) m->RevThrow(thrown.Kind, static_cast<int32_t>(thrown.ThrowerId), thrown.X, thrown.Y);
}

}  // namespace

void RegisterPersonMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgPose, 1, RevEmotion);
  connect.RegisterReceiver(net::MsgPose, 2, RevPoses);
  connect.RegisterReceiver(net::MsgFight, 6, RevFightEmotion);
  connect.RegisterReceiver(net::MsgNpcState, 9, RevNpcPose);
  connect.RegisterReceiver(net::MsgItem, 249, RevThrow);
}

}  // namespace actors
