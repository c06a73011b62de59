/*
 * Reads the server's question with its four answers, sends the player's choice back, words the
 * result and reports mute changes in the chat. The answer's sender depends on the question source
 * held by the player service and takes the chosen answer from the HUD service, so both must be set
 * before the send.
 */
#include "net/messages/game_master_messages.h"

#include "base/big5_text.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "base/service.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/hud.h"
#include "seams/player.h"

namespace net {

namespace {

constexpr uint8_t kFightSource = 199;

void SendAnswer(const SendCall& call) {
  const uint8_t source = base::Service<seams::LocalPlayer>().QuestionSource();
  if (source != 1 && source != kFightSource) return;  // no question of the server's
  // The source is translated for the reply: 1 stays 1, and kFightSource goes out as 2.
  call.Queue(QuestionAnswer{static_cast<uint8_t>(source == 1 ? 1 : 2), base::Service<seams::Hud>().QuestionAnswer()}.Encode());
}

void SystemLine(const char* utf8) { base::Service<seams::Chat>().AddTalkLine(0, base::Big5Text(utf8), 0, 255); }

}  // namespace

ServerQuestion ServerQuestion::Decode(const BodyReader& body) {
  ServerQuestion question;
  question.Source = body.U8(2);
  const std::size_t length = body.U8(3);
  question.Question = body.Text(4, length);
  // From here pos marks the last byte of the text just read, so the next length byte is at pos +
  // 1. A 5-byte question fills 4 to 8 and gives pos 8; the first answer's length is at 9 and its
  // text at 10. If that is 3 bytes long, pos becomes 12.
  std::size_t pos = 3 + length;
  for (std::size_t i = 0; i < 3; ++i) {
    if (pos + 1 >= body.Size()) {
      // Answers read before the body ended are kept; the others stay empty.
      question.Truncated = true;
      return question;
    }
    const std::size_t answer = body.U8(pos + 1);
    question.Answers[i] = body.Text(pos + 2, answer);
    pos += answer + 1;
  }
  // The fourth answer has no length byte of its own, so it must stay the last field here and in
  // Encode.
  question.Answers[3] = body.Text(pos + 1);
  return question;
}

std::string ServerQuestion::Encode() const {
  BodyWriter body(MsgGameMaster, 1);
  body.U8(Source).LenText(Question);
  for (std::size_t i = 0; i < 3; ++i) body.LenText(Answers[i]);
  return body.Text(Answers[3]).Take();
}

QuestionAnswer QuestionAnswer::Decode(const BodyReader& body) { return {body.U8(2), body.I32(3)}; }
std::string QuestionAnswer::Encode() const { return BodyWriter(MsgGameMaster, 1).U8(SourceKind).I32(Answer).Take(); }

QuestionResult QuestionResult::Decode(const BodyReader& body) { return {body.Bool(2), body.U8(3)}; }
std::string QuestionResult::Encode() const { return BodyWriter(MsgGameMaster, 2).Bool(Flag).U8(Result).Take(); }

std::string_view QuestionResult::Notice() const {
  // A cleared flag gives an empty notice whatever the result; with it set, each result other than
  // 1 counts as a wrong answer.
  if (!Flag) return {};
  return Result == 1 ? "真聰明..恭喜你答對了!!" : "喔喔~~你答錯了喔";
}

void RegisterGameMasterMessages(TFConnect& connect) {
  connect.RegisterSender(MsgGameMaster, 1, SendAnswer);
  connect.RegisterReceiver(MsgGameMaster, 8, [](const BodyReader&) {
    base::Service<seams::LocalPlayer>().ClearMute();
    // Sub-code 8 lifts the mail mute along with the chat mute, while 13 lifts only the player's.
    base::Service<seams::Community>().ClearMailMute();
    SystemLine("解除禁言");
  });
  connect.RegisterReceiver(MsgGameMaster, 13, [](const BodyReader&) {
    SystemLine("解除禁言");
    base::Service<seams::LocalPlayer>().ClearMute();
  });
  connect.RegisterReceiver(MsgGameMaster, 20, [](const BodyReader&) {
    SystemLine("您現正密集發話，再一次就會被當作洗頻，請先停一會再發話！");
  });
}

}  // namespace net
