// The own city's frame with its residents against the same frame without
// them: 100 road pieces, 23 of the 25 walkers out (20 by the population, the
// three of the special buildings), 15 farmers on 15 farms posted apart, the 2 flyers
// of 2 airports and the 6 students of 3 schools, stepped and drawn as the
// scene does each frame; the peer draws the same roads and buildings and no
// one on them. Prints ours / peer after the runs; the residents may add half
// the bare frame at most (target 1.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "actors/sprite_world.h"
#include "base/service.h"
#include "bench_roots.h"
#include "city/city_seams.h"
#include "figure_world.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/furniture/architecture_grid.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/city_records.h"
#include "testkit/effect_pictures.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"
#include "world/world_objects.h"

namespace {

constexpr int kW = 800, kH = 600;
// Roads, farms and posts take one cell; schools, airports and the special walkers' buildings take
// 2 by 2. The footprint source in City and its picture sizes both follow this split.
constexpr uint16_t kRoad = 122, kFarm = 140, kSchool = 124, kAirport = 138, kPost = 150;
// The kinds that send a special walker out.
constexpr uint16_t kSpecialKinds[] = {136, 105, 108};
// The road pieces' elements, and one element for every building kind.
constexpr int32_t kRoadElements[] = {20240, 20241, 20250, 20251, 20260, 20261, 20270, 20271,
                                     20280, 20281, 20290, 20291, 20292, 20293, 20300};
constexpr uint32_t kLooks[] = {14037, 14038, 14039, 14005, 14004, 13512, 13513, 13514, 13515,
                               13516, 13517, 13518, 13519, 13520, 13521, 13522, 14019};
constexpr int32_t kFrameMs = 30;

// Steps of ten keep the element a multiple of ten, which the table's divided number needs: kind
// 140 gives 31400, stored as 3140.
int32_t KindElement(uint16_t kind) { return 30000 + 10 * kind; }

// Every figure the bench body, drawn on the screen; the NPC records from the table.
class ResidentsWorld final : public actors::TSpriteWorld {
 public:
  ResidentsWorld(bench::BenchRoots& roots, std::vector<uint16_t>& screen)
      : screen_(screen), body_(bench::BodySpriteSet(roots)) {}
  actors::TSpriteTarget MainSurface() override { return {screen_.data(), kW, kH, kW * 2}; }
  const gamedb::TGameTables* Tables() override { return &tables; }
  // The three lookups ignore what is asked for and give the one body, so the set a figure gets
  // does not depend on its number or name.
  actors::Trole_show* SelectRoleShow(int32_t) override { return body_.get(); }
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view) override { return body_.get(); }
  actors::Trole_show* SetNamed(std::string_view) override { return body_.get(); }
  // The span views npc_, which the next call fills again, so a caller has to finish with one
  // record before asking for another. An id of 0 or less, or one the table lacks, gives an empty
  // span.
  std::span<const uint8_t> NpcRecord(int32_t npcId) override {
    if (npcId <= 0 || tables.Npc.IndexOf(npcId) == 0) return {};
    tables.Npc.GetRecord(npcId, npc_);
    return npc_;
  }
  gamedb::TGameTables tables;

 private:
  std::array<uint8_t, 179> npc_{};  // one NPC record
  std::vector<uint16_t>& screen_;
  std::unique_ptr<actors::Trole_show> body_;
};

testkit::SwmDescription Element(int32_t number, int32_t footprint) {
  testkit::SwmDescription swm;
  swm.Picture = number;
  swm.Cells = {{1, 5}};
  // Two slices, 50 columns apart, to a cell of footprint: 1 gives starts 0 and 50, 2 gives 0, 50,
  // 100 and 150, which spans the 200-wide picture that City's add makes.
  for (int32_t k = 0; k < 2 * footprint; ++k) swm.Slices.emplace_back(static_cast<int16_t>(50 * k), 120);
  swm.MaxValue = 100;
  swm.FootW = static_cast<uint8_t>(footprint);
  swm.FootH = static_cast<uint8_t>(footprint);
  return swm;
}

