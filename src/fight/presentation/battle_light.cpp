/*
 * Takes one battle effect from waiting through running to finished and draws it. Tick advances the
 * frame, copies the ground's scroll, moves the light and tests last whether a waiting light may
 * start, so a light started in one tick first moves in the next. Steering works in fight
 * coordinates (PosX, PosY); subtracting the scroll gives the screen point, from which Box is
 * derived and Draw places the picture. The picture name has to be set before Setup, which looks it
 * up, and the path before SpawnChildren, which scatters children around points 1 and 2. Spray
 * children are owned and ticked by their parent.
 */
#include "fight/presentation/battle_light.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "base/fault.h"
#include "base/semantics.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/battle_stage.h"
#include "fight/presentation/skill_motion.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr uint8_t kMaxMovingKind = 6;
constexpr int32_t kHomingLift = 50;
constexpr uint8_t kAdditiveLevel = 30;
// Must not exceed kLightPathPoints, since SpawnChildren stores this many points in a child's path
// through SetPoint, which throws beyond that.
constexpr int32_t kCurvePoints = 20;
constexpr TPoint kCurveShift{800, 400};
constexpr int32_t kMaxCurvedChildren = 256;

uint32_t BattleLightNow() { return platform::GetClock().TickCount(); }
int32_t BattleLightNearest(double v) { return static_cast<int32_t>(base::Round(v)); }
// The subtraction is done in 32 bits so it survives the counter wrapping: a tick of 4294967290 and
// a present count of 10 give 16 ms.
int64_t Since(uint32_t tick) { return static_cast<int64_t>(static_cast<uint32_t>(BattleLightNow() - tick)); }

// Every light draw names its frame: the usual two digits without a format call.
std::string TwoDigits(int32_t v) {
  if (v >= 0 && v < 100) return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", v);
  return text;
}

bool IsJpegName(const std::string& name) { return name.size() >= 2 && name[0] == 'A' && name[1] == 'J'; }

// Moves from towards to by step, not past it.
int32_t BattleLightStepTowards(int32_t from, int32_t to, int32_t step) {
  // The clamp makes exact arrival possible, which the movers test with ==: from 10 towards 15 by 8
  // gives 15, not 18.
  if (from < to) return std::min(from + step, to);
  if (from > to) return std::max(from - step, to);
  return from;
}

uint8_t ClampFrame(int32_t frame) { return static_cast<uint8_t>(std::clamp(frame, 0, 255)); }

}  // namespace

KP_TLight::KP_TLight() {
  const uint32_t now = BattleLightNow();
  FrameTick = TickX = TickY = StartTick = now;
}

KP_TLight::~KP_TLight() = default;

void KP_TLight::SetPoint(int32_t i, TPoint p) {
  // Index 0 is accepted although paths are numbered from 1; it is the unused slot in front of the
  // first point.
  if (i < 0 || i > kLightPathPoints) throw RangeFault("light path point " + std::to_string(i));
  if (static_cast<size_t>(i) >= points_.size()) points_.resize(static_cast<size_t>(i) + 1);
  points_[static_cast<size_t>(i)] = p;
}

TPoint KP_TLight::Point(int32_t i) const {
  if (i < 0 || i > kLightPathPoints) throw RangeFault("light path point " + std::to_string(i));
  // An index in range that was never set reads as (0, 0) and does not grow the list.
  return static_cast<size_t>(i) < points_.size() ? points_[static_cast<size_t>(i)] : TPoint{};
}

void KP_TLight::SetPath(const std::vector<TPoint>& points, int32_t n, TPoint offset) {
  // The list needs n + 1 elements because element 0 is skipped: n = 3 needs at least 4. The added
  // 1 lets an empty list pass when n is 0.
  if (n < 0 || n > kLightPathPoints || static_cast<size_t>(n) >= points.size() + (n == 0 ? 1 : 0))
    throw RangeFault("light path of " + std::to_string(n) + " points");
  for (int32_t i = 1; i <= n; ++i) {
    const TPoint p = points[static_cast<size_t>(i)];
    SetPoint(i, {p.X + offset.X, p.Y + offset.Y});
  }
  // Points beyond n from a longer earlier path stay stored; PointCount is what keeps the movers
  // from reaching them.
  PointCount = n;
}

