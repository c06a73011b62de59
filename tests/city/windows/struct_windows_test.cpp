// The selected building's windows over a loaded city: the costs they show,
// the actions and shortcuts of the corner panel and its switches, the
// production list, the work orders with their refusals and bodies, the
// soldier making's figures and the empty structure tree.
#include "city/windows/make_soldier_form.h"
#include "city/windows/make_struct_form.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_bottom_form.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/struct_produce_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "city/city_manage.h"
#include "city/strategic_map/strategic_map.h"
#include "city/windows/blueprint_form.h"
#include "city/windows/city_windows.h"
#include "city/world_village/world_village_manage.h"
#include "city_fixture.h"
#include "items/slots/drag_item.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "platform/system/log.h"
#include "testkit/golden_image.h"
#include "testkit/talk_boxes.h"
#include "testkit/widget_harness.h"
#include "widgets/lists/tree_list.h"

namespace city {
namespace {

// Kinds of these tests: a producer of 25 products (kinds 150..174, the
// first five hidden-free pairs of equal order), a troop kind, the fortress
// parts, the cheapening kinds, the mine, the wall and the repair yard.
constexpr uint16_t kWorkshop = 20, kTroop = 21, kFirstProduct = 150, kMilitary = 22, kArcher = 23;

class StructTables final : public actors::TSpriteWorld {
 public:
  StructTables() {
    using testkit::BuildingSpec;
    std::vector<BuildingSpec> specs = {
        {.Id = kWorkshop, .NameUtf8 = "工坊", .Gold = 1000, .Ore = 100, .Food = 10, .Minutes = 20, .Hp = 100},
        {.Id = kTroop, .NameUtf8 = "騎兵", .Limit = 40, .FighterNpc = 14100},
        {.Id = kMilitary, .NameUtf8 = "箭塔", .Category = 3},
        {.Id = kFortress, .NameUtf8 = "要塞", .Limit = 1},
        {.Id = 105, .NameUtf8 = "市政廳"},
        {.Id = 106, .NameUtf8 = "倉庫"},
        {.Id = 99, .NameUtf8 = "手推車", .DescriptionUtf8 = "運送城市的物資"},
        {.Id = 113, .NameUtf8 = "民宅"},
        {.Id = kWall, .NameUtf8 = "城牆", .Limit = 100, .Gold = 100, .Ore = 10, .Food = 20, .Minutes = 5},
        {.Id = kCheapUpgrades, .NameUtf8 = "工會"},
        {.Id = kCheapBuilding, .NameUtf8 = "建設局"},
        {.Id = kProducerGold, .NameUtf8 = "金礦", .Gold = 50, .Ore = 40, .Minutes = 3},
        {.Id = kRepairYard, .NameUtf8 = "修理廠"},
        {.Id = kBarracks, .NameUtf8 = "兵營"},
        {.Id = kFirstUnit, .NameUtf8 = "士兵", .Limit = 40, .Minutes = 10, .FighterNpc = 14100},
        {.Id = 139, .NameUtf8 = "軍事學院"},
        {.Id = kMarket, .NameUtf8 = "市集"},
        {.Id = kArcher, .NameUtf8 = "弓兵", .Needs = {{kBarracks, 0}}},
    };
    for (uint16_t i = 0; i < 25; ++i)
      specs.push_back({.Id = static_cast<uint16_t>(kFirstProduct + i),
                       .NameUtf8 = "產品",
                       // Descending orders, with pairs of equal ones.
                       .Order = static_cast<uint8_t>(50 - i / 2),
                       .Needs = {{kWorkshop, 0}}});
    std::vector<testkit::TableRow> rows;
    for (const BuildingSpec& spec : specs) rows.push_back(testkit::BuildingRow(spec));
    roots_.Write(gamedb::kBuildingFormat.Path, testkit::TableFile(gamedb::kBuildingFormat, rows));
    tables_.Building.LoadFromFile(roots_.Files());
    const testkit::TableRow npc(
        gamedb::kNpcFormat,
        {{gamedb::NpcOffset::Id, 14100}, {gamedb::NpcOffset::Int38, 3 << 24}, {gamedb::NpcOffset::Int42, 300}});
    roots_.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, {npc}));
    tables_.Npc.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  ~StructTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables_; }
  void WithoutSoldierKind() {
    roots_.Write(gamedb::kBuildingFormat.Path,
                 testkit::TableFile(gamedb::kBuildingFormat, {testkit::BuildingRow({.Id = kWorkshop})}));
    tables_.Building.LoadFromFile(roots_.Files());
  }

 private:
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
};

