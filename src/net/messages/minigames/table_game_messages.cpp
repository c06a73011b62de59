/*
 * Queues the bets and moves of the table games and shows the lotto's two notices. The typed
 * senders queue their body at once, while the bare signals 60/2 and 60/3 and the handlers of 61/4
 * and 61/5 work only after RegisterTableGameMessages has run on the connection.
 */
#include "net/messages/minigames/table_game_messages.h"

#include "base/big5_text.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"

namespace net {

LottoBet LottoBet::Decode(const BodyReader& body) {
  LottoBet bet;
  for (std::size_t i = 0; i < bet.Numbers.size(); ++i) bet.Numbers[i] = body.U8(2 + i);
  return bet;
}

std::string LottoBet::Encode() const {
  BodyWriter body(MsgLotto, 1);
  for (uint8_t number : Numbers) body.U8(number);
  return body.Take();
}

std::optional<TimedNotice> LottoNotice(uint8_t code) {
  static constexpr TimedNotice kNotices[] = {
      {"兌獎時間時間是開獎日20:00到下次開獎日18:00前喔!", 2200},
      {"你身上太多錢了", 1200},
      {"本期樂透你沒中獎", 1200},
      {"這一期還沒開獎哦", 1200},
      {"已經停止下注了，請下期再來吧!", 1200},
      {"已經沒有可兌獎的彩卷，請等待下期開獎", 1200},
      {"請先兌獎上ㄧ期的彩卷再下注吧", 1200},
      {"現在為樂透機器維護時間，請稍待!", 1200},
      {"因物品欄己滿,隔日補發", 1200},
  };
  // Code 1 is the first row. The bound follows the table's size, so a new notice needs only a row
  // at the end, and code 0 must be turned away before it becomes index -1.
  if (code < 1 || code > std::size(kNotices)) return std::nullopt;
  return kNotices[code - 1];
}

void SendDiceBet(const DiceBet& bet) { FConnect().QueueDirect(bet.Encode()); }
void SendThreeDiceBet(uint32_t stake) { FConnect().QueueDirect(ThreeDiceBet{MsgThreeDice, 1, stake}.Encode()); }
void SendBoardMove(std::string move) { FConnect().QueueDirect(BoardMove{MsgBoardGame, 1, std::move(move)}.Encode()); }
void SendLottoBet(const LottoBet& bet) { FConnect().QueueDirect(bet.Encode()); }

void RegisterTableGameMessages(TFConnect& connect) {
  for (int sub : {2, 3})
    connect.RegisterSender(MsgBoardGame, sub, [](const SendCall& call) {
      call.Queue(TableSignal{MsgBoardGame, call.Sub()}.Encode());
    });
  // The line is converted to Big5 once, at registration, and kept in the handler for every later
  // draw.
  connect.RegisterReceiver(MsgLotto, 4,
                           [line = base::Big5Text(kLottoDrawnLine)](const BodyReader&) { SystemChatLine(line); });
  connect.RegisterReceiver(MsgLotto, 5,
                           [](const BodyReader& body) { ShowNotice(LottoNotice(LottoCode::Decode(body).Value)); });
}

}  // namespace net