void KP_TLight::FollowBox() {
  // A ScreenFixed light ignores the scroll, so its position already is its screen point.
  const TPoint at = ScreenFixed ? TPoint{PosX, PosY} : TPoint{ScreenX, ScreenY};
  Box = {at.X - FrameWidths[0] / 2, at.Y - FrameHeights[0] / 2};
}

void KP_TLight::Setup(TBattleStage& stage, uint8_t capFrame, uint8_t firstFrame, uint8_t lastFrame, int32_t startX,
                      int32_t startY, uint8_t level, double speed, int32_t frameTime, uint8_t animMode, uint8_t kind,
                      int32_t trigger) {
  CapFrame = capFrame;
  FirstFrame = firstFrame;
  LastFrame = lastFrame;
  Level = level;
  Speed = speed;
  FrameTime = frameTime;
  AnimMode = animMode;
  Kind = kind;
  Trigger = trigger;
  // Without a ground the view values keep what they held before.
  if (const KP_TBattleGround* ground = stage.Ground()) {
    ViewX = ground->ScrollX;
    ViewY = ground->ScrollY;
  }
  PosX = startX;
  PosY = startY;
  ScreenX = PosX - ViewX;
  ScreenY = PosY - ViewY;
  FollowBox();
  // The direction of play follows from the order of the two frames: first 8 and last 1 plays
  // backwards.
  Reversed = LastFrame < FirstFrame ? 1 : 0;
  CurrentFrame = FirstFrame;
  SourceRect = {0, 0, PicWidth, PicHeight};
  State = kLightWaiting;
  SelectPicture(stage);
}

// Rewinds path and repeat count but leaves State, Kind and CurrentFrame alone. A kind that
// MoveAlongPath turned into 0 therefore stays 0 after a restart.
void KP_TLight::Restart() {
  SegmentSet = 0;
  PointIndex = 1;
  RepeatsDone = 1;
  const uint32_t now = BattleLightNow();
  FrameTick = TickX = TickY = StartTick = now;
}

void KP_TLight::SelectPicture(TBattleStage& stage) {
  media::TQo_CachePicDB* pictures = stage.Pictures();
  if (!pictures) return;
  const std::string name = PictureName + TwoDigits(CurrentFrame);
  PictureIndex = IsJpegName(PictureName) ? pictures->IndexOfJpg(name) : pictures->GetPicIndex(name);
}

bool KP_TLight::FrameDue(int32_t frameTime, int32_t& n) {
  const int64_t step = std::max(frameTime, 1);
  const int64_t elapsed = Since(FrameTick);
  if (elapsed < step) return false;
  // Rounds up and takes one off: at 40 ms a frame, 50 ms elapsed gives 1 and 100 ms gives 2, while
  // exactly 40 ms gives 0 and still restarts the frame tick. On a false return n is left
  // untouched.
  n = static_cast<int32_t>((elapsed + step - 1) / step - 1);
  FrameTick = BattleLightNow();
  return true;
}

bool KP_TLight::FrameTimer(int32_t ms) {
  // Strictly more than ms must have passed, whereas FrameDue already fires on equality.
  if (Since(FrameTick) <= ms) return false;
  FrameTick = BattleLightNow();
  return true;
}

void KP_TLight::Finish(TBattleStage& stage) {
  State = kLightFinished;
  stage.SetStageMotion(false);
}

