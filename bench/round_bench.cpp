// A round's skill lights at their busiest: 20 performing fighters, each with
// its six presentation sets of eleven lights, ticked and drawn as the
// performers draw them, against the same additive blits issued directly in
// one run. Prints ours / direct after the runs; the target is 1.30.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/field/fight_field.h"
#include "fight/presentation/presentation_set.h"
#include "fight/rounds/field_stage.h"
#include "fight_bench.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/surface.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"

namespace {

constexpr int32_t kPerformers = 20;

// A burst frame drawn additively: its corner pixel is not black.
std::vector<uint8_t> Burst() {
  testkit::BmpImage image{48, 48, {}};
  for (int32_t y = 0; y < 48; ++y)
    for (int32_t x = 0; x < 48; ++x)
      image.Pixels.push_back((x - 24) * (x - 24) + (y - 24) * (y - 24) < 400 ? testkit::BmpColor{250, 200, 90}
                                                                             : testkit::BmpColor{8, 8, 8});
  return testkit::WriteBmp(image);
}

struct Round : bench::FightBench {
  std::unique_ptr<fight::TFieldStage> stage;
  int32_t pic = -1;

  Round() {
    db.AddFromStream(Burst(), "S450101", "", 0, 1);
    pic = db.GetPicIndex("S450101");
    fight::TFightField& field = StartFight();
    stage = std::make_unique<fight::TFieldStage>(field);
    // The view at the ground's corner: every light lands on the screen.
    field.CameraX = field.CameraY = 0;
    manager->Ground()->ScrollX = manager->Ground()->ScrollY = 0;
    for (int32_t i = 0; i < kPerformers; ++i) {
      uint8_t state = 1;
      const uint8_t slot = field.AddFighterById(30000 + i, 1 + i % 8, 1 + 2 * (i / 8), 0, false, 6, {}, state);
      fight::TFightHum& f = *field.Fighter(slot);
      for (int32_t set = 1; set <= fight::kPresentationSets; ++set) {
        fight::TPresentationSet& ps = f.Presentation(set);
        for (int32_t j = 0; j < fight::kSetLights; ++j) {
          fight::KP_TLight& light = ps.Lights[static_cast<size_t>(j)];
          light.PictureName = "S4501";
          const TPoint at{60 + 30 * (i % 20) + 3 * j, 100 + 60 * set + 4 * j};
          light.Setup(*stage, 1, 1, 1, at.X, at.Y, 255, 0, 100000, 0, 0, 0);
        }
      }
    }
  }
  template <class Each>
  void ForEachLight(Each each) {
    fight::TFightField& field = *manager->Field();
    for (int32_t slot = 1; slot <= kPerformers; ++slot)
      for (int32_t set = 1; set <= fight::kPresentationSets; ++set)
        for (fight::KP_TLight& light : field.Fighter(slot)->Presentation(set).Lights) each(light);
  }
};

void BM_RoundLights(benchmark::State& state) {
  Round r;
  for (auto _ : state) {
    r.ForEachLight([&](fight::KP_TLight& light) {
      light.Tick(*r.stage, 1);
      light.Draw(*r.stage, 0);
    });
    benchmark::DoNotOptimize(r.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_RoundLights)->Unit(benchmark::kMicrosecond);

void BM_RoundLightsDirect(benchmark::State& state) {
  Round r;
  const int32_t w = r.db.GetPicWidth(r.pic), h = r.db.GetPicHeight(r.pic);
  // Where the lights draw: one pass of theirs settles the boxes.
  std::vector<TPoint> places;
  const TPoint camera = r.stage->Camera();
  r.ForEachLight([&](fight::KP_TLight& light) {
    light.Tick(*r.stage, 1);
    light.Draw(*r.stage, 0);
    places.push_back({light.Box.X - w / 2 - camera.X, light.Box.Y - h / 2 - camera.Y});
  });
  for (auto _ : state) {
    for (const TPoint& at : places) r.db.DrawScaledAdditive(r.pic, at.X, at.Y, TRect{0, 0, w, h}, 30, 100);
    benchmark::DoNotOptimize(r.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_RoundLightsDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_RoundLights", "BM_RoundLightsDirect", "20 performers x 6 x 11 lights", 1.30}});
}
