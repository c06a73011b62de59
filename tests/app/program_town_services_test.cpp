// The services south of the second scene's market row, walked to and used
// as a player does: the ATM's clerk asks which of the ATM's uses the role
// wants, and the window of the answer opens alone, answers one request and,
// closed, ends his event. Crafting opens where the player carries it, from
// the role window.
#include <gtest/gtest.h>

#include <initializer_list>

#include "base/service.h"
#include "crafting/compound/compound_form.h"
#include "crafting/item_windows/magnet_form.h"
#include "crafting/tools/potential_form.h"
#include "demo/demo_bag_tools.h"
#include "demo/demo_crafting.h"
#include "demo/demo_item_tools.h"
#include "demo/demo_town_services.h"
#include "items/role_window/role_window.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_item_tools.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_town_services.h"
#include "net/message_groups.h"
#include "net/messages/trade/money_messages.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shops/atm/atm_forms.h"
#include "shops/atm/exchange_form.h"
#include "testkit/bytes.h"
#include "town_fixture.h"

namespace {

using app_tests::ProgramTown;

TEST_F(ProgramTown, TheAtmClerksDepositAndWithdrawalMoveTheGold) {
  EnterSecondScene();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  const int32_t gold = me.Gold;
  AskNpcFor(mkdata::kAtmClerkIndex, 0);
  ASSERT_FALSE(HasFatalFailure());
  shops::TATMDepositForm& atm = *shops::AtmDepositForm();
  ASSERT_TRUE(RunUntil([&] { return atm.Visible != 0; }, 300)) << server_->TranscriptHex();
  EXPECT_FALSE(shops::AtmTransferForm()->Visible);
  EXPECT_FALSE(shops::ExchangeForm()->Visible);
  EXPECT_FALSE(base::Service<seams::MainForm>().WindowShown("TShiBaDoMain"))
      << "the first scene's three-dice dealer stands in the clerk's slot there";
  EXPECT_EQ(shops::AtmBalanceOf(), testkit::kDemoAtmBalance);

  atm.DepositEditor->SetText("200");
  Click(*atm.DepositButton);
  ASSERT_TRUE(RunUntil([&] { return shops::AtmBalanceOf() == testkit::kDemoAtmBalance + 200; }, 200))
      << server_->TranscriptHex();
  EXPECT_EQ(me.Gold, gold - 200);
  atm.WithdrawEditor->SetText("50");
  Click(*atm.WithdrawButton);
  ASSERT_TRUE(RunUntil([&] { return shops::AtmBalanceOf() == testkit::kDemoAtmBalance + 150; }, 200))
      << server_->TranscriptHex();
  EXPECT_EQ(me.Gold, gold - 150);
  EXPECT_EQ(SentBodies(net::MsgAtm, 3), std::vector<std::string>{testkit::Bytes({29, 3, 200, 0, 0, 0})});

  Click(*atm.CloseButton);
  EXPECT_FALSE(atm.Visible);
  AwaitEventOver();
}

// The question closed unanswered opens nothing, ends his event, and his next
// click asks again.
TEST_F(ProgramTown, TheAtmClerksQuestionClosedOpensNothing) {
  EnterSecondScene();
  ASSERT_FALSE(HasFatalFailure());
  StandBeside(*actors::HumManage()->EventNpc(mkdata::kAtmClerkIndex));
  ASSERT_TRUE(ClickEventNpc(mkdata::kAtmClerkIndex));
  widgets::TQo_TalkMsgFormPlus& box = *form_->Windows().TalkBox();
  ASSERT_TRUE(RunUntil([&] { return box.Visible && box.CloseButton->Visible; }, 300)) << server_->TranscriptHex();
  Frames(2);
  Click(*box.CloseButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(testkit::Bytes({20, 9, 40})); }, 50)) << server_->TranscriptHex();
  AwaitEventOver();
  Frames(20);
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{
           shops::AtmDepositForm(), shops::AtmTransferForm(), shops::ExchangeForm()})
    EXPECT_FALSE(w->Visible) << w->Name;
  AskNpcFor(mkdata::kAtmClerkIndex, 0);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(RunUntil([] { return shops::AtmDepositForm()->Visible != 0; }, 300)) << server_->TranscriptHex();
}

// The transfer's name comes from the pick list (the second player is a
// friend); the question's yes sends it, and the server's 26/9 lowers the
// balance and says so in the chat.
TEST_F(ProgramTown, TheAtmClerksTransferReachesTheSecondPlayer) {
  EnterSecondScene();
  ASSERT_FALSE(HasFatalFailure());
  AskNpcFor(mkdata::kAtmClerkIndex, 1);
  ASSERT_FALSE(HasFatalFailure());
  shops::TATMTransferForm& transfer = *shops::AtmTransferForm();
  ASSERT_TRUE(RunUntil([&] { return transfer.Visible != 0; }, 300)) << server_->TranscriptHex();
  EXPECT_FALSE(shops::AtmDepositForm()->Visible);
  Click(*transfer.ListButton);
  shops::TATMSubForm& list = *shops::AtmSubForm();
  ASSERT_TRUE(list.Visible);
  Frames(1);
  ChooseLine(*list.NameList, 0);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(transfer.NameEditor->Text, base::Big5Text("月影"));
  EXPECT_FALSE(list.Visible);

  transfer.AmountEditor->SetText("300");
  Click(*transfer.OkButton);
  AnswerYes();
  ASSERT_TRUE(RunUntil([&] { return shops::AtmBalanceOf() == testkit::kDemoAtmBalance - 300; }, 200))
      << server_->TranscriptHex();
  const net::AtmTransferRequest sent{testkit::kDemoSecondPlayerId, 300};
  EXPECT_EQ(SentBodies(net::MsgAtm, 5), std::vector<std::string>{sent.Encode()});
  EXPECT_FALSE(transfer.Visible) << "the yes closes the window";
  AwaitEventOver();
}