void KP_TLight::AdvanceFrames(TBattleStage& stage) {
  int32_t n = 0;
  const bool forward = !Reversed;
  // A loop counted at the end of the strip; true when the light finished.
  auto countLoop = [&] {
    // RepeatsDone starts at 1, so the count is of passes begun: with RepeatCount 3 the ends of the
    // strip raise it to 2, 3 and 4, and the light finishes after the third pass.
    ++RepeatsDone;
    CurrentFrame = FirstFrame;
    if (RepeatsDone > RepeatCount) {
      Finish(stage);
      return true;
    }
    return false;
  };
  auto stepBack = [&] {
    if (!FrameDue(FrameTime, n)) return;
    if (CurrentFrame == 0) CurrentFrame = 1;
    // CurrentFrame is an unsigned byte; the clamp stops a large n from wrapping below 0 to a high
    // frame.
    CurrentFrame = ClampFrame(CurrentFrame - n);
  };
  switch (AnimMode) {
    case 1:
      // Mode 1 loops. The end is tested before the frame clock, so a tick that finds the last
      // frame showing rewinds at once. RepeatCount 0 loops without limit and may still advance in
      // the same tick.
      if (forward ? CurrentFrame >= LastFrame : CurrentFrame < LastFrame) {
        if (RepeatCount != 0) {
          countLoop();
          return;
        }
        CurrentFrame = FirstFrame;
      }
      if (forward) {
        if (FirstFrame != LastFrame && FrameDue(FrameTime, n))
          CurrentFrame = ClampFrame(std::min<int32_t>(CurrentFrame + n, LastFrame));
      } else {
        stepBack();
      }
      return;
    case 2:
      // Mode 2 plays to the end and holds there. It does not call Finish, so the light keeps
      // running until its movement or a caller ends it.
      if (forward) {
        if (CurrentFrame > LastFrame) CurrentFrame = LastFrame;
        if (FrameDue(FrameTime, n)) CurrentFrame = ClampFrame(std::min<int32_t>(CurrentFrame + n, CapFrame));
      } else {
        if (CurrentFrame < LastFrame) CurrentFrame = LastFrame;
        stepBack();
      }
      return;
    case 3:
      // Mode 3 plays once. The end is recognised by a frame beyond LastFrame, and CurrentFrame is
      // rewound so that no frame number outside the strip is left behind.
      if (forward ? CurrentFrame > LastFrame : CurrentFrame < LastFrame) {
        Finish(stage);
        CurrentFrame = FirstFrame;
        return;
      }
      if (!forward) {
        stepBack();
      } else if (FrameDue(FrameTime, n) && CurrentFrame <= CapFrame) {
        const int32_t next = CurrentFrame + n;
        // Going one past CapFrame is deliberate, as it trips the end test above. With cap and last
        // frame 8, frame 7 and n = 3 give 9, and the next tick finishes the light.
        CurrentFrame = ClampFrame(next > CapFrame ? CapFrame + 1 : next);
      }
      return;
    case 4:
      // Mode 4 does not advance frames itself; it pulls a frame that is too high back to CapFrame
      // when the timer fires.
      if (FrameTimer(std::max(FrameTime, 1)) && CurrentFrame > CapFrame) CurrentFrame = CapFrame;
      return;
    default:
      return;
  }
}

void KP_TLight::StartWhenDue(int32_t step) {
  if (State != kLightWaiting) return;
  // While the light waits, StartTick marks the beginning of the wait; once it starts, the same
  // field marks the beginning of the run.
  if (!TriggerDue(Trigger, step, Since(StartTick))) return;
  State = kLightRunning;
  Restart();
  StartTick = BattleLightNow();
}

void KP_TLight::ScheduleChildren(int32_t step) {
  for (int32_t i = 1; i <= ChildCount && static_cast<size_t>(i) < Children.size(); ++i) {
    KP_TLight& child = *Children[static_cast<size_t>(i)];
    if (child.State != kLightWaiting) continue;
    // A child waits twice. A trigger of 0 to 100 is a step; once that step is reached it is
    // replaced by a random delay, so children sharing one step do not all start together. Later
    // ticks see a trigger above 100 and go to StartWhenDue.
    if (child.Trigger >= 0 && child.Trigger <= 100) {
      if (step < child.Trigger) continue;
      // From now on it waits by time: 101 ms and up.
      child.StartTick = BattleLightNow();
      child.Trigger = 101 + platform::Random(ChildDelaySpread);
      continue;
    }
    child.StartWhenDue(step);
  }
}

