#pragma once
// The watermelon event (TWaterMelonGame): the server opens and closes its
// window with 57/10; the question and its two answer lines stand in the game
// choice box (CountdownBox) with a six-second countdown, the participants and
// the player's lives on the window. The player answers by standing in an
// answer's area; the window sends only the leave request.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/persons/human.h"
#include "minigames/table/conundrum_game.h"
#include "net/field_codec.h"
#include "widgets/windows/form.h"

namespace widgets {
class TZK_TalkMsgFormPlus_2;
}

namespace minigames {

inline constexpr uint16_t kWaterMelonScene = 10095;

// The two answer lines of a question, as the choice box lists them.
struct TMelonLines {
  std::string First, Second, Question;
};
// (1) and (3) padded to 35 bytes, (2) and (4) after them, both lines moved
// in by the first one's (56 - length) div 2 blanks; the question centred the
// same way on both sides. Whole Big5 characters only ever.
TMelonLines MelonLines(const std::string& question, const std::array<std::string, 5>& answers);

class TWaterMelonGame : public widgets::TQo_FixedForm {
 public:
  TWaterMelonGame();
  ~TWaterMelonGame() override;
  void Paint() override;

  void RevMessage(const net::BodyReader& body);
  void Open();
  void Close();
  void ResetState();
  void SetupFigure();
  void Leave();
  void DrawLives();
  void Countdown();
  void DrawTop();

  int32_t LifeShape = -1;
  double QuestionStart = 0;
  int32_t BeepCount = 2;
  int32_t Lives = 3;
  std::string Question;
  std::array<std::string, 5> Answers;  // 1..4
  std::array<std::string, kContestNames + 1> Names;
  int32_t NameCount = 0;
  std::unique_ptr<actors::THuman> LifeFigure;
  int32_t TopPic = -1;
  uint32_t LeaveStamp = 0;

 private:
  void RevQuestion(const net::BodyReader& body);
  void RevResult(const net::BodyReader& body);
  widgets::TZK_TalkMsgFormPlus_2* Box() const;
};

TWaterMelonGame* WaterMelonGame();

}  // namespace minigames
