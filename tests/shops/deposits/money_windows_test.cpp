// The bank money window and the city warehouse: the amounts each direction
// may send, the pending answers, the marked slots' body and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "shops/deposits/money_account_form.h"
#include "shops/deposits/ware_menu.h"
#include "shops_fixture.h"

namespace shops::test {
namespace {

using testkit::Bytes;

class BankTest : public ShopsTest {
 public:
  // The window member exists before this body runs, so the opening answer {29, 5} finds it. EXPECT
  // stands here because gtest's ASSERT macros return from the function, which a constructor does
  // not allow.
  BankTest() {
    P().Gold = 5000;
    P().BankGold = 8000;
    EXPECT_TRUE(Receive(Bytes({29, 5})));
  }
  void Withdraw(const std::string& amount) {
    bank_.WithdrawEditor->SetText(amount);
    bank_.WithdrawClick();
  }
  void Deposit(const std::string& amount) {
    bank_.DepositEditor->SetText(amount);
    bank_.DepositClick();
  }
  TMoneyAccountForm bank_;
};

// The amount goes out as four bytes, low byte first: 8000 is 0x1F40, sent as 40 1F 00 00, and 5000
// is 0x1388, sent as 88 13 00 00.
TEST_F(BankTest, ExactlyTheAccountIsSentOneMoreRefused) {
  ASSERT_TRUE(bank_.Visible);
  Sent().clear();
  Withdraw("8001");
  EXPECT_EQ(LastNotice(), B("你戶頭裡沒有這麼多的錢，無法提領"));
  EXPECT_TRUE(Sent().empty());
  Withdraw("8000");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({29, 1, 0x40, 0x1F, 0, 0})}));
  EXPECT_EQ(bank_.WithdrawEditor->Text, "8000") << "the amount stays";
  // The withdrawal is answered before the deposit half starts. The answer carries no amounts and
  // leaves the purse at 5000, which the 5001 and 5000 bounds below rely on.
  ASSERT_TRUE(Receive(Bytes({29, 7})));
  Deposit("5001");
  EXPECT_EQ(LastNotice(), B("你沒有這麼多的現金在身上，無法存放"));
  Deposit("5000");
  EXPECT_EQ(LastSent(), Bytes({29, 2, 0x88, 0x13, 0, 0}));
}

TEST_F(BankTest, AmountsThatSendNothing) {
  // ParseAmount has one answer for empty, malformed, negative and too large text: 0, which the
  // buttons take as nothing to send. Eight digits are already too many.
  for (const char* text : {"", "0", "abc", "10000000", "-5"})
    EXPECT_EQ(TMoneyAccountForm::ParseAmount(text), 0) << text;
  EXPECT_EQ(TMoneyAccountForm::ParseAmount("9999999"), 9999999);
  P().Gold = 9999999;
  Sent().clear();
  Withdraw("1");
  EXPECT_TRUE(Sent().empty()) << "a full purse makes 領出 silent";
  // The purse covers the deposit of 1, so the full account is the sole reason for the silence.
  P().Gold = 10;
  P().BankGold = 9999999;
  Deposit("1");
  EXPECT_TRUE(Sent().empty()) << "a full account makes 存入 silent";
  EXPECT_EQ(LastNotice(), "");
}

