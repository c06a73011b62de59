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
  // The quiz contest exists and its window is shown (TConundrumGame, also
  // called the puzzle game window; also known as PuzzleShown).
  virtual bool ConundrumShown() { return false; }

  // The manager's mode byte (1 keeps the person menu shut).
  virtual uint8_t MiniGameMode() { return 0; }
};

using MiniGamesSeams = base::ServiceList<MiniGames>;

}  // namespace seams
