#pragma once
// Main screen panels and menus: the hot-key bar taking a dropped bag item,
// and its pending use taking the bag's target pick.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class HudItemWindows {
 public:
  static constexpr std::string_view kOwner = "hud";
  virtual ~HudItemWindows() = default;
  // A bag item dropped on hot-key slot `slot`: the bar keeps its id (with 255 and 1).
  virtual void HotKeyTakeItem(int32_t /*slot*/, uint16_t /*itemId*/) {}
  // The bag's target pick: the item waits in the hot-key bar's pending use
  // for the person clicked.
  virtual void PendItemUse(uint16_t /*itemId*/) {}
};

using HudItemWindowSeams = base::ServiceList<HudItemWindows>;

}  // namespace seams