void KP_TLight::Tick(TBattleStage& stage, int32_t step) {
  // Read once, so the whole tick treats the light as the same kind.
  const bool spray = Kind == 5 || Kind == 6;
  if (State == kLightRunning) {
    AdvanceFrames(stage);
    if (spray)
      for (int32_t i = 1; i <= ChildCount && static_cast<size_t>(i) < Children.size(); ++i)
        if (Children[static_cast<size_t>(i)]->State == kLightRunning)
          Children[static_cast<size_t>(i)]->AdvanceFrames(stage);
  }
  // Refreshed before Move because the screen point is the position minus this scroll; an old value
  // would let the light drift while the ground scrolls.
  if (const KP_TBattleGround* ground = stage.Ground()) {
    ViewX = ground->ScrollX;
    ViewY = ground->ScrollY;
  }
  Move(stage);
  // Children move whatever the parent's State, since Move checks each child's own. Their frames,
  // however, advance only while the parent runs.
  if (spray)
    for (int32_t i = 1; i <= ChildCount && static_cast<size_t>(i) < Children.size(); ++i) {
      KP_TLight& child = *Children[static_cast<size_t>(i)];
      child.ViewX = ViewX;
      child.ViewY = ViewY;
      child.Move(stage);
    }
  StartWhenDue(step);
  if (spray) ScheduleChildren(step);
}

bool KP_TLight::Moves() const {
  // For other kinds the second character of the picture name decides: '1' and '5' travel. '5' also
  // selects pictures by direction in MoveProjectile.
  if (Kind == 6) return true;
  return PictureName.size() >= 2 && (PictureName[1] == '1' || PictureName[1] == '5');
}

void KP_TLight::SetSegment(TPoint from, TPoint to) {
  // The segment is latched until SegmentSet is cleared on arrival. A homing target that moves
  // meanwhile changes the stored path point but does not bend the segment under way.
  if (SegmentSet) return;
  SegFromX = from.X;
  SegFromY = from.Y;
  SegToX = to.X;
  SegToY = to.Y;
  SegDX = std::abs(to.X - from.X);
  SegDY = std::abs(to.Y - from.Y);
  SegmentLength = BattleLightNearest(std::hypot(static_cast<double>(SegDX), static_cast<double>(SegDY)));
  SegmentSet = 1;
}

int32_t KP_TLight::AxisStep(bool xAxis) {
  // The longer axis moves at full Speed (pixels per ms) and the other is scaled by the slope, so
  // both arrive at about the same time. With SegDX 300, SegDY 100, Speed 0.5 and 20 ms, x moves 10
  // and y moves 3. Equal lengths count x as the longer axis.
  const bool major = xAxis ? SegDX >= SegDY : SegDY > SegDX;
  uint32_t& tick = xAxis ? TickX : TickY;
  const uint32_t now = BattleLightNow();
  int32_t s = BattleLightNearest(static_cast<uint32_t>(now - tick) * Speed);
  // Each call uses up the elapsed time of its axis, so call it once per axis and move.
  tick = now;
  // The small addend avoids dividing by zero on a segment without length.
  if (!major) s = BattleLightNearest(s * (xAxis ? SegDX / (SegDY + 0.0001) : SegDY / (SegDX + 0.0001)));
  return xAxis ? BattleLightStepTowards(PosX, SegToX, s) : BattleLightStepTowards(PosY, SegToY, s);
}

void KP_TLight::PlainMove() {
  const int32_t x = AxisStep(true);
  PosY = AxisStep(false);
  PosX = x;
  ScreenX = PosX - ViewX;
  ScreenY = PosY - ViewY;
  FollowBox();
}

