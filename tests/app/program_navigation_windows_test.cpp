// The navigation windows in the running program over the loopback demo: the
// magic map's sea chart holds its item's bag slot until the move is sent or
// the chart closes, the compass opens only on the sailing map, and every
// line navigation receives has its handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "demo/demo_navigation.h"
#include "demo/login_scripts.h"
#include "hud/system/system_form.h"
#include "items/bag/bag_busy.h"
#include "navigation/compass_map_form.h"
#include "navigation/gps_forms.h"
#include "navigation/magic_map_form.h"
#include "navigation/navigation_seams.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "net/routes.h"
#include "program_fixture.h"
#include "seams/navigation.h"
#include "trade/trade_fnpc_menu.h"
#include "trade/trade_item_form.h"
#include "trade/trade_utensil_form.h"
#include "widgets/buttons/button.h"

namespace {

class ProgramNavigationWindows : public app_tests::ProgramFixture {
 protected:
  static constexpr uint8_t kSlot = 12;
  navigation::TMagicMap& UsedMagicMap() {
    Me().Bag[kSlot].ItemId = 34163;
    Me().Bag[kSlot].Count = 1;
    base::Service<seams::Navigation>().UseMagicMap(kSlot, 1);
    return *navigation::Navigation()->MagicMap();
  }
  // In the demo world, the navigator opened on its GPS tab; nullptr when it
  // does not open (the failure is recorded).
  navigation::TGPSForm* OpenGpsTab() {
    EnterDemoWorld(testkit::DemoServerScript());
    if (HasFatalFailure() || !TransitionOver()) return nullptr;
    AwaitNoticeClosed();
    navigation::TGPS2Form* tab = navigation::Navigation()->DestinationTab();
    if (!tab) return nullptr;
    base::Service<seams::Navigation>().OpenDestinationTab();
    Click(*tab->GpsTabButton);
    navigation::TGPSForm* gps = navigation::Navigation()->GpsForm();
    return gps && gps->Visible ? gps : nullptr;
  }
};

TEST_F(ProgramNavigationWindows, TheMagicMapHoldsItsSlotUntilTheMoveIsSent) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(navigation::Navigation()->MagicMap(), nullptr);
  navigation::TMagicMap& chart = UsedMagicMap();
  ASSERT_TRUE(chart.Visible);
  EXPECT_EQ(items::BagBusy(kSlot), navigation::TMagicMap::kBusy);
  // The buttons stand where the chart's coordinates put them, rounded half up.
  EXPECT_EQ((TPoint{chart.PlaceButtons[1]->X, chart.PlaceButtons[1]->Y}), (TPoint{293, 132}));  // 287.5, 127.08
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("magic_map_program", chart), "");

  // Closing it releases the slot; a 23/169 for a slot that is not busy
  // changes nothing.
  chart.Hide();
  EXPECT_EQ(items::BagBusy(kSlot), 0);

  UsedMagicMap();
  chart.PlaceClick(3);
  auto* ask = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ask->Visible; }, 50));
  EXPECT_EQ(items::BagBusy(kSlot), navigation::TMagicMap::kBusy) << "the question does not release it";
  ask->OkClick();
  const std::string move{char(net::MsgItem), char(89), 3, char(kSlot), 1};
  EXPECT_TRUE(RunUntil([&] { return Sent(move); }, 50)) << server_->TranscriptHex();
  EXPECT_FALSE(chart.Visible);
  EXPECT_EQ(items::BagBusy(kSlot), 0);
  EXPECT_EQ(chart.Place, 0);

  // A team refuses first.
  Me().TeamState = 1;
  base::Service<seams::Navigation>().UseMagicMap(kSlot, 1);
  EXPECT_FALSE(chart.Visible);
  EXPECT_TRUE(NoticeShown("組隊中不可使用"));
  Me().TeamState = 0;
}

TEST_F(ProgramNavigationWindows, TheCompassOpensOnlyOnTheSailingMap) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  navigation::TZK_WorldMapForm* compass = navigation::Navigation()->CompassForm();
  ASSERT_NE(compass, nullptr);
  Me().Bag[kSlot].ItemId = navigation::TZK_WorldMapForm::kCompassItem;
  Me().Bag[kSlot].Count = 1;
  base::Service<seams::Navigation>().OpenWorldMapFromItem(kSlot);
  EXPECT_FALSE(compass->Visible);
  EXPECT_TRUE(NoticeShown("指南針只能在航海大地圖中使用"));
  EXPECT_EQ(compass->ItemSlot, 0);
}

