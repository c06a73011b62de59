/*
 * Builds the mini-game messages the client sends and decodes the game start.
 * RegisterMiniGameMessages ties each sender to its sub-code. For moves, the call's extra integer
 * is the step, and MoveBody reads the other values from the MiniGames service at the moment of
 * sending. A step that its sub-code does not send gives no body, and nothing is queued.
 */
#include "net/messages/minigame_messages.h"

#include "base/service.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "seams/minigames.h"
#include "seams/player.h"

namespace net {

namespace {

// The steps each move sub-code sends with the step byte alone.
bool PlainStep(uint8_t sub, int32_t step) {
  switch (sub) {
    case 8:
    case 10:
      return step == 1 || step == 2;
    case 9:
      return step == 1 || step == 2 || step == 4;
    case 11:
      return step == 1 || step == 2 || step == 4 || step == 6;
    case 12:
      return step >= 0 && step <= 2;
    case 13:
      return step == 1 || step == 5;
    default:
      return false;
  }
}

// The body of a move, or nothing for a step the sub-code does not send.
std::optional<std::string> MoveBody(uint8_t sub, int32_t step) {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  BodyWriter body(MsgMiniGame, sub);
  if (PlainStep(sub, step)) return body.U8(static_cast<uint8_t>(step)).Take();
  // This filter also keeps the key of the switch below unique, because only steps 2 to 5 get past
  // it. Without it, sub-code 8 with step 33 would give 113, the key of sub-code 11 with step 3.
  if (step != 3 && !(sub == 11 && step == 5) && !(sub == 13 && (step == 2 || step == 4))) return std::nullopt;
  body.U8(static_cast<uint8_t>(step));
  switch (sub * 10 + step) {
    case 83:
      body.U8(games.RiddleAnswer()).U16(games.RiddleValue());
      break;
    case 93:
      body.U8(games.CardChoice());
      break;
    case 113: {
      // The number is read once and checked before StakeValue is asked for it; only the low byte
      // of that value is sent.
      const uint8_t number = games.StakeNumber();
      // The sender has no fault frame around it: refuse here and say so.
      if (number > kMaxStakeNumber) {
        platform::LogError("error: stake number " + std::to_string(number) + " out of range");
        return std::nullopt;
      }
      body.U8(number).U8(games.StakeValue(number) & 0xFF);
      break;
    }
    case 115:
      body.U8(games.GobangMove());
      break;
    case 123:
      body.U32(games.DodgeFigureValue()).U8(games.DodgeFigureByte());
      break;
    case 132:
      body.Double(static_cast<double>(platform::GetClock().TickCount()));
      break;
    case 133:
      body.U8(games.ShotByte()).U32(games.BirdFigureValue());
      break;
    case 134: {
      // The round is kept in a local so that the number sent and the value looked up belong to the
      // same round.
      const uint8_t round = games.BirdRound();
      body.U8(round).U32(games.BirdRoundValue(round)).Double(games.BirdTime());
      break;
    }
    default:
      // Sub-code 10 with step 3 passes the filter above but has no body, and ends here.
      return std::nullopt;
  }
  return body.Take();
}

}  // namespace

std::optional<TimedNotice> MiniGameBanNotice(uint8_t kind) {
  if (kind == 1) return TimedNotice{"目前禁止此功能", 1200};
  if (kind == 2) return TimedNotice{"該玩家目前禁止此功能", 1200};
  return std::nullopt;
}

MiniGameStart MiniGameStart::Decode(const BodyReader& body) {
  MiniGameStart start;
  start.GameId = body.U8(2);
  start.First = body.U16(3);
  // The game id has to be looked at before the length: the wide form and game 1 both take 7 bytes,
  // one with a 16-bit Second, the other with two single bytes.
  if (start.GameId == kWideGame) {
    start.Second = body.U16(5);
    return start;
  }
  start.Second = body.U8(5);
  if (start.GameId == 1) start.Third = body.U8(6);
  return start;
}

std::string MiniGameStart::Encode() const {
  BodyWriter body(MsgMiniGame, 1);
  body.U8(GameId).U16(First);
  if (GameId == kWideGame) return body.U16(Second).Take();
  body.U8(Second);
  if (GameId == 1) body.U8(Third);
  return body.Take();
}

void RegisterMiniGameMessages(TFConnect& connect) {
  connect.RegisterSender(MsgMiniGame, 1, [](const SendCall& call) {
    call.Queue(MiniGameByte{MsgMiniGame, 1, base::Service<seams::MiniGames>().ResultByte()}.Encode());
  });
  connect.RegisterSender(MsgMiniGame, 4, [](const SendCall& call) {
    call.Queue(MiniGameId{MsgMiniGame, 4, base::Service<seams::MiniGames>().PlayerValue()}.Encode());
  });
  connect.RegisterSender(MsgMiniGame, 5, [](const SendCall& call) {
    call.Queue(MiniGameId{MsgMiniGame, 5, base::Service<seams::LocalPlayer>().Id()}.Encode());
  });
  for (int sub : {6, 7})
    connect.RegisterSender(MsgMiniGame, sub, [](const SendCall& call) {
      // The sub-code comes from the call, not from the loop variable, so the lambda captures
      // nothing.
      call.Queue(MiniGameSignal{MsgMiniGame, call.Sub()}.Encode());
    });
  for (int sub = 8; sub <= 13; ++sub)
    connect.RegisterSender(MsgMiniGame, sub, [](const SendCall& call) {
      // An empty result is the normal way to refuse a step, so it is passed over without a
      // message.
      if (std::optional<std::string> body = MoveBody(call.Sub(), call.Extra())) call.Queue(std::move(*body));
    });
}

}  // namespace net
