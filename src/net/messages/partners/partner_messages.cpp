/*
 * Builds the requests for partners, vehicles and partner deployment, and handles several of the
 * bodies the server sends back. A Send function checks its arguments where they could be too
 * large, fills a record, encodes it and queues it; requests without fields go through senders that
 * RegisterPartnerMessages sets up on the connection. The receivers decode a body and pass the
 * result to the partner, chat and notice services. A record's Decode and Encode share one layout,
 * with offsets counted from the group byte, so a field changed in one has to be changed in the
 * other.
 */
#include "net/messages/partners/partner_messages.h"

#include <string>
#include <utility>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/chat.h"
#include "seams/housing_goods.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"
#include "seams/widgets.h"

namespace net {

namespace {

constexpr int kLastBagSlot = 50;

// The senders' table indexes and 16-bit ids are checked, never cut.
int CheckedIndex(int value, int last, const char* what) {
  // The last index is itself allowed, and so is 0. Faulting matters because callers then cast to a
  // byte: 300 would otherwise go out as slot 44.
  if (value < 0 || value > last) throw RangeFault(std::string(what) + " " + std::to_string(value) + " out of range");
  return value;
}

uint16_t CheckedWord(uint32_t id) {
  // A plain cast would turn 65536 into 0 and 65537 into 1, which are ids of something else.
  if (id > 0xFFFF) throw RangeFault("id " + std::to_string(id) + " does not fit 16 bits");
  return static_cast<uint16_t>(id);
}

seams::PlayerPartners& Partners() { return base::Service<seams::PlayerPartners>(); }

void PartnerMessagesNotice(const std::string& big5, int ms) { base::Service<seams::Notices>().ShowText(big5, ms); }

// Takes group and sub-code from the call, so one function can be registered for every request
// without fields.
void PartnerMessagesSendBare(const SendCall& call) { call.Queue(BareBody{call.Group(), call.Sub()}.Encode()); }

void PartnerMessagesQueue(std::string body) { FConnect().QueueDirect(std::move(body)); }

void RegisterPartnerSenders(TFConnect& connect) {
  for (int sub : {5, 16, 17, 18}) connect.RegisterSender(MsgPartner, sub, PartnerMessagesSendBare);
  connect.RegisterSender(MsgPartnerDeploy, 2, PartnerMessagesSendBare);
  connect.RegisterSender(MsgPartnerDeploy, 6, PartnerMessagesSendBare);
}

// The body names the partner by id, while the chat line needs its name, so the slots are searched
// for it. The first match ends the search, and an id in none of the slots shows nothing.
void RevEquipmentReturned(const BodyReader& body) {
  const uint16_t partnerId = WordBody::Decode(body).Value;
  for (int slot = kFirstPartnerSlot; slot <= kLastPartnerSlot; ++slot) {
    if (Partners().PartnerId(slot) != partnerId) continue;
    // The line is spoken under the local player's own id, unlike SystemChatLine, which uses
    // speaker 0.
    base::Service<seams::Chat>().AddTalkLine(static_cast<int32_t>(base::Service<seams::PlayerValues>().Id()),
                                             Partners().PartnerName(slot) + base::Big5Text("的裝備已經收回到家中倉庫"),
                                             0, 255);
    return;
  }
}

// An empty text means 0 minutes are left: no notice is shown and the mercenary state is switched
// off. Any other time shows the notice for 2000 ms and switches it on.
void RevMercenaryTime(const BodyReader& body) {
  const std::string text = MercenaryTime::Decode(body).Big5Text();
  if (!text.empty()) PartnerMessagesNotice(base::Big5Text("傭兵有效時間: ") + text, 2000);
  Partners().SetMercenary(!text.empty());
}

void RevPartnerDuty(const BodyReader& body) {
  const PartnerDuty duty = PartnerDuty::Decode(body);
  // The slot comes from the server as a plain byte, so one outside the partner slots is ignored
  // rather than passed on.
  if (duty.Slot < kFirstPartnerSlot || duty.Slot > kLastPartnerSlot) return;
  // Only flag 1 marks the partner busy; every other value clears the mark.
  Partners().SetPartnerBusy(duty.Slot, duty.Flag == 1);
}

}  // namespace

void SendPartnerFormSlot(uint8_t slot) { PartnerMessagesQueue(ByteBody{MsgPartner, 2, slot}.Encode()); }
void SendRidingPartner(uint32_t partnerId) { PartnerMessagesQueue(IdBody{MsgPartner, 4, partnerId}.Encode()); }
void SendPartnerRename(const PartnerRename& rename) { PartnerMessagesQueue(rename.Encode()); }
// The id is 32 bits wide here but 16 in the body; one that does not fit faults before anything is
// queued.
void SendVehicleChoice(uint8_t kind, uint32_t vehicleId) {
  PartnerMessagesQueue(VehicleChoice{kind, CheckedWord(vehicleId)}.Encode());
}

// The bag slot may be 0 to 50. The check comes before the cast to a byte, so a negative or too
// large slot faults and nothing is sent.
void SendVehicleItem(uint8_t sub, int bagSlot, uint16_t itemId) {
  const int slot = CheckedIndex(bagSlot, kLastBagSlot, "vehicle item slot");
  PartnerMessagesQueue(VehicleItemRequest{sub, static_cast<uint8_t>(slot), itemId}.Encode());
}

void SendPartnerSlotId(uint8_t sub, int slot, uint32_t partnerId) {
  // The range starts at 0 here, not at kFirstPartnerSlot as in RevPartnerDuty.
  const int checked = CheckedIndex(slot, kLastPartnerSlot, "current partner slot");
  PartnerMessagesQueue(PartnerSlotId{sub, static_cast<uint8_t>(checked), partnerId}.Encode());
}

void SendVehicleRecall(int32_t ownerId) {
  // The cast keeps the bits of a negative owner id: -1 goes out as 0xFFFFFFFF.
  PartnerMessagesQueue(IdBody{MsgPartner, 13, static_cast<uint32_t>(ownerId)}.Encode());
}
void SendStarPick(uint8_t first, uint8_t second) { PartnerMessagesQueue(StarPick{15, first, second}.Encode()); }
void SendPartnerDeploy(uint32_t partnerId) { PartnerMessagesQueue(IdBody{MsgPartnerDeploy, 1, partnerId}.Encode()); }

void SendPartnerLineupId(uint8_t sub, uint32_t partnerId) {
  // Another sub-code sends nothing and skips the id check as well, so it does not fault even for
  // an id above 16 bits.
  if (sub == 4 || sub == 5) PartnerMessagesQueue(WordBody{MsgPartnerDeploy, sub, CheckedWord(partnerId)}.Encode());
}

// The name has no length byte and runs to the end of the body, so no field can be added after it.
PartnerRename PartnerRename::Decode(const BodyReader& body) { return {body.U8(2), body.Text(3)}; }
std::string PartnerRename::Encode() const { return BodyWriter(MsgPartner, 6).U8(Slot).Text(Name).Take(); }

VehicleChoice VehicleChoice::Decode(const BodyReader& body) { return {body.U8(2), body.U16(3)}; }
std::string VehicleChoice::Encode() const { return BodyWriter(MsgPartner, 7).U8(Kind).U16(VehicleId).Take(); }

// Sub is kept in the record because several requests share this layout; Encode writes back the one
// it was given. PartnerSlotId, StarPick, VehicleState and BagSlotValue work the same way.
VehicleItemRequest VehicleItemRequest::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U16(3)}; }
std::string VehicleItemRequest::Encode() const { return BodyWriter(MsgPartner, Sub).U8(BagSlot).U16(ItemId).Take(); }

