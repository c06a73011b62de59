// The shop and money windows over the loopback demo: with the shop-windows
// scenario the server opens the sale window, the bank, the city warehouse,
// the point store, the ATM and the points exchange, and each request comes
// back with the new amounts; in the town the second scene's market row opens
// four of them one at a time; the purse opens from the bag, and the trader's
// click opens his store as a script step.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/service.h"
#include "demo/demo_house.h"
#include "demo/demo_shops.h"
#include "demo/demo_talk.h"
#include "demo/demo_town_services.h"
#include "events/event_manage.h"
#include "housing/housing_owner.h"
#include "hud/main_screen/button_bars.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_shops.h"
#include "mkdata/sample_tables.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "player/player.h"
#include "program_fixture.h"
#include "readable_text.h"
#include "seams/shell.h"
#include "shops/atm/atm_forms.h"
#include "shops/atm/exchange_form.h"
#include "shops/atm/silver_coin_forms.h"
#include "shops/deposits/money_account_form.h"
#include "shops/deposits/ware_menu.h"
#include "shops/mall/mall_form.h"
#include "shops/shop_context.h"
#include "shops/shops_seams.h"
#include "shops/stores/eight_twelve_form.h"
#include "shops/stores/inter_form.h"
#include "shops/stores/npc_store_form.h"
#include "shops/stores/sale_to_npc_form.h"
#include "shops/stores/thing_sale_form.h"
#include "testkit/bytes.h"
#include "testkit/scene_doors.h"
#include "testkit/server_hand.h"

namespace {

using testkit::Bytes;

class ProgramShops : public app_tests::ProgramFixture {
 protected:
  void Enter() {
    testkit::DemoOptions options;
    options.ShopWindows = true;
    options.Beside = hand_;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return shops::ExchangeForm() && shops::ExchangeForm()->Visible; }, 4000))
        << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
  std::shared_ptr<testkit::ServerHand> hand_ = std::make_shared<testkit::ServerHand>();
};

// A scene change closes the bank money window and the warehouse the server
// opened; the windows it does not name stay.
TEST_F(ProgramShops, ASceneChangeClosesTheBankAndTheWarehouse) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  shops::TMoneyAccountForm* bank = shops::MoneyAccountForm();
  shops::TNB_WareMenu* ware = shops::WareMenu();
  ASSERT_TRUE(bank->Visible && ware->Visible);
  const uint32_t own = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  hand_->Send(net::SceneChange{own, mkdata::kSecondSceneId, 300, 400, 0, {}, false}.Encode());
  ASSERT_TRUE(
      RunUntil([&] { return Me().SceneNo == mkdata::kSecondSceneId && actors::HumManage()->ShowActors == 1; }, 800))
      << server_->TranscriptHex();
  EXPECT_FALSE(bank->Visible);
  EXPECT_FALSE(ware->Visible);
  EXPECT_TRUE(shops::ExchangeForm()->Visible);
}

