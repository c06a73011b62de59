// Buying from another player's item stall: the goods rows (card first, six
// at most), moving pieces into the selection by a click or a quantity, the
// single-piece price, the quantity dialog on Ctrl, and the purchase body or
// its silent refusals.
#include <gtest/gtest.h>

#include "../items/items_fixture.h"
#include "items/role_window/role_window.h"
#include "items/windows/throw_num_menu.h"
#include "platform/devices/input.h"
#include "testkit/bytes.h"
#include "testkit/widget_harness.h"
#include "trade/stall_buy_form.h"
#include "trade/trade_seams.h"

namespace trade {
namespace {

using items::test::kArmour;
using items::test::kPotion;
using testkit::Bytes;

class PurchaseTest : public items::test::ItemsTest {
 public:
  PurchaseTest() {
    RegisterStallGoodsMessages(connect_);
    role_ = std::make_unique<items::TQo_EquipForm2>();
    P().Gold = 1000;
  }
  void Goods(std::vector<net::StallGoods::Goods> offered, int32_t cardPrice = 0) {
    net::StallGoods goods{
        .SellerId = 4321, .CardDays = 30, .CardPoints = 0, .CardPrice = cardPrice, .Offered = std::move(offered)};
    ASSERT_TRUE(Receive(goods.Encode()));
  }
  static net::StallGoods::Goods Row(uint8_t slot, uint16_t id, uint8_t count, int32_t price) {
    return {.Slot = slot, .ItemId = id, .Count = count, .Price = price, .Echo = 0x10007};
  }
  void Pick(int32_t row, uint8_t shift) {
    mouse_.ShiftState = shift;
    form_.ListMouseDown();
    form_.RowPicked(row);
  }

