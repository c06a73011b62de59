#pragma once
// Groups 58 to 61: the betting table games (dice, three dice, the board game
// and the lotto with its machine). The games' state objects send their bets
// typed; the server's bodies go whole, from the sub byte on, to those
// objects, but for the lotto's two notices.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// 58 sent, with no sub byte: the side bet on and the stake.
struct DiceBet {
  uint8_t Side = 0;
  uint32_t Stake = 0;
  static DiceBet Decode(const BodyReader& body) { return {body.U8(1), body.U32(2)}; }
  std::string Encode() const { return BodyWriter(MsgDiceBigSmall).U8(Side).U32(Stake).Take(); }
};

// 59/1 sent: the three-dice stake.
using ThreeDiceBet = IdBody;
// 60/1 sent: the move the board window prepared.
using BoardMove = HandedBody;
// 60/2, 60/3 sent; 61/4 received (the draw is out).
using TableSignal = BareBody;

// 61/1 sent: the five lotto numbers, 1..42, in order.
struct LottoBet {
  std::array<uint8_t, 5> Numbers{};
  static LottoBet Decode(const BodyReader& body);
  std::string Encode() const;
};

// Every received body but 61/4 and 61/5, whole to the game's state object.
using TableGameBody = HandedBody;

// 61/4: the system chat line it adds.
inline constexpr std::string_view kLottoDrawnLine = "樂透號碼已開出，請至樂賭場查詢";
// 61/5: a code and its notice; codes outside 1..9 show nothing.
using LottoCode = ByteBody;
std::optional<TimedNotice> LottoNotice(uint8_t code);

void SendDiceBet(const DiceBet& bet);
void SendThreeDiceBet(uint32_t stake);
void SendBoardMove(std::string move);
void SendLottoBet(const LottoBet& bet);

// The builders of groups 58 to 61 that need only the sub-code, and the
// lotto's notices.
void RegisterTableGameMessages(TFConnect& connect);

}  // namespace net