void KP_TLight::ViewMove(TBattleStage& stage) {
  KP_TBattleGround* ground = stage.Ground();
  if (!ground) {
    PlainMove();
    return;
  }
  // The ground gets the speed and extents of this segment before its camera steps are called.
  ground->FollowSpeed = Speed;
  ground->MoveDX = SegDX;
  ground->MoveDY = SegDY;
  ViewX = ground->ScrollX;
  ViewY = ground->ScrollY;
  const int32_t halfW = stage.ScreenWidth() / 2, halfH = stage.ScreenHeight() / 2;
  // Where the view holds the light moves itself; elsewhere the view steps.
  int32_t newX = 0, newY = 0;
  // Each axis is decided separately, so a light can cross the screen sideways while the view
  // scrolls vertically with it.
  if (ground->FollowTestX(PosX, SegToX, ScreenX, FollowModeX)) {
    newX = AxisStep(true);
  } else {
    newX = ground->CameraStepX(PosX, SegToX, 0, 1, 0, TickX);
    // The camera step is a view centre: on a screen 800 wide, a step to 1000 sets the scroll to
    // 600, which puts the light at screen x 400.
    ground->ScrollX = newX - halfW;
    FollowModeX = 0;
    // The view covered this time, so the tick is moved on; otherwise a later AxisStep would count
    // it again.
    TickX = BattleLightNow();
  }
  if (ground->FollowTestY(PosY, SegToY, ScreenY, FollowModeY)) {
    newY = AxisStep(false);
  } else {
    newY = ground->CameraStepY(PosY, SegToY, 0, 1, 0, TickY);
    ground->ScrollY = newY - halfH;
    FollowModeY = 0;
    TickY = BattleLightNow();
  }
  // Read again because the steps above may have scrolled the ground.
  ViewX = ground->ScrollX;
  ViewY = ground->ScrollY;
  // Mode 0 pins the light to the middle of the screen and derives its fight position from the
  // scroll, not the other way round.
  if (FollowModeX == 0) {
    PosX = halfW + ViewX;
    ScreenX = halfW;
  } else {
    PosX = newX;
    ScreenX = PosX - ViewX;
  }
  if (FollowModeY == 0) {
    PosY = halfH + ViewY;
    ScreenY = halfH;
  } else if (FollowModeY == 3) {
    PosY = newY + ViewY;
    ScreenY = PosY;
  } else {
    PosY = newY;
    ScreenY = PosY - ViewY;
  }
  FollowBox();
}

void KP_TLight::ApplyArc() {
  if (ArcScale == 0) {
    ArcHeight = 0;
    return;
  }
  // Height follows the distance still to go. Halfway, u is 180 and h is 180 - 97.2, rounded to 83;
  // with a quarter left, u is 90 and h is 66; at both ends it is 0. ArcScale multiplies the
  // result.
  const int32_t d =
      BattleLightNearest(std::hypot(static_cast<double>(SegToX) - PosX, static_cast<double>(SegToY) - PosY));
  const int32_t u = BattleLightNearest((0.5 - std::abs(d / (SegmentLength + 0.001) - 0.5)) * 360);
  const int32_t h = BattleLightNearest(u - 0.003 * u * u);
  ArcHeight = BattleLightNearest(h * static_cast<double>(ArcScale));
  // Only the screen point is lifted. PosY stays on the straight line, so the arrival test still
  // works, and since each move recomputes ScreenY the offsets do not add up.
  ScreenY += ArcSide == 0 ? -ArcHeight : ArcHeight;
}

void KP_TLight::Home(TBattleStage& stage) {
  const std::optional<TPoint> target = stage.HomingPoint(TargetSlot);
  // When the stage gives no target the path stays as it is, and the light flies on to the last
  // known point.
  if (!target) return;
  PointCount = 2;
  SetPoint(PointIndex + 1, {target->X, target->Y - kHomingLift});
}

void KP_TLight::DirectionMove(TBattleStage& stage, TPoint oldScreen) {
  // The direction comes from the screen points before and after the move, so it includes the arc
  // and any scrolling.
  const int32_t d = world::ScreenFacing16(oldScreen.X, oldScreen.Y, ScreenX, ScreenY);
  media::TQo_CachePicDB* pictures = stage.Pictures();
  if (!pictures) return;
  // Here the two digits after the four-character stem are a direction, not a frame, which is why
  // CurrentFrame is put back to FirstFrame below.
  const std::string name = PictureName.substr(0, 4) + TwoDigits(d);
  int32_t index = pictures->GetPicIndex(name);
  if (index < 0) {
    media::LoadPicture(*pictures, name, 0, 0, 1);
    index = pictures->GetPicIndex(name);
    if (index >= 0) stage.ListLightPicture(name, false);
  }
  PictureIndex = index;
  PicWidth = pictures->GetPicWidth(index);
  PicHeight = pictures->GetPicHeight(index);
  if (CurrentFrame < kLightFrames) {
    FrameWidths[CurrentFrame] = PicWidth;
    FrameHeights[CurrentFrame] = PicHeight;
  }
  SourceRect = {0, 0, PicWidth, PicHeight};
  CurrentFrame = FirstFrame;
}

