// The picture strips step by calls: each frame shows Delay + 1 calls, the
// strip stops on its last frame, rewinding passes -1 before it clamps, and
// the claw strips set their delay from the frame they step onto.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/framework/pic_strip.h"

namespace minigames {
namespace {

// The frame shown by each of Calls calls of DrawAndAdvance (or DrawAndRewind).
std::vector<int32_t> FramesShown(TPic& pic, int calls, bool rewind = false) {
  std::vector<int32_t> shown;
  for (int i = 0; i < calls; ++i) {
    if (rewind) {
      pic.DrawAndRewind(0, 0);
    } else {
      pic.DrawAndAdvance(0, 0, true);
    }
    shown.push_back(pic.SourceRect.Top / pic.FrameHeight);
  }
  return shown;
}

// A strip of 10-pixel frames with a picture to draw (no database: nothing
// reaches a surface, the counters still move).
TPic Strip(int32_t lastFrame, int32_t delay) {
  TPic pic;
  pic.SetStrip(20, 10, 10, lastFrame);
  pic.Delay = delay;
  pic.PicIndex = 0;
  return pic;
}

struct StripCase {
  std::string Name;
  int32_t LastFrame, Delay, StartFrame;
  bool Rewind;
  std::vector<int32_t> Shown;
};

TEST(PicStrip, FramesShownByCallsFollowTheDelay) {
  const std::vector<StripCase> cases = {
      {"delay 0 steps every call", 3, 0, 0, false, {0, 1, 2, 3, 3}},
      {"delay 1 shows each frame twice", 2, 1, 0, false, {0, 0, 1, 1, 2, 2, 2}},
      {"delay 4 shows each frame five times", 1, 4, 0, false, {0, 0, 0, 0, 0, 1, 1}},
      {"a frame set past the last draws the last", 2, 0, 7, false, {2, 2}},
      {"rewinding stays on 0 once it passed it", 2, 0, 2, true, {2, 1, 0, 0, 0}},
  };
  for (const StripCase& c : cases) {
    TPic pic = Strip(c.LastFrame, c.Delay);
    pic.Frame = c.StartFrame;
    EXPECT_EQ(FramesShown(pic, static_cast<int>(c.Shown.size()), c.Rewind), c.Shown) << c.Name;
  }
}

TEST(PicStrip, RewindLeavesMinusOneUntilTheNextCallClampsIt) {
  TPic pic = Strip(2, 0);
  pic.Frame = 1;
  pic.DrawAndRewind(0, 0);
  EXPECT_TRUE(pic.IsFirstFrame());
  pic.DrawAndRewind(0, 0);
  EXPECT_EQ(pic.Frame, -1);
  EXPECT_FALSE(pic.IsFirstFrame());
  pic.DrawAndRewind(0, 0);
  EXPECT_EQ(pic.SourceRect.Top, 0);
}

TEST(PicStrip, AStripWithoutItsPictureNeverStepsButAnswersFromItsCounters) {
  TPic pic = Strip(2, 0);
  pic.PicIndex = -1;
  pic.Frame = 2;
  FramesShown(pic, 3);
  EXPECT_EQ(pic.Frame, 2);
  EXPECT_EQ(pic.Tick, 0);
  EXPECT_TRUE(pic.IsLastFrame());
}

TEST(PicStrip, DrawAfterAdvanceKeepsTheFrameLastDrawn) {
  TPic pic = Strip(3, 0);
  FramesShown(pic, 3);
  pic.Draw(0, 0);
  EXPECT_EQ(pic.SourceRect, (TRect{0, 20, 20, 30}));
}

// Calls for which each frame is shown, frame by frame, until the last.
template <class Claw>
std::vector<int32_t> Holds(Claw& claw) {
  claw.PicIndex = 0;
  std::vector<int32_t> holds(static_cast<size_t>(claw.LastFrame + 1), 0);
  for (int i = 0; i < 200 && !(claw.IsLastFrame() && holds.back() > 0); ++i) {
    const int32_t frame = claw.Frame;
    claw.DrawAndAdvance(0, 0, false);
    ++holds[static_cast<size_t>(frame)];
  }
  return holds;
}

TEST(PicStrip, TheDroppingClawHoldsFrameZeroLongerOnlyOnItsFirstPlay) {
  TPicDroping claw;
  EXPECT_EQ(Holds(claw), (std::vector<int32_t>{11, 16, 5, 5, 1}));
  claw.Reset();
  EXPECT_EQ(Holds(claw), (std::vector<int32_t>{5, 16, 5, 5, 1}));
  EXPECT_EQ(claw.SourceRect.Right, 154);
}

TEST(PicStrip, TheCatchingClawHoldsTheClosedClaw) {
  TPicCatching claw;
  EXPECT_EQ(Holds(claw), (std::vector<int32_t>{5, 5, 19, 5, 5, 1}));
}

TEST(PicStrip, TheFixedStripsTakeTheirGeometry) {
  const TPicNormal normal;
  const TPicMoving moving;
  EXPECT_EQ(normal.Name, "CatcherBasic");
  EXPECT_TRUE(normal.IsLastFrame());
  EXPECT_EQ(normal.SourceRect, (TRect{0, 0, 154, 126}));
  EXPECT_EQ(moving.LastFrame, 4);
  EXPECT_EQ(moving.Delay, 1);
  EXPECT_EQ(moving.FrameHeight, 235);
}

}  // namespace
}  // namespace minigames
