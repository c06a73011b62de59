// After every walk the current fighter asks HasUsableAction whether it still
// has something to do. The player has learned 500 skills, none of which
// reaches anyone from his cell, so the question runs through all of them
// (each checked for use, each answered by the warm reach cache) before the
// normal attack. Set against a plain loop over the same 500 cache entries;
// the ratio is printed after the runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "actors/sprite_world.h"
#include "base/service.h"
#include "fight_bench.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "ratio_report.h"
#include "testkit/table_writer.h"

namespace {

constexpr uint32_t kOwnId = 5001, kEnemyId = 7001;
constexpr uint16_t kFirstSkill = 20001, kNormalAttack = 10001;
constexpr int kLearned = 500;

class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

struct Field : bench::FightBench {
  TablesWorld world;
  uint8_t own = 0;

  Field() {
    // The player fights with every skill family of the table learned, 100 SP and energy.
    player::TPlayer& me = localPlayer.Player();
    me.Id = kOwnId;
    me.FightState = 1;
    for (int k = 1; k <= kLearned; ++k) me.Skills[static_cast<size_t>(k)].Level = 1;
    me.Sp = me.MaxSp = 100;
    me.Attr66 = 100;
    actors::SetSpriteWorld(&world);
    namespace SkillOff = gamedb::SkillOffset;
    // Kind 3 (answers cached), aimed at enemies, range 1, usable by anyone.
    std::vector<testkit::TableRow> rows{testkit::TableRow(
        gamedb::kSkillFormat,
        {{SkillOff::Id, kNormalAttack}, {SkillOff::Category, 3}, {SkillOff::Word120, 1}, {SkillOff::Byte115, 1}})};
    for (int k = 1; k <= kLearned; ++k)
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, kFirstSkill + k},
                                                              {SkillOff::Key, k},
                                                              {SkillOff::Category, 3},
                                                              {SkillOff::Word120, 1},
                                                              {SkillOff::Byte115, 1}}));
    files.WriteAll(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(files);
    fight::TFightField& f = StartFight();
    const auto add = [&](uint32_t id, uint8_t kind, int32_t col, int32_t row, uint8_t side) {
      fight::TFighterBlock block;
      block.Hp = 100;
      block.Side = side;
      uint8_t state = 1;
      const uint8_t slot = f.AddFighterById(id, col, row, 0, false, kind, block, state);
      if (fight::TFightHum* h = f.Fighter(slot)) h->Side = side, h->Hp = 100, h->Sp = h->MaxSp = 100, h->Kind = kind;
      return slot;
    };
    own = add(kOwnId, 1, 10, 40, 1);
    add(kEnemyId, 6, 30, 80, 2);  // far out of every reach
    f.CurrentSlot = own;
    // The cache is warm: every answer of this cell is in it.
    for (int k = 1; k <= kLearned; ++k) f.IsSkillUsable(own, static_cast<uint16_t>(kFirstSkill + k));
    f.IsSkillUsable(own, kNormalAttack);
  }
  ~Field() { actors::SetSpriteWorld(nullptr); }
  fight::TFightField& F() { return *manager->Field(); }
};

void BM_HasUsableAction(benchmark::State& state) {
  Field b;
  fight::TFightHum& f = *b.F().Fighter(b.own);
  if (f.HasUsableAction()) state.SkipWithError("a skill reaches: the field is not as meant");
  for (auto _ : state) benchmark::DoNotOptimize(f.HasUsableAction());
}
BENCHMARK(BM_HasUsableAction)->Unit(benchmark::kMicrosecond);

// The same 500 answers read straight from the cache.
void BM_CacheEntriesLoop(benchmark::State& state) {
  Field b;
  const fight::TSkillCheckCache& cache = *b.F().SkillCheckCache;
  const gamedb::TFSkill& skills = b.world.tables.Skill;
  for (auto _ : state) {
    bool any = false;
    for (int k = 1; k <= kLearned && !any; ++k) {
      const uint16_t skill = skills.MappedIndexOf(static_cast<uint16_t>(k));
      any = cache.Present[skill] && cache.Values[skill];
    }
    benchmark::DoNotOptimize(any);
  }
}
BENCHMARK(BM_CacheEntriesLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_HasUsableAction", "BM_CacheEntriesLoop", "500 learned skills on a warm cache", 0}});
}
