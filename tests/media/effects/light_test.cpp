#include "media/effects/light.h"

#include "effects_fixture.h"

namespace media_effects_test {
namespace {

using media::TLight;
using media::TLightSettings;

constexpr uint16_t LightF = 0x1234;

// "Beam": 9 frames of 20 x 3; "Shadow": one 23 x 11 picture.
class LightTest : public EffectsTest {
 protected:
  void SetUp() override {
    WriteStrips({{"Beam", 20, 3, 9}, {"Shadow", 23, 11, 1}});
    UseCanvas(canvas_);
  }
  static TLightSettings Settings(uint8_t first, uint8_t last, uint8_t mode, int32_t x, int32_t y, uint8_t loop) {
    TLightSettings s;
    s.Interval = 100;
    s.FirstFrame = first;
    s.LastFrame = last;
    s.FrameRows = 9;
    s.Mode = mode;
    s.X = x;
    s.Y = y;
    s.Loop = loop;
    return s;
  }
  // The frame (1..9) whose colour is at the pixel, 0 for the untouched canvas.
  int32_t FrameAt(int32_t x, int32_t y) {
    const uint16_t v = canvas_.At(x, y);
    for (int32_t cell = 0; cell < 9; ++cell)
      if (v == CellPixel(0, cell)) return cell + 1;
    return v == LightF ? 0 : -1;
  }
  Canvas canvas_{60, 40, LightF};
};

TEST_F(LightTest, FramesPlayForwardBackwardAndLoopOnlyPastTheInterval) {
  struct Case {
    uint8_t first, last, loop;
    std::vector<int32_t> shown;
  };
  const Case cases[] = {
      {7, 1, 1, {7, 7, 6, 5, 4, 3, 2, 1, 7}},
      {9, 4, 0, {9, 9, 8, 7, 6, 5, 4, 4}},
      {2, 4, 1, {2, 2, 3, 4, 2}},
  };
  for (const Case& c : cases) {
    TLight light(Db());
    light.Start("Beam", Settings(c.first, c.last, 0, 30, 20, c.loop));
    // Each draw shows the current frame, then steps when the interval is over.
    std::vector<int32_t> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      light.Draw(true);
      shown.push_back(FrameAt(30, 19));  // the frame's bottom row
      Advance(101);
    }
    EXPECT_EQ(shown, c.shown) << int(c.first) << " to " << int(c.last);
  }
  EXPECT_TRUE(canvas_.Intact());
}

TEST_F(LightTest, FrameChangesOnlyWhenStrictlyMoreThanTheIntervalHasPassed) {
  TLight light(Db());
  light.Start("Beam", Settings(1, 9, 0, 30, 20, 0));
  light.Draw(true);
  Advance(100);
  light.Draw(true);  // exactly the interval: no step
  light.Draw(true);
  EXPECT_EQ(FrameAt(30, 19), 1);
  Advance(1);
  light.Draw(true);  // steps after drawing
  light.Draw(true);
  EXPECT_EQ(FrameAt(30, 19), 2);
}

TEST_F(LightTest, EndingsByModeAndLoop) {
  // Mode 2 ends even when looping; mode 0 without loop holds its last frame
  // and answers False on each frame step after the end.
  TLight once(Db());
  once.Start("Beam", Settings(1, 2, 2, 30, 20, 1));
  std::vector<bool> results;
  for (int i = 0; i < 3; ++i, Advance(101)) results.push_back(once.Draw(true));
  EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(once.Id, 0);

  TLight hold(Db());
  hold.Start("Beam", Settings(1, 2, 0, 30, 20, 0));
  results.clear();
  for (int i = 0; i < 4; ++i, Advance(101)) results.push_back(hold.Draw(true));
  EXPECT_EQ(results, (std::vector<bool>{true, true, false, false}));
  EXPECT_FALSE(hold.Draw(true));
  EXPECT_TRUE(hold.Draw(true));  // no frame step: True
  EXPECT_EQ(hold.Finished, 1);
  EXPECT_EQ(hold.Id, 1);
  EXPECT_EQ(FrameAt(30, 19), 2);
}

TEST_F(LightTest, DrawnOnlyWhereNotBothCoordinatesAreAtOrBelowZero) {
  struct Case {
    int32_t x, y;
    bool drawn;
  };
  for (const Case& c : {Case{0, 0, false}, Case{-5, -1, false}, Case{0, 3, true}, Case{-5, 10, true}}) {
    Canvas canvas(60, 40, LightF);
    UseCanvas(canvas);
    TLight light(Db());
    light.Start("Beam", Settings(1, 1, 0, c.x, c.y, 0));
    EXPECT_TRUE(light.Draw(true));
    bool any = false;
    for (const auto& row : canvas.Rows())
      for (uint16_t v : row) any = any || v != LightF;
    EXPECT_EQ(any, c.drawn) << c.x << "," << c.y;
    EXPECT_TRUE(canvas.Intact());
  }
}

TEST_F(LightTest, KeyedAndAdditiveFramesArePixelExact) {
  // A black canvas: additive at level 32 adds the source once, so the frame
  // comes out as its own colour; keyed copies it. Both cover exactly the
  // frame's rectangle: x - width / 2 .. + 20, y - 3 + y offset .. y + y offset.
  for (uint8_t level : {uint8_t{255}, uint8_t{32}}) {
    Canvas canvas(60, 40, 0);
    UseCanvas(canvas);
    TLight light(Db());
    TLightSettings s = Settings(4, 4, 0, 30, 20, 0);
    s.Level = level;
    s.YOffset = 5;
    light.Start("Beam", s);
    light.Draw(true);
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 60; ++x) {
        const bool inside = x >= 20 && x < 40 && y >= 22 && y < 25;
        ASSERT_EQ(canvas.At(x, y), inside ? CellPixel(0, 3) : 0) << int(level) << " at " << x << "," << y;
      }
  }
}