class StructWindows : public ::testing::Test {
 protected:
  StructWindows() : h(800, 600) {
    h.AddSolid("Form_SelectedStruct", 140, 193, testkit::Rgb565(8, 20, 24));
    h.AddSolid("Btn_StructUp", 35, 102, testkit::Rgb565(31, 0, 0));
    h.AddSolid("Btn_StructRepair", 35, 102, testkit::Rgb565(0, 63, 0));
    h.AddSolid("Btn_StructShop", 35, 102, testkit::Rgb565(0, 0, 31));
    h.AddSolid("Btn_Search", 35, 102, testkit::Rgb565(31, 63, 0));
    h.AddSolid("icon_rail2", 42, 6, testkit::Rgb565(10, 10, 10));
    h.AddSolid("icon_HP2", 40, 4, testkit::Rgb565(31, 20, 0));
    h.AddSolid("Num_MainInfo", 8, 132, testkit::Rgb565(31, 63, 31));
    SetStructManage(&f.m);
    h.UI.Register(selected = new TSelectedStructForm);
    h.UI.Register(produce = new TStructProduceForm);
    h.UI.Register(bottom = new TStructBottomForm);
    h.UI.Register(change = new TStructChgForm);
    h.UI.Register(info = new TStructChgInfo);
    h.UI.Register(making = new TMakeSoldierForm);
  }
  ~StructWindows() override { SetStructManage(nullptr); }
  uint8_t Select(uint16_t kind, uint8_t level = 1, uint8_t state = kStateNormal, uint16_t hp = 100) {
    const uint8_t r = f.Place(kind, 30, 40, state);
    f.grid.Records[r].SetLevel(level);
    f.grid.Records[r].SetHitPoints(hp);
    f.m.SelectedSlot = f.m.SlotOfRecord(r);
    return r;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const media::TTextOutCall& t : h.Texts) out.push_back(t.Text);
    return out;
  }
  bool Drew(const std::string& big5) const {
    const std::vector<std::string> all = Texts();
    return std::find(all.begin(), all.end(), big5) != all.end();
  }
  std::string Golden(const char* name) {
    std::vector<uint16_t> px;
    for (int32_t y = 0; y < TSelectedStructForm::kHeight; ++y)
      for (int32_t x = 0; x < TSelectedStructForm::kWidth; ++x) px.push_back(h.Main.At(660 + x, y));
    return testkit::CompareWithGolden(name, px.data(), TSelectedStructForm::kWidth, TSelectedStructForm::kHeight);
  }

  CityFixture f;
  StructTables tables;
  testkit::WidgetHarness h;
  testkit::TalkBoxes talk;
  TSelectedStructForm* selected = nullptr;
  TStructProduceForm* produce = nullptr;
  TStructBottomForm* bottom = nullptr;
  TStructChgForm* change = nullptr;
  TStructChgInfo* info = nullptr;
  TMakeSoldierForm* making = nullptr;
};

TEST_F(StructWindows, CostsOfRepairsUpgradesSearchesAndNewBuildings) {
  struct Case {
    const char* what;
    std::function<TStructCost()> cost;
    TStructCost expected;
  };
  const Case cases[] = {
      // 0.5 x 0.3 of 1000 gold, 100 ore, 10 food, 20 minutes.
      {"repair at half durability", [&] { return RepairCost(f.m, kWorkshop, 1, 50); }, {3, 150, 2, 15, 0}},
      {"upgrade of one of three walls with the guild",
       [&] {
         for (uint8_t x : {30, 32, 34}) f.Place(kWall, x, 44);
         f.Place(kCheapUpgrades, 40, 40);
         return UpgradeCost(f.m, kWall, 1);
       },
       {15, 210, 42, 21, 0}},
      {"search", [] { return SearchCost(); }, {5, 20, 0, 0, 0}},
      {"the first gold mine", [&] { return PlacementCost(f.m, kProducerGold, 1); }, {}},
      {"a new building with the building office",
       [&] {
         f.Place(kCheapBuilding, 36, 40);
         return PlacementCost(f.m, kWorkshop, 1);
       },
       {20, 700, 7, 70, 0}},
      {"the second gold mine",
       [&] {
         f.Place(kProducerGold, 24, 36);
         return PlacementCost(f.m, kProducerGold, 1);
       },
       {3, 35, 0, 28, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cost(), c.expected) << c.what;
  int32_t count = 0;
  UpgradeCost(f.m, kWall, 1, &count);
  EXPECT_EQ(count, 3);
  // Half the minutes left, rounded up.
  EXPECT_EQ(CompletePrice(7), 4);
  EXPECT_EQ(CompletePrice(8), 4);
  EXPECT_EQ(CompletePrice(0), 0);
}

TEST_F(StructWindows, TheCornerPanelArrangesWhatTheBuildingOffers) {
  struct Case {
    const char* what;
    uint8_t level;
    uint16_t hp;
    uint8_t fire;
    std::vector<std::pair<TSelectedStructForm::TAction, TPoint>> offered;
  };
  using A = TSelectedStructForm;
  const Case cases[] = {
      {"a whole building at its top level", 3, 100, 0, {}},
      {"one action stands at 53", 1, 100, 0, {{A::kUpgrade, {53, 150}}}},
      {"two", 1, 50, 0, {{A::kUpgrade, {33, 150}}, {A::kRepair, {77, 150}}}},
      {"a burning whole building is offered a repair", 3, 100, 30, {{A::kRepair, {53, 150}}}},
  };
  const auto offered = [&] {
    std::vector<std::pair<A::TAction, TPoint>> out;
    for (A::TAction a : {A::kUpgrade, A::kRepair, A::kTrade, A::kSearch})
      if (selected->Offered(a)) out.emplace_back(a, TPoint{selected->Actions[a]->X, selected->Actions[a]->Y});
    return out;
  };
  for (const Case& c : cases) {
    f.m.ResetCity();
    f.m.CityOwnerId = kOwnId;
    f.grid.ClearGrid();
    const uint8_t r = Select(kWorkshop, c.level, kStateNormal, c.hp);
    f.grid.Records[r].Bytes[kFireByte] = c.fire;
    selected->Paint();
    EXPECT_EQ(offered(), c.offered) << c.what;
  }
  // A market at its top level with the server's search flag: trade and search.
  f.m.ResetCity();
  f.grid.ClearGrid();
  Select(kMarket, 3);
  f.m.KindFlags[tables.Tables()->Building.IndexOf(kMarket)] = 1;
  selected->Paint();
  EXPECT_EQ(offered(), (std::vector<std::pair<A::TAction, TPoint>>{{A::kTrade, {33, 150}}, {A::kSearch, {77, 150}}}));
  // Four offered: the search stands above the trade.
  for (widgets::TQo_panel* p : selected->Actions) p->Visible = p->HoverHighlight = 1;
  selected->ArrangeActions();
  EXPECT_EQ(offered(),
            (std::vector<std::pair<A::TAction, TPoint>>{
                {A::kUpgrade, {13, 150}}, {A::kRepair, {57, 150}}, {A::kTrade, {101, 150}}, {A::kSearch, {101, 106}}}));

  // A burning building at full durability: the offered repair does nothing.
  f.m.ResetCity();
  f.grid.ClearGrid();
  const uint8_t r = Select(kWorkshop, 3, kStateNormal, 100);
  f.grid.Records[r].Bytes[kFireByte] = 30;
  selected->ActionClick(5);
  EXPECT_FALSE(change->Visible);
  EXPECT_TRUE(f.sent.empty());
  // A busy building refuses every action.
  f.grid.Records[r].SetState(kStateRepairing);
  selected->ActionClick(6);
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("工作進行中")});
}