TEST_F(ProgramShops, EveryWindowOpensAndItsRoundTripShowsTheNewAmounts) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{
           shops::SaleToNpcForm(), shops::MoneyAccountForm(), shops::WareMenu(), shops::EightTwelveForm(),
           shops::AtmDepositForm(), shops::ExchangeForm()}) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible) << w->Name;
  }
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.BankGold == testkit::kDemoBankGold; }, 200));
  const int32_t gold = me.Gold;

  // The bank: 100 in, both amounts move.
  shops::TMoneyAccountForm& bank = *shops::MoneyAccountForm();
  bank.DepositEditor->SetText("100");
  bank.DepositClick();
  ASSERT_TRUE(RunUntil([&] { return me.BankGold == testkit::kDemoBankGold + 100; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({29, 2, 100, 0, 0, 0})));
  EXPECT_EQ(me.Gold, gold - 100);
  ASSERT_TRUE(RunUntil([&] { return bank.DepositPending == 0; }, 200));
  EXPECT_EQ(bank.BankText, "   3100");

  // The ATM: 200 into its account.
  shops::TATMDepositForm& atm = *shops::AtmDepositForm();
  atm.DepositEditor->SetText("200");
  atm.DepositClick();
  ASSERT_TRUE(RunUntil([&] { return shops::AtmBalanceOf() == testkit::kDemoAtmBalance + 200; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({29, 3, 200, 0, 0, 0})));
  EXPECT_EQ(me.Gold, gold - 300);

  // The sale: the potions' stack, as the role window shows it, is marked and sold.
  items::ToggleRoleWindow();
  Frames(2);
  shops::TWy_SaleToNpcForm& sale = *shops::SaleToNpcForm();
  sale.ToggleSlot(testkit::kDemoPotionSlot);
  sale.Sell();
  ASSERT_TRUE(RunUntil([&] { return me.Gold == gold - 300 + testkit::kDemoSaleGold; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({27, 2, testkit::kDemoPotionSlot, 1})));
  EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].ItemId, 0) << "the sold stack leaves the bag";

  // The point store: two potions, asked and bought.
  shops::TEightTwelveForm& store = *shops::EightTwelveForm();
  ASSERT_TRUE(RunUntil([&] { return store.Points == testkit::kDemoPoints; }, 200)) << server_->TranscriptHex();
  for (int i = 0; i < 2; ++i) {
    store.ListMouseDown();
    store.PickRow(0);
  }
  store.BuyClick();
  auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
  ASSERT_TRUE(box && box->Visible);
  box->OkClick();
  ASSERT_TRUE(RunUntil([&] { return store.Points == testkit::kDemoPoints - 20; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({80, 1, 1, 1, 2})));

  // The warehouse: the shield's cell goes in, then comes back out.
  shops::TNB_WareMenu& ware = *shops::WareMenu();
  ware.BagCells[testkit::kDemoShieldSlot]->MouseDown(platform::kLeftDown, 0, 0);
  ware.PutInClick();
  ASSERT_TRUE(RunUntil([&] { return me.CityStoreItems[1].ItemId == mkdata::kDemoShieldId; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 34, testkit::kDemoShieldSlot})));
  EXPECT_EQ(me.Bag[testkit::kDemoShieldSlot].ItemId, 0);
  Frames(1);
  EXPECT_EQ(ware.WareCells[1]->ItemId, mkdata::kDemoShieldId) << "the window follows the warehouse";
  ware.WareCells[1]->MouseDown(platform::kLeftDown, 0, 0);
  ware.TakeOutClick();
  // The server puts it into the first bag slot it holds free.
  ASSERT_TRUE(RunUntil([&] { return me.Bag[2].ItemId == mkdata::kDemoShieldId; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 35, 1})));
  EXPECT_EQ(me.CityStoreItems[1].ItemId, 0);
}

// As the demo opens them, with its goods and amounts: each window drawn
// alone matches its golden image, and every text it writes stands out from
// what lies under it (the point store's rows and the ATM's and exchange's
// fields write in black, the bank's and the sale's in white and yellow).
TEST_F(ProgramShops, TheWindowsTheDemoOpensAreDrawnReadably) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return shops::EightTwelveForm()->Points == testkit::kDemoPoints; }, 200))
      << server_->TranscriptHex();
  base::Service<seams::MainForm>().ShowWindow("TATMTransferForm");
  Frames(1);
  struct Shown {
    widgets::TQo_GrBasic* Window;
    const char* Golden;
    bool Writes;  // the warehouse writes no text
  };
  const Shown windows[] = {
      {shops::SaleToNpcForm(), "program_shop_sale", true},
      {shops::MoneyAccountForm(), "program_shop_bank", true},
      {shops::WareMenu(), "program_shop_warehouse", false},
      {shops::EightTwelveForm(), "program_shop_point_store", true},
      {shops::AtmDepositForm(), "program_shop_atm", true},
      {shops::AtmTransferForm(), "program_shop_atm_transfer", true},
      {shops::ExchangeForm(), "program_shop_exchange", true},
  };
  for (const Shown& s : windows) {
    SCOPED_TRACE(s.Golden);
    ASSERT_TRUE(s.Window && s.Window->Visible);
    app_tests::TReadabilityProbe probe;
    EXPECT_EQ(WindowAgainstGolden(s.Golden, *s.Window), "");
    EXPECT_EQ(probe.Judged() > 0, s.Writes);
    for (const app_tests::TUnreadableText& t : probe.Unreadable()) ADD_FAILURE() << app_tests::DescribeUnreadable(t);
  }
}

