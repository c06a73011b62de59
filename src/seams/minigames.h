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
  // The id of the game in progress, 0 none; the arcade machines keep the
  // account's points as their own.
  virtual int32_t MiniGameId() { return 0; }
  virtual void SetGamePoints(int32_t /*points*/) {}
  // The quiz contest exists and its window is shown.
  virtual bool ConundrumShown() { return false; }
};

}  // namespace seams
