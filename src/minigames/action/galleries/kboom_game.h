#pragma once
// Bombs (game 26, TSport_KBoom): a robot walks to and fro near the bottom of
// the screen and throws bombs that fly at the player, growing in thirteen
// stages. A click on a flying bomb destroys it; a click on the robot takes 1
// or 2 of its 100 health points. Each bomb that lands costs one of four
// hearts. The robot destroyed within 50 seconds wins.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "minigames/action/action_common.h"
#include "minigames/sport_manage.h"

namespace minigames::kboom {

inline constexpr uint8_t kGameId = 26;
inline constexpr int32_t kBombRecords = 61;
inline constexpr int32_t kStages = 13;
inline constexpr int32_t kHearts = 4;
inline constexpr int32_t kSeconds = 50;
inline constexpr uint16_t kRobotNpc = 17013;
// The bomb game's cycle: step 4 moves left, where the galleries' stands.
inline constexpr action::TShakeTable kBombShake{
    {{15, -15}, {-15, 15}, {15, 6}, {-15, -15}, {-15, 0}, {15, 15}, {0, -6}}};

// The bomb game's robot (its own TRobot_role, not the shooting game's), with
// pick code -1: it is never taken for a person of the scene.
class TRobot_role : public actors::THuman {
 public:
  TRobot_role();
  uint8_t Dead = 0;
  int32_t MaxHp = 100, Hp = 100;
  action::TGameLight Blast, Debris, ThrowEffect;
  int32_t Throwing = 0;
};

struct TBomb {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Side = 0;   // 1 or 2
  int32_t Stage = 0;  // 0 not thrown or finished, 1..13 in flight
  uint8_t Exploded = 0;
  action::TGameLight Blast, Debris;
  // Free to throw again: landed, shot down or never thrown, and its
  // explosion, if any, shown.
  bool Free() const {
    if (!Exploded) return Stage == 0;
    return Blast.Finished() && Debris.Finished();
  }
  bool Holds(int32_t x, int32_t y) const { return Left <= x && x <= Right && Top <= y && y <= Bottom; }
};

class TSport_KBoom : public TSportGame {
 public:
  explicit TSport_KBoom(uint16_t parameter);
  ~TSport_KBoom() override;

  // The whole game runs in the drawing pass; the logic step has nothing to do.
  void Draw() override { Frame(); }
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override { Press(button, shift, x, y); }
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override { PointerMoved(shift, x, y); }
  void StartPlay() override;
  void Leave() override { Lose(); }

  // The whole game: the count-in, the clock, the walk, the bombs, the
  // drawing and the decision.
  void Frame();
  void Press(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void PointerMoved(uint8_t shift, int32_t x, int32_t y);
  void Lose() { Finish(false); }
  void Win() { Finish(true); }
  // A bomb thrown from the robot's side; the record after the last, or once
  // all are used a free one. None free: no throw.
  void Throw();
  void AdvanceBombs();
  void WalkStep();

  std::unique_ptr<TRobot_role> Robot;
  int32_t NextBomb = 0;
  int32_t LastSide = 1;
  std::array<TBomb, kBombRecords> Bombs;
  std::array<TPoint, kHearts + 1> Landings{};  // 1..4
  int32_t HitsTaken = 0;
  int32_t HitMarkStart = 0;
  int32_t LastDamage = 0;
  int32_t LastPressX = 0, LastPressY = 0;
  int32_t WalkPattern = 0, WalkCounter = 0;
  uint8_t WalkPhase = 0;
  int32_t PointerX = 0, PointerY = 0;
  action::TShake Shake;
  int32_t ShakeStart = 0;
  uint32_t EndStamp = 0;
  uint8_t Running = 0;
  int32_t CountdownValue = 10;
  uint32_t CountdownStamp = 0;
  uint8_t ShotFlag = 0;
  uint32_t ClockStart = 0, ClockNow = 0;
  int32_t FrameCounter = 0;
  int32_t TimeLeft = kSeconds;
  uint8_t Finished = 0;
  uint8_t Active = 0;
  action::TGameLight ShotEffect;
  // The result went out: nothing more is reported.
  bool Reported = false;

 private:
  void Finish(bool won);
  void Countdown();
  void DrawBombs();
  void ShakeStep();

  struct TPictures {
    int32_t Grid = -1, Overlay = -1, HpFill = -1, HpFrame = -1, Cross = -1, HitMark = -1, Heart = -1, TimeLabel = -1;
    std::array<int32_t, kStages + 1> Stages{};  // 1..13
    std::array<int32_t, 11> Countdown{};        // 1..10
  } pics_;
};

void Register(TSportManage& manager);

}  // namespace minigames::kboom