TEST_F(ProgramShops, ThePurseOpensFromTheBagAndTakesCoins) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  UseDemoBagItem(testkit::kDemoPurseSlot, mkdata::kPurseId);
  ASSERT_FALSE(HasFatalFailure());
  shops::TPurseForm* purse = shops::PurseForm();
  ASSERT_TRUE(purse && purse->Visible);
  Frames(2);
  EXPECT_EQ(purse->StoreAmount->Text, std::to_string(testkit::kDemoPurseCoins));
  EXPECT_EQ(purse->BagAmount->Text, "120");
  purse->DepositEditor->SetText("50");
  purse->DepositClick();
  ASSERT_TRUE(RunUntil([&] { return purse->StoreContent() == testkit::kDemoPurseCoins + 50; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 140, 3, testkit::kDemoPurseSlot, 50, 0, 0, 0})));
  Frames(2);
  EXPECT_EQ(purse->StoreAmount->Text, std::to_string(testkit::kDemoPurseCoins + 50));
  EXPECT_EQ(purse->BagAmount->Text, "70");
  // And 100 back out.
  purse->WithdrawEditor->SetText("100");
  purse->WithdrawClick();
  ASSERT_TRUE(RunUntil([&] { return purse->StoreContent() == testkit::kDemoPurseCoins - 50; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 140, 2, testkit::kDemoPurseSlot, 100, 0, 0, 0})));
  Frames(2);
  EXPECT_EQ(purse->BagAmount->Text, "170");
}

// In the own house the piggy bank's click opens its store; 30 coins go in
// as [23, 133, 1, utensil, 30 LE] and the server's 23/240 shows the content.
TEST_F(ProgramShops, ThePiggyBankInTheHouseTakesCoins) {
  testkit::DemoOptions options;
  options.Doors = testkit::LoadSceneDoors(sample_->Path());
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  player::TPlayer& me = Me();
  const TPoint near{mkdata::kHouseDoorAt.X, mkdata::kHouseDoorAt.Y + 80};
  form_->World().CenterView(near.X, near.Y);
  me.SetPosition(near.X, near.Y);
  Frames(1);
  const world::TMap* map = form_->World().Map();
  form_->InputDevice().SetMousePos(mkdata::kHouseDoorAt.X - map->ViewX, mkdata::kHouseDoorAt.Y - map->ViewY);
  actors::WalkCommand(actors::HumManage()->LocalPlayer());
  ASSERT_TRUE(RunUntil(
      [&] {
        const housing::THousing* house = housing::Housing();
        return me.SceneNo == mkdata::kHouseSceneId && house &&
               house->Utensils.IndexOfUtensil(testkit::kDemoPiggyUtensil) != 0 && actors::HumManage()->ShowActors == 1;
      },
      600))
      << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  const housing::TGdUtensil& piggy = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(testkit::kDemoPiggyUtensil));
  // The role stands two rows in front of the piece, within its reach.
  const TPoint stand = house.Furniture()->CellToScreen({43, 47, 1});
  me.SetPosition(stand.X, stand.Y + 15);
  form_->World().CenterView(me.MapX, me.MapY);
  Frames(1);
  map = form_->World().Map();
  // The pointer down the small piece until it lights up.
  platform::InputEvent e;
  for (int32_t dy = -40; dy <= 30 && !piggy.Hovered; dy += 2)
    for (int32_t dx = -20; dx <= 20 && !piggy.Hovered; dx += 4) {
      e.X = piggy.WorldX - map->ViewX + dx;
      e.Y = piggy.WorldY - map->ViewY + dy;
      Push(e, {platform::InputKind::MouseMove});
    }
  ASSERT_TRUE(piggy.Hovered);
  Push(e, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  shops::TPiggyForm* form = shops::PiggyForm();
  ASSERT_TRUE(form && form->Visible);
  // The bag the house entry lists again.
  ASSERT_TRUE(RunUntil([] { return shops::CarriedCount(mkdata::kSilverCoinId) == 120; }, 200));
  form->DepositEditor->SetText("30");
  form->DepositClick();
  ASSERT_TRUE(RunUntil([&] { return me.PiggyValue == 30; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 133, 1, testkit::kDemoPiggyUtensil, 30, 0, 0, 0})));
  Frames(2);
  EXPECT_EQ(form->StoreAmount->Text, "30");
  EXPECT_EQ(form->BagAmount->Text, "90");
}

