/*
 * Registers two receivers in the MsgItem group, one for the main set and one for the extra set.
 * Both decode the record, look up who wears the item and hand the two to the actors code. The
 * wearer is looked up anew for each message, so no pointer outlives a call, and a record without a
 * wearer is dropped silently.
 */
#include "player/partners/partner_equip_messages.h"

#include "actors/dress/worn_equip.h"
#include "actors/hum_manage.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "net/protocol.h"
#include "player/player.h"

namespace player {
namespace {

// The member the record names: 0 the player himself, 1..10 the follower of
// that row (the record faults above 10); none without a local player.
struct TWearer {
  TPlayer* Owner = nullptr;
  actors::THuman* Follower = nullptr;
};

TWearer WearerOf(const net::EquipPutOn& put) {
  actors::THumManage* manager = actors::HumManage();
  auto* local = manager ? AsPlayer(&manager->LocalPlayer()) : nullptr;
  if (!local || put.Member >= kFollowerRows) return {};
  if (put.Member == 0) return {local, local};
  return {local, local->Followers[put.Member].get()};
}

}  // namespace

void RegisterPartnerEquipMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, net::EquipPutOn::kMainSet, [](const net::BodyReader& body) {
    const net::EquipPutOn put = net::EquipPutOn::Decode(body);
    const TWearer w = WearerOf(put);
    if (!w.Follower) return;
    // RiddenRow goes back to 0 when a ride ends, so without the first test the player's own
    // record, Member 0, would then count as ridden.
    const bool ridden = put.Member != 0 && w.Owner->RiddenRow == put.Member;
    actors::RevPartnerMainEquip(*w.Follower, w.Owner->RideFigure.get(), ridden, put);
  });
  connect.RegisterReceiver(net::MsgItem, net::EquipPutOn::kExtraSet, [](const net::BodyReader& body) {
    const net::EquipPutOn put = net::EquipPutOn::Decode(body);
    if (const TWearer w = WearerOf(put); w.Follower) actors::RevPartnerExtraEquip(*w.Follower, put);
  });
}

}  // namespace player
