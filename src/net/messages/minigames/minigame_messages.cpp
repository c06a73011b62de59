/*
 * Builds the client's messages of group 57 and decodes the server's start message. Moves leave by
 * two paths: steps without values go through the registered senders, which turn the call's extra
 * integer into the step byte, while moves with values are queued at once by the typed functions.
 * Both paths write the step at offset 2, so their step numbers must stay apart within a sub-code.
 * For 57/13 the registered sender takes 1, 2 and 5, and the typed functions take 3 and 4.
 */
#include "net/messages/minigames/minigame_messages.h"

#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"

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

// The body of a move made of its step byte (and 57/13 step 2 the tick
// count of sending), or nothing for another step.
std::optional<std::string> StepBody(uint8_t sub, int32_t step) {
  BodyWriter body(MsgMiniGame, sub);
  // The whole integer is tested before it is narrowed, so a step of 257 is refused instead of
  // going out as 1.
  if (PlainStep(sub, step)) return body.U8(static_cast<uint8_t>(step)).Take();
  if (sub == 13 && step == 2) return body.U8(2).Double(static_cast<double>(platform::GetClock().TickCount())).Take();
  return std::nullopt;
}

// A move's head: the sub-code and the step byte.
BodyWriter Move(uint8_t sub, uint8_t step) {
  BodyWriter body(MsgMiniGame, sub);
  body.U8(step);
  return body;
}

// The chained setters return a reference to the temporary made by Move, which lives until the end
// of the calling statement, long enough for Take.
void Queue(BodyWriter& body) { FConnect().QueueDirect(body.Take()); }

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
  // Offsets 5 and 6 are one number for game 24 but two separate bytes, Second and Third, for game
  // 1, so the game id must be known first. Encode has to branch the same way.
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

void SendMiniGameByte(uint8_t result) { FConnect().QueueDirect(MiniGameByte{MsgMiniGame, 1, result}.Encode()); }

void SendMiniGameId(uint8_t sub, uint32_t value) {
  FConnect().QueueDirect(MiniGameId{MsgMiniGame, sub, value}.Encode());
}

void SendRiddleAnswer(uint8_t answer, uint16_t value) { Queue(Move(8, 3).U8(answer).U16(value)); }
void SendCardChoice(uint8_t card) { Queue(Move(9, 3).U8(card)); }

void SendStake(uint8_t number, uint32_t value) {
  if (number > kMaxStakeNumber) {
    platform::LogError("error: stake number " + std::to_string(number) + " out of range");
    return;
  }
  // A value of 300 goes out as 44.
  Queue(Move(11, 3).U8(number).U8(value & 0xFF));
}

void SendGobangMove(uint8_t move) { Queue(Move(11, 5).U8(move)); }
void SendDodgeFigure(uint32_t value, uint8_t figure) { Queue(Move(12, 3).U32(value).U8(figure)); }
void SendBirdShot(uint8_t shot, uint32_t figure) { Queue(Move(13, 3).U8(shot).U32(figure)); }
void SendBirdRound(uint8_t round, uint32_t value, double time) { Queue(Move(13, 4).U8(round).U32(value).Double(time)); }

void RegisterMiniGameMessages(TFConnect& connect) {
  for (int sub : {6, 7})
    connect.RegisterSender(MsgMiniGame, sub, [](const SendCall& call) {
      call.Queue(MiniGameSignal{MsgMiniGame, call.Sub()}.Encode());
    });
  for (int sub = 8; sub <= 13; ++sub)
    connect.RegisterSender(MsgMiniGame, sub, [](const SendCall& call) {
      // A step that StepBody does not know queues nothing: 57/8 with 3 is dropped here, since that
      // step needs the values SendRiddleAnswer adds.
      if (std::optional<std::string> body = StepBody(call.Sub(), call.Extra())) call.Queue(std::move(*body));
    });
}

}  // namespace net
