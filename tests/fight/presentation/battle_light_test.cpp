// Battle lights: the frame clock, the frame modes forwards and backwards, the
// start trigger, travel along a path (straight, arced, homing), sprays and
// where the picture lands on the screen.
#include "fight/presentation/battle_light.h"

#include "base/fault.h"
#include "platform/system/random.h"
#include "presentation_fixture.h"
#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"

namespace fight_presentation_test {
namespace {

using fight::KP_TLight;

class BattleLights : public PresentationTest {
 protected:
  // A light at (0, 0) on a path, waiting with the given trigger.
  void Place(KP_TLight& light, const std::string& name, uint8_t kind, int32_t trigger,
             std::vector<TPoint> path = {{0, 0}}) {
    light.PictureName = name;
    std::vector<TPoint> numbered{{}};
    numbered.insert(numbered.end(), path.begin(), path.end());
    light.SetPath(numbered, static_cast<int32_t>(path.size()), {});
    light.Setup(stage_, 9, 1, 9, path[0].X, path[0].Y, 255, 0.5, 10, 1, kind, trigger);
  }
};

TEST_F(BattleLights, FrameClock) {
  KP_TLight light;
  int32_t n = -1;
  Advance(9);
  EXPECT_FALSE(light.FrameDue(10, n));
  Advance(1);
  ASSERT_TRUE(light.FrameDue(10, n));  // exactly one frame time: no frame, the timer restarts
  EXPECT_EQ(n, 0);
  EXPECT_EQ(light.FrameTick, clock_.TickCount());
  Advance(30);
  ASSERT_TRUE(light.FrameDue(10, n));
  EXPECT_EQ(n, 2);
  Advance(31);
  ASSERT_TRUE(light.FrameDue(10, n));
  EXPECT_EQ(n, 3);
  Advance(1);
  ASSERT_TRUE(light.FrameDue(0, n));  // a frame time of 0 counts as 1
  EXPECT_EQ(n, 0);
}

TEST_F(BattleLights, StartTriggerFollowsTheStepOrTimeRule) {
  struct Case {
    int32_t trigger, step;
    uint32_t ms;
    bool running;
  };
  const Case cases[] = {
      {0, 0, 0, true}, {100, 99, 5000, false}, {100, 100, 0, true}, {101, 100, 100, false}, {101, 0, 101, true}};
  for (const Case& c : cases) {
    KP_TLight light;
    Place(light, "S45", 0, c.trigger);
    Advance(c.ms);
    light.Tick(stage_, c.step);
    EXPECT_EQ(light.State == fight::kLightRunning, c.running) << c.trigger << " step " << c.step << " " << c.ms;
  }
}

TEST_F(BattleLights, LoopingFramesForwardAndBackward) {
  KP_TLight forward;
  Place(forward, "S45", 0, 0);
  forward.Tick(stage_, 0);  // starts
  Advance(10);
  forward.Tick(stage_, 0);
  EXPECT_EQ(forward.CurrentFrame, 1);  // elapsed = frame time: no frame
  Advance(25);
  forward.Tick(stage_, 0);
  EXPECT_EQ(forward.CurrentFrame, 3);
  KP_TLight backward;
  Place(backward, "S45", 0, 0);
  backward.FirstFrame = backward.CurrentFrame = 5;
  backward.LastFrame = 2;
  backward.Reversed = 1;
  backward.Tick(stage_, 0);
  Advance(21);
  backward.Tick(stage_, 0);
  EXPECT_EQ(backward.CurrentFrame, 3);
  Advance(21);
  backward.Tick(stage_, 0);
  EXPECT_EQ(backward.CurrentFrame, 1);
  backward.Tick(stage_, 0);  // past the last frame: back to the first
  EXPECT_EQ(backward.CurrentFrame, 5);
}

// Frames 1..3 (4 for the held strip) with cap 3, 10 ms a frame, ticks 21 ms apart (two frames due).
TEST_F(BattleLights, HoldOncePlayAndStillModes) {
  struct Case {
    uint8_t mode, last, start;
    std::vector<uint8_t> frames;  // after each of three ticks
    uint8_t state;
  };
  const Case cases[] = {
      {2, 4, 1, {3, 3, 3}, fight::kLightRunning},   // held at the cap
      {3, 3, 1, {3, 4, 1}, fight::kLightFinished},  // past the cap, then finished and back to the first
      {4, 3, 5, {3, 3, 3}, fight::kLightRunning},   // a frame above the cap comes down to it
  };
  for (const Case& c : cases) {
    KP_TLight light;
    Place(light, "S45", 0, 0);
    light.AnimMode = c.mode;
    light.CapFrame = 3;
    light.LastFrame = c.last;
    light.Tick(stage_, 0);
    light.CurrentFrame = c.start;
    std::vector<uint8_t> seen;
    for (int i = 0; i < 3; ++i) {
      Advance(21);
      light.Tick(stage_, 0);
      seen.push_back(light.CurrentFrame);
    }
    EXPECT_EQ(seen, c.frames) << int(c.mode);
    EXPECT_EQ(light.State, c.state) << int(c.mode);
  }
}

TEST_F(BattleLights, ARepeatCountFinishesTheLoop) {
  KP_TLight light;
  Place(light, "S45", 0, 0);
  light.FirstFrame = light.CurrentFrame = 1;
  light.LastFrame = 2;
  light.RepeatCount = 1;
  light.Tick(stage_, 0);
  Advance(25);
  light.Tick(stage_, 0);
  EXPECT_EQ(light.CurrentFrame, 2);
  stage_.StageMotion = true;
  light.Tick(stage_, 0);
  EXPECT_EQ(light.State, fight::kLightFinished);
  EXPECT_FALSE(stage_.StageMotion);
}

TEST_F(BattleLights, AStraightPathEndsInABurstOnItsLastPoint) {
  KP_TLight light;
  Place(light, "S45", 1, 0, {{0, 0}, {100, 0}});
  light.Tick(stage_, 0);
  Advance(100);
  light.Tick(stage_, 0);
  EXPECT_EQ(light.PosX, 50);
  Advance(100);
  light.Tick(stage_, 0);
  EXPECT_EQ(light.PosX, 100);
  EXPECT_EQ(light.Kind, 0);
  EXPECT_EQ(light.PointIndex, 2);
  KP_TLight single;
  Place(single, "S45", 1, 0, {{5, 5}});
  single.Tick(stage_, 0);
  Advance(500);
  single.Tick(stage_, 0);
  EXPECT_EQ((TPoint{single.PosX, single.PosY}), (TPoint{5, 5}));
}

// Each segment runs between path points, whatever the rounding left on the
// minor axis of the one before.
TEST_F(BattleLights, ASegmentStartsOnItsPathPointNotWhereTheLastOneStopped) {
  KP_TLight light;
  Place(light, "S45", 1, 0, {{0, 0}, {100, 35}, {100, 135}});
  light.Tick(stage_, 0);
  Advance(100);
  light.Tick(stage_, 0);
  Advance(100);
  light.Tick(stage_, 0);
  ASSERT_EQ(light.PointIndex, 2);
  EXPECT_EQ(light.PosY, 34);  // 17 and 17 on the minor axis
  Advance(10);
  light.Tick(stage_, 0);
  EXPECT_EQ((TPoint{light.SegFromX, light.SegFromY}), (TPoint{100, 35}));
  EXPECT_EQ(light.SegDY, 100);
  EXPECT_EQ(light.SegmentLength, 100);
  EXPECT_EQ(light.PosY, 39);
}

TEST_F(BattleLights, ProjectilesArcOnlyWithAnArcScaleAndFinishAtTheEnd) {
  for (float scale : {0.0f, 1.0f}) {
    KP_TLight light;
    Place(light, "S1045", 2, 0, {{0, 0}, {100, 0}});
    light.ArcScale = scale;
    light.Tick(stage_, 0);
    Advance(100);
    light.Tick(stage_, 0);
    EXPECT_EQ(light.PosX, 50);
    // Half way: u = 180, h = 180 - 97.2 = 83.
    EXPECT_EQ(light.ScreenY, scale == 0 ? 0 : -83) << scale;
    Advance(100);
    light.Tick(stage_, 0);
    EXPECT_EQ(light.State, fight::kLightFinished) << scale;
  }
  KP_TLight still;  // a name that does not fly stays on its point
  Place(still, "S2045", 2, 0, {{0, 0}, {100, 0}});
  still.Tick(stage_, 0);
  Advance(100);
  still.Tick(stage_, 0);
  EXPECT_EQ(still.PosX, 0);
}

TEST_F(BattleLights, HomingLightsAimFiftyAboveTheTarget) {
  KP_TLight light;
  Place(light, "S45", 3, 0, {{0, 0}});
  stage_.Homing = TPoint{0, 250};
  light.Tick(stage_, 0);
  Advance(100);
  light.Tick(stage_, 0);
  EXPECT_EQ(light.PointCount, 2);
  EXPECT_EQ(light.Point(2), (TPoint{0, 200}));
  EXPECT_EQ(light.PosY, 50);
}

TEST_F(BattleLights, SpraysMakeTheirChildrenAndCurveThem) {
  KP_TLight spray;
  Place(spray, "S45", 6, 0, {{100, 100}, {300, 100}});
  spray.ChildCount = 3;
  spray.StartSpread = 10;
  platform::ScriptRandom({0, 20, 5, 5, 10, 10});
  spray.SpawnChildren(stage_);
  platform::ScriptRandom({});
  ASSERT_EQ(spray.Children.size(), 4u);
  const KP_TLight& first = *spray.Children[0];
  EXPECT_EQ(first.Point(1), (TPoint{90, 110}));
  EXPECT_EQ(first.Point(2), (TPoint{300, 100}));
  const KP_TLight& child = *spray.Children[1];
  EXPECT_EQ(child.PointCount, 20);
  EXPECT_EQ(child.Point(1), (TPoint{100, 100}));   // the curve starts at the parent's start
  EXPECT_EQ(child.Point(20), (TPoint{300, 100}));  // and ends at its own end
  EXPECT_EQ(spray.CurvePaths.size(), 3u);
  EXPECT_THROW(spray.SetPoint(201, {}), RangeFault);
}

// A keyed picture: the key colour in the top-left pixel, the rest one colour.
const uint16_t kBody = testkit::CellPixel(3, 1);
std::vector<uint8_t> KeyedPicture(int32_t w, int32_t h) {
  std::vector<testkit::BmpColor> pixels(static_cast<size_t>(w * h), testkit::CellColour(3, 1));
  pixels[0] = {0, 255, 0};
  return testkit::WriteBmp({w, h, pixels});
}

TEST_F(BattleLights, DrawnCentredOnItsBoxLessTheCameraWithTheShake) {
  WriteArchive("pic\\lights.Bmg", {{"S4501.bmp", KeyedPicture(10, 6)}});
  KP_TLight light;
  Place(light, "S45", 0, 0, {{150, 120}});
  stage_.CameraPoint = {40, 30};
  stage_.Shake = {3, -2};
  light.Tick(stage_, 0);
  light.Draw(stage_, 5);
  // (150 + 3 - 40 - 5, 120 - 2 - 30 + 5 - 3)
  const int32_t x = 108, y = 90;
  EXPECT_EQ(light.PictureKind, 0);
  EXPECT_EQ(At(x, y), kBlank);  // the key colour
  EXPECT_EQ(At(x + 1, y), kBody);
  EXPECT_EQ(At(x + 9, y + 5), kBody);
  EXPECT_EQ(At(x + 10, y + 5), kBlank);
  EXPECT_EQ(At(x + 9, y + 6), kBlank);
  EXPECT_EQ(At(x - 1, y + 1), kBlank);
  EXPECT_EQ(light.PictureLoaded, 1);
  EXPECT_TRUE(canvas_.Intact());
  light.Draw(stage_, 5);
  EXPECT_EQ(stage_.Listed, std::vector<std::string>{"S4501"}) << "listed once, for the fight's end to release";
  // Released at the fight's end, the picture is loaded again by the next fight's light.
  media::ReleasePicture(*stage_.Db, stage_.Db->FindPicName("S4501"));
  for (int32_t cy = 0; cy < 200; ++cy)
    for (int32_t cx = 0; cx < 200; ++cx) canvas_.At(cx, cy) = kBlank;
  KP_TLight next;
  Place(next, "S45", 0, 0, {{150, 120}});
  next.Tick(stage_, 0);
  next.Draw(stage_, 5);
  EXPECT_EQ(At(x + 1, y), kBody);
  EXPECT_EQ(stage_.Listed.size(), 2u);
}

// A JPEG grid light is centred on its box by the grid's own size, as the plain ones are.
TEST_F(BattleLights, AJpegGridLightTakesItsGridsSizeAndIsDrawn) {
  const testkit::Rgb grey[] = {{120, 120, 120}};
  WriteArchive("pic\\lights.Jmg", {{"AJ0101.jpg", testkit::WriteJpeg(testkit::FlatBlocks(8, 8, 8, grey))}});
  KP_TLight light;
  Place(light, "AJ01", 0, 0, {{100, 100}});
  light.Tick(stage_, 0);
  light.Draw(stage_, 0);
  EXPECT_EQ(light.PicWidth, 64);
  EXPECT_EQ(light.PicHeight, 64);
  EXPECT_EQ(light.SourceRect, (TRect{0, 0, 64, 64}));
  EXPECT_EQ(light.PictureLoaded, 1);
  EXPECT_TRUE(stage_.StageMotion);
  // The grid's corner at (100 - 32, 100 - 32); the view around it shows black.
  EXPECT_NE(At(68, 68), kBlank);
  EXPECT_NE(At(68, 68), 0);
  EXPECT_NE(At(131, 131), 0);
  EXPECT_EQ(At(67, 68), 0);
  EXPECT_EQ(At(132, 100), 0);
}

// The frame number joins the picture name with at least two digits.
TEST_F(BattleLights, TheFrameJoinsTheNameWithAtLeastTwoDigits) {
  WriteArchive(
      "pic\\lights.Bmg",
      {{"S4501.bmp", KeyedPicture(10, 6)}, {"S4512.bmp", KeyedPicture(10, 6)}, {"S45123.bmp", KeyedPicture(10, 6)}});
  const std::vector<std::pair<uint8_t, std::string>> cases = {{1, "S4501"}, {12, "S4512"}, {123, "S45123"}};
  for (const auto& [frame, name] : cases) {
    KP_TLight light;
    Place(light, "S45", 0, 0, {{150, 120}});
    light.CurrentFrame = frame;
    light.Draw(stage_, 0);
    ASSERT_FALSE(stage_.Listed.empty());
    EXPECT_EQ(stage_.Listed.back(), name);
    EXPECT_EQ(light.PictureLoaded, 1) << name;
  }
}

TEST_F(BattleLights, ScreenFixedLightsIgnoreTheCamera) {
  WriteArchive("pic\\lights.Bmg", {{"S4501.bmp", KeyedPicture(10, 6)}});
  KP_TLight light;
  light.ScreenFixed = 1;
  Place(light, "S45", 0, 0, {{50, 60}});
  stage_.CameraPoint = {40, 30};
  light.Tick(stage_, 0);
  light.Draw(stage_, 5);
  EXPECT_EQ(At(46, 57), kBody);
  EXPECT_EQ(At(45, 57), kBlank);
}

}  // namespace
}  // namespace fight_presentation_test
