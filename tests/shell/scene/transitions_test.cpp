/*
 * Runs the screen transitions one frame at a time on a software picture and reads back pixels, the
 * step counter and the still picture. StartTransition chooses a kind, each Transition call then
 * draws one step, and the last step ends the kind and runs the TransitionDone handler. Starting a
 * kind also finishes whatever was pending, so a handler has to be set after the start it belongs
 * to. Steps draw into the frame as it stands, so the tests repaint or clear it before a step whose
 * pixels matter. The magnifier rectangle, presenting and blitting are checked on the same frame.
 */
#include "shell/scene/transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/random.h"

namespace shell {
namespace {

// Stands in for the game around the transitions. The fields are the answers a test sets
// beforehand; hudModes and hold also record what the transitions asked for.
struct FakeGame : TTransitionServices {
  bool inWorld = true;
  std::vector<uint8_t> hudModes;
  uint16_t scene = 0;
  bool listed = false;
  uint8_t hold = 0;

  bool InWorld() override { return inWorld; }
  void ShowMainHud(uint8_t mode) override { hudModes.push_back(mode); }
  uint16_t PlayerScene() override { return scene; }
  bool IsListedSceneUsable(uint16_t s) override { return listed && s == scene; }
  uint8_t RecvHold() override { return hold; }
  void SetRecvHold(uint8_t v) override { hold = v; }
};

// A picture where every pixel differs from its neighbours and none is black.
uint16_t Pattern(int32_t x, int32_t y) { return static_cast<uint16_t>((y * 1031 + x * 7) % 0xFFF0 + 1); }

// Black blended over one pixel at the given alpha, by the raster primitive.
uint16_t Darkened(uint16_t pixel, uint8_t alpha) {
  // A one-pixel picture with a pitch of 2 bytes. Expected colours come from the same primitive, so
  // the tests need not repeat its rounding for 16-bit pixels.
  uint16_t p = pixel;
  media::FillRectAlpha16(1, 1, &p, 2, 0, 0, 1, 1, media::MakeARGB(alpha, 0, 0, 0), false);
  return p;
}

// The default frame of 120 x 80 holds three columns and two rows of the 40-pixel tiles, enough to
// tell even from odd. The member t works on frame and game, so both must be declared before it.
class Transitions : public ::testing::Test {
 protected:
  explicit Transitions(int32_t w = 120, int32_t h = 80) : frame(w, h), t(frame, game) { Paint(); }
  void Paint() {
    for (int32_t y = 0; y < frame.Height(); ++y)
      for (int32_t x = 0; x < frame.Width(); ++x) Set(x, y, Pattern(x, y));
  }
  // Indexes by width alone, which relies on the frame's rows following each other without padding.
  void Set(int32_t x, int32_t y, uint16_t v) { frame.Pixels()[y * frame.Width() + x] = v; }
  uint16_t At(int32_t x, int32_t y) const { return frame.Pixel(x, y); }
  bool FrameIsBlack() const {
    for (uint16_t p : frame.Span())
      if (p != 0) return false;
    return true;
  }
  // Does not repaint between steps. A fade run this way darkens the same pixels again and again,
  // so a test that compares a colour calls Paint before the step it checks.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) t.Transition();
  }

