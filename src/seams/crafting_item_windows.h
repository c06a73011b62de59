#pragma once
// Item use and crafting: the windows that take bag items dropped on them.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class CraftingItemWindows {
 public:
  static constexpr std::string_view kOwner = "crafting";
  virtual ~CraftingItemWindows() = default;
  // Window 5 repair, 6 material query, 7 plier, 8 forage, 9 beer: it takes
  // the bag slot and the item id.
  virtual void WindowTakeDroppedItem(uint8_t /*window*/, uint8_t /*bagSlot*/, uint16_t /*itemId*/) {}
};

using CraftingItemWindowSeams = base::ServiceList<CraftingItemWindows>;

}  // namespace seams
