// The shop and money windows over the loopback demo: in the town the second
// scene's market row and the ATM's clerk open the sale window, the bank, the
// city warehouse, the point store, the ATM's windows and the points exchange
// one at a time, and each request comes back with the new amounts; the purse
// opens from the bag, and the trader's click opens his store as a script
// step.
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
#include "items/windows/throw_num_menu.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_shops.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_town_services.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/money_messages.h"
#include "player/player.h"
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
#include "town_fixture.h"

namespace {

using testkit::Bytes;

class ProgramShops : public app_tests::ProgramTown {
 protected:
  // The keeper clicked and his window up: the market row's, or the ATM
  // clerk's of this question line.
  void OpenAt(uint16_t index, widgets::TQo_GrBasic& window, int32_t atmLine = 0) {
    if (index == mkdata::kAtmClerkIndex) {
      AskNpcFor(index, atmLine);
    } else {
      StandBeside(*actors::HumManage()->EventNpc(index));
      ASSERT_TRUE(ClickEventNpc(index));
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return window.Visible != 0; }, 300)) << server_->TranscriptHex();
  }
  std::shared_ptr<testkit::ServerHand> hand_ = std::make_shared<testkit::ServerHand>();
};

// A scene change closes the bank money window and the warehouse the keepers
// opened; the points exchange the server opened beside them, which it does
// not name, stays.
TEST_F(ProgramShops, ASceneChangeClosesTheBankAndTheWarehouse) {
  EnterSecondScene(hand_);
  ASSERT_FALSE(HasFatalFailure());
  shops::TExchange& exchange = *shops::ExchangeForm();
  const uint32_t own = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  // Each change puts the role somewhere new, which tells it has come.
  struct Keeper {
    uint16_t Index;
    widgets::TQo_GrBasic* Window;
    TPoint To;
  };
  const Keeper keepers[] = {{mkdata::kBankerIndex, shops::MoneyAccountForm(), {300, 400}},
                            {mkdata::kWarehouseKeeperIndex, shops::WareMenu(), {340, 420}}};
  for (const Keeper& k : keepers) {
    widgets::TQo_GrBasic* window = k.Window;
    const TPoint to = k.To;
    SCOPED_TRACE(window->Name);
    OpenAt(k.Index, *window);
    ASSERT_FALSE(HasFatalFailure());
    hand_->Send(testkit::DemoExchangeOpening());
    ASSERT_TRUE(RunUntil([&] { return exchange.Visible != 0; }, 100));
    hand_->Send(net::SceneChange{
        own, mkdata::kSecondSceneId, static_cast<uint16_t>(to.X), static_cast<uint16_t>(to.Y), 0, {}, false}
                    .Encode());
    ASSERT_TRUE(
        RunUntil([&] { return Me().MapX == to.X && Me().MapY == to.Y && actors::HumManage()->ShowActors == 1; }, 800))
        << server_->TranscriptHex();
    EXPECT_FALSE(window->Visible);
    EXPECT_TRUE(exchange.Visible);
    exchange.Hide();
    AwaitNoticeClosed();
    // The server ends the keeper's event the change cut short.
    hand_->Send(net::BareBody{net::MsgEvent, 8}.Encode());
    AwaitEventOver();
  }
}

