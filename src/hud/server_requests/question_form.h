#pragma once
// TQD_Question: carries a server question from its message to the shared
// question box and the player's answer back. It never draws; while a question
// waits it stays shown so that its Paint, the per-frame step, can hand the
// question to the box.
#include <array>
#include <cstdint>
#include <string>

#include "hud/main_screen/main_panels.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
struct ServerQuestion;
}  // namespace net

namespace hud {

// The answers as the box's list: one line each, every line ended by "\r";
// CR, LF and control bytes in an answer are dropped.
std::string ChoiceLines(const std::array<std::string, 4>& answers);

class TQD_Question : public widgets::TQo_Form {
 public:
  static constexpr int32_t kGaveUp = 255;
  TQD_Question();
  ~TQD_Question() override;

  // The per-frame question step; the skin is never drawn.
  void Paint() override;
  void RevQuestion(const net::ServerQuestion& question);  // 16/1
  void RevVerdict(uint8_t valid, uint8_t right);          // 16/2
  void Answer(int32_t Index);
  void GiveUp();

  int32_t AnswerValue = 0;  // 1..4, or kGaveUp
  bool Pending = false;
  std::string QuestionText;
  std::array<std::string, 4> Answers;

 private:
  void Ask();
  void Close();
};

TQD_Question* QuestionForm();
// 16/1 and 16/2.
void RegisterQuestionMessages(net::TFConnect& connect);

}  // namespace hud