TEST_F(BankTest, SilentUntilTheAnswerAcrossAReopen) {
  Deposit("100");
  ASSERT_EQ(Sent().size(), 1u);
  bank_.CloseClick();
  EXPECT_EQ(bank_.DepositEditor->Text, "0") << "hiding clears the amounts";
  // Reopening does not forget the pending request; it takes the deposit's answer {29, 8} to free
  // the buttons.
  ASSERT_TRUE(Receive(Bytes({29, 5})));
  Deposit("100");
  Withdraw("100");
  EXPECT_EQ(Sent().size(), 1u) << "a pending deposit silences both buttons";
  ASSERT_TRUE(Receive(Bytes({29, 8})));
  Withdraw("100");
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(BankTest, AmountTexts) {
  // Amounts are padded with blanks on the left to seven characters, and a longer number is kept
  // whole rather than cut.
  EXPECT_EQ(TMoneyAccountForm::AmountText(1234), "   1234");
  EXPECT_EQ(TMoneyAccountForm::AmountText(123456789), "123456789");
  P().BankGold = 77;
  services_.RefreshMoneyAmounts();
  EXPECT_EQ(bank_.BankText, "     77");
  EXPECT_TRUE(services_.MoneyWindowShown());
}

class WarehouseTest : public ShopsTest {
 public:
  // Slot 7 and warehouse slot 4 hold the same item, so the tests can show it refused in one
  // direction and accepted in the other. Refresh comes last because the cells show what it copied
  // from the bag and the warehouse.
  WarehouseTest() {
    Put(1, kHerb, 3);
    Put(50, kPlain, 2);
    Put(7, kBoxed, 1);
    P().CityStoreItems[4].ItemId = kBoxed;
    P().CityStoreItems[4].Count = 1;
    ware_.Refresh();
  }
  void Press(TNB_WareImage* cell) { cell->MouseDown(platform::kLeftDown, 0, 0); }
  TNB_WareMenu ware_;
};

// The body lists slots in ascending order, not in the order pressed: 50, 1 and 9 become 1, 50. It
// has no quantities, so slot 1 goes with its whole stack of three.
TEST_F(WarehouseTest, MarkedSlotsInOrder) {
  ASSERT_TRUE(Receive(Bytes({23, 46})));
  Press(ware_.BagCells[50]);
  Press(ware_.BagCells[1]);
  Press(ware_.BagCells[9]);
  Sent().clear();
  ware_.PutInClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({23, 34, 1, 50})})) << "the empty cell is left out";
  EXPECT_EQ(ware_.BagCells[1]->Mark, 0);
  Press(ware_.WareCells[4]);
  EXPECT_EQ(ware_.WareCells[4]->Mark, 1) << "warehouse items are never refused";
  ware_.TakeOutClick();
  EXPECT_EQ(LastSent(), Bytes({23, 35, 4}));
}

TEST_F(WarehouseTest, RefusalsAndEmptyRequests) {
  Press(ware_.BagCells[7]);
  EXPECT_EQ(ware_.BagCells[7]->Mark, 0);
  EXPECT_EQ(LastNotice(), B("該物品不能放置在城池倉庫"));
  // An empty cell takes a mark without a notice; it is dropped when the request is built, and a
  // request without slots is not sent.
  Press(ware_.BagCells[9]);
  Sent().clear();
  ware_.PutInClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ware_.BagCells[9]->Mark, 0) << "the arrow clears the mark it did not send";
}

// Esc hides it as any window (the close button's hint names it): the script
// step that opened it ends as by the buttons, or the script waits for good.
TEST_F(WarehouseTest, EveryCloseEndsTheScriptStep) {
  ASSERT_TRUE(ware_.IsEscClosable());
  // The Esc row calls Hide through the base widget type, as a caller that knows no warehouse
  // would; the other two go through the buttons' own handlers.
  const std::vector<std::pair<const char*, std::function<void()>>> closes = {
      {"Esc", [this] { static_cast<widgets::TQo_GrBasic&>(ware_).Hide(); }},
      {"關閉", [this] { ware_.CloseButton->OnClick(); }},
      {"x", [this] { ware_.CloseSmallButton->OnClick(); }},
  };
  for (const auto& [name, close] : closes) {
    ASSERT_TRUE(Receive(Bytes({23, 46})));
    // Reset after the window opens, so the count of 1 belongs to this close alone and a close that
    // ended the step twice would show.
    events_.StepDone = 0;
    close();
    EXPECT_FALSE(ware_.Visible) << name;
    EXPECT_EQ(events_.StepDone, 1) << name;
  }
  events_.StepDone = 0;
  ware_.Hide();
  EXPECT_EQ(events_.StepDone, 0) << "a hidden warehouse ends no step";
}

TEST_F(WarehouseTest, AReopenStartsUnmarkedAndEmptiedSlotsLoseTheirMarks) {
  Press(ware_.BagCells[1]);
  Press(ware_.WareCells[4]);
  ware_.CloseClick();
  ASSERT_TRUE(Receive(Bytes({23, 46})));
  EXPECT_EQ(ware_.BagCells[1]->Mark, 0);
  EXPECT_EQ(ware_.WareCells[4]->Mark, 0);
  Press(ware_.BagCells[50]);
  // A freshly built thing stands for an emptied slot. Refresh has to drop the mark along with the
  // item, or the mark would pass to whatever lands in the slot next.
  P().Bag[50] = actors::TThing(50);
  ware_.Refresh();
  EXPECT_EQ(ware_.BagCells[50]->Mark, 0);
  EXPECT_EQ(ware_.BagCells[50]->ItemId, 0);
}

}  // namespace
}  // namespace shops::test
