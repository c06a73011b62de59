/*
 * Turns worn equipment into bodies of the item group and back, and registers the senders of the
 * equip requests. EquipRecord reads and writes the attribute block that lists and put-ons share,
 * at the offset its caller gives. The extra-set sub-codes add a slot byte after it, so Sub must be
 * set before the layout is chosen. Outgoing requests are built from a table that names the fields
 * of each sub-code.
 */
#include "net/messages/equipment_messages.h"

#include <string_view>

#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/items.h"

namespace net {

namespace {

// The fields of each request: M member, B bag slot, E equipment slot, S the
// extra-set slot left, T the one entered. Pairs: the player's, the partner's.
struct EquipSender {
  uint8_t Sub;
  std::string_view Fields;
};
// The letters are written in the order they stand, so each string is the body's layout: 18 with
// member 2, equipment slot 4 and bag slot 7 gives the bytes 2, 4, 7 after the sub-code.
constexpr EquipSender kEquipSenders[] = {
    {11, "B"},   {17, "MB"},  {12, "EB"},  {18, "MEB"}, {13, "E"},    {19, "ME"},   {125, "E"},
    {126, "ME"}, {111, "B"},  {117, "MB"}, {112, "EB"}, {118, "MEB"}, {113, "E"},   {119, "ME"},
    {127, "E"},  {128, "ME"}, {114, "BT"}, {115, "MBT"}, {116, "ST"}, {120, "MST"},
};

}  // namespace

EquipRecord EquipRecord::Decode(const BodyReader& body, std::size_t at) {
  EquipRecord r;
  // These offsets must match the write order in Encode; the word at 17 ends the record at kBytes.
  r.ItemId = body.U16(at);
  r.Wear = body.U8(at + 2);
  r.ExtByteA = body.U8(at + 3);
  r.ExtByteB = body.U8(at + 4);
  r.ExtWordB = body.U16(at + 5);
  r.ExpireTime = body.Double(at + 7);
  r.PlusLevel = body.U8(at + 15);
  r.ExtByteC = body.U8(at + 16);
  r.ExtWordC = body.U16(at + 17);
  return r;
}

void EquipRecord::Encode(BodyWriter& body) const {
  body.U16(ItemId).U8(Wear).U8(ExtByteA).U8(ExtByteB).U16(ExtWordB).Double(ExpireTime);
  body.U8(PlusLevel).U8(ExtByteC).U16(ExtWordC);
}

EquipList EquipList::Decode(const BodyReader& body) {
  EquipList list;
  list.Sub = body.Sub();
  // Depends on the Sub set just above: 19 bytes for the main set, 20 for the extra one. A 45-byte
  // body of sub-code 11 gives records at 2 and 21 and leaves 5 bytes.
  const std::size_t step = list.RecordBytes();
  for (std::size_t at = 2; at + step <= body.Size(); at += step) {
    Entry entry{EquipRecord::Decode(body, at), 0};
    if (list.Sub == kExtraSet) entry.Slot = body.U8(at + EquipRecord::kBytes);
    list.Entries.push_back(entry);
  }
  return list;
}

std::string EquipList::Encode() const {
  BodyWriter body(MsgItem, Sub);
  for (const Entry& entry : Entries) {
    entry.Item.Encode(body);
    if (Sub == kExtraSet) body.U8(entry.Slot);
  }
  return body.Take();
}

EquipPutOn EquipPutOn::Decode(const BodyReader& body) {
  EquipPutOn put;
  put.Sub = body.Sub();
  put.Member = body.U8(2);
  if (put.Member > kLastMember) throw RangeFault("equipment put on member " + std::to_string(put.Member));
  put.Item = EquipRecord::Decode(body, 3);
  if (put.Sub == kExtraSet) put.Slot = body.U8(3 + EquipRecord::kBytes);
  return put;
}

std::string EquipPutOn::Encode() const {
  BodyWriter body(MsgItem, Sub);
  body.U8(Member);
  Item.Encode(body);
  if (Sub == kExtraSet) body.U8(Slot);
  return body.Take();
}

PartnerPutOn PartnerPutOn::Decode(const BodyReader& body) {
  PartnerPutOn put{body.Sub(), body.U32(2), body.U16(6), std::nullopt};
  // The actor and item end at offset 8. Without a byte there Slot stays empty, and Encode then
  // writes none.
  if (put.Sub == kExtraSet && body.Size() > 8) put.Slot = body.U8(8);
  return put;
}

std::string PartnerPutOn::Encode() const {
  BodyWriter body(MsgItem, Sub);
  body.U32(ActorId).U16(ItemId);
  if (Slot) body.U8(*Slot);
  return body.Take();
}

PartnerTakeOff PartnerTakeOff::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2), body.U8(6)}; }
std::string PartnerTakeOff::Encode() const { return BodyWriter(MsgItem, Sub).U32(ActorId).U8(Slot).Take(); }

std::string EquipRequest::Body(uint8_t sub) const {
  for (const EquipSender& sender : kEquipSenders) {
    if (sender.Sub != sub) continue;
    BodyWriter body(MsgItem, sub);
    for (char field : sender.Fields) {
      switch (field) {
        case 'M': body.U8(Member); break;
        case 'B': body.U8(BagSlot); break;
        case 'E': body.U8(EquipSlot); break;
        case 'S': body.U8(ExtraSource); break;
        // T lands here, as would any letter without a case of its own.
        default: body.U8(ExtraTarget); break;
      }
    }
    return body.Take();
  }
  // A sub-code without a row gives an empty string, not even the header. The senders below are
  // registered from the same table, so they do not get here.
  return {};
}

void RegisterEquipmentMessages(TFConnect& connect) {
  for (const EquipSender& sender : kEquipSenders) {
    // One handler without captures serves all rows: it takes the sub-code from the call and the
    // request from the items service at sending time.
    connect.RegisterSender(MsgItem, sender.Sub, [](const SendCall& call) {
      call.Queue(base::Service<seams::Items>().EquipRequest().Body(call.Sub()));
    });
  }
}

}  // namespace net