  FakeGame game;
  platform::Surface frame;
  TScreenTransitions t;
};

// For effects whose distances only show on a large screen: a slide of 570 pixels empties an 80-row
// frame but leaves 30 rows visible out of 600.
class FullScreenTransitions : public Transitions {
 protected:
  FullScreenTransitions() : Transitions(800, 600) {}
};

// The steps map onto a turn of 256 parts, with 20 steps making 64 parts, a quarter turn. Step 10
// is 32 parts; step 1 would be 3.2 and counts as 3.
TEST(TransitionSineTest, QuarterTurnOverTwentySteps) {
  EXPECT_DOUBLE_EQ(TransitionSine(1), std::sin(2 * std::numbers::pi * 3 / 256));
  EXPECT_DOUBLE_EQ(TransitionSine(10), std::sin(2 * std::numbers::pi * 32 / 256));
  EXPECT_EQ(TransitionSine(20), 1.0);
}

// Every kind: where it starts, how many frames it takes, and what stays on
// screen afterwards; the completion handler runs once, on the last step.
TEST_F(Transitions, KindsStartCountAndEnd) {
  // A kind that counts up starts at step 1, one that counts down starts at its number of frames.
  // The field stillAtStart is read before any step has run, stillAfter once the kind has ended.
  struct Case {
    uint8_t kind;
    uint8_t firstStep;
    bool stillAtStart;
    uint8_t stepAfterOne;
    int frames;
    bool stillAfter;
  };
  const Case cases[] = {
      {1, 1, false, 2, 15, true},
      {2, 15, false, 14, 15, false},
      {3, 1, false, 2, 20, false},
      {4, 20, false, 19, 20, false},
      {5, 1, false, 2, 20, false},
      {6, 20, false, 19, 20, false},
      {7, 1, false, 2, 20, false},
      {8, 20, false, 19, 20, false},
      {9, 1, false, 2, 20, false},
      {10, 20, false, 19, 20, false},
      {11, 1, false, 2, 20, false},
      {12, 20, false, 19, 20, false},
      {13, 1, false, 2, 20, false},
      {14, 20, false, 19, 20, false},
      {16, 15, true, 14, 15, false},
      {17, 1, false, 2, 15, true},
      // Kinds without steps end on their first frame.
      {15, 1, false, 0, 1, false},
      {99, 1, false, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    t.StartTransition(0);  // clears what the last case left
    // Kinds 1 and 17 leave the still picture on, so the flag is reset by hand before the next
    // case.
    t.StillShown = false;
    int done = 0;
    t.StartTransition(c.kind);
    // Set after the start, because StartTransition runs and drops a handler that is already there.
    t.TransitionDone = [&] { ++done; };
    EXPECT_EQ(t.TransitionKind, c.kind);
    EXPECT_EQ(t.TransitionStep, c.firstStep);
    EXPECT_EQ(t.StillShown, c.stillAtStart);
    // Runs all frames but the last, so the check that done is still 0 catches an early finish. For
    // kinds of one frame the loop is skipped and stepAfterOne is not compared.
    for (int frameNo = 1; frameNo < c.frames; ++frameNo) {
      t.Transition();
      if (frameNo == 1) {
        EXPECT_EQ(t.TransitionStep, c.stepAfterOne);
      }
    }
    EXPECT_EQ(done, 0);
    EXPECT_EQ(t.TransitionKind, c.kind);
    t.Transition();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.TransitionKind, 0);
    EXPECT_EQ(t.TransitionStep, 0);
    EXPECT_EQ(t.StillShown, c.stillAfter);
    EXPECT_FALSE(t.HasGridBuf());
    Steps(3);  // nothing runs any more
    EXPECT_EQ(done, 1);
  }
}

// Kinds 3 to 14 freeze the frame on their first step, and from kind 7 on they also hold a tile
// buffer. Each start here replaces the kind before it while that one is still running.
TEST_F(Transitions, FrozenKindsShowTheStillPictureWhileTheyRun) {
  for (uint8_t kind = 3; kind <= 14; ++kind) {
    SCOPED_TRACE(static_cast<int>(kind));
    t.StartTransition(kind);
    t.Transition();
    EXPECT_TRUE(t.StillShown);
    EXPECT_EQ(t.HasGridBuf(), kind >= 7);
  }
}

TEST_F(Transitions, CompletionRunsOnceWhenCutShort) {
  int done = 0;
  t.StartTransition(1);
  t.TransitionDone = [&] { ++done; };
  Steps(3);
  // Cutting kind 1 short runs its handler at once and drops it. The count therefore stays at 1
  // when kind 2 later ends by itself.
  t.StartTransition(2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t.TransitionDone);
  EXPECT_EQ(t.TransitionKind, 2);
  EXPECT_EQ(t.TransitionStep, 15);
  Steps(15);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t.TransitionKind, 0);
}

