#pragma once
// Group 23, equipment: the lists of what the player wears and the put-ons
// that carry an item's attributes. The equipment manager takes the bodies.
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
// remainder shorter than a record is not read.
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

}  // namespace net
