// The skill window filled from 500 learned keys and painted: its fill (the
// table look-ups, the row texts and records, the icon look-ups) and its paint
// with the list's seven rows, against the same look-ups, texts and blits
// issued directly. Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "bench_roots.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/skill_rows.h"
#include "testkit/widget_harness.h"

namespace {

// Times the real skill window against a hand-written loop over the same data. Both benchmarks use
// one shared Fixture, which writes and loads a skill table, gives the local player a level in
// every key and registers the window with a widget harness. The window side fills its list and
// then paints; the direct side looks up the same table, formats its own rows and draws them
// itself. Any change to what the window shows has to be repeated in the direct loop for the ratio
// to stay meaningful.
constexpr int kKeys = 500;
// Skill numbers run from 30001 to 30500, well apart from the keys 1 to 500, so mixing the two up
// does not go unnoticed.
constexpr uint16_t kFirstSkill = 30000;

struct TablesWorld final : actors::TSpriteWorld {
  gamedb::TGameTables tables;
  const gamedb::TGameTables* Tables() override { return &tables; }
};

struct Fixture {
  Fixture() {
    std::vector<testkit::SkillSpec> specs;
    for (int k = 1; k <= kKeys; ++k)
      specs.push_back({.Id = static_cast<uint16_t>(kFirstSkill + k),
                       .NameUtf8 = "劍技",
                       .Kind = 1,
                       .Family = static_cast<uint16_t>(k),
                       .Icon = static_cast<uint16_t>(k % 7),
                       .Cost = 12});
    roots.Files().WriteAll("Data\\Skill.Dat", testkit::SkillTableFile(specs));
    world.tables.Skill.LoadFromFile(roots.Files());
    // Tests the last key, as an empty table would make both sides fast and the ratio worthless. It
    // throws before any global is set, because a constructor that throws gets no destructor call
    // to clear them.
    if (world.tables.Skill.MappedIndexOf(kKeys) == 0) throw std::runtime_error("the bench's skill table did not load");
    actors::SetSpriteWorld(&world);
    h.AddSolid("Form_Skill_2", 287, 483, testkit::Rgb565(4, 8, 12));
    for (int n = 0; n < 7; ++n) h.AddSolid("Icon_sk" + std::to_string(n) + "s", 24, 24, testkit::Rgb565(20, 30, 10));
    local.Kind = 1;
    local.Name = "Hero";
    // Any level but 0 will do: the direct loop skips keys at level 0.
    for (int k = 1; k <= kKeys; ++k) local.Skills[static_cast<size_t>(k)].Level = 3;
    // The callbacks capture this, so the context is cleared in the destructor before the player
    // and files go.
    fight::SetSkillWindowContext(
        {[this] { return &local; }, [this] { return &roots.Files(); }, [] { return nullptr; }});
    window = new fight::TWy_SkillForm;
    h.UI.Register(window);
    window->Show();
    // The harness records every text it is asked to draw; the program does
    // not, so neither side pays for that here.
    media::SetTextOutHook(nullptr);
  }
  ~Fixture() {
    fight::SetSkillWindowContext({});
    actors::SetSpriteWorld(nullptr);
  }
  bench::BenchRoots roots{"skill_window_bench"};
  TablesWorld world;
  testkit::WidgetHarness h{800, 600};
  player::TPlayer local{-1};
  fight::TWy_SkillForm* window = nullptr;
};

// Built on the first call, which both benchmarks make ahead of their timed loop, so the set-up is
// not measured.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_SkillWindowFillAndPaint(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // The fill comes first, since painting shows the rows it made. The list is painted by a call
    // of its own.
    f.window->FillList(1);
    f.window->Paint();
    f.window->SkillList->Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SkillWindowFillAndPaint);

struct Row {
  uint16_t Skill;
  uint8_t Level;
  int32_t Picture;
  std::string Text, Key, LevelText;
};

void BM_DirectFillAndBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  const gamedb::TFSkill& skills = f.world.tables.Skill;
  const int32_t form = db.GetPicIndex("Form_Skill_2");
  std::vector<Row> rows;
  for (auto _ : state) {
    // Keeps the vector's capacity, so later passes build the texts again but need not grow the
    // vector.
    rows.clear();
    for (uint16_t key = 1; key <= kKeys; ++key) {
      const uint8_t level = f.local.Skills[key].Level;
      // Two steps: key to skill number, then skill number to table record, where 0 means there is
      // none.
      const uint16_t skill = skills.MappedIndexOf(key);
      const uint16_t record = skills.IndexOf(skill);
      if (level == 0 || record == 0 || skills.Byte29Of(skill) != 1) continue;
      const std::string name = skills.NameOf(skill);
      char text[80];
      // Pads the cost so that the line comes to 25 bytes: a name of 4 bytes leaves a width of 21,
      // and "12 SP" gets 16 spaces before it.
      std::snprintf(text, sizeof text, "%s%*s", name.c_str(), 25 - static_cast<int>(name.size()),
                    (std::to_string(skills.Rows().U16(record, gamedb::SkillOffset::FixedCost)) + " SP").c_str());
      const int32_t picture = db.GetPicIndex(fight::SkillIconName(f.world.tables, skill));
      rows.push_back({skill, level, picture, text, std::to_string(skill), std::to_string(level)});
    }
    // The background goes first, or it would cover the icons and texts.
    db.Draw(form, 256, 58, 1, 0);
    media::TextWriter.TextOut(377, 107, 0, 0xFFFF, 0, 40, 16, f.local.Name, nullptr, 0, 0);
    // Draws no more than seven rows, 31 pixels apart, from y = 160 to y = 346; the size test
    // covers a shorter list.
    for (size_t i = 0; i < 7 && i < rows.size(); ++i) {
      const int32_t y = 160 + 31 * static_cast<int32_t>(i);
      db.Draw(rows[i].Picture, 281, y, 1, 0);
      media::TextWriter.TextOut(316, y + 8, 0, 0xFFFFFF, 0, 200, 16, rows[i].Text, nullptr, 0, 0);
      media::TextWriter.TextOut(281, y + 13, 0, 0xFFFFFF, 0, 20, 16, rows[i].LevelText, nullptr, 0, 0);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectFillAndBlits);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"BM_SkillWindowFillAndPaint", "BM_DirectFillAndBlits", "skill window fill and paint / direct", 1.2}});
}