TEST_F(Transitions, FaultInCompletionIsIgnoredAndStateCleared) {
  t.StartTransition(9);
  t.TransitionDone = [] { throw std::runtime_error("boom"); };
  Steps(20);
  EXPECT_EQ(t.TransitionKind, 0);
  EXPECT_FALSE(t.StillShown);
  EXPECT_FALSE(t.TransitionDone);
  // Throws an int, not an exception class, so the guard around the handler has to catch every
  // type. The handler also runs although no transition is active at this point.
  t.TransitionDone = [] { throw 7; };
  EXPECT_NO_THROW(t.StartTransition(1));
  EXPECT_EQ(t.TransitionKind, 1);
}

// Fade-out then a handler that starts the fade-in: the new kind is not wiped.
TEST_F(Transitions, CompletionMayStartTheNextTransition) {
  for (uint8_t kind : {1, 17}) {
    SCOPED_TRACE(static_cast<int>(kind));
    t.StartTransition(kind);
    // The handler must be detached before it is called: StartTransition runs a pending handler, so
    // one still in place would call itself again. The finished kind must also be cleared before
    // the call, or the new kind 2 would be lost.
    t.TransitionDone = [&] { t.StartTransition(2); };
    Steps(15);
    EXPECT_EQ(t.TransitionKind, 2);
    EXPECT_EQ(t.TransitionStep, 15);
    EXPECT_FALSE(t.StillShown);
    Steps(15);
  }
}

// A kind without steps does not finish inside StartTransition but on the next Transition call.
// That gives the caller time to set the handler.
TEST_F(Transitions, UnknownKindRunsTheHandlerSetAfterItsStart) {
  int done = 0;
  t.StartTransition(18);
  t.TransitionDone = [&] { ++done; };
  t.Transition();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t.TransitionKind, 0);
}

// Both ways out are covered: the tiles go when another kind takes over, and kind 3, which needs
// none, does not bring them back.
TEST_F(Transitions, ReplacedGridTransitionFreesItsTiles) {
  t.StartTransition(13);
  Steps(4);
  ASSERT_TRUE(t.HasGridBuf());
  t.StartTransition(3);
  EXPECT_FALSE(t.HasGridBuf());
  Steps(20);
  EXPECT_FALSE(t.HasGridBuf());
}

// The alpha is 12 per step, from 12 at step 1 to 15 x 12 = 180 at step 15. The still picture is
// taken after the last darkening, so it holds the dark frame and not the plain scene.
TEST_F(Transitions, FadeOutDarkensThenKeepsTheStillPicture) {
  t.StartTransition(1);
  t.Transition();
  EXPECT_EQ(At(5, 7), Darkened(Pattern(5, 7), 12));
  Paint();  // the frame draws the scene again each time
  Steps(13);
  Paint();
  t.Transition();  // step 15
  EXPECT_EQ(At(5, 7), Darkened(Pattern(5, 7), 180));
  EXPECT_EQ(t.StillBuffer.Pixel(5, 7), Darkened(Pattern(5, 7), 180));
  EXPECT_EQ(t.StillBuffer.Pixel(119, 79), Darkened(Pattern(119, 79), 180));
  EXPECT_TRUE(t.StillShown);
}

// The same 12 per step counted downwards: step 15 gives 180, and after 1 + 13 steps the fifteenth
// call is step 1 with 12.
TEST_F(Transitions, FadeInStartsAtAlpha180AndEndsAt12) {
  t.StartTransition(2);
  t.Transition();
  EXPECT_EQ(At(3, 4), Darkened(Pattern(3, 4), 180));
  Steps(13);
  Paint();
  t.Transition();
  EXPECT_EQ(At(3, 4), Darkened(Pattern(3, 4), 12));
}

