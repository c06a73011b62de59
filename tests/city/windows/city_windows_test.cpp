// The city's small windows over a loaded city: the hot-key bar's slots, the
// trade windows' typed amounts and requests, the lure window's count, and the
// info bar's figures and visibility.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "city/city_manage.h"
#include "city/residents/road_manage.h"
#include "city/structures/resource_exchange.h"
#include "city/windows/city_windows.h"
#include "city_fixture.h"
#include "seams/fight.h"
#include "seams/shell.h"
#include "widgets/input_device.h"

namespace city {
namespace {

// Drives each window directly, by typing, clicking, painting or running a frame pass, then checks
// its state and the bytes it would send. The fixture publishes its own city manager as the global
// one, so the windows find their city without being handed it. Requests from the exchange are
// gathered in f.sent and refusals are read back through f.Notices(). The destructor withdraws the
// global pointer before the members it points into are destroyed. The exchange is built from f.m,
// so f has to stay declared ahead of it.
class CityWindows : public ::testing::Test {
 protected:
  CityWindows() {
    SetStructManage(&f.m);
    f.m.Exchange = &exchange;
    exchange.Send = [this](const std::string& body) { f.sent.push_back(body); };
    // Figure 3 is the storage limit for goods; the buy window's trimming below depends on it.
    f.m.CityFigures[3] = 1000;
  }
  ~CityWindows() override { SetStructManage(nullptr); }
  CityFixture f;
  TResourceExchange exchange{f.m};
};

TEST_F(CityWindows, TheHotKeyBarStacksItsButtonsDownFromSlotSeven) {
  TStructChg_HotKey bar;
  struct Case {
    const char* what;
    uint16_t kind;
    uint16_t hp;
    uint8_t fire;
    bool wallJob;
    uint8_t repairSwitch;
    std::vector<std::pair<TStructChg_HotKey::TButton, int32_t>> shown;
  };
  using B = TStructChg_HotKey;
  // Each expected list follows the order of the button enumerators, because the loop below gathers
  // them that way. A slot of 0 means the button is not shown.
  const Case cases[] = {
      {"a whole market", kMarket, 300, 0, false, 0, {{B::kLevelUp, 7}, {B::kTrade, 6}, {B::kCancel, 5}}},
      {"a wall while a wall job runs", kWall, 100, 0, true, 0, {}},
      {"a burning house", kHouse, 100, 1, false, 0, {{B::kLevelUp, 7}, {B::kRepair, 6}, {B::kCancel, 5}}},
      {"a repair yard with work in reach",
       kRepairYard,
       100,
       0,
       false,
       1,
       {{B::kLevelUp, 7}, {B::kRepairAll, 6}, {B::kCancel, 5}}},
  };
  for (const Case& c : cases) {
    // One bar serves all the cases, so city and grid are emptied first and the owner is set again
    // after the reset.
    f.m.ResetCity();
    f.m.CityOwnerId = kOwnId;
    f.grid.ClearGrid();
    const uint8_t r = f.Place(c.kind, 30, 40);
    f.grid.Records[r].SetHitPoints(c.hp);
    f.grid.Records[r].Bytes[kFireByte] = c.fire;
    if (c.wallJob) f.Receive(testkit::JobListBody({{1, kWall, r}}));
    f.m.RepairSwitch = c.repairSwitch;
    bar.Layout(1000, 500, 200, 150, r);
    std::vector<std::pair<TStructChg_HotKey::TButton, int32_t>> shown;
    for (int32_t b = 0; b < B::kButtons; ++b)
      if (bar.SlotOf(static_cast<B::TButton>(b)) != 0)
        shown.emplace_back(static_cast<B::TButton>(b), bar.SlotOf(static_cast<B::TButton>(b)));
    EXPECT_EQ(shown, c.shown) << c.what;
    // SlotOf gives 0 for a hidden button, while Slots still holds the place it was given.
    if (c.wallJob) {
      EXPECT_EQ(bar.Slots[B::kLevelUp], 7) << "the hidden button keeps its slot";
    }
  }
  f.m.ResetCity();
  f.grid.ClearGrid();
  // The column stands at the element's middle less 25, slot 7 at its foot less 175.
  const uint8_t market = f.Place(kMarket, 30, 40);
  f.grid.Records[market].SetHitPoints(300);
  // X is 1000 + 200 / 2 - 25 = 1075 and the foot is 500 + 150 = 650. Each slot is 25 high, so slot
  // 7 stands at 475 and slot 5 at 525.
  bar.Layout(1000, 500, 200, 150, market);
  EXPECT_EQ(bar.Buttons[B::kLevelUp]->X, 1075);
  EXPECT_EQ(bar.Buttons[B::kLevelUp]->Y, 650 - 175);
  EXPECT_EQ(bar.Buttons[B::kCancel]->Y, 650 - 125);
}

TEST_F(CityWindows, TheMarketsTradeOpensTheBuyWindowUnlessAtWar) {
  TStructChg_HotKey bar;
  // The bar gets no pointer to this window; that it exists is enough for TradeClick to open it.
  TShopInfoForm buy;
  bar.Show();
  f.m.Defending = 1;
  bar.TradeClick();
  EXPECT_FALSE(buy.Visible);
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("交戰狀態中,無法進行其他工作")});
  f.m.Defending = 0;
  bar.TradeClick();
  EXPECT_TRUE(buy.Visible);
  EXPECT_FALSE(bar.Visible);
  EXPECT_EQ(buy.OreInput->Text, "0");
}