PartnerSlotId PartnerSlotId::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U32(3)}; }
std::string PartnerSlotId::Encode() const { return BodyWriter(MsgPartner, Sub).U8(Slot).U32(PartnerId).Take(); }

StarPick StarPick::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U8(3)}; }
std::string StarPick::Encode() const { return BodyWriter(MsgPartner, Sub).U8(First).U8(Second).Take(); }

// Values keeps the bytes from offset 10 on undecoded. PartnerJoinValues::Decode counts its offsets
// from the group byte, so it has to be given the whole body and not this part.
PartnerJoin PartnerJoin::Decode(const BodyReader& body) { return {body.U32(2), body.U32(6), body.Text(10)}; }
std::string PartnerJoin::Encode() const {
  return BodyWriter(MsgPartner, 1).U32(OwnerId).U32(PartnerId).Bytes(Values).Take();
}

// The records stay as raw bytes from offset 6. The sub-code is the same as VehicleChoice's, but
// the layout is not, so the two cannot stand in for each other.
OwnerPartners OwnerPartners::Decode(const BodyReader& body) { return {body.U32(2), body.Text(6)}; }
std::string OwnerPartners::Encode() const { return BodyWriter(MsgPartner, 7).U32(OwnerId).Bytes(Records).Take(); }

// The owner's id comes first, then the slot at 6; the name takes the rest of the body.
PartnerNameChange PartnerNameChange::Decode(const BodyReader& body) { return {body.U32(2), body.U8(6), body.Text(7)}; }
std::string PartnerNameChange::Encode() const {
  return BodyWriter(MsgPartner, 9).U32(OwnerId).U8(Slot).Text(Name).Take();
}

VehiclePlaced VehiclePlaced::Decode(const BodyReader& body) { return {body.U8(2), body.U32(3), body.U16(7)}; }
std::string VehiclePlaced::Encode() const {
  return BodyWriter(MsgPartner, 10).U8(Kind).U32(OwnerId).U16(VehicleId).Take();
}

RideNotice RideNotice::Decode(const BodyReader& body) { return {body.U8(2), body.U32(3)}; }
std::string RideNotice::Encode() const { return BodyWriter(MsgPartner, 11).U8(Kind).U32(HumanId).Take(); }

VehicleState VehicleState::Decode(const BodyReader& body) {
  return {body.Sub(), body.U8(2), body.U32(3), body.U16(7), body.U32(9), body.U32(13)};
}
std::string VehicleState::Encode() const {
  return BodyWriter(MsgPartner, Sub).U8(Kind).U32(Id).U16(Value).U32(Value2).U32(Value3).Take();
}

