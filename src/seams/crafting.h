#pragma once
// Item use and crafting.
#include <string_view>

#include "base/service.h"

namespace seams {

class Crafting {
 public:
  static constexpr std::string_view kOwner = "crafting";
  virtual ~Crafting() = default;
  virtual void RefreshCompoundWindow() {}
  virtual void ResetForage() {}
  virtual void ResetTrafficRepair() {}
  virtual void ClearSewingKit() {}
};

}  // namespace seams
