#pragma once
// Group 57: the mini-game manager's start, end and result, and the moves of
// the games played against the server. A move that is its step byte alone
// takes the step from the extra integer of the send call; the games send the
// moves that carry values typed. The games' handlers read the server's move
// bodies themselves, switching on the step byte at offset 2.
#include <cstdint>
#include <optional>
#include <string>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// 57/1 sent: the manager's result byte; 57/3 received: a ban notice's kind.
using MiniGameByte = ByteBody;
std::optional<TimedNotice> MiniGameBanNotice(uint8_t kind);
// 57/4 (a value of the local player) and 57/5 (its id), sent.
using MiniGameId = IdBody;
// 57/6, 57/7 sent; 57/2 received (`TSportManage.EndGame`).
using MiniGameSignal = BareBody;
// 57/8..13 both ways: the step byte and what the game adds to it.
using MiniGameMove = HandedBody;

// 57/1 received (`TSportManage.StartGame`): the game id (1..29) and two
// start values, both 16-bit for game 24, else 16-bit and a byte; game 1
// also carries a third byte.
struct MiniGameStart {
  static constexpr uint8_t kWideGame = 24;
  uint8_t GameId = 0;
  uint16_t First = 0;
  uint16_t Second = 0;
  uint8_t Third = 0;  // game 1 only
  static MiniGameStart Decode(const BodyReader& body);
  std::string Encode() const;
};

// The highest stake number of 57/11 step 3; above it nothing is sent.
inline constexpr uint8_t kMaxStakeNumber = 16;

void SendMiniGameByte(uint8_t result);  // 57/1
// 57/4 a value of the local player, 57/5 its id.
void SendMiniGameId(uint8_t sub, uint32_t value);
// The moves with values, behind their step byte.
void SendRiddleAnswer(uint8_t answer, uint16_t value);  // 57/8 step 3
void SendCardChoice(uint8_t card);                      // 57/9 step 3
// 57/11 step 3: the stake number and its value's low byte; a number above
// kMaxStakeNumber is refused and logged.
void SendStake(uint8_t number, uint32_t value);
void SendGobangMove(uint8_t move);                               // 57/11 step 5
void SendDodgeFigure(uint32_t value, uint8_t figure);            // 57/12 step 3
void SendBirdShot(uint8_t shot, uint32_t figure);                // 57/13 step 3
void SendBirdRound(uint8_t round, uint32_t value, double time);  // 57/13 step 4

// The builders of group 57 that need only the sub-code and the extra integer:
// the signals and the moves that are their step byte alone (and 57/13 step
// 2, the tick count of sending).
void RegisterMiniGameMessages(TFConnect& connect);

}  // namespace net