// Nothing in the game opens the interaction shop and the single-stack sale
// windows; shown directly they draw their skins and controls, the sale
// window with the demo bag's first slots and the potions selected.
TEST_F(ProgramShops, TheInteractionShopAndSingleSaleWindowsAsDrawn) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_TRUE(RunUntil([this] { return Me().Bag[testkit::kDemoPotionSlot].Count != 0; })) << server_->TranscriptHex();
  seams::MainForm& shell = base::Service<seams::MainForm>();
  shell.ShowWindow("TThingSaleForm");
  Frames(1);
  shops::TThingSaleForm& sale = *shops::ThingSaleForm();
  ASSERT_TRUE(sale.Visible);
  sale.SelectSlot(testkit::kDemoPotionSlot);
  Frames(1);
  EXPECT_EQ(sale.Slots[testkit::kDemoPotionSlot]->ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(WindowAgainstGolden("npc_item_sale", sale), "");
  sale.Hide();
  struct Shown {
    const char* Name;
    widgets::TQo_GrBasic* (*Window)();
    const char* Golden;
  };
  const Shown shown[] = {
      {"TInterForm", []() -> widgets::TQo_GrBasic* { return shops::InterForm(); }, "npc_interaction"},
      {"TThingBuyQForm", []() -> widgets::TQo_GrBasic* { return shops::ThingBuyQForm(); }, "npc_buy_quantity"},
      {"TVH_SendLoverForm", []() -> widgets::TQo_GrBasic* { return shops::SendLoverForm(); }, "npc_gift_receiver"},
      {"TThingSaleQForm", []() -> widgets::TQo_GrBasic* { return shops::ThingSaleQForm(); }, "npc_sale_quantity"},
  };
  for (const Shown& s : shown) {
    shell.ShowWindow(s.Name);
    if (shops::TVH_SendLoverForm* lover = shops::SendLoverForm(); lover && lover->Visible)
      lover->NameEditor->SetText(base::Big5Text("月影"));
    Frames(1);
    widgets::TQo_GrBasic* window = s.Window();
    ASSERT_TRUE(window && window->Visible) << s.Name;
    EXPECT_EQ(WindowAgainstGolden(s.Golden, *window), "");
    window->Hide();
  }
}

