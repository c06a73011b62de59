/*
 * Two server messages are bound to effects that the local player object starts; each handler looks
 * the player up when its message arrives, and drops the message if there is none.
 */
#include "player/effect_messages.h"

#include "actors/hum_manage.h"
#include "net/message_groups.h"
#include "net/messages/feature_messages.h"
#include "net/protocol.h"
#include "player/player.h"

namespace player {
namespace {

constexpr uint8_t kAura = 38, kRocketFirework = 148;

TPlayer* Local() {
  actors::THumManage* manager = actors::HumManage();
  return manager ? dynamic_cast<TPlayer*>(&manager->LocalPlayer()) : nullptr;
}

}  // namespace

void RegisterEffectMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, kAura, [](const net::BodyReader&) {
    if (TPlayer* local = Local()) local->StartAura();
  });
  connect.RegisterReceiver(net::MsgItem, kRocketFirework, [](const net::BodyReader& body) {
    const net::RocketFirework firework = net::RocketFirework::Decode(body);
    // PersonId may name someone else, so the manager goes along; it exists here, because Local()
    // found a player through it.
    if (TPlayer* local = Local()) local->RevRocketFirework(actors::HumManage(), firework.PersonId, firework.Kind, firework.Burst);
  });
}

}  // namespace player
