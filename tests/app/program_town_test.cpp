// The town as a player walks it over the loopback demo conversation: nothing
// opens by itself after the entry; at each place the window opens, answers
// one request and closes, one place after the other.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/user_settings.h"
#include "community/player_menu.h"
#include "demo/demo_city.h"
#include "demo/demo_item_tools.h"
#include "demo/demo_shops.h"
#include "events/event_manage.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "housing/housing_owner.h"
#include "hud/main_screen/button_bars.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "missions/dup_mis_form.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_tables.h"
#include "net/messages/fight/fight_messages.h"
#include "player/player.h"
#include "shell/frame/main_form.h"
#include "shell/windows/debug_panel.h"
#include "shops/deposits/money_account_form.h"
#include "shops/deposits/ware_menu.h"
#include "shops/mall/mall_form.h"
#include "shops/shops_seams.h"
#include "shops/stores/eight_twelve_form.h"
#include "shops/stores/npc_store_form.h"
#include "shops/stores/sale_to_npc_form.h"
#include "town_fixture.h"

namespace {

using app_tests::ProgramTown;

TEST_F(ProgramTown, EachPlaceOpensItsWindowWhenThePlayerActsThere) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Gold != 0 && me.Bag[testkit::kDemoPotionSlot].Count != 0; }, 400));
  Frames(100);
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{
           shops::NpcStoreForm(), shops::SaleToNpcForm(), shops::MoneyAccountForm(), shops::WareMenu(),
           shops::EightTwelveForm(), shops::ShoppingForm(), missions::DupMisForm()})
    EXPECT_FALSE(w->Visible) << w->Name << " opened by itself";
  actors::THumManage& persons = *actors::HumManage();

  // The main bar's mall button: a coat bought with gold coins.
  {
    SCOPED_TRACE("the mall");
    ASSERT_TRUE(RunUntil([] { return shops::Services().MallGoodsListed(); }, 400)) << server_->TranscriptHex();
    Click(*hud::MainButtonBar()->Buttons[6]);
    Frames(2);
    shops::TZK_ShoppingForm& mall = *shops::ShoppingForm();
    ASSERT_TRUE(mall.Visible);
    mall.ModeClick(shops::kMallGold);
    mall.TabClick(2);
    Frames(2);
    const int32_t gold = me.Gold;
    Click(*mall.BuyButtons[1]);
    EXPECT_TRUE(RunUntil([&] { return me.Gold == gold - 150; }, 200)) << server_->TranscriptHex();
    mall.Close();
    EXPECT_FALSE(mall.Visible);
  }

  // The pedlar, caught standing: his store lists his two goods.
  {
    SCOPED_TRACE("the pedlar");
    actors::THuman& pedlar = *persons.EventNpc(2);
    ASSERT_TRUE(RunUntil([&] { return pedlar.Standing != 0; }, 4000));
    StandBeside(pedlar);
    ASSERT_TRUE(ClickEventNpc(2));
    shops::TWy_NpcStoreForm& store = *shops::NpcStoreForm();
    ASSERT_TRUE(RunUntil([&] { return store.Visible != 0; }, 300)) << server_->TranscriptHex();
    EXPECT_EQ(store.RowItems.size(), 2u);
    Key(platform::VK_ESCAPE);
    EXPECT_FALSE(store.Visible);
    AwaitEventOver();
  }

  // Through the lit door to the market row of the second scene: the bank
  // shows its amount, the sale takes the potions, the warehouse the shield,
  // the point store the points.
  WalkInto(mkdata::kLitDoorAt, mkdata::kSecondSceneId);
  ASSERT_FALSE(HasFatalFailure());
  AwaitNoticeClosed();
  {
    SCOPED_TRACE("the banker");
    StandBeside(*persons.EventNpc(mkdata::kBankerIndex));
    ASSERT_TRUE(ClickEventNpc(mkdata::kBankerIndex));
    shops::TMoneyAccountForm& bank = *shops::MoneyAccountForm();
    ASSERT_TRUE(RunUntil([&] { return bank.Visible && me.BankGold == testkit::kDemoBankGold; }, 300))
        << server_->TranscriptHex();
    Click(*bank.CloseButton);
    AwaitEventOver();
  }
  {
    SCOPED_TRACE("the buyer");
    StandBeside(*persons.EventNpc(mkdata::kBuyerIndex));
    ASSERT_TRUE(ClickEventNpc(mkdata::kBuyerIndex));
    shops::TWy_SaleToNpcForm& sale = *shops::SaleToNpcForm();
    ASSERT_TRUE(RunUntil([&] { return sale.Visible != 0; }, 300)) << server_->TranscriptHex();
    items::ToggleRoleWindow();
    Frames(2);
    sale.ToggleSlot(testkit::kDemoPotionSlot);
    sale.Sell();
    EXPECT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].ItemId == 0; }, 200))
        << server_->TranscriptHex();
    items::ToggleRoleWindow();
    Click(*sale.CloseButton);
    AwaitEventOver();
  }
  {
    SCOPED_TRACE("the warehouse keeper");
    StandBeside(*persons.EventNpc(mkdata::kWarehouseKeeperIndex));
    ASSERT_TRUE(ClickEventNpc(mkdata::kWarehouseKeeperIndex));
    shops::TNB_WareMenu& ware = *shops::WareMenu();
    ASSERT_TRUE(RunUntil([&] { return ware.Visible != 0; }, 300)) << server_->TranscriptHex();
    ware.BagCells[testkit::kDemoShieldSlot]->MouseDown(platform::kLeftDown, 0, 0);
    ware.PutInClick();
    EXPECT_TRUE(RunUntil([&] { return me.CityStoreItems[1].ItemId == mkdata::kDemoShieldId; }, 200))
        << server_->TranscriptHex();
    Click(*ware.CloseButton);
    AwaitEventOver();
  }
  {
    SCOPED_TRACE("the point store keeper");
    StandBeside(*persons.EventNpc(mkdata::kPointKeeperIndex));
    ASSERT_TRUE(ClickEventNpc(mkdata::kPointKeeperIndex));
    shops::TEightTwelveForm& store = *shops::EightTwelveForm();
    ASSERT_TRUE(RunUntil([&] { return store.Visible && store.Points == testkit::kDemoPoints; }, 300))
        << server_->TranscriptHex();
    Click(*store.CloseButton);
    AwaitEventOver();
  }

  // Back through the west door, then the main bar's city button into the
  // role's city.
  WalkInto(mkdata::kSecondSceneDoorAt, mkdata::kFirstSceneId);
  ASSERT_FALSE(HasFatalFailure());
  AwaitNoticeClosed();
  {
    SCOPED_TRACE("the city");
    Click(*hud::MainButtonBar()->Buttons[8]);
    AnswerCityQuestion();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(RunUntil([&] { return me.SceneNo == testkit::kDemoCityScene && persons.ShowActors == 1; }, 600))
        << server_->TranscriptHex();
  }
}

