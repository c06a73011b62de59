/*
 * Moves one fighter through a skill by turning elapsed clock time into pixels along a segment
 * between two points. FollowPath covers the approach and the path, StepAdvance ends the timed
 * steps and ReturnMove goes back to the standing point; they share the axis ticks, the carry and
 * the current segment. Path and steps take turns: reaching a point sets Stepped, which halts
 * movement until StepAdvance sees the step's duration pass and clears it. ApplyApproach,
 * UpdateShadow and CaptureAfterImage read the resulting position, so they belong after the frame's
 * move.
 */
#include "fight/presentation/battle_motion.h"

#include <algorithm>
#include <cmath>

#include "base/fault.h"
#include "base/semantics.h"
#include "base/time_utils.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/battle_stage.h"
#include "platform/system/clock.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// Speeds are in pixels per millisecond: 16 ms of running gives 0.6 * 16 = 9.6, rounded to 10
// pixels.
constexpr double kRunSpeed = 0.6, kLeapSpeed = 0.8;
constexpr uint8_t kLeapPoseBase = 8;
constexpr uint8_t kRobotLeapState = 4, kRunningState = 255;
constexpr int32_t kRunImageMs = 50, kLeapImageMs = 38, kMinImageMs = 40;
constexpr uint8_t kImageAlpha = 200;

uint32_t BattleMotionNow() { return platform::GetClock().TickCount(); }
int32_t BattleMotionNearest(double v) { return static_cast<int32_t>(base::Round(v)); }
double StyleSpeed(uint8_t style) { return style == 1 ? kLeapSpeed : kRunSpeed; }

// The clamp keeps a large step from passing the goal, so that ArrivalTest can compare for
// equality: from 10 to 15 with step 8 gives 15, not 18.
int32_t BattleMotionStepTowards(int32_t from, int32_t to, int32_t step) {
  if (from < to) return std::min(from + step, to);
  if (from > to) return std::max(from - step, to);
  return from;
}

template <class Array>
auto& BattleMotionAt(Array& a, int32_t i) {
  return base::CheckedAt(a, i);
}

}  // namespace

KP_TBattleMotion::KP_TBattleMotion() {
  // Starting the ticks at now keeps the first move from covering the time since tick 0 in one
  // jump.
  const uint32_t now = BattleMotionNow();
  LastStepX = LastStepY = StepStarted = now;
}

// Rewinds the progress but keeps the path, the step tables, the styles, the position and Stepped.
// FollowPath calls this in the middle of a motion and relies on those surviving.
void KP_TBattleMotion::Reset() {
  Finished = 0;
  Mode = kModeApproach;
  PointIndex = 0;
  StepIndex = 0;
  ShadowIndex = 0;
  StepsDone = PathDone = 0;
  SegmentIndex = 1;
  const uint32_t now = BattleMotionNow();
  LastStepX = LastStepY = StepStarted = now;
  Started = 0;
  FollowView = 0;
  Hold = 0;
  AfterImages.fill({});
  ImageInterval = 0;
  ImageIntervalSet = 0;
  // A segment left from the last action would hold the next one home.
  SegmentSet = 0;
}

void KP_TBattleMotion::SetView(int32_t x, int32_t y) {
  ViewX = x;
  ViewY = y;
}

void KP_TBattleMotion::SetTarget(int32_t x, int32_t y) {
  ToX = x;
  ToY = y;
}

// The view must be set before this call, because the ground point is computed from the current
// ViewX and ViewY.
void KP_TBattleMotion::SetScreen(int32_t x, int32_t y) {
  ScreenX = x;
  ScreenY = y;
  PosX = x + ViewX;
  PosY = y + ViewY;
}

void KP_TBattleMotion::SetSegment(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  // Callers pass the current position on each frame, but the lengths must stay those of the whole
  // segment: AxisMove takes its slope and Arc its progress from them. Whoever ends a segment
  // clears SegmentSet, or the next target is ignored.
  if (SegmentSet) return;
  SetTarget(toX, toY);
  SegDX = std::abs(toX - fromX);
  SegDY = std::abs(toY - fromY);
  SegmentLength = BattleMotionNearest(std::hypot(static_cast<double>(SegDX), static_cast<double>(SegDY)));
  SegmentSet = 1;
}