// Kinds 1 and 3: along the path once, then a burst on the last point.
void KP_TLight::MoveAlongPath(TBattleStage& stage, bool homing) {
  if (homing) Home(stage);
  if (PointCount < 2 || PointIndex >= PointCount) return;
  SetSegment(Point(PointIndex), Point(PointIndex + 1));
  if (FollowView && stage.ViewFollowAllowed(OwnerSlot))
    ViewMove(stage);
  else
    PlainMove();
  // Only the longer axis is tested, because rounding can leave the shorter one a little off its
  // end.
  const bool arrived = SegDX >= SegDY ? PosX == SegToX : PosY == SegToY;
  if (!arrived) return;
  ++PointIndex;
  SegmentSet = 0;
  if (PointIndex >= PointCount) {
    // Kind 0 makes Move hold the light on the last path point. State stays running, so the burst
    // plays until AdvanceFrames ends it.
    Kind = 0;
    PointIndex = PointCount;
  }
}

// Kinds 2, 4, 5 and 6: along the path once, then finished.
void KP_TLight::MoveProjectile(TBattleStage& stage, bool homing) {
  if (!Moves()) return;
  if (homing) Home(stage);
  if (PointCount < 2 || PointIndex >= PointCount) return;
  SetSegment(Point(PointIndex), Point(PointIndex + 1));
  // Kept before the move, since DirectionMove needs the point the light came from.
  const TPoint oldScreen{ScreenX, ScreenY};
  if (FollowView && stage.ViewFollowAllowed(OwnerSlot))
    ViewMove(stage);
  else
    PlainMove();
  ApplyArc();
  if (PictureName.size() >= 2 && PictureName[1] == '5' && Kind != 6) DirectionMove(stage, oldScreen);
  // Needed again after ApplyArc, as the move set Box from the ScreenY without the arc.
  FollowBox();
  const bool arrived = SegDX >= SegDY ? PosX == SegToX : PosY == SegToY;
  if (!arrived) return;
  PointIndex = std::min(PointIndex + 1, PointCount);
  SegmentSet = 0;
  // Stage motion is released at the end of each segment, not just the last one.
  stage.SetStageMotion(false);
  if (PointIndex >= PointCount) State = kLightFinished;
}

void KP_TLight::Move(TBattleStage& stage) {
  if (State != kLightRunning || Kind > kMaxMovingKind) return;
  switch (Kind) {
    case 0: {
      // Recomputed each tick so a standing light stays on its spot of the ground as the view
      // scrolls. The clamp keeps Point from throwing.
      const TPoint p = Point(std::clamp(PointIndex, 0, kLightPathPoints));
      PosX = p.X;
      PosY = p.Y;
      ScreenX = ScreenFixed ? p.X : p.X - ViewX;
      ScreenY = ScreenFixed ? p.Y : p.Y - ViewY;
      FollowBox();
      return;
    }
    case 1:
    case 3:
      MoveAlongPath(stage, Kind == 3);
      return;
    default:
      MoveProjectile(stage, Kind == 4);
      return;
  }
}

