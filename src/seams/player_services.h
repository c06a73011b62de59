#pragma once
// The local player's services as the windows over the world ask for them.
#include <string_view>

#include "base/service.h"

namespace seams {

class PlayerServices {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerServices() = default;
  // The nineteen trade, shop, bag and settings windows that the career
  // windows and the revival conversation cover: each one shown is hidden.
  virtual void HideCoveredWindows() {}
};

using PlayerServiceSeams = base::ServiceList<PlayerServices>;

}  // namespace seams
