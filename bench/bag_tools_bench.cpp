// The enhancement and potential windows open on a full first page (the
// player and four partners, six pieces each), pills in the bag and a chosen
// piece or figure with its flames: their frame passes (the rows, the pill
// counts, the OK choice, the texts, the attributes and the flame ring)
// against the same widgets drawn alone, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "bench_roots.h"
#include "crafting/tools/enhance_equip_form.h"
#include "crafting/tools/potential_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/thing_ops.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/item_rows.h"
#include "testkit/table_writer.h"
#include "testkit/widget_harness.h"
#include "widgets/lists/img_list_item.h"

namespace {

// One shared Fixture loads small item and NPC tables, dresses the player and four partners, fills
// the bag, then opens both forms and makes a choice in each. Each form is then timed twice on that
// same state: once through its own FramePass and once through the base TQo_Form pass. The ratio
// therefore shows what the form's own work adds to its widgets. Tables, pictures and player data
// have to be in place before the forms are shown and clicked.
constexpr uint16_t kBlade = 11101;
constexpr int32_t kPartnerNpc = 12001;

// The three forms are created with new and registered with h.UI; the Fixture keeps plain pointers
// and does not delete them itself.
struct Fixture {
  Fixture() : roots("bag_tools_bench") {
    std::vector<testkit::ItemSpec> specs{
        {.Id = kBlade, .NameUtf8 = "長劍", .Picture = 5001, .Kind = 3, .Effect1 = 210, .EffectValue1 = 10}};
    // The pills share picture 5001 with the blade, so the one solid added below under the name
    // "5001" serves every item.
    for (uint16_t pill : {34226, 34250, 34267, 34214, 34213}) specs.push_back({.Id = pill, .Picture = 5001});
    roots.Files().WriteAll("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables.Item.LoadFromFile(roots.Files());
    roots.Files().WriteAll(
        "Data\\Npc.Dat",
        testkit::TableFile(gamedb::kNpcFormat,
                           {testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, kPartnerNpc}})}));
    tables.Npc.LoadFromFile(roots.Files());
    // IndexOf gives 0 for an id that is not in the table. Stopping here keeps the bench from
    // timing forms with no items or partners behind them.
    if (tables.Item.IndexOf(kBlade) == 0 || tables.Npc.IndexOf(kPartnerNpc) == 0)
      throw std::runtime_error("the bench's tables did not load");
    items::SetItemTable(&tables.Item);
    // The harness's record of every text would grow with every pass.
    media::SetTextOutHook(nullptr);
    h.AddSolid("5001", 32, 32, testkit::Rgb565(20, 30, 10));
    h.AddSolid("Form_EncEquip", 364, 512, testkit::Rgb565(4, 8, 12));
    h.AddSolid("Form_Potential_1", 268, 512, testkit::Rgb565(4, 8, 12));
    h.AddSolid("PotentialFire1", 16, 104, testkit::Rgb565(31, 40, 0));
    h.AddSolid("PotentialFire2", 8, 56, testkit::Rgb565(31, 50, 0));
    h.AddSolid("Icon_PotentialMark_1", 20, 20, testkit::Rgb565(31, 63, 0));
    h.AddSolid("Icon_ImageFrame", 40, 34, testkit::Rgb565(20, 20, 20));
    // Worn slots count from 1, as do the partner rows below. Five figures with six pieces each
    // make 30 pieces.
    for (size_t slot = 1; slot <= 6; ++slot) local.MainEquip[slot] = Worn();
    for (uint8_t row = 1; row <= 4; ++row) {
      // A reference to the owning pointer, so the new partner lands in local.Followers itself.
      auto& f = local.Followers[row];
      f = std::make_unique<actors::TFollowNpc>(row, 0);
      f->Present = 1;
      f->PartnerNo = row;
      f->Id = kPartnerNpc;
      f->PotentialStage = 6;
      for (size_t slot = 1; slot <= 6; ++slot) f->MainEquip[slot] = Worn();
    }
    // Must agree with the four rows filled above.
    local.PartnerCount = 4;
    local.PotentialStage = 7;
    const uint16_t pills[] = {34226, 34250, 34267, 34214, 34213};
    // The pills take turns through the 50 slots: slot 1 gets pills[1], slot 5 gets pills[0], so
    // each kind fills ten slots.
    for (size_t slot = 1; slot <= 50; ++slot)
      items::ThingAdd(local.Bag[slot], pills[slot % 5], 20, {}, manager.Catalog());
    role = new items::TQo_EquipForm2;
    h.UI.Register(role);
    enhance = new crafting::TEnhanceEquipForm;
    h.UI.Register(enhance);
    enhance->Show();
    enhance->SetPillMode(1);
    enhance->RefreshPage();
    // The click comes after the page has been refreshed; the HasChoice check below proves that it
    // took.
    enhance->EquipClick(3);
    potential = new crafting::TPotentialForm;
    h.UI.Register(potential);
    potential->Show();
    potential->RowList->Chosen = 1;
    potential->PickRow(1);
    // Without a choice the flames and the rest that hangs on it would be missing, and the frame
    // would look cheaper than the one meant to be measured.
    if (!enhance->HasChoice() || potential->ChosenPos != 1) throw std::runtime_error("nothing chosen");
    // One pass each leaves the widgets shown as every later frame shows them.
    enhance->FramePass(h.Device);
    potential->FramePass(h.Device);
  }
  // Returns a fresh value on each call, so every slot holds a piece of its own.
  static actors::TEquip Worn() {
    actors::TEquip e;
    e.ItemId = kBlade;
    e.ExtByteB = 5;
    return e;
  }
  // The item table pointer is global and aims into tables, so it is cleared before that member is
  // destroyed.
  ~Fixture() { items::SetItemTable(nullptr); }

  // Declared first and so destroyed last: the folder stays until the tables, the harness and the
  // manager are gone.
  bench::BenchRoots roots;
  gamedb::TGameTables tables;
  testkit::WidgetHarness h{800, 600};
  player::TPlayer local{-1};
  // The callbacks capture this and look up the tables, pictures and player when called, so the
  // Fixture must stay at one address. The static in Shared sees to that.
  items::TItems manager{{[this] { return &tables; }, [this] { return &h.Pictures(); }, [this] { return &local; }}};
  items::TQo_EquipForm2* role = nullptr;
  crafting::TEnhanceEquipForm* enhance = nullptr;
  crafting::TPotentialForm* potential = nullptr;
};

// Built by the first benchmark that asks, before its timed loop; the others reuse the same open
// forms.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_EnhanceFramePass(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.enhance->FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EnhanceFramePass);

void BM_EnhanceWidgetsAlone(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // The qualified name bypasses virtual dispatch: the base class pass runs on the very same
    // form, without the enhancement form's override.
    f.enhance->widgets::TQo_Form::FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EnhanceWidgetsAlone);

void BM_PotentialFramePass(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.potential->FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PotentialFramePass);

void BM_PotentialWidgetsAlone(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // As above, the base pass alone, here on the potential form with row 1 still chosen.
    f.potential->widgets::TQo_Form::FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PotentialWidgetsAlone);

}  // namespace

int main(int argc, char** argv) {
  // Each pair names two registered benchmarks, the form's own pass first and the base pass second.
  return bench::RunWithRatios(
      argc, argv,
      {{"BM_EnhanceFramePass", "BM_EnhanceWidgetsAlone", "enhancement frame / widgets alone", 1.3},
       {"BM_PotentialFramePass", "BM_PotentialWidgetsAlone", "potential frame / widgets alone", 1.3}});
}