void KP_TBattleMotion::CopyView(TBattleStage& stage) {
  if (const KP_TBattleGround* ground = stage.Ground()) SetView(ground->ScrollX, ground->ScrollY);
}

void KP_TBattleMotion::ScreenFromPoint() {
  ScreenX = PosX - ViewX;
  ScreenY = PosY - ViewY;
}

// Approach and return take their speed from the style, other modes from the current step. A step
// index outside the table gives 0, so the fighter stays where it is.
double KP_TBattleMotion::ModeSpeed() const {
  if (Mode == kModeApproach) return StyleSpeed(ApproachStyle);
  if (Mode == kModeReturn) return StyleSpeed(ReturnStyle);
  return StepIndex >= 0 && StepIndex <= kMotionSteps ? StepSpeeds[static_cast<size_t>(StepIndex)] : 0;
}

// The elapsed time of one axis less the carry of the step just ended.
int32_t KP_TBattleMotion::AxisStep(uint32_t& tick, double& carry) {
  const uint32_t now = BattleMotionNow();
  // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
  // 32 ms.
  double t = static_cast<uint32_t>(now - tick);
  if (carry != 0) {
    // The axis tick still dates from the last move, so the time spent waiting for the step must
    // come off. Arrival at 1000, step ended at 1080 (carry 80) and a move at 1096 give 96 - 80 =
    // 16 ms of travel instead of a jump of 96.
    if (Mode != kModeReturn) t = std::max(t - carry, 0.0);
    carry = 0;
  }
  tick = now;
  return BattleMotionNearest(t * ModeSpeed());
}

int32_t KP_TBattleMotion::AxisMove(bool xAxis) {
  // The longer axis sets the pace; on a tie that is x, matching ArrivalTest.
  const bool major = xAxis ? SegDX >= SegDY : SegDY > SegDX;
  int32_t s = xAxis ? AxisStep(LastStepX, CarryX) : AxisStep(LastStepY, CarryY);
  // The shorter axis is scaled by the slope so that both arrive together: with SegDX 300 and SegDY
  // 100, 12 pixels of x go with 4 of y. The 0.0001 keeps a segment of length zero from dividing by
  // zero.
  if (!major) s = BattleMotionNearest(s * (xAxis ? SegDX / (SegDY + 0.0001) : SegDY / (SegDX + 0.0001)));
  return xAxis ? BattleMotionStepTowards(PosX, ToX, s) : BattleMotionStepTowards(PosY, ToY, s);
}

void KP_TBattleMotion::ArrivalTest() {
  // The longer axis alone decides, as rounding can leave the shorter one a little off its goal.
  // The next segment starts from the actual position, which absorbs that difference.
  const bool arrived = SegDX >= SegDY ? PosX == ToX : PosY == ToY;
  if (arrived) Finished = 1;
}

void KP_TBattleMotion::PlainMove(TBattleStage& stage) {
  CopyView(stage);
  const int32_t x = AxisMove(true);
  PosY = AxisMove(false);
  PosX = x;
  ScreenFromPoint();
  ArrivalTest();
}

