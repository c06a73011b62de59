// A crowded fight frame of the field: 100 fighters and 200 structures of ten
// pieces listed by depth, stably sorted and drawn, against the same piece
// blits issued directly in one run. Prints ours / direct after the runs; the
// target is 1.30.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fight/field/fight_field.h"
#include "fight_bench.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/surface.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "world/set_scene_element.h"

namespace {

constexpr int32_t kStructures = 200, kPieces = 10, kFighters = 100;

// A keyed building picture: a wall with every fifth column clear.
std::vector<uint8_t> Building() {
  testkit::BmpImage image{200, 120, {}};
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 200; ++x)
      image.Pixels.push_back(x % 5 == 0 ? testkit::BmpColor{0, 255, 0} : testkit::BmpColor{150, 120, 90});
  return testkit::WriteBmp(image);
}

struct Frame : bench::FightBench {
  int32_t pic = -1;

  Frame() {
    // Index 0 reads as no picture to the elements' frame cache: a spare first.
    db.AddFromStream(testkit::WriteBmp(testkit::SolidBmp(2, 2, {1, 2, 3})), "spare", "", 0, 1);
    db.AddFromStream(Building(), "wall", "", 0, 1);
    pic = db.GetPicIndex("wall");
    fight::TFightField& field = StartFight();
    for (int32_t i = 0; i < kFighters; ++i) {
      uint8_t state = 1;
      field.AddFighterById(30000 + i, 1 + i % 8, 1 + 2 * (i / 8), 0, false, 6, {}, state);
    }
    for (int32_t s = 1; s <= kStructures; ++s) {
      world::TSetSceElement& e = *field.StructureSlots.Structures[s];
      e.PicIndex = pic;
      e.StagePics[0] = pic;
      e.FramePics[0] = e.FramePics[1] = pic;
      e.CellCol = static_cast<int16_t>(1 + s % 8);
      e.CellRow = static_cast<int16_t>(1 + s % 24);
      e.SliceCount = kPieces;
      for (int32_t p = 1; p <= kPieces; ++p)
        e.Slices[p] = {static_cast<int16_t>(20 * (p - 1)), static_cast<int16_t>(p)};
    }
    field.StructureSlots.StructureCount = kStructures;
  }
};

void BM_FieldFrame(benchmark::State& state) {
  Frame f;
  fight::TFightField& field = *f.manager->Field();
  for (auto _ : state) {
    field.BuildDrawList();
    field.DrawDrawList();
    benchmark::DoNotOptimize(f.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

void BM_FieldFrameDirect(benchmark::State& state) {
  Frame f;
  fight::TFightField& field = *f.manager->Field();
  const int32_t w = f.db.GetPicWidth(f.pic), h = f.db.GetPicHeight(f.pic);
  for (auto _ : state) {
    for (int32_t s = 1; s <= kStructures; ++s) {
      const world::TSetSceElement& e = *field.StructureSlots.Structures[s];
      const TPoint at = field.CellScreenPoint(e.CellCol, e.CellRow);
      for (int32_t p = 1; p <= kPieces; ++p) {
        const int16_t left = e.Slices[p].Left;
        f.db.DrawRectTo(f.pic, at.X + left, at.Y, TRect{left, 0, std::min(left + 50, w), h}, nullptr);
      }
    }
    benchmark::DoNotOptimize(f.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_FieldFrameDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_FieldFrame", "BM_FieldFrameDirect", "crowded fight field frame", 1.30}});
}
