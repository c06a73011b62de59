// A thousand frames of the throwing game with fifty projectiles in the air
// (its logic step and its drawing: the stage's two bands, the hearts over the
// eight figures and the projectiles in depth order) against the same blits
// issued directly. Prints game / blits after the runs.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "actors/sprite_world.h"
#include "bench_roots.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "minigames/action/throw_and_chop/throw_game.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/local_player_maker.h"
#include "testkit/table_writer.h"
#include "testkit/widget_harness.h"

namespace {

constexpr int32_t kFrames = 1000;
constexpr uint16_t kFront = 59011, kHills = 59012;
constexpr int32_t kFrontHeight = 640, kHillsHeight = 432;

struct TablesWorld final : actors::TSpriteWorld {
  gamedb::TGameTables tables;
  const gamedb::TGameTables* Tables() override { return &tables; }
};

// A blit the game makes: a picture's rectangle at a point.
struct TBlit {
  int32_t Picture;
  int32_t X, Y;
  TRect Source;
};

struct Fixture {
  Fixture() {
    namespace SceneOff = gamedb::SceneOffset;
    // The scene table loads only with the home template beside the stage.
    roots.Files().WriteAll(
        "Data\\SceneData.Dat",
        testkit::TableFile(gamedb::kSceneFormat,
                           {testkit::TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}}),
                            testkit::TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 59002},
                                                                     {SceneOff::Word101, kFront},
                                                                     {SceneOff::Word103, kHills},
                                                                     {SceneOff::Word107, kFrontHeight},
                                                                     {SceneOff::Word109, kHillsHeight}})}));
    world.tables.SceneData.LoadFromFile(roots.Files());
    if (world.tables.SceneData.IndexOf(59002) == 0) throw std::runtime_error("the bench's stage did not load");
    actors::SetSpriteWorld(&world);
    platform::SetClock(&clock);
    front = h.AddSolid(std::to_string(kFront), 1280, 220, testkit::Rgb565(8, 40, 8));
    hills = h.AddSolid(std::to_string(kHills), 1280, 300, testkit::Rgb565(10, 30, 12));
    heart = h.AddSolid("Icon_Heart", 14, 13, testkit::Rgb565(30, 10, 12));
    element = h.AddSolid("Icon_Element_3_1", 20, 20, testkit::Rgb565(30, 60, 30));
    game = std::make_unique<minigames::throwing::KP_TThrowGame>();
    game->Setup(17301, 0, 2);
    game->PlayStarted = game->MusicStarted = true;
    // Fifty projectiles of the player's side, spread over the sky and far
    // from every figure; the clock stands, so none moves or lands.
    for (int32_t s = 1; s <= minigames::throwing::kProjectiles; ++s) {
      minigames::throwing::TProjectile& p = game->Projectile(s);
      p.State = minigames::throwing::kFlying;
      p.Side = minigames::throwing::kOwnSide;
      p.X = 60 + 14 * s, p.Y = 80 + 5 * s;
      p.TargetX = -2000, p.TargetY = 600 + s;
      p.Total = 2400;
      p.Flight.Begin(p.X, p.Y, p.TargetX, p.TargetY);
    }
    game->Flying = minigames::throwing::kProjectiles;
    game->Update();
    // The direct peer: what one frame of the game blits.
    blits.push_back({hills, 0, kHillsHeight - 232, {432, 0, 1232, 300}});
    blits.push_back({front, 0, kFrontHeight - 232, {432, 0, 1232, 220}});
    for (int32_t j = 1; j <= minigames::throwing::kSideSlots; ++j)
      for (minigames::throwing::TThrower* t : {&game->Own(j), &game->Opponent(j)})
        for (int32_t k = 0; k < 3; ++k) blits.push_back({heart, t->X() - 15 + 15 * k, t->Y() - 90, {0, 0, 14, 13}});
    for (int32_t s = 1; s <= minigames::throwing::kProjectiles; ++s) {
      const minigames::throwing::TProjectile& p = game->Projectile(s);
      blits.push_back({element, p.X, p.Y - p.Arc, {0, 0, 20, 20}});
    }
  }
  ~Fixture() {
    game.reset();
    platform::SetClock(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  bench::BenchRoots roots{"throw_game_bench"};
  TablesWorld world;
  platform::TestClock clock{100000};
  testkit::WidgetHarness h{800, 600};
  testkit::LocalPlayerMaker player;
  int32_t front = -1, hills = -1, heart = -1, element = -1;
  std::unique_ptr<minigames::throwing::KP_TThrowGame> game;
  std::vector<TBlit> blits;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_ThrowGameFrames(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    for (int32_t frame = 0; frame < kFrames; ++frame) {
      f.game->Update();
      f.game->Draw();
    }
    benchmark::ClobberMemory();
  }
  if (f.game->Flying != minigames::throwing::kProjectiles) state.SkipWithError("a projectile came down");
}
BENCHMARK(BM_ThrowGameFrames)->Unit(benchmark::kMillisecond);

void BM_ThrowGameBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  for (auto _ : state) {
    for (int32_t frame = 0; frame < kFrames; ++frame)
      for (const TBlit& b : f.blits) db.DrawRectTo(b.Picture, b.X, b.Y, b.Source, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ThrowGameBlits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_ThrowGameFrames", "BM_ThrowGameBlits", "throwing frames / the same blits", 1.2}});
}
