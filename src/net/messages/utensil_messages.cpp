/*
 * Turns the pending utensil request of the Housing service into message bodies of the MsgUtensil
 * group, and reads some of those bodies back into structs. RegisterUtensilMessages hangs a builder
 * on the connection for each sub-code; when one is sent, the builder takes the request as it
 * stands at that moment, fills a struct and queues what Encode returns. The sub-code decides which
 * fields a body has and how wide they are, so a Decode and its Encode must branch on the same
 * sub-codes.
 */
#include "net/messages/utensil_messages.h"

#include <array>

#include "base/service.h"
#include "net/protocol.h"
#include "seams/housing.h"

namespace net {

namespace {

using Request = seams::Housing::UtensilRequest;

// Fetched anew for each send and returned by value, so the request has to be filled in before the
// sender is called.
Request Pending() { return base::Service<seams::Housing>().PendingUtensilRequest(); }

void Send(const SendCall& call, const std::string& body) { call.Queue(body); }

}  // namespace

UtensilPlace UtensilPlace::Decode(const BodyReader& body) {
  const uint8_t sub = body.Sub();
  // Offset 0 is the group byte and 1 the sub-code, so the fields start at 2. Sub-code 1 has a
  // one-byte target, which pulls every later field one byte forward: X stands at 3 instead of 4,
  // Turn at 15 instead of 16.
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

UtensilTake UtensilTake::Decode(const BodyReader& body) {
  UtensilTake take;
  take.Sub = body.Sub();
  take.Target = body.U8(2);
  // Sub-code 4 has no count byte, so its value stands at offset 3; with a count in between it
  // moves to 4.
  if (take.Sub == 4) {
    take.Value = body.U16(3);
    return take;
  }
  take.Count = body.U8(3);
  take.Value = body.U16(4);
  // Sub-code 12 alone goes on with a garage number. The body of 5 ends after 6 bytes, so offset 6
  // does not exist there.
  if (take.Sub == 12) take.Garage = body.U16(6);
  return take;
}

std::string UtensilTake::Encode() const {
  BodyWriter body(MsgUtensil, Sub);
  body.U8(Target);
  // Leaves out the fields Decode skips: sub-code 4 gives 5 bytes in all, 5 gives 6 and 12 gives 8.
  if (Sub != 4) body.U8(Count);
  body.U16(Value);
  if (Sub == 12) body.U16(Garage);
  return body.Take();
}

std::string UtensilConfirm::Encode() const { return BodyWriter(MsgUtensil, 6).U16(Target).U16(Value).Take(); }

std::string GarageAction::Encode() const {
  return BodyWriter(MsgUtensil, Sub).U8(BagSlot).U8(Column).U8(Row).U16(Garage).Take();
}

StallPurchase StallPurchase::Decode(const BodyReader& body) {
  StallPurchase buy{body.Sub(), body.U32(2), body.U16(6), body.U8(8), 0, 0};
  // Sub-code 59 carries no item id: the price follows the count at offset 9 and ItemId stays 0.
  // Otherwise the id takes offset 9 and pushes the price to 11.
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

// The choice is a zero-based index into the table: 0 gives 9 and 6 gives 19, while -1 or 7 gives
// nullopt.
std::optional<uint8_t> TvServiceCode(int choice) {
  static constexpr std::array<uint8_t, 7> kCodes = {9, 8, 6, 14, 16, 7, 19};
  if (choice < 0 || choice >= static_cast<int>(kCodes.size())) return std::nullopt;
  return kCodes[choice];
}

void RegisterUtensilMessages(TFConnect& connect) {
  // Each sub-code gets its own copy of build, and Pending() runs inside the sender, at send time
  // rather than here. RegisterSender throws for a sub-code without an outgoing route, so a new one
  // needs its entry in the route table first.
  auto reg = [&connect](std::initializer_list<int> subs, auto build) {
    for (int sub : subs)
      connect.RegisterSender(MsgUtensil, sub, [build](const SendCall& call) { build(call, Pending()); });
  };
  reg({1, 3}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilPlace{call.Sub(), r.Target, r.CellX, r.CellY, r.CellZ, r.Turn}.Encode());
  });
  reg({2}, [](const SendCall& call, const Request& r) { Send(call, UtensilWord{MsgUtensil, 2, r.Target}.Encode()); });
  // Encode writes no garage number for 4 and 5, so the 0 never goes out. The cast keeps the low
  // byte of the target: 300 would be sent as 44.
  reg({4, 5}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilTake{call.Sub(), static_cast<uint8_t>(r.Target), r.Count, r.Value, 0}.Encode());
  });
  reg({12}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilTake{12, static_cast<uint8_t>(r.Target), r.Count, r.Value, r.GarageNumber}.Encode());
  });
  reg({6}, [](const SendCall& call, const Request& r) { Send(call, UtensilConfirm{r.Target, r.Value}.Encode()); });
  reg({7, 8, 9}, [](const SendCall& call, const Request& r) {
    Send(call, GarageAction{call.Sub(), r.GarageBagSlot, r.GarageColumn, r.GarageRow, r.GarageNumber}.Encode());
  });
  reg({10, 11}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilByte{MsgUtensil, call.Sub(), static_cast<uint8_t>(r.Target)}.Encode());
  });
  reg({34}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilByte{MsgUtensil, 34, r.RoleWindowSlot}.Encode());
  });
  reg({57}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilByte{MsgUtensil, 57, r.PianoKey}.Encode());
  });
  reg({13}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilWord{MsgUtensil, 13, r.RetainedNumber}.Encode());
  });
  reg({14, 51, 55}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilWord{MsgUtensil, call.Sub(), r.ClickedUtensilId}.Encode());
  });
  reg({22, 25}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilWord{MsgUtensil, call.Sub(), r.Entry}.Encode());
  });
  // The number comes from the caller's extra integer, not from the request, and keeps its low 16
  // bits.
  reg({62}, [](const SendCall& call, const Request&) {
    Send(call, UtensilWord{MsgUtensil, 62, static_cast<uint16_t>(call.Extra())}.Encode());
  });
  reg({23, 26, 59}, [](const SendCall& call, const Request& r) {
    Send(call,
         StallPurchase{call.Sub(), r.HouseOwnerId, r.StallSlot, r.StallCount, r.StallItemId, r.StallPrice}.Encode());
  });
  reg({21, 24, 31, 32, 33, 35, 36, 41, 42, 43, 44, 47, 48, 49}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilBody{MsgUtensil, call.Sub(), r.WindowText}.Encode());
  });
  // The low byte of the extra integer goes in front of the window text as a single raw byte.
  reg({58}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilBody{MsgUtensil, 58, std::string(1, static_cast<char>(call.Extra())) + r.WindowText}.Encode());
  });
  // These three are not Direct in the route table, so QueueDirect refuses them and SendMsg is
  // their way out.
  reg({50, 56, 60}, [](const SendCall& call, const Request&) {
    Send(call, UtensilSignal{MsgUtensil, call.Sub()}.Encode());
  });
  // An empty plate clears it: the bare body of 45, whichever was asked.
  reg({45, 46}, [](const SendCall& call, const Request& r) {
    // The plate picks the message, not the sub-code asked for: a filled plate goes out as 46 even
    // when 45 was called.
    if (r.DoorPlate.empty())
      Send(call, UtensilSignal{MsgUtensil, 45}.Encode());
    else
      Send(call, UtensilBody{MsgUtensil, 46, r.DoorPlate}.Encode());
  });
  reg({52}, [](const SendCall& call, const Request& r) {
    // Another action queues nothing; without this test it would be sent like action 2.
    if (call.Extra() != 1 && call.Extra() != 2) return;
    // Action 1 takes the first three entries of the ice box, action 2 the first two.
    const std::size_t count = call.Extra() == 1 ? 3 : 2;
    Send(call, IceBoxAction{static_cast<uint8_t>(call.Extra()), std::string(r.IceBox.begin(), r.IceBox.begin() + count)}
                   .Encode());
  });
  reg({53}, [](const SendCall& call, const Request& r) {
    Send(call, UtensilService{r.Service, r.ServiceArg}.Encode());
  });
  reg({54}, [](const SendCall& call, const Request& r) {
    Send(call, TvService{static_cast<uint8_t>(r.CurrentUtensilId), TvService::kTvItem, static_cast<uint8_t>(r.NearTv),
                         r.TvService}
                   .Encode());
  });
  reg({61}, [](const SendCall& call, const Request& r) { Send(call, MusicTrack{r.Track, r.TrackTitle}.Encode()); });
}

}  // namespace net
