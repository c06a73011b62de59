#pragma once
// The mini-game manager (TSportManage).
#include <cstdint>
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
  // TSportManage.EndGame: the game in progress ends.
  virtual void EndMiniGame() {}
  // The quiz contest exists and its window is shown.
  virtual bool ConundrumShown() { return false; }

  // The manager's mode byte (1 keeps the person menu shut) and the puzzle
  // game's window being shown.
  virtual uint8_t MiniGameMode() { return 0; }
  virtual bool PuzzleShown() { return false; }
};

using MiniGamesSeams = base::ServiceList<MiniGames>;

}  // namespace seams
