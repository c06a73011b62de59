// The strategic map's frame: 700 cities with names and emblems, 100
// colonies, 30 walking waves and 3 marching armies, the window, the view and
// the overview with their pictures and a font, drawn by the map against a
// plain copy of the view's bytes and against its goal of 3 ms (a peer that
// spins that long); and the frame step of all 6030 waves with 30 of them
// walking while the map is hidden. Prints ours / peer after the runs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_fonts.h"

#include "base/service.h"
#include "city/strategic_map/strategic_map.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "media/text/draw_font.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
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
  World()
      : root(std::filesystem::temp_directory_path() / "bench_strategic_map"),
        files((std::filesystem::create_directories(root), root), root) {
    for (size_t i = 0; i < emblems.emblem.size(); ++i) emblems.emblem[i] = static_cast<uint8_t>(i * 37);
    db.SetBackBuffer(screen.data());
    db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
    widgets::SetPictureDatabase(&db);
    // The pictures the map and its markers look up when they are made.
    const struct {
      const char* name;
      int32_t w, h;
      testkit::BmpColor colour;
    } pictures[] = {{"Form_StrategicMap_1", 763, 558, {40, 50, 90}}, {"Icon_Village", 79, 63, {160, 120, 80}},
                    {"Icon_PrimVillage", 79, 63, {200, 60, 60}},     {"Icon_construt", 94, 72, {150, 110, 60}},
                    {"Icon_NpcTownBase", 79, 63, {90, 90, 90}},      {"Icon_SmallVillage_1", 6, 5, {250, 200, 0}},
                    {"Icon_SmallVillage_2", 6, 5, {0, 0, 250}},      {"Icon_SmallVillage_3", 6, 5, {90, 90, 90}},
                    {"Icon_VillAttacker", 16, 16, {250, 60, 0}},     {"Icon_OccupyFlag", 40, 40, {250, 250, 0}},
                    {"Icon_OccupySubTown", 40, 40, {0, 250, 250}}};
    for (const auto& p : pictures) db.AddFromStream(bench::Solid(p.w, p.h, p.colour, true), p.name, "", 0, 1);
    const std::vector<uint16_t> codes = bench::WriteFonts(root / "Font");
    font = std::make_unique<media::TDrawFont>(files, "Font");
    keptFont = media::DrawFont;
    media::DrawFont = font.get();
    font->SetTarget(kW, kH, screen.data());
    map = std::make_unique<city::TVillageStrategicMap>(village, nullptr);
    for (uint16_t n = 1; n <= 700; ++n) {
      city::TWorldVillageManage::City& c = village.Cities[n];
      c.Owner = 10000u + n, c.X = static_cast<uint16_t>(1 + n % 50), c.Y = static_cast<uint16_t>(1 + (n / 50) % 50);
      // Four full-width characters: names as long as the players' own.
      for (int k = 0; k < 4; ++k) {
        const uint16_t code = codes[static_cast<size_t>(n + k) % codes.size()];
        c.Name.push_back(static_cast<char>(code >> 8));
        c.Name.push_back(static_cast<char>(code & 0xFF));
      }
      c.OrgId = n % 3 == 0 ? n : 0, c.Fortified = n % 2;
    }
    for (uint8_t k = 0; k < 100; ++k)
      village.SetSite(static_cast<uint8_t>(1 + k % 50), static_cast<uint8_t>(20 + k / 50), 20000u + k, 2, "colony");
    map->PlaceAllCities();
    for (uint16_t n = 1; n <= 30; ++n) map->StartCityWave(n, static_cast<uint16_t>(n + 100), false, 9, 1);
    for (uint8_t slot = 1; slot <= 3; ++slot) map->BeginCityMarch(310, static_cast<uint16_t>(320 + slot), 5, 9, slot);
    map->ViewCenterX = 40, map->ViewCenterY = 40;
    map->ViewFrame = {26, 26, 54, 55};
    map->PassDevice = &device;
    map->Show();
  }
  ~World() {
    map.reset();
    media::DrawFont = keptFont;
    widgets::SetPictureDatabase(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  Emblems emblems;
  base::ScopedService<seams::Guild> guild{emblems};
  platform::FileSystem files;
  media::TQo_CachePicDB db{files};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
  widgets::TQo_HInputDevice device;
  city::TWorldVillageManage village;
  std::unique_ptr<media::TDrawFont> font;
  media::TDrawFont* keptFont = nullptr;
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

// The goal: 3 ms of the benchmark thread's CPU time, which a busy machine
// does not stretch as it stretches the wall clock.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
void BM_ThreeMs(benchmark::State& state) {
  for (auto _ : state) {
    const double until = ThreadCpuMs() + 3.0;
    while (ThreadCpuMs() < until) {
    }
  }
}
BENCHMARK(BM_ThreeMs)->Unit(benchmark::kMicrosecond);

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
                              {{"BM_StrategicMapFrame", "BM_ViewCopy", "strategic map frame, view copy", 0},
                               {"BM_StrategicMapFrame", "BM_ThreeMs", "strategic map frame, 3 ms", 1.0}});
}
