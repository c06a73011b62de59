#pragma once
// StallGoodsText: the name suffix and the one-line description of one goods
// row of an item stall, from the goods' own values and the item table.
#include <optional>
#include <string>

#include "net/messages/trade/stall_goods_messages.h"

namespace gamedb {
class TFItem;
}

namespace trade {

// Both cells of a goods row hold at most this many bytes.
inline constexpr int kStallCellBytes = 66;

struct StallGoodsTexts {
  std::string Suffix;       // "+3+強8": refine, then enhancement
  std::string Description;  // the lines joined
};

// None for an item the table does not hold. An enhancement level above 10
// has no bonus entry and raises the range fault, which ends the reading of
// the whole goods reply. serverNow: the server's date-time (net::ServerClock).
std::optional<StallGoodsTexts> StallGoodsText(const gamedb::TFItem& items, const net::StallGoods::Goods& goods,
                                              double serverNow);

}  // namespace trade