// The exchange brings what its window promises: 20 points at the demo's
// rate are 2000 gold, with no fee (the role owns the house the client has
// loaded, so the window shows none).
TEST_F(ProgramTown, TheAtmClerksExchangeTurnsPointsIntoGold) {
  EnterSecondScene();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  const int32_t gold = me.Gold;
  AskNpcFor(mkdata::kAtmClerkIndex, 2);
  ASSERT_FALSE(HasFatalFailure());
  shops::TExchange& exchange = *shops::ExchangeForm();
  ASSERT_TRUE(RunUntil([&] { return exchange.Visible != 0; }, 300)) << server_->TranscriptHex();
  EXPECT_EQ(exchange.Rate, testkit::kDemoExchangeRate);
  EXPECT_FALSE(shops::AtmDepositForm()->Visible);

  exchange.PointsEditor->SetText("20");
  Frames(1);
  const int32_t gained = 20 * testkit::kDemoExchangeRate;
  EXPECT_EQ(exchange.Total, gained) << "the window's promise";
  Click(*exchange.OkButton);
  AnswerYes();
  ASSERT_TRUE(RunUntil([&] { return me.Gold == gold + gained; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(me.PointBalance, testkit::DefaultDemoRole().Points - 20);
  EXPECT_FALSE(exchange.Visible) << "the yes closes the window";
  AwaitEventOver();
}

// Crafting opens from the role window, as the player carries it: its
// compound button, its potential choice and the charm magnet used from the
// bag; each window answers one request or shows what the demo gave it.
TEST_F(ProgramTown, TheCraftingWindowsOpenFromTheRoleWindow) {
  testkit::DemoOptions options;
  options.BagTools = true;
  EnterTown(options);
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotentialPillSlot].Count == testkit::kDemoPotentialPills; }))
      << server_->TranscriptHex();
  Key('I', platform::kCtrlDown);
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  {
    SCOPED_TRACE("the compound");
    Click(*role->CompoundButton);
    crafting::TWy_CompoundForm& form = *crafting::CompoundForm();
    ASSERT_TRUE(form.Visible);
    Frames(2);
    for (uint8_t slot : {testkit::kDemoPotionSlot, testkit::kDemoFireworksSlot}) {
      Click(form.Slot(slot));
      ASSERT_TRUE(form.AmountDialog->Visible);
      Click(*form.AmountDialog->OkButton);
    }
    Click(*form.OkButton);
    ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoCompoundResultSlot].ItemId == mkdata::kDemoHerbId; }))
        << server_->TranscriptHex();
    Click(*form.CloseButton);
    EXPECT_FALSE(form.Visible);
  }
  {
    SCOPED_TRACE("the potential");
    ASSERT_TRUE(role->Visible && role->EnhanceButton->Visible);
    AwaitNoticeClosed();
    Click(*role->EnhanceButton);
    ASSERT_TRUE(role->PotentialButton->Visible) << "the enhance button unfolds its choices";
    Click(*role->PotentialButton);
    crafting::TPotentialForm& potential = *crafting::PotentialForm();
    ASSERT_TRUE(potential.Visible);
    Frames(2);
    ASSERT_TRUE(potential.OkButtons[0]->Visible) << "the pill is in the bag";
    Click(*potential.OkButtons[0]);
    ASSERT_TRUE(RunUntil([&] { return potential.ShownPotential == 1; }, 200)) << server_->TranscriptHex();
    EXPECT_EQ(SentBodies(net::MsgItem, 131),
              std::vector<std::string>{testkit::Bytes({23, 131, testkit::kDemoPotentialPillSlot, 0})});
    EXPECT_EQ(me.Bag[testkit::kDemoPotentialPillSlot].Count, testkit::kDemoPotentialPills - 1);
    Click(*potential.LeaveButton);
    EXPECT_FALSE(potential.Visible);
  }
  {
    SCOPED_TRACE("the charm magnet");
    if (!role->Visible) Key('I', platform::kCtrlDown);
    UseDemoBagItem(testkit::kDemoMagnetSlot, mkdata::kDemoMagnetId);
    ASSERT_FALSE(HasFatalFailure());
    widgets::TQo_TalkMsgFormPlus& ask = *form_->Windows().AskBox();
    ASSERT_TRUE(RunUntil([&] { return ask.Visible && ask.ChoiceList->Visible; }, 50))
        << ask.Visible << " the role window " << role->Visible;
    Frames(2);
    ChooseLine(*ask.ChoiceList, 0);
    ASSERT_FALSE(HasFatalFailure());
    crafting::TZK_MagnetForm& magnet = *crafting::MagnetForm();
    ASSERT_TRUE(RunUntil([&] { return magnet.Visible != 0; }, 50));
    // The friends the demo names, the second player among them.
    ASSERT_GT(magnet.NameList->Count(), 0);
    std::string first;
    magnet.NameList->GetItem(0, first);
    EXPECT_EQ(first, base::Big5Text("月影"));
    Click(*magnet.CloseButton);
    EXPECT_FALSE(magnet.Visible);
  }
}

}  // namespace
