#pragma once
// Item use and crafting.
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class Crafting {
 public:
  static constexpr std::string_view kOwner = "crafting";
  virtual ~Crafting() = default;
  virtual void RefreshCompoundWindow() {}
  // The compound window's whole request body; its sub-code byte is 14, 87 or
  // 101 by the window's level. Empty when nothing is prepared.
  virtual std::string PreparedCompoundRequest() { return {}; }
  virtual void ResetForage() {}
  virtual void ResetTrafficRepair() {}
  virtual void ClearSewingKit() {}
};

}  // namespace seams