void KP_TBattleMotion::ViewMove(TBattleStage& stage) {
  const TViewSwitches switches = stage.Switches();
  KP_TBattleGround* ground = stage.Ground();
  const bool atTarget = PosX == ToX && PosY == ToY;
  // Finishing here without a move lets the caller go on to the next point instead of waiting for a
  // view that cannot follow.
  if (!(switches.ChkSecFix || switches.ChkOldLocate) || (switches.ChkThirdFix && atTarget) || !ground) {
    Finished = 1;
    return;
  }
  ground->FollowSpeed = StepIndex >= 0 && StepIndex <= kMotionSteps ? StepSpeeds[static_cast<size_t>(StepIndex)] : 0;
  ground->MoveDX = SegDX;
  ground->MoveDY = SegDY;
  SetView(ground->ScrollX, ground->ScrollY);
  const int32_t halfW = stage.ScreenWidth() / 2, halfH = stage.ScreenHeight() / 2;
  const uint8_t style = Mode == kModeApproach ? ApproachStyle : Mode == kModeReturn ? ReturnStyle : 0;
  int32_t newX = 0, newY = 0;
  if (ground->FollowTestX(PosX, ToX, ScreenX, FollowModeX)) {
    newX = AxisMove(true);
  } else {
    // AxisStep does not run on this branch, so the camera step is handed the carry and the tick,
    // and both are then renewed here. Otherwise the next AxisStep would count this frame's time
    // again.
    newX = ground->CameraStepX(PosX, ToX, style, Mode, static_cast<int32_t>(CarryX), LastStepX);
    ground->ScrollX = newX - halfW;
    CarryX = 0;
    FollowModeX = 0;
    LastStepX = BattleMotionNow();
  }
  if (ground->FollowTestY(PosY, ToY, ScreenY, FollowModeY)) {
    newY = AxisMove(false);
  } else {
    newY = ground->CameraStepY(PosY, ToY, style, Mode, static_cast<int32_t>(CarryY), LastStepY);
    ground->ScrollY = newY - halfH;
    CarryY = 0;
    FollowModeY = 0;
    LastStepY = BattleMotionNow();
  }
  // The scroll may have changed above, so the view is copied again before positions are converted
  // with it.
  CopyView(stage);
  const bool keepX = FollowModeX == 2 || (FollowModeX == 1 && PosX >= halfW);
  PosX = keepX ? newX : newX + ViewX;
  PosY = FollowModeY == 4 ? newY : newY + ViewY;
  ScreenX = FollowModeX == 0 ? halfW : PosX - ViewX;
  ScreenY = FollowModeY == 0 ? halfH : FollowModeY == 3 ? PosY : PosY - ViewY;
  ArrivalTest();
}

void KP_TBattleMotion::MoveTowards(TBattleStage& stage, bool withView) {
  if (withView)
    ViewMove(stage);
  else
    PlainMove(stage);
}

// Two equal path points hold the steps; the hold runs on the clock, the
// frame goes on.
bool KP_TBattleMotion::Paused() {
  const uint32_t now = BattleMotionNow();
  // The first call starts the hold and later calls wait for it to run out. Clearing PauseSet at
  // the end lets another pair of equal points start its own hold.
  if (!PauseSet) {
    PauseSet = 1;
    PauseStart = now;
    return true;
  }
  if (!base::TickCountElapsed(kEqualPointPauseMs, PauseStart, now)) return true;
  PauseSet = 0;
  return false;
}

void KP_TBattleMotion::FollowPath(TBattleStage& stage) {
  if (PointCount > 0 && PointIndex < PointCount) {
    const bool viewFollows = FollowView && stage.ViewFollowAllowed(FighterSlot);
    if (Mode == kModeSteps && Stepped) {
      // The fighter waits at its point for the step to end. The screen point is still refreshed,
      // or the fighter would slide along with a scrolling view.
      if (!viewFollows) {
        CopyView(stage);
        ScreenFromPoint();
      }
      return;
    }
    // PointCount may be at most kMotionPathPoints, as the point after PointIndex is read here.
    const bool equalNext = BattleMotionAt(Path, PointIndex) == BattleMotionAt(Path, PointIndex + 1);
    // A carry still pending skips the hold and goes straight to the move, which uses the carry up.
    if (Mode == kModeSteps && equalNext && CarryX == 0 && CarryY == 0 && Paused()) return;
    const TPoint to = BattleMotionAt(Path, PointIndex + 1);
    SetSegment(PosX, PosY, to.X, to.Y);
    MoveTowards(stage, viewFollows);
    if (Finished) {
      StepStarted = BattleMotionNow();
      Stepped = 1;
      Finished = 0;
      SegmentSet = 0;
      // The first arrival ends the approach. Started, Mode and StepIndex are set after Reset
      // because it clears them. PointIndex then goes from 0 to 1 and equals StepIndex, which
      // StepAdvance requires, while Stepped stays 1 so that step 1 gets its full duration.
      if (!Started) {
        Reset();
        Started = 1;
        Mode = kModeSteps;
        StepIndex = 1;
      }
      ++PointIndex;
    }
  } else if (PointCount > 0) {
    CopyView(stage);
    ScreenFromPoint();
  }
  PathDone = PointIndex >= PointCount ? 1 : 0;
}

