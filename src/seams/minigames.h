#pragma once
// The mini-game manager (TSportManage).
#include <array>
#include <cstdint>
#include <string>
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
  virtual void SetGamePoints(int32_t /*points*/) {}
  // The quiz contest exists and its window is shown.
  virtual bool ConundrumShown() { return false; }

  // ---- what the games hold when they ask for a group-57 body
  virtual uint8_t ResultByte() { return 0; }
  // A 4-byte value of the local player (57/4; no window sends it).
  virtual uint32_t PlayerValue() { return 0; }
  virtual uint8_t RiddleAnswer() { return 0; }
  virtual uint16_t RiddleValue() { return 0; }
  virtual uint8_t CardChoice() { return 0; }
  // The stake window's number (0..16) and the game's stake value for it.
  virtual uint8_t StakeNumber() { return 0; }
  virtual uint32_t StakeValue(uint8_t /*number*/) { return 0; }
  virtual uint8_t GobangMove() { return 0; }
  // The missile-dodging game's player figure.
  virtual uint32_t DodgeFigureValue() { return 0; }
  virtual uint8_t DodgeFigureByte() { return 0; }
  // The bird-shooting game: the shot, its figure, the round and its value, a time.
  virtual uint8_t ShotByte() { return 0; }
  virtual uint32_t BirdFigureValue() { return 0; }
  virtual uint8_t BirdRound() { return 0; }
  virtual uint32_t BirdRoundValue(uint8_t /*round*/) { return 0; }
  virtual double BirdTime() { return 0; }

  // ---- the table games' state objects, read by their bets
  virtual uint8_t DiceBetSide() { return 0; }
  virtual uint32_t DiceStake() { return 0; }
  virtual uint32_t ThreeDiceStake() { return 0; }
  virtual std::string BoardMoveText() { return {}; }
  virtual std::array<uint8_t, 5> LottoNumbers() { return {}; }

  // ---- the arcade machines: the choice bytes a play request carries, by game id
  virtual uint8_t PlayChoice(uint8_t /*game*/) { return 0; }
  // The boxing and dig-hole games' second byte.
  virtual uint8_t PlayChoice2(uint8_t /*game*/) { return 0; }
  // The catch-doll game's current target.
  virtual uint8_t DollTarget() { return 0; }

  // The manager's mode byte (1 keeps the person menu shut) and the puzzle
  // game's window being shown.
  virtual uint8_t MiniGameMode() { return 0; }
  virtual bool PuzzleShown() { return false; }
};

using MiniGamesSeams = base::ServiceList<MiniGames>;

}  // namespace seams
