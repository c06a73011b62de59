#pragma once
// Trade and stalls.
#include <string_view>

#include "base/service.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class Trade {
 public:
  static constexpr std::string_view kOwner = "trade";
  virtual ~Trade() = default;
  // The item image the utensil stall set-up window names as its special slot.
  virtual bool IsStallSpecialItem(const widgets::TQo_GrBasic& /*widget*/) { return false; }
};

}  // namespace seams
