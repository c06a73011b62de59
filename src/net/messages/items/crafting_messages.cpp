/*
 * Converts the crafting dialogs' records to group-23 message bodies and back, and queues the
 * requests on the connection. Offsets in the Decode methods count from the group byte, with the
 * sub-code at 1, so fields start at 2; each Encode writes the same fields in the same order, and
 * the two have to change together. Fields that a kind or step does not carry keep their zero
 * defaults on decoding. The Send functions hand an encoded record or loose bytes to QueueDirect,
 * while RegisterCraftingMessages ties three sub-codes to handlers.
 */
#include "net/messages/items/crafting_messages.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"
#include "seams/widgets.h"

namespace net {

namespace {

// The parameter is a non-const reference, so callers keep a named writer and can pass on the
// result of a chained write to it.
void QueueBody(BodyWriter& body) { FConnect().QueueDirect(body.Take()); }

// N comes from the array, so the body is the group and sub-code plus N bytes: SendSewRequest's
// four bytes make a body of six.
template <std::size_t N>
void QueueItemBytes(uint8_t sub, const std::array<uint8_t, N>& bytes) {
  BodyWriter body(MsgItem, sub);
  for (uint8_t b : bytes) body.U8(b);
  QueueBody(body);
}

}  // namespace

// The braces fill the fields in declaration order. All three are bytes, so reordering them in the
// struct would still compile but change which offset each one gets, while Encode, which names
// them, would keep its order.
PlierRequest PlierRequest::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.U8(4)}; }
std::string PlierRequest::Encode() const { return BodyWriter(MsgItem, 86).U8(Slot).U8(Position).U8(Mode).Take(); }

ColorRequest ColorRequest::Decode(const BodyReader& body) {
  ColorRequest request;
  request.Sub = body.Sub();
  for (std::size_t i = 0; i < request.Values.size(); ++i) request.Values[i] = body.U8(2 + i);
  // The four colour values take offsets 2 to 5, which puts the target at 6. Under 38 that byte is
  // not read and Target stays 0.
  if (request.Sub == 150) request.Target = body.U8(6);
  return request;
}

std::string ColorRequest::Encode() const {
  BodyWriter body(MsgItem, Sub);
  for (uint8_t v : Values) body.U8(v);
  if (Sub == 150) body.U8(Target);
  return body.Take();
}

ForageRequest ForageRequest::Decode(const BodyReader& body) {
  // Item is two bytes wide, at 4 and 5, so Count sits at 6 and a full body is 8 bytes.
  return {body.U8(2), body.U8(3), body.U16(4), body.U8(6), body.U8(7)};
}

std::string ForageRequest::Encode() const {
  return BodyWriter(MsgItem, 88).U8(Slot).U8(Row).U16(Item).U8(Count).U8(Trips).Take();
}

MapTeleport MapTeleport::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.U8(4)}; }
std::string MapTeleport::Encode() const { return BodyWriter(MsgItem, 89).U8(Target).U8(Slot).U8(Value).Take(); }

MagnetStep MagnetStep::Decode(const BodyReader& body) {
  MagnetStep step;
  step.Step = body.U8(2);
  // Offset 3 depends on the step: the slot of an ask, or the reason of a refusal. Accept and
  // decline end with the step byte, so nothing after it is read for them.
  if (step.Step == kAsk) {
    step.Slot = body.U8(3);
    step.Target = body.U32(4);
  } else if (step.Step == kRefuse) {
    step.Refusal = body.U8(3);
  }
  return step;
}

std::string MagnetStep::Encode() const {
  BodyWriter body(MsgItem, 90);
  body.U8(Step);
  if (Step == kAsk) body.U8(Slot).U32(Target);
  if (Step == kRefuse) body.U8(Refusal);
  return body.Take();
}

MaterialQuery MaterialQuery::Decode(const BodyReader& body) { return {body.U16(2), body.U8(4)}; }
std::string MaterialQuery::Encode() const { return BodyWriter(MsgItem, 103).U16(Item).U8(Slot).Take(); }

MagnetAnswer MagnetAnswer::Decode(const BodyReader& body) {
  MagnetAnswer answer;
  answer.Kind = body.U8(2);
  // Kinds 1 and 2 share a four-byte value at 3 to 6, which puts kind 2's slot at 7. Kind 3 uses
  // offset 3 for a single reason byte, so Kind has to be read first.
  if (answer.Kind == 1 || answer.Kind == 2) answer.Value = body.U32(3);
  if (answer.Kind == 2) answer.Slot = body.U8(7);
  if (answer.Kind == 3) answer.Reason = body.U8(3);
  return answer;
}

std::string MagnetAnswer::Encode() const {
  BodyWriter body(MsgItem, 80);
  body.U8(Kind);
  if (Kind == 1 || Kind == 2) body.U32(Value);
  if (Kind == 2) body.U8(Slot);
  if (Kind == 3) body.U8(Reason);
  return body.Take();
}

CompoundResult CompoundResult::Decode(const BodyReader& body) {
  CompoundResult result;
  // The bound covers the whole record before any of it is read. With a size of 11, the records at
  // 2 and 6 fit but 10 + 4 passes the end, so two items come out and the last byte is left. A body
  // with no records gives an empty list.
  for (std::size_t at = 2; at + kRecordBytes <= body.Size(); at += kRecordBytes)
    result.Items.push_back({body.U16(at), body.U8(at + 2), body.U8(at + 3)});
  return result;
}

