/*
 * Converts the bag, storage and ground item messages of group MsgItem between bytes and records,
 * and queues the bag's own requests. Decode reads at fixed offsets from 2 onward, and Encode
 * writes the same fields in the same order, so a change to one side needs the matching change to
 * the other. Records of full items share the ItemAttributes block, while stored items carry only
 * its first three bytes. Where sub-codes differ in layout, the record's Sub or Op picks the form.
 */
#include "net/messages/items/bag_messages.h"

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"

namespace net {

// The caller passes the offset where the block begins, since it follows different leading fields.
// With at = 6, Wear is at 6, ExtInt at 9 to 12, ExpireTime at 17 to 24 and ExtWordC at 27 and 28.
ItemAttributes ItemAttributes::Decode(const BodyReader& body, std::size_t at) {
  ItemAttributes a;
  a.Wear = body.U8(at);
  a.ExtByteA = body.U8(at + 1);
  a.ExtByteB = body.U8(at + 2);
  a.ExtInt = body.I32(at + 3);
  a.ExtWordA = body.U16(at + 7);
  a.ExtWordB = body.U16(at + 9);
  a.ExpireTime = body.Double(at + 11);
  a.PlusLevel = body.U8(at + 19);
  a.ExtByteC = body.U8(at + 20);
  a.ExtWordC = body.U16(at + 21);
  return a;
}

// Appends to the caller's writer without finishing it, so the leading fields must already be
// written.
void ItemAttributes::Encode(BodyWriter& body) const {
  body.U8(Wear).U8(ExtByteA).U8(ExtByteB).I32(ExtInt).U16(ExtWordA).U16(ExtWordB).Double(ExpireTime);
  body.U8(PlusLevel).U8(ExtByteC).U16(ExtWordC);
}

BagList BagList::Decode(const BodyReader& body) {
  BagList list;
  // The whole record must fit before it is read. A body of 56 bytes gives records at 2 and 29; one
  // of 55 gives only the first. Adding to the offset, not subtracting from the size, also keeps
  // very short bodies out.
  for (std::size_t at = 2; at + BagItem::kBytes <= body.Size(); at += BagItem::kBytes)
    list.Items.push_back({body.U8(at), body.U16(at + 1), body.U8(at + 3), ItemAttributes::Decode(body, at + 4)});
  return list;
}

std::string BagList::Encode() const {
  BodyWriter body(MsgItem, 5);
  for (const BagItem& item : Items) {
    body.U8(item.Slot).U16(item.ItemId).U8(item.Count);
    item.Attributes.Encode(body);
  }
  return body.Take();
}

// Fills only the fields its operation carries and leaves the rest at their defaults. An unknown
// operation keeps just Sub and Op, which is also all that Encode writes for it.
ExtraBagChange ExtraBagChange::Decode(const BodyReader& body) {
  ExtraBagChange change;
  change.Sub = body.Sub();
  change.Op = body.U8(2);
  switch (change.Op) {
    case kLayOut:
    case kGrown:
      change.Level = body.U8(3);
      break;
    // The size is tested before 3 is taken from it, as an unsigned size would wrap to a huge
    // count. Eleven bytes give (11 - 3) / 4 = 2 cells, at offsets 3 and 7.
    case kFill:
      // Only whole records: a remainder short of one is not read.
      for (std::size_t i = 0, at = 3; body.Size() >= 3 && i < (body.Size() - 3) / 4; ++i, at += 4)
        change.Cells.push_back({body.U8(at), body.U16(at + 1), body.U8(at + 3)});
      break;
    case kSetCell:
      change.Cell = body.U8(3);
      change.ItemId = body.U16(4);
      change.Count = body.U8(6);
      break;
    // The byte between cell and count is kept in Unread so that Encode can put it back and the
    // count stays at offset 5.
    case kTake:
      change.Cell = body.U8(3);
      change.Unread = body.U8(4);
      change.Count = body.U8(5);
      break;
    case kMove:
      change.Cell = body.U8(3);
      change.Target = body.U8(4);
      change.ItemId = body.U16(5);
      change.Count = body.U8(7);
      break;
    default:
      break;
  }
  return change;
}

std::string ExtraBagChange::Encode() const {
  BodyWriter body(MsgItem, Sub);
  body.U8(Op);
  switch (Op) {
    case kLayOut:
    case kGrown:
      body.U8(Level);
      break;
    case kFill:
      for (const CellItem& c : Cells) body.U8(c.Cell).U16(c.ItemId).U8(c.Count);
      break;
    case kSetCell:
      body.U8(Cell).U16(ItemId).U8(Count);
      break;
    case kTake:
      body.U8(Cell).U8(Unread).U8(Count);
      break;
    case kMove:
      body.U8(Cell).U8(Target).U16(ItemId).U8(Count);
      break;
    default:
      break;
  }
  return body.Take();
}

// Slot, item id and count fill offsets 2 to 5, so the attributes start at 6.
BagItemGained BagItemGained::Decode(const BodyReader& body) {
  return {{body.U8(2), body.U16(3), body.U8(5), ItemAttributes::Decode(body, 6)}};
}

std::string BagItemGained::Encode() const {
  BodyWriter body(MsgItem, 8);
  body.U8(Item.Slot).U16(Item.ItemId).U8(Item.Count);
  Item.Attributes.Encode(body);
  return body.Take();
}

// There is no slot here, but the count is two bytes wide, so the attributes start at 6 as well.
ItemGained ItemGained::Decode(const BodyReader& body) {
  return {body.Sub(), body.U16(2), body.U16(4), ItemAttributes::Decode(body, 6)};
}

std::string ItemGained::Encode() const {
  BodyWriter body(MsgItem, Sub);
  body.U16(ItemId).U16(Count);
  Attributes.Encode(body);
  return body.Take();
}

ItemIdByte ItemIdByte::Decode(const BodyReader& body) { return {body.Sub(), body.U16(2), body.U8(4)}; }
std::string ItemIdByte::Encode() const { return BodyWriter(MsgItem, Sub).U16(ItemId).U8(Value).Take(); }

BagSlotChange BagSlotChange::Decode(const BodyReader& body) {
  // Target stays 0 unless the sub-code is 10, the only form with a byte at offset 4.
  BagSlotChange change{body.Sub(), body.U8(2), body.U8(3), 0};
  if (change.Sub == 10) change.Target = body.U8(4);
  return change;
}

std::string BagSlotChange::Encode() const {
  BodyWriter body(MsgItem, Sub);
  body.U8(Slot).U8(Count);
  if (Sub == 10) body.U8(Target);
  return body.Take();
}

StoredList StoredList::Decode(const BodyReader& body) {
  StoredList list;
  list.Sub = body.Sub();
  for (std::size_t at = 2; at + kRecordBytes <= body.Size(); at += kRecordBytes) {
    list.Items.push_back(
        {body.U8(at), body.U16(at + 1), body.U8(at + 3), body.U8(at + 4), body.U8(at + 5), body.U8(at + 6)});
  }
  return list;
}

// StoredItem holds a 16-bit count because StoredAdd needs it, but a list record has one byte for
// it, so counts here must stay within 255.
std::string StoredList::Encode() const {
  BodyWriter body(MsgItem, Sub);
  for (const StoredItem& item : Items)
    body.U8(item.Slot).U16(item.ItemId).U8(item.Count).U8(item.Wear).U8(item.ExtByteA).U8(item.ExtByteB);
  return body.Take();
}

StoredAdd StoredAdd::Decode(const BodyReader& body) {
  StoredAdd add;
  add.Sub = body.Sub();
  add.Item.ItemId = body.U16(2);
  // The offset runs past a count of either width: the wear is at 5 for sub 44 and at 6 otherwise.
  // Item.Slot is not in the body and stays 0.
  std::size_t at = 4;
  if (add.Sub == 44) {
    add.Item.Count = body.U8(at++);
  } else {
    add.Item.Count = body.U16(at);
    at += 2;
  }
  add.Item.Wear = body.U8(at);
  add.Item.ExtByteA = body.U8(at + 1);
  add.Item.ExtByteB = body.U8(at + 2);
  return add;
}

std::string StoredAdd::Encode() const {
  BodyWriter body(MsgItem, Sub);
  body.U16(Item.ItemId);
  if (Sub == 44) {
    body.U8(Item.Count);
  } else {
    body.U16(Item.Count);
  }
  return body.U8(Item.Wear).U8(Item.ExtByteA).U8(Item.ExtByteB).Take();
}

ItemCountList ItemCountList::Decode(const BodyReader& body) {
  ItemCountList list;
  // Sub must be set before RecordBytes is asked, as the record size depends on it.
  list.Sub = body.Sub();
  const std::size_t step = list.RecordBytes();
  // The item id and count take three bytes, so lead is 1 when a slot byte comes first and 0 for
  // sub 101. An 8-byte body of 101 gives (8 - 2) / 3 = 2 entries, at offsets 2 and 5, each with
  // Slot 0.
  const std::size_t lead = step - 3;
  std::size_t count = (body.Size() - 2) / step;
  // The used report reads one record even from a body too short for it.
  if (list.Sub == 52 && count == 0) count = 1;
  for (std::size_t i = 0, at = 2; i < count; ++i, at += step)
    list.Entries.push_back({lead ? body.U8(at) : uint8_t{0}, body.U16(at + lead), body.U8(at + lead + 2)});
  return list;
}

std::string ItemCountList::Encode() const {
  BodyWriter body(MsgItem, Sub);
  for (const Entry& entry : Entries) {
    if (RecordBytes() == 4) body.U8(entry.Slot);
    body.U16(entry.ItemId).U8(entry.Count);
  }
  return body.Take();
}

// Only the presence of a fifth byte counts, not its value: a 0 there still sets Animated, and
// Encode writes it back as 1.
GroundRemoved GroundRemoved::Decode(const BodyReader& body) { return {body.U16(2), body.Size() > 4}; }

std::string GroundRemoved::Encode() const {
  BodyWriter body(MsgItem, 2);
  body.U16(Index);
  if (Animated) body.U8(1);
  return body.Take();
}

GroundItemAdded GroundItemAdded::Decode(const BodyReader& body) {
  GroundItemAdded added{body.U16(2), body.U16(4), body.U16(6), body.U32(8), std::nullopt};
  // The value travels in 32 bits but must fit in 16: 65535 passes and 65536 throws, so no record
  // is returned.
  if (added.Value > 0xFFFF) throw RangeFault("ground item value " + std::to_string(added.Value));
  // Left empty when the byte is absent, which keeps that apart from a kind of 0 and lets Encode
  // give a body of the same length.
  if (body.Size() > 12) added.AppearKind = body.U8(12);
  return added;
}

std::string GroundItemAdded::Encode() const {
  BodyWriter body(MsgItem, 3);
  body.U16(ItemId).U16(X).U16(Y).U32(Value);
  if (AppearKind) body.U8(*AppearKind);
  return body.Take();
}

GroundGoldAdded GroundGoldAdded::Decode(const BodyReader& body) {
  return {body.U32(2), body.U16(6), body.U16(8), body.Size() > 10};
}

std::string GroundGoldAdded::Encode() const {
  BodyWriter body(MsgItem, 18);
  body.U32(Amount).U16(X).U16(Y);
  if (Animated) body.U8(1);
  return body.Take();
}

GroundList GroundList::Decode(const BodyReader& body) {
  GroundList list;
  // A body of 32 bytes holds two records, at 2 and 17; a shorter tail is left unread.
  for (std::size_t at = 2; at + kRecordBytes <= body.Size(); at += kRecordBytes) {
    list.Entries.push_back(
        {body.U8(at), body.U16(at + 1), body.U32(at + 3), body.U16(at + 7), body.U16(at + 9), body.U32(at + 11)});
  }
  return list;
}

std::string GroundList::Encode() const {
  BodyWriter body(MsgItem, 4);
  for (const Entry& e : Entries) body.U8(e.Kind).U16(e.Index).U32(e.ItemOrGold).U16(e.X).U16(e.Y).U32(e.Value);
  return body.Take();
}

// GroundList uses the same group and sub-code with another layout, and nothing in the body tells
// them apart, so the caller must know which record it wants.
DebugItemRequest DebugItemRequest::Decode(const BodyReader& body) {
  return {body.U16(2), body.U16(4), body.U8(6), body.U8(7)};
}

std::string DebugItemRequest::Encode() const {
  return BodyWriter(MsgItem, 4).U16(ItemId).U16(Count).U8(Mode).U8(Computed).Take();
}

void SendGroundPick(uint8_t index) { FConnect().QueueDirect(BodyWriter(MsgItem, 2).U16(index).Take()); }

void SendBagDrop(uint8_t sub, uint8_t slot, uint8_t count) {
  // Any other sub-code is dropped without a message.
  if (sub == 3 || sub == 124) QueueItemBytes(sub, {slot, count});
}

// The count goes between the two slots, the order BagSlotChange reads for sub 10.
void SendBagMove(uint8_t source, uint8_t count, uint8_t target) { QueueItemBytes(10, {source, count, target}); }
void SendDebugItemRequest(const DebugItemRequest& request) { FConnect().QueueDirect(request.Encode()); }

void SendExtraBagRequest(uint8_t sub, int32_t operation, std::string_view prepared) {
  if (sub < 141 || sub > 143) return;
  // The cast makes the low byte well defined for a negative operation too: -1 is sent as 255. The
  // prepared bytes follow as they are, with no check of their length against the operation.
  FConnect().QueueDirect(BodyWriter(MsgItem, sub).U8(static_cast<uint32_t>(operation) & 0xFF).Bytes(prepared).Take());
}

}  // namespace net
