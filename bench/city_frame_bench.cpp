// The own city in the frame: 100 buildings of two slices each and 50 ruins
// drawn by the city manager (as the scene drawing calls it, the base point
// of each building worked out every frame) against the same blits issued
// directly with the places worked out beforehand; and the free-route check
// of a placement on a full city against a plain breadth-first fill of the
// same walk map. Prints ours / peer after the runs; the targets are 1.3 and 2.
#include <benchmark/benchmark.h>

#include <array>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "city/structures/struct_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/furniture/architecture_grid.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/city_records.h"
#include "testkit/effect_pictures.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"
#include "widgets/widget_state.h"
#include "world/scene_element.h"
#include "world/world_objects.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr uint16_t kKind = 10;
// The building table stores the element number divided by ten: 30000 goes in as 3000. The picture
// FM30000 and the pack member 30000.swm carry the full number, so all three must change together.
constexpr int32_t kElement = 30000, kBuildings = 100, kRuins = 50;
constexpr uint8_t kZone = 3;

class TableWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

// One fixture for all four benchmarks, so that ours and the peer draw and search the same city.
// The constructor places the buildings last, then copies their places for the direct peer. Members
// are initialised in the order of declaration below: db needs files, and world needs surface.
struct City {
  City()
      : root(std::filesystem::temp_directory_path() / "city_frame_bench"),
        files(root, root),
        surface(kW, kH),
        world(surface) {
    std::filesystem::create_directories(root);
    files.WriteAll(std::string(gamedb::kBuildingFormat.Path),
                   testkit::TableFile(gamedb::kBuildingFormat,
                                      {testkit::BuildingRow({.Id = kKind, .Limit = 200, .Element = kElement / 10})}));
    tables.tables.Building.LoadFromFile(files);
    actors::SetSpriteWorld(&tables);
    files.WriteAll(
        "pic\\city.Bmg",
        testkit::WritePictureArchive({{"FM" + std::to_string(kElement) + ".bmp", testkit::StripBmp(1, 100, 153, 1)}}));
    media::RegisterArchive(db.Archives, files, "pic\\city.Bmg");
    media::LoadPictureNames(db, {"FM" + std::to_string(kElement)}, 0, 0, 1);
    db.SetBackBuffer(screen.data());
    db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
    widgets::SetPictureDatabase(&db);
    testkit::SwmDescription swm;
    swm.Picture = kElement;
    swm.Cells = {{1, 5}};
    swm.Slices = {{0, 120}, {50, 120}};
    swm.MaxValue = 100;
    const std::vector<uint8_t> pack =
        testkit::WritePack({testkit::PackMember(std::to_string(kElement) + ".swm", testkit::WriteSwm(swm))});
    files.WriteAll("Data\\Swm.dat", pack);
    const media::TNB_WmgData directory(files, "Data\\Swm.dat");
    world.CreateElements(&files, &directory, &db);
    grid.InitGrid(100, 50, 2950, 1800);
    for (int32_t k = 1; k <= 3; ++k) grid.SetZoneRect(housing::BuildingZoneRect(k), k);
    grid.SetOrigin(grid.Geometry.Origin.X + 49, grid.Geometry.Origin.Y - 148);
    grid.SetFootprintSource([](uint16_t kind, uint8_t, uint8_t) -> std::optional<housing::TArchitectureMng::Footprint> {
      if (kind == 0) return std::nullopt;
      return housing::TArchitectureMng::Footprint{1, 1};
    });
    // The lambda holds this City's address, so a City must not be copied or moved; TheCity keeps
    // the one instance in place.
    m.GridSource = [this] { return &grid; };
    m.ViewSource = [] { return TPoint{400, 200}; };
    m.ZoneKind = kZone;
    // Rows 33..45 of the zone, every other row walled across but for a gap
    // at alternating ends: the route winds.
    int32_t record = 0;
    // With each placement accepted, rows 34, 36 and 38 take 27 buildings each (28 columns less the
    // gap), 81 in all, and row 40 takes the last 19, at columns 24 to 42.
    for (int32_t y = 34; y <= 44 && record < kBuildings; y += 2)
      for (int32_t x = 24; x <= 51 && record < kBuildings; ++x) {
        // For y = 34, y / 2 is 17, odd, so column 24 stays open; for y = 36 it is 18, even, and
        // column 51 does.
        if ((y / 2) % 2 == 0 ? x == 51 : x == 24) continue;
        housing::RecBuilding rec;
        rec.SetKind(kKind);
        rec.SetCell(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        rec.SetLevel(1);
        rec.SetState(city::kStateNormal);
        rec.SetHitPoints(100);
        // A result of 0 means the building was not placed, and its number is given back, so the
        // records run from 1 to placed without a hole, as the loops over them expect.
        if (m.PlaceBuilding(rec, ++record, 0) == 0) --record;
      }
    placed = record;
    // The ruins are made from records 1 to 50, which must exist, since Record's result is
    // dereferenced.
    for (int32_t r = 1; r <= kRuins; ++r) m.AddRuinMark(*m.Record(r));
    // The direct peer: the same slices and ruins, placed once.
    const TPoint view{400, 200};
    for (int32_t r = 1; r <= placed; ++r) {
      const city::TGdStruct& b = m.Buildings[m.SlotOfRecord(r)];
      // BM_CityFrame works out this base point less the view in each frame; here it is done once,
      // and that difference in work is part of what the ratio shows.
      const TPoint base = *m.BasePoint(b);
      for (int16_t left : {int16_t{0}, int16_t{50}})
        slices.push_back({b.PicIndex, base.X - view.X, base.Y - view.Y, left});
    }
    for (int32_t k = 1; k <= kRuins; ++k) {
      const city::TRuinMark& mark = m.RuinMarks[static_cast<size_t>(k)];
      ruins.push_back({mark.Picture, mark.Screen.X - view.X, mark.Screen.Y - view.Y, 0});
    }
  }
  // The two globals point at members, so they are cleared here, before the members themselves are
  // destroyed.
  ~City() {
    widgets::SetPictureDatabase(nullptr);
    actors::SetSpriteWorld(nullptr);
  }

  // x and y are already relative to the view. left is the picture column where a slice starts;
  // ruins leave it 0, since DrawAlpha is not given it.
  struct Blit {
    int32_t pic, x, y;
    int16_t left;
  };
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  std::filesystem::path root;
  platform::FileSystem files;
  TableWorld tables;
  media::TQo_CachePicDB db{files};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
  platform::Surface surface;
  world::TWorld world;
  housing::TArchitectureMng grid;
  city::TStructManage m;
  int32_t placed = 0;
  std::vector<Blit> slices, ruins;
};

// Built on the first call, which each benchmark makes before its timed loop, so the setup is not
// measured.
City& TheCity() {
  static City city;
  return city;
}

void BM_CityFrame(benchmark::State& state) {
  City& c = TheCity();
  if (c.placed != kBuildings) state.SkipWithError("the city is not full");
  const TPoint view = c.m.View();
  for (auto _ : state) {
    c.m.DrawRuinMarks();
    for (int32_t r = 1; r <= c.placed; ++r) {
      const city::TGdStruct& b = c.m.Buildings[c.m.SlotOfRecord(r)];
      const std::optional<TPoint> base = c.m.BasePoint(b);
      if (!base) continue;
      // Slices count from 1 here; 100 buildings give 200 slices, and with the 50 ruins that
      // matches the peer's 250 blits.
      for (uint8_t q = 1; q <= 2; ++q) c.m.DrawBuildingSlice(r, q, {base->X - view.X, base->Y - view.Y});
    }
    benchmark::DoNotOptimize(c.screen.data());
  }
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

void BM_CityFrameDirect(benchmark::State& state) {
  City& c = TheCity();
  for (auto _ : state) {
    for (const City::Blit& b : c.ruins) c.db.DrawAlpha(b.pic, b.x, b.y, 255);
    for (const City::Blit& b : c.slices)
      world::DrawPictureSlice(&c.db, b.pic, b.x, b.y, b.left, world::TSliceDraw::Keyed, 0);
    benchmark::DoNotOptimize(c.screen.data());
  }
}
BENCHMARK(BM_CityFrameDirect)->Unit(benchmark::kMicrosecond);

// A placement in the last free row, which the route must pass.
housing::RecBuilding Candidate() {
  housing::RecBuilding rec;
  rec.SetKind(kKind);
  // Buildings stand only on even rows up to 44, so cell (30, 45) is free.
  rec.SetCell(30, 45);
  rec.SetLevel(1);
  return rec;
}

void BM_PathStaysOpen(benchmark::State& state) {
  City& c = TheCity();
  const housing::RecBuilding rec = Candidate();
  bool open = false;
  for (auto _ : state) {
    open = c.m.PathStaysOpen(rec);
    benchmark::DoNotOptimize(open);
  }
  if (!open) state.SkipWithError("the route closed");
}
BENCHMARK(BM_PathStaysOpen)->Unit(benchmark::kMicrosecond);

// The peer: the walk map from the occupancy, the candidate's cell blocked,
// and a queue from the entrance until the exit is met.
void BM_PlainFill(benchmark::State& state) {
  City& c = TheCity();
  const housing::RecBuilding rec = Candidate();
  const TPoint entrance{21 - housing::kCityOffsetX, 46 - housing::kCityOffsetY};
  const TPoint exit{54 - housing::kCityOffsetX, 38 - housing::kCityOffsetY};
  const TRect zone = c.grid.ZoneRect(kZone);
  bool open = false;
  for (auto _ : state) {
    // 0 is free and not yet reached, -1 is closed, and a positive number is the step at which a
    // cell was reached, the entrance being 1. The fill uses the map up, so it is built again in
    // each iteration and its cost counts.
    std::array<std::array<int16_t, 23>, 35> seen{};
    for (int32_t x = 1; x < 35; ++x)
      for (int32_t y = 1; y < 23; ++y) {
        const int32_t gx = x + housing::kCityOffsetX, gy = y + housing::kCityOffsetY;
        const bool inZone = gx >= zone.Left && gx <= zone.Right && gy >= zone.Top && gy <= zone.Bottom;
        seen[x][y] = inZone && c.grid.Occupancy[x][y] == 0 ? 0 : -1;
      }
    seen[rec.X() - housing::kCityOffsetX][rec.Y() - housing::kCityOffsetY] = -1;
    std::deque<TPoint> queue{entrance};
    // The entrance is marked whatever the map says of it, so the fill starts even where that cell
    // is closed or outside the zone.
    seen[entrance.X][entrance.Y] = 1;
    open = false;
    while (!queue.empty() && !open) {
      const TPoint p = queue.front();
      queue.pop_front();
      for (const TPoint d : {TPoint{0, -1}, TPoint{1, 0}, TPoint{-1, 0}, TPoint{0, 1}}) {
        const TPoint n{p.X + d.X, p.Y + d.Y};
        // The bounds are tested before seen is read. Row and column 0 are not set by the loops
        // above, and this keeps the fill out of them.
        if (n.X < 1 || n.X >= 35 || n.Y < 1 || n.Y >= 23 || seen[n.X][n.Y] != 0) continue;
        // Marked when queued, not when taken out, so a cell enters the queue once at most. With 34
        // by 22 cells the steps stay within 748, which int16_t holds easily.
        seen[n.X][n.Y] = static_cast<int16_t>(seen[p.X][p.Y] + 1);
        if (n.X == exit.X && n.Y == exit.Y) open = true;
        queue.push_back(n);
      }
    }
    benchmark::DoNotOptimize(open);
  }
  if (!open) state.SkipWithError("the route closed");
}
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The names must be those the BENCHMARK lines register, ours first and the peer second.
  return bench::RunWithRatios(argc, argv,
                              {{"BM_CityFrame", "BM_CityFrameDirect", "city frame, same blits", 1.3},
                               {"BM_PathStaysOpen", "BM_PlainFill", "free route on a full city", 2.0}});
}
