/*
 * Exercises a scene element in a fight: its popup numbers, hit timing, floating numbers and the
 * cells its footprint takes. The fixture puts a fake fight behind the service seam and two solid
 * digit pictures behind the shared number drawer, so results can be read from pixels or from the
 * fake's log. Popup tests seed the element with StartPopup and then call DrawPopup, which both
 * ages and draws. The element's arrays are used from index 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/fault.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_clock.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_loading.h"
#include "seams/fight.h"
#include "testkit/heard_sounds.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"
#include "world_fixture.h"

namespace world_test {
namespace {

struct NumberLog {
  std::vector<std::pair<int32_t, uint16_t>> Started;  // start y, pause
  int Updates = 0;
  int Draws = 0;
};

// The start y doubles as a script for the test: 666 makes Update throw, 1 makes the number
// finished after its first Update, and other values keep it running.
struct RecordingNumber final : seams::FloatingNumber {
  explicit RecordingNumber(NumberLog& log) : log_(log) {}
  void Start(const std::string&, int32_t, TPoint from, TPoint, TPoint, int32_t, int32_t, int32_t) override {
    startY_ = from.Y;
  }
  // Logs the y kept by Start, so Start has to come first; otherwise the entry would carry 0.
  void SetPause(uint16_t ms) override { log_.Started.emplace_back(startY_, ms); }
  void Update(TPoint) override {
    // Counted before the throw, so a failing number still shows up in Updates.
    ++log_.Updates;
    if (startY_ == 666) throw RangeFault("bad path");
    finished_ = startY_ == 1;
  }
  bool Finished() const override { return finished_; }
  void Draw() override { ++log_.Draws; }

 private:
  NumberLog& log_;
  int32_t startY_ = 0;
  bool finished_ = false;
};

struct FakeFight final : seams::Fight {
  NumberLog Numbers;
  int32_t HitTime = 0;
  int32_t AskedSlot = -1;
  TPoint Camera;
  int32_t MotionHitTime(int32_t slot) override {
    AskedSlot = slot;
    return HitTime;
  }
  TPoint FieldCamera() override { return Camera; }
  std::unique_ptr<seams::FloatingNumber> NewFloatingNumber() override {
    return std::make_unique<RecordingNumber>(Numbers);
  }
};

class FightObstacles : public WorldTest {
 protected:
  FightObstacles() {
    WritePictures({{"Num_YellowRed10_2", Solid(8, 100, {200, 200, 0})}, {"Num_Blue10_1", Solid(8, 100, {0, 0, 200})}});
    for (const char* name : {"Num_YellowRed10_2", "Num_Blue10_1"}) media::LoadPicture(pictures, name, 0, 0, 1);
    // The indices are asked for after both pictures are loaded. The 8 equals the picture's width
    // and the 10 is a tenth of its height of 100.
    numbers.NumberStyles[1] = {pictures.GetPicIndex("Num_YellowRed10_2"), 8, 10};
    numbers.NumberStyles[2] = {pictures.GetPicIndex("Num_Blue10_1"), 8, 10};
    media::EffectObjects().Numbers = &numbers;
  }
  // EffectObjects outlives the fixture, so its pointer is cleared before the member it refers to
  // is destroyed.
  ~FightObstacles() override { media::EffectObjects().Numbers = nullptr; }

  // Puts both numbers of slot 1 at the same place with fresh ages, so a test can start a popup
  // again on the same element. In these tests style 0 arcs and style 1 rises.
  void StartPopup(uint8_t styleA, uint8_t styleB, uint8_t side) {
    e.PopupValueA[1] = 12;
    e.PopupValueB[1] = 7;
    e.PopupBaseXA[1] = e.PopupBaseXB[1] = 300;
    e.PopupOffsetA[1] = e.PopupOffsetB[1] = {0, 400};
    e.PopupAgeA[1] = e.PopupAgeB[1] = {};
    e.PopupStyleA[1] = styleA;
    e.PopupStyleB[1] = styleB;
    e.PopupSide = side;
    e.PopupStateA[1] = e.PopupStateB[1] = 1;
  }
  // Calls until the popup is idle again; the calls that drew something.
  std::vector<int> RunPopup(int& calls) {
    std::vector<int> drawn;
    // The cap turns a popup that never ends into calls == 201 and a failed expectation instead of
    // a hang. On a normal end the break leaves calls at the number of the finishing call.
    for (calls = 1; calls <= 200; ++calls) {
      // Cleared before each call, so a pixel found afterwards was drawn by this call.
      surface.Clear();
      e.DrawPopup();
      if (!Blank()) drawn.push_back(calls);
      if (e.PopupStateA[1] == 0) break;
    }
    return drawn;
  }
  bool Blank() const {
    for (int32_t y = 0; y < surface.Height(); ++y)
      for (int32_t x = 0; x < surface.Width(); ++x)
        if (surface.Pixel(x, y)) return false;
    return true;
  }
  // Goes column by column, so the first pixel found has the smallest x; a blank surface gives -1.
  int32_t LeftmostDrawn() const {
    for (int32_t x = 0; x < surface.Width(); ++x)
      for (int32_t y = 0; y < surface.Height(); ++y)
        if (surface.Pixel(x, y)) return x;
    return -1;
  }

  // Members are destroyed in reverse order: e goes first, while the log inside fight that its
  // floating numbers refer to still exists, and fightSeam goes before the fight it publishes.
  media::TDrawNumber numbers{pictures};
  FakeFight fight;
  base::ScopedService<seams::Fight> fightSeam{fight};
  testkit::HeardSounds sound{{"sound\\SEB0036.wav"}};
  world::TSetSceElement e{&pictures};
};

TEST_F(FightObstacles, PopupArcRisesEightyThreePixelsAtMidLife) {
  // Screen y grows downwards, so going from 35 to -48 is a rise of 83. The second argument is
  // added to the result: -48 + 100 = 52.
  EXPECT_EQ(world::TSetSceElement::PopupArc(0, 0), 35);
  EXPECT_EQ(world::TSetSceElement::PopupArc(100, 0), 35);
  EXPECT_EQ(world::TSetSceElement::PopupArc(50, 0), -48);
  EXPECT_EQ(world::TSetSceElement::PopupArc(50, 100), 52);
}

TEST_F(FightObstacles, AnArcingPopupWaitsFourCallsAndEndsOnThe27th) {
  StartPopup(0, 0, 0);
  int calls = 0;
  const std::vector<int> drawn = RunPopup(calls);
  EXPECT_EQ(calls, 27);
  ASSERT_FALSE(drawn.empty());
  // The age grows by 4 a call, so calls 1 to 4 cover ages 4 to 16 and the fifth is the first to
  // draw.
  EXPECT_EQ(drawn.front(), 5) << "ages 4 to 16 draw nothing";
  EXPECT_EQ(drawn.back(), 27);
  EXPECT_EQ(e.PopupValueA[1], 0);
  EXPECT_EQ(e.PopupAgeA[1].Age, 0);
  // RunPopup watches the first number's state alone; this shows that the second has ended by the
  // same call.
  EXPECT_EQ(e.PopupStateB[1], 0);
}

TEST_F(FightObstacles, ARisingPopupEndsOnThe102ndCall) {
  StartPopup(1, 1, 0);
  int calls = 0;
  const std::vector<int> drawn = RunPopup(calls);
  EXPECT_EQ(calls, 102);
  // As many drawing calls as calls, so the call that ends the popup still draws it.
  EXPECT_EQ(drawn.size(), 102u) << "a rising number shows from the first call";
}

TEST_F(FightObstacles, TheSideSetsTheDriftAndAnUnknownSideDrawsNothing) {
  auto firstCallLeft = [&](uint8_t side) {
    e.PopupValueB[1] = 0;
    StartPopup(1, 1, side);
    // StartPopup has just set this value to 7, and a second number on the screen could supply the
    // leftmost pixel.
    e.PopupValueB[1] = 0;  // the first number alone
    surface.Clear();
    e.DrawPopup();
    return LeftmostDrawn();
  };
  const int32_t right = firstCallLeft(0), left = firstCallLeft(2);
  ASSERT_GE(right, 0);
  EXPECT_EQ(left - right, 60) << "-30 drifting right, +30 drifting left";
  EXPECT_EQ(firstCallLeft(4), right);
  EXPECT_EQ(firstCallLeft(3), -1);
  // StartPopup resets the age before each try, so 3 is the step of a single call.
  EXPECT_EQ(e.PopupAgeA[1].Rise, 3) << "side 3 still steps";
  fight.Camera = {10, 0};
  EXPECT_EQ(firstCallLeft(0), right - 10) << "the camera shifts the popup";
}

TEST_F(FightObstacles, HitDelayAndSound) {
  media::SetFrameClock(5000);
  struct Case {
    int32_t HitTime, Delay;
  };
  for (const Case c : {Case{5, 3}, Case{8, 4}, Case{0, 0}}) {
    fight.HitTime = c.HitTime;
    // Reset for each case, so the 1 expected below comes from this StartHit. The delay is half the
    // hit time, with 5 giving 3.
    e.HitPending = 0;
    e.StartHit(12);
    EXPECT_EQ(fight.AskedSlot, 12);
    EXPECT_EQ(e.HitDelay, c.Delay) << c.HitTime;
    EXPECT_EQ(e.HitPending, 1);
    EXPECT_EQ(e.HitStartTick, 5000);
    EXPECT_EQ(e.Engaged, 1);
  }
  e.HitPending = 0;
  // A marker that no case above produces: if StartHit wrote the delay before rejecting the call,
  // 99 would be gone.
  e.HitDelay = 99;
  fight.HitTime = -1;
  e.StartHit(12);
  // A valid hit time again, so that slot 101 is the one reason left to refuse the second call.
  fight.HitTime = 8;
  e.StartHit(101);
  EXPECT_EQ(e.HitPending, 0) << "a negative hit time or a slot above 100 starts nothing";
  EXPECT_EQ(e.HitDelay, 99);

  e.HitSoundPlayed = 0;
  e.PlayHitSound();
  // The second call adds nothing to the heard list, because the first has used up the flag cleared
  // above.
  e.PlayHitSound();
  EXPECT_EQ(sound.Heard(), (std::vector<std::string>{"sound\\SEB0036.wav"}));
}

TEST_F(FightObstacles, NumbersWithTheSameKeyWait200MsEach) {
  e.AddNumber("1", 0, 0, 40, 0, 0, 0, 0, 0);
  e.AddNumber("2", 0, 0, 40, 0, 0, 0, 0, 0);
  e.AddNumber("3", 0, 0, 40, 0, 0, 0, 0, 0);
  // The fourth argument arrives as the start y. Three numbers at 40 queue with pauses of 0, 200
  // and 400, while those at 1 and 666 each begin a queue of their own at 0.
  e.AddNumber("4", 0, 0, 1, 0, 0, 0, 0, 0);
  e.AddNumber("5", 0, 0, 666, 0, 0, 0, 0, 0);
  EXPECT_EQ(fight.Numbers.Started,
            (std::vector<std::pair<int32_t, uint16_t>>{{40, 0}, {40, 200}, {40, 400}, {1, 0}, {666, 0}}));
  // The exception thrown for 666 must not leave UpdateNumbers. Of five numbers, the one at 1
  // finishes and the one at 666 fails, which leaves three to draw.
  e.UpdateNumbers();
  EXPECT_EQ(fight.Numbers.Updates, 5);
  EXPECT_EQ(e.FloatNumbers.size(), 3u) << "the finished and the failing number are freed";
  e.DrawNumbers();
  EXPECT_EQ(fight.Numbers.Draws, 3);
}

TEST_F(FightObstacles, TheFootprintLandsOnTheFightGrid) {
  e.CellCol = 4;
  e.CellRow = 6;
  e.CellCount = 2;
  e.Cells[1] = {0, 0};
  e.Cells[2] = {1, 2};
  ASSERT_TRUE(e.ComputeGridCells());
  for (int32_t i = 1; i <= 2; ++i) {
    const world::TElementCell c = e.Cells[static_cast<size_t>(i)];
    const TPoint anchor = world::GridCellToScreen(4, 6);
    const TPoint stepped = world::GridStepRB({c.Column, c.Row}, 1);
    const TPoint p = world::GridCellToScreen(stepped.X, stepped.Y);
    // For the first cell, (0,0) steps to (0,1), whose corner is (-100,0); added to the anchor
    // corner (250,125) this gives (150,125), the centre of cell (2,5).
    const TPoint want = world::GridScreenToCell(anchor.X + p.X, anchor.Y + p.Y);
    EXPECT_EQ(e.GridCells[static_cast<size_t>(i)].Column, want.X) << i;
    EXPECT_EQ(e.GridCells[static_cast<size_t>(i)].Row, want.Y) << i;
  }
  const auto before = e.GridCells;
  e.CellCol = 32000;
  e.Cells[2] = {32000, 32000};
  EXPECT_FALSE(e.ComputeGridCells());
  EXPECT_EQ(e.GridCells[1].Column, before[1].Column) << "a rejected footprint changes nothing";
  EXPECT_EQ(e.GridCells[2].Row, before[2].Row);
}

}  // namespace
}  // namespace world_test
