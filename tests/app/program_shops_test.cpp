// The shop and money windows over the loopback demo: with --shop-windows the
// server opens the sale window, the bank, the city warehouse, the point
// store, the ATM and the points exchange, and each request comes back with
// the new amounts; the purse opens from the bag, and the trader's click opens
// his store as a script step.
#include <gtest/gtest.h>

#include "items/item_entries.h"
#include "items/role_window.h"
#include "net/messages/event_messages.h"
#include "player/player.h"
#include "program_fixture.h"
#include "shops/atm_forms.h"
#include "shops/eight_twelve_form.h"
#include "shops/exchange_form.h"
#include "shops/money_account_form.h"
#include "shops/npc_store_form.h"
#include "shops/sale_to_npc_form.h"
#include "shops/silver_coin_forms.h"
#include "shops/ware_menu.h"
#include "testkit/bytes.h"
#include "testkit/demo_shops.h"
#include "testkit/demo_talk.h"
#include "testkit/mkdata/sample_shops.h"

namespace {

using testkit::Bytes;

class ProgramShops : public app_tests::ProgramFixture {
 protected:
  void Enter() {
    testkit::DemoOptions options;
    options.ShopWindows = true;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return shops::ExchangeForm() && shops::ExchangeForm()->Visible; }, 4000))
        << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
};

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

  // The warehouse: the shield's cell goes in.
  shops::TNB_WareMenu& ware = *shops::WareMenu();
  ware.BagCells[testkit::kDemoShieldSlot]->MouseDown(platform::kLeftDown, 0, 0);
  ware.PutInClick();
  EXPECT_TRUE(RunUntil([&] { return Sent(Bytes({23, 34, testkit::kDemoShieldSlot})); }, 100));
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
  EXPECT_TRUE(RunUntil([&] { return Sent(Bytes({23, 140, 3, testkit::kDemoPurseSlot, 50, 0, 0, 0})); }, 100));
}

TEST_F(ProgramShops, TheTradersClickOpensHisStoreAndClosingAnswersTheStep) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  // The trigger a click on the trader (event NPC 2) sends; the server answers
  // with his store step.
  net::SendEventTrigger({1, 2});
  shops::TWy_NpcStoreForm* store = shops::NpcStoreForm();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(RunUntil([&] { return store->Visible != 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(store->StoreKind, shops::TWy_NpcStoreForm::kEquipmentStore);
  EXPECT_EQ(store->RowItems.size(), 2u);
  Key(platform::VK_ESCAPE);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({20, 9, 40})); }, 100)) << server_->TranscriptHex();
  EXPECT_FALSE(store->Visible);
}

}  // namespace
