#pragma once
// The game-master console.
#include <string_view>

#include "base/service.h"

namespace seams {

class Tools {
 public:
  static constexpr std::string_view kOwner = "tools";
  virtual ~Tools() = default;
  // The console's stop-all button.
  virtual void PressStopAll() {}
};

}  // namespace seams
