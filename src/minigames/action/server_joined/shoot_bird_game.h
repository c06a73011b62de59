#pragma once
// Shooting birds (game 28, TSportShootBird): the player's figure walks along
// the bottom under the pointer and fires straight up; fifteen birds in
// three groups of five fly back and forth on the paths the server chose.
// 100 points a bird; 1000 points within 60 seconds and 30 shots win. Play
// waits for the paths (57/13 kind 2), then a count-in of four and a half
// seconds.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "base/types.h"
#include "media/effects/frame_lights.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::birds {

inline constexpr uint8_t kGameId = 28;
inline constexpr int kPathRows = 150, kWaypoints = 10;
inline constexpr int kBirds = 15, kGroup = 5;
inline constexpr int kShots = 30;
inline constexpr int32_t kBirdY = 150;
inline constexpr int32_t kWinScore = 1000, kBirdScore = 100;

using TPathTable = std::array<std::array<int32_t, kWaypoints + 1>, kPathRows + 1>;
// Rows 1..150, columns 1..10; row 0 and column 0 hold 0.
const TPathTable& FlightPaths();

struct TBird {
  int32_t Row = 0;
  int32_t Alive = 1;
  int32_t X = 0, NextX = 0;
};

struct TShot {
  int32_t StartX = 0, Y = 0;
  int32_t FireTime = 0;
};

class TSportShootBird : public TSportGame {
 public:
  enum TState : int32_t { kWaiting = 0, kRunning = 1, kLost = 2, kWon = 3 };
  TSportShootBird();
  ~TSportShootBird() override;

  void Update() override { Step(); }
  void Draw() override { Paint(); }
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override { PointerMoved(shift, x, y); }
  void MouseDown(uint8_t, uint8_t, int32_t, int32_t) override { Fire(); }
  void StartPlay() override;
  void Leave() override { Finish(); }
  void RevMove(const net::BodyReader& body) override { RevShootBird(body); }

  void PointerMoved(uint8_t shift, int32_t x, int32_t y);
  void Fire();
  void Step();
  void Paint();
  void Finish();
  // 57/13 (the body from the group byte on).
  void RevShootBird(const net::BodyReader& body);
  // The first bird of the group in play (1, 6 or 11).
  int32_t FirstOfGroup() const { return ((Score / 500) % 3) * kGroup + 1; }

  TRect Rect;
  int32_t Background = -1, ShotPicture = -1, ShotW = 0, ShotH = 0, ScoreLabel = -1, TimeLabel = -1;
  std::unique_ptr<media::TMLight> HitEffect, BirdEffect, LaunchEffect;
  std::unique_ptr<actors::THuman> Figure, BirdFigure;
  std::array<TBird, kBirds + 1> Birds{};
  uint8_t Direction = 0, DirectionLatch = 0;
  std::array<TShot, kShots + 1> Shots{};
  uint8_t ShotsFired = 0, Shooting = 0;
  uint8_t MoveDirection = 3;
  int32_t HitBird = 0, Score = 0;
  int32_t TimeLeft = 60;
  uint32_t EndStamp = 0, ClockStart = 0, ClockNow = 0, LastShot = 0, HitStamp = 0;
  uint8_t HitFlag = 0, BirdExplosion = 0;
  int32_t PointerX = 0, PointerY = 0;
  int32_t TargetX = 50;
  int32_t State = kWaiting;
  bool CountdownStarted = false;
  uint8_t PathsReceived = 0;
  // The result went to the server: nothing more runs.
  uint8_t Reported = 0;

 private:
  void StepFigure();
  void StepBirds(double seconds);
  void StepShots();
  bool HitTest(const TShot& shot);
  void Countdown();
  bool Shown() const;
};

class TShootBirdForm : public widgets::TQo_Form {
 public:
  TShootBirdForm();
  ~TShootBirdForm() override;
  void ExitClicked();
  widgets::TQo_FixedButton* ExitButton = nullptr;
};

TSportShootBird* Game();
TShootBirdForm* BirdForm();

void Register(TSportManage& manager);

}  // namespace minigames::birds
