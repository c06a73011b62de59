#pragma once
// Group 23, the stalls of items, partners and utensils, the web consignment
// sale and the warehouse: what the stall, sale and warehouse windows ask for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"

namespace net {

// 23/30 (items), 23/60 (partners), 23/65 (utensils): a stall opens with its
// name after a length byte, one byte (the item stall's sign style, the count
// offered by the others), then 5-byte goods: a bag slot or partner number and
// the price. A remainder shorter than a record is not read.
struct StallOpening {
  struct Goods {
    uint8_t Slot = 0;
    uint32_t Price = 0;
    bool operator==(const Goods&) const = default;
  };
  static constexpr std::size_t kGoodsBytes = 5;
  uint8_t Sub = 30;
  std::string Name;
  uint8_t StyleOrCount = 0;
  std::vector<Goods> Offered;
  bool operator==(const StallOpening&) const = default;
  static StallOpening Decode(const BodyReader& body);
  // A name longer than its length byte holds is cut on a whole character.
  std::string Encode() const;
};

// The stall, web-sale and warehouse requests, from what their windows decided.
// Opening the stalls: 23/30, 60 and 65, the record's own sub-code.
void SendStallOpening(const StallOpening& stall);
// Browsing another player's stall (23/32, 62, 67): the keeper's id.
void SendStallBrowse(uint8_t sub, uint32_t ownerId);
// Storing in (23/34) and taking from (23/35) the warehouse: the marked
// slots, one byte each.
void SendWareRequest(uint8_t sub, std::string_view marked);
// The web-sale list: the marked slots (23/40, 41); the price, then the marked
// slots (23/43).
void SendSaleRequest(uint8_t sub, std::string_view marked);
void SendSaleNetRequest(std::string_view prepared);

}  // namespace net