// Putting out a fire sends 92/9 and drives the fire engine out on the roads
// at once, behind the station's own walker, from the cell the station's
// reach test found.
TEST_F(CityWindows, PuttingOutAFireSendsTheFireEngineOut) {
  TRoadManage roads{f.m};
  SetRoadManage(&roads);
  TStructChg_HotKey bar;
  const uint8_t station = f.Place(kFireStation, 30, 40);
  f.m.FireEngineTarget = {21, 40};
  f.m.SelectedSlot = f.m.SlotOfRecord(station);
  f.m.FireReach = 1;
  bar.CancelFireClick();
  // The global pointer must not outlive the local roads. The checks below read roads directly and
  // do not need it.
  SetRoadManage(nullptr);
  EXPECT_EQ(f.sent, std::vector<std::string>{Body(9).U8(station).U16(kFireStation).Take()});
  EXPECT_EQ(f.m.FireReach, 0);
  EXPECT_TRUE(f.m.FireEngineOut);
  EXPECT_EQ(roads.Walkers[TRoadManage::kOrdinary + 2]->Id, 13522) << "the engine follows the station's walker";
  EXPECT_EQ(roads.FireEngineStart, (TPoint{21, 40}));
}

TEST_F(CityWindows, TheBuyWindowTrimsTypedAmountsAndSendsItsRequest) {
  TShopInfoForm buy;
  TShopSaleForm sale;
  // Room is left for 1000 - 950 = 50 ore, so the typed 80 becomes 50 on painting. At 50 gold each
  // that costs 2500 and leaves 7500 of the 10000.
  f.m.Ore = 950;
  f.m.Gold = 10000;
  buy.Open();
  buy.OreInput->SetText("80");
  buy.Paint();
  EXPECT_EQ(buy.OreInput->Text, "50");
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("礦資源已滿")});
  EXPECT_EQ(buy.Displays[5]->Text, "2500") << "the cost";
  EXPECT_EQ(buy.Displays[4]->Text, "7500") << "the gold left";

  f.m.Ore = 0;
  f.m.Gold = 60;
  buy.Open();
  buy.OreInput->SetText("1");
  buy.Paint();
  buy.Confirm();
  // The braces pick the string's list constructor, which keeps the zero bytes; a C string literal
  // would end at the first. The 1 after the sub is the typed ore, and the goods left at 0 fill the
  // rest.
  EXPECT_EQ(f.sent, (std::vector<std::string>{std::string{93, 1, 1, 0, 0, 0, 0, 0, 0, 0}}));
  EXPECT_FALSE(buy.Visible);

  // Each window's own tab stands pressed and only the other tab switches.
  for (TShopForm* form : std::initializer_list<TShopForm*>{&buy, &sale}) {
    SCOPED_TRACE(form->Sale ? "the sale window" : "the buy window");
    EXPECT_EQ((form->Sale ? form->SaleTab : form->BuyTab)->HeldDown, 1);
    EXPECT_EQ((form->Sale ? form->BuyTab : form->SaleTab)->HeldDown, 0);
    EXPECT_FALSE((form->Sale ? form->SaleTab : form->BuyTab)->OnClick);
  }

  // The sale tab opens the sale window where the buy window stood.
  buy.Open();
  buy.SetPos(100, 50);
  buy.Switch();
  EXPECT_FALSE(buy.Visible);
  EXPECT_TRUE(sale.Visible);
  EXPECT_EQ(sale.GetScreenPos(), (TPoint{100, 50}));
}