// The boar of the second scene stands there without an event: the player
// menu on it offers the monster PK alone, which starts fight 1 against it.
TEST_F(ProgramTown, TheBoarIsChallengedFromThePlayerMenu) {
  testkit::DemoOptions options;
  options.Doors = testkit::LoadSceneDoors(sample_->Path());
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  WalkInto(mkdata::kLitDoorAt, mkdata::kSecondSceneId);
  ASSERT_FALSE(HasFatalFailure());
  AwaitNoticeClosed();
  const actors::THuman* boar = actors::HumManage()->EventNpc(mkdata::kMonsterIndex);
  ASSERT_NE(boar, nullptr);
  EXPECT_EQ(boar->Id, mkdata::kBoarId);
  StandBeside(*boar);
  ASSERT_TRUE(ClickEventNpc(mkdata::kMonsterIndex, platform::MouseButton::Right));
  community::TPlayerRBForm& menu = *community::PlayerMenu();
  ASSERT_TRUE(RunUntil([&] { return menu.Visible != 0; }, 50));
  EXPECT_EQ(menu.ShownEntries(), (std::vector<int>{8}));
  Click(*menu.Entries[8]);
  EXPECT_FALSE(menu.Visible);
  fight::TFightManage& fights = *fight::FightManage();
  ASSERT_TRUE(RunUntil([&] { return fights.Field() != nullptr; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgFight, 2),
            (std::vector<std::string>{
                net::FightRequest{2, testkit::kDemoMonsterPkKind, mkdata::kBoarId, mkdata::kMonsterIndex}.Encode()}));
}

// Fight 1 asked for a second time, after the first was won, comes again:
// by the boar's monster PK as by the debug panel's fight request.
class ProgramTownFights : public ProgramTown {
 protected:
  // The boar's player menu, from a step beside him, and its monster PK.
  bool ChallengeTheBoar() {
    const actors::THuman* boar = actors::HumManage()->EventNpc(mkdata::kMonsterIndex);
    if (!boar) return false;
    StandBeside(*boar);
    if (!ClickEventNpc(mkdata::kMonsterIndex, platform::MouseButton::Right)) return false;
    community::TPlayerRBForm& menu = *community::PlayerMenu();
    if (!RunUntil([&] { return menu.Visible != 0; }, 50)) return false;
    Click(*menu.Entries[8]);
    return true;
  }
  // The debug panel (F12, for a developer) and its 戰; then its X, so that
  // it stands over nothing of the fight.
  bool PressFightOnTheDebugPanel() {
    const std::string_view settings = "[Developer]\r\nDeveloperMode=1\r\n";
    if (!files_.WriteAll(base::TUserSettings::PathOf(player::LocalPlayerId()),
                         std::span(reinterpret_cast<const uint8_t*>(settings.data()), settings.size())))
      return false;
    shell::TDebugPanel* panel = form_->DebugPanel;
    if (!panel) return false;
    if (!panel->Visible) Key(platform::VK_F12);
    if (!panel->Visible) return false;
    Click(*panel->Button35);
    Click(*panel->Button44);
    return true;
  }
  // On the role's turn, the victory medal from the role window and its OK.
  void WinWithTheMedal() {
    fight::TFightField* field = fight::FightManage()->Field();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(RunUntil([&] { return field->CurrentSlot == 1 && !field->BannerOn; }, 400)) << server_->TranscriptHex();
    items::TQo_EquipForm2* role = items::CurrentRoleWindow();
    ASSERT_NE(role, nullptr);
    if (!role->Visible) items::ToggleRoleWindow();
    ASSERT_TRUE(role->Visible);
    Frames(2);
    DoubleClickAt(Centre(role->Slot(testkit::kDemoMedalSlot)));
    widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100)) << server_->TranscriptHex();
    Click(*box->OkButton);
    items::ToggleRoleWindow();
    ASSERT_FALSE(role->Visible);
  }
};

