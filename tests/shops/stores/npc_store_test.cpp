// The NPC store: the goods rows and their stat lines, the cart's slots in both
// store kinds, the quantity dialog's limits, the half-price item, the
// purchase body and the step's answer on every way out.
#include "shops/stores/npc_store_form.h"

#include <gtest/gtest.h>

#include "platform/devices/input.h"
#include "shops_fixture.h"

namespace shops::test {
namespace {

using testkit::Bytes;

// Ctrl held with the left button is the press that asks for a quantity; the plain left press that
// Pick uses by default adds one piece.
constexpr uint8_t kCtrlLeft = platform::kCtrlDown | platform::kLeftDown;

class NpcStoreTest : public ShopsTest {
 public:
  // Goes through one whole mouse pick. ArmPick has to come first, because PickRow acts only on an
  // armed press and uses it up, so each call adds at most once.
  void Pick(int32_t row, uint8_t shift = platform::kLeftDown) {
    mouse_.ShiftState = shift;
    store_.ArmPick();
    store_.PickRow(row);
  }
  // The quantity dialog's OK with the typed number.
  void Type(const char* number) {
    // Works only on a dialog that a Ctrl pick has already opened. The text goes in as typed, so
    // out-of-range numbers reach the dialog's own check.
    dialog_.CountEditor->SetText(number);
    dialog_.Ok();
  }
  TWy_NpcStoreForm store_;
};

TEST_F(NpcStoreTest, RowsShowNamePriceAndStatLine) {
  OpenNpcStore(TWy_NpcStoreForm::kEquipmentStore, {kHerb, kPlain, kBlade, 12345});
  ASSERT_EQ(store_.RowItems, (std::vector<uint16_t>{kHerb, kPlain, kBlade})) << "an unknown id adds no row";
  const auto line = [this](int row) { return store_.GoodsList->Rows[size_t(row)].TextCells[3].Text; };
  EXPECT_EQ(line(0), "ATK: +5, " + B("抗射擊力: +3%"));
  EXPECT_EQ(line(1), B("解渴")) << "a value of 100 adds nothing; the description stands in";
  EXPECT_EQ(line(2), B("限制等級: 12"));
  // Cell 2 holds the price and cell 3 the stat line. The 7 is the same unit price that the cart
  // totals further down are built from.
  EXPECT_EQ(store_.GoodsList->Rows[0].TextCells[2].Text, "7");
  OpenNpcStore(TWy_NpcStoreForm::kGoodsStore, {kBlade});
  EXPECT_EQ(line(0), "") << "the goods store shows no level limit";
}

TEST_F(NpcStoreTest, SixtySinglePicksFillFortyNineThenEleven) {
  OpenNpcStore(TWy_NpcStoreForm::kGoodsStore, {kPlain, kHerb});
  for (int i = 0; i < 60; ++i) Pick(1);
  EXPECT_EQ(store_.CartCount, 2);
  // Single picks stop filling a slot at 49, one less than the quantity dialog allows. Picks 1 to
  // 49 go to slot 1, the 50th opens slot 2, and picks 50 to 60 leave 11 there.
  EXPECT_EQ(store_.CartSlots[1]->Count, 49);
  EXPECT_EQ(store_.CartSlots[2]->Count, 11);
  EXPECT_EQ(store_.Total, 60 * 7);
  store_.PickRow(1);
  EXPECT_EQ(store_.CartSlots[2]->Count, 11) << "a pick needs its mouse press";

  // Nine slots of 50 coins make 450, enough for the total of 420, so the purchase gets past the
  // money check.
  for (int32_t slot = 1; slot <= 9; ++slot) Carry(slot, kCoin, 50);
  Sent().clear();
  store_.Buy();
  ASSERT_EQ(Sent().size(), 2u);
  // After 27/1 comes the number of filled slots, then a pair for each: the goods row counted from
  // 1, and the quantity. The herb is row index 1, so it goes out as 2, once with 49 and once with
  // 11.
  EXPECT_EQ(Sent()[0], Bytes({27, 1, 2, 2, 49, 2, 11}));
  EXPECT_EQ(Sent()[1], Bytes({20, 9, 40})) << "the step is answered after the purchase";
  EXPECT_FALSE(store_.Visible);
}

TEST_F(NpcStoreTest, TheQuantityDialogOnCtrl) {
  OpenNpcStore(TWy_NpcStoreForm::kGoodsStore, {kHerb});
  Pick(0, kCtrlLeft);
  ASSERT_TRUE(dialog_.Visible);
  Type("50");
  EXPECT_EQ(store_.CartSlots[1]->Count, 50) << "a fresh slot takes 50";
  EXPECT_FALSE(dialog_.Visible);
  Pick(0, kCtrlLeft);
  Type("51");
  EXPECT_EQ(store_.CartCount, 1) << "51 finds no slot";
  EXPECT_FALSE(dialog_.Visible);
  Pick(0, kCtrlLeft);
  // Unlike 51, which closes the dialog without adding, 300 leaves it open. That is why the 0 below
  // is typed without another pick.
  Type("300");
  EXPECT_EQ(store_.CartCount, 1);
  EXPECT_TRUE(dialog_.Visible) << "300 keeps the dialog";
  Type("0");
  EXPECT_EQ(store_.CartCount, 1) << "a quantity of 0 is refused";
}

TEST_F(NpcStoreTest, EquipmentTakesOneSlotPerPieceAndTenAtMost) {
  OpenNpcStore(TWy_NpcStoreForm::kEquipmentStore, {kBlade});
  // At 100 apiece, ten picks fill the ten slots and make 1000.
  for (int i = 0; i < 11; ++i) Pick(0);
  EXPECT_EQ(store_.CartCount, 10);
  EXPECT_EQ(store_.Total, 1000) << "the eleventh pick is ignored";
  store_.RemoveFromCart(4);
  // Slots do not close up after a removal. If they did, this second call would take the next piece
  // and leave 8 in the cart and a total of 800.
  store_.RemoveFromCart(4);
  EXPECT_EQ(store_.CartCount, 9) << "an empty slot's right click changes nothing";
  EXPECT_EQ(store_.Total, 900);
}

TEST_F(NpcStoreTest, TheHalfPriceItemAndTheMoneyCheck) {
  OpenNpcStore(TWy_NpcStoreForm::kGoodsStore, {kBlade, kHerb});
  Pick(0);
  Pick(1);
  // The blade costs 100 and the herb 7. The coins carried below come to 50 + 3 = 53, short of 107
  // but exactly enough once the coupon is in the bag.
  ASSERT_EQ(store_.Total, 107);
  Carry(1, kCoin, 50);
  Carry(2, kCoin, 3);
  Sent().clear();
  store_.Buy();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), B("身上的銀幣數量不足"));
  EXPECT_TRUE(store_.Visible) << "the cart stays";

