/*
 * Turns game-master console input and answers to server questions into group-16 bodies, and
 * decodes such bodies. SendGmConsole passes the console's state to ConsoleBody, which picks the
 * body's shape by sub-code; an empty result means nothing is queued. SendGmScene handles the two
 * scene sub-codes that ConsoleBody declines. The registered receivers ignore the body and act on
 * the sub-code alone, lifting mutes or showing a notice.
 */
#include "net/messages/tools/game_master_messages.h"

#include <optional>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/chat.h"
#include "seams/community_mail.h"
#include "seams/player_values.h"

namespace net {

namespace {

constexpr uint8_t kFightSource = 199;

// A number typed in a console box: text that is no number faults.
uint32_t Number(const std::string& box) { return static_cast<uint32_t>(base::StrToInt(box)); }
// Only the low 8 bits survive, so a box holding 300 sends 44.
uint8_t ByteOf(const std::string& box) { return static_cast<uint8_t>(Number(box)); }

// A box becomes a number only in the case that sends it, so bad text in an unrelated box does not
// stop a request. Sub-codes without a case of their own take the default and go out with target D,
// so a new one of another shape needs its own case.
std::optional<std::string> ConsoleBody(uint8_t sub, const GmConsole& c) {
  switch (sub) {
    case 3:
    case 39:
      return GmTargetValue{sub, c.TargetB, c.Byte, c.Value}.Encode();
    case 4:
      return IdBody{MsgGameMaster, sub, c.TargetC}.Encode();
    case 6:
      return IdBody{MsgGameMaster, sub, c.TargetE}.Encode();
    case 11:
      return GmText{sub, 0, 0, 0, c.IDEdit}.Encode();
    case 12:
    case 27:
      return GmText{sub, c.TargetD, 0, 0, c.StrEdit}.Encode();
    case 13:
      return GmText{sub, c.TargetD, 0, ByteOf(c.ComboBox1), c.Memo6}.Encode();
    case 15:
    case 33:
      return IdByteBody{MsgGameMaster, sub, c.TargetD, ByteOf(c.ComboBox1)}.Encode();
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 23:
    case 35:
    case 41:
      return BareBody{MsgGameMaster, sub}.Encode();
    case 24:
    case 30:
    case 31:
      return IdBody{MsgGameMaster, sub, Number(c.Edit1)}.Encode();
    case 26:
      return IdBody{MsgGameMaster, sub, Number(c.Edit3)}.Encode();
    case 36:
    case 37:
      return std::nullopt;  // SendGmScene's
    case 38:
      // IDEdit is read as a number here, while sub-code 11 sends the same box as text.
      return GmText{sub, Number(c.IDEdit), c.OwnId, 0, c.StrEdit}.Encode();
    case 40:
    case 42:
      return GmBytes{sub, c.Flags}.Encode();
    case 43:
      if (!BodyWriter::FitsLenText(c.GSIDEdit)) {
        platform::LogWarning("server id not sent: a text longer than " + std::to_string(BodyWriter::kMaxLenText) +
                             " bytes");
        return std::nullopt;
      }
      return GmServerIdText{c.GSIDEdit}.Encode();
    default:
      return IdBody{MsgGameMaster, sub, c.TargetD}.Encode();  // the target D alone
  }
}

void SystemLine(const char* utf8) { base::Service<seams::Chat>().AddTalkLine(0, base::Big5Text(utf8), 0, 255); }

}  // namespace

ServerQuestion ServerQuestion::Decode(const BodyReader& body) {
  ServerQuestion question;
  question.Source = body.U8(2);
  const std::size_t length = body.U8(3);
  question.Question = body.Text(4, length);
  // pos stands on the last byte read, so the next length byte is at pos + 1. A 10-byte question
  // fills 4 to 13 and leaves pos at 13; the first answer's length is then at 14 and, if it is 3,
  // its text fills 15 to 17 and pos moves to 17.
  std::size_t pos = 3 + length;
  for (std::size_t i = 0; i < 3; ++i) {
    if (pos + 1 >= body.Size()) {
      question.Truncated = true;
      return question;
    }
    const std::size_t answer = body.U8(pos + 1);
    question.Answers[i] = body.Text(pos + 2, answer);
    pos += answer + 1;
  }
  question.Answers[3] = body.Text(pos + 1);
  return question;
}

std::string ServerQuestion::Encode() const {
  BodyWriter body(MsgGameMaster, 1);
  body.U8(Source).LenText(Question);
  for (std::size_t i = 0; i < 3; ++i) body.LenText(Answers[i]);
  return body.Text(Answers[3]).Take();
}

// Sub-code 1 carries the question one way and this answer the other, in different layouts, so the
// direction decides which decoder fits.
QuestionAnswer QuestionAnswer::Decode(const BodyReader& body) { return {body.U8(2), body.I32(3)}; }
std::string QuestionAnswer::Encode() const { return BodyWriter(MsgGameMaster, 1).U8(SourceKind).I32(Answer).Take(); }

QuestionResult QuestionResult::Decode(const BodyReader& body) { return {body.Bool(2), body.U8(3)}; }
std::string QuestionResult::Encode() const { return BodyWriter(MsgGameMaster, 2).Bool(Flag).U8(Result).Take(); }

// With the flag set, only result 1 counts as right; every other value gives the wrong-answer
// notice. The views point at string literals, so they stay valid after the record is gone.
std::string_view QuestionResult::Notice() const {
  if (!Flag) return {};
  return Result == 1 ? "真聰明..恭喜你答對了!!" : "喔喔~~你答錯了喔";
}

GmTargetValue GmTargetValue::Decode(const BodyReader& body) {
  return {body.Sub(), body.U32(2), body.U8(6), body.U32(7)};
}
std::string GmTargetValue::Encode() const {
  return BodyWriter(MsgGameMaster, Sub).U32(Target).U8(Byte).U32(Value).Take();
}

// Where the text starts depends on the sub-code: at 2 for 11, at 7 for 13, at 10 for 38 and at 6
// for the others. Encode makes the same three tests in the same order, and the two must change
// together.
GmText GmText::Decode(const BodyReader& body) {
  GmText text{body.Sub(), 0, 0, 0, {}};
  std::size_t pos = 2;
  if (text.Sub != 11) text.Target = body.U32(pos), pos += 4;
  if (text.Sub == 38) text.PlayerId = body.U32(pos), pos += 4;
  if (text.Sub == 13) text.Byte = body.U8(pos++);
  text.Text = body.Text(pos);
  return text;
}
std::string GmText::Encode() const {
  BodyWriter body(MsgGameMaster, Sub);
  if (Sub != 11) body.U32(Target);
  if (Sub == 38) body.U32(PlayerId);
  if (Sub == 13) body.U8(Byte);
  return body.Text(Text).Take();
}

GmBytes GmBytes::Decode(const BodyReader& body) {
  return {body.Sub(), {body.U8(2), body.U8(3), body.U8(4), body.U8(5)}};
}
std::string GmBytes::Encode() const {
  return BodyWriter(MsgGameMaster, Sub).U8(Bytes[0]).U8(Bytes[1]).U8(Bytes[2]).U8(Bytes[3]).Take();
}

GmServerIdText GmServerIdText::Decode(const BodyReader& body) { return {body.LenText(2)}; }
std::string GmServerIdText::Encode() const { return BodyWriter(MsgGameMaster, 43).LenText(Text).Take(); }

void SendQuestionAnswer(uint8_t source, int32_t answer) {
  if (source != 1 && source != kFightSource) return;  // no question of the server's
  FConnect().QueueDirect(QuestionAnswer{static_cast<uint8_t>(source == 1 ? 1 : 2), answer}.Encode());
}

void SendGmConsole(uint8_t sub, const GmConsole& console) {
  if (std::optional<std::string> body = ConsoleBody(sub, console)) FConnect().QueueDirect(std::move(*body));
}

void SendGmScene(uint8_t sub, uint32_t scene) {
  if (sub == 36 || sub == 37) FConnect().QueueDirect(IdBody{MsgGameMaster, sub, scene}.Encode());
}

// Sub-code 8 lifts the mail mute as well as the player's own, sub-code 13 only the latter, though
// both show the same notice. Sub-code 20 changes no state here and just warns.
void RegisterGameMasterMessages(TFConnect& connect) {
  connect.RegisterReceiver(MsgGameMaster, 8, [](const BodyReader&) {
    base::Service<seams::PlayerValues>().ClearMute();
    base::Service<seams::CommunityMail>().ClearMailMute();
    SystemLine("解除禁言");
  });
  connect.RegisterReceiver(MsgGameMaster, 13, [](const BodyReader&) {
    SystemLine("解除禁言");
    base::Service<seams::PlayerValues>().ClearMute();
  });
  connect.RegisterReceiver(MsgGameMaster, 20, [](const BodyReader&) {
    SystemLine("您現正密集發話，再一次就會被當作洗頻，請先停一會再發話！");
  });
}

}  // namespace net