// Esc passes over each of the city's fixed panels, the change window and the
// soldier-making window and closes the window below it.
TEST_F(StructWindows, EscPassesOverTheCityPanels) {
  auto* below = new widgets::TQo_FixedForm;
  h.UI.Register(below);
  for (widgets::TQo_GrBasic* panel : std::vector<widgets::TQo_GrBasic*>{selected, produce, bottom, change, making}) {
    below->Show();
    panel->Show();
    h.UI.CloseTopByEsc();
    EXPECT_FALSE(below->Visible) << panel->Name;
    EXPECT_TRUE(panel->Visible) << panel->Name;
    panel->Hide();
  }
}

// A city emptied by the server (92/200) or loaded anew (92/1) leaves no
// window open or filled over its old buildings.
TEST_F(StructWindows, TheCityGoneTakesItsWindowsWithIt) {
  for (const std::string& body : {Body(200).Take(), testkit::CityLoadBody(kOwnId, {})}) {
    Select(kWorkshop, 2, kStateNormal, 60);
    selected->Show();
    produce->AddEntry(kWorkshop, 1, 0);
    bottom->Entry.Kind = kWorkshop;
    change->Show();
    info->Show();
    f.Receive(body);
    EXPECT_EQ(f.m.SelectedSlot, 0);
    EXPECT_EQ(produce->EntryCount, 0);
    EXPECT_EQ(bottom->Entry.Kind, 0);
    EXPECT_FALSE(change->Visible);
    EXPECT_FALSE(info->Visible);
  }
  // A building removed from the city takes the change notes shown for it,
  // and only for it.
  for (const bool showsTheGoneOne : {false, true}) {
    f.m.ResetCity();
    f.grid.ClearGrid();
    const uint8_t kept = f.Place(kWorkshop, 30, 40), gone = f.Place(kWorkshop, 34, 40);
    info->Slot = f.m.SlotOfRecord(showsTheGoneOne ? gone : kept);
    info->Show();
    f.m.RemoveBuilding(gone, false);
    EXPECT_EQ(info->Visible, !showsTheGoneOne) << showsTheGoneOne;
  }
}

// A job the server starts on the selected building shows its notes; the
// notes close when that building's job ends, whichever job it was.
TEST_F(StructWindows, JobNotesOpenWithTheJobAndCloseWhenItEnds) {
  const uint8_t other = f.Place(kWorkshop, 34, 40);
  const uint8_t r = Select(kWorkshop, 1, kStateNormal, 60);
  const auto jobSet = [](uint8_t slot, uint8_t record) {
    return Body(4).U8(slot).U16(kWorkshop).U16(record).Bytes(std::string(7, '\0')).Take();
  };
  f.Receive(jobSet(1, other));
  EXPECT_FALSE(info->Visible) << "a job on another building";
  f.Receive(jobSet(2, r));
  ASSERT_TRUE(info->Visible);
  EXPECT_EQ(info->Slot, f.m.SelectedSlot);

  struct Case {
    uint8_t jobState;
    bool closes;
  };
  for (const Case c : {Case{kStateUpgrading, true}, Case{kStateRepairing, true}, Case{kStateBuilding, true},
                       Case{kStateSearching, true}, Case{kStateSecond, false}}) {
    f.grid.Records[other].SetState(c.jobState);
    f.grid.Records[r].SetState(c.jobState);
    info->Show();
    f.Receive(Body(6).U8(other).U16(kWorkshop).U8(kStateNormal).U16(60).U8(0).U8(0).Take());
    EXPECT_TRUE(info->Visible) << "another building's job ended, state " << int(c.jobState);
    f.Receive(Body(6).U8(r).U16(kWorkshop).U8(kStateNormal).U16(60).U8(0).U8(0).Take());
    EXPECT_EQ(info->Visible, !c.closes) << int(c.jobState);
  }
}

// The stocks the server reports decide at once whether the open change
// window offers to buy what a repair lacks.
TEST_F(StructWindows, TheChangeWindowFollowsTheReportedStocks) {
  Select(kWorkshop, 1, kStateNormal, 10);
  const auto stocks = [](float each) {
    uint32_t bits = 0;
    std::memcpy(&bits, &each, sizeof bits);
    return Body(10).U32(bits).U32(bits).U32(bits).U32(bits).Take();
  };
  f.Receive(stocks(0));
  change->Slot = f.m.SelectedSlot;
  change->Kind = 5;
  change->Show();
  ASSERT_TRUE(change->AcquireButton->Visible);
  f.Receive(stocks(100000));
  EXPECT_FALSE(change->AcquireButton->Visible);
  f.Receive(stocks(0));
  EXPECT_TRUE(change->AcquireButton->Visible);
}

