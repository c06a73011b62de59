#pragma once
// The boxing machine (game 9, TSportBoxing): a strength bar swings; each
// click on the boxer throws a punch as strong as the bar is long at that
// moment; three punches are scored against 800. The client decides the
// outcome and reports it once per try; the server charges and names the
// prize. A score board of four number displays, and the machine's window
// with the exit button and the boxer's hit area.
#include <array>
#include <cstdint>
#include <string>

#include "minigames/framework/pic_strip.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::arcade {

inline constexpr uint8_t kBoxingId = 9;
inline constexpr int32_t kBoxingTarget = 800, kBoxingPoints = 30, kBoxingTokens = 6;
inline constexpr int32_t kBarMax = 284, kBarStep = 30;
inline constexpr uint8_t kOutcomeLost = 0, kOutcomeWon = 1, kOutcomeLeft = 2;

// Three digits and a closing sign of the "BoxingNumber" strip.
class TBoxingNum {
 public:
  TBoxingNum();
  // Value -1 shows the sign for no value in the three places.
  void Draw(int32_t X, int32_t Y, int32_t Value);
  TPic Digits;
};

class TBoxingGrade {
 public:
  TBoxingGrade();
  void Draw();
  TPic LeftPic, FirstPic, SecondPic, ThirdPic;
  std::array<TBoxingNum, 4> Numbers;
  int32_t Score1 = -1, Score2 = -1, Score3 = -1, Left = kBoxingTarget;
};

class TSportBoxing : public TSportGame {
 public:
  TSportBoxing();
  ~TSportBoxing() override;

  void Update() override { Step(); }
  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
  void StartPlay() override;
  void Leave() override { Finish(); }
  // The dispatcher's RevPlay (kinds 1, 2) and RevPrize (3, 4).
  void RevPlay(const net::BodyReader& body) override { RevPayResult(body.U8(2)); }
  void RevPrize(const net::BodyReader& body) override;
  void SetGamePoints(int32_t points) override { Points = points; }
  // The two bytes of 71/9: how the try was paid and its outcome.
  uint8_t PlayChoice() override { return PayMode; }
  uint8_t PlayChoice2() override { return Outcome; }

  void Step();
  void NewTry();
  void UpdateBar();
  void DrawFight();
  void DrawResult();
  void AskPayment();
  void ChoosePayment(int32_t Line);
  void PayPoints();
  void PayTokens(uint16_t Token);
  void AskPlayAgain();
  void RevPayResult(uint8_t Kind);
  void ExitClick();
  void LeaveJudged();
  void Finish();

  int32_t BackgroundPic = -1;
  TPic BarFrame, Bar, Target, Boxer, BoxerGlow, LosePic, KoPic;
  TBoxingGrade Grade;
  uint8_t BarRising = 1;
  int32_t BarLength = 0, PunchCount = 0, BarSteps = 0, Power = 0, ResultPhase = 0, ResultY = 30;
  uint8_t Punching = 0, PowerFixed = 0, Hover = 0, Finished = 0, Playing = 0, PayMode = 0;
  std::string PrizeText;
  int32_t Points = -1;
  uint8_t Outcome = 0, LeaveRequested = 0;
  int32_t HitCount = 0;

 private:
  void SendOutcome();
  std::string PointsQuestion() const;
};

class TBoxingForm : public widgets::TQo_Form {
 public:
  TBoxingForm();
  ~TBoxingForm() override;
  widgets::TQo_FixedButton* ExitButton = nullptr;
  // Never drawn: its per-pixel hit test tells whether the pointer is on the boxer.
  widgets::TQo_FixedButton* BoxerArea = nullptr;
};

TBoxingForm* BoxingForm();

}  // namespace minigames::arcade
