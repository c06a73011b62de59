// The hot-key bar's frame pass in a fight with eight skill slots, whose icons
// and hints are rebuilt every frame, against eight plain item icons of the
// same pictures on a window of the same size. Prints bar / icons after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "bench_roots.h"
#include "gamedb/game_tables.h"
#include "hud/hot_keys/hot_key_bar.h"
#include "items/slots/item_image.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/local_player_maker.h"
#include "testkit/skill_rows.h"
#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace {

// The eight skills take consecutive ids from here, 30001 to 30008.
constexpr uint16_t kFirstSkill = 30001;

struct TablesWorld final : actors::TSpriteWorld {
  gamedb::TGameTables tables;
  const gamedb::TGameTables* Tables() override { return &tables; }
};

// The sprite world is lent to a global, which the destructor clears before the member dies.
struct Fixture {
  Fixture() {
    // Family runs from 1 to 8, like the levels set in me.Skills, and Icon from 0 to 7, like the
    // picture names added below.
    std::vector<testkit::SkillSpec> specs;
    for (int n = 0; n < 8; ++n)
      specs.push_back({.Id = static_cast<uint16_t>(kFirstSkill + n),
                       .NameUtf8 = "劍技",
                       .Kind = 1,
                       .Family = static_cast<uint16_t>(n + 1),
                       .Icon = static_cast<uint16_t>(n),
                       .Cost = 12,
                       .Energy = 3});
    roots.Files().WriteAll("Data\\Skill.Dat", testkit::SkillTableFile(specs));
    world.tables.Skill.LoadFromFile(roots.Files());
    // An index of 0 stands for an id that is not in the table. Without its skills the bar would
    // have less to draw, and the ratio would look too good.
    if (world.tables.Skill.IndexOf(kFirstSkill) == 0) throw std::runtime_error("the bench's skill table did not load");
    actors::SetSpriteWorld(&world);
    h.AddSolid("Form_HotKey_V", 47, 261, testkit::Rgb565(6, 12, 10));
    // Each icon gets two pictures, one of them ending in _g; the peer's item icons use that one.
    for (int n = 0; n < 8; ++n) {
      h.AddSolid("icon_sk" + std::to_string(n) + "s", 24, 24, testkit::Rgb565(20, 30, 10));
      h.AddSolid("icon_sk" + std::to_string(n) + "s_g", 24, 24, testkit::Rgb565(12, 24, 12));
    }
    player::TPlayer& me = player.Player();
    me.FightState = 1;
    for (int n = 1; n <= 8; ++n) me.Skills[static_cast<size_t>(n)].Level = 3;
    bar = new hud::TQo_HotKeyForm;
    // Slots count from 1 while the ids start at kFirstSkill itself, so slot 1 holds 30001.
    for (int n = 0; n < 8; ++n) bar->SetSkillSlot(n + 1, static_cast<uint16_t>(kFirstSkill + n), 1, false);
    h.UI.Register(bar);
    bar->Show();
    // The same pictures as plain item icons on a window of the bar's size.
    icons = new widgets::TQo_FixedForm;
    icons->SetPicture("Form_HotKey_V", 753, 214, 47, 261, 1, 0, 0, 47, 261);
    for (int n = 1; n <= 8; ++n) {
      auto* icon = new items::TQo_ItemImage(icons);
      // The tops run from 26 to 215 in steps of 27, so the last icon ends at 239, within the
      // window's 261.
      icon->SetPicture("icon_sk" + std::to_string(n - 1) + "s_g", 5, 27 * n - 1, 24, 24, 1, 0, 0, 24, 24);
      icon->ItemId = 1;
      icon->Count = 1;
    }
    media::SetTextOutHook(nullptr);
  }
  ~Fixture() { actors::SetSpriteWorld(nullptr); }
  bench::BenchRoots roots{"hot_key_bar_bench"};
  TablesWorld world;
  testkit::WidgetHarness h{800, 600};
  testkit::LocalPlayerMaker player;
  hud::TQo_HotKeyForm* bar = nullptr;
  widgets::TQo_FixedForm* icons = nullptr;
};

// Built on first use, before the timed loop, and shared, so both runs see the same pictures and
// player.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_HotKeyBarSkills(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.bar->FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HotKeyBarSkills);

void BM_PlainItemIcons(benchmark::State& state) {
  Fixture& f = Shared();
  // The bar was made visible by Show; this window was not, so its flag is set by hand before the
  // pass.
  f.icons->Visible = 1;
  for (auto _ : state) {
    f.icons->FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainItemIcons);

}  // namespace

int main(int argc, char** argv) {
  // The target of 2.0 lets the bar take twice as long as the plain icons.
  return bench::RunWithRatios(
      argc, argv, {{"BM_HotKeyBarSkills", "BM_PlainItemIcons", "eight skill slots / eight item icons", 2.0}});
}