void KP_TBattleMotion::StepAdvance() {
  // A step can end only once the path has reached the point of the same number.
  if (StepIndex != PointIndex) return;
  const uint32_t now = BattleMotionNow();
  const int64_t elapsed = static_cast<uint32_t>(now - StepStarted);
  if (BattleMotionAt(StepDurations, StepIndex) > elapsed) return;
  // The carry is the whole wait since arrival, not just the excess over the duration, because
  // AxisStep subtracts it from a time that includes the wait.
  if (Mode != kModeReturn) CarryX = CarryY = static_cast<double>(elapsed);
  StepStarted = now;
  ++StepIndex;
  Stepped = 0;
  if (StepIndex > StepCount) {
    // With StepCount 3, ending step 3 gives 4. If the path is done the index stays at 4, which
    // marks the end; otherwise it goes back to 3 so that the last step's speed and pose serve the
    // rest of the path.
    StepIndex = PathDone ? StepCount + 1 : StepCount;
    StepsDone = 1;
  }
}

void KP_TBattleMotion::PoseLeap(TBattleStage& stage) {
  const uint8_t facing = stage.FighterFacing(FighterSlot);
  stage.SetFighterSpeed(FighterSlot, kLeapSpeed);
  if (stage.RobotFormHidden(FighterSlot)) {
    stage.SetFighterPose(FighterSlot, facing);
    stage.SetFighterActionState(FighterSlot, kRobotLeapState);
    return;
  }
  stage.SetFighterActionState(FighterSlot, 0);
  stage.SetFighterPose(FighterSlot, static_cast<uint8_t>(facing + kLeapPoseBase));
}

void KP_TBattleMotion::ApplyApproach(TBattleStage& stage, bool posing) {
  // A path that starts at the standing point needs no approach, so the fighter is left untouched.
  if (TPoint{StandX, StandY} == Path[1]) return;
  if (ApproachStyle == 1) {
    // A leap lifts the fighter by its arc's height.
    const int32_t lift = Arc(stage, ApproachArc);
    stage.PlaceFighter(FighterSlot, {ScreenX, ScreenY - lift});
    if (posing) PoseLeap(stage);
  } else if (ApproachStyle == 0) {
    stage.PlaceFighter(FighterSlot, {ScreenX, ScreenY});
    stage.SetFighterSpeed(FighterSlot, kRunSpeed);
    if (posing) stage.SetFighterPose(FighterSlot, stage.FighterFacing(FighterSlot));
  }
}

// Tells whether the standing point still lies ahead when running in direction d. The comparisons
// are strict, so reaching or passing it gives false; a diagonal needs both axes, and an unknown
// direction gives false.
bool KP_TBattleMotion::AheadInDirection(int32_t d) const {
  const bool above = StandY<PosY, below = StandY> PosY, left = StandX<PosX, right = StandX> PosX;
  switch (d) {
    case 0:
      return above;
    case 1:
      return left && above;
    case 2:
      return left;
    case 3:
      return left && below;
    case 4:
      return below;
    case 5:
      return right && below;
    case 6:
      return right;
    case 7:
      return right && above;
    default:
      return false;
  }
}

