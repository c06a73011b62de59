// The strategic map's frame: 700 cities with names and emblems, 100
// colonies, 30 walking waves, the view and the overview, drawn by the map
// against a plain copy of the view's bytes; and the frame step of all 6030
// waves with 30 of them walking while the map is hidden. Prints ours / peer
// after the runs; the map frame's goal is 3 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/service.h"
#include "city/strategic_map.h"
#include "media/pictures/ensign.h"
#include "media/pictures/picture_database.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "ratio_report.h"
#include "seams/guild.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace {

constexpr int kW = 800, kH = 600;

class Emblems final : public seams::Guild {
 public:
  int32_t IndexOfOrg(int32_t orgId) override { return orgId; }
  const media::TEnsign* OrgEmblem(int32_t) override { return &emblem; }
  media::TEnsign emblem{};
};

struct World {
  World() : files(std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()) {
    for (size_t i = 0; i < emblems.emblem.size(); ++i) emblems.emblem[i] = static_cast<uint8_t>(i * 37);
    db.SetBackBuffer(screen.data());
    db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
    widgets::SetPictureDatabase(&db);
    map = std::make_unique<city::TVillageStrategicMap>(village, nullptr);
    for (uint16_t n = 1; n <= 700; ++n) {
      city::TWorldVillageManage::City& c = village.Cities[n];
      c.Owner = 10000u + n, c.X = static_cast<uint16_t>(1 + n % 50), c.Y = static_cast<uint16_t>(1 + (n / 50) % 50);
      c.Name = "city" + std::to_string(n), c.OrgId = n % 3 == 0 ? n : 0, c.Fortified = n % 2;
    }
    for (uint8_t k = 0; k < 100; ++k)
      village.SetSite(static_cast<uint8_t>(1 + k % 50), static_cast<uint8_t>(20 + k / 50), 20000u + k, 2, "colony");
    map->PlaceAllCities();
    for (uint16_t n = 1; n <= 30; ++n) map->StartCityWave(n, static_cast<uint16_t>(n + 100), false, 9, 1);
    map->ViewCenterX = 40, map->ViewCenterY = 40;
    map->ViewFrame = {26, 26, 54, 55};
    map->PassDevice = &device;
    map->Show();
  }
  ~World() { widgets::SetPictureDatabase(nullptr); }
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  Emblems emblems;
  base::ScopedService<seams::Guild> guild{emblems};
  platform::FileSystem files;
  media::TQo_CachePicDB db{files};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
  widgets::TQo_HInputDevice device;
  city::TWorldVillageManage village;
  std::unique_ptr<city::TVillageStrategicMap> map;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_StrategicMapFrame(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    w.map->TickWaves();
    w.map->Paint();
    benchmark::DoNotOptimize(w.screen.data());
  }
}
BENCHMARK(BM_StrategicMapFrame)->Unit(benchmark::kMicrosecond);

// The peer: the view's rows copied from the picture onto the screen.
void BM_ViewCopy(benchmark::State& state) {
  World& w = TheWorld();
  w.map->Terrain->EnsureTiles();
  const std::vector<uint16_t>& from = w.map->Terrain->MapBuffer;
  for (auto _ : state) {
    for (int32_t row = 0; row < city::TVillageStrategicMap::ViewHeight; ++row)
      std::memcpy(w.screen.data() + size_t(row + 74) * kW + 45,
                  from.data() + size_t(row + 416) * city::TStrategicTerrain::kMapW + 416,
                  city::TVillageStrategicMap::ViewWidth * 2);
    benchmark::DoNotOptimize(w.screen.data());
  }
}
BENCHMARK(BM_ViewCopy)->Unit(benchmark::kMicrosecond);

// The hidden map's step: every wave looked at, 30 walking.
void BM_HiddenWaves(benchmark::State& state) {
  World& w = TheWorld();
  w.map->Hide();
  for (auto _ : state) {
    w.map->TickWaves();
    benchmark::DoNotOptimize(w.map.get());
  }
  w.map->Show();
}
BENCHMARK(BM_HiddenWaves)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_StrategicMapFrame", "BM_ViewCopy", "strategic map frame, view copy", 0}});
}
