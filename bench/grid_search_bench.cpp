// The battle grid's searches and area marks on a full field. Five own
// fighters choose their targets and approach cells among 95 enemies and 100
// structures with a skill of range 10, against a plain walk of the same cells
// (the same sweeps, the same candidate box, a direct range test). The range
// and effect marks of kinds 0 and 2 at n = 20 drawn in a frame, against the
// same chips drawn from a list of their cells. Prints ours / plain after the
// runs; the target is 1.30 for both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "fight/grid/area_shapes.h"
#include "fight_bench.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/table_writer.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace {

constexpr uint16_t kReach10 = 12010, kWide0 = 12020, kWide2 = 12022;
constexpr int32_t kOwn = 5, kEnemies = 95, kStructures = 100;

// Lends the fight its skill table, which lives as long as this object.
class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

// A fight with a fixed layout: own fighters on row 80, enemies on rows 4 to 63 and structures on
// rows 66 to 91, so no two groups share a cell. Each run makes its own Field, which sets the
// global sprite world and clears it again at its end.
struct Field : bench::FightBench {
  TablesWorld world;
  std::array<uint8_t, kOwn> own{};

  Field() {
    actors::SetSpriteWorld(&world);
    namespace SkillOff = gamedb::SkillOffset;
    // The arguments come as range, effect, n, but in the row n goes to Byte115 and effect to
    // Byte116.
    auto skill = [](uint16_t id, uint8_t range, uint8_t effect, uint8_t n) {
      return testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, id},
                                                      {SkillOff::Byte105, 1},
                                                      {SkillOff::Byte114, range},
                                                      {SkillOff::Byte115, n},
                                                      {SkillOff::Byte116, effect}});
    };
    const std::vector<uint8_t> file = testkit::TableFile(
        gamedb::kSkillFormat, {skill(kReach10, 0, 0, 10), skill(kWide0, 0, 0, 20), skill(kWide2, 2, 2, 20)});
    files.WriteAll(gamedb::kSkillFormat.Path, file);
    world.tables.Skill.LoadFromFile(files);
    // The chip pictures are registered before LookUpOddRowChips is called below.
    for (const char* name : {"Escape", "Escape_2", "EnemyEnter", "EnemyEnter_2"})
      db.AddFromStream(testkit::WriteBmp(testkit::SolidBmp(100, 50, {200, 90, 40})), name, "", 0, 1);
    fight::TFightField& f = StartFight();
    f.LookUpOddRowChips();
    // Every cell costs 2 to enter, so from a start value of 1 a cell k steps away is worth 1 + 2k
    // on an open field.
    for (auto& column : f.Grid.Cells)
      for (fight::TBattleCell& cell : column) cell.Kind = 1, cell.MoveCost = 2;
    for (auto& column : f.Grid.BaseWalkMap) column.fill(fight::kWalkFree);
    for (int32_t i = 0; i < kOwn + kEnemies; ++i) {
      fight::TFighterBlock block;
      block.Hp = 100;
      block.Side = i < kOwn ? 1 : 2;
      uint8_t state = 1;
      // Own columns are 5, 13, 21, 29 and 37. The enemies' two remainders repeat together only
      // after 47 * 60 = 2820 values of i, so all 95 stand on different cells.
      const int32_t col = i < kOwn ? 5 + 8 * i : 2 + (i * 7) % 47;
      const int32_t row = i < kOwn ? 80 : 4 + (i * 13) % 60;
      const uint8_t slot = f.AddFighterById(30000 + i, col, row, 0, false, 6, block, state);
      // The slot is the field's choice, so it is stored here rather than derived from i later.
      if (i < kOwn) own[i] = slot;
      if (fight::TFightHum* h = f.Fighter(slot)) h->Side = block.Side, h->Hp = 100;
    }
    for (int32_t s = 1; s <= kStructures; ++s) {
      world::TSetSceElement& e = *f.StructureSlots.Structures[s];
      e.CellCount = 1;
      e.GridCells[1] = {static_cast<int16_t>(1 + (s * 11) % 49), static_cast<int16_t>(66 + (s * 5) % 30)};
      // The plain walk closes the cells of 117 and 120 and leaves 122 open, so 67 of the hundred
      // structures block it.
      e.BuildingId = s % 3 == 0 ? 122 : s % 3 == 1 ? 117 : 120;
      e.Side = 2;
      e.MaxValue = 100;
    }
    f.StructureSlots.StructureCount = kStructures;
  }
  ~Field() { actors::SetSpriteWorld(nullptr); }
  fight::TFightField& F() { return *manager->Field(); }
  // The view centred on the fighter whose areas are drawn.
  uint8_t CentreOnMarker() {
    fight::TFightField& f = F();
    const uint8_t slot = own[2];
    const TPoint at = world::GridCellToScreen(f.Fighter(slot)->CellX, f.Fighter(slot)->CellY);
    // Puts the fighter's cell at (400, 300) on the screen, so the marks spread around that point.
    f.View.CameraX = at.X - 400;
    f.View.CameraY = at.Y - 300;
    return slot;
  }
};