// Mode must already be kModeReturn, since ModeSpeed and AxisStep choose by it. The segment set on
// the first frame stays in force for the whole way back.
void KP_TBattleMotion::ReturnMove(TBattleStage& stage, bool posing) {
  const TPoint last = BattleMotionAt(Path, PointCount);
  if (last == TPoint{StandX, StandY}) {
    Finished = 1;
    stage.StandFighter(FighterSlot);
    return;
  }
  const bool viewFollows = FollowView && stage.ViewFollowAllowed(FighterSlot);
  if (ReturnStyle == 1) {
    SetSegment(PosX, PosY, StandX, StandY);
    MoveTowards(stage, viewFollows);
    const int32_t lift = Arc(stage, ReturnArc);
    stage.PlaceFighter(FighterSlot, {ScreenX, ScreenY - lift});
    if (posing) PoseLeap(stage);
    return;
  }
  if (ReturnStyle != 0) return;
  // Taken from the path's last point rather than the current position, so the direction stays the
  // same during the whole run.
  const int32_t d = world::ScreenFacing8(last.X, last.Y, StandX, StandY);
  SetSegment(PosX, PosY, StandX, StandY);
  MoveTowards(stage, viewFollows);
  stage.PlaceFighter(FighterSlot, {ScreenX, ScreenY});
  stage.SetFighterMoveTarget(FighterSlot, {ScreenX, ScreenY});
  if (!posing) return;
  stage.SetFighterActionState(FighterSlot, kRunningState);
  stage.SetFighterSpeed(FighterSlot, kRunSpeed);
  // When posing, this test overrides what ArrivalTest put into Finished: the run goes on while the
  // standing point is ahead. Without posing, ArrivalTest's result stands.
  if (AheadInDirection(d)) {
    stage.SetFighterPose(FighterSlot, static_cast<uint8_t>(d));
    Finished = 0;
    return;
  }
  stage.SetFighterPose(FighterSlot, static_cast<uint8_t>(stage.FighterFacing(FighterSlot) + kLeapPoseBase));
  Finished = 1;
}

int32_t KP_TBattleMotion::Arc(TBattleStage& stage, float scale) {
  if (!stage.FighterInUse(FighterSlot)) return 0;
  const int32_t d = BattleMotionNearest(std::hypot(static_cast<double>(ToX) - PosX, static_cast<double>(ToY) - PosY));
  // Turns the remaining distance into 0 at both ends and 180 halfway. The 0.001 keeps a segment of
  // length zero at height 0 instead of dividing by zero.
  const int32_t u = BattleMotionNearest((0.5 - std::abs(d / (SegmentLength + 0.001) - 0.5)) * 360);
  // Halfway, u = 180 gives 180 - 97.2 = 82.8, rounded to 83, and a scale of 2 lifts the fighter by
  // 166. A quarter of the way, u = 90 gives 66 before scaling.
  const int32_t height = BattleMotionNearest(BattleMotionNearest(u - 0.003 * u * u) * static_cast<double>(scale));
  stage.SetFighterArc(FighterSlot, height);
  return height;
}

namespace {

// The shadow's y between two ground points a and b at the fighter's x.
int32_t ShadowBetween(TPoint a, TPoint b, int32_t x, int32_t viewY) {
  const int32_t w = std::abs(a.Y - b.Y);
  // The share of the way from a to b: for a (100, 300), b (200, 250) and x 150 it is 0.5, so the
  // shadow lies 25 above a, at 275 less the view. The small addend covers points with equal X.
  const double r = std::abs(x - a.X) / (std::abs(a.X - b.X) + 0.0001);
  if (w == 0) return a.Y - viewY;
  return a.Y > b.Y ? a.Y - viewY - BattleMotionNearest(w * r) : a.Y - viewY + BattleMotionNearest(w * r);
}

}  // namespace