// A placement, a unit move or a finish at once that the client sends closes
// the change window; a refused one leaves it.
TEST_F(StructWindows, ARequestSentOnTheMapClosesTheChangeWindow) {
  f.m.Gold = f.m.Ore = f.m.Food = 10000;
  const uint8_t workshop = f.Place(kWorkshop, 30, 40);
  const uint8_t unit = f.Place(kFirstUnit, 36, 40);
  struct Case {
    const char* what;
    std::function<void()> click;
    uint8_t sub;  // 0: refused
  };
  const Case cases[] = {
      {"a placement on a free cell",
       [&] {
         f.m.PlacingMode = 1;
         f.m.PlaceRecord.SetKind(kWorkshop);
         f.m.BuildClick({34, 44});
       },
       3},
      {"a placement on the workshop",
       [&] {
         f.m.PlacingMode = 1;
         f.m.PlaceRecord.SetKind(kWorkshop);
         f.m.BuildClick({31, 39});
       },
       0},
      {"a unit moved",
       [&] {
         f.m.PlacingMode = 3;
         f.m.ModeRecord = unit;
         f.m.PlaceRecord.SetKind(kFirstUnit);
         f.m.PlaceUnitClick({38, 42});
       },
       37},
      {"a job finished at once",
       [&] {
         f.grid.Records[workshop].SetState(kStateBuilding);
         f.m.PlacingMode = 6;
         f.m.ModeRecord = workshop;
         f.m.ModeItem = 4;
         f.m.PlaceRecord.SetKind(kWorkshop);
         f.m.FinishNowClick({30, 40});
       },
       41},
  };
  for (const Case& c : cases) {
    change->Show();
    f.sent.clear();
    c.click();
    const bool sent = c.sub != 0;
    ASSERT_EQ(f.sent.size(), sent ? 1u : 0u) << c.what;
    if (sent) EXPECT_EQ(static_cast<uint8_t>(f.sent[0][1]), c.sub) << c.what;
    EXPECT_EQ(change->Visible, !sent) << c.what;
  }
}

// Releasing a building opens the windows of its kind and state: under
// construction only its job notes; a barracks its list, or with a job running
// its notes and the troop's figures.
TEST_F(StructWindows, ReleasingABuildingOpensTheWindowsOfItsState) {
  bool troopShown = false;
  f.m.ShowSoldierInfo = [&](bool show) { troopShown = show; };
  struct Case {
    const char* what;
    uint16_t kind;
    uint8_t state;
    bool job;
    bool list, notes, troop;
  };
  const Case cases[] = {
      {"a barracks with its list", kBarracks, kStateNormal, false, true, false, false},
      {"a barracks at work", kBarracks, kStateUpgrading, true, false, true, true},
      {"a workshop under construction", kWorkshop, kStateBuilding, true, false, true, false},
  };
  for (const Case& c : cases) {
    f.m.ResetCity();
    f.grid.ClearGrid();
    troopShown = false;
    const uint8_t r = f.Place(c.kind, 30, 40, c.state);
    if (c.job) f.m.JobSlots[1].Bytes = {static_cast<uint8_t>(c.kind), 0, r};
    const uint16_t slot = f.m.SlotOfRecord(r);
    produce->Show();
    bottom->Show();
    info->Hide();
    items::TQo_DragItem drag{nullptr};
    drag.Source = &f.m.Buildings[slot];
    f.m.BuildingClicked(drag);
    EXPECT_EQ(produce->Visible != 0, c.list) << c.what;
    EXPECT_EQ(info->Visible != 0, c.notes) << c.what;
    if (c.notes) EXPECT_EQ(info->Slot, slot) << c.what;
    EXPECT_EQ(troopShown, c.troop) << c.what;
    if (c.state == kStateBuilding) EXPECT_FALSE(bottom->Visible) << c.what;
  }
}

// The founding question points the selected-building window and the change
// windows at the fortress, the change windows for its upgrade.
TEST_F(StructWindows, TheFoundingQuestionPointsTheWindowsAtTheFortress) {
  f.Place(kWorkshop, 34, 40);
  const uint8_t fortress = f.Place(kFortress, 30, 40);
  TWorldVillageManage village;
  village.FortressRecord = [fortress] { return fortress; };
  village.OfferNewCityAt(12, 34);
  const uint16_t slot = f.m.SlotOfRecord(fortress);
  EXPECT_EQ(f.m.SelectedSlot, slot);
  for (const TStructChgForm* form : {static_cast<TStructChgForm*>(change), static_cast<TStructChgForm*>(info)}) {
    EXPECT_EQ(form->Slot, slot) << form->Name;
    EXPECT_EQ(form->Kind, 6) << form->Name;
  }
}

// The troop's figures sit under the production list while it is shown, else
// under the corner panel.
TEST_F(StructWindows, TheTroopFiguresSitUnderTheListOrThePanel) {
  auto* troop = new TSoldierInfoForm;
  h.UI.Register(troop);
  produce->SetPos(300, 220);
  produce->Show();
  troop->Paint();
  EXPECT_EQ(troop->X, 300);
  EXPECT_EQ(troop->Y, 220 + produce->H - 3);
  produce->Hide();
  troop->Paint();
  EXPECT_EQ(troop->X, selected->X);
  EXPECT_EQ(troop->Y, selected->H - 3);
}

