#pragma once
// Group 57: the mini-game manager's start, end and result, and the moves of
// the games played against the server. A move's step is the extra integer
// of the send call; the games' handlers read the server's move bodies
// themselves, switching on the step byte at offset 2.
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

// The senders of group 57.
void RegisterMiniGameMessages(TFConnect& connect);

}  // namespace net
