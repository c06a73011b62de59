#pragma once
// The mini-game manager (TSportManage).
#include <string_view>

#include "base/service.h"

namespace seams {

class MiniGames {
 public:
  static constexpr std::string_view kOwner = "minigames";
  virtual ~MiniGames() = default;
  // The manager's game number is not 0.
  virtual bool MiniGameRunning() { return false; }
};

}  // namespace seams
