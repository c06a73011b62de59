#pragma once
// The quiz contest (TConundrumGame): a whole-screen window the server opens
// and closes with 57/8, showing the question with its six-second countdown,
// the four answers, the participants, the player's figure, portrait and
// lives. One click answers; the server judges. Outside the contest's scene
// the window asks the server to let the player leave.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/persons/human.h"
#include "net/field_codec.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames {

inline constexpr uint16_t kConundrumScene = 10079;
inline constexpr int kContestNames = 20;
// The leave request outside the contest's scene goes once, then at most this often.
inline constexpr uint32_t kLeaveRepeatMs = 3000;

class TConundrumGame : public widgets::TQo_Form {
 public:
  TConundrumGame();
  ~TConundrumGame() override;

  void Paint() override;
  void Show() override;
  void Hide() override;

  // 57/8 received (the body from the group byte on).
  void RevMessage(const net::BodyReader& body);
  void Open();
  void Close();
  void ResetState();
  void SetupFigures();
  // The exit button: the server closes the window when it agrees.
  void Leave();
  void HoverTest(int32_t x, int32_t y);
  void AnswerClick(int32_t x, int32_t y);
  void TrackPointer();

  void DrawTimer();
  void DrawPlayer();
  void DrawQuestion();
  void DrawPortrait();
  void DrawLives();
  void DrawParticipants();
  void DrawReaction();

  widgets::TQo_FixedButton* ExitButton = nullptr;
  int32_t BackPic = -1;
  int32_t SelectPic = -1, SecondBarPic = -1, TimerBarPic = -1;
  int32_t RightPic = -1, WrongPic = -1, NoAnswerPic = -1;
  int32_t HitPic = -1, MissPic = -1, GotItPic = -1, LostPic = -1;
  std::unique_ptr<actors::THuman> PlayerFigure, Portrait, LifeFigure;
  int32_t LifeShape = 0;
  double QuestionStart = 0;
  uint8_t Eliminated = 0, ResultSoundDue = 0, Reacting = 0, ContestOver = 0, NotRanked = 0;
  uint8_t RankingReceived = 0, LifeGained = 0;
  double ReactionStart = 0, PortraitInterval = 0, PortraitStamp = 0, BlinkStamp = 0, DotsStamp = 0;
  uint8_t Dots = 0;
  int32_t BeepCount = 2;
  std::string Question;
  std::array<std::string, 5> Answers;  // 1..4
  std::string PrevQuestion;
  std::array<std::string, 5> PrevAnswers;
  std::array<std::string, kContestNames + 1> Names;  // 1..20
  int32_t NameCount = 0;
  uint8_t Lives = 6;
  uint8_t AnswerAllowed = 0, Chosen = 0, Correct = 0, Result = 0, Hovered = 0;
  uint16_t QuestionNo = 0;
  // When the last leave request went out (tick), 0 none since the window showed.
  uint32_t LeaveStamp = 0;

 private:
  void ResolveBackground();
  void KeepQuestionOnScreen();
  void RevQuestion(const net::BodyReader& body);
  void RevParticipants(const net::BodyReader& body);
  void RevRanking(const net::BodyReader& body);
  const std::string& AnswerText(int i) const { return Answers[i].empty() ? PrevAnswers[i] : Answers[i]; }
};

TConundrumGame* ConundrumGame();

// The names of a participants list (57/8 type 2, 57/10 type 7): count byte
// at `pos`, then the ids; the player's own name, a player in the cache, or
// an empty name; at most 20, each read on its own.
int32_t ReadContestants(const net::BodyReader& body, std::size_t pos,
                        std::array<std::string, kContestNames + 1>& names);
// A system ranking list (57/8 type 10, 57/10 type 5): the title line from
// the player, then "第" i "名: " name per entry, at most 20; each entry read
// on its own. `store` takes the names when given.
void PrintRanking(const net::BodyReader& body, std::size_t pos, std::string_view titleUtf8,
                  std::array<std::string, kContestNames + 1>* store);
// The contests' six-second countdown: the whole seconds left (ceiling), the
// stamp stopped at 0 and below; the beep at 2, 1 and 0 seconds left when
// allowed. Answers the seconds to show, -1 while no countdown runs.
int32_t ContestCountdown(double& start, int32_t& beepCount, bool beepAllowed);
// The leave request of a contest shown outside its scene: once, then at
// most every kLeaveRepeatMs; true when it went.
bool LeaveDue(uint32_t& stamp);

}  // namespace minigames