TEST_F(StructWindows, TheLevelLabelAndTheGoldenPanels) {
  Select(kWorkshop, 2, kStateNormal, 60);
  h.Texts.clear();
  selected->Show();
  // The first paint decides the buttons, the second draws them.
  h.Frame();
  h.Frame();
  EXPECT_TRUE(Drew("LV:2"));
  EXPECT_EQ(Golden("selected_struct_idle"), "");
  f.m.ResetCity();
  f.grid.ClearGrid();
  Select(kWorkshop, 1, kStateBuilding, 20);
  h.Texts.clear();
  h.Frame();
  EXPECT_TRUE(Drew("LV:0")) << "under construction";
  EXPECT_EQ(Golden("selected_struct_building"), "");
}

// The corner panel stays drawn while a question box holds the screen to the
// message windows.
TEST_F(StructWindows, TheCornerPanelStaysDrawnUnderADialogueOnlyBox) {
  Select(kWorkshop, 2, kStateNormal, 60);
  selected->Show();
  h.UI.SetDialogOnly(1);
  h.Texts.clear();
  h.Frame();
  h.Frame();
  EXPECT_TRUE(Drew("LV:2"));
}

TEST_F(StructWindows, RepairYardSwitchesByLevelAndServerReport) {
  struct Case {
    uint8_t level;
    bool autoRepair, shelter;
  };
  for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
    f.m.ResetCity();
    f.grid.ClearGrid();
    Select(kRepairYard, c.level);
    selected->Paint();
    EXPECT_EQ(selected->AutoRepair->Visible != 0, c.autoRepair) << int(c.level);
    EXPECT_EQ(selected->Shelter->Visible != 0, c.shelter) << int(c.level);
  }
  // Another building chosen after the level-3 yard shows neither switch.
  f.m.ResetCity();
  f.grid.ClearGrid();
  Select(kWorkshop, 2);
  selected->Paint();
  EXPECT_FALSE(selected->Shelter->Visible);
  EXPECT_FALSE(selected->AutoRepair->Visible);
  f.m.ResetCity();
  f.grid.ClearGrid();
  Select(kRepairYard, 3);
  selected->Paint();
  const std::string report4 = Body(33).U8(4).U32(0).U8(5).Take();
  const std::string report5 = Body(33).U8(5).U32(0).U8(5).Take();
  selected->SetAutoRepairState(net::BodyReader(report4));
  EXPECT_EQ(selected->AutoRepairOn, 1);
  EXPECT_TRUE(selected->AutoRepairOverlay->Visible);
  EXPECT_EQ(selected->ShelterOn, 0);
  selected->SetShelterState(net::BodyReader(report5));
  EXPECT_EQ(selected->ShelterOn, 1);
  EXPECT_TRUE(selected->ShelterOverlay->Visible);
  const std::string off = Body(33).U8(4).U32(0).U8(4).Take();
  selected->SetAutoRepairState(net::BodyReader(off));
  EXPECT_EQ(selected->AutoRepairOn, 0);
  EXPECT_FALSE(selected->AutoRepairOverlay->Visible);
  // The switch asks the server; protection wants 500 ore.
  selected->AutoRepairClick();
  f.m.Ore = 499;
  selected->ShelterClick();
  f.m.Ore = 500;
  selected->ShelterClick();
  EXPECT_EQ(f.sent, (std::vector<std::string>{{92, 32, 3}, {92, 32, 4}}));
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("資源不足無法開啟防護")});
}

// A building the server moves keeps its place in the selection: the panel
// goes on showing it.
TEST_F(StructWindows, AMovedBuildingStaysSelected) {
  const uint8_t r = Select(kWorkshop, 2);
  const uint16_t slot = f.m.SelectedSlot;
  ASSERT_NE(slot, 0);
  f.Receive(Body(37).U8(r).U8(32).U8(41).Take());
  EXPECT_EQ(f.m.SlotOfRecord(r), slot);
  EXPECT_EQ(f.m.SelectedSlot, slot);
}

TEST_F(StructWindows, ShortcutPagesWrapOverThePresentKinds) {
  uint8_t x = 24;
  for (uint16_t kind : {105, 106, 99, 100, 113}) f.Place(kind, x += 3, 34);
  selected->RefreshShortcuts();
  EXPECT_TRUE(selected->NextArrow->Visible);
  const auto shown = [&] {
    return std::pair<int32_t, int32_t>{selected->Shortcuts[0]->Tag, selected->Shortcuts[1]->Tag};
  };
  EXPECT_EQ(shown(), (std::pair<int32_t, int32_t>{105, 106}));
  for (int i = 0; i < 3; ++i) selected->NextShortcutPage();
  EXPECT_EQ(selected->ShortcutPage, 4);
  EXPECT_EQ(shown(), (std::pair<int32_t, int32_t>{100, 113}));
  selected->NextShortcutPage();
  EXPECT_EQ(shown(), (std::pair<int32_t, int32_t>{113, 105})) << "page 5 wraps to the first";
  selected->NextShortcutPage();
  EXPECT_EQ(selected->ShortcutPage, 1);
  selected->PrevShortcutPage();
  EXPECT_EQ(selected->ShortcutPage, 5);

  // Exactly two kinds: no arrows, both buttons filled.
  f.m.ResetCity();
  f.grid.ClearGrid();
  f.Place(105, 30, 36);
  f.Place(113, 36, 36);
  selected->RefreshShortcuts();
  EXPECT_FALSE(selected->NextArrow->Visible);
  EXPECT_EQ(shown(), (std::pair<int32_t, int32_t>{105, 113}));
  EXPECT_FALSE(selected->UnlocksMissing(105, 1)) << "nothing missing";
}