// Both benchmarks share this city. Setup runs from tables to pictures, elements and grid, then
// lays the roads and buildings, and last runs the residents until they are out. figures, db and
// world are initialised from roots, screen and surface, so those stay declared above them.
struct City {
  City() : roots("city_residents_bench"), surface(kW, kH), figures(roots, screen), world(surface) {
    shell.Main = {screen.data(), kW, kH, kW * 2, {}};
    platform::FileSystem& files = roots.Files();
    std::vector<testkit::TableRow> rows{
        testkit::BuildingRow({.Id = kRoad, .Limit = 100, .Hp = 100, .Element = 2024, .MaxLevel = 1})};
    std::vector<uint16_t> kinds{kFarm, kSchool, kAirport, kPost};
    kinds.insert(kinds.end(), std::begin(kSpecialKinds), std::end(kSpecialKinds));
    for (const uint16_t kind : kinds)
      rows.push_back(testkit::BuildingRow(
          {.Id = kind, .Limit = 20, .Hp = 100, .Element = static_cast<uint16_t>(KindElement(kind) / 10)}));
    files.WriteAll(std::string(gamedb::kBuildingFormat.Path), testkit::TableFile(gamedb::kBuildingFormat, rows));
    figures.tables.Building.LoadFromFile(files);
    std::vector<testkit::TableRow> npcs;
    for (const uint32_t look : kLooks)
      npcs.push_back(testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, look},
                                                            {gamedb::NpcOffset::Kind, 1},
                                                            {gamedb::NpcOffset::Figure, 1000},
                                                            {gamedb::NpcOffset::Byte109, 1}}));
    files.WriteAll(std::string(gamedb::kNpcFormat.Path), testkit::TableFile(gamedb::kNpcFormat, npcs));
    figures.tables.Npc.LoadFromFile(files);
    actors::SetSpriteWorld(&figures);

    // One picture and element for each road piece and each kind.
    std::vector<testkit::ArchiveMember> pictures;
    std::vector<std::string> names;
    std::vector<testkit::PackMember> elements;
    // Keeps the picture, its name and its element in step for one number: 31400 gives FM31400,
    // FM31400.bmp and 31400.swm. A picture is 100 columns wide for each cell of footprint, to
    // match the slices in Element.
    const auto add = [&](int32_t number, int32_t footprint) {
      names.push_back("FM" + std::to_string(number));
      pictures.emplace_back(names.back() + ".bmp", testkit::StripBmp(1, 100 * footprint, 153, 1));
      elements.emplace_back(std::to_string(number) + ".swm", testkit::WriteSwm(Element(number, footprint)));
    };
    for (const int32_t number : kRoadElements) add(number, 1);
    for (const uint16_t kind : kinds) add(KindElement(kind), kind == kFarm || kind == kPost ? 1 : 2);
    files.WriteAll("pic\\city.Bmg", testkit::WritePictureArchive(pictures));
    media::RegisterArchive(db.Archives, files, "pic\\city.Bmg");
    media::LoadPictureNames(db, names, 0, 0, 1);
    db.SetBackBuffer(screen.data());
    db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
    widgets::SetPictureDatabase(&db);
    files.WriteAll("Data\\Swm.dat", testkit::WritePack(elements));
    const media::TNB_WmgData directory(files, "Data\\Swm.dat");
    world.CreateElements(&files, &directory, &db);

    grid.InitGrid(100, 50, 2950, 1800);
    for (int32_t k = 1; k <= 3; ++k) grid.SetZoneRect(housing::BuildingZoneRect(k), k);
    // These sizes must agree with the footprints passed to add above; kind 0 has none.
    grid.SetFootprintSource([](uint16_t kind, uint8_t, uint8_t) -> std::optional<housing::TArchitectureMng::Footprint> {
      if (kind == 0) return std::nullopt;
      if (kind == kRoad || kind == kFarm || kind == kPost) return housing::TArchitectureMng::Footprint{1, 1};
      return housing::TArchitectureMng::Footprint{2, 2};
    });
    // The figures stand where the world's view (none loaded: the origin)
    // puts them; the middle of the city goes to the middle of the screen.
    const TPoint middle = grid.CellToScreen(37, 39);
    // Moves the origin by the gap between the middle cell and (400, 300): had the cell come out at
    // (1500, 900), the origin would move by (-1100, -600).
    grid.SetOrigin(grid.Geometry.Origin.X + 400 - middle.X, grid.Geometry.Origin.Y + 300 - middle.Y);
    city::TStructManage& m = services.Struct;
    m.GridSource = [this] { return &grid; };
    m.ViewSource = [] { return TPoint{}; };
    m.ZoneKind = 3;
    // Part of the expected count: twenty of the walkers in kResidents come from this population,
    // so the two change together.
    m.Population = 200;

    // Three streets across, joined by three lanes: 84 + 16 pieces.
    std::vector<TPoint> road;
    for (const int32_t y : {34, 38, 42})
      for (int32_t x = 24; x <= 51; ++x) road.push_back({x, y});
    for (const int32_t x : {30, 45})
      for (const int32_t y : {35, 36, 37, 39, 40, 41}) road.push_back({x, y});
    // The two full lanes give 6 pieces each and this one 4, with rows 37 and 41 left out, so 84 +
    // 12 + 4 = 100.
    for (const int32_t y : {35, 36, 39, 40}) road.push_back({38, y});
    int32_t slot = 0;
    // slot moves on even when a piece is refused, while pieces counts those accepted;
    // BM_CityFrameResidents reports an error unless that equals kPieces.
    for (const TPoint& c : road)
      if (services.Roads.AddPiece(++slot, static_cast<uint8_t>(c.X), static_cast<uint8_t>(c.Y), 80)) ++pieces;
    services.Roads.FullRetile();
    // Fifteen farms that no farmer walks between: posts shut each in, the
    // last row against the grid's edge. Three schools, two airports and the
    // special walkers' buildings stand between the streets.
    std::vector<std::pair<uint16_t, TPoint>> buildings;
    // Odd columns are farms: 25 to 49 makes 13 here, each between two posts.
    for (int32_t x = 24; x <= 50; ++x) buildings.push_back({x % 2 ? kFarm : kPost, {x, 46}});
    for (int32_t x = 25; x <= 49; x += 2) buildings.push_back({kPost, {x, 45}});
    // Two more farms, at columns 25 and 27, closed in by the posts on both sides and by those in
    // rows 43 and 45; 13 + 2 = 15.
    for (int32_t x = 24; x <= 28; ++x) buildings.push_back({x % 2 ? kFarm : kPost, {x, 44}});
    for (const int32_t x : {25, 27}) buildings.push_back({kPost, {x, 43}});
    for (const int32_t x : {25, 33, 40}) buildings.push_back({kSchool, {x, 37}});
    for (const int32_t x : {33, 40}) buildings.push_back({kAirport, {x, 41}});
    buildings.push_back({kSpecialKinds[0], {25, 41}});
    buildings.push_back({kSpecialKinds[1], {48, 37}});
    buildings.push_back({kSpecialKinds[2], {48, 41}});
    for (const auto& [kind, cell] : buildings) {
      housing::RecBuilding rec;
      rec.SetKind(kind);
      rec.SetCell(static_cast<uint8_t>(cell.X), static_cast<uint8_t>(cell.Y));
      rec.SetLevel(1);
      rec.SetState(city::kStateNormal);
      rec.SetHitPoints(100);
      // A refused building gives its number back, so records ends as both the count placed and the
      // highest record number.
      if (m.PlaceBuilding(rec, ++records, 0) == 0) --records;
    }
    services.Roads.ResetSpecialWalkers();
    services.Farmers.Rebuild();
    // 27 + 13 + 5 + 2 in the farm rows and 3 + 2 + 3 between the streets: all 55 buildings must
    // have been accepted.
    placed = records == static_cast<int32_t>(buildings.size());
    // Every resident out and on its way before the runs.
    for (int32_t f = 0; f < 400; ++f) ResidentsFrame();
  }
  ~City() {
    widgets::SetPictureDatabase(nullptr);
    actors::SetSpriteWorld(nullptr);
  }

  // The students are drawn through the services' slice call; the manager's own call draws the
  // buildings without them, which is what the bare frame needs.
  void DrawBuildings(bool withStudents) {
    city::TStructManage& m = services.Struct;
    for (int32_t r = 1; r <= records; ++r) {
      const city::TGdStruct& b = m.Buildings[m.SlotOfRecord(r)];
      const std::optional<TPoint> base = m.BasePoint(b);
      if (!base || !b.Element) continue;
      for (uint8_t q = 1; q <= b.Element->SliceCount; ++q)
        if (withStudents)
          services.DrawBuildingSlice(r, q, *base);
        else
          m.DrawBuildingSlice(r, q, *base);
    }
  }
  // The clock moves first, so the steps see the new time, and the steps come before the drawing.
  // Students have no step or draw call of their own here: they come with the building slices.
  void ResidentsFrame() {
    clock.Advance(kFrameMs);
    services.StepAirUnits();
    services.StepRoads();
    services.StepFarmers();
    services.PlaceRoadPieces();
    DrawBuildings(true);
    for (int32_t k = 1; k <= city::TRoadManage::kWalkers; ++k) services.DrawWalker(k);
    for (int32_t k = 1; k <= city::TFarmerManage::kFarmers; ++k) services.DrawFarmer(k);
    for (int32_t k = 1; k <= services.AirUnitCount(); ++k) services.DrawAirUnit(k);
  }
  // Advances the clock as well, so that cost is on both sides. Nothing steps the residents here;
  // they stay as the last residents frame left them.
  void BareFrame() {
    clock.Advance(kFrameMs);
    services.PlaceRoadPieces();
    DrawBuildings(false);
  }
  // Walkers, farmers and flyers alone over an even screen change it.
  bool ResidentsDrawn() {
    // A pixel that differs from the fill proves that something was drawn, though not that each
    // figure was. The students are left out, since they are drawn only with the buildings.
    constexpr uint16_t kEven = 0x1234;
    std::fill(screen.begin(), screen.end(), kEven);
    for (int32_t k = 1; k <= city::TRoadManage::kWalkers; ++k) services.DrawWalker(k);
    for (int32_t k = 1; k <= city::TFarmerManage::kFarmers; ++k) services.DrawFarmer(k);
    for (int32_t k = 1; k <= services.AirUnitCount(); ++k) services.DrawAirUnit(k);
    return std::any_of(screen.begin(), screen.end(), [](uint16_t v) { return v != kEven; });
  }
  // Adds 1 for each resident that is present: a walker with a depth, a farmer with a y, an air
  // unit with a plane, a student with a school. The loops count from 1.
  int32_t Out() {
    int32_t n = 0;
    for (int32_t k = 1; k <= city::TRoadManage::kWalkers; ++k) n += services.Roads.WalkerDepth(k).has_value();
    for (int32_t k = 1; k <= city::TFarmerManage::kFarmers; ++k) n += services.Farmers.FarmerY(k).has_value();
    for (int32_t k = 1; k <= services.AirUnitCount(); ++k) n += services.Air.Plane(k).has_value();
    for (int32_t k = 1; k <= city::TStudentManage::kStudents; ++k) n += services.Students.Students[k]->School != 0;
    return n;
  }

  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  // The screen's size, which bounds where figures are drawn.
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  bench::BenchRoots roots;
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
  platform::Surface surface;
  ResidentsWorld figures;
  media::TQo_CachePicDB db{roots.Files()};
  world::TWorld world;
  housing::TArchitectureMng grid;
  city::TCityServices services;
  int32_t pieces = 0, records = 0;
  bool placed = false;
};

