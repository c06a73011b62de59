#pragma once
// The two dice tables: big-or-small (group 58) and three dice (group 59).
// Their state records live for the process and keep what the tables'
// windows (table/dice_windows.h) show.
#include <array>
#include <cstdint>
#include <memory>

#include "base/types.h"
#include "net/field_codec.h"

namespace media {
class TLight;
}

namespace minigames {

// The big-or-small table (TBiDaXiaoState).
struct TBiDaXiaoState {
  uint8_t Side = 0;  // 1 big, 2 small
  uint8_t Result = 0;
  int32_t Cash = 0;
  int32_t Stake = 0;
  int32_t FirstBox = 0;
  int32_t RoundAmount = 0;
  uint8_t DiceSum = 0;
  // 1 bets open, 4 a bet waits for its dice, 5 dice received, 11 leaving.
  uint8_t RoundState = 0;
  uint8_t StateChanged = 0;
  std::array<uint8_t, 3> Dice{};
  // Where the three dice effects stand on the screen.
  std::array<TPoint, 3> DiceAt{};
  std::array<std::unique_ptr<media::TLight>, 3> DiceLights;
  double DiceStamp = 0;  // when the last dice came

  TBiDaXiaoState();
  ~TBiDaXiaoState();
  // True, or one notice and false.
  bool CheckStake(int32_t amount) const;
  // 58/1: [58, 1, die 1, die 2, die 3, result, round amount u32].
  void RevDiceResult(const net::BodyReader& body);
  // 58 sent with the side and the stake; the round waits for its dice.
  void SendBet();
  // The table's round after the dice: the bets open again once the dice
  // have been shown a while.
  void FollowRound();
};

// The three-dice table (TShiBaDoState). Thrower 1 is the banker, 2 the player.
struct TShiBaDoState {
  static constexpr uint8_t kBanker = 1, kPlayer = 2;
  uint8_t RoundResult = 0;  // 1 lost, 2 won, 3 won with three equal faces
  int32_t Payout = 0;
  int32_t Stake = 0;
  int32_t ThirdBox = 0;
  uint8_t Thrown = 0;
  std::array<uint8_t, 3> DieValues{};
  std::array<std::array<uint8_t, 3>, 3> ThrowerDice{};  // by thrower 1..2
  std::array<int32_t, 3> ThrowerPoint{};                // 0..7, 7 three equal faces
  uint8_t Phase = 0;                                    // 1 the banker's throw, 2 the player's
  uint8_t LastThrower = 0;
  uint8_t BankerAfterPlayer = 0;
  uint8_t PlayerTriple = 0;
  std::array<int32_t, 2> Counters{};
  std::array<TPoint, 3> DieBase{};
  uint8_t JitterRange = 0;
  // Where the three dice effects of the last throw stand.
  std::array<TPoint, 3> DiceAt{};
  std::array<std::unique_ptr<media::TLight>, 3> DiceLights;
  // The table window's dice button.
  bool DiceButtonShown = true;

  TShiBaDoState();
  ~TShiBaDoState();
  // 59/1, 59/2, 59/3 received.
  void RevPhase(const net::BodyReader& body);
  void RevThrow(const net::BodyReader& body);
  void RevResult(const net::BodyReader& body);
  // 59/1 sent with the stake; the banker no longer follows the player.
  void SendThrow();
};

}  // namespace minigames
