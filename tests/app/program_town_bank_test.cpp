// The item keeper's bank, the withdrawal area and the recycle bin as a player
// uses them in the demo town: what is stored comes back, what is taken out
// leaves, and the counts on both sides add up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "actors/thing.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/windows/bank_item_form.h"
#include "items/windows/obtained_items_form.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_service_row.h"
#include "mkdata/sample_tables.h"
#include "player/player.h"
#include "shops/deposits/money_account_form.h"
#include "testkit/scene_doors.h"
#include "town_fixture.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

class ProgramTownBank : public app_tests::TownFixture {
 protected:
  // In the second scene, the item keeper clicked: his bank shows.
  items::TVX_BankItemForm* OpenBank() {
    WalkEast();
    if (HasFatalFailure()) return nullptr;
    ClickSecondSceneNpc(mkdata::kItemKeeperIndex);
    if (HasFatalFailure()) return nullptr;
    items::TVX_BankItemForm* bank = items::CurrentBankWindow();
    EXPECT_TRUE(RunUntil([&] { return bank && bank->Visible && Me().BankItems[2].ItemId != 0; }, 400))
        << server_->TranscriptHex();
    AwaitEventOver();
    Frames(2);
    return bank;
  }
  // The question's OK, on whichever box asks it.
  void Confirm() {
    widgets::TQo_TalkMsgFormPlus* asking = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
          for (widgets::TQo_TalkMsgFormPlus* box : {form_->Windows().AskBox(), form_->Windows().TalkBox()})
            if (box && box->Visible && box->OkButton->Visible) asking = box;
          return asking != nullptr;
        },
        300))
        << server_->TranscriptHex();
    Click(*asking->OkButton);
  }
  uint32_t InBag(uint16_t itemId) {
    uint32_t n = 0;
    for (const actors::TThing& t : Me().Bag)
      if (t.ItemId == itemId) n += t.Count;
    return n;
  }
  uint32_t InBank(uint16_t itemId) {
    uint32_t n = 0;
    for (const actors::TBankThing& t : Me().BankItems)
      if (t.ItemId == itemId) n += t.Count;
    return n;
  }
  static uint8_t BankCellOf(const player::TPlayer& me, uint16_t itemId) {
    for (uint8_t cell = 1; cell <= 50; ++cell)
      if (me.BankItems[cell].ItemId == itemId) return cell;
    return 0;
  }
  static uint8_t BagCellOf(const player::TPlayer& me, uint16_t itemId) {
    for (uint8_t cell = 1; cell <= 50; ++cell)
      if (me.Bag[cell].ItemId == itemId) return cell;
    return 0;
  }
};

// The bank's two stacks taken out with the left arrow, then the armour and
// the sword put in with the right one and the armour taken out again: each
// stack moves whole, and the server's cells and the window's agree.
TEST_F(ProgramTownBank, WhatTheBankKeepsComesOutAndWhatIsStoredComesBack) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  items::TVX_BankItemForm* bank = OpenBank();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(bank, nullptr);
  player::TPlayer& me = Me();
  const uint32_t potions = InBag(mkdata::kDemoPotionId) + InBank(mkdata::kDemoPotionId);
  const uint32_t swords = InBag(mkdata::kDemoSwordId) + InBank(mkdata::kDemoSwordId);
  ASSERT_GT(InBank(mkdata::kDemoPotionId), 0u);

  Click(*bank->BankCells[1]);
  Click(*bank->BankCells[2]);
  Click(*bank->WithdrawButton);
  ASSERT_TRUE(RunUntil([&] { return me.BankItems[1].ItemId == 0 && me.BankItems[2].ItemId == 0; }, 300))
      << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return !bank->WithdrawPending; }, 100));
  EXPECT_EQ(InBag(mkdata::kDemoPotionId), potions);
  EXPECT_EQ(InBag(mkdata::kDemoSwordId), swords);
  EXPECT_EQ(bank->BankCells[1]->BusyState + bank->BankCells[2]->BusyState, 0) << "the marks cleared";
  Frames(2);

  // The 2 x 2 armour and the sword that came out, from the window's bag side.
  const uint8_t swordCell = BagCellOf(me, mkdata::kDemoSwordId);
  ASSERT_NE(swordCell, 0);
  Click(bank->Slot(testkit::kDemoArmourSlot));
  Click(bank->Slot(swordCell));
  Click(*bank->DepositButton);
  ASSERT_TRUE(RunUntil([&] { return InBank(mkdata::kDemoArmourId) == 1 && InBank(mkdata::kDemoSwordId) == 1; }, 300))
      << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return !bank->DepositPending; }, 100));
  EXPECT_EQ(me.Bag[testkit::kDemoArmourSlot].ItemId, 0);
  EXPECT_EQ(me.Bag[swordCell].ItemId, 0);
  // The armour covers its four bank cells.
  const uint8_t armourCell = BankCellOf(me, mkdata::kDemoArmourId);
  ASSERT_NE(armourCell, 0);
  for (const int covered : {0, 1, 5, 6})
    EXPECT_EQ(me.BankItems[static_cast<size_t>(armourCell + covered)].OwnerCell, armourCell) << covered;
  Frames(2);

  // Stored, it comes out again.
  Click(*bank->BankCells[armourCell]);
  Click(*bank->WithdrawButton);
  ASSERT_TRUE(RunUntil([&] { return InBag(mkdata::kDemoArmourId) == 1; }, 300)) << server_->TranscriptHex();
  EXPECT_EQ(InBank(mkdata::kDemoArmourId), 0u);
  EXPECT_EQ(me.BankItems[static_cast<size_t>(armourCell + 6)].OwnerCell, 0);
  EXPECT_EQ(InBag(mkdata::kDemoSwordId) + InBank(mkdata::kDemoSwordId), swords);
  EXPECT_EQ(InBag(mkdata::kDemoPotionId) + InBank(mkdata::kDemoPotionId), potions);
}

