#pragma once
// Group 16: the server question, the game-master console's requests, and
// the notices of mutes being lifted and of flooding. The console's answers
// are read by its owner.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// 16/1, server to client: a question with four answers. Each of the first
// three answers follows a length byte; the fourth runs to the end. A body
// that ends before a length byte keeps the parts read before it and is
// marked truncated (its handler then faults without asking).
struct ServerQuestion {
  uint8_t Source = 0;  // 1, or 199 in a fight
  std::string Question;
  std::array<std::string, 4> Answers;
  bool Truncated = false;
  static ServerQuestion Decode(const BodyReader& body);
  std::string Encode() const;
};

// 16/1, client to server: the answer (1..4, 255 gave up) with the kind of
// the question's source (1 for source 1, 2 for source 199).
struct QuestionAnswer {
  uint8_t SourceKind = 1;
  int32_t Answer = 0;
  static QuestionAnswer Decode(const BodyReader& body);
  std::string Encode() const;
  static constexpr int32_t kGaveUp = 255;
};

// 16/2: whether the answer was right; the notice shows only with flag 1.
struct QuestionResult {
  bool Flag = false;
  uint8_t Result = 0;
  static QuestionResult Decode(const BodyReader& body);
  std::string Encode() const;
  // The notice as UTF-8; empty when the flag is not 1.
  std::string_view Notice() const;
};

// Client to server, the console's bodies beyond an id alone (IdBody), an id
// and a byte (IdByteBody) or nothing (BareBody):
// 16/3 and 16/39: target B, the console's byte and value.
struct GmTargetValue {
  uint8_t Sub = 3;
  uint32_t Target = 0;
  uint8_t Byte = 0;
  uint32_t Value = 0;
  static GmTargetValue Decode(const BodyReader& body);
  std::string Encode() const;
};

// 16/11 (text only), 16/12 and 16/27 (target D, text), 16/13 (target D, a
// byte, text) and 16/38 (a number, the local player's id, text).
struct GmText {
  uint8_t Sub = 11;
  uint32_t Target = 0;
  uint32_t PlayerId = 0;  // 16/38 only
  uint8_t Byte = 0;       // 16/13 only
  std::string Text;
  static GmText Decode(const BodyReader& body);
  std::string Encode() const;
};

// 16/40 and 16/42: the target object's bytes F1 to F4.
struct GmBytes {
  uint8_t Sub = 40;
  std::array<uint8_t, 4> Bytes{};
  static GmBytes Decode(const BodyReader& body);
  std::string Encode() const;
};

// 16/43: the text of the console's GSIDEdit behind a length byte.
struct GmServerIdText {
  std::string Text;
  static GmServerIdText Decode(const BodyReader& body);
  std::string Encode() const;
};

// 16/1: the answer to the server's question of that source; a source other
// than 1 and 199 (no question of the server's) sends nothing.
void SendQuestionAnswer(uint8_t source, int32_t answer);

// What the game-master console holds when it sends: the action record's
// targets and bytes, the console's byte and value, its boxes as typed and
// the local player's id.
struct GmConsole {
  uint32_t TargetB = 0, TargetC = 0, TargetD = 0, TargetE = 0;
  std::array<uint8_t, 4> Flags{};  // F1..F4
  uint8_t Byte = 0;
  uint32_t Value = 0;
  std::string IDEdit, StrEdit, ComboBox1, Memo6, Edit1, Edit3, GSIDEdit;
  uint32_t OwnId = 0;
};
// 16/3..16/43 but 36 and 37: the console's request of that sub-code. A
// number box is read when the sub-code sends it, and text that is no number
// faults; a server id longer than its length byte can announce sends nothing
// (logged).
void SendGmConsole(uint8_t sub, const GmConsole& console);
// 16/36 and 16/37: the scene typed in the console's id box, which the
// console reads as a number and gives the game tables' normalisation (a
// second character's offset dropped) first.
void SendGmScene(uint8_t sub, uint32_t scene);

// The inline notices of 16/8, 16/13 and 16/20.
void RegisterGameMasterMessages(TFConnect& connect);

}  // namespace net