  testkit::RecordingPointer mouse_;
  testkit::UsePointer pointer_{mouse_};
  std::unique_ptr<items::TQo_EquipForm2> role_;
  items::TNB_ThrowThingNumMenu dialog_;
  TWy_BuyItemStallForm form_;
  TTradeServices trade_;
  base::ScopedService<seams::Trade> t_{trade_};
};

TEST_F(PurchaseTest, RowsTakeTheCardAndFiveGoods) {
  std::vector<net::StallGoods::Goods> seven;
  for (uint8_t i = 1; i <= 7; ++i) seven.push_back(Row(i, kPotion, 5, 10));
  Goods(seven, 500);
  EXPECT_EQ(form_.RowCount, 6u);
  EXPECT_EQ(form_.GoodsList->Count(), 6);
  EXPECT_EQ(form_.Rows[0].ItemId, TWy_BuyItemStallForm::kCardItem);
  EXPECT_EQ(form_.GoodsList->Rows[0].TextCells[1].Text, B("Tamsk儲值卡30天"));
  // An item the table does not hold ends the reading at its row.
  Goods({Row(1, kPotion, 5, 10), Row(2, 12345, 1, 10), Row(3, kPotion, 1, 10)});
  EXPECT_EQ(form_.RowCount, 2u);
  // Equipment enhanced past the bonus table faults: the reading ends there.
  net::StallGoods::Goods sword = Row(2, items::test::kSword, 1, 10);
  sword.PlusLevel = 11;
  net::StallGoods bad{.SellerId = 4321,
                      .CardDays = 0,
                      .CardPoints = 0,
                      .CardPrice = 0,
                      .Offered = {Row(1, kPotion, 5, 10), sword, Row(3, kPotion, 1, 10)}};
  EXPECT_FALSE(Receive(bad.Encode()));
  EXPECT_EQ(form_.RowCount, 2u);
  EXPECT_EQ(form_.GoodsList->Count(), 1) << "no blank row for the faulted goods";
  EXPECT_EQ(form_.GoodsList->Rows[0].TextCells[3].Text, "10");
}

TEST_F(PurchaseTest, QuantitiesMoveIntoOneSelectionSlot) {
  Goods({Row(4, kPotion, 50, 10), Row(5, kArmour, 3, 9999999), Row(6, kArmour, 3, 9999998)});
  struct Step {
    int32_t Row, Count;
    bool Moved;
    int32_t Remaining;
  };
  for (const Step& s : {Step{0, 30, true, 20}, Step{0, 30, false, 20}, Step{0, 20, true, 0}, Step{1, 2, false, 3},
                        Step{1, 1, true, 2}, Step{2, 3, true, 0}}) {
    EXPECT_EQ(form_.MoveToSelection(s.Row, s.Count), s.Moved) << s.Row << " " << s.Count;
    EXPECT_EQ(form_.Rows[size_t(s.Row)].Count, s.Remaining);
  }
  EXPECT_EQ(form_.Selection[1]->Count, 50);
  EXPECT_EQ(form_.Selection[2]->Count, 1);
  form_.SelectionRightClick(1);
  EXPECT_EQ(form_.Rows[0].Count, 50) << "the pieces go back";
  EXPECT_EQ(form_.Selection[1]->ItemId, 0);
}

// The unit price is signed: one with its top bit set is below 9,999,999, so
// its goods move several pieces at a time, and its row shows it negative.
TEST_F(PurchaseTest, ASignedPriceReadsNegative) {
  Goods({Row(4, kPotion, 5, -1)});
  EXPECT_EQ(form_.Rows[0].Price, -1);
  EXPECT_EQ(form_.GoodsList->Rows[0].TextCells[3].Text, "-1");
  EXPECT_TRUE(form_.MoveToSelection(0, 3));
  EXPECT_EQ(form_.Rows[0].Count, 2);
}

TEST_F(PurchaseTest, CtrlWithAClickAsksTheQuantity) {
  Goods({Row(4, kPotion, 12, 10)});
  for (uint8_t shift : {uint8_t{12}, uint8_t{20}}) {
    dialog_.Hide();
    Pick(0, shift);
    EXPECT_TRUE(dialog_.Visible) << int(shift);
    EXPECT_EQ(dialog_.Mode, items::TNB_ThrowThingNumMenu::kStallBuy);
    EXPECT_EQ(dialog_.CountEditor->Text, "12");
  }
  dialog_.CountEditor->SetText("51");
  dialog_.Ok();
  EXPECT_EQ(form_.Rows[0].Count, 12) << "above 50 moves nothing";
  dialog_.CountEditor->SetText("5");
  dialog_.Ok();
  EXPECT_EQ(form_.Rows[0].Count, 7);
  dialog_.Hide();
  Pick(0, platform::kCtrlDown | platform::kShiftDown | platform::kLeftDown);
  EXPECT_FALSE(dialog_.Visible);
  EXPECT_EQ(form_.Rows[0].Count, 6) << "Ctrl and Shift move one piece";
}

TEST_F(PurchaseTest, ThePurchaseBodyOrNothing) {
  Goods({Row(3, kPotion, 5, 40), Row(8, kArmour, 2, 15)});
  form_.MoveToSelection(0, 2);
  form_.BuyClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 33, 0xE1, 0x10, 0, 0, 3, 2, 0x31, 0x75, 7, 0, 0, 0})});
  EXPECT_FALSE(form_.Visible);

  // Money short: the notice; a bag without room: nothing at all.
  Goods({Row(3, kPotion, 5, 600)});
  form_.MoveToSelection(0, 2);
  Sent().clear();
  form_.BuyClick();
  EXPECT_EQ(LastNotice(), B("身上金錢不足夠"));
  EXPECT_TRUE(Sent().empty());
  for (int s = 1; s <= 50; ++s) Put(s, items::test::kSword, 1);
  role_->CopyFromRoleWindow();
  Goods({Row(8, kArmour, 2, 15)});
  form_.MoveToSelection(0, 1);
  rec_.Notices.clear();
  form_.BuyClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(rec_.Notices.empty());
}

}  // namespace
}  // namespace trade
