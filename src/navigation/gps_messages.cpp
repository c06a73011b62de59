#include "navigation/gps_messages.h"

#include "actors/hum_manage.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace navigation {

void RegisterGpsMessages(net::TFConnect& connect) {
  using net::BodyReader;
  // TGPSForm.RevGpsPoint [74, 1, u16 scene, u16 x, u16 y]: shown by the next
  // paint of the GPS tab.
  connect.RegisterReceiver(net::MsgGps, 1, [](const BodyReader& body) {
    const uint16_t scene = body.U16(2), x = body.U16(4), y = body.U16(6);
    player::TPlayer* me = player::LocalPlayer();
    if (!me) return;
    me->GpsMark.Scene = scene, me->GpsMark.X = x, me->GpsMark.Y = y;
  });
  // TGPSForm.RevGpsTeleport [74, 2, u32 id]: the light every player shows once
  // when it comes into view plays again over another player.
  connect.RegisterReceiver(net::MsgGps, 2, [](const BodyReader& body) {
    const int32_t id = static_cast<int32_t>(body.U32(2));
    const player::TPlayer* me = player::LocalPlayer();
    actors::THumManage* people = actors::HumManage();
    if (!people || (me && me->Id == id)) return;
    const int32_t slot = people->FindPlayerSlot(id);
    if (slot <= 0) return;
    if (auto* other = dynamic_cast<player::TBasePlayer*>(people->Player(slot))) other->StartAppearLight();
  });
}

}  // namespace navigation