// With inWorld false the fades leave the painted frame untouched, so one painting serves all three
// kinds.
TEST_F(Transitions, OutOfTheWorldNothingIsDrawn) {
  game.inWorld = false;
  for (uint8_t kind : {1, 2, 16}) {
    SCOPED_TRACE(static_cast<int>(kind));
    t.StartTransition(kind);
    t.Transition();
    EXPECT_EQ(At(10, 10), Pattern(10, 10));
    EXPECT_EQ(At(119, 79), Pattern(119, 79));
  }
  // The freeze still clears the frame; the squeeze then draws nothing into it.
  t.StartTransition(3);
  Steps(2);
  EXPECT_TRUE(FrameIsBlack());
}

// The alpha grows by 5 for each step below 15: step 14 gives 5 and step 1 gives 14 x 5 = 70. Every
// frame starts again from the still picture, so the darkening does not pile up even though the
// test never repaints.
TEST_F(Transitions, RemainFieldDarkensTheStillPicture) {
  t.StartTransition(16);
  t.Transition();  // step 15: the still picture is taken, alpha 0
  EXPECT_EQ(At(8, 9), Pattern(8, 9));
  frame.Clear();  // whatever the frame drew is replaced by the still picture
  t.Transition();
  EXPECT_EQ(At(8, 9), Darkened(Pattern(8, 9), 5));
  Steps(12);
  t.Transition();  // step 1
  EXPECT_EQ(At(8, 9), Darkened(Pattern(8, 9), 70));
  EXPECT_EQ(t.TransitionKind, 0);
  EXPECT_FALSE(t.StillShown);
}

TEST_F(Transitions, ClearRemainFieldEndsOnlyKind16) {
  int done = 0;
  t.StartTransition(3);
  t.TransitionDone = [&] { ++done; };
  t.ClearRemainFieldTrans();
  EXPECT_EQ(t.TransitionKind, 3);
  EXPECT_EQ(done, 0);
  t.StartTransition(16);
  t.TransitionDone = [&] { ++done; };
  t.ClearRemainFieldTrans();
  // One call came from kind 3 when kind 16 replaced it, the second from ClearRemainFieldTrans
  // ending kind 16.
  EXPECT_EQ(done, 2);
  EXPECT_EQ(t.TransitionKind, 0);
  EXPECT_FALSE(t.StillShown);
}

TEST_F(Transitions, VerticalSqueezeFirstStep) {
  t.StartTransition(3);
  t.Transition();  // v = Trunc(sin(3/256 turn) x 15) = 1: rows 1..79
  for (int32_t x : {0, 60, 119}) {
    EXPECT_EQ(At(x, 0), 0);
    EXPECT_EQ(At(x, 1), Pattern(x, 0));
    EXPECT_EQ(At(x, 79), Pattern(x, 79));
  }
  // The squeeze draws from the still picture into the frame and leaves the still picture whole for
  // the next step.
  EXPECT_EQ(t.StillBuffer.Pixel(7, 0), Pattern(7, 0));
}

// Each row is filled with its number plus one, so a colour names its source row and none is black.
// The last band of kind 3 is one row high and shows the middle of the picture: 301 is source row
// 300.
TEST_F(FullScreenTransitions, SqueezesAtTheirLastStep) {
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) Set(x, y, static_cast<uint16_t>(y + 1));
  t.StartTransition(3);
  Steps(19);
  frame.Clear();
  t.Transition();  // step 20: the band (0, 300, 800, 301)
  EXPECT_EQ(At(0, 299), 0);
  EXPECT_EQ(At(0, 300), 301);
  EXPECT_EQ(At(799, 300), 301);
  EXPECT_EQ(At(0, 301), 0);
  EXPECT_EQ(t.TransitionKind, 0);

  t.StartTransition(5);
  Steps(19);
  frame.Clear();
  t.Transition();  // step 20: an empty band
  EXPECT_TRUE(FrameIsBlack());
}