// ---- the search: ours, then the plain walk of the same cells

void BM_AutoSearch(benchmark::State& state) {
  Field b;
  fight::TFightField& f = b.F();
  for (auto _ : state) {
    for (uint8_t slot : b.own) {
      // The target of the round before is cleared, so each round chooses afresh, as the plain walk
      // does.
      f.Search[slot].TargetFighter = 0;
      f.ChooseTarget(slot, kReach10);
      TPoint out;
      f.SearchApproachCell(slot, {}, kReach10, true, false, false, out);
      benchmark::DoNotOptimize(out);
    }
  }
}
BENCHMARK(BM_AutoSearch)->Unit(benchmark::kMicrosecond);

// Takes the direction before the count, the reverse of GridStepDir.
TPoint Step(TPoint c, int32_t d, int32_t n) { return world::GridStepDir(c.X, c.Y, n, d); }

void BM_AutoSearchPlain(benchmark::State& state) {
  Field b;
  fight::TFightField& f = b.F();
  fight::TGridMap<uint8_t> map{};
  for (auto _ : state) {
    for (uint8_t slot : b.own) {
      const fight::TFightHum& me = *f.Fighter(slot);
      const TPoint start{me.CellX, me.CellY};
      // The nearest enemy, higher on the screen first.
      int32_t target = 0, best = 1 << 30;
      for (int32_t e = 1; e <= kOwn + kEnemies; ++e) {
        const fight::TFightHum& t = *f.Fighter(e);
        if (t.Side == me.Side || t.Hp < 1) continue;
        const TPoint o = fight::HalfCellOffset(start, {t.CellX, t.CellY});
        // The distance is the larger of the two offsets, whatever their signs: (3, -7) counts as
        // 7.
        const int32_t d = std::max(std::abs(o.X), std::abs(o.Y));
        // The test is strict, so at equal distance the fighter met first, in the lower slot, is
        // kept.
        if (d < best) best = d, target = e;
      }
      // A fresh copy for each fighter, as the walk overwrites it. In this map 0 is a cell not
      // reached yet, 255 a closed one, and a value between them the lowest cost so far.
      map = f.Grid.BaseWalkMap;
      for (int32_t s = 1; s <= kStructures; ++s) {
        const world::TSetSceElement& e = *f.StructureSlots.Structures[s];
        if (e.BuildingId != 122) map[e.GridCells[1].Column][e.GridCells[1].Row] = 255;
      }
      // The enemies' cells are closed; those of the fighter's own side stay walkable.
      for (int32_t e = 1; e <= kOwn + kEnemies; ++e)
        if (f.Fighter(e)->Side != me.Side) map[f.Fighter(e)->CellX][f.Fighter(e)->CellY] = 255;
      // The start is 1 because 0 would read as not reached.
      map[start.X][start.Y] = 1;
      // Offers the four neighbours a path through this cell and keeps it where it is cheaper: 3
      // next to the start, then 5. Costs of 256 and more are refused, since they would not fit the
      // byte.
      auto relax = [&](int32_t col, int32_t row) {
        for (int32_t d : {2, 4, 8, 6}) {
          const TPoint n = Step({col, row}, d, 1);
          if (!world::InFightGridPt(n)) continue;
          const int32_t cand = map[col][row] + f.Grid.Cells[n.X][n.Y].MoveCost;
          uint8_t& v = map[n.X][n.Y];
          if (v == 255 || (v != 0 && cand >= v) || cand >= 256) continue;
          v = static_cast<uint8_t>(cand);
        }
      };
      relax(start.X, start.Y);
      // The box around the start grows by one step a pass, and each pass relaxes the reached cells
      // inside it. Its corners are held to columns 0 to 50 and rows 0 to 100, because the map is
      // read there without another test.
      for (int32_t k = 1; k <= 20; ++k) {
        const TPoint a = Step(start, 8, k), z = Step(start, 4, k);
        for (int32_t col = std::max(a.X, 0); col <= std::min(z.X, 50); ++col)
          for (int32_t row = std::max(a.Y, 0); row <= std::min(z.Y, 100); ++row)
            if (map[col][row] != 0 && map[col][row] != 255) relax(col, row);
      }
      // Relies on a target having been found, which the enemies' 100 Hp ensures here.
      const fight::TFightHum& t = *f.Fighter(target);
      // Remains the fighter's own cell when no other cell qualifies.
      TPoint aim = start;
      int32_t bestValue = 999999;
      const TPoint a = Step(start, 8, 20), z = Step(start, 4, 20);
      for (int32_t col = a.X; col <= z.X; ++col) {
        for (int32_t row = a.Y; row <= z.Y; ++row) {
          if (!world::InFightGrid(col, row)) continue;
          const int32_t v = map[col][row];
          // The costs run 1, 3, 5, 7, so the limit of 6 allows two steps. Of equal costs the first
          // cell found stays.
          if (v == 0 || v == 255 || v > 6 || v >= bestValue) continue;
          const TPoint o = fight::HalfCellOffset({col, row}, {t.CellX, t.CellY});
          if (std::max(std::abs(o.X), std::abs(o.Y)) > 10) continue;
          bestValue = v, aim = {col, row};
        }
      }
      benchmark::DoNotOptimize(aim);
    }
  }
}
BENCHMARK(BM_AutoSearchPlain)->Unit(benchmark::kMicrosecond);

