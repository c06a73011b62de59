#pragma once
// A battle motion (KP_TBattleMotion) moves one fighter through the body part
// of a skill: it runs or leaps from the standing point to the start of the
// motion's path, walks the path point by point while the steps play, and runs
// or leaps back. It keeps the fighter's screen point, lets the fight view
// follow, lifts the fighter on an arc, tracks the ground line of its shadow
// and records after-images.
#include <array>
#include <cstdint>

#include "base/types.h"

namespace fight {

class TBattleStage;

inline constexpr int32_t kMotionPathPoints = 200;  // 0..200
inline constexpr int32_t kMotionSteps = 100;       // 1..100
inline constexpr int32_t kAfterImages = 10;        // 1..10
inline constexpr int32_t kShadowSegments = 20;     // 1..20
// Two equal consecutive path points hold the steps this long.
inline constexpr uint32_t kEqualPointPauseMs = 70;

enum TMotionMode : uint8_t { kModeApproach = 0, kModeSteps = 1, kModeReturn = 2, kModeDone = 4 };

struct TAfterImage {
  int32_t X = 0, Y = 0;
  uint8_t Pose = 0, Frame = 0;
  uint8_t Alpha = 0;  // 200 when recorded
  uint8_t FadeStep = 0;
  uint8_t Active = 0;
};

class KP_TBattleMotion {
 public:
  // KP_TBattleMotion.Create: everything 0, SegmentIndex 1, the ticks now.
  KP_TBattleMotion();

  // The same plus Started, FollowView, Hold, the after-images and their interval.
  void Reset();
  void SetView(int32_t x, int32_t y);
  void SetTarget(int32_t x, int32_t y);
  // Screen point; the fight point is screen + view.
  void SetScreen(int32_t x, int32_t y);
  // Ignored while a segment is set.
  void SetSegment(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  // One frame of the approach and the steps.
  void FollowPath(TBattleStage& stage);
  // Ends the current step once its duration has passed.
  void StepAdvance();
  // The approach's screen point, leap arc and pose into the fighter.
  void ApplyApproach(TBattleStage& stage, bool posing);
  // One frame of the return.
  void ReturnMove(TBattleStage& stage, bool posing);
  void UpdateShadow();
  void CaptureAfterImage(TBattleStage& stage);
  // The arc height into the fighter (a fighter in use only).
  // The arc's height now, written into the fighter too.
  int32_t Arc(TBattleStage& stage, float scale);
  // The battle ground's follow tests on this motion's axes.
  bool HoldsViewX(TBattleStage& stage);
  bool HoldsViewY(TBattleStage& stage);

  // ---- fields, in declared order
  int32_t ScreenX = 0, ScreenY = 0;
  uint8_t Finished = 0;
  uint8_t FollowModeX = 0, FollowModeY = 0;
  std::array<int32_t, kMotionSteps + 1> StepDurations{};
  std::array<double, kMotionSteps + 1> StepSpeeds{};
  // Tick counts, compared by modular subtraction.
  uint32_t LastStepX = 0, LastStepY = 0, StepStarted = 0;
  int32_t PosX = 0, PosY = 0;
  int32_t ViewX = 0, ViewY = 0;
  int32_t ToX = 0, ToY = 0;
  int32_t SegDX = 0, SegDY = 0;
  int32_t PointCount = 0;
  int32_t PointIndex = 0;
  int32_t StepCount = 0;
  int32_t StepIndex = 0;
  int32_t SegmentLength = 0;
  uint8_t SegmentSet = 0, StepsDone = 0, PathDone = 0;
  std::array<TPoint, kMotionPathPoints + 1> Path{};
  std::array<uint8_t, kMotionSteps + 1> StepPoses{}, StepFrames{};
  uint8_t Started = 0;
  uint8_t ApproachStyle = 0, ReturnStyle = 0;
  uint8_t Mode = kModeApproach;
  float ApproachArc = 0, ReturnArc = 0;
  uint8_t FollowView = 0;
  uint8_t FighterSlot = 0;
  int32_t StandX = 0, StandY = 0;
  uint8_t Hold = 0;
  uint8_t ShadowMode = 0;
  std::array<TPoint, kMotionPathPoints + 1> ShadowPath{};
  uint8_t ShadowIndex = 0, ShadowCount = 0;
  std::array<uint8_t, kShadowSegments + 1> SegmentFrom{}, SegmentTo{};
  uint8_t SegmentIndex = 1;
  int32_t ShadowX = 0, ShadowY = 0;
  uint8_t Stepped = 0;
  double CarryX = 0, CarryY = 0;
  std::array<TAfterImage, kAfterImages + 1> AfterImages{};
  uint32_t ImageTick = 0;
  int32_t ImageInterval = 0;
  uint8_t ImageIntervalSet = 0;
  // The tick the hold of two equal path points began (when PauseSet).
  uint32_t PauseStart = 0;
  uint8_t PauseSet = 0;

 private:
  double ModeSpeed() const;
  int32_t AxisStep(uint32_t& tick, double& carry);
  int32_t AxisMove(bool xAxis);
  void PlainMove(TBattleStage& stage);
  void ViewMove(TBattleStage& stage);
  void MoveTowards(TBattleStage& stage, bool withView);
  void ArrivalTest();
  void ScreenFromPoint();
  void CopyView(TBattleStage& stage);
  bool Paused();
  void PoseLeap(TBattleStage& stage);
  bool AheadInDirection(int32_t d) const;
};

}  // namespace fight
