#include "net/messages/equipment_messages.h"

#include "base/fault.h"
#include "net/message_groups.h"

namespace net {

EquipRecord EquipRecord::Decode(const BodyReader& body, std::size_t at) {
  EquipRecord r;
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

}  // namespace net