// As the town's keepers open them, with the demo's goods and amounts: each
// window drawn alone matches its golden image, and every text it writes
// stands out from what lies under it (the point store's rows and the ATM's
// and exchange's fields write in black, the bank's and the sale's in white
// and yellow).
TEST_F(ProgramShops, TheWindowsTheDemoOpensAreDrawnReadably) {
  EnterSecondScene();
  ASSERT_FALSE(HasFatalFailure());
  struct Shown {
    uint16_t Keeper;
    int32_t AtmLine;
    widgets::TQo_GrBasic* Window;
    widgets::TQo_FixedButton* Close;
    const char* Golden;
    bool Writes;  // the warehouse writes no text
  };
  const Shown windows[] = {
      {mkdata::kBuyerIndex, 0, shops::SaleToNpcForm(), shops::SaleToNpcForm()->CloseButton, "program_shop_sale", true},
      {mkdata::kBankerIndex, 0, shops::MoneyAccountForm(), shops::MoneyAccountForm()->CloseButton, "program_shop_bank",
       true},
      {mkdata::kWarehouseKeeperIndex, 0, shops::WareMenu(), shops::WareMenu()->CloseButton, "program_shop_warehouse",
       false},
      {mkdata::kPointKeeperIndex, 0, shops::EightTwelveForm(), shops::EightTwelveForm()->CloseButton,
       "program_shop_point_store", true},
      {mkdata::kAtmClerkIndex, 0, shops::AtmDepositForm(), shops::AtmDepositForm()->CloseButton, "program_shop_atm",
       true},
      {mkdata::kAtmClerkIndex, 1, shops::AtmTransferForm(), shops::AtmTransferForm()->CancelButton,
       "program_shop_atm_transfer", true},
      {mkdata::kAtmClerkIndex, 2, shops::ExchangeForm(), shops::ExchangeForm()->CancelButton, "program_shop_exchange",
       true},
  };
  for (const Shown& s : windows) {
    SCOPED_TRACE(s.Golden);
    OpenAt(s.Keeper, *s.Window, s.AtmLine);
    ASSERT_FALSE(HasFatalFailure());
    if (s.Window == shops::EightTwelveForm())
      ASSERT_TRUE(RunUntil([] { return shops::EightTwelveForm()->Points == testkit::kDemoPoints; }, 200))
          << server_->TranscriptHex();
    if (s.Window == shops::MoneyAccountForm())
      ASSERT_TRUE(RunUntil([this] { return Me().BankGold == testkit::kDemoBankGold; }, 200));
    // The pointer rests off the window, which then shows no hover.
    platform::InputEvent away;
    away.X = 2, away.Y = 300;
    Push(away, {platform::InputKind::MouseMove});
    Frames(1);
    app_tests::TReadabilityProbe probe;
    EXPECT_EQ(WindowAgainstGolden(s.Golden, *s.Window), "");
    EXPECT_EQ(probe.Judged() > 0, s.Writes);
    for (const app_tests::TUnreadableText& t : probe.Unreadable()) ADD_FAILURE() << app_tests::DescribeUnreadable(t);
    Click(*s.Close);
    EXPECT_FALSE(s.Window->Visible);
    AwaitEventOver();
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
  // The first row picked stays lit, the second lit lighter under the
  // pointer: both tints let the row's own ground show through.
  const TPoint list = store->GoodsList->GetScreenPos();
  ClickAt(list.X + 100, list.Y + 28);
  EXPECT_EQ(store->CartCount, 1);
  e.X = list.X + 100;
  e.Y = list.Y + 59 + 28;
  Push(e, {platform::InputKind::MouseMove});
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("program_npc_store_lit_rows", *store), "");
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
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript(options, role));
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
        // 100 in: both amounts move, and the direction is free again.
        ASSERT_TRUE(RunUntil([&] { return me.BankGold == testkit::kDemoBankGold; }, 200));
        shops::TMoneyAccountForm& bank = *shops::MoneyAccountForm();
        bank.DepositEditor->SetText("100");
        bank.DepositClick();
        EXPECT_TRUE(RunUntil([&] { return me.BankGold == testkit::kDemoBankGold + 100; }, 200))
            << server_->TranscriptHex();
        EXPECT_TRUE(Sent(Bytes({29, 2, 100, 0, 0, 0})));
        EXPECT_EQ(me.Gold, gold - 100);
        EXPECT_TRUE(RunUntil([&] { return bank.DepositPending == 0; }, 200));
        EXPECT_EQ(bank.BankText, "   3100");
        break;
      }
      case mkdata::kBuyerIndex: {
        items::ToggleRoleWindow();
        Frames(2);
        shops::TWy_SaleToNpcForm& sale = *shops::SaleToNpcForm();
        // The fireworks fetch nothing: the buyer refuses them and they stay.
        ASSERT_EQ(mkdata::SampleSellPrice(mkdata::kDemoFireworksId), 0);
        sale.ToggleSlot(testkit::kDemoFireworksSlot);
        EXPECT_EQ(sale.SaleTotal(), 0);
        sale.Sell();
        EXPECT_TRUE(RunUntil([&] { return NoticeShown("抱歉，交易失敗"); }, 200)) << server_->TranscriptHex();
        EXPECT_EQ(me.Bag[testkit::kDemoFireworksSlot].Count, testkit::kDemoFireworksCount);
        EXPECT_EQ(me.Gold, gold - 100);
        sale.ToggleSlot(testkit::kDemoPotionSlot);
        // The window totals the marked stack as the buyer will pay it.
        const int64_t total =
            int64_t{me.Bag[testkit::kDemoPotionSlot].Count} * mkdata::SampleSellPrice(mkdata::kDemoPotionId);
        EXPECT_GT(total, 0);
        EXPECT_EQ(sale.SaleTotal(), total);
        sale.Sell();
        EXPECT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].ItemId == 0; }, 200))
            << server_->TranscriptHex();
        EXPECT_TRUE(Sent(Bytes({27, 2, testkit::kDemoPotionSlot, 1})));
        EXPECT_EQ(me.Gold, gold - 100 + total);
        items::ToggleRoleWindow();
        break;
      }
      case mkdata::kWarehouseKeeperIndex: {
        shops::TNB_WareMenu& ware = *shops::WareMenu();
        ware.BagCells[testkit::kDemoShieldSlot]->MouseDown(platform::kLeftDown, 0, 0);
        ware.PutInClick();
        EXPECT_TRUE(RunUntil([&] { return me.CityStoreItems[1].ItemId == mkdata::kDemoShieldId; }, 200))
            << server_->TranscriptHex();
        EXPECT_TRUE(Sent(Bytes({23, 34, testkit::kDemoShieldSlot})));
        EXPECT_EQ(me.Bag[testkit::kDemoShieldSlot].ItemId, 0);
        Frames(1);
        EXPECT_EQ(ware.WareCells[1]->ItemId, mkdata::kDemoShieldId) << "the window follows the warehouse";
        // Taken out again, into the first cells the server holds free for
        // its 2 x 3: its own again, not cell 2, where the armour of cell 3
        // would lie under it.
        ware.WareCells[1]->MouseDown(platform::kLeftDown, 0, 0);
        ware.TakeOutClick();
        EXPECT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoShieldSlot].ItemId == mkdata::kDemoShieldId; }, 200))
            << server_->TranscriptHex();
        EXPECT_EQ(me.Bag[2].ItemId, 0);
        EXPECT_TRUE(Sent(Bytes({23, 35, 1})));
        EXPECT_EQ(me.CityStoreItems[1].ItemId, 0);
        break;
      }
      default: {
        // Two potions, asked and bought.
        shops::TEightTwelveForm& store = *shops::EightTwelveForm();
        ASSERT_TRUE(RunUntil([&] { return store.Points == testkit::kDemoPoints; }, 200)) << server_->TranscriptHex();
        for (int i = 0; i < 2; ++i) {
          store.ListMouseDown();
          store.PickRow(0);
        }
        const int32_t potions = shops::CarriedCount(mkdata::kDemoPotionId);
        store.BuyClick();
        auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
        ASSERT_TRUE(box && box->Visible);
        box->OkClick();
        EXPECT_TRUE(RunUntil([&] { return store.Points == testkit::kDemoPoints - 20; }, 200))
            << server_->TranscriptHex();
        EXPECT_TRUE(Sent(Bytes({80, 1, 1, 1, 2})));
        EXPECT_TRUE(RunUntil([&] { return shops::CarriedCount(mkdata::kDemoPotionId) == potions + 2; }, 200))
            << "the potions come into the bag";
        // The sold stack left the server's count as well: it counts the two.
        EXPECT_EQ(role->Bag.CountOf(mkdata::kDemoPotionId), uint32_t(shops::CarriedCount(mkdata::kDemoPotionId)));
      }
    }
    Click(*k.Close);
    EXPECT_FALSE(k.Window->Visible);
    EXPECT_TRUE(RunUntil([&] { return events.Busy() == 0; }, 300)) << "the keeper's event ends";
  }
}