// ---- the area marks

void BM_AreaMarks(benchmark::State& state) {
  Field b;
  fight::TFightField& f = b.F();
  const uint8_t slot = b.CentreOnMarker();
  // Both runs point three steps from the same fighter, so their shapes are laid from the same two
  // cells.
  const TPoint pointed = world::GridStepRT({f.Fighter(slot)->CellX, f.Fighter(slot)->CellY}, 3);
  for (auto _ : state) {
    f.ShowSkillAreas(slot, kWide0, pointed);
    f.ShowSkillAreas(slot, kWide2, pointed);
    // Uses a pixel of the result, so the drawing counts as needed.
    benchmark::DoNotOptimize(b.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_AreaMarks)->Unit(benchmark::kMicrosecond);

void BM_AreaMarksPlain(benchmark::State& state) {
  Field b;
  fight::TFightField& f = b.F();
  const uint8_t slot = b.CentreOnMarker();
  const TPoint user{f.Fighter(slot)->CellX, f.Fighter(slot)->CellY};
  const TPoint pointed = world::GridStepRT(user, 3);
  // The cells and chips the two displays draw, listed once.
  struct Mark {
    TPoint Cell;
    int32_t Pic;
  };
  std::vector<Mark> marks;
  // Records the cell without drawing it. It returns false, and so does the grid test for cells
  // outside, so the walkers' callbacks never answer true.
  auto chip = [&](TPoint c, bool effect) {
    const bool odd = c.Y % 2 != 0;
    const char* name = effect ? (odd ? "EnemyEnter_2" : "EnemyEnter") : (odd ? "Escape_2" : "Escape");
    // The picture is looked up before the timing starts, so the loop pays just for the projection
    // and the draw.
    marks.push_back({c, b.db.GetPicIndex(name)});
    return false;
  };
  for (uint8_t kind : {0, 2}) {
    fight::WalkRangeShape(f, kind, user, 20, 0, 1, [&](TPoint c) { return world::InFightGridPt(c) && chip(c, false); });
    // The size is 1 for kind 0 and 20 for kind 2, while both walks get the same user and pointed
    // cell.
    const fight::TEffectWalk walk{kind, kind, user, pointed, kind == 0 ? 1 : 20, 1, false};
    fight::WalkEffectShape(f, walk, [&](TPoint c, bool) { return world::InFightGridPt(c) && chip(c, true); });
  }
  for (auto _ : state) {
    for (const Mark& m : marks) {
      const TPoint p = world::GridCellToScreen(m.Cell.X, m.Cell.Y);
      f.Chips->DrawPic(p.X, p.Y, m.Pic, f.View.CameraX, f.View.CameraY);
    }
    benchmark::DoNotOptimize(b.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_AreaMarksPlain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_AutoSearch", "BM_AutoSearchPlain", "five fighters' target and approach", 1.30},
                               {"BM_AreaMarks", "BM_AreaMarksPlain", "area marks of kinds 0 and 2, n = 20", 1.30}});
}