TEST_F(ProgramShops, TheTradersClickOpensHisStoreAndClosingAnswersTheStep) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  // A click on the wandering trader (event NPC 2) while he stands, the role
  // beside him: the click's trigger is answered with his store step. The
  // pointer first finds where on the small figure it points at him.
  actors::THumManage& persons = *actors::HumManage();
  actors::THuman& trader = *persons.EventNpc(2);
  const auto onHim = [&] { return persons.Hovered().Valid && persons.Hovered().Code == actors::kPlayerSlots + 2; };
  platform::InputEvent e;
  TPoint offset{0, 0};
  for (int32_t dy = -30; dy <= 60 && !onHim(); dy += 3)
    for (int32_t dx = -15; dx <= 15 && !onHim(); dx += 5) {
      e.X = trader.ScreenX + dx;
      e.Y = trader.ScreenY - dy;
      offset = {dx, -dy};
      Push(e, {platform::InputKind::MouseMove});
    }
  ASSERT_TRUE(onHim());
  ASSERT_TRUE(RunUntil([&] { return trader.Standing != 0; }, 4000));
  Me().SetPosition(trader.MapX + 40, trader.MapY + 20);
  form_->World().CenterView(Me().MapX, Me().MapY);
  Frames(1);
  e.X = trader.ScreenX + offset.X;
  e.Y = trader.ScreenY + offset.Y;
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({20, 1, 2, 0})); }, 200)) << server_->TranscriptHex();
  shops::TWy_NpcStoreForm* store = shops::NpcStoreForm();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(RunUntil([&] { return store->Visible != 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(store->StoreKind, shops::TWy_NpcStoreForm::kEquipmentStore);
  EXPECT_EQ(store->RowItems.size(), 2u);
  Key(platform::VK_ESCAPE);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({20, 9, 40})); }, 100)) << server_->TranscriptHex();
  EXPECT_FALSE(store->Visible);
}

// The second scene's market row, reached by the lit door: each keeper's
// click opens his one window, which answers one request and, closed, ends
// the keeper's event; no other shop window opens with it.
TEST_F(ProgramShops, EachKeeperOfTheMarketRowOpensHisWindowAlone) {
  testkit::DemoOptions options;
  options.Doors = testkit::LoadSceneDoors(sample_->Path());
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = Me();
  {
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(mkdata::kLitDoorAt.X - map.ViewX, mkdata::kLitDoorAt.Y - map.ViewY);
  }
  actors::WalkCommand(persons.LocalPlayer());
  ASSERT_TRUE(RunUntil([&] { return me.SceneNo == mkdata::kSecondSceneId && persons.ShowActors == 1; }, 600))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  events::TEventManage& events = *events::EventManage();
  const std::initializer_list<widgets::TQo_GrBasic*> windows = {shops::MoneyAccountForm(), shops::SaleToNpcForm(),
                                                                shops::WareMenu(), shops::EightTwelveForm()};
  struct Keeper {
    uint16_t Index;
    widgets::TQo_GrBasic* Window;
    widgets::TQo_FixedButton* Close;
  };
  const Keeper keepers[] = {
      {mkdata::kBankerIndex, shops::MoneyAccountForm(), shops::MoneyAccountForm()->CloseButton},
      {mkdata::kBuyerIndex, shops::SaleToNpcForm(), shops::SaleToNpcForm()->CloseButton},
      {mkdata::kWarehouseKeeperIndex, shops::WareMenu(), shops::WareMenu()->CloseButton},
      {mkdata::kPointKeeperIndex, shops::EightTwelveForm(), shops::EightTwelveForm()->CloseButton},
  };
  ASSERT_TRUE(RunUntil([&] { return me.Gold != 0; }, 200));
  const int32_t gold = me.Gold;
  for (const Keeper& k : keepers) {
    SCOPED_TRACE(k.Window->Name);
    actors::THuman* keeper = persons.EventNpc(k.Index);
    ASSERT_NE(keeper, nullptr);
    me.SetPosition(keeper->MapX + 30, keeper->MapY + 40);
    form_->World().CenterView(me.MapX, me.MapY);
    Frames(2);
    ASSERT_TRUE(ClickEventNpc(k.Index));
    ASSERT_TRUE(RunUntil([&] { return k.Window->Visible != 0; }, 300)) << server_->TranscriptHex();
    for (widgets::TQo_GrBasic* other : windows)
      if (other != k.Window) EXPECT_FALSE(other->Visible) << other->Name;
    switch (k.Index) {
      case mkdata::kBankerIndex: {
        ASSERT_TRUE(RunUntil([&] { return me.BankGold == testkit::kDemoBankGold; }, 200));
        shops::TMoneyAccountForm& bank = *shops::MoneyAccountForm();
        bank.DepositEditor->SetText("100");
        bank.DepositClick();
        EXPECT_TRUE(RunUntil([&] { return me.BankGold == testkit::kDemoBankGold + 100; }, 200))
            << server_->TranscriptHex();
        break;
      }
      case mkdata::kBuyerIndex: {
        items::ToggleRoleWindow();
        Frames(2);
        shops::TWy_SaleToNpcForm& sale = *shops::SaleToNpcForm();
        sale.ToggleSlot(testkit::kDemoPotionSlot);
        sale.Sell();
        EXPECT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].ItemId == 0; }, 200))
            << server_->TranscriptHex();
        EXPECT_EQ(me.Gold, gold - 100 + testkit::kDemoSaleGold);
        items::ToggleRoleWindow();
        break;
      }
      case mkdata::kWarehouseKeeperIndex: {
        shops::TNB_WareMenu& ware = *shops::WareMenu();
        ware.BagCells[testkit::kDemoShieldSlot]->MouseDown(platform::kLeftDown, 0, 0);
        ware.PutInClick();
        EXPECT_TRUE(RunUntil([&] { return me.CityStoreItems[1].ItemId == mkdata::kDemoShieldId; }, 200))
            << server_->TranscriptHex();
        break;
      }
      default:
        EXPECT_TRUE(RunUntil([] { return shops::EightTwelveForm()->Points == testkit::kDemoPoints; }, 200))
            << server_->TranscriptHex();
    }
    Click(*k.Close);
    EXPECT_FALSE(k.Window->Visible);
    EXPECT_TRUE(RunUntil([&] { return events.Busy() == 0; }, 300)) << "the keeper's event ends";
  }
}