// At step 1 a tile loses its first row and column, so (40, 40) is black and the next tile begins
// at (41, 41). At step 20 only the pixel at (20, 20) within each tile is left.
TEST_F(Transitions, ShrinkingTilesAtFirstAndLastStep) {
  t.StartTransition(7);
  t.Transition();  // part (1,1)-(40,40) of each tile at (40c + 1, 40r + 1)
  EXPECT_EQ(At(0, 0), 0);
  EXPECT_EQ(At(1, 1), Pattern(1, 1));
  EXPECT_EQ(At(39, 39), Pattern(39, 39));
  EXPECT_EQ(At(40, 40), 0);
  EXPECT_EQ(At(41, 41), Pattern(41, 41));
  Steps(18);
  frame.Clear();
  t.Transition();  // step 20: one pixel per tile
  EXPECT_EQ(At(20, 20), Pattern(20, 20));
  EXPECT_EQ(At(60, 60), Pattern(60, 60));
  EXPECT_EQ(At(19, 20), 0);
  EXPECT_EQ(At(21, 20), 0);
}

// The sine at step 1 times 40 is about 2.9, cut to 2. The row at y 0 moves right, leaving columns
// 0 and 1 black; the row at y 40 moves left, leaving 118 and 119 black.
TEST_F(Transitions, SlidingRowsAndColumnsFirstStep) {
  t.StartTransition(9);
  t.Transition();  // Trunc(s x 40) = 2: even rows right, odd rows left
  EXPECT_EQ(At(1, 0), 0);
  EXPECT_EQ(At(2, 0), Pattern(0, 0));
  EXPECT_EQ(At(42, 0), Pattern(40, 0));
  EXPECT_EQ(At(0, 40), Pattern(2, 40));
  EXPECT_EQ(At(117, 40), Pattern(119, 40));
  EXPECT_EQ(At(118, 40), 0);

  t.StartTransition(10);
  t.Transition();  // step 20: the tiles are 800 pixels away
  EXPECT_TRUE(FrameIsBlack());

  // A kind freezes whatever the frame holds on its first step, and the frame is black by now, so
  // the scene must be painted again.
  Paint();
  t.StartTransition(11);
  t.Transition();  // step 1 has no lift
  EXPECT_EQ(At(0, 0), Pattern(0, 0));
  EXPECT_EQ(At(119, 79), Pattern(119, 79));
  Paint();
  t.StartTransition(12);
  t.Transition();  // step 20: Trunc(19 x 30) = 570, odd columns down
  EXPECT_TRUE(FrameIsBlack());
}

// The slide is (20 - 1) x 30 = 570 pixels. An even column shows its top 30 rows at the bottom of
// the screen, an odd column its bottom 30 rows at the top.
TEST_F(FullScreenTransitions, SlidingColumnsLeaveAStripAtTheirLastStep) {
  t.StartTransition(11);
  Steps(19);
  frame.Clear();
  t.Transition();  // 570 pixels: even columns down, odd columns up
  EXPECT_EQ(At(0, 570), Pattern(0, 0));
  EXPECT_EQ(At(0, 599), Pattern(0, 29));
  EXPECT_EQ(At(0, 569), 0);
  EXPECT_EQ(At(40, 0), Pattern(40, 570));
  EXPECT_EQ(At(40, 29), Pattern(40, 599));
  EXPECT_EQ(At(40, 30), 0);
}

TEST_F(FullScreenTransitions, FallingTilesUseTheirRowSpeeds) {
  // The script holds 300 values, as many as an 800 x 600 screen has 40-pixel tiles: 20 columns by
  // 15 rows.
  platform::ScriptRandom(std::vector<int32_t>(300, 0));
  t.StartTransition(13);
  t.Transition();  // step 1 draws the tiles in place
  EXPECT_EQ(At(0, 560), Pattern(0, 560));
  frame.Clear();
  t.Transition();  // step 2: each row falls by its speed 30 - 2r
  EXPECT_EQ(At(0, 30), Pattern(0, 0));
  EXPECT_EQ(At(0, 29), 0);
  EXPECT_EQ(At(0, 562), Pattern(0, 560));  // the bottom row falls 2 pixels a step

  platform::ScriptRandom(std::vector<int32_t>(300, 3));
  Paint();
  t.StartTransition(14);
  // Row 0 is the slowest at 30, which still puts it 20 x 30 = 600 pixels up, so no tile is on the
  // screen yet.
  t.Transition();  // step 20: speed 30 + 2r, tiles 20 x speed above their place
  EXPECT_TRUE(FrameIsBlack());
  Steps(18);
  frame.Clear();
  t.Transition();  // step 1: row 14 at 560 - 58
  EXPECT_EQ(At(0, 502), Pattern(0, 560));
  EXPECT_EQ(At(0, 599), 0);
  // The scripted numbers belong to the platform and not to the fixture, so they are replaced by an
  // empty script before the test ends.
  platform::ScriptRandom({});
}

