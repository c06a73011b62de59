// Attack waves on a stepped clock: the route's ends and its step count, one
// step a second that a late frame never catches up, the arrival's attack
// pose and horn, and the reset when the target never shows the fight.
#include "city/strategic_map/village_attacker.h"

#include <gtest/gtest.h>

#include "base/big5_text.h"

namespace {

using city::TVillageAttacker;

constexpr int32_t CellLeft(int32_t x) { return 80 * (x - 1); }
constexpr int32_t CellTop(int32_t y) { return 64 * (y - 1); }

struct Clocked {
  uint32_t Now = 5000;
  int32_t Horns = 0;
  bool Visible = true;
  bool TargetShowsFight = false;
  TVillageAttacker::TContext Context() {
    TVillageAttacker::TContext c;
    c.MapVisible = Visible;
    c.Now = Now;
    c.Horn = [this] { ++Horns; };
    c.TargetAttacked = [this](uint32_t, bool) { return TargetShowsFight; };
    return c;
  }
  // One frame, the clock moved by ms first.
  void Frame(TVillageAttacker& w, uint32_t ms) {
    Now += ms;
    w.Tick(Context());
  }
};

TEST(VillageAttacker, AWaveTwoCellsLeftTakes144StepsAndCountsDown) {
  Clocked clock;
  TVillageAttacker w(7, 1);
  w.Start(CellLeft(3), CellTop(5), CellLeft(1), CellTop(5), 4, 5000, 1, false, clock.Now);
  EXPECT_EQ(w.CurX, 180);
  EXPECT_EQ(w.CurY, 288);
  EXPECT_EQ(w.EndX, 60);
  EXPECT_EQ(w.EndY, 288);
  EXPECT_EQ(w.TotalSeconds, 144);
  EXPECT_EQ(w.Finished, 0);
  // A frame exactly 1000 ms later is not a step; one later is.
  clock.Frame(w, 1000);
  EXPECT_EQ(w.ElapsedSeconds, 0);
  clock.Frame(w, 1);
  EXPECT_EQ(w.ElapsedSeconds, 1);
  EXPECT_EQ(w.CurX, 179);  // 180 - 0.8333 rounds to 179
  // A frame five seconds late takes one step only.
  clock.Frame(w, 5000);
  EXPECT_EQ(w.ElapsedSeconds, 2);
  for (int i = 2; i < 30; ++i) clock.Frame(w, 1001);
  EXPECT_EQ(w.ElapsedSeconds, 30);
  EXPECT_EQ(w.RemainingText(), base::Big5Text("1分54秒"));
  // Not announced: no text.
  TVillageAttacker quiet;
  quiet.Start(CellLeft(3), CellTop(5), CellLeft(1), CellTop(5), 4, 5000, 0, false, clock.Now);
  EXPECT_EQ(quiet.RemainingText(), "");
}

TEST(VillageAttacker, RouteEndsFollowTheDirection) {
  struct Case {
    int32_t FromX, FromY, ToX, ToY;
    city::TMarchEnds Ends;
    int32_t Seconds;
  };
  const std::vector<Case> cases{
      {3, 5, 1, 5, {180, 288, 60, 288}, 144},   // target left
      {1, 5, 3, 5, {60, 288, 180, 288}, 144},   // target right
      {2, 2, 2, 4, {120, 112, 120, 208}, 115},  // below: 96 / (5/6) = 115.2
      {4, 4, 1, 1, {260, 208, 60, 48}, 307},    // up-left: 256.1 pixels
  };
  for (const Case& c : cases) {
    const city::TMarchEnds e = city::MarchEnds(CellLeft(c.FromX), CellTop(c.FromY), CellLeft(c.ToX), CellTop(c.ToY));
    EXPECT_EQ(e.StartX, c.Ends.StartX) << c.FromX << "," << c.FromY;
    EXPECT_EQ(e.StartY, c.Ends.StartY) << c.FromX << "," << c.FromY;
    EXPECT_EQ(e.EndX, c.Ends.EndX) << c.FromX << "," << c.FromY;
    EXPECT_EQ(e.EndY, c.Ends.EndY) << c.FromX << "," << c.FromY;
    EXPECT_EQ(city::MarchSeconds(e.EndX - e.StartX, e.EndY - e.StartY), c.Seconds) << c.FromX << "," << c.FromY;
  }
  // Half-even rounding of the step count: 2.5 steps round to 2.
  EXPECT_EQ(city::MarchSeconds(2.5 * 0.8333333333333334, 0), 2);
}

TEST(VillageAttacker, AWaveOnItsOwnEndPointIsNotStarted) {
  TVillageAttacker w(3, 2);
  w.TargetNumber = 9;
  // At-position start on the end point: (20, 16) + (40, 32) = the end (60, 48).
  w.Start(20, 16, CellLeft(1), CellTop(1), 5, 5000, 1, true, 0);
  EXPECT_EQ(w.Finished, 1);
  EXPECT_EQ(w.TargetNumber, 9u);
  EXPECT_EQ(w.TotalSeconds, 0);
}

// Walks a one-step wave until its figure stands at the target.
void Arrive(Clocked& clock, TVillageAttacker& w) {
  w.Start(CellLeft(2), CellTop(1), CellLeft(1), CellTop(1), 1, 5000, 1, false, clock.Now);
  // The route is 40 pixels: 48 steps, then the arrival.
  for (int i = 0; i < 60 && w.Figure.Arrived == 0; ++i) clock.Frame(w, 1001);
  ASSERT_EQ(w.Figure.Arrived, 1);
}

TEST(VillageAttacker, TheArrivalAttacksHornsTwiceAndEndsAfter400Frames) {
  for (const bool visible : {true, false}) {
    Clocked clock;
    clock.Visible = visible;
    TVillageAttacker w(1, 1);
    Arrive(clock, w);
    std::vector<int32_t> actions;
    for (int frame = 0; frame <= 400; ++frame) {
      clock.Frame(w, 30);
      actions.push_back(w.Figure.Action);
    }
    EXPECT_EQ(actions[0], 20);
    EXPECT_EQ(actions[27], 20);
    EXPECT_EQ(actions[28], 12);
    EXPECT_EQ(actions[400], 12);
    EXPECT_EQ(clock.Horns, visible ? 2 : 0);
    EXPECT_EQ(w.Finished, 0);
    // Frame 401 after the arrival ends it.
    clock.Frame(w, 30);
    EXPECT_EQ(w.Finished, 1);
    EXPECT_EQ(w.Idle, 1);
    EXPECT_EQ(clock.Horns, visible ? 2 : 0);
  }
}

TEST(VillageAttacker, TheTargetShowingTheFightEndsTheWaveAtOnce) {
  Clocked clock;
  TVillageAttacker w(1, 1);
  Arrive(clock, w);
  clock.Frame(w, 30);
  clock.TargetShowsFight = true;
  clock.Frame(w, 30);
  EXPECT_EQ(w.Finished, 1);
  EXPECT_EQ(w.RemainingText(), "");
}

}  // namespace