std::string CompoundResult::Encode() const {
  BodyWriter body(MsgItem, 13);
  // Spare is written back as it was read, which keeps each record at kRecordBytes and the slot at
  // its fourth byte.
  for (const Made& made : Items) body.U16(made.ItemId).U8(made.Spare).U8(made.Slot);
  return body.Take();
}

CrystalInlaid CrystalInlaid::Decode(const BodyReader& body) { return {body.U8(2), body.U16(3)}; }
std::string CrystalInlaid::Encode() const { return BodyWriter(MsgItem, 77).U8(Slot).U16(CrystalId).Take(); }

VehicleRepairAnswer VehicleRepairAnswer::Decode(const BodyReader& body) {
  VehicleRepairAnswer answer{body.U8(2), 0};
  if (answer.Kind == kRepaired) answer.Wear = body.U32(3);
  return answer;
}

std::string VehicleRepairAnswer::Encode() const {
  BodyWriter body(MsgItem, 81);
  body.U8(Kind);
  if (Kind == kRepaired) body.U32(Wear);
  return body.Take();
}

SewAnswer SewAnswer::Decode(const BodyReader& body) {
  SewAnswer answer{body.U8(2), 0, 0};
  if (answer.Kind == kDone) {
    answer.Slot = body.U8(3);
    answer.LookId = body.U16(4);
  }
  return answer;
}

std::string SewAnswer::Encode() const {
  BodyWriter body(MsgItem, 105);
  body.U8(Kind);
  if (Kind == kDone) body.U8(Slot).U16(LookId);
  return body.Take();
}

ForageFound ForageFound::Decode(const BodyReader& body) { return {body.U16(2), body.U8(4)}; }
std::string ForageFound::Encode() const { return BodyWriter(MsgItem, 146).U16(ItemId).U8(Count).Take(); }

MaterialAnswer MaterialAnswer::Decode(const BodyReader& body) {
  MaterialAnswer answer{body.U8(2), {}};
  if (answer.Result == kAnswer) answer.Values = body.Text(3, kMostValues);
  return answer;
}

// Values goes out whatever Result holds and with no length limit, so a caller keeps it to seven
// bytes at most, and empty unless Result is kAnswer, for Decode to give the same record back.
std::string MaterialAnswer::Encode() const { return BodyWriter(MsgItem, 166).U8(Result).Bytes(Values).Take(); }

PotentialAnswer PotentialAnswer::Decode(const BodyReader& body) {
  PotentialAnswer answer{body.U8(2), 0, 0};
  if (answer.Kind == kLevel) {
    answer.Member = body.U8(3);
    answer.Level = body.U8(4);
  }
  return answer;
}

std::string PotentialAnswer::Encode() const {
  BodyWriter body(MsgItem, 238);
  body.U8(Kind);
  if (Kind == kLevel) body.U8(Member).U8(Level);
  return body.Take();
}

void SendPlierRequest(const PlierRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendColorRequest(const ColorRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendForageRequest(const ForageRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendMapTeleport(const MapTeleport& teleport) { FConnect().QueueDirect(teleport.Encode()); }
void SendMagnetStep(const MagnetStep& step) { FConnect().QueueDirect(step.Encode()); }
void SendFixSlot(uint8_t slot) { QueueItemBytes(95, std::array<uint8_t, 1>{slot}); }
void SendMaterialQuery(const MaterialQuery& query) { FConnect().QueueDirect(query.Encode()); }

// The request shares sub-code 105 with SewAnswer but not its layout: three choice bytes follow the
// kind here, a slot byte and a 16-bit look id there.
void SendSewRequest(uint8_t kind, const std::array<uint8_t, 3>& choices) {
  QueueItemBytes(105, std::array<uint8_t, 4>{kind, choices[0], choices[1], choices[2]});
}

void SendBeerRequest(std::string_view prepared) {
  // Without this return an empty view would still queue a body of just the group and sub-code.
  if (prepared.empty()) return;
  BodyWriter body(MsgItem, 130);
  QueueBody(body.Bytes(prepared));
}

void SendPotentialRequest(const std::array<uint8_t, 2>& request) { QueueItemBytes(131, request); }
void SendEnhanceRequest(const std::array<uint8_t, 3>& request) { QueueItemBytes(135, request); }

void SendMakeItem(uint16_t itemId) {
  BodyWriter body(MsgItem, 152);
  QueueBody(body.U16(itemId));
}

void RegisterCraftingMessages(TFConnect& connect) {
  connect.RegisterSender(MsgItem, 91, [](const SendCall& call) { call.Queue(call.NewBody().Take()); });
  // The text is built once, at registration, and lives in the handler. It says the ability was
  // adjusted, and shows only when the byte at 2 is 1; other values pass without a notice.
  connect.RegisterReceiver(MsgItem, 78, [text = base::Big5Text("調整能力成功")](const BodyReader& body) {
    if (body.U8(2) == 1) base::Service<seams::Notices>().ShowText(text, 1500);
  });
  // A received 23/150 does not have the layout ColorRequest sends under that sub-code. The body is
  // ignored, and the notice that the removal failed shows whatever it holds.
  connect.RegisterReceiver(MsgItem, 150, [text = base::Big5Text("拆卸失敗")](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(text, 1000);
  });
}

}  // namespace net
