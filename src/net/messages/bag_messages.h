#pragma once
// Group 23, the carried bag and the three extra bags (tool, material,
// pledge): the bag list and the extra bags' changes, which the item manager
// and the extra bag windows take; the requests of the bag, the ground items
// and the game-master item window.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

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
  uint8_t Level = 0;     // 1, 5: the size level 0..4
  std::vector<CellItem> Cells;  // 2: (length - 2) / 4 records from offset 3
  uint8_t Cell = 0;      // 3, 4, and the source of 6
  uint8_t Target = 0;    // 6
  uint16_t ItemId = 0;   // 3, 6
  uint8_t Count = 0;     // 3, 4, 6
  uint8_t Unread = 0;    // 4: the byte between the cell and the count
  bool operator==(const ExtraBagChange&) const = default;
  // 1 tool, 2 material, 3 pledge.
  uint8_t BagKind() const { return static_cast<uint8_t>(Sub - kToolBag + 1); }
  static ExtraBagChange Decode(const BodyReader& body);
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

// The bag's requests: picking up a ground item (23/2), dropping (23/3),
// recycling (23/124) and splitting (23/10), the game-master item request
// (23/4) and the extra bags' operations (23/141..143, 140 plus the bag kind).
void RegisterBagMessages(TFConnect& connect);

}  // namespace net
