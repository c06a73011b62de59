#pragma once
// Group 23, equipment: the lists of what the player wears and the put-ons
// that carry an item's attributes, which the equipment manager takes; the
// requests that put items on, take them off, drop and recycle them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

// An item worn by an actor or a partner, 19 bytes: the id, the wear, two
// attribute bytes, a 16-bit value, the expiry, two more bytes and the look.
// The fields carry the names of the item's own attributes; the bag's block
// has ExtInt and ExtWordA besides, which worn items do not travel with.
struct EquipRecord {
  static constexpr std::size_t kBytes = 19;
  uint16_t ItemId = 0;
  uint8_t Wear = 0;  // also known as the durability
  uint8_t ExtByteA = 0, ExtByteB = 0;
  uint16_t ExtWordB = 0;
  double ExpireTime = 0;
  uint8_t PlusLevel = 0, ExtByteC = 0;
  uint16_t ExtWordC = 0;  // the look item id, 0 for none
  bool operator==(const EquipRecord&) const = default;
  static EquipRecord Decode(const BodyReader& body, std::size_t at);
  void Encode(BodyWriter& body) const;
};

// 23/11 (the main set, 19-byte records) and 23/204 (the extra set, each
// record followed by the slot kind-17 items go into), from offset 2; a
// remainder shorter than a record is not read. So 23/11 holds (size - 2) div
// 19 records counted from the group byte, (size - 1) div 19 counted from the
// sub-code: one number.
struct EquipList {
  static constexpr uint8_t kMainSet = 11;
  static constexpr uint8_t kExtraSet = 204;
  struct Entry {
    EquipRecord Item;
    uint8_t Slot = 0;  // extra set only
    bool operator==(const Entry&) const = default;
  };
  uint8_t Sub = kMainSet;
  std::vector<Entry> Entries;
  bool operator==(const EquipList&) const = default;
  std::size_t RecordBytes() const { return EquipRecord::kBytes + (Sub == kExtraSet ? 1 : 0); }
  static EquipList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/24 (main set) and 23/207 (extra set): one item put on a member with all
// its attributes; 23/207 adds the chosen slot for kind-17 items. A member
// above 10 faults before anything is read further.
struct EquipPutOn {
  static constexpr uint8_t kMainSet = 24;
  static constexpr uint8_t kExtraSet = 207;
  static constexpr uint8_t kLastMember = 10;
  uint8_t Sub = kMainSet;
  uint8_t Member = 0;
  EquipRecord Item;
  uint8_t Slot = 0;  // extra set only
  bool operator==(const EquipPutOn&) const = default;
  static EquipPutOn Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/69 (main set) and 23/215 (extra set): another player's shown partner
// puts an item on, without its attributes. 23/215 carries the slot for
// kind-17 items, read only when the body holds it. (Read as the actor
// manager reads them; the bag-side wording of a list for 23/70 is not.)
struct PartnerPutOn {
  static constexpr uint8_t kMainSet = 69;
  static constexpr uint8_t kExtraSet = 215;
  uint8_t Sub = kMainSet;
  uint32_t ActorId = 0;
  uint16_t ItemId = 0;
  std::optional<uint8_t> Slot;  // extra set only
  bool operator==(const PartnerPutOn&) const = default;
  static PartnerPutOn Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/70 (main set) and 23/216 (extra set): that partner's slot is emptied.
struct PartnerTakeOff {
  uint8_t Sub = 70;
  uint32_t ActorId = 0;
  uint8_t Slot = 0;
  bool operator==(const PartnerTakeOff&) const = default;
  static PartnerTakeOff Decode(const BodyReader& body);
  std::string Encode() const;
};

// The reports on one slot of the player (or of the partner at row Member),
// byte fields in the order of their sub-code: a slot taken off (12, 210;
// partners 21, 211), cleared (19, 213; partners 51, 214), taken off into
// the bag with a quiet byte (16, 208; partners 22, 209), swapped with another
// extra slot (218; partner 220), worn down (27, 221; partners 28, 222; an
// enhancement's failure 250, member last) and its attribute set (242). Value
// is the bag slot, the other slot, the wear or the attribute. A member above
// 10, a main slot above 6 or an extra slot above 12 faults.
struct EquipSlotReport {
  uint8_t Sub = 12;
  uint8_t Member = 0;
  uint8_t Slot = 0;
  uint8_t Value = 0;
  uint8_t Quiet = 0;
  bool operator==(const EquipSlotReport&) const = default;
  static EquipSlotReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// An item put on from the bag: the player's main set (17) and extra set
// (205: bag slot, the slot that takes what came off, a flag), a kind-17 item
// at an extra position (217; partner 219, member first), a partner's main set
// (23) and extra set (206: member, bag slot, flag).
struct EquipFromBag {
  uint8_t Sub = 17;
  uint8_t Member = 0;
  uint8_t BagSlot = 0;
  uint8_t OffSlot = 0;
  uint8_t Position = 0;
  uint8_t Flag = 0;
  bool operator==(const EquipFromBag&) const = default;
  static EquipFromBag Decode(const BodyReader& body);
  std::string Encode() const;
};

// A worn item broke and another took its place: 35 (member, the new item)
// and 212 (member, the extra position, the new item).
struct EquipBroken {
  uint8_t Sub = 35;
  uint8_t Member = 0;
  uint8_t Position = 0;  // 212 only
  uint16_t ItemId = 0;
  bool operator==(const EquipBroken&) const = default;
  static EquipBroken Decode(const BodyReader& body);
  std::string Encode() const;
};

// What the equipment manager (TEquipManage) holds for its requests: the
// member (0 the player, else the partner row), the bag and equipment slots
// (their low bytes travel) and the extra-set slots an item enters and leaves.
struct EquipRequest {
  uint8_t Member = 0;
  uint32_t BagSlot = 0;
  uint32_t EquipSlot = 0;
  uint8_t ExtraTarget = 0;
  uint8_t ExtraSource = 0;
  // The body of that request sub-code: its fields, one byte each, in the
  // order it sends them (a partner's request puts the member first); empty
  // for a sub-code that is no equipment request.
  std::string Body(uint8_t sub) const;
};

// The equipment request of that sub-code, from the equip engine's registers;
// nothing for a sub-code that is no equipment request.
void SendEquipRequest(uint8_t sub, const EquipRequest& request);

}  // namespace net