City& TheCity() {
  static City city;
  return city;
}

// 23 walkers, 15 farmers, 2 flyers and 6 students.
constexpr int32_t kResidents = 23 + 15 + 2 + 6;

void BM_CityFrameResidents(benchmark::State& state) {
  City& c = TheCity();
  // The checks come before the loop: a missing road, building or resident would change the work in
  // the frame, and the ratio would no longer describe the full city.
  if (c.pieces != city::TRoadManage::kPieces || !c.placed) state.SkipWithError("the city is not laid out");
  if (c.Out() != kResidents) state.SkipWithError("not every resident is out");
  if (!c.ResidentsDrawn()) state.SkipWithError("the residents are not drawn");
  for (auto _ : state) {
    c.ResidentsFrame();
    benchmark::DoNotOptimize(c.screen.data());
  }
}
BENCHMARK(BM_CityFrameResidents)->Unit(benchmark::kMicrosecond);

void BM_CityFrameBare(benchmark::State& state) {
  City& c = TheCity();
  for (auto _ : state) {
    c.BareFrame();
    benchmark::DoNotOptimize(c.screen.data());
  }
}
BENCHMARK(BM_CityFrameBare)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // At 1.5, a bare frame of 400 us allows 600 us with the residents.
  return bench::RunWithRatios(argc, argv,
                              {{"BM_CityFrameResidents", "BM_CityFrameBare", "city frame, residents / none", 1.5}});
}
