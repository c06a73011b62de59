/*
 * Reads and writes the equipment messages of group 23 and builds the equipment requests. Messages
 * that carry an item's attributes go through EquipRecord, while those made only of byte fields are
 * driven by tables that spell each sub-code's layout in letters, one letter per byte from offset
 * 2. Decode and Encode walk the same table row, so one edit changes both directions. Decoding
 * faults on a member out of range, and slot reports also on a slot out of range; encoding writes
 * fields unchecked. A sub-code missing from the report tables faults, but one missing from the
 * request table sends nothing.
 */
#include "net/messages/items/equipment_messages.h"

#include <string_view>
#include <utility>

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

namespace {

// The fields of each request: M member, B bag slot, E equipment slot, S the
// extra-set slot left, T the one entered. Pairs: the player's, the partner's.
struct EquipSender {
  uint8_t Sub;
  std::string_view Fields;
};
// The letters give the wire order: 120, "MST", sends the member, the extra slot left, then the one
// entered. Body sends ExtraTarget for a letter it has no case for, so a new letter needs its own
// case there.
constexpr EquipSender kEquipSenders[] = {
    {11, "B"},   {17, "MB"},  {12, "EB"},  {18, "MEB"},  {13, "E"},    {19, "ME"},   {125, "E"},
    {126, "ME"}, {111, "B"},  {117, "MB"}, {112, "EB"},  {118, "MEB"}, {113, "E"},   {119, "ME"},
    {127, "E"},  {128, "ME"}, {114, "BT"}, {115, "MBT"}, {116, "ST"},  {120, "MST"},
};

// The byte fields of the received slot reports, in body order: M member,
// S the slot, V its value, Q the quiet byte; and whether the slot is of the
// extra set.
struct ByteLayout {
  uint8_t Sub;
  std::string_view Fields;
  // Selects the slot limit in EquipSlotReport::Decode. The kFromBag rows leave it false because
  // their decoder does not look at it.
  bool Extra = false;
};
// A sub-code belongs here once, since LayoutOf returns the first match.
constexpr ByteLayout kSlotReports[] = {
    {12, "S"},           {19, "S"},         {21, "MS"},         {51, "MS"},        {16, "SVQ"},
    {22, "MSVQ"},        {27, "SV"},        {28, "MSV"},        {250, "SVM"},      {242, "MSV"},
    {210, "S", true},    {213, "S", true},  {211, "MS", true},  {214, "MS", true}, {208, "SVQ", true},
    {209, "MSVQ", true}, {218, "SV", true}, {220, "MSV", true}, {221, "SV", true}, {222, "MSV", true},
};
// B the bag slot, O the slot for what came off, P the extra position, F the flag.
constexpr ByteLayout kFromBag[] = {
    {17, "BOF"}, {205, "BOF"}, {217, "BOPF"}, {219, "MBPF"}, {23, "MBF"}, {206, "MBF"},
};
// Both limits are inclusive: slot 7 faults in report 12 but passes in 210, where 13 is the first
// to fault.
constexpr uint8_t kLastMainSlot = 6;
constexpr uint8_t kLastExtraSlot = 12;

// N is deduced, so one lookup serves both tables. The returned reference stays valid because the
// tables have static storage.
template <std::size_t N>
const ByteLayout& LayoutOf(const ByteLayout (&layouts)[N], uint8_t sub) {
  for (const ByteLayout& layout : layouts)
    if (layout.Sub == sub) return layout;
  throw RangeFault("no equipment layout for 23/" + std::to_string(sub));
}

// Returns the member unchanged so it can wrap a read: 0 to 10 pass, 11 throws.
uint8_t CheckedMember(uint8_t member) {
  if (member > EquipPutOn::kLastMember) throw RangeFault("equipment member " + std::to_string(member));
  return member;
}

}  // namespace

// The fields are packed without padding, so the double sits at 7 to 14 and the last word ends at
// 18, which makes kBytes 19. There is no size check here; EquipList's loop makes one before
// calling.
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
  // Sub has to be set before RecordBytes is asked, since it decides between 19 and 20 bytes a
  // record.
  list.Sub = body.Sub();
  const std::size_t step = list.RecordBytes();
  // For 23/204 with a size of 43, the records at 2 and 22 fit and 42 + 20 does not, so two entries
  // are read and one byte is left.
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
  // Checked before the record is decoded, so a bad member stops the message at once. The record
  // then fills 3 to 21, and the extra set's slot is at 22.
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
  // A size above 8 means the byte at 8 exists. Without it Slot stays empty, which differs from
  // slot 0, and Encode then leaves the byte out again.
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

