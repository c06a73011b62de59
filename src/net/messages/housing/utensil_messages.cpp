/*
 * Turns the house utensil records into message bodies of group MsgUtensil and back, and queues the
 * requests built from them. A Send function takes a filled record or plain values, has Encode or
 * one of the plain body types lay out the bytes, and passes the result through Queue to the
 * connection. Several records serve more than one sub-code, so Sub has to be set before encoding:
 * it decides which fields travel and how wide they are. Decode applies the same choice in reverse,
 * with the fields starting at offset 2.
 */
#include "net/messages/housing/utensil_messages.h"

#include <array>
#include <string_view>
#include <utility>

#include "net/protocol.h"

namespace net {

namespace {

void Queue(std::string body) { FConnect().QueueDirect(std::move(body)); }

}  // namespace

// Sub 1 carries the target in one byte and the other form in two, so everything after it moves by
// one: X is at offset 3 for sub 1 and at 4 otherwise.
UtensilPlace UtensilPlace::Decode(const BodyReader& body) {
  const uint8_t sub = body.Sub();
  if (sub == 1) return {sub, body.U8(2), body.I32(3), body.I32(7), body.I32(11), body.U8(15)};
  return {sub, body.U16(2), body.I32(4), body.I32(8), body.I32(12), body.U8(16)};
}

std::string UtensilPlace::Encode() const {
  BodyWriter body(MsgUtensil, Sub);
  if (Sub == 1)
    body.U8(Target);
  else
    body.U16(Target);
  return body.I32(X).I32(Y).I32(Z).U8(Turn).Take();
}

// Sub 4 has no count, so its value sits at offset 3 and the early return leaves Count and Garage
// at 0. With a count the value moves to 4, and only sub 12 goes on to read a garage at 6.
UtensilTake UtensilTake::Decode(const BodyReader& body) {
  UtensilTake take;
  take.Sub = body.Sub();
  take.Target = body.U8(2);
  if (take.Sub == 4) {
    take.Value = body.U16(3);
    return take;
  }
  take.Count = body.U8(3);
  take.Value = body.U16(4);
  if (take.Sub == 12) take.Garage = body.U16(6);
  return take;
}

std::string UtensilTake::Encode() const {
  BodyWriter body(MsgUtensil, Sub);
  body.U8(Target);
  if (Sub != 4) body.U8(Count);
  body.U16(Value);
  if (Sub == 12) body.U16(Garage);
  return body.Take();
}

std::string UtensilConfirm::Encode() const { return BodyWriter(MsgUtensil, 6).U16(Target).U16(Value).Take(); }

std::string GarageAction::Encode() const {
  return BodyWriter(MsgUtensil, Sub).U8(BagSlot).U8(Column).U8(Row).U16(Garage).Take();
}

// The first nine bytes are common to the three sub-codes. In 59 the price follows at once at
// offset 9; otherwise the item id takes 9 and 10 and pushes the price to 11. ItemId stays 0 for
// 59.
StallPurchase StallPurchase::Decode(const BodyReader& body) {
  StallPurchase buy{body.Sub(), body.U32(2), body.U16(6), body.U8(8), 0, 0};
  if (buy.Sub == 59) {
    buy.Price = body.U32(9);
  } else {
    buy.ItemId = body.U16(9);
    buy.Price = body.U32(11);
  }
  return buy;
}

std::string StallPurchase::Encode() const {
  BodyWriter body(MsgUtensil, Sub);
  body.U32(OwnerId).U16(Slot).U8(Count);
  if (Sub != 59) body.U16(ItemId);
  return body.U32(Price).Take();
}

std::string IceBoxAction::Encode() const { return BodyWriter(MsgUtensil, 52).U8(Action).Bytes(Bytes).Take(); }
std::string UtensilService::Encode() const { return BodyWriter(MsgUtensil, 53).U8(Service).U8(Arg).Take(); }
std::string TvService::Encode() const {
  return BodyWriter(MsgUtensil, 54).U8(Utensil).U16(ItemId).U8(Tv).U8(Service).Take();
}
std::string MusicTrack::Encode() const { return BodyWriter(MsgUtensil, 61).U32(Track).Text(Title).Take(); }

std::optional<uint8_t> TvServiceCode(int choice) {
  static constexpr std::array<uint8_t, 7> kCodes = {9, 8, 6, 14, 16, 7, 19};
  // The range is checked before indexing, so a negative choice or 7 gives no code. Choice 0 gives
  // 9 and choice 6 gives 19.
  if (choice < 0 || choice >= static_cast<int>(kCodes.size())) return std::nullopt;
  return kCodes[choice];
}

void SendUtensilPlace(const UtensilPlace& place) {
  if (place.Sub == 1 || place.Sub == 3) Queue(place.Encode());
}

void SendUtensilTake(const UtensilTake& take) {
  if (take.Sub == 4 || take.Sub == 5 || take.Sub == 12) Queue(take.Encode());
}

void SendUtensilConfirm(const UtensilConfirm& confirm) { Queue(confirm.Encode()); }

void SendGarageAction(const GarageAction& action) {
  if (action.Sub >= 7 && action.Sub <= 9) Queue(action.Encode());
}

void SendStallPurchase(const StallPurchase& purchase) { Queue(purchase.Encode()); }
void SendUtensilByte(uint8_t sub, uint8_t value) { Queue(UtensilByte{MsgUtensil, sub, value}.Encode()); }
void SendUtensilWord(uint8_t sub, uint16_t value) { Queue(UtensilWord{MsgUtensil, sub, value}.Encode()); }
void SendUtensilText(uint8_t sub, std::string_view text) {
  Queue(UtensilBody{MsgUtensil, sub, std::string(text)}.Encode());
}

void SendUtensilChoiceText(uint8_t choice, std::string_view text) {
  // The choice is added as a one-character string, so a choice of 0 still takes up its byte in
  // front of the text.
  SendUtensilText(58, std::string(1, static_cast<char>(choice)) + std::string(text));
}

// An empty plate clears it: the bare body of 45.
void SendDoorPlate(std::string_view plate) {
  Queue(plate.empty() ? UtensilSignal{MsgUtensil, 45}.Encode()
                      : UtensilBody{MsgUtensil, 46, std::string(plate)}.Encode());
}

void SendIceBoxAction(uint8_t action, const std::array<uint8_t, 3>& bytes) {
  // Unknown actions must be turned away first, because the count below treats whatever is not 1 as
  // action 2.
  if (action != 1 && action != 2) return;
  const std::size_t count = action == 1 ? 3 : 2;
  Queue(IceBoxAction{action, std::string(bytes.begin(), bytes.begin() + count)}.Encode());
}

void SendUtensilService(const UtensilService& service) { Queue(service.Encode()); }
void SendTvService(const TvService& service) { Queue(service.Encode()); }
void SendMusicTrack(const MusicTrack& track) { Queue(track.Encode()); }

void RegisterUtensilMessages(TFConnect& connect) {
  // One handler serves the three sub-codes and asks the call which of them is being sent.
  for (int sub : {50, 56, 60})
    connect.RegisterSender(MsgUtensil, sub, [](const SendCall& call) {
      call.Queue(UtensilSignal{MsgUtensil, call.Sub()}.Encode());
    });
}

}  // namespace net
