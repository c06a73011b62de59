// The command bar and the skill window ask IsSkillUsable for every skill they
// show, every frame. 100 fighters of size 3 and 200 structures of 30 cells
// stand on the field, none in reach of the asking fighter, so the cold scan
// walks everything; the warm answer comes from the cache. The cache reset
// (its two 64 KiB tables) is set against a memset of 128 KiB. Prints the
// ratios after the runs: warm / cold has the target 0.05, the reset 1.50.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "actors/sprite_world.h"
#include "fight_bench.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "ratio_report.h"
#include "testkit/table_writer.h"
#include "world/set_scene_element.h"

namespace {

constexpr uint16_t kSkill = 12001;
constexpr int32_t kFighters = 100, kStructures = 200, kCells = 30;

class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

struct Field : bench::FightBench {
  TablesWorld world;
  uint8_t asking = 0;

  Field() {
    actors::SetSpriteWorld(&world);
    namespace SkillOff = gamedb::SkillOffset;
    // Kind 3 (not direct), target code 0, range 1.
    const std::vector<uint8_t> file = testkit::TableFile(
        gamedb::kSkillFormat,
        {testkit::TableRow(
            gamedb::kSkillFormat,
            {{SkillOff::Id, kSkill}, {SkillOff::Category, 3}, {SkillOff::Byte105, 1}, {SkillOff::Byte115, 1}})});
    files.WriteAll(gamedb::kSkillFormat.Path, file);
    world.tables.Skill.LoadFromFile(files);
    fight::TFightField& f = StartFight();
    for (int32_t i = 0; i < kFighters; ++i) {
      fight::TFighterBlock block;
      block.Hp = 100;
      block.Side = i == 0 ? 1 : 2;
      uint8_t state = 1;
      const int32_t col = i == 0 ? 2 : 6 + (i * 7) % 40;
      const int32_t row = i == 0 ? 2 : 10 + (i * 13) % 85;
      const uint8_t slot = f.AddFighterById(30000 + i, col, row, 0, false, 6, block, state);
      if (fight::TFightHum* h = f.Fighter(slot)) h->Side = block.Side, h->Hp = 100, h->BodySize = 3;
      if (i == 0) asking = slot;
    }
    for (int32_t s = 1; s <= kStructures; ++s) {
      world::TSetSceElement& e = *f.StructureSlots.Structures[s];
      e.CellCount = kCells;
      for (int32_t k = 1; k <= kCells; ++k)
        e.GridCells[k] = {static_cast<int16_t>(10 + (s + k) % 40), static_cast<int16_t>(20 + (s * 3 + k) % 80)};
      e.Side = 1;  // own side: tested, never a target of code 0
    }
    f.StructureSlots.StructureCount = kStructures;
  }
  ~Field() { actors::SetSpriteWorld(nullptr); }
  fight::TFightField& F() { return *manager->Field(); }
};

void BM_UsableCold(benchmark::State& state) {
  Field b;
  fight::TFightField& f = b.F();
  for (auto _ : state) {
    f.SkillCheckCache->CacheSlot = 0;
    f.SkillCheckCache->Present[kSkill] = 0;
    benchmark::DoNotOptimize(f.IsSkillUsable(b.asking, kSkill));
  }
}
BENCHMARK(BM_UsableCold)->Unit(benchmark::kMicrosecond);

void BM_UsableWarm(benchmark::State& state) {
  Field b;
  fight::TFightField& f = b.F();
  f.IsSkillUsable(b.asking, kSkill);
  for (auto _ : state) benchmark::DoNotOptimize(f.IsSkillUsable(b.asking, kSkill));
}
BENCHMARK(BM_UsableWarm)->Unit(benchmark::kMicrosecond);

void BM_CacheReset(benchmark::State& state) {
  Field b;
  fight::TFightField& f = b.F();
  for (auto _ : state) {
    f.ClearSkillChecks();
    benchmark::DoNotOptimize(f.SkillCheckCache->Values[kSkill]);
  }
}
BENCHMARK(BM_CacheReset)->Unit(benchmark::kMicrosecond);

void BM_CacheResetMemset(benchmark::State& state) {
  std::vector<uint8_t> block(2 * 65536, 1);
  for (auto _ : state) {
    std::memset(block.data(), 0, block.size());
    benchmark::DoNotOptimize(block[kSkill]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CacheResetMemset)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_UsableWarm", "BM_UsableCold", "a cached answer against the full scan", 0.05},
                               {"BM_CacheReset", "BM_CacheResetMemset", "the cache reset against 128 KiB", 1.50}});
}
