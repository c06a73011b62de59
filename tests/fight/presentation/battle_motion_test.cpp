// Battle motions: the approach to the path, the steps along it (the hold at
// two equal points), the return, view following switched off, leap poses and
// the after-image interval.
#include "fight/presentation/battle_motion.h"

#include "presentation_fixture.h"

namespace fight_presentation_test {
namespace {

using fight::KP_TBattleMotion;

// Drives a KP_TBattleMotion by hand on a test clock and a fake stage, then checks its fields and
// what the stage recorded. Lay fills the path and its steps; a test then advances the clock and
// calls FollowPath, which moves the position by the time elapsed. At the first path point the
// motion goes from approach to steps, and from there StepAdvance has to run as well to end each
// step. ApplyApproach and ReturnMove pass poses and positions on to the stage.
class BattleMotions : public PresentationTest {
 protected:
  // Standing at (0, 0); path points 1..n; one step per point.
  static void Lay(KP_TBattleMotion& m, std::vector<TPoint> points, int32_t duration = 0) {
    m.FighterSlot = 3;
    m.PointCount = static_cast<int32_t>(points.size());
    m.StepCount = m.PointCount;
    // Path and the step arrays are filled from index 1. Path[0] is left alone, and the tests count
    // on it being the standing point (0, 0).
    for (size_t i = 0; i < points.size(); ++i) {
      m.Path[i + 1] = points[i];
      m.StepSpeeds[i + 1] = 1.0;
      m.StepDurations[i + 1] = duration;
    }
  }
  // Frames of 30 ms until the motion reaches path point `index`, at most `frames`.
  int RunTo(KP_TBattleMotion& m, int32_t index, int frames = 50) {
    // The index is checked before a frame is run, so the result is the number of frames used: 0
    // when the motion is already there, -1 when the loop runs out.
    for (int f = 0; f < frames; ++f) {
      if (m.PointIndex >= index) return f;
      Advance(30);
      m.FollowPath(stage_);
      if (m.Mode == fight::kModeSteps) m.StepAdvance();
    }
    return -1;
  }
};

TEST_F(BattleMotions, RunsToThePathThenStepsAlongIt) {
  KP_TBattleMotion m;
  Lay(m, {{60, 0}, {90, 0}});
  Advance(50);
  m.FollowPath(stage_);
  EXPECT_EQ(m.PosX, 30);  // running at 0.6 px per ms
  EXPECT_EQ(m.Mode, fight::kModeApproach);
  // The first 50 ms covered 30 of the 60 px; these 50 ms land exactly on point 1, which switches
  // the mode and opens step 1.
  Advance(50);
  m.FollowPath(stage_);
  EXPECT_EQ(m.PosX, 60);
  EXPECT_EQ(m.Mode, fight::kModeSteps);
  EXPECT_EQ(m.PointIndex, 1);
  EXPECT_EQ(m.StepIndex, 1);
  EXPECT_EQ(m.Stepped, 1);
  m.StepAdvance();  // a step of no duration ends at once
  EXPECT_EQ(m.StepIndex, 2);
  EXPECT_EQ(m.Stepped, 0);
  // One 30 ms frame covers the 30 px from 60 to 90, so point 2 is reached after a single pass.
  EXPECT_EQ(RunTo(m, 2), 1);  // 30 px at 1 px per ms
  m.StepAdvance();
  EXPECT_TRUE(m.PathDone);
  EXPECT_TRUE(m.StepsDone);
  // The index ends one past StepCount, which is 2 here.
  EXPECT_EQ(m.StepIndex, 3);
}

TEST_F(BattleMotions, AStepWaitsForItsDuration) {
  KP_TBattleMotion m;
  Lay(m, {{30, 0}, {60, 0}}, 100);
  Advance(50);
  m.FollowPath(stage_);
  ASSERT_EQ(m.PointIndex, 1);
  // One ms short of the duration keeps the step open; at exactly 100 ms it ends.
  Advance(99);
  m.StepAdvance();
  EXPECT_EQ(m.StepIndex, 1);
  Advance(1);
  m.StepAdvance();
  EXPECT_EQ(m.StepIndex, 2);
  EXPECT_EQ(m.CarryX, 100);
}

// The hold runs on the clock: no sleep, the frame goes on.
TEST_F(BattleMotions, TwoEqualPathPointsHoldTheStepsSeventyMilliseconds) {
  KP_TBattleMotion m;
  Lay(m, {{30, 0}, {30, 0}, {60, 0}});
  Advance(50);
  m.FollowPath(stage_);
  // Ends step 1, which has no duration, so that only the equal points 1 and 2 can keep the motion
  // back.
  m.StepAdvance();
  ASSERT_EQ(m.PointIndex, 1);
  const uint32_t before = clock_.TickCount();
  m.FollowPath(stage_);
  EXPECT_EQ(clock_.TickCount(), before);
  EXPECT_EQ(m.PointIndex, 1);
  // 69 ms still holds and the 70th releases, counted from the reading in `before`.
  Advance(69);
  m.FollowPath(stage_);
  EXPECT_EQ(m.PointIndex, 1);
  Advance(1);
  m.FollowPath(stage_);
  EXPECT_EQ(m.PointIndex, 2);
}

TEST_F(BattleMotions, WithoutTheViewSwitchesAFollowingMoveEndsAtOnce) {
  KP_TBattleMotion m;
  Lay(m, {{300, 0}});
  m.FollowView = 1;
  stage_.FollowAllowed = true;
  stage_.Switches_ = {false, false, true};
  // At running speed 30 ms would cover only 18 of the 300 px. The point is counted as reached all
  // the same, and the position stays at 0.
  Advance(30);
  m.FollowPath(stage_);
  EXPECT_EQ(m.PointIndex, 1);
  EXPECT_EQ(m.PosX, 0);
}

TEST_F(BattleMotions, ApproachPosesByStyle) {
  struct Case {
    uint8_t style;
    bool robotHidden;
    std::vector<uint8_t> poses, states;
    std::vector<double> speeds;
  };
  // Style 0 runs at 0.6 and sets no state; style 1 leaps at 0.8. With the robot hidden the leap
  // keeps its speed but takes pose 2 and state 4.
  const Case cases[] = {
      {0, false, {2}, {}, {0.6}},
      {1, false, {10}, {0}, {0.8}},
      {1, true, {2}, {4}, {0.8}},
  };
  for (const Case& c : cases) {
    stage_ = FakeStage{};
    // The fresh stage has lost its database pointer, so it is set again for each case.
    stage_.Db = &Db();
    stage_.RobotHidden = c.robotHidden;
    KP_TBattleMotion m;
    Lay(m, {{100, 0}});
    m.ApproachStyle = c.style;
    m.ApproachArc = 1;
    // Some time has to pass before ApplyApproach, so that the leap is off the ground and its arc
    // height is above 0.
    Advance(30);
    m.FollowPath(stage_);
    m.ApplyApproach(stage_, true);
    EXPECT_EQ(stage_.Poses, c.poses) << int(c.style);
    EXPECT_EQ(stage_.States, c.states) << int(c.style);
    EXPECT_EQ(stage_.Speeds, c.speeds) << int(c.style);
    ASSERT_EQ(stage_.Placed.size(), 1u) << int(c.style);
    EXPECT_EQ(stage_.Arcs.size(), c.style == 1 ? 1u : 0u) << int(c.style);
    // A leap lifts the fighter by the arc's height, a run keeps him on the ground.
    const int32_t lift = c.style == 1 ? stage_.Arcs[0] : 0;
    if (c.style == 1) EXPECT_GT(lift, 0);
    EXPECT_EQ(stage_.Placed[0], (TPoint{m.ScreenX, m.ScreenY - lift})) << int(c.style);
  }
  // A path that starts on the standing point has no approach.
  stage_ = FakeStage{};
  KP_TBattleMotion still;
  Lay(still, {{0, 0}});
  still.ApplyApproach(stage_, true);
  EXPECT_TRUE(stage_.Placed.empty());
}

TEST_F(BattleMotions, RunsBackUntilTheStandingPointIsNoLongerAhead) {
  KP_TBattleMotion m;
  Lay(m, {{-90, 0}});
  // Puts the motion straight into the return, as if it had already run its path and stood on point
  // 1.
  m.PosX = -90;
  m.Mode = fight::kModeReturn;
  m.Started = 1;
  m.PointIndex = 1;
  Advance(100);
  m.ReturnMove(stage_, true);
  EXPECT_EQ(m.PosX, -30);
  EXPECT_EQ(stage_.Poses.back(), 6);  // running right
  EXPECT_EQ(m.Finished, 0);
  // Another 60 px from -30 would overshoot to 30; the position stops at the standing point instead
  // and the motion finishes.
  Advance(100);
  m.ReturnMove(stage_, true);
  EXPECT_EQ(m.PosX, 0);
  EXPECT_EQ(stage_.Poses.back(), 10);  // standing, facing 2
  EXPECT_EQ(m.Finished, 1);
  KP_TBattleMotion home;
  Lay(home, {{0, 0}});
  home.ReturnMove(stage_, true);
  EXPECT_EQ(home.Finished, 1);
  // The stage is shared by both motions, so this is the count of stands for the two together.
  EXPECT_EQ(stage_.Stands, 1);
}

TEST_F(BattleMotions, AfterImageIntervals) {
  struct Case {
    uint8_t mode, style;
    double stepSpeed;
    int32_t interval;
  };
  // Modes 0 and 2 are tried with a style, mode 1 with a step speed: 0.5 gives 60 ms, while 1.0 and
  // 0 both give 40.
  const Case cases[] = {{0, 0, 0, 50}, {0, 1, 0, 40}, {2, 1, 0, 40}, {1, 0, 0.5, 60}, {1, 0, 1.0, 40}, {1, 0, 0, 40}};
  for (const Case& c : cases) {
    KP_TBattleMotion m;
    Lay(m, {{10, 0}});
    m.Mode = c.mode;
    // Both styles get the same value, so the case holds whichever of them the mode reads.
    m.ApproachStyle = m.ReturnStyle = c.style;
    m.StepIndex = 1;
    m.StepSpeeds[1] = c.stepSpeed;
    m.CaptureAfterImage(stage_);
    EXPECT_EQ(m.ImageInterval, c.interval) << int(c.mode) << " " << int(c.style) << " " << c.stepSpeed;
  }
}

TEST_F(BattleMotions, AfterImagesFillTheFirstFreeSlot) {
  KP_TBattleMotion m;
  Lay(m, {{10, 0}});
  m.PosX = 120;
  m.PosY = 80;
  stage_.CameraPoint = {20, 30};
  Advance(50);
  m.CaptureAfterImage(stage_);
  ASSERT_EQ(m.AfterImages[1].Active, 1);
  // Images are kept in view coordinates: 120 - 20 = 100 across and 80 - 30 = 50 down.
  EXPECT_EQ(m.AfterImages[1].X, 100);
  EXPECT_EQ(m.AfterImages[1].Y, 50);
  EXPECT_EQ(m.AfterImages[1].Alpha, 200);
  // The inner division keeps its fraction: 30 / 1.667 = 18, plus 10. Whole-number division would
  // give 40.
  EXPECT_EQ(m.AfterImages[1].FadeStep, 28);  // 30 / (50 / 30) + 10
  // The next image is due at exactly 50 ms, not at 49, and goes to slot 2 because slot 1 is taken.
  Advance(49);
  m.CaptureAfterImage(stage_);
  EXPECT_EQ(m.AfterImages[2].Active, 0);
  Advance(1);
  m.CaptureAfterImage(stage_);
  EXPECT_EQ(m.AfterImages[2].Active, 1);
}

TEST_F(BattleMotions, ShadowLineModes) {
  KP_TBattleMotion m;
  Lay(m, {{10, 40}});
  m.ScreenX = 7;
  m.ScreenY = 20;
  m.ViewY = 5;
  m.ShadowMode = 0;
  m.UpdateShadow();
  // Mode 0 puts the shadow on the path point's line, 40 less ViewY 5; mode 1 uses ScreenY itself.
  EXPECT_EQ((TPoint{m.ShadowX, m.ShadowY}), (TPoint{7, 35}));
  m.ShadowMode = 1;
  m.UpdateShadow();
  EXPECT_EQ(m.ShadowY, 20);
}

}  // namespace
}  // namespace fight_presentation_test