TEST_F(ProgramTownFights, FightOneComesAgainWhenAskedAfterTheFirst) {
  struct Case {
    const char* Name;
    std::function<bool()> Ask;
  };
  const Case cases[] = {{"the boar's monster PK", [this] { return ChallengeTheBoar(); }},
                        {"the debug panel's fight request", [this] { return PressFightOnTheDebugPanel(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    testkit::DemoOptions options;
    options.BagTools = true;
    EnterTown(options);
    ASSERT_FALSE(HasFatalFailure());
    WalkEast();
    ASSERT_FALSE(HasFatalFailure());
    fight::TFightManage& fights = *fight::FightManage();
    ASSERT_TRUE(c.Ask());
    ASSERT_TRUE(RunUntil([&] { return fights.Field() != nullptr; }, 400)) << server_->TranscriptHex();
    WinWithTheMedal();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return fights.Field() == nullptr; }, 4000)) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    Frames(20);
    ASSERT_TRUE(c.Ask());
    EXPECT_TRUE(RunUntil([&] { return fights.Field() != nullptr; }, 400)) << server_->TranscriptHex();
  }
}

// A role that goes through the lit door before the world's later steps have
// come meets none of the first scene's in the second: no cabin of the first
// scene stands there, and the second player, who walks there, is not there.
TEST_F(ProgramTown, TheFirstScenesLaterStepsStayOutOfTheSecondScene) {
  EnterTownUnsettled();
  ASSERT_FALSE(HasFatalFailure());
  WalkInto(mkdata::kLitDoorAt, mkdata::kSecondSceneId);
  ASSERT_FALSE(HasFatalFailure());
  AwaitWorldStepsOver();
  ASSERT_FALSE(HasFatalFailure());
  Frames(10);
  EXPECT_EQ(Me().SceneNo, mkdata::kSecondSceneId);
  EXPECT_EQ(housing::Housing()->Camps.Count, 0) << server_->TranscriptHex();
  EXPECT_LT(actors::HumManage()->FindPlayerSlot(static_cast<int32_t>(testkit::kDemoSecondPlayerId)), 1);
}

}  // namespace