// The pedlar's store prices his goods in silver coins: bought, they come
// into the bag and their price leaves the coins there; a purchase the coins
// left cannot pay is refused and changes nothing.
TEST_F(ProgramShops, ThePedlarsGoodsComeIntoTheBagForTheirPriceInSilverCoins) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitWorldStepsOver();
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  // The pedlar, clicked where the pointer finds him: the role walks there.
  const actors::THuman& pedlar = *actors::HumManage()->EventNpc(2);
  platform::InputEvent over;
  bool found = false;
  for (int dy = -80; dy <= 20 && !found; dy += 5)
    for (int dx = -30; dx <= 30 && !found; dx += 5) {
      over.X = pedlar.ScreenX + dx, over.Y = pedlar.ScreenY + dy;
      Push(over, {platform::InputKind::MouseMove});
      Frames(1);
      found = actors::HumManage()->Hovered().Valid && actors::HumManage()->Hovered().Index == 2;
    }
  ASSERT_TRUE(found) << "no point over the pedlar";
  ClickAt(over.X, over.Y);
  shops::TWy_NpcStoreForm& store = *shops::NpcStoreForm();
  ASSERT_TRUE(RunUntil([&] { return store.Visible != 0; }, 300)) << server_->TranscriptHex();
  const int32_t tool = mkdata::SampleBuyPrice(mkdata::kDemoToolId), ore = mkdata::SampleBuyPrice(mkdata::kDemoOreId);
  ASSERT_GT(tool, 0);
  ASSERT_GT(ore, 0);
  ASSERT_EQ(store.GoodsList->Rows.size(), 2u);
  EXPECT_EQ(store.GoodsList->Rows[0].TextCells[2].Text, std::to_string(tool));
  EXPECT_EQ(store.GoodsList->Rows[1].TextCells[2].Text, std::to_string(ore));
  const int32_t coins = shops::CarriedCount(mkdata::kSilverCoinId);
  const int32_t tools = shops::CarriedCount(mkdata::kDemoToolId), ores = shops::CarriedCount(mkdata::kDemoOreId);
  ASSERT_GE(coins, tool + ore);
  const TPoint list = store.GoodsList->GetScreenPos();
  ClickAt(list.X + 100, list.Y + 28);
  ClickAt(list.X + 100, list.Y + 59 + 28);
  ASSERT_EQ(store.CartCount, 2);
  EXPECT_EQ(store.Total, tool + ore);
  Click(*store.BuyButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({27, 1, 2, 1, 1, 2, 1})); }, 100)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil(
      [&] {
        return shops::CarriedCount(mkdata::kDemoToolId) == tools + 1 &&
               shops::CarriedCount(mkdata::kDemoOreId) == ores + 1 &&
               shops::CarriedCount(mkdata::kSilverCoinId) == coins - tool - ore;
      },
      200))
      << server_->TranscriptHex();

  // Three more tools than the coins left pay for, asked as the store asks.
  const int32_t left = shops::CarriedCount(mkdata::kSilverCoinId);
  ASSERT_LT(left, 3 * tool);
  net::SendShopPurchase(std::string{3, 1, 1, 1, 1, 1, 1});
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("抱歉，你的金錢不夠喔！"); }, 200)) << server_->TranscriptHex();
  Frames(5);
  EXPECT_EQ(shops::CarriedCount(mkdata::kSilverCoinId), left);
  EXPECT_EQ(shops::CarriedCount(mkdata::kDemoToolId), tools + 1);
}

