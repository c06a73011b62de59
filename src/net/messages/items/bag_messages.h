#pragma once
// Group 23, the carried bag and the three extra bags (tool, material,
// pledge): the bag list and the extra bags' changes, which the item manager
// and the extra bag windows take; the requests of the bag, the ground items
// and the game-master item window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"

namespace net {

// An item's instance attributes as they always travel, 23 bytes.
struct ItemAttributes {
  static constexpr std::size_t kBytes = 23;
  uint8_t Wear = 0;  // also known as the durability
  uint8_t ExtByteA = 0, ExtByteB = 0;
  int32_t ExtInt = 0;
  uint16_t ExtWordA = 0, ExtWordB = 0;
  double ExpireTime = 0;
  uint8_t PlusLevel = 0, ExtByteC = 0;
  uint16_t ExtWordC = 0;  // the look item id, 0 for none
  bool operator==(const ItemAttributes&) const = default;
  static ItemAttributes Decode(const BodyReader& body, std::size_t at);
  void Encode(BodyWriter& body) const;
};

// One carried-bag record of 23/5, 27 bytes: slot, item id, count, attributes.
struct BagItem {
  static constexpr std::size_t kBytes = 4 + ItemAttributes::kBytes;
  uint8_t Slot = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  ItemAttributes Attributes;
  bool operator==(const BagItem&) const = default;
};

// 23/5: the carried bag, records from offset 2; a remainder shorter than a
// record is not read. (The item manager stops at a slot above 50.)
struct BagList {
  std::vector<BagItem> Items;
  bool operator==(const BagList&) const = default;
  static BagList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/245, 23/246, 23/247: a change of the tool, material or pledge bag, by
// the operation at offset 2. Operations outside 1..6 carry nothing read.
struct ExtraBagChange {
  static constexpr uint8_t kToolBag = 245;  // + 1 material, + 2 pledge
  enum Operation : uint8_t { kLayOut = 1, kFill = 2, kSetCell = 3, kTake = 4, kGrown = 5, kMove = 6 };
  struct CellItem {
    uint8_t Cell = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    bool operator==(const CellItem&) const = default;
  };
  uint8_t Sub = kToolBag;
  uint8_t Op = 0;
  uint8_t Level = 0;            // 1, 5: the size level 0..4
  std::vector<CellItem> Cells;  // 2: (length - 2) / 4 records from offset 3
  uint8_t Cell = 0;             // 3, 4, and the source of 6
  uint8_t Target = 0;           // 6
  uint16_t ItemId = 0;          // 3, 6
  uint8_t Count = 0;            // 3, 4, 6
  uint8_t Unread = 0;           // 4: the byte between the cell and the count
  bool operator==(const ExtraBagChange&) const = default;
  // 1 tool, 2 material, 3 pledge.
  uint8_t BagKind() const { return static_cast<uint8_t>(Sub - kToolBag + 1); }
  static ExtraBagChange Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/8: an item enters the carried bag at that slot (0 any), with its attributes.
struct BagItemGained {
  BagItem Item;
  bool operator==(const BagItemGained&) const = default;
  static BagItemGained Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/6, 23/68 (from an NPC) and 23/203 (in a fight): an item gained or
// converted, with a 16-bit count and its attributes.
struct ItemGained {
  uint8_t Sub = 6;
  uint16_t ItemId = 0;
  uint16_t Count = 0;
  ItemAttributes Attributes;
  bool operator==(const ItemGained&) const = default;
  static ItemGained Decode(const BodyReader& body);
  std::string Encode() const;
};

// Bodies of an item id and a byte: 23/7 (that count leaves the bags) and
// 23/26 (an item destroyed; 1 names it in a notice).
struct ItemIdByte {
  uint8_t Sub = 7;
  uint16_t ItemId = 0;
  uint8_t Value = 0;
  bool operator==(const ItemIdByte&) const = default;
  static ItemIdByte Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/9 (a count leaves a bag slot: slot, count) and 23/10 (the split done:
// source slot, count, target slot).
struct BagSlotChange {
  uint8_t Sub = 9;
  uint8_t Slot = 0;
  uint8_t Count = 0;
  uint8_t Target = 0;  // 23/10 only
  bool operator==(const BagSlotChange&) const = default;
  static BagSlotChange Decode(const BodyReader& body);
  std::string Encode() const;
};

// The item lists the player keeps: the warehouse (23/43), the second
// storage (23/47) and the web sale (23/61), 7-byte records from offset 2:
// slot, item id, count, the wear and two attribute bytes. A remainder
// shorter than a record is not read. (The item manager applies the records
// in order and stops at a slot above 50, 10 for the web sale, as for 23/5.)
struct StoredItem {
  uint8_t Slot = 0;
  uint16_t ItemId = 0;
  uint16_t Count = 0;
  uint8_t Wear = 0, ExtByteA = 0, ExtByteB = 0;
  bool operator==(const StoredItem&) const = default;
};
struct StoredList {
  static constexpr std::size_t kRecordBytes = 7;
  uint8_t Sub = 43;
  std::vector<StoredItem> Items;
  bool operator==(const StoredList&) const = default;
  static StoredList Decode(const BodyReader& body);
  std::string Encode() const;
};

// One item added to those lists where it fits: 23/44 (item id, a count byte,
// the wear and two attribute bytes), 23/48 and 23/60 (the count in 16 bits).
struct StoredAdd {
  uint8_t Sub = 44;
  StoredItem Item;  // without a slot
  bool operator==(const StoredAdd&) const = default;
  static StoredAdd Decode(const BodyReader& body);
  std::string Encode() const;
};

// Lists of small item records from offset 2, whole records only: 23/52 (the
// user, 0 the player or a partner row, the item, the count used) and 23/100
// (the bag slot, the item, the count gained), 4 bytes each; 23/101 (the item
// and the count given the next day), 3 bytes each, without the first byte.
// 23/52 reads one record even when the body is shorter (so it faults).
struct ItemCountList {
  struct Entry {
    uint8_t Slot = 0;  // the user for 23/52; none for 23/101
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    bool operator==(const Entry&) const = default;
  };
  uint8_t Sub = 52;
  std::vector<Entry> Entries;
  bool operator==(const ItemCountList&) const = default;
  std::size_t RecordBytes() const { return Sub == 101 ? 3 : 4; }
  static ItemCountList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/2: a ground item leaves; a further byte asks for the animation.
struct GroundRemoved {
  uint16_t Index = 0;
  bool Animated = false;
  bool operator==(const GroundRemoved&) const = default;
  static GroundRemoved Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/3: an item arrives on the ground at a map point with a value below
// 65,536 (a larger one faults) and how it appears (0 when the body ends
// before it).
struct GroundItemAdded {
  uint16_t ItemId = 0;
  uint16_t X = 0, Y = 0;
  uint32_t Value = 0;
  std::optional<uint8_t> AppearKind;
  bool operator==(const GroundItemAdded&) const = default;
  static GroundItemAdded Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/18: gold arrives on the ground; a further byte asks for the animation.
struct GroundGoldAdded {
  uint32_t Amount = 0;
  uint16_t X = 0, Y = 0;
  bool Animated = false;
  bool operator==(const GroundGoldAdded&) const = default;
  static GroundGoldAdded Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/4: the ground objects of the scene, 15-byte records from offset 2:
// kind (1 item, 2 gold, 3 item, 4 item appearing), table index, the item id or
// the gold amount, the map point and a value. Whole records only.
struct GroundList {
  struct Entry {
    uint8_t Kind = 0;
    uint16_t Index = 0;
    uint32_t ItemOrGold = 0;
    uint16_t X = 0, Y = 0;
    uint32_t Value = 0;
    bool operator==(const Entry&) const = default;
  };
  static constexpr std::size_t kRecordBytes = 15;
  std::vector<Entry> Entries;
  bool operator==(const GroundList&) const = default;
  static GroundList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/4: the game-master item window's request: the item and count typed, the
// window's mode (0 or 1, its two request buttons) and the byte it computes
// from two further typed numbers.
struct DebugItemRequest {
  uint16_t ItemId = 0;
  uint16_t Count = 0;
  uint8_t Mode = 0;
  uint8_t Computed = 0;
  bool operator==(const DebugItemRequest&) const = default;
  static DebugItemRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// The bag's requests, from what the bag decided.
// 23/2: the ground item picked up; its one-byte table index is sent in two.
void SendGroundPick(uint8_t index);
// 23/3 (drop) and 23/124 (recycle): the bag slot and the count.
void SendBagDrop(uint8_t sub, uint8_t slot, uint8_t count);
// 23/10: a split or move inside the bag: the source slot, the count and the
// target cell.
void SendBagMove(uint8_t source, uint8_t count, uint8_t target);
// 23/4: the game-master item window's request.
void SendDebugItemRequest(const DebugItemRequest& request);
// 23/141..143 (140 plus the bag kind): the operation's low byte, then what
// the window of that bag prepared (one byte to enlarge, three to put, take or
// move).
void SendExtraBagRequest(uint8_t sub, int32_t operation, std::string_view prepared);

}  // namespace net
