#pragma once
// Group 23, what the server shows of the stalls browsed and of the web-sale
// site: the goods of an item stall and of a utensil stall, and the site's list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"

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
    uint32_t Price = 0;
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
  uint32_t CardDays = 0, CardPoints = 0, CardPrice = 0;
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

}  // namespace net