// Each level takes 20 pixels off the left and right and 15 off the top and bottom, hence (20, 15,
// 100, 65) after one step. The last step puts the rectangle back to the full frame and shows the
// main display again with mode 1.
TEST_F(Transitions, ZoomOutClosesInAndEndsOnBlack) {
  t.StartTransition(17);
  t.Transition();
  EXPECT_EQ(t.GrowSteps, 1);
  EXPECT_EQ(t.EffectRect, (TRect{20, 15, 100, 65}));
  ASSERT_FALSE(game.hudModes.empty());
  EXPECT_EQ(game.hudModes.back(), 2) << "the windows hidden";
  Steps(14);
  EXPECT_EQ(t.GrowSteps, 0);
  EXPECT_EQ(t.EffectRect, (TRect{0, 0, 120, 80}));
  EXPECT_TRUE(t.StillShown);
  EXPECT_TRUE(FrameIsBlack());
  EXPECT_EQ(t.StillBuffer.Pixel(60, 40), 0);
  EXPECT_EQ(game.hudModes.back(), 1);
  EXPECT_EQ(t.TransitionKind, 0);
}

TEST_F(Transitions, ZoomOutReleasesTheReceiveHoldInItsScenes) {
  struct Case {
    uint16_t scene;
    bool listed;
    uint8_t hold;
    uint8_t kindAfter;
    uint8_t holdAfter;
  };
  // The hold is released only when it is 1 and the scene is either 11099 or listed as usable. Then
  // kind 17 ends by starting the fade-in, kind 2. A hold of 3, or scene 10000 unlisted, changes
  // nothing.
  const Case cases[] = {
      {11099, false, 1, 2, 0},
      {58002, true, 1, 2, 0},
      {11099, false, 3, 0, 3},
      {10000, false, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    game.scene = c.scene;
    game.listed = c.listed;
    game.hold = c.hold;
    t.StartTransition(17);
    Steps(15);
    EXPECT_EQ(t.TransitionKind, c.kindAfter);
    EXPECT_EQ(game.hold, c.holdAfter);
    // Starting kind 2 takes the still picture away, so it stays only where no fade-in followed.
    EXPECT_EQ(t.StillShown, c.kindAfter == 0);
    t.StartTransition(0);
  }
}

// Level 9 is the limit: 9 x 20 = 180 and 9 x 15 = 135 off each side. A further shrink, or a grow
// at level 0, must leave both the level and the rectangle alone so that the two keep matching.
TEST_F(FullScreenTransitions, MagnifierLevels) {
  for (int i = 0; i < 9; ++i) t.ShrinkEffectRect();
  EXPECT_EQ(t.GrowSteps, 9);
  EXPECT_EQ(t.EffectRect, (TRect{180, 135, 620, 465}));
  t.ShrinkEffectRect();
  EXPECT_EQ(t.GrowSteps, 9);
  EXPECT_EQ(t.EffectRect, (TRect{180, 135, 620, 465}));
  for (int i = 0; i < 9; ++i) t.GrowEffectRect();
  EXPECT_EQ(t.GrowSteps, 0);
  EXPECT_EQ(t.EffectRect, (TRect{0, 0, 800, 600}));
  t.GrowEffectRect();
  EXPECT_EQ(t.GrowSteps, 0);
  EXPECT_EQ(t.EffectRect, (TRect{0, 0, 800, 600}));
}

TEST_F(FullScreenTransitions, EdgeScrollPansAndGrowingStaysOnScreen) {
  t.EdgeScroll(0, 0);
  EXPECT_EQ(t.EffectRect, (TRect{0, 0, 800, 600}));  // level 0: no pan
  t.ShrinkEffectRect();                              // (20, 15, 780, 585)
  struct Case {
    int32_t x, y;
    TRect after;
  };
  // The cases run in order, each panning the rectangle the last one left. The pointer pans within
  // 10 pixels of an edge, by 10 pixels. A move that would leave the screen is refused whole, not
  // shortened: the second (400, 10) keeps top 5 and does not go to 0. The axes are judged apart,
  // so the second (800, 590) still moves right while its downward move is refused.
  const Case cases[] = {
      {5, 300, {10, 15, 770, 585}},   {0, 300, {0, 15, 760, 585}},    {10, 300, {0, 15, 760, 585}},
      {400, 10, {0, 5, 760, 575}},    {400, 10, {0, 5, 760, 575}},    {790, 600, {10, 15, 770, 585}},
      {800, 590, {20, 25, 780, 595}}, {800, 590, {30, 25, 790, 595}}, {800, 300, {40, 25, 800, 595}},
      {800, 300, {40, 25, 800, 595}}, {400, 300, {40, 25, 800, 595}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    t.EdgeScroll(c.x, c.y);
    EXPECT_EQ(t.EffectRect, c.after);
  }
  // The width is 760 + 40 = 800 again, so moving the rectangle inside the screen makes it cover
  // the screen exactly.
  t.GrowEffectRect();  // (20, 10, 820, 610) moved back inside
  EXPECT_EQ(t.EffectRect, (TRect{0, 0, 800, 600}));
}

// Half the frame is stretched to double size, so two screen pixels share one source pixel: 0 and 1
// show source 0, 2 shows source 1. The still picture keeps the frame as it was before the stretch.
TEST_F(Transitions, ZoomStillStretchesTheRectangleOverTheScreen) {
  t.ZoomStill({0, 0, 60, 40});
  EXPECT_EQ(At(0, 0), Pattern(0, 0));
  EXPECT_EQ(At(1, 1), Pattern(0, 0));
  EXPECT_EQ(At(2, 2), Pattern(1, 1));
  EXPECT_EQ(At(119, 79), Pattern(59, 39));
  EXPECT_EQ(t.StillBuffer.Pixel(100, 70), Pattern(100, 70));
  // Rectangles off the screen or inverted are cut to what lies on it.
  Paint();
  t.ZoomStill({-1000, -1000, 5000, 5000});
  EXPECT_EQ(At(119, 79), Pattern(119, 79));
  // Inverted on both axes, so nothing is left after the cut and the corner pixel stays as it was.
  t.ZoomStill({70, 50, 30, 20});
  EXPECT_EQ(At(119, 79), Pattern(119, 79));
  t.EffectRect = {-20, -15, 140, 95};
  EXPECT_EQ(t.ClampedEffectRect(), (TRect{0, 0, 120, 80}));
}

TEST_F(Transitions, StillBufferCopiesBothWays) {
  t.CopyBufToStillBuf(1);
  frame.Clear();
  t.RestoreStillBuffer();
  EXPECT_EQ(At(0, 0), Pattern(0, 0));
  EXPECT_EQ(At(119, 79), Pattern(119, 79));
}

TEST_F(Transitions, PresentFrameConvertsAndClears) {
  platform::HeadlessDisplay same(120, 80);
  t.PresentFrame(same, false);
  EXPECT_EQ(same.Pixel(7, 9), Pattern(7, 9));
  EXPECT_EQ(At(7, 9), Pattern(7, 9));
  // The second argument asks for the frame to be cleared, which must come after the copy: the
  // display still receives the pattern.
  t.PresentFrame(same, true);
  EXPECT_EQ(same.Pixel(119, 79), Pattern(119, 79));
  EXPECT_TRUE(FrameIsBlack());

  Paint();
  // A frame of another size takes the picture at its top-left corner.
  platform::HeadlessDisplay larger(240, 160);
  t.PresentFrame(larger, true);
  EXPECT_EQ(larger.Pixel(0, 0), Pattern(0, 0));
  EXPECT_EQ(larger.Pixel(119, 79), Pattern(119, 79));
  EXPECT_EQ(larger.Pixel(120, 0), 0);
  EXPECT_TRUE(FrameIsBlack());
}

// Clearing was asked for, but without a lock nothing is shown. The frame must then keep its
// picture, and the present count must not move.
TEST_F(Transitions, PresentFrameWithoutALockLeavesTheFrame) {
  platform::HeadlessDisplay display(120, 80);
  ASSERT_TRUE(display.Lock().has_value());  // held: a second lock fails
  const uint64_t before = display.PresentCount();
  t.PresentFrame(display, true);
  EXPECT_EQ(display.PresentCount(), before);
  EXPECT_EQ(At(5, 5), Pattern(5, 5));
}

// The side picture is read from the start of the frame's memory as 32 x 20 = 640 pixels in a row,
// ignoring the frame's width of 120. Pixel 639 is 5 x 120 + 39, hence (39, 5). Only those 640
// pixels are cleared, so (40, 5) survives.
TEST_F(Transitions, SideWindowIsPackedAtItsOwnWidthAndAlwaysCleared) {
  platform::HeadlessDisplay side(32, 20);
  t.PresentSideWindow(side, 32, 20);
  // Row 1 of the side picture starts at pixel 32 of the buffer's memory.
  EXPECT_EQ(side.Pixel(0, 1), Pattern(32, 0));
  EXPECT_EQ(side.Pixel(31, 19), Pattern(39, 5));  // memory pixel 639
  EXPECT_EQ(At(0, 0), 0);
  EXPECT_EQ(At(39, 5), 0);
  EXPECT_EQ(At(40, 5), Pattern(40, 5));
  t.PresentSideWindow(side, 0, 20);  // refused sizes do nothing
  // 2000 x 20 would be 40000 pixels, while the frame has 9600.
  t.PresentSideWindow(side, 2000, 20);
  EXPECT_EQ(At(40, 5), Pattern(40, 5));
}

TEST_F(Transitions, BlitToFrameBufIsKeyedAndCutToThePicture) {
  // A 4 x 3 picture with a pitch of 6 pixels; key pixels stay transparent.
  std::vector<uint16_t> picture(6 * 3, 0x1234);
  picture[1] = 0;
  frame.Clear();
  // The pitch is given in bytes: 6 pixels of 2 bytes make 12.
  t.BlitToFrameBuf(picture.data(), 12, 4, 3, 10, 20, {0, 0, 4, 3});
  EXPECT_EQ(At(10, 20), 0x1234);
  EXPECT_EQ(At(11, 20), 0);
  EXPECT_EQ(At(13, 22), 0x1234);
  EXPECT_EQ(At(14, 20), 0);  // the pitch's padding is not drawn

  frame.Clear();
  // The rectangle begins 2 columns and 1 row before the picture, so the picture's first pixel
  // lands at (10 + 2, 20 + 1) = (12, 21) and its last at (15, 23). The key pixel moves along to
  // (13, 21).
  t.BlitToFrameBuf(picture.data(), 12, 4, 3, 10, 20, {-2, -1, 100, 100});
  EXPECT_EQ(At(12, 21), 0x1234);  // the cut part keeps its place
  EXPECT_EQ(At(13, 21), 0);
  EXPECT_EQ(At(15, 23), 0x1234);
  EXPECT_EQ(At(11, 21), 0);
  EXPECT_EQ(At(16, 21), 0);
  EXPECT_EQ(At(12, 24), 0);

  frame.Clear();
  // Four pixels need 8 bytes a row, so a pitch of 4 is refused, as is a null picture on the next
  // line.
  t.BlitToFrameBuf(picture.data(), 4, 4, 3, 0, 0, {0, 0, 4, 3});  // pitch too small
  t.BlitToFrameBuf(nullptr, 12, 4, 3, 0, 0, {0, 0, 4, 3});
  EXPECT_TRUE(FrameIsBlack());
}

}  // namespace
}  // namespace shell