void KP_TLight::SpawnChildren(TBattleStage& stage) {
  if (Kind != 5 && Kind != 6) return;
  if (ChildCount < 0) throw RangeFault("light children " + std::to_string(ChildCount));
  Children.clear();
  // One more than ChildCount because the loops that run children count from 1; element 0 is built
  // but not ticked.
  Children.resize(static_cast<size_t>(ChildCount) + 1);
  for (auto& child : Children) child = std::make_unique<KP_TLight>();
  const TPoint start = Point(1), end = Point(2);
  // Centres the random offset on zero: s = 10 asks for Random(21) and takes 10 off.
  auto spread = [](int32_t s) { return platform::Random(2 * s + 1) - s; };
  for (int32_t i = 0; i <= ChildCount; ++i) {
    KP_TLight& child = *Children[static_cast<size_t>(i)];
    child.Restart();
    const TPoint from{start.X + spread(StartSpread), start.Y + spread(StartSpread)};
    const TPoint to{end.X + spread(EndSpread), end.Y + spread(EndSpread)};
    // The random picks for speed, trigger and frame time are written to the parent's own fields
    // and passed on from there, so the parent ends up with the last child's values. A range
    // applies only if both its ends are nonzero; otherwise the parent's value is used. Speeds are
    // divided by 1000 to get pixels per ms.
    if (SpeedMin != 0 && SpeedMax != 0) Speed = (SpeedMin + platform::Random(std::abs(SpeedMax - SpeedMin))) / 1000.0;
    if (ChildDelay != 0 && ChildDelaySpread != 0) Trigger = ChildDelay;
    if (FrameTimeMin != 0 && FrameTimeMax != 0)
      FrameTime = FrameTimeMin + 1 + platform::Random(std::abs(FrameTimeMax - FrameTimeMin));
    // Name and ScreenFixed must be copied before Setup, which looks up the picture and places the
    // box. FollowView is not copied, so children leave the view alone.
    child.PictureName = PictureName;
    child.RepeatCount = RepeatCount;
    child.ArcScale = ArcScale;
    child.FigureSide = FigureSide;
    child.ArcSide = ArcSide;
    child.Scale = Scale;
    child.StartSpread = StartSpread;
    child.EndSpread = EndSpread;
    child.SpeedMin = SpeedMin;
    child.SpeedMax = SpeedMax;
    child.FrameTimeMin = FrameTimeMin;
    child.FrameTimeMax = FrameTimeMax;
    child.ChildDelay = ChildDelay;
    child.ChildDelaySpread = ChildDelaySpread;
    child.PictureLoaded = PictureLoaded;
    child.PictureKind = PictureKind;
    child.ScreenFixed = ScreenFixed;
    child.SetPoint(1, from);
    child.SetPoint(2, to);
    child.PointCount = 2;
    child.Setup(stage, CapFrame, FirstFrame, LastFrame, from.X, from.Y, Level, Speed, FrameTime, AnimMode, Kind,
                Trigger);
  }
  // With 256 children or more, kind 6 keeps the straight two-point paths set above.
  if (Kind != 6 || ChildCount >= kMaxCurvedChildren) return;
  CurvePoints.assign(static_cast<size_t>(ChildCount), {});
  CurvePaths.assign(static_cast<size_t>(ChildCount), {});
  auto shifted = [](TPoint p) { return TPoint{p.X - kCurveShift.X, p.Y - kCurveShift.Y}; };
  for (int32_t i = 0; i < ChildCount; ++i) {
    KP_TLight& child = *Children[static_cast<size_t>(i) + 1];
    TQo_Points& control = CurvePoints[static_cast<size_t>(i)];
    // The curve leaves from the shared start, is bent by the child's scattered start as middle
    // control point and ends at the child's own end.
    control.Points = {shifted(start), shifted(child.Point(1)), shifted(child.Point(2))};
    TQo_Points& curve = CurvePaths[static_cast<size_t>(i)] = BezierPoints(control, kCurvePoints);
    for (int32_t p = 0; p < kCurvePoints; ++p) {
      // The curve must hold at least kCurvePoints points, as the index is not checked. The shift
      // taken off the control points is added back here, so both places have to use the same
      // constant.
      const TPoint c = curve.Points[static_cast<size_t>(p)];
      child.SetPoint(p + 1, {c.X + kCurveShift.X, c.Y + kCurveShift.Y});
    }
    child.PointCount = kCurvePoints;
  }
}

