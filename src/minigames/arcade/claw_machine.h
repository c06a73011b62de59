#pragma once
// The claw machine (game 7, TSportCatchDoll): ten dolls in a glass case; a
// paid try steers the claw left and right and drops it. The client decides
// by the claw's and the dolls' extents whether the claw grips a doll, lets
// a loose one fall back or finds nothing, carries a gripped one to the
// chute and tells the server once per try; the server charges and names
// the prize. The claw (TCatcher) moves by frames through its four strips.
#include <cstdint>
#include <string>

#include "actors/figures/dolls.h"
#include "minigames/framework/pic_strip.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::arcade {

inline constexpr uint8_t kClawId = 7;
inline constexpr int32_t kClawPoints = 20, kClawTokens = 4;
inline constexpr int32_t kClawLeft = 178, kClawRight = 484, kClawTop = 108, kClawStep = 3;
// The claw's width (the idle picture) and the grab test's margins.
inline constexpr int32_t kClawWidth = 154, kOuterMargin = 20, kInnerLeft = 60, kInnerRight = 75;
// A doll lower than this is in the chute, out of reach.
inline constexpr int32_t kReachY = 400, kChuteY = 450;

class TCatcher {
 public:
  enum TState : int32_t { kIdle = 0, kLeft = 1, kRight = 2, kDown = 3, kBack = 4, kUp = 5 };
  enum TResult : int32_t { kNothing = 0, kLoose = 1, kGripped = 2 };
  TCatcher();

  void Reset();
  void ClearResult();
  // State := S, unless the claw is down, rising or on its way back.
  void SetMove(int32_t S);
  bool CanMove() const { return State != kDown && State != kBack && State != kUp; }
  void Move();
  // True once every N calls.
  bool Wait(int32_t N);
  void SetRestY(int32_t AY);
  // Animates the claw and moves it through its states 3, 5, 3, 4.
  void Draw();

  int32_t X = kClawLeft, Y = kClawTop;
  int32_t State = kIdle;
  int32_t WaitCount = 0, Paused = 0;
  uint8_t Hooked = 0;
  int32_t Result = kNothing;
  int32_t DollIndex = -1;
  uint8_t DropToChute = 0, JustClosed = 0, Raised = 0, LiftDone = 0;
  int32_t LastMovingFrame = -1, LiftOffset = 0, RestY = 0;
  uint8_t RestYLocked = 0;
  TPicNormal Normal;
  TPicMoving Moving;
  TPicCatching Catching;
  TPicDroping Droping;
};

// What the claw at X finds of a doll whose grip extent is Left..Right: it
// grips a doll that covers its inner span (edges included), holds one lying
// strictly between its outer prongs loosely, and finds nothing else.
int32_t GripOf(int32_t X, int32_t Left, int32_t Right);

class TSportCatchDoll : public TSportGame {
 public:
  TSportCatchDoll();
  ~TSportCatchDoll() override;

  void Update() override { Step(); }
  void Draw() override;
  void DrawOverlay() override { DrawHoverName(); }
  // Start shows the claw window.
  void StartPlay() override;
  void Leave() override { Finish(); }
  // The dispatcher's RevPlay (kinds 1, 2) is RevPayResult.
  void RevPlay(const net::BodyReader& body) override { RevPayResult(body.U8(2)); }
  void RevPrize(const net::BodyReader& body) override;
  void SetGamePoints(int32_t points) override { Points = points; }
  // The bytes of 71/7: the pay mode and the gripped doll's kind (also known
  // as DollTarget), 0 when nothing is gripped.
  uint8_t PlayChoice() override { return PayMode; }
  uint8_t PlayChoice2() override;

  void Start();
  void Step();
  void GrabTest();
  void UpdateTry();
  void EndTry();
  void DrawHoverName();
  // The window's buttons: the three steering presses (tags 1, 2, 3), the
  // arrows' release, the exit.
  void ButtonPress(int32_t Tag);
  void ArrowRelease();
  void ExitClick();
  void AskPayment();
  void ChoosePayment(int32_t Line);
  void PayPoints();
  void PayTokens(uint16_t Token);
  void AskPlayAgain();
  void RefillIfEmpty();
  void RevPayResult(uint8_t Kind);
  void ExitWithResult();
  void Finish();

  int32_t BackgroundPic = -1, MaskPic = -1, ButtonPic = -1;
  std::string PrizeText;
  uint8_t ResultSent = 0, Playing = 0, PayMode = 0;
  int32_t Points = -1;
  TCatcher Catcher;
  actors::TDollManage Dolls;

 private:
  actors::TNpcDoll* Found();
  std::string PointsQuestion() const;
};

class TCatchDollForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeftTag = 1, kRightTag = 2, kGrabTag = 3, kExitTag = 6;
  TCatchDollForm();
  ~TCatchDollForm() override;
  widgets::TQo_FixedButton *LeftButton = nullptr, *RightButton = nullptr, *GrabButton = nullptr, *ExitButton = nullptr;
};

TCatchDollForm* CatchDollForm();

}  // namespace minigames::arcade
