#include "actors/messages/player_updates.h"

#include <algorithm>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/scene/npc_state_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/events.h"
#include "seams/items_role_window.h"

namespace actors {
namespace {

constexpr uint8_t kOnHuman = 2, kOnMainPartner = 4;

// The local player for its own id, else the player of the table; none for 0.
THuman* PlayerOf(THumManage& m, uint32_t id) {
  if (id == 0) return nullptr;
  THuman& local = m.LocalPlayer();
  if (static_cast<uint32_t>(local.Id) == id) return &local;
  return m.Player(m.FindPlayerSlot(static_cast<int32_t>(id)));
}

// 23/235: kind 1 the first mark, 2 the second; the id at 3, the level at 7,
// the target at 8 (2 the player, 4 its main partner follower). Also known
// as THuman.RevActorShow.
void RevStarLevel(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const net::ActorShow show = net::ActorShow::Decode(body);
  const uint8_t level = body.U8(7), target = body.U8(8);
  THuman* player = m ? PlayerOf(*m, show.ActorId) : nullptr;
  if (!player) return;
  THuman* human = target == kOnHuman ? player : target == kOnMainPartner ? player->MainPartnerFollower() : nullptr;
  if (!human) return;
  if (show.Lead == 1)
    human->StarLevel = level;
  else if (show.Lead == 2)
    human->StarLevel2 = level;
  else
    platform::LogWarning("23/235: star mark kind " + std::to_string(show.Lead) + " ignored");
}

// The event NPC of a 22/7 or 22/8 slot; a slot outside 1..100 stops the body.
THuman* EventNpcOf(THumManage& m, const net::NpcByte& npc) {
  if (npc.Slot < 1 || npc.Slot > kEventNpcSlots) {
    platform::LogWarning("22/" + std::to_string(npc.Sub) + ": map NPC " + std::to_string(npc.Slot) +
                         " outside 1..100 ignored");
    return nullptr;
  }
  return m.EventNpc(npc.Slot);
}

// 22/7: slot at 2, emotion at 4, shown as emotion e + 100.
void RevNpcEmotion(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const net::NpcByte emotion = net::NpcByte::Decode(body);
  THuman* npc = m ? EventNpcOf(*m, emotion) : nullptr;
  if (!npc) return;
  if (emotion.Value > 155) {
    platform::LogWarning("22/7: emotion " + std::to_string(emotion.Value) + " has no picture");
    return;
  }
  npc->ShowEmotion(static_cast<uint8_t>(emotion.Value + 100));
}

// 22/8: slot at 2, action at 4. The NPC takes the pose when its figure has
// frames in one of the action's rows.
void RevNpcAction(const net::BodyReader& body) {
  THumManage* m = HumManage();
  const net::NpcByte action = net::NpcByte::Decode(body);
  THuman* npc = m ? EventNpcOf(*m, action) : nullptr;
  if (!npc || THuman::SpecialLookId() != -1) return;
  Trole_show* set = SpriteWorld().SetNamed("001");
  if (!set) return;
  bool framed = false;
  const int32_t last = std::min(action.Value + ActionRowCount(action.Value) - 1, 255);
  for (int32_t row = action.Value; row <= last && !framed; ++row)
    framed = set->RowFrameCount(npc->LookNo + 1000, static_cast<uint8_t>(row), 1, 0) > 0;
  if (!framed) return;
  npc->StartPose(action.Value, 255);
  base::Service<seams::Events>().RemoveEventNpc(action.Slot);
}

// 23/53 (look part 1) and 23/103 (part 5): id at 2, look number at 6, split
// into the person's look (its first main item then worn again) and the
// cached record's. Also known as
// THumManage.RevLookChanged and RevLookChanged2, and as TPlayer.RevLookCode1
// and RevLookCode5.
void RevLookPart(const net::BodyReader& body) {
  const uint8_t part = body.Sub() == 53 ? 1 : 5;
  const uint32_t id = body.U32(2);
  const int32_t look = static_cast<int32_t>(body.U32(6));
  THumManage* m = HumManage();
  if (THuman* p = m ? PlayerOf(*m, id) : nullptr) {
    SeparatePatt(p->LookPattern, look, part, 255);
    // The first main item is put on again so that its look stays on top.
    if (p->MainEquip[1].ItemId != 0) p->PutOnEquip(p->MainEquip[1], false);
  }
  TWHumManage* cache = WHumManage();
  if (TWorldPlayer* e = cache && id != 0 ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr)
    SeparatePatt(e->LookPattern, look, part, 255);
  base::Service<seams::Chat>().SetLeaveWordLook(part == 1 ? 1 : 2, id, static_cast<uint32_t>(look));
  base::Service<seams::Community>().SetLookCode(id, part, static_cast<uint32_t>(look));
}

// 23/54: map points; a cut record is not read (also known as
// THumManage.RevLights).
void RevFireworks(const net::BodyReader& body) {
  THumManage* m = HumManage();
  if (!m) return;
  for (const net::FireworkPoint& at : net::Fireworks::Decode(body).Entries) m->StartFirework(at.X, at.Y);
}

// 25/15: {id, tag} records; the shown windows that copy the local player's
// figure take it anew when he was among them.
void RevHumanTags(const net::BodyReader& body) {
  THumManage* m = HumManage();
  if (!m) return;
  bool local = false;
  for (const auto& [id, tag] : net::HumanValues::Decode(body).Values) {
    THuman* p = PlayerOf(*m, id);
    if (!p) continue;
    p->HumanTag = tag;
    local = local || p == &m->LocalPlayer();
  }
  if (!local) return;
  seams::RoleWindow& windows = base::Service<seams::RoleWindow>();
  windows.RefreshRoleWindow();
  windows.RefreshStatusInfoWindow();
}

}  // namespace

uint8_t ActionRowCount(uint8_t action) {
  if (action == 0 || action == 8 || action == 18 || action == 46 || action == 54 || action == 66) return 8;
  const bool paired = action == 16 || (action >= 26 && action <= 44 && action % 2 == 0) || action == 62 || action == 64;
  return paired ? 2 : 1;
}

void RegisterPlayerUpdates(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgNpcState, 7, RevNpcEmotion);
  connect.RegisterReceiver(net::MsgNpcState, 8, RevNpcAction);
  for (int sub : {53, 103}) connect.RegisterReceiver(net::MsgItem, sub, RevLookPart);
  connect.RegisterReceiver(net::MsgItem, 54, RevFireworks);
  connect.RegisterReceiver(net::MsgItem, 235, RevStarLevel);
  connect.RegisterReceiver(net::MsgTrade, 15, RevHumanTags);
  // RevHumanValues: the players' 16-bit values name no field of the record
  // that would take them, so the list is taken and nothing more.
  connect.RegisterReceiver(net::MsgTrade, 34, [](const net::BodyReader&) {});
}

}  // namespace actors
