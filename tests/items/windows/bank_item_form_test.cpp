// The item bank window: marking cells on both sides and the two requests.
#include "items/windows/bank_item_form.h"

#include "items/bag/bag_busy.h"
#include "items_fixture.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/trade/money_messages.h"
#include "seams/events_item_windows.h"
#include "seams/housing_leisure.h"
#include "testkit/bytes.h"

namespace items::test {
namespace {

using testkit::Bytes;

// One object answers for both services, so a test can choose who opened the bank and count how
// often the script was told to go on.
struct Closing : seams::EventsItemWindows, seams::HousingLeisure {
  void ContinueScript() override { ++Continued; }
  bool BankOpenedByMaid() override { return ByMaid; }
  int Continued = 0;
  bool ByMaid = false;
};

class BankWindowTest : public ItemsTest {
 public:
  BankWindowTest() {
    net::RegisterHouseFeatureMessages(connect_);
    net::RegisterMoneyMessages(connect_);
    Put(3, kPotion, 5);
    Put(7, kSword, 1);
  }
  TVX_BankItemForm bank_;
  // Declared ahead of the two service scopes, which are destroyed before it and so never refer to
  // a dead object.
  Closing closing_;
  base::ScopedService<seams::EventsItemWindows> e_{closing_};
  base::ScopedService<seams::HousingLeisure> h_{closing_};
};

// Cell 7 is marked before cell 3, yet the request lists 3 first: the order comes from the cell
// numbers, not from the clicks.
TEST_F(BankWindowTest, MarkedBagCellsDepositInAscendingOrder) {
  bank_.Show();
  bank_.SelectDeposit(7);
  bank_.SelectDeposit(3);
  EXPECT_EQ(BagBusy(7), kBankBusy);
  bank_.Deposit();
  ASSERT_EQ(Sent().size(), 1u);
  // After 30 and 2 comes one byte for each marked cell. A withdrawal has the same form with 1 in
  // second place.
  EXPECT_EQ(Sent()[0], Bytes({30, 2, 3, 7}));
  EXPECT_TRUE(bank_.DepositPending);
  // While a deposit is pending withdraw does nothing; deposit sends again.
  bank_.SelectWithdraw(4);
  bank_.Withdraw();
  EXPECT_EQ(Sent().size(), 1u);
  bank_.Deposit();
  EXPECT_EQ(Sent().size(), 2u);
  // The answer clears the deposit side only.
  ASSERT_TRUE(Receive(Bytes({30, 7})));
  EXPECT_FALSE(bank_.DepositPending);
  EXPECT_EQ(BagBusy(3), 0);
  EXPECT_EQ(bank_.DepositMarks[3], 0);
  // The bank mark outlives both the blocked withdrawal and the deposit's answer, so the next
  // Withdraw sends cell 4 without its being marked again.
  EXPECT_EQ(bank_.BankCells[4]->BusyState, kBankBusy);
  bank_.Withdraw();
  EXPECT_EQ(Sent().back(), Bytes({30, 1, 4}));
  ASSERT_TRUE(Receive(Bytes({30, 6})));
  EXPECT_EQ(bank_.BankCells[4]->BusyState, 0);
  EXPECT_FALSE(bank_.WithdrawPending);
}

TEST_F(BankWindowTest, NothingMarkedSendsNothing) {
  bank_.Withdraw();
  bank_.Deposit();
  EXPECT_TRUE(Sent().empty());
  // Withdraw was called first, so its notice, about the left side, comes first; the one about the
  // right side belongs to Deposit.
  ASSERT_EQ(rec_.Notices.size(), 2u);
  EXPECT_EQ(rec_.Notices[0].Text, B("請在左側選擇想要提領的物品"));
  EXPECT_EQ(rec_.Notices[1].Text, B("請在右側選擇想要儲存的物品"));
}

TEST_F(BankWindowTest, MarkingARefusedOrBusyCellChangesNothing) {
  struct Case {
    // A null Notice skips the text check; that row asks instead that the other window's busy state
    // 4 is still there after the right press.
    const char* Name;
    uint16_t Id;
    std::function<void(BankWindowTest&)> Setup;
    const char* Notice;
  };
  const Case cases[] = {
      {"flag bit 0x0020", kNoStore, [](BankWindowTest&) {}, "此物品不得存放"},
      {"in use", kPotion, [](BankWindowTest& t) { t.P().Bag[9].InUse = 1; }, "請先將東西收起來，才可以存入！"},
      {"a stall's cell", kPotion, [](BankWindowTest&) { SetBagBusy(9, 4); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    rec_.Notices.clear();
    // Every row reuses cell 9. Setup has to come after this reset, which would otherwise wipe the
    // InUse flag or the busy state it sets.
    P().Bag[9] = {};
    I().Grid().Clear();
    SetBagBusy(9, 0);
    Put(9, c.Id, 1);
    c.Setup(*this);
    bank_.SelectDeposit(9);
    EXPECT_EQ(bank_.DepositMarks[9], 0);
    if (c.Notice) {
      EXPECT_EQ(LastNotice(), B(c.Notice));
    }
    bank_.UnselectDeposit(9);  // a right press on another window's state leaves it
    if (!c.Notice) {
      EXPECT_EQ(BagBusy(9), 4);
    }
  }
}

TEST_F(BankWindowTest, HidingClearsTheBagSideAndLetsTheScriptGoOn) {
  bank_.Show();
  bank_.SelectDeposit(3);
  bank_.SelectWithdraw(2);
  bank_.Hide();
  EXPECT_EQ(BagBusy(3), 0);
  // Hide frees the bag cell but leaves the bank side marked; that mark goes only with the next
  // Show, checked at the end.
  EXPECT_EQ(bank_.BankCells[2]->BusyState, kBankBusy);
  EXPECT_EQ(closing_.Continued, 1);
  // With the maid as opener, Hide sends 76, 250, 0, and does so even though the window was already
  // hidden.
  closing_.ByMaid = true;
  bank_.Hide();
  EXPECT_EQ(Sent().back(), Bytes({76, 250, 0}));
  bank_.Show();
  EXPECT_EQ(bank_.BankCells[2]->BusyState, 0);
}

TEST_F(BankWindowTest, TheServerOpensIt) {
  ASSERT_TRUE(Receive(Bytes({29, 6})));
  EXPECT_TRUE(bank_.Visible);
}

}  // namespace
}  // namespace items::test
