#pragma once
// TWy_SelectImage: the item slot of the item stall windows (the own stall's
// goods, "VenderItemImage", and the purchase window's selection,
// "ItemStallSelectedItem"). Filled from goods values, not from a carried
// item; can hold the stored-value card; a red tint while marked; never
// dragged. Built on TQo_ItemImage, which stands for the item widget here.
#include <cstdint>

#include "items/slots/item_image.h"
#include "net/messages/trade/stall_goods_messages.h"

namespace trade {

inline constexpr uint16_t kCardItem = 65535;  // the stored-value card's item id
inline constexpr uint8_t kCardSlot = 99;      // and the bag slot it stands for

class TWy_SelectImage : public items::TQo_ItemImage {
 public:
  explicit TWy_SelectImage(widgets::TQo_GrBasic* parent = nullptr);
  void Clear();
  // number: the goods' bag slot or the selection's list row; the goods give
  // the item, the count and the item's values (the card takes none).
  void SetGoods(uint16_t number, const net::StallGoods::Goods& goods, uint8_t count);
  void Paint() override;
  void MouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) override {}
  // The goods and selection slots describe their item in the item box.
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::ItemSlot; }

  uint16_t Number = 0;
  uint8_t Mark = 0;
};

// "Tamsk儲值卡" with the days ("天") or else the points ("點"); the name alone
// when both are 0. Big5.
std::string CardText(uint16_t days, uint16_t points);

}  // namespace trade
