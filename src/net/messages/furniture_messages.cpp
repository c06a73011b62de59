/*
 * Builds the item-group requests for utensils, fishing, parking, the fish tank and the cabin, and
 * shows one notice. Registration ties each sub-code to a lambda that reads its values from the
 * housing and player services when it runs, apart from the extra integer some calls bring. Whoever
 * triggers a send therefore has to store the pending request in those services first.
 */
#include "net/messages/furniture_messages.h"

#include <array>

#include "base/big5_text.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/item_messages.h"
#include "net/protocol.h"
#include "seams/housing.h"
#include "seams/player.h"
#include "seams/widgets.h"

namespace net {

namespace {

// Looked up on each use, so the sender lambdas capture nothing.
seams::Housing& Utensils() { return base::Service<seams::Housing>(); }
seams::LocalPlayer& Player() { return base::Service<seams::LocalPlayer>(); }

}  // namespace

UtensilRequest UtensilRequest::Decode(const BodyReader& body) {
  UtensilRequest request;
  request.Sub = body.Sub();
  // Sub-code 55 puts the four-byte house owner first, which moves the utensil id from offset 2 to
  // 6. For other sub-codes HouseOwner keeps its default of 0.
  if (request.Sub == 55) {
    request.HouseOwner = body.U32(2);
    request.UtensilId = body.U16(6);
  } else {
    request.UtensilId = body.U16(2);
  }
  return request;
}

std::string UtensilRequest::Encode() const {
  BodyWriter body(MsgItem, Sub);
  // Has to test the same sub-code as Decode, or the id lands at an offset the reader does not
  // expect.
  if (Sub == 55) body.U32(HouseOwner);
  return body.U16(UtensilId).Take();
}

UtensilClick UtensilClick::Decode(const BodyReader& body) { return {body.U8(2), body.U16(3), body.U8(5)}; }
std::string UtensilClick::Encode() const { return BodyWriter(MsgItem, 80).U8(Utensil).U16(Item).U8(Cell).Take(); }

void RegisterFurnitureMessages(TFConnect& connect) {
  connect.RegisterSender(MsgItem, 53, [](const SendCall& call) { QueueBytes(call, Player().FishingGear()); });
  connect.RegisterSender(MsgItem, 55, [](const SendCall& call) {
    call.Queue(UtensilRequest{55, Utensils().PendingUtensilRequest().HouseOwnerId, static_cast<uint16_t>(call.Extra())}.Encode());
  });
  connect.RegisterSender(MsgItem, 99, [](const SendCall& call) {
    // The owner is a mere placeholder, since Encode writes it for sub-code 55 alone.
    call.Queue(UtensilRequest{99, 0, static_cast<uint16_t>(call.Extra())}.Encode());
  });
  connect.RegisterSender(MsgItem, 69, [](const SendCall& call) { QueueTail(call, Utensils().CoinRequest()); });
  for (uint8_t sub : {71, 72, 100}) connect.RegisterSender(MsgItem, sub, [](const SendCall& call) {
      call.Queue(call.NewBody().Take());
    });
  connect.RegisterSender(MsgItem, 73, [](const SendCall& call) {
    QueueBytes(call, std::array<uint8_t, 1>{Player().GatherSpot()});
  });
  // Only the click itself (extra integer 1) sends.
  connect.RegisterSender(MsgItem, 80, [](const SendCall& call) {
    if (call.Extra() != 1) return;
    // The field holds one byte, so only the low byte of the id goes out: utensil 300 is sent as
    // 44.
    const auto utensil = static_cast<uint8_t>(Utensils().PendingUtensilRequest().ClickedUtensilId);
    call.Queue(UtensilClick{utensil, UtensilClick::kItem, static_cast<uint8_t>(Utensils().FurnitureCell())}.Encode());
  });
  for (uint8_t sub : {92, 93})
    connect.RegisterSender(MsgItem, sub, [](const SendCall& call) { QueueTail(call, Player().ParkRequest()); });
  connect.RegisterSender(MsgItem, 94, [](const SendCall& call) {
    const seams::Housing::CabinStyle style = Utensils().ChosenCabinStyle();
    // The style number itself is not part of this body; only the item slot and the kind go out, in
    // that order.
    QueueBytes(call, std::array<uint8_t, 2>{style.ItemSlot, style.Kind});
  });
  connect.RegisterSender(MsgItem, 97, [](const SendCall& call) {
    // Sub-code 97 sends just the first element of the action that 98 sends whole.
    QueueBytes(call, std::array<uint8_t, 1>{Utensils().FishTankAction()[0]});
  });
  connect.RegisterSender(MsgItem, 98, [](const SendCall& call) { QueueBytes(call, Utensils().FishTankAction()); });
  connect.RegisterSender(MsgItem, 148, [](const SendCall& call) { QueueTail(call, Utensils().StoveRequest()); });
  // The Big5 text is converted once, at registration, and kept in the closure. The body's content
  // is not looked at, as its arrival alone is the message.
  connect.RegisterReceiver(MsgItem, 71, [text = base::Big5Text("轉蛋機沒蛋可以轉了")](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(text, 2000);
  });
}

}  // namespace net