// A Ctrl+left click on the point store's potion row, with the shift states
// the display gives a press (Ctrl and the left button) and its release (Ctrl
// alone), asks how many; a plain click puts one in the cart.
TEST_F(ProgramShops, ACtrlClickOnAStackableRowOfThePointStoreAsksHowMany) {
  EnterSecondScene();
  ASSERT_FALSE(HasFatalFailure());
  shops::TEightTwelveForm& store = *shops::EightTwelveForm();
  OpenAt(mkdata::kPointKeeperIndex, store);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return store.Points == testkit::kDemoPoints && !store.Rows.empty(); }, 200))
      << server_->TranscriptHex();
  ASSERT_EQ(store.Rows[0].ItemId, mkdata::kDemoPotionId);
  items::TNB_ThrowThingNumMenu& dialog = *items::CurrentThrowNumMenu();
  const TRect list = store.ItemList->GetScreenRect();
  platform::InputEvent e;
  e.X = list.Left + 100, e.Y = list.Top + 20;
  e.Shift = platform::kCtrlDown;
  Push(e, {platform::InputKind::MouseMove});
  e.Shift = platform::kCtrlDown | platform::kLeftDown;
  Push(e, {platform::InputKind::MouseDown});
  e.Shift = platform::kCtrlDown;
  Push(e, {platform::InputKind::MouseUp});
  EXPECT_TRUE(dialog.Visible);
  EXPECT_EQ(dialog.Mode, items::TNB_ThrowThingNumMenu::kPointStoreBuy);
  EXPECT_EQ(dialog.ItemKey, mkdata::kDemoPotionId);
  EXPECT_EQ(store.CartCount, 0);
  dialog.Hide();
  ClickAt(e.X, e.Y);
  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(store.CartCount, 1);
  EXPECT_EQ(store.Cart[1].Quantity, 1);
}

// The pedlar stands far from the entry point: a click on him walks the
// player there and the talk begins on arrival, with the press long released.
// Once his store is left with Esc, one click on the main bar's mall button
// opens the mall.
TEST_F(ProgramShops, AfterTheStoreIsLeftWithEscOneClickOpensTheMall) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitWorldStepsOver();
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