TEST_F(LightTest, StraightMoveSplitsTheStepByTheDominantAxis) {
  TLight light(Db());
  TLightSettings s = Settings(1, 1, 3, 100, 100, 1);
  s.TargetX = 400;
  s.TargetY = 200;
  s.Speed = 0.36;
  light.Start("Beam", s);
  Advance(100);
  light.Tick();
  EXPECT_EQ(light.X, 136);
  EXPECT_EQ(light.Y, 112);
  EXPECT_EQ(light.GroundX, 136);
  // A step past the target lands on it, the ground point kept; the light ends
  // one step later.
  Advance(2000);
  light.Tick();
  EXPECT_EQ(light.X, 400);
  EXPECT_EQ(light.Y, 200);
  EXPECT_EQ(light.GroundX, 136);
  EXPECT_EQ(light.Id, 1);
  light.Tick();
  EXPECT_EQ(light.Id, 0);
}

TEST_F(LightTest, ThrownLightFliesEightyThreeAboveItsShadowHalfWay) {
  Canvas canvas(600, 400, LightF);
  UseCanvas(canvas);
  TLight light(Db());
  TLightSettings s = Settings(1, 1, 4, 100, 300, 1);
  s.TargetX = 500;
  s.TargetY = 300;
  s.Speed = 1;
  light.Start("Beam", s);
  EXPECT_EQ(light.ArcLength, 400);
  Advance(200);
  light.Tick();
  ASSERT_EQ(light.X, 300);
  light.Draw(true);
  // The frame's bottom row is 83 above the ground line; the shadow's top-left
  // corner is on the ground point; y is restored after drawing.
  EXPECT_EQ(canvas.At(300, 300 - 83 - 1), CellPixel(0, 0));
  EXPECT_EQ(canvas.At(300, 300 - 83), LightF);
  EXPECT_EQ(canvas.At(300, 300), CellPixel(1, 0));
  EXPECT_EQ(canvas.At(322, 310), CellPixel(1, 0));
  EXPECT_EQ(canvas.At(323, 300), LightF);
  EXPECT_EQ(light.Y, 300);
}

TEST_F(LightTest, StartsKeepWhatTheyMust) {
  TLight light(Db());
  TLightSettings s = Settings(1, 1, 3, 100, 100, 0);
  s.TargetX = 400;
  s.TargetY = 200;
  light.StartByNumber(77, s);
  EXPECT_EQ(light.Id, 77);
  EXPECT_EQ(light.PicName, "L77");
  EXPECT_EQ(light.PicIndex, -1);  // no such picture: nothing drawn, timing runs
  // From (0, 0) the old target stays.
  TLightSettings again = Settings(1, 1, 3, 0, 0, 0);
  again.TargetX = 9;
  light.Start("Beam", again);
  EXPECT_EQ(light.TargetX, 400);
  EXPECT_EQ(light.Id, 77);
  // Index -1 changes nothing at all.
  const std::string before = light.PicName;
  light.StartByIndex(-1, Settings(3, 3, 0, 5, 5, 0));
  EXPECT_EQ(light.PicName, before);
  EXPECT_EQ(light.X, 0);
  // A name from data that leaves the folder loads nothing.
  light.StartFromFile("..\\Beam2", Settings(1, 1, 0, 5, 5, 0));
  EXPECT_EQ(light.PicIndex, -1);
}

TEST_F(LightTest, DuringAFightTheShakeOffsetMovesTheDrawing) {
  field_.exists = true;
  field_.shake = {2, -1};
  TLight light(Db());
  light.Start("Beam", Settings(1, 1, 0, 30, 20, 0));
  light.Draw(true);
  EXPECT_EQ(canvas_.At(22, 16), CellPixel(0, 0));  // left 20 + 2, top 17 - 1
  EXPECT_EQ(canvas_.At(21, 16), LightF);
}

}  // namespace
}  // namespace media_effects_test