TEST_F(CityWindows, TheSaleWindowCorrectsAnAmountOffItsLotBeforeSending) {
  TShopSaleForm sale;
  f.m.Ore = 100;
  f.m.Gold = 10;
  sale.Open();
  // Ore sells in lots of 5, so 3 is no whole lot. The first Confirm only rewrites the amount to 5,
  // gives notice and stays open; the player has to confirm the corrected amount again before
  // anything is sent.
  sale.OreInput->SetText("3");
  sale.Paint();
  sale.Confirm();
  EXPECT_EQ(sale.OreInput->Text, "5");
  EXPECT_TRUE(f.sent.empty());
  EXPECT_TRUE(sale.Visible);
  EXPECT_EQ(f.Notices().back(), B5("礦石的販賣兌換單位為") + "5");
  // The gain is read after a paint over the corrected amount: 5 ore bring 1 gold.
  sale.Paint();
  EXPECT_EQ(sale.Displays[6]->Text, "1") << "the gold gained";
  sale.Confirm();
  EXPECT_EQ(f.sent, (std::vector<std::string>{std::string{93, 2, 5, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST_F(CityWindows, TheLureWindowKeepsItsCountAndSallies) {
  TSimulateForm lure;
  lure.Show();
  EXPECT_EQ(lure.CountInput->Text, "1");
  lure.CountInput->SetText("9");
  lure.Paint();
  EXPECT_EQ(lure.CountInput->Text, "6");
  // No paint comes between typing and the click, yet the request carries 3. Unlike a confirmed
  // purchase, a sally leaves the window open.
  lure.CountInput->SetText("3");
  lure.SallyClick();
  EXPECT_EQ(f.sent, (std::vector<std::string>{std::string{92, 38, 3}}));
  EXPECT_TRUE(lure.Visible);
}

TEST_F(CityWindows, TheInfoBarsTaxAndItsPlaceInTheCity) {
  TVillageInfoForm info;
  struct Case {
    uint16_t prosperity;
    bool fortress, bonus;
    const char* tax;
  };
  // The figure is prosperity + 0.3 population + 0.02 population cap, rounded.
  f.m.Population = 10;
  f.m.CityFigures[4] = 100;
  // With 20 prosperity the figure is 20 + 3 + 2 = 25, and the bonus makes it 37.5, shown as 38.
  // Prosperity of 19, or no fortress, gives 0 instead of a smaller figure.
  for (const Case& c : {Case{19, true, false, "0"}, Case{20, false, false, "0"}, Case{20, true, false, "25"},
                        Case{20, true, true, "38"}}) {
    f.m.CityFigures[5] = c.prosperity;
    f.m.HasFortress = c.fortress;
    f.m.TaxBonus = c.bonus;
    EXPECT_EQ(info.TaxText(), B5("稅收:") + c.tax) << c.prosperity << " " << c.fortress << " " << c.bonus;
  }
  widgets::TQo_HInputDevice device;
  // Visibility is decided anew on each frame pass, so the bar hides when a fight starts and
  // returns by itself when it ends.
  info.FramePass(device);
  EXPECT_TRUE(info.Visible) << "in the city scene";
  f.player_.Player().FightState = 1;
  info.FramePass(device);
  EXPECT_FALSE(info.Visible) << "in a fight";
  f.player_.Player().FightState = 0;
  info.FramePass(device);
  EXPECT_TRUE(info.Visible);
  f.m.WarView = 1;
  info.MapButtonClick();
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("觀看城市中無法操作")});
}

// The fight manager's request and the kept login gate, as the bar meets them.
struct SiegeFight : seams::Fight {
  // Keeps the request's arguments for comparison and sends nothing.
  void SendKindRequest(uint32_t targetId, uint16_t index, uint8_t kind) override {
    requests.push_back({targetId, index, kind});
  }
  std::vector<std::tuple<uint32_t, uint16_t, uint8_t>> requests;
};
struct GateShell : seams::RoadShell {
  // The gate is built on each call, so a test can change Server between two requests.
  net::LoginGate KeptLoginGate() override { return {Server, 0, ""}; }
  uint16_t Server = 1;
};

TEST_F(CityWindows, TheSiegeFightIsAskedOnlyOnServerLineOne) {
  TVillageInfoForm info;
  SiegeFight fight;
  GateShell shell;
  // The scopes are declared after the objects they register, so they end first and no service is
  // left pointing at a destroyed object.
  base::ScopedService<seams::Fight> fightScope{fight};
  base::ScopedService<seams::RoadShell> shellScope{shell};
  // The accepted numbers all leave 1 when divided by 100. Among the refused ones below, 1111 also
  // ends in 1 but leaves 11, so checking the last digit alone would fail here.
  for (const uint16_t server : {1, 101, 1101}) {
    shell.Server = server;
    info.RequestSiegeFight();
  }
  // The round brackets ask for three copies of one request, one for each accepted server.
  EXPECT_EQ(fight.requests, (std::vector<std::tuple<uint32_t, uint16_t, uint8_t>>(3, {kOwnId, 1, 9})));
  EXPECT_TRUE(f.Notices().empty());
  fight.requests.clear();
  for (const uint16_t server : {2, 100, 1111}) {
    shell.Server = server;
    info.RequestSiegeFight();
  }
  EXPECT_TRUE(fight.requests.empty());
  EXPECT_EQ(f.Notices(), std::vector<std::string>(3, B5("請至分流一進行攻城戰活動")));
  // The city test: the sub alone.
  info.SendCityTest();
  // The cast is needed where char is signed: 200 does not fit, and braces refuse a narrowing
  // constant.
  EXPECT_EQ(f.sent, (std::vector<std::string>{std::string{92, char(200)}}));
}

}  // namespace
}  // namespace city
