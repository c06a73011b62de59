// A hundred frames of the shooting-robot game with fifty robots attacking
// at the front (each flashes the whole screen at half strength, shows the
// broken glass, its hit-point bar and its figure) against the same blits and
// figure draws issued directly. Prints game / blits after the runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "minigames/action/galleries/robot_game.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"

namespace {

// Both benchmarks draw this many frames per iteration, so the count cancels out of their ratio.
constexpr int32_t kFrames = 100;
constexpr int32_t kRobots = 50;

// One recorded draw call, replayed by BM_RobotGameBlits. How decides which fields count: kAlpha
// ignores Source, and kStretched ignores X and Y because its Source holds the place on screen, x
// 90 to 120 for the first heart.
struct TBlit {
  enum Kind { kKeyed, kAlpha, kStretched } How;
  int32_t Picture;
  int32_t X, Y;
  TRect Source;
};

struct Fixture {
  Fixture() {
    platform::SetClock(&clock);
    background = h.AddSolid("shootrobot", 800, 600, testkit::Rgb565(12, 20, 14));
    flash = h.AddSolid("shootrobot1", 800, 600, testkit::Rgb565(28, 4, 2));
    broke = h.AddSolid("attbroke", 400, 280, testkit::Rgb565(30, 60, 30));
    heart = h.AddSolid("icon_heart", 30, 25, testkit::Rgb565(30, 10, 12));
    bar = h.AddSolid("Color_R", 136, 5, testkit::Rgb565(28, 4, 4));
    digits = h.AddSolid("Num_White5_1", 18, 200, testkit::Rgb565(31, 63, 31));
    labels = {h.AddSolid("MiniGame_Score_1", 96, 30, testkit::Rgb565(8, 40, 8)),
              h.AddSolid("MiniGame_Time_1", 96, 30, testkit::Rgb565(8, 20, 28)),
              h.AddSolid("MiniGame_Life_1", 96, 30, testkit::Rgb565(28, 10, 8))};
    h.AddSolid("sight", 28, 28, testkit::Rgb565(31, 10, 4));
    game = std::make_unique<minigames::robot::TSport_Robot>(minigames::robot::kFirstStage);
    game->Started = 1;
    // Off the tenth frames: the attacks neither cost lives nor end.
    game->FrameCounter = 1;
    game->Shaking = 1;
    game->Shake.Next(minigames::action::kGalleryShake);
    for (int32_t slot = 1; slot <= kRobots; ++slot) {
      game->MakeRobot(slot, true);
      minigames::robot::TRobot_role& r = *game->Robots[static_cast<size_t>(slot)];
      // Position and target coincide at one charge point for all robots, and the peer's list
      // likewise puts every bar at one fixed place.
      r.MapX = r.ScreenX = r.TargetX = minigames::robot::kChargePoint.X;
      r.MapY = r.ScreenY = r.TargetY = minigames::robot::kChargePoint.Y;
      r.Attacking = 1;
    }
    game->Spawned = kRobots;
    // This draw comes before the shake offset and the lives are read, so the list below records
    // the state after it. The list then stays fixed for the whole run.
    game->Draw();
    // The direct peer: what one frame of the game draws.
    const TPoint s = game->ShakeOffset();
    blits.push_back({TBlit::kKeyed, background, s.X, s.Y, {0, 0, 800, 600}});
    for (int32_t i = 1; i <= game->Lives; ++i)
      blits.push_back({TBlit::kStretched, heart, 0, 0, {40 * i + 50, 25, 40 * i + 80, 50}});
    for (int32_t k = 0; k < 3; ++k)
      blits.push_back({TBlit::kKeyed, labels[static_cast<size_t>(k)], k * 300, 25, {0, 0, 96, 30}});
    // The top 20 rows of the digit strip, four times, at x 445, 463, 481 and 499.
    for (int32_t k = 0; k < 4; ++k) blits.push_back({TBlit::kKeyed, digits, 445 + 18 * k, 25, {0, 0, 18, 20}});
    // Three blits a robot, 150 in all. The figure is not in the list, because BM_RobotGameBlits
    // draws it through the robot itself.
    for (int32_t slot = 1; slot <= kRobots; ++slot) {
      blits.push_back({TBlit::kKeyed, bar, 372 + s.X, 400 + s.Y, {0, 0, 56, 5}});
      blits.push_back({TBlit::kAlpha, flash, s.X, s.Y, {0, 0, 800, 600}});
      blits.push_back({TBlit::kKeyed, broke, s.X + 200, s.Y + 160, {0, 0, 400, 280}});
    }
  }
  // The game has to go while the clock is still installed. Left to the members' own destruction,
  // it would be destroyed after SetClock(nullptr).
  ~Fixture() {
    game.reset();
    platform::SetClock(nullptr);
  }
  platform::TestClock clock{100000};
  testkit::WidgetHarness h{800, 600};
  int32_t background = -1, flash = -1, broke = -1, heart = -1, bar = -1, digits = -1;
  std::array<int32_t, 3> labels{};
  std::unique_ptr<minigames::robot::TSport_Robot> game;
  std::vector<TBlit> blits;
};

// Built on the first call, which both benchmarks make ahead of their timed loop, so the setup is
// not measured and both draw the same robots and pictures.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_RobotGameFrames(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    for (int32_t frame = 0; frame < kFrames; ++frame) f.game->Draw();
    benchmark::ClobberMemory();
  }
  // Checked after the loop, so it costs no measured time. A robot that stopped attacking would
  // leave the game less to draw than the peer's fixed list, and the ratio would no longer compare
  // equal work.
  for (int32_t slot = 1; slot <= kRobots; ++slot)
    if (!f.game->Robots[static_cast<size_t>(slot)] || !f.game->Robots[static_cast<size_t>(slot)]->Attacking)
      state.SkipWithError("a robot stopped attacking");
}
BENCHMARK(BM_RobotGameFrames)->Unit(benchmark::kMillisecond);

void BM_RobotGameBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  for (auto _ : state) {
    for (int32_t frame = 0; frame < kFrames; ++frame) {
      for (const TBlit& b : f.blits) {
        if (b.How == TBlit::kKeyed) db.DrawRectTo(b.Picture, b.X, b.Y, b.Source, nullptr);
        if (b.How == TBlit::kAlpha) db.DrawAlpha(b.Picture, b.X, b.Y, 50);
        if (b.How == TBlit::kStretched) db.DrawStretched(b.Picture, b.Source, nullptr);
      }
      for (int32_t slot = 1; slot <= kRobots; ++slot) f.game->Robots[static_cast<size_t>(slot)]->Draw(1, 1, 0, 255);
    }
    benchmark::ClobberMemory();
  }
}
// The unit must match that of BM_RobotGameFrames, since the reporter divides times already scaled
// to each benchmark's own unit.
BENCHMARK(BM_RobotGameBlits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_RobotGameFrames", "BM_RobotGameBlits", "robots attacking / the same blits", 1.2}});
}