std::string KP_TLight::DrawnName() const {
  // A kind 6 light that has reached its last point drops the direction and uses the plain name and
  // frame.
  if (Kind != 6 || PointIndex >= PointCount) return PictureName + TwoDigits(CurrentFrame);
  std::string base;
  if (PictureName.size() >= 2 && PictureName[1] == '5') {
    base = PictureName.substr(0, 4) + TwoDigits(world::ScreenFacing16(SegFromX, SegFromY, SegToX, SegToY));
  } else {
    // Up to five characters after the first are read as the light's number, with 0 when they are
    // not a number.
    const int32_t number = base::StrToIntDef(PictureName.size() > 1 ? PictureName.substr(1, 5) : "", 0);
    const int32_t d = world::ScreenFacing8(SegFromX, SegFromY, SegToX, SegToY);
    base = MakeLightName(number, DirectionToSuffix(d));
  }
  return base + TwoDigits(CurrentFrame);
}

void KP_TLight::DrawPicture(TBattleStage& stage, int32_t shiftY) {
  media::TQo_CachePicDB* pictures = stage.Pictures();
  if (!pictures) return;
  const std::string name = DrawnName();
  const bool jpeg = IsJpegName(PictureName) && Kind != 6;
  auto find = [&] { return jpeg ? pictures->IndexOfJpg(name) : pictures->GetPicIndex(name); };
  // Records keep their index for the database's life: the last name's index
  // serves until the name changes.
  int32_t index = name == drawnName_ && pictures == drawnFrom_ ? drawnIndex_ : find();
  // A cached index of -1 comes through here too, so a failed load is tried again on the next draw.
  if (index < 0) {
    media::LoadPicture(*pictures, name, jpeg ? 1 : 0, 0, 1);
    index = find();
    if (index >= 0) stage.ListLightPicture(name, jpeg);
  }
  drawnName_ = name;
  drawnFrom_ = pictures;
  drawnIndex_ = index;
  if (index < 0) return;
  PictureIndex = index;
  if (!jpeg) {
    PicWidth = pictures->GetPicWidth(index);
    PicHeight = pictures->GetPicHeight(index);
    // The top left pixel chooses the drawing mode: nonzero means additive, zero means the plain
    // draw.
    PictureKind = pictures->GetPixel(index, 0, 0) != 0 ? 1 : 0;
  } else {
    PicWidth = media::GetJpgGridWidth(*pictures, index);
    PicHeight = media::GetJpgGridHeight(*pictures, index);
    PictureKind = 1;
    stage.SetStageMotion(true);
  }
  // CurrentFrame can go up to 255, while sizes are recorded only for frames 0 to 30.
  if (CurrentFrame < kLightFrames) {
    FrameWidths[CurrentFrame] = PicWidth;
    FrameHeights[CurrentFrame] = PicHeight;
  }
  SourceRect = {0, 0, PicWidth, PicHeight};
  PictureLoaded = 1;
  TPoint at{Box.X - PicWidth / 2, Box.Y - PicHeight / 2};
  // ScreenFixed lights take no shake, camera or shiftY.
  if (!ScreenFixed) {
    const TPoint shake = stage.ShakeOffset(), camera = stage.Camera();
    at = {at.X + shake.X - camera.X, at.Y + shake.Y - camera.Y + shiftY};
  }
  const auto percent = static_cast<uint16_t>(Scale <= 0 ? 100 : Scale);
  if (jpeg)
    pictures->DrawJpgGridScaled(index, at.X, at.Y, SourceRect, percent);
  else if (PictureKind == 1)
    pictures->DrawScaledAdditive(index, at.X, at.Y, SourceRect, kAdditiveLevel, percent);
  else
    pictures->DrawScaled(index, at.X, at.Y, SourceRect, percent);
}

void KP_TLight::Draw(TBattleStage& stage, int32_t shiftY) {
  try {
    // A nonzero FigureSlot hands the drawing to the stage, so no picture is looked up here.
    if (FigureSlot != 0) {
      stage.SetStageMotion(true);
      stage.DrawFigure(*this);
      return;
    }
    DrawPicture(stage, shiftY);
  } catch (const std::exception& fault) {
    // The fault ends this light's draw only; the caller can go on with the next light.
    platform::LogWarning(std::string("battle light ") + PictureName + ": " + fault.what());
  }
}

}  // namespace fight
