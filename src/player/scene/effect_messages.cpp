/*
 * Turns effect messages from the server into calls on the players they concern. Each receiver
 * decodes its body, finds the local player or a person by id at that moment, and drops the message
 * when nobody is found. RegisterEffectMessages binds the receivers by message group and number.
 */
#include "player/scene/effect_messages.h"

#include "actors/hum_manage.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "player/player.h"

namespace player {
namespace {

constexpr uint8_t kAura = 38, kCampLight = 41, kFireworks = 55, kRocketFirework = 148;
constexpr uint8_t kSparkLights = 14, kWaitSign = 44;
constexpr uint8_t kWaitSignShown = 1, kWaitSignHidden = 2;
constexpr std::size_t kFireworkPlacesSent = 3;
constexpr uint8_t kStopColourFirst = 249, kStopColourLast = 254;

TPlayer* EffectMessagesLocal() {
  actors::THumManage* manager = actors::HumManage();
  return manager ? AsPlayer(&manager->LocalPlayer()) : nullptr;
}

// The local player by its own id, else the player of the table holding the
// id; none for an unknown id.
TBasePlayer* PersonOf(uint32_t id) {
  actors::THumManage* manager = actors::HumManage();
  if (!manager) return nullptr;
  // The local player is tried before the table, with its id cast to unsigned to match the id from
  // the message.
  if (TPlayer* local = EffectMessagesLocal(); local && static_cast<uint32_t>(local->Id) == id) return local;
  return AsBasePlayer(manager->Player(manager->FindPlayerSlot(static_cast<int32_t>(id))));
}

// 23/55 (also known as THumManage.RevActorState).
void RevFireworks(const net::BodyReader& body) {
  const net::PersonFireworks fireworks = net::PersonFireworks::Decode(body);
  TBasePlayer* person = PersonOf(fireworks.PersonId);
  // Both tests come before the old lights are freed, so a dropped message leaves the person's
  // running fireworks as they were.
  if (!person || fireworks.Colours.size() > kFireworkPlacesSent) return;
  person->FreeFireworkLights();
  uint8_t place = 1;
  // Places count from 1 in byte order, and the first byte from 249 to 254 ends the list. Bytes 3,
  // 250, 7 start colour 3 at place 1 and stop there, so 7 is never used; 255 is not a stop and
  // passes as a colour. An empty list only clears the old lights.
  for (const char c : fireworks.Colours) {
    const auto colour = static_cast<uint8_t>(c);
    if (colour >= kStopColourFirst && colour <= kStopColourLast) break;
    person->StartFirework(place++, colour);
  }
}

}  // namespace

void RegisterEffectMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, kAura, [](const net::BodyReader&) {
    if (TPlayer* local = EffectMessagesLocal()) local->StartAura();
  });
  connect.RegisterReceiver(net::MsgItem, kRocketFirework, [](const net::BodyReader& body) {
    const net::RocketFirework firework = net::RocketFirework::Decode(body);
    if (TPlayer* local = EffectMessagesLocal())
      local->RevRocketFirework(actors::HumManage(), firework.PersonId, firework.Kind, firework.Burst);
  });
  connect.RegisterReceiver(net::MsgItem, kCampLight, [](const net::BodyReader& body) {
    const net::ByteBody flag = net::ByteBody::Decode(body);
    // Any value other than 1 ends camping.
    if (TPlayer* local = EffectMessagesLocal()) local->Camping = flag.Value == 1;
  });
  connect.RegisterReceiver(net::MsgItem, kFireworks, RevFireworks);
  // Also known as THumManage.RevSpouses.
  connect.RegisterReceiver(net::MsgMarriage, kSparkLights, [](const net::BodyReader& body) {
    // Each id is looked up by itself, so one unknown spouse does not keep the other from lighting
    // up.
    for (const uint32_t id : net::SpouseIds::Decode(body).Ids)
      if (TBasePlayer* person = PersonOf(id)) person->StartSparkLight();
  });
  connect.RegisterReceiver(net::MsgEvent, kWaitSign, [](const net::BodyReader& body) {
    const net::IdByteBody sign = net::IdByteBody::Decode(body);
    TBasePlayer* person = PersonOf(sign.Id);
    if (!person) return;
    // Values other than 1 and 2 leave the sign as it is.
    if (sign.Value == kWaitSignShown) person->ShowWaitSign();
    if (sign.Value == kWaitSignHidden) person->HideWaitSign();
  });
}

}  // namespace player