void KP_TBattleMotion::UpdateShadow() {
  ShadowX = ScreenX;
  switch (ShadowMode) {
    case 0:
      // Screen y grows downwards, so the maximum keeps the shadow from rising above the path's
      // first point while the fighter is in the air.
      ShadowY = std::max(ScreenY, Path[1].Y - ViewY);
      return;
    case 1:
      ShadowY = ScreenY;
      return;
    case 2: {
      const uint8_t a = BattleMotionAt(SegmentFrom, SegmentIndex), b = BattleMotionAt(SegmentTo, SegmentIndex);
      // The segment has not begun, or its entry is unused, so the shadow stays at the fighter's
      // own point.
      if (a == 0 || a > PointIndex) {
        ShadowY = ScreenY;
        return;
      }
      if (b < PointIndex) return;
      ShadowY = ShadowBetween(BattleMotionAt(Path, a), BattleMotionAt(Path, b), PosX, ViewY);
      if (b == PointIndex) {
        ShadowY = BattleMotionAt(Path, b).Y;
        ++SegmentIndex;
      }
      return;
    }
    case 3: {
      if (ShadowCount == 0) return;
      if (ShadowIndex >= ShadowCount) {
        ShadowY = ScreenY;
        return;
      }
      const TPoint a = BattleMotionAt(ShadowPath, ShadowIndex), b = BattleMotionAt(ShadowPath, ShadowIndex + 1);
      ShadowY = ShadowBetween(a, b, PosX, ViewY);
      if (b.Y <= ShadowY) {
        ShadowY = b.Y;
        ++ShadowIndex;
      }
      return;
    }
    default:
      return;
  }
}

void KP_TBattleMotion::CaptureAfterImage(TBattleStage& stage) {
  // The interval is chosen once for each image and kept until that image is recorded, so a change
  // of step in between does not alter the wait.
  if (!ImageIntervalSet) {
    if (Mode == kModeApproach || Mode == kModeReturn) {
      const uint8_t style = Mode == kModeApproach ? ApproachStyle : ReturnStyle;
      ImageInterval = style == 1 ? kLeapImageMs : kRunImageMs;
    } else if (Mode == kModeSteps) {
      const bool after = PathDone && StepsDone && StepIndex > StepCount;
      double speed = BattleMotionAt(StepSpeeds, after ? StepIndex - 1 : StepIndex);
      // A standing step has speed 0, which must not reach the division below. Speed 0.5 gives 60
      // ms; speed 2 gives 15, raised to the minimum of 40.
      if (speed == 0) speed = 1.0;
      ImageInterval = BattleMotionNearest(30 / speed);
    }
    ImageInterval = std::max(ImageInterval, kMinImageMs);
    ImageIntervalSet = 1;
  }
  const uint32_t now = BattleMotionNow();
  if (static_cast<int64_t>(ImageInterval) > static_cast<int64_t>(static_cast<uint32_t>(now - ImageTick))) return;
  ImageTick = now;
  ImageIntervalSet = 0;
  int32_t slot = 1;
  while (slot <= kAfterImages && AfterImages[static_cast<size_t>(slot)].Active) ++slot;
  // With no free slot, the first one is overwritten.
  if (slot > kAfterImages) slot = 1;
  TAfterImage& image = AfterImages[static_cast<size_t>(slot)];
  const TPoint camera = stage.Camera();
  image.X = PosX - camera.X;
  image.Y = PosY - camera.Y;
  if (Mode == kModeSteps) {
    // After the last step StepIndex is StepCount + 1, so the image takes the last real step's pose
    // and frame.
    const int32_t step = StepIndex > StepCount ? StepCount : StepIndex;
    image.Pose = BattleMotionAt(StepPoses, step);
    image.Frame = BattleMotionAt(StepFrames, step);
  } else {
    image.Pose = stage.FighterPose(FighterSlot);
    image.Frame = stage.FighterFrame(FighterSlot);
  }
  image.Alpha = kImageAlpha;
  // Images recorded further apart get a smaller fade step: an interval of 50 gives 18 + 10 = 28,
  // one of 60 gives 25. The minimum interval keeps the value well within a byte.
  image.FadeStep = static_cast<uint8_t>(BattleMotionNearest(30 / (ImageInterval / 30.0)) + 10);
  image.Active = 1;
}

bool KP_TBattleMotion::HoldsViewX(TBattleStage& stage) {
  const KP_TBattleGround* ground = stage.Ground();
  return ground && ground->FollowTestX(PosX, ToX, ScreenX, FollowModeX);
}

bool KP_TBattleMotion::HoldsViewY(TBattleStage& stage) {
  const KP_TBattleGround* ground = stage.Ground();
  return ground && ground->FollowTestY(PosY, ToY, ScreenY, FollowModeY);
}

}  // namespace fight