  Carry(3, kCoupon, 1);
  // Half of 107 is 53.5, and the fraction is dropped.
  EXPECT_EQ(store_.MoneyNeeded(), 53);
  store_.Buy();
  ASSERT_EQ(rec_.SecondNotices.size(), 1u);
  EXPECT_EQ(rec_.SecondNotices[0].Text, B("你亮出採購令大肆採購"));
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({27, 1, 2, 1, 1, 2, 1}), Bytes({20, 9, 40})}));
}

TEST_F(NpcStoreTest, EveryWayOutAnswersTheStep) {
  for (const char* way : {"close", "small close", "escape"}) {
    SCOPED_TRACE(way);
    OpenNpcStore(TWy_NpcStoreForm::kGoodsStore, {kHerb});
    Sent().clear();
    if (std::string(way) == "close")
      store_.CloseButton->OnClick();
    else if (std::string(way) == "small close")
      store_.CloseSmallButton->OnClick();
    else
      store_.Hide();
    // Comparing the whole list also catches a way out that answers twice, for instance once from
    // the button and once more from hiding.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({20, 9, 40})}));
  }
}

TEST_F(NpcStoreTest, AStepWhileOpenEmptiesTheCartWithTheList) {
  OpenNpcStore(TWy_NpcStoreForm::kGoodsStore, {kPlain, kHerb});
  // Row 1 exists only in the first list. The second has a single row, so a cart slot that survived
  // the reopening would point past its end.
  Pick(1);
  OpenNpcStore(TWy_NpcStoreForm::kGoodsStore, {kHerb});
  EXPECT_EQ(store_.CartCount, 0);
  EXPECT_EQ(store_.CartRow[1], 0) << "no slot points at a row of the old list";
}

}  // namespace
}  // namespace shops::test