// The pedlar stands far from the entry point: a click on him walks the
// player there and the talk begins on arrival, with the press long released.
// Once his store is left with Esc, one click on the main bar's mall button
// opens the mall.
TEST_F(ProgramShops, AfterTheStoreIsLeftWithEscOneClickOpensTheMall) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  ASSERT_TRUE(RunUntil([] { return shops::Services().MallGoodsListed(); }, 4000)) << server_->TranscriptHex();
  AwaitNoticeClosed();
  // The pedlar (event NPC 2): the first point near his feet over his figure.
  const actors::THuman* pedlar = actors::HumManage()->EventNpc(2);
  ASSERT_NE(pedlar, nullptr);
  platform::InputEvent over;
  bool found = false;
  for (int dy = -80; dy <= 20 && !found; dy += 5)
    for (int dx = -30; dx <= 30 && !found; dx += 5) {
      over.X = pedlar->ScreenX + dx, over.Y = pedlar->ScreenY + dy;
      Push(over, {platform::InputKind::MouseMove});
      Frames(1);
      found = actors::HumManage()->Hovered().Valid && actors::HumManage()->Hovered().Index == 2;
    }
  ASSERT_TRUE(found) << "no point over the pedlar";
  ClickAt(over.X, over.Y);
  shops::TWy_NpcStoreForm* store = shops::NpcStoreForm();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(RunUntil([&] { return store->Visible != 0; }, 200)) << server_->TranscriptHex();
  Frames(2);
  Key(platform::VK_ESCAPE);
  ASSERT_TRUE(RunUntil([&] { return !store->Visible; }, 100));
  Frames(2);
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_NE(bar, nullptr);
  Click(*bar->Buttons[6]);
  Frames(2);
  ASSERT_NE(shops::ShoppingForm(), nullptr);
  EXPECT_TRUE(shops::ShoppingForm()->Visible);
}

}  // namespace