HumanItems HumanItems::Decode(const BodyReader& body) {
  HumanItems items{body.Sub(), 0, body.U32(3), body.U32(7), {}};
  // For sub-code 28 the byte at offset 2 is not taken over and Kind stays 0. The byte still has
  // its place in the body: the later offsets are the same, and Encode writes it for every
  // sub-code.
  if (items.Sub != 28) items.Kind = body.U8(2);
  // There is no count; the items fill the rest of the body. An odd last byte is left out: a body
  // of 16 bytes gives items at 11 and 13, and byte 15 is not read.
  for (std::size_t pos = 11; pos + 2 <= body.Size(); pos += 2) items.Items.push_back(body.U16(pos));
  return items;
}
std::string HumanItems::Encode() const {
  BodyWriter body(MsgPartner, Sub);
  body.U8(Kind).U32(HumanId).U32(Value);
  for (uint16_t item : Items) body.U16(item);
  return body.Take();
}

PartnerGear PartnerGear::Decode(const BodyReader& body) { return {body.U8(2), body.U32(3), body.U32(7), body.U32(11)}; }
std::string PartnerGear::Encode() const {
  return BodyWriter(MsgPartner, 16).U8(Kind).U32(HumanId).U32(Value).U32(Value2).Take();
}

VehicleRemoved VehicleRemoved::Decode(const BodyReader& body) { return {body.U32(2), body.U16(6)}; }
std::string VehicleRemoved::Encode() const { return BodyWriter(MsgPartner, 22).U32(OwnerId).U16(VehicleId).Take(); }

BagSlotValue BagSlotValue::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U32(3)}; }
std::string BagSlotValue::Encode() const { return BodyWriter(MsgPartner, Sub).U8(BagSlot).U32(Value).Take(); }

MercenaryTime MercenaryTime::Decode(const BodyReader& body) { return {body.U16(2)}; }
std::string MercenaryTime::Encode() const { return BodyWriter(MsgPartner, 24).U16(Minutes).Take(); }

// Units that are 0 are left out, and 0 minutes give an empty text, which RevMercenaryTime depends
// on. 1501 minutes make 1 day, 25 % 24 = 1 hour and 1 minute.
std::string MercenaryTime::Big5Text() const {
  const int days = Minutes / 1440;
  const int hours = (Minutes / 60) % 24;
  const int minutes = Minutes % 60;
  std::string text;
  if (days > 0) text += std::to_string(days) + base::Big5Text("天");
  if (hours > 0) text += std::to_string(hours) + base::Big5Text("小時");
  // The joining word goes before the minutes only if days or hours precede them, so 45 minutes
  // read as the number and unit alone.
  if (minutes > 0)
    text += (text.empty() ? std::string() : base::Big5Text("又")) + std::to_string(minutes) + base::Big5Text("分");
  return text;
}

PartnerDuty PartnerDuty::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
std::string PartnerDuty::Encode() const { return BodyWriter(MsgPartnerDeploy, 6).U8(Slot).U8(Flag).Take(); }

PartnerLineup PartnerLineup::Decode(const BodyReader& body) {
  PartnerLineup lineup;
  const uint8_t count = body.U8(2);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t pos = 3 + 2 * i;
    // Stops at the first id the body does not hold whole and keeps those before it. A count of 3
    // in a body of 8 bytes gives the ids at 3 and 5; the third would need bytes 7 and 8.
    if (pos + 2 > body.Size()) {
      lineup.Truncated = true;
      break;
    }
    lineup.PartnerIds.push_back(body.U16(pos));
  }
  return lineup;
}
std::string PartnerLineup::Encode() const {
  BodyWriter body(MsgPartnerDeploy, 9);
  // Writes the number of ids held, not the count once received, so a truncated lineup encodes as a
  // shorter but consistent one.
  body.U8(static_cast<uint32_t>(PartnerIds.size()));
  for (uint16_t id : PartnerIds) body.U16(id);
  return body.Take();
}

// Sub-code 6 of the deploy group is registered in both directions with different bodies: sent it
// is bare, received it carries a slot and a flag.
void RegisterPartnerMessages(TFConnect& connect) {
  RegisterPartnerSenders(connect);
  connect.RegisterReceiver(MsgPartner, 21, RevEquipmentReturned);
  // The sub-code alone is the message, so the body is not looked at.
  connect.RegisterReceiver(MsgPartner, 23,
                           [](const BodyReader&) { PartnerMessagesNotice(base::Big5Text("燃料不足以傳送"), 2000); });
  connect.RegisterReceiver(MsgPartner, 24, RevMercenaryTime);
  // Registered for the partner group as a whole rather than for one sub-code; the deploy group
  // gets no such step here.
  connect.RegisterGroupEpilogue(MsgPartner, [] { base::Service<seams::HousingGoods>().RefreshBedWindow(); });
  connect.RegisterReceiver(MsgPartnerDeploy, 6, RevPartnerDuty);
}

}  // namespace net
