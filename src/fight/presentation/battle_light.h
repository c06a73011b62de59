#pragma once
// A battle light (KP_TLight): one animated effect sprite of a skill, a spark,
// a projectile, a burst at the target, a spray of many small sprites or the
// figure of a fighter. It waits for its step-or-time trigger, then animates
// its frames and travels its path (straight, on an arc, homing on a target,
// or along curves) and draws from its picture family. Distinct from the
// picture subsystem's general effect sprite (media::TLight).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"
#include "fight/presentation/effect_geometry.h"

namespace media {
class TQo_CachePicDB;
}

namespace fight {

class TBattleStage;

inline constexpr int32_t kLightPathPoints = 200;  // path points 1..200
inline constexpr int32_t kLightFrames = 31;       // frame sizes recorded for 0..30

enum TLightState : uint8_t { kLightWaiting = 0, kLightRunning = 1, kLightFinished = 2 };

class KP_TLight {
 public:
  // KP_TLight.Create: tick counts now; cap, current, first and last frame 1;
  // one path point; Level 255.
  KP_TLight();
  ~KP_TLight();
  KP_TLight(const KP_TLight&) = delete;
  KP_TLight& operator=(const KP_TLight&) = delete;

  // Stores the values, copies the ground's scroll, puts the light on (startX,
  // startY), waiting, at FirstFrame, and looks its picture up.
  void Setup(TBattleStage& stage, uint8_t capFrame, uint8_t firstFrame, uint8_t lastFrame, int32_t startX,
             int32_t startY, uint8_t level, double speed, int32_t frameTime, uint8_t animMode, uint8_t kind,
             int32_t trigger);
  // Back to the first segment and repeat, every tick count now. Also known as Start.
  void Restart();
  // Kinds 5 and 6: ChildCount + 1 children with random start and end points.
  void SpawnChildren(TBattleStage& stage);
  // One frame with the motion's current step. Also known as SyncFrame.
  void Tick(TBattleStage& stage, int32_t step);
  // Draws the light; faults while drawing are swallowed. Also known as DrawStep.
  void Draw(TBattleStage& stage, int32_t shiftY);
  // PictureIndex of PictureName + CurrentFrame ("%.2d"); "AJ" names among the
  // JPEG grid pictures.
  void SelectPicture(TBattleStage& stage);
  // False before frameTime ms passed since the last frame tick; otherwise n =
  // ceil(elapsed / frameTime) - 1 and the frame tick becomes now. A frame
  // time below 1 counts as 1.
  bool FrameDue(int32_t frameTime, int32_t& n);
  // True (and the frame tick now) once more than ms passed since it.
  bool FrameTimer(int32_t ms);

  // Path point i (1..200) in fight coordinates; RangeFault outside 0..200.
  void SetPoint(int32_t i, TPoint p);
  TPoint Point(int32_t i) const;
  // Points 1..n from a list numbered from 1 (element 0 ignored), PointCount n.
  void SetPath(const std::vector<TPoint>& points, int32_t n, TPoint offset);

  // ---- fields, in declared order
  std::array<int32_t, kLightFrames> FrameHeights{}, FrameWidths{};
  std::string PictureName;
  uint8_t FollowView = 0;
  int32_t PictureIndex = -1;
  uint8_t SegmentSet = 0;
  int32_t FrameTime = 0;
  uint8_t CapFrame = 1, FirstFrame = 1, LastFrame = 1, CurrentFrame = 1;
  int32_t ScreenX = 0, ScreenY = 0;
  int32_t ViewX = 0, ViewY = 0;
  int32_t SegFromX = 0, SegFromY = 0, SegToX = 0, SegToY = 0;
  int32_t PosX = 0, PosY = 0;
  uint8_t Level = 255;
  int32_t PicHeight = 0, PicWidth = 0;
  uint8_t AnimMode = 0;
  uint8_t Kind = 0;
  TRect SourceRect;
  TPoint Box;
  double Speed = 0;
  uint8_t PictureLoaded = 0;
  // Tick counts, compared by modular subtraction.
  uint32_t FrameTick = 0, TickX = 0, TickY = 0, StartTick = 0;
  uint8_t Reversed = 0;
  uint8_t State = kLightWaiting;
  int32_t Trigger = 0;
  int32_t SegmentLength = 0;
  int32_t SegDX = 0, SegDY = 0;
  int32_t RepeatsDone = 1, RepeatCount = 0;
  int32_t PointCount = 1;
  int32_t PointIndex = 0;
  uint8_t PictureKind = 0;  // 1 additive (or a JPEG grid for "AJ"), 0 keyed
  uint8_t FigureSide = 0;
  uint8_t FollowModeX = 0, FollowModeY = 0;
  int32_t ArcHeight = 0;
  float ArcScale = 0;
  uint8_t ArcSide = 0;  // 0 raises, 1 lowers
  int16_t Scale = 0;    // percent, 0 = 100
  uint8_t OwnerSlot = 0, TargetSlot = 0, FigureSlot = 0;
  std::vector<std::unique_ptr<KP_TLight>> Children;  // 0..ChildCount; 1..ChildCount used
  int32_t ChildCount = 0;
  int32_t StartSpread = 0, EndSpread = 0;
  int32_t SpeedMin = 0, SpeedMax = 0;  // px per second
  int32_t FrameTimeMin = 0, FrameTimeMax = 0;
  int32_t ChildDelay = 0, ChildDelaySpread = 0;
  uint8_t ScreenFixed = 0;
  std::vector<TQo_Points> CurvePoints, CurvePaths;  // kind 6, per child

 private:
  void AdvanceFrames(TBattleStage& stage);
  void Move(TBattleStage& stage);
  void StartWhenDue(int32_t step);
  void ScheduleChildren(int32_t step);
  void Finish(TBattleStage& stage);
  void FollowBox();
  void SetSegment(TPoint from, TPoint to);
  int32_t AxisStep(bool xAxis);
  void PlainMove();
  void ViewMove(TBattleStage& stage);
  void ApplyArc();
  void DirectionMove(TBattleStage& stage, TPoint oldScreen);
  void MoveAlongPath(TBattleStage& stage, bool homing);
  void MoveProjectile(TBattleStage& stage, bool homing);
  void Home(TBattleStage& stage);
  bool Moves() const;
  void DrawPicture(TBattleStage& stage, int32_t shiftY);
  std::string DrawnName() const;

  std::vector<TPoint> points_ = std::vector<TPoint>(2);
  std::string drawnName_;
  const media::TQo_CachePicDB* drawnFrom_ = nullptr;
  int32_t drawnIndex_ = -1;
};

}  // namespace fight