// The withdrawal area the keeper fills, opened from the role window's
// 提領區: its armour row, confirmed on the question, comes into the bag and
// leaves the list; then the potions' row the same way.
TEST_F(ProgramTownBank, TheWithdrawalAreasRowsComeIntoTheBag) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  items::TVX_BankItemForm* bank = OpenBank();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(bank, nullptr);
  Click(*bank->CloseButton);
  const uint32_t armours = InBag(mkdata::kDemoArmourId), potions = InBag(mkdata::kDemoPotionId);
  items::TQo_EquipForm2* role = OpenRoleWindowAfterTheWorldSteps();
  ASSERT_NE(role, nullptr);
  Click(*role->DepotButtons[0]);
  items::TObtItemForm* area = items::CurrentObtainedWindow();
  ASSERT_TRUE(RunUntil([&] { return area && area->Visible; }, 100));
  Frames(2);

  struct Row {
    uint16_t ItemId;
    uint32_t Before;
    uint8_t Count;
  };
  for (const Row& row : {Row{mkdata::kDemoArmourId, armours, 1}, Row{mkdata::kDemoPotionId, potions, 10}}) {
    SCOPED_TRACE(row.ItemId);
    // The row that holds it: the rows follow the places in order.
    int32_t line = 0;
    for (int32_t place = 1; place < items::kObtainedPlaces && area->Entries[place].ItemId != row.ItemId; ++place)
      if (area->Entries[place].ItemId != 0) ++line;
    const TRect rows = area->List->GetScreenRect();
    ClickAt(rows.Left + 40, rows.Top + 32 * line + 16);
    Confirm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return InBag(row.ItemId) == row.Before + row.Count; }, 300)) << server_->TranscriptHex();
    Frames(2);
    for (const items::TObtItemForm::TEntry& e : area->Entries) EXPECT_NE(e.ItemId, row.ItemId) << "off the list";
  }
}

// One of a bag stack dragged onto the role window's recycle bin and
// confirmed is gone from the bag; so is the armour worn, dragged there from
// its slot.
TEST_F(ProgramTownBank, TheRecycleBinTakesWhatIsThrownIn) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  items::TQo_EquipForm2* role = OpenRoleWindowAfterTheWorldSteps();
  ASSERT_NE(role, nullptr);
  Drag(Centre(role->Slot(testkit::kDemoFireworksSlot)), Centre(*role->DiscardButton));
  Confirm();
  ASSERT_FALSE(HasFatalFailure());
  // Without Ctrl, one of the three.
  ASSERT_TRUE(RunUntil([&] { return InBag(mkdata::kDemoFireworksId) == testkit::kDemoFireworksCount - 1u; }, 300))
      << server_->TranscriptHex();
  Frames(2);

  const uint8_t worn = testkit::kDemoArmourWornSlot;
  Drag(Centre(role->Slot(testkit::kDemoArmourSlot)), Centre(*role->EquipSlots[worn]));
  ASSERT_TRUE(RunUntil([&] { return me.MainEquip[worn].ItemId == mkdata::kDemoArmourId; }, 300))
      << server_->TranscriptHex();
  Frames(2);
  Drag(Centre(*role->EquipSlots[worn]), Centre(*role->DiscardButton));
  Confirm();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return me.MainEquip[worn].ItemId == 0; }, 300)) << server_->TranscriptHex();
  EXPECT_EQ(InBag(mkdata::kDemoArmourId), 0u) << "not back in the bag";
}

// The banker's account through his window: the purse's gold in, more than
// it held out again; the server keeps the account and the purse as the
// window shows them.
TEST_F(ProgramTownBank, TheBankersAccountKeepsWhatWasPutIn) {
  testkit::DemoOptions options;
  options.Doors = testkit::LoadSceneDoors(sample_->Path());
  const testkit::DemoRoleMemory demoRole = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript(options, demoRole));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitWorldStepsOver();
  ASSERT_FALSE(HasFatalFailure());
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  shops::TMoneyAccountForm& window = *shops::MoneyAccountForm();
  StandBeside(*actors::HumManage()->EventNpc(mkdata::kBankerIndex));
  ASSERT_TRUE(ClickEventNpc(mkdata::kBankerIndex));
  ASSERT_TRUE(RunUntil([&] { return window.Visible != 0; }, 300)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return me.BankGold == testkit::kDemoBankGold; }, 200));
  const int32_t gold = me.Gold, total = me.Gold + me.BankGold;
  window.DepositEditor->SetText(std::to_string(gold));
  Click(*window.DepositButton);
  ASSERT_TRUE(RunUntil([&] { return me.Gold == 0 && window.DepositPending == 0; }, 200)) << server_->TranscriptHex();
  window.WithdrawEditor->SetText(std::to_string(gold + 1000));
  Click(*window.WithdrawButton);
  ASSERT_TRUE(RunUntil([&] { return me.Gold == gold + 1000 && window.WithdrawPending == 0; }, 200))
      << server_->TranscriptHex();
  EXPECT_EQ(me.BankGold, total - gold - 1000);
  EXPECT_EQ(demoRole->BankGold, me.BankGold);
  EXPECT_EQ(demoRole->Gold, me.Gold);
}

}  // namespace
