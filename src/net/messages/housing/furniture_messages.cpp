/*
 * Converts the item-group bodies for utensils, cooking, the cabin, the fish tank, training and
 * parking, and sends the player's requests. Most senders are plain functions that get their values
 * as arguments and queue directly on the shared connection; only 71, 72, 99 and 100 go through
 * registration. Fish-tank and training reports start with an action byte that decides which fields
 * follow, so the switches in Decode and Encode must agree. Decoding throws RangeFault when a row,
 * table entry or parking slot exceeds its last index.
 */
#include "net/messages/housing/furniture_messages.h"

#include <array>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"
#include "seams/widgets.h"

namespace net {

namespace {

// The non-const reference binds to what the chained field calls return, so a writer built inside
// the argument works, and it lives until the whole call is done.
void Queue(BodyWriter& body) { FConnect().QueueDirect(body.Take()); }

}  // namespace

UtensilRequest UtensilRequest::Decode(const BodyReader& body) {
  UtensilRequest request;
  request.Sub = body.Sub();
  // In 23/55 the owner fills 2 to 5 and the id follows at 6; without the owner the id directly
  // follows the head.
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
  if (Sub == 55) body.U32(HouseOwner);
  return body.U16(UtensilId).Take();
}

UtensilClick UtensilClick::Decode(const BodyReader& body) { return {body.U8(2), body.U16(3), body.U8(5)}; }
std::string UtensilClick::Encode() const { return BodyWriter(MsgItem, 80).U8(Utensil).U16(Item).U8(Cell).Take(); }

ActorUtensil ActorUtensil::Decode(const BodyReader& body) { return {body.U32(2), body.U16(6)}; }
std::string ActorUtensil::Encode() const { return BodyWriter(MsgItem, 75).U32(ActorId).U16(UtensilId).Take(); }

// The state byte sits between the two numbers, so the item value starts at the odd offset 7.
CookingState CookingState::Decode(const BodyReader& body) { return {body.U32(2), body.U8(6), body.U16(7)}; }
std::string CookingState::Encode() const { return BodyWriter(MsgItem, 144).U32(Value).U8(State).U16(ItemValue).Take(); }

CabinChoice CabinChoice::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
std::string CabinChoice::Encode() const { return BodyWriter(MsgItem, 159).U8(Slot).U8(Kind).Take(); }

FishTankReport FishTankReport::Decode(const BodyReader& body) {
  FishTankReport report;
  report.Action = body.U8(2);
  // Actions 2, 5 and 7 bring one byte, 6 and 11 bring two, and 9 and 13 a raw tail. For other
  // actions just the action is kept, and the remaining fields stay at their defaults.
  switch (report.Action) {
    case 2:
    case 5:
    case 7:
      report.First = body.U8(3);
      break;
    case 6:
    case 11:
      report.First = body.U8(3);
      report.Second = body.U8(4);
      break;
    case 9:
    case 13:
      report.Rest = std::string(body.Rest(3));
      break;
    default:
      break;
  }
  return report;
}

std::string FishTankReport::Encode() const {
  BodyWriter body(MsgItem, 160);
  body.U8(Action);
  // Only the fields belonging to the action are written; a value set in a field the action does
  // not use is lost.
  switch (Action) {
    case 2:
    case 5:
    case 7:
      body.U8(First);
      break;
    case 6:
    case 11:
      body.U8(First).U8(Second);
      break;
    case 9:
    case 13:
      body.Bytes(Rest);
      break;
    default:
      break;
  }
  return body.Take();
}

namespace {

// Rejects instead of clamping: last itself passes, anything above throws with the field's name and
// the number in the message. With last = 4, 4 is returned and 5 throws.
uint8_t Capped(uint8_t value, uint8_t last, const char* what) {
  if (value > last) throw RangeFault(std::string(what) + " " + std::to_string(value));
  return value;
}

}  // namespace

TrainingReport TrainingReport::Decode(const BodyReader& body) {
  TrainingReport report;
  report.Action = body.U8(2);
  switch (report.Action) {
    case 1:
      report.ActorId = body.U32(3);
      // The value is optional on arrival: a 7-byte body ends right after the actor id and leaves
      // Value at its default. Encode writes it regardless, so such a report comes back as 8 bytes.
      if (body.Size() > 7) report.Value = body.U8(7);
      break;
    case 2:
      report.Value = body.U8(3);
      report.Flag = body.U8(4);
      break;
    case 3:
      report.Value = body.U8(3);
      // Checked during decoding, so a report that reaches its handler never names a partner row
      // past kLastRow.
      report.Row = Capped(body.U8(4), kLastRow, "training partner row");
      report.Flag = body.U8(5);
      break;
    case 5:
      report.Row = Capped(body.U8(3), kLastRow, "training partner row");
      break;
    case 6:
      report.Rest = std::string(body.Rest(3));
      break;
    case 7:
      report.Value = body.U8(3);
      // Action 7 reuses Row for a table entry, which has its own limit, so Row must not be read
      // without looking at the action.
      report.Row = Capped(body.U8(4), kLastEntry, "training table entry");
      break;
    default:
      break;
  }
  return report;
}

std::string TrainingReport::Encode() const {
  BodyWriter body(MsgItem, 162);
  body.U8(Action);
  switch (Action) {
    case 1:
      body.U32(ActorId).U8(Value);
      break;
    case 2:
      body.U8(Value).U8(Flag);
      break;
    case 3:
      // The row stands between value and flag for action 3, matching offsets 3, 4 and 5 in Decode.
      body.U8(Value).U8(Row).U8(Flag);
      break;
    case 5:
      body.U8(Row);
      break;
    case 6:
      body.Bytes(Rest);
      break;
    case 7:
      body.U8(Value).U8(Row);
      break;
    default:
      break;
  }
  return body.Take();
}

void SendFishingGear(uint8_t rodSlot, uint8_t rodState) { Queue(BodyWriter(MsgItem, 53).U8(rodSlot).U8(rodState)); }
void SendUtensilRequest(const UtensilRequest& request) { FConnect().QueueDirect(request.Encode()); }
// Payloads carry no group or sub-code. SendCoinRequest and SendParkRequest write the head
// themselves, so a complete body passed to them would have two.
std::string CoinMachineRequest::Payload() const { return BodyWriter().U32(HouseOwner).U16(UtensilId).Take(); }

// Entering sends the car park, the bag slot and a one-byte slot; leaving sends only the slot, but
// as a 16-bit word.
std::string CarParkIn::Payload() const { return BodyWriter().U16(Park).U8(BagSlot).U8(Slot).Take(); }
std::string CarParkOut::Payload() const { return BodyWriter().U16(Slot).Take(); }
std::string SeatLeave::Encode() const { return BodyWriter(MsgItem, 56).U32(HouseOwner).U16(Seat).Take(); }

void SendCoinRequest(std::string_view request) { Queue(BodyWriter(MsgItem, 69).Bytes(request)); }
void SendGatherSpot(uint8_t npcIndex) { Queue(BodyWriter(MsgItem, 73).U8(npcIndex)); }
void SendUtensilClick(const UtensilClick& click) { FConnect().QueueDirect(click.Encode()); }
// The caller picks the sub-code, and it has to fit the payload, since nothing here compares the
// two.
void SendParkRequest(uint8_t sub, std::string_view request) { Queue(BodyWriter(MsgItem, sub).Bytes(request)); }
void SendCabinItem(uint8_t itemSlot, uint8_t kind) { Queue(BodyWriter(MsgItem, 94).U8(itemSlot).U8(kind)); }

void SendFishTankAction(uint8_t sub, uint8_t action, uint8_t argument) {
  BodyWriter body(MsgItem, sub);
  body.U8(action);
  // The argument belongs to sub-code 98 alone; for any other it is ignored and the body ends after
  // the action.
  if (sub == 98) body.U8(argument);
  Queue(body);
}

void SendStoveRequest(std::string_view request) { Queue(BodyWriter(MsgItem, 148).Bytes(request)); }

void RegisterFurnitureMessages(TFConnect& connect) {
  connect.RegisterSender(MsgItem, 99, [](const SendCall& call) {
    call.Queue(UtensilRequest{99, 0, static_cast<uint16_t>(call.Extra())}.Encode());
  });
  // These three requests have no fields, so the fresh body goes out as it is.
  for (uint8_t sub : {71, 72, 100})
    connect.RegisterSender(MsgItem, sub, [](const SendCall& call) { call.Queue(call.NewBody().Take()); });
  connect.RegisterReceiver(MsgItem, 71, [text = base::Big5Text("轉蛋機沒蛋可以轉了")](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(text, 2000);
  });
}

ParkingSlots ParkingSlots::Decode(const BodyReader& body) {
  ParkingSlots parking;
  std::size_t at = 2;
  // The number of records is fixed by the array, not read from the body. One record takes 4 + 1 +
  // 4 + 2 = 11 bytes, which kRecordBytes has to match, so the first starts at 2 and the second at
  // 13.
  for (Slot& slot : parking.Slots) {
    slot.ItemId = body.U32(at);
    // The spare byte is read only if the body reaches that far; otherwise it keeps its default.
    if (at + 4 < body.Size()) slot.Spare = body.U8(at + 4);
    slot.ValueA = body.U32(at + 5);
    slot.ValueB = body.U16(at + 9);
    at += kRecordBytes;
  }
  return parking;
}

std::string ParkingSlots::Encode() const {
  BodyWriter body(MsgItem, 153);
  for (const Slot& slot : Slots) body.U32(slot.ItemId).U8(slot.Spare).U32(slot.ValueA).U16(slot.ValueB);
  return body.Take();
}

ParkingSlot ParkingSlot::Decode(const BodyReader& body) {
  // Laid out like one record of ParkingSlots, with the slot number in place of the spare byte. The
  // number is checked so that it can serve as an index up to kLastSlot.
  return {body.U32(2), Capped(body.U8(6), kLastSlot, "parking slot"), body.U32(7), body.U16(11)};
}

std::string ParkingSlot::Encode() const {
  return BodyWriter(MsgItem, 154).U32(ItemId).U8(Slot).U32(ValueA).U16(ValueB).Take();
}

ParkingResult ParkingResult::Decode(const BodyReader& body) {
  ParkingResult result{body.U8(2), 0};
  // NamesItem() depends on the result, so the result has to be stored first. The id is read only
  // for results that name an item and otherwise stays 0.
  if (result.NamesItem()) result.ItemId = body.U32(3);
  return result;
}

std::string ParkingResult::Encode() const {
  BodyWriter body(MsgItem, 155);
  body.U8(Result);
  // The same test as in Decode, so a result without an item ends after its single byte.
  if (NamesItem()) body.U32(ItemId);
  return body.Take();
}

}  // namespace net