EquipSlotReport EquipSlotReport::Decode(const BodyReader& body) {
  EquipSlotReport report;
  report.Sub = body.Sub();
  const ByteLayout& layout = LayoutOf(kSlotReports, report.Sub);
  std::size_t at = 2;
  // Each letter consumes one byte. For 250, "SVM", the bytes 3, 40, 2 give slot 3, value 40 and
  // member 2; fields the layout lacks, here Quiet, stay 0.
  for (char field : layout.Fields) {
    const uint8_t value = body.U8(at++);
    switch (field) {
      case 'M':
        report.Member = CheckedMember(value);
        break;
      case 'S':
        if (value > (layout.Extra ? kLastExtraSlot : kLastMainSlot))
          throw RangeFault("equipment slot " + std::to_string(value));
        report.Slot = value;
        break;
      case 'V':
        report.Value = value;
        break;
      default:
        report.Quiet = value;
        break;
    }
  }
  return report;
}

std::string EquipSlotReport::Encode() const {
  BodyWriter body(MsgItem, Sub);
  for (char field : LayoutOf(kSlotReports, Sub).Fields)
    body.U8(field == 'M' ? Member : field == 'S' ? Slot : field == 'V' ? Value : Quiet);
  return body.Take();
}

EquipFromBag EquipFromBag::Decode(const BodyReader& body) {
  EquipFromBag put;
  put.Sub = body.Sub();
  std::size_t at = 2;
  // For 219, "MBPF", the bytes 2, 14, 9, 1 give member 2, bag slot 14, position 9 and flag 1, with
  // OffSlot left at 0. Of these only the member is range-checked.
  for (char field : LayoutOf(kFromBag, put.Sub).Fields) {
    const uint8_t value = body.U8(at++);
    switch (field) {
      case 'M':
        put.Member = CheckedMember(value);
        break;
      case 'B':
        put.BagSlot = value;
        break;
      case 'O':
        put.OffSlot = value;
        break;
      case 'P':
        put.Position = value;
        break;
      default:
        put.Flag = value;
        break;
    }
  }
  return put;
}

std::string EquipFromBag::Encode() const {
  BodyWriter body(MsgItem, Sub);
  for (char field : LayoutOf(kFromBag, Sub).Fields)
    body.U8(field == 'M' ? Member : field == 'B' ? BagSlot : field == 'O' ? OffSlot : field == 'P' ? Position : Flag);
  return body.Take();
}

EquipBroken EquipBroken::Decode(const BodyReader& body) {
  EquipBroken broken;
  broken.Sub = body.Sub();
  broken.Member = CheckedMember(body.U8(2));
  std::size_t at = 3;
  // The position byte of 212 moves the item id from 3 to 4, so the offset advances only in that
  // case.
  if (broken.Sub == 212) broken.Position = body.U8(at++);
  broken.ItemId = body.U16(at);
  return broken;
}

std::string EquipBroken::Encode() const {
  BodyWriter body(MsgItem, Sub);
  body.U8(Member);
  if (Sub == 212) body.U8(Position);
  return body.U16(ItemId).Take();
}

std::string EquipRequest::Body(uint8_t sub) const {
  for (const EquipSender& sender : kEquipSenders) {
    if (sender.Sub != sub) continue;
    BodyWriter body(MsgItem, sub);
    for (char field : sender.Fields) {
      switch (field) {
        case 'M':
          body.U8(Member);
          break;
        case 'B':
          // BagSlot and EquipSlot are 32 bits wide but travel as one byte, so a bag slot of 261
          // would go out as 5.
          body.U8(BagSlot);
          break;
        case 'E':
          body.U8(EquipSlot);
          break;
        case 'S':
          body.U8(ExtraSource);
          break;
        default:
          body.U8(ExtraTarget);
          break;
      }
    }
    return body.Take();
  }
  // Every row in the table has at least one field, so a real request is not empty and an empty
  // string can stand for an unknown sub-code.
  return {};
}

void SendEquipRequest(uint8_t sub, const EquipRequest& request) {
  std::string body = request.Body(sub);
  // The empty check has to come before the move, which hands the string's contents to the queue.
  if (!body.empty()) FConnect().QueueDirect(std::move(body));
}

}  // namespace net