TEST_F(ProgramNavigationWindows, TheNavigatorListsTheDestinationsAndRecordsTheGpsPoint) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  navigation::TGPS2Form* tab = navigation::Navigation()->DestinationTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(RunUntil([&] { return tab->Count == 3; }, 12000)) << "88/12 after the GPS point";
  base::Service<seams::Navigation>().OpenDestinationTab();
  ASSERT_TRUE(tab->Visible);
  EXPECT_EQ(tab->Page, 1);
  EXPECT_TRUE(tab->RowGotoButtons[1]->Visible);
  EXPECT_TRUE(tab->RowGotoButtons[2]->Visible);
  EXPECT_FALSE(tab->RowGotoButtons[3]->Visible);
  EXPECT_TRUE(tab->RowTeleportButtons[3]->Visible) << "the house row goes home";
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("navigator_destinations_program", *tab), "");

  // The GPS tab records the point where the server says.
  Click(*tab->GpsTabButton);
  navigation::TGPSForm* gps = navigation::Navigation()->GpsForm();
  ASSERT_NE(gps, nullptr);
  ASSERT_TRUE(gps->Visible);
  EXPECT_FALSE(tab->Visible);
  gps->RecordClick();
  // The dialogue box asks, modal, and the navigator stays drawn behind it.
  widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().TalkBox();
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ask->Visible; }, 50));
  EXPECT_EQ(ask->Modal, 1);
  EXPECT_EQ(form_->UIHandler().DialogOnly, 0);
  ask->OkClick();
  EXPECT_EQ(ask->DialogOnly, 1) << "later talks hold the screen again";
  ASSERT_TRUE(RunUntil([&] { return Me().GpsMark.X == testkit::kDemoRecordedGpsX; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string{char(net::MsgGps), 1}));
}

// Seated on a vehicle the role can neither record the GPS point nor teleport
// to it, nor set off to a listed destination.
TEST_F(ProgramNavigationWindows, OnAVehicleTheGpsPointIsNeitherRecordedNorReached) {
  navigation::TGPSForm* gps = OpenGpsTab();
  ASSERT_NE(gps, nullptr);
  navigation::TGPS2Form* tab = navigation::Navigation()->DestinationTab();
  Me().VehicleState = 2;
  gps->RecordClick();
  Frames(2);
  EXPECT_TRUE(NoticeShown("交通工具使用中，無法定位"));
  AwaitNoticeClosed();
  gps->TeleportClick();
  Frames(2);
  EXPECT_TRUE(NoticeShown("交通工具使用中，無法傳送"));
  AwaitNoticeClosed();
  // Nor does the destination list's Go-to walk off.
  base::Service<seams::Navigation>().OpenDestinationTab();
  ASSERT_TRUE(RunUntil([&] { return tab->Count == 3; }, 12000));
  tab->GotoClick(1);
  Frames(2);
  EXPECT_TRUE(NoticeShown("交通工具使用中，無法傳送"));
  Me().VehicleState = 0;
}

// While a trade window is open the role can neither teleport to its GPS point
// nor return to a respawn point, whichever of the three it is.
TEST_F(ProgramNavigationWindows, AnOpenTradeWindowRefusesTheTeleportAndTheRespawn) {
  navigation::TGPSForm* gps = OpenGpsTab();
  hud::TQo_SystemForm* system = hud::SystemForm();
  ASSERT_TRUE(gps && system);
  widgets::TQo_GrBasic* const trades[] = {trade::TradeItemForm(), trade::TradeFNpcMenu(), trade::TradeUtensilForm()};
  for (widgets::TQo_GrBasic* window : trades) {
    ASSERT_NE(window, nullptr);
    window->Visible = true;
    gps->TeleportClick();
    Frames(2);
    EXPECT_TRUE(NoticeShown("交易中，無法傳送")) << window->Name;
    AwaitNoticeClosed();
    system->ButtonClick(4);
    Frames(2);
    EXPECT_TRUE(NoticeShown("交易中，無法回重生點")) << window->Name;
    AwaitNoticeClosed();
    window->Visible = false;
  }
}

// Every line navigation receives reaches its handler in the program.
TEST_F(ProgramNavigationWindows, EveryMessageOfNavigationHasItsHandler) {
  StartOffline();
  net::TFConnect& connect = form_->Protocol();
  for (const net::Route& route : net::AllRoutes()) {
    if (route.Owns != net::Owner::Navigation || route.Dir != net::Direction::ToClient) continue;
    EXPECT_TRUE(connect.HasReceiver(route.Group, route.Sub)) << int(route.Group) << "/" << route.Sub;
  }
}

}  // namespace
