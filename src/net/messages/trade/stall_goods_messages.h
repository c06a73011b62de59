#pragma once
// Group 23, what the server tells of stalls and of the web-sale site: the
// signs of the stalls kept, the goods of the stalls browsed, the sales made
// and the site's list. The stalls opened (23/30, 110, 130) are StallOpening's
// layout, their closing (23/32, 112, 132) the keeper's id alone (IdBody).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/items/equipment_messages.h"

namespace net {

// 23/33: the goods of the item stall browsed: the seller, the stored-value
// card offered (days and points, of which the low 16 bits count, and its
// price, 0 for none), then 33-byte goods records from offset 18. Whole
// records only.
struct StallGoods {
  struct Goods {
    uint8_t Slot = 0;  // the seller's bag slot
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    uint8_t Wear = 0;
    int32_t Price = 0;  // signed, as the seller's stall holds it
    uint8_t ExtByteB = 0, PlusLevel = 0;
    uint16_t InlaidId = 0;
    double ExpireTime = 0;
    uint8_t Refine = 0, Adjust = 0;
    uint16_t LookId = 0;
    uint32_t Echo = 0, Instance = 0;
    bool operator==(const Goods&) const = default;
  };
  static constexpr std::size_t kGoodsBytes = 33;
  static constexpr std::size_t kFirstGoods = 18;
  uint32_t SellerId = 0;
  uint32_t CardDays = 0, CardPoints = 0;
  int32_t CardPrice = 0;
  std::vector<Goods> Offered;
  bool operator==(const StallGoods&) const = default;
  static StallGoods Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/133: the utensils of the utensil stall browsed: the seller, twelve
// bytes nobody reads, then 15-byte records from offset 18: the seller's bag
// slot, the item, the count, the wear, the price, an HP and an SP value.
// Whole records only.
struct UtensilStallGoods {
  struct Goods {
    uint8_t Slot = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    uint8_t Wear = 0;
    int32_t Price = 0;
    uint32_t Hp = 0;
    uint16_t Sp = 0;
    bool operator==(const Goods&) const = default;
  };
  static constexpr std::size_t kGoodsBytes = 15;
  static constexpr std::size_t kFirstGoods = 18;
  uint32_t SellerId = 0;
  std::string Unread;  // offsets 6..17, as far as the body holds them
  std::vector<Goods> Offered;
  bool operator==(const UtensilStallGoods&) const = default;
  static UtensilStallGoods Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/63: the web-sale site's list: the amount on the site, then 8-byte
// records: slot 1..10, item, count, the wear, two attribute bytes and the
// state (2 and 3 ticked). Whole records only.
struct SaleNetList {
  struct Entry {
    uint8_t Slot = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    uint8_t Wear = 0, ExtByteA = 0, ExtByteB = 0;
    uint8_t State = 0;
    bool operator==(const Entry&) const = default;
  };
  static constexpr std::size_t kRecordBytes = 8;
  int32_t Amount = 0;
  std::vector<Entry> Entries;
  bool operator==(const SaleNetList&) const = default;
  static SaleNetList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/31, 23/111, 23/131: the other players keeping item, partner or utensil
// stalls, records to the end of the body: the keeper's id, the stall name
// after a length byte and the sign kind. A record cut by the end faults, as
// its length or sign byte is missing.
struct StallSigns {
  struct Sign {
    uint32_t KeeperId = 0;
    std::string Name;
    uint8_t Kind = 0;
    bool operator==(const Sign&) const = default;
  };
  uint8_t Sub = 31;
  std::vector<Sign> Signs;
  bool operator==(const StallSigns&) const = default;
  static StallSigns Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/34, 23/114, 23/134: a sale reported to the stall's keeper: the kind (1
// goods, 2 the stored-value card), the item (the partner's NPC id for 114),
// the count, the money, and the seller's bag slot (134 always, 34 for goods
// only; 114 has none). 114's count is not read, so a body may end before it.
struct StallSale {
  static constexpr uint8_t kGoods = 1;
  uint8_t Sub = 34;
  uint8_t Kind = 0;
  uint16_t ItemId = 0;
  std::optional<uint8_t> Count;
  uint32_t Money = 0;
  std::optional<uint8_t> BagSlot;
  bool operator==(const StallSale&) const = default;
  static StallSale Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/113: the partners of the partner stall browsed: the seller, then 1143-byte
// records from offset 6 (whole records only): the seller's partner byte, the
// NPC, the price, level, HP, maximum HP and SP, lives, six worn and twelve
// extra items (an empty one has item 0), the 120-byte information block and
// 666 bytes nobody reads.
struct PartnerStallGoods {
  struct Partner {
    uint8_t SellerByte = 0;
    uint16_t NpcId = 0;
    int32_t Price = 0;
    uint8_t Level = 0;
    uint16_t Hp = 0, MaxHp = 0, MaxSp = 0;
    uint8_t Lives = 0;
    std::vector<EquipRecord> Worn;   // 6
    std::vector<EquipRecord> Extra;  // 12
    std::string Info;                // 120 bytes
    std::string Unread;              // 666 bytes
    bool operator==(const Partner&) const = default;
  };
  static constexpr std::size_t kFirstRecord = 6;
  static constexpr std::size_t kRecordBytes = 1143;
  static constexpr std::size_t kWorn = 6, kExtra = 12, kInfoBytes = 120, kUnreadBytes = 666;
  uint32_t SellerId = 0;
  std::vector<Partner> Offered;
  bool operator==(const PartnerStallGoods&) const = default;
  static PartnerStallGoods Decode(const BodyReader& body);
  std::string Encode() const;
};

}  // namespace net