// The selected building's finished upgrade lists its production again; a
// job ended elsewhere leaves the window as it stands.
TEST_F(StructWindows, AFinishedUpgradeListsTheSelectedBuildingsProductionAgain) {
  const uint8_t other = f.Place(kWorkshop, 36, 40, kStateUpgrading);
  const uint8_t r = Select(kWorkshop, 1, kStateUpgrading);
  selected->Show();
  ASSERT_TRUE(selected->Visible);
  produce->Hide();
  const auto ended = [](uint8_t record) {
    return net::BodyWriter(92, 6).U8(record).U16(kWorkshop).U8(kStateNormal).U16(100).U8(2).U8(0).Take();
  };
  f.Receive(ended(other));
  EXPECT_FALSE(produce->Visible) << "another workshop's upgrade";
  f.Receive(ended(r));
  EXPECT_TRUE(produce->Visible);
  EXPECT_GT(produce->EntryCount, 0);
}

// The own new city founded from the fortress: its upgrade goes on in the
// change-info window on the change window's record; the production and the
// change windows go.
TEST_F(StructWindows, TheNewCityShowsTheFortressUpgradeInTheChangeInfoWindow) {
  Select(kFortress);
  produce->Visible = 1;
  change->Slot = f.m.SelectedSlot;
  change->Visible = 1;
  ASSERT_TRUE(produce->Visible);
  TWorldVillageManage villages;
  TVillageStrategicMap map(villages, nullptr);
  map.OwnCityFounded();
  EXPECT_TRUE(info->Visible);
  EXPECT_EQ(info->Slot, f.m.SelectedSlot);
  EXPECT_FALSE(change->Visible);
  EXPECT_FALSE(produce->Visible);
}

// A building's delete question and a job's cancel question are modal, their
// OK buttons showing the question's own pictures.
TEST_F(StructWindows, TheDeleteAndCancelQuestionsAreModalWithTheirOwnOkPictures) {
  const int32_t destroy = h.AddSolid("Btn_Destroy", 70, 25, testkit::Rgb565(31, 0, 0));
  const int32_t ok2 = h.AddSolid("btn_ok_2", 70, 25, testkit::Rgb565(0, 31, 0));
  const uint8_t r = Select(kWorkshop);
  ASSERT_TRUE(f.m.AskAboutBuilding(r));
  EXPECT_EQ(talk.Ask.Modal, 1);
  EXPECT_EQ(talk.Ask.OkButton->PicIndex, destroy);
  talk.Ask.CancelClick();
  f.grid.Records[r].SetState(kStateUpgrading);
  ASSERT_TRUE(f.m.AskCancelJob({f.grid.Records[r].X(), f.grid.Records[r].Y()}));
  EXPECT_EQ(talk.Ask.Text(), B5("確定要取消") + B5("工坊") + B5("的") + B5("升級") + B5("嗎"));
  EXPECT_EQ(talk.Ask.Modal, 1);
  EXPECT_EQ(talk.Ask.OkButton->PicIndex, ok2);
}

TEST_F(StructWindows, TheProductionListKeepsNineteenInTableOrderOfEqualOrders) {
  const uint8_t r = Select(kWorkshop);
  produce->Build({kWorkshop}, r);
  EXPECT_TRUE(produce->Visible);
  ASSERT_EQ(produce->EntryCount, 19);
  EXPECT_EQ(produce->PageCount, 5);
  // Orders 50, 50, 49, 49, ... listed from kind 150: ascending order puts
  // the last listed pair first, each pair in table order.
  std::vector<uint16_t> kinds;
  for (int32_t i = 1; i <= produce->EntryCount; ++i) kinds.push_back(produce->Entries[i].Kind);
  EXPECT_EQ(kinds.front(), kFirstProduct + 18);
  EXPECT_EQ(std::vector<uint16_t>(kinds.begin() + 1, kinds.begin() + 3),
            (std::vector<uint16_t>{kFirstProduct + 16, kFirstProduct + 17}));
  for (int i = 0; i < 6; ++i) produce->NextPage();
  EXPECT_EQ(produce->Page, 5);
  EXPECT_EQ(produce->EntryAt(15, 15), 17) << "cell 1 of page 5";
  EXPECT_EQ(produce->EntryAt(75, 15), 17) << "the overlap belongs to the lower-numbered cell";
  EXPECT_EQ(produce->EntryAt(85, 85), 20);

  // A troop kind that produces nothing: attack and move only.
  f.m.ResetCity();
  f.grid.ClearGrid();
  const uint8_t troop = Select(kTroop);
  produce->Build({kTroop}, troop);
  ASSERT_EQ(produce->EntryCount, 2);
  EXPECT_EQ(produce->Entries[1].Type, 3);
  EXPECT_EQ(produce->Entries[2].Type, 4);
  h.Texts.clear();
  produce->Paint();
  EXPECT_TRUE(Drew(B5("進攻")));
  EXPECT_TRUE(Drew(B5("移動")));
  // No product and no troop flag: hidden and empty.
  produce->Build({kMarket}, 0);
  EXPECT_FALSE(produce->Visible);
  EXPECT_EQ(produce->EntryCount, 0);
}

