// The send-soldier window over a loaded own city: its rows and pages from the
// soldier buildings, the counts it allows, the food the choice costs, and the
// choice it hands to the strategic map's orders.
#include "city/strategic_map/send_soldier_menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "city/city_manage.h"
#include "city/strategic_map/strategic_map.h"
#include "city_fixture.h"
#include "net/field_codec.h"
#include "seams/shell.h"

namespace city {
namespace {

struct Shell : seams::RoadShell {
  net::LoginGate KeptLoginGate() override { return {1, 0, ""}; }
};

class SendSoldierMenu : public ::testing::Test, public CityFixture {
 protected:
  SendSoldierMenu() {
    SetStructManage(&m);
    m.LevelTwo = 1;
    village.Send = [this](const std::string& body) { sent.push_back(body); };
    village.Cities[3].Owner = kOwnId;
    village.Cities[5].Owner = 7100;
    village.Cities[5].Name = "east";
    map->PlaceCity(3);
    map->PlaceCity(5);
    map->BattleTokenCheck = [] { return true; };
  }
  ~SendSoldierMenu() override { SetStructManage(nullptr); }
  size_t ShownRows() const {
    size_t n = 0;
    for (uint8_t e = 1; e <= 5; ++e) n += menu.Entries[e].Count->Visible ? 1 : 0;
    return n;
  }

  Shell shell;
  base::ScopedService<seams::RoadShell> shellScope{shell};
  TWorldVillageManage village;
  std::unique_ptr<TVillageStrategicMap> map = std::make_unique<TVillageStrategicMap>(village, nullptr);
  TSendSoldierMenu menu;
};

TEST_F(SendSoldierMenu, RowsAndPagesFollowTheSoldierBuildings) {
  menu.Show();
  EXPECT_EQ(std::tuple(int(menu.Page), int(menu.PageCount), ShownRows()), std::tuple(0, 0, size_t{0}));
  EXPECT_EQ(menu.PageForward->Visible, 1) << "hidden only on a single page";
  // One building of each of the five kinds: four rows, then one.
  for (uint8_t e = 1; e <= 5; ++e) m.Buildings[e].Kind = TSendSoldierMenu::kKinds[e];
  menu.Show();
  EXPECT_EQ(std::tuple(int(menu.Page), int(menu.PageCount), ShownRows()), std::tuple(1, 2, size_t{4}));
  menu.NextPage();
  EXPECT_EQ(std::tuple(int(menu.Page), int(menu.FirstShown), ShownRows()), std::tuple(2, 5, size_t{1}));
  EXPECT_EQ(menu.Entries[5].Count->GetScreenPos().Y - menu.GetScreenPos().Y, 115);
  menu.NextPage();
  EXPECT_EQ(menu.Page, 2);
  menu.PrevPage();
  EXPECT_EQ(std::tuple(int(menu.Page), int(menu.FirstShown), ShownRows()), std::tuple(1, 1, size_t{4}));
}

TEST_F(SendSoldierMenu, CountsStayBetweenOneAndTheReadySoldiers) {
  for (uint8_t x : {24, 26, 28}) Place(kFirstUnit, x, 33);
  menu.Show();
  TSendSoldierMenu::TEntry& first = menu.Entries[1];
  EXPECT_EQ(first.Count->Text, "3");
  EXPECT_EQ(first.Chosen, 1);
  menu.Increase(1);
  EXPECT_EQ(first.Count->Text, "3");
  for (int i = 0; i < 4; ++i) menu.Decrease(1);
  EXPECT_EQ(first.Count->Text, "1");
  // A kind without a ready soldier is not ticked.
  TakeNotices();
  menu.ToggleKind(2);
  EXPECT_EQ(menu.Entries[2].Chosen, 0);
  EXPECT_EQ(TakeNotices(), (std::vector{std::pair(B5("無多餘") + KindName(141) + B5("可供出擊"), 2000)}));
  // Two kinds of 2 and 3 and the player: 1200 food.
  first.Count->SetText("2");
  menu.Entries[4].Chosen = 1;
  menu.Entries[4].Count->SetText("3");
  menu.ToggleInPerson();
  EXPECT_EQ(menu.FoodCostOfChoice(), 1200);
  // A chosen editor emptied or holding no number makes the whole cost 0; an
  // unchosen one counts for nothing either way.
  for (const char* text : {"", "x2"}) {
    menu.Entries[4].Count->SetText(text);
    EXPECT_EQ(menu.FoodCostOfChoice(), 0) << text;
  }
  menu.Entries[4].Chosen = 0;
  EXPECT_EQ(menu.FoodCostOfChoice(), 600);
}

TEST_F(SendSoldierMenu, TheSendButtonHandsTheChoiceToTheOrder) {
  for (uint8_t x : {24, 26}) Place(kFirstUnit, x, 33);
  map->SelectedCity = 5;
  map->SendChoice.OrderType = 1;
  menu.Show();
  EXPECT_EQ(menu.Visible, 1);
  menu.Entries[2].Chosen = 1;  // chosen, then emptied: no entry
  menu.Entries[2].Count->SetText("");
  menu.SendPressed();
  const std::string march = net::BodyWriter(90, 4).U16(3).U16(5).U8(28).U8(1).U8(2).U8(1).U16(137).U8(2).Take();
  EXPECT_EQ(sent, (std::vector{march}));
  EXPECT_EQ(menu.Visible, 0) << "the order hides the window it came from";
  menu.SendPressed();
  EXPECT_EQ(map->SendChoice.TotalSoldiers, 2u);
  // Food for less than the choice: refused before anything is counted.
  sent.clear();
  menu.FoodCost = 1200;
  m.Food = 1000;
  TakeNotices();
  menu.SendPressed();
  EXPECT_EQ(TakeNotices(), (std::vector{std::pair(B5("糧食不足,請減少出擊士兵數目"), 2000)}));
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace city