TEST_F(StructWindows, OrdersRefuseWithTheirNoticesThenSend) {
  const uint8_t r = Select(kWorkshop, 1, kStateNormal, 50);
  change->Slot = f.m.SelectedSlot;
  const auto order = [&](uint8_t kind) {
    change->Kind = kind;
    change->OkClick();
  };
  // Refusals, in their order.
  f.m.Defending = 1;
  order(6);
  f.m.Defending = 0;
  f.player_.Player().CityUnderAttack = 1;
  order(6);
  order(5);
  f.player_.Player().CityUnderAttack = 0;
  f.m.Gold = 10;
  order(10);
  f.m.Gold = 1000;
  EXPECT_EQ(f.Notices(), (std::vector<std::string>{B5("交戰狀態中,無法進行其他工作"), B5("城正遭受攻擊無法升級"),
                                                   B5("城正遭受攻擊無法修復"), B5("黃金不足")}));
  EXPECT_TRUE(f.sent.empty());
  // The orders' bodies: record and u16 kind.
  order(6);
  order(5);
  f.grid.Records[r].SetLevel(3);
  order(10);
  const std::string tail{static_cast<char>(r), static_cast<char>(kWorkshop), 0};
  // The repair's job window shows, asking the fortress answer again.
  EXPECT_EQ(f.sent, (std::vector<std::string>{
                        std::string{92, 5} + tail, std::string{92, 6} + tail, {92, 11}, std::string{92, 16} + tail}));
  f.sent.clear();
  // Buying what a repair lacks, the cancel and the finish of a job.
  change->Kind = 6;
  change->BuyResourcesOk();
  f.Receive(testkit::JobListBody({{2, kWorkshop, r}}));
  f.grid.Records[r].SetState(kStateUpgrading);
  info->Slot = f.m.SelectedSlot;
  info->CancelJobClick();
  EXPECT_EQ(talk.Ask.Text(), B5("確定要取消") + B5("工坊") + B5("的") + B5("升級") + B5("嗎"));
  talk.Ask.OkClick();
  info->CompleteClick();
  talk.Ask.OkClick();
  EXPECT_EQ(f.sent,
            (std::vector<std::string>{
                {23, char(151), 1, 6, static_cast<char>(r)}, std::string{92, 7} + tail, {23, char(147), 1, 2}}));
  EXPECT_EQ(info->CompleteJob, 0);
  // The change window's purchase question closes with the window, unanswered.
  f.sent.clear();
  change->Kind = 5;
  change->AcquireClick();
  ASSERT_TRUE(talk.Ask.Visible);
  EXPECT_EQ(talk.Ask.Text().rfind(B5("立即取得資源"), 0), 0u);
  change->Hide();
  EXPECT_FALSE(talk.Ask.Visible);
  EXPECT_TRUE(f.sent.empty());
}

// The purchase names each missing resource with its count, a blank after
// each, at a point for every ten units rounded up; a price that would pass
// the storage buys the room left to it.
TEST_F(StructWindows, TheResourcePurchaseNamesWhatIsMissing) {
  f.m.CityFigures[3] = 1000, f.m.CityFigures[4] = 50;
  f.m.Ore = 100, f.m.Gold = 300, f.m.Food = 0, f.m.Population = 10;
  struct Case {
    const char* what;
    TStructCost cost;
    std::string text;
  } const cases[] = {
      {"ore and gold short", {0, 500, 0, 400, 0}, B5("立即取得資源礦300個 金200個 需花費點數50點，請問確定嗎?")},
      {"nothing short", {0, 300, 0, 100, 10}, B5("立即取得資源需花費點數0點，請問確定嗎?")},
      {"ore past the storage", {0, 0, 0, 950, 0}, B5("立即取得資源礦900個 需花費點數90點，請問確定嗎?")},
      {"people past their cap", {0, 0, 0, 0, 70}, B5("立即取得資源人口40個 需花費點數4點，請問確定嗎?")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BuyResourcesQuestion(f.m, c.cost), c.text);
  }
}

TEST_F(StructWindows, AFortressUpgradeWithoutItsPartsAsksNothing) {
  Select(kFortress);
  change->Slot = f.m.SelectedSlot;
  change->Kind = 6;
  change->Show();
  EXPECT_FALSE(change->Visible);
  EXPECT_TRUE(f.sent.empty()) << "no 92/11";
  const std::string notice = f.Notices().at(0);
  EXPECT_EQ(notice, B5("要塞") + B5("升級需要") + B5("市政廳") + "," + B5("倉庫"));
  f.Place(105, 34, 40);
  f.Place(106, 37, 40);
  change->Show();
  EXPECT_EQ(f.sent, (std::vector<std::string>{{92, 11}}));
}

// A fortress upgrade the server has not allowed, in a city of 30 prosperity,
// starts founding a city on the strategic map first.
TEST_F(StructWindows, AFortressUpgradeWithoutLeaveStartsTheFounding) {
  TWorldVillageManage village;
  TVillageStrategicMap map(village, nullptr);
  f.Place(105, 34, 40);
  f.Place(106, 37, 40);
  const uint8_t fortress = Select(kFortress);
  f.m.CityFigures[5] = 30;
  change->Slot = f.m.SelectedSlot;
  change->Kind = 6;
  change->Show();
  ASSERT_TRUE(change->Visible);
  f.TakeNotices();
  f.sent.clear();
  change->OkClick();
  EXPECT_TRUE(std::none_of(f.sent.begin(), f.sent.end(), [](const std::string& b) {
    return b.rfind("\x5C\x05", 0) == 0;
  })) << "no upgrade goes out yet";
  EXPECT_EQ(map.FoundingCity, 1);
  EXPECT_EQ(map.FoundRecordIndex, fortress);
  EXPECT_EQ(f.Notices().at(0), B5("升級要塞前請先建立城市"));
}

TEST_F(StructWindows, AnAttackWithoutReadyTroopsIsRefused) {
  const uint8_t r = Select(kTroop, 1, kStateBuilding);
  produce->Build({kTroop}, r);
  produce->ChooseEntry(1);
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("騎兵") + B5("沒有可出擊的數量")});
  // The move entry takes the troop's record into the move mode.
  f.grid.Records[r].SetState(kStateNormal);
  produce->ChooseEntry(2);
  EXPECT_EQ(f.m.PlacingMode, 0) << "without the kind's scene element nothing moves";
}

TEST_F(StructWindows, SoldierMakingFigures) {
  platform::TestClock& clock = f.clock_;
  f.m.Training[0] = 4;
  f.m.TrainingTime = {1, clock.Now() - 30.0 / 86400.0};
  TMakeSoldierForm::TFigures figures = making->Figures();
  EXPECT_EQ(figures.Waiting, 3);
  EXPECT_EQ(figures.Percent, 15) << "90 s of 600";
  EXPECT_EQ(figures.MinutesLeft, 8);
  f.m.TrainingTime = {20, clock.Now()};
  EXPECT_EQ(making->Figures().Percent, 99) << "never 100";
  f.m.Training[0] = 1;
  EXPECT_EQ(making->Figures().Waiting, 0);
  // Without the soldier kind: nothing to reckon, logged once.
  std::vector<std::string> logged;
  platform::SetLogSink([&](platform::LogLevel, const std::string& line) { logged.push_back(line); });
  tables.WithoutSoldierKind();
  figures = making->Figures();
  making->Figures();
  platform::SetLogSink({});
  EXPECT_EQ(figures.Percent, 0);
  EXPECT_EQ(figures.MinutesLeft, 0);
  EXPECT_LE(logged.size(), 1u);
}

TEST_F(StructWindows, TheStructureTreeIsEmptyAndStaysInTheCity) {
  auto* tree = new TMakeStructForm;
  h.UI.Register(tree);
  tree->Show();
  EXPECT_EQ(tree->TreeList->LineCount(), 0);
  h.Frame();
  EXPECT_TRUE(tree->Visible);
  f.player_.Player().SceneNo = 10001;
  h.Frame();
  EXPECT_FALSE(tree->Visible);
}

TEST_F(StructWindows, TheBlueprintKeepsItsViewInsideAndNamesTheHoveredBox) {
  auto* book = new TBluePrintForm;
  h.UI.Register(book);
  book->Show();
  const TPoint at = book->GetScreenPos();
  const TPoint overview{at.X + TBluePrintForm::kOverviewAt.X, at.Y + TBluePrintForm::kOverviewAt.Y};
  struct Case {
    TPoint pointer;
    int32_t cx, cy;
  };
  for (const Case& c : {Case{{0, 0}, 40, 40}, Case{{170, 156}, 131, 117}, Case{{60, 70}, 60, 70}}) {
    h.Pointer.X = overview.X + c.pointer.X;
    h.Pointer.Y = overview.Y + c.pointer.Y;
    book->MouseDown(0, h.Pointer.X, h.Pointer.Y);
    EXPECT_EQ((TPoint{book->CentreX, book->CentreY}), (TPoint{c.cx, c.cy})) << c.pointer.X << "," << c.pointer.Y;
  }
  // Dragging follows the pointer; a move without the button pressed does not.
  h.Pointer.X = overview.X + 80;
  book->MouseMove(0, h.Pointer.X, h.Pointer.Y);
  EXPECT_EQ(book->CentreX, 80);
  book->MouseUp(0, h.Pointer.X, h.Pointer.Y);
  EXPECT_FALSE(book->Dragging);
  h.Pointer.X = overview.X + 100;
  book->MouseMove(0, h.Pointer.X, h.Pointer.Y);
  EXPECT_EQ(book->CentreX, 80);

  // At the first centre, box 1 (the handcart at (4, 274)) stands in the view;
  // the pointer on it names the handcart's info.
  book->CentreX = 40, book->CentreY = 69;
  book->LayoutBoxes();
  const TRect first = book->Boxes[1];
  EXPECT_EQ((TPoint{first.Left, first.Top}),
            (TPoint{at.X + TBluePrintForm::kViewAt.X + 4, at.Y + TBluePrintForm::kViewAt.Y - 29 * 4 + 274}));
  h.Pointer.X = first.Left + 5, h.Pointer.Y = first.Top + 5;
  EXPECT_EQ(book->HoveredBlueprint(), 1);
  // Its info text is one line: wrapped any narrower, its characters would
  // stack on the first.
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  h.Frame();
  media::SetTextOutHook({});
  const auto info = std::find_if(texts.begin(), texts.end(),
                                 [&](const media::TTextOutCall& c) { return c.X == at.X + 356 && c.Y == at.Y + 312; });
  ASSERT_NE(info, texts.end());
  EXPECT_EQ(info->Text, base::Big5Text("運送城市的物資"));
  EXPECT_GE(info->WrapWidth, media::LineWidth16(info->Text));
  h.Pointer.X = at.X + 5;
  EXPECT_EQ(book->HoveredBlueprint(), 0) << "outside the view";
  // Two boxes under the pointer: the lower number wins.
  book->Boxes[2] = book->Boxes[1];
  h.Pointer.X = first.Left + 5;
  EXPECT_EQ(book->HoveredBlueprint(), 1);
}

}  // namespace
}  // namespace city
