// Selling to an NPC: which buyer takes which item, the marks the role window
// keeps, the sale body in slot order, the total, closing and reopening with
// marks, and every result notice of group 27.
#include "shops/stores/sale_to_npc_form.h"

#include <gtest/gtest.h>

#include "shops_fixture.h"

namespace shops::test {
namespace {

using testkit::Bytes;

class SaleTest : public ShopsTest {
 public:
  // Stocks the bag for every test: herbs in two slots, so that marks are seen to go by slot and
  // not by item, one piece of equipment, one item neither buyer takes, and a cheap stack.
  SaleTest() {
    Carry(3, kHerb, 2);
    Carry(12, kHerb, 7);
    Carry(20, kBlade, 1);
    Carry(30, kBound, 1);
    Carry(40, kPlain, 5);
  }
  // The mark lives in the role window's slot, not in the sale window, so this is where the tests
  // look for it.
  uint8_t State(int32_t slot) { return role_->Slot(slot).BusyState; }
  TWy_SaleToNpcForm sale_;
};

TEST_F(SaleTest, MarksSendSlotsInOrderThenTheBuyerKind) {
  ASSERT_TRUE(Receive(Bytes({27, 3})));
  ASSERT_TRUE(sale_.Visible);
  // Marked out of order on purpose: the body must list 3, 12, 40 whatever the order of the clicks.
  for (int32_t slot : {12, 3, 40}) sale_.ToggleSlot(slot);
  EXPECT_EQ(State(12), TWy_SaleToNpcForm::kSaleMark);
  // A marked slot cannot be dragged, so its item stays under the mark until the sale or an unmark.
  EXPECT_EQ(role_->Slot(12).Draggable, 0);
  // A mark sells the whole stack, so the total is 60 + 210 + 5 = 275.
  EXPECT_EQ(sale_.SaleTotal(), 2 * 30 + 7 * 30 + 5 * 1);
  Sent().clear();
  sale_.Sell();
  // The slots follow 27/2 with no count before them, and the last byte is the buyer kind, 1 for
  // the buyer opened by 27/3.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({27, 2, 3, 12, 40, 1})}));
  // The marks go as soon as the body is sent, without waiting for the result.
  for (int32_t slot : {3, 12, 40}) EXPECT_EQ(State(slot), 0) << slot;
  EXPECT_TRUE(sale_.Visible) << "the window stays open";
}

TEST_F(SaleTest, TotalFollowsMarksAndUnmarks) {
  ASSERT_TRUE(Receive(Bytes({27, 3})));
  sale_.ToggleSlot(12);
  EXPECT_EQ(sale_.SaleTotal(), 210);
  sale_.UnmarkSlot(12);
  EXPECT_EQ(sale_.SaleTotal(), 0);
  EXPECT_EQ(sale_.SelectedCount, 0);
  role_->Slot(3).BusyState = 5;
  sale_.ToggleSlot(3);
  EXPECT_EQ(State(3), 5) << "another busy state neither marks nor unmarks";
  EXPECT_EQ(LastNotice(), "");
}

TEST_F(SaleTest, WhichBuyerTakesWhat) {
  struct Case {
    int Opener;
    int32_t Slot;
    const char* Notice;
  };
  const Case cases[] = {
      {3, 20, "此Npc不收受此物品"}, {4, 20, ""}, {3, 30, "此物品不可賣給Npc"}, {4, 30, "此物品不可賣給Npc"},
      {4, 12, "此Npc不收受此物品"}, {3, 12, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "27/" << c.Opener << " slot " << c.Slot);
    rec_.Notices.clear();
    ASSERT_TRUE(Receive(Bytes({27, c.Opener})));
    sale_.ToggleSlot(c.Slot);
    EXPECT_EQ(LastNotice(), B(c.Notice));
    // An empty notice in the table means the item is taken, so the slot must carry the mark; with
    // a notice it must stay at 0.
    EXPECT_EQ(State(c.Slot), *c.Notice ? 0 : TWy_SaleToNpcForm::kSaleMark);
    // Hiding drops the mark, so a slot used by two cases starts unmarked in both.
    sale_.Hide();
  }
}

TEST_F(SaleTest, NoMarkOutlivesClosingOrReopening) {
  ASSERT_TRUE(Receive(Bytes({27, 3})));
  sale_.ToggleSlot(3);
  sale_.ToggleSlot(12);
  sale_.Hide();
  EXPECT_EQ(State(3), 0);
  EXPECT_EQ(State(12), 0);

  ASSERT_TRUE(Receive(Bytes({27, 3})));
  sale_.ToggleSlot(3);
  sale_.ToggleSlot(40);
  // The second opening comes without a Hide. Kept marks would offer herbs to the equipment buyer,
  // who refuses them when they are clicked.
  ASSERT_TRUE(Receive(Bytes({27, 4})));
  EXPECT_EQ(State(3), 0) << "an opening over marks clears them";
  EXPECT_EQ(State(40), 0);
  EXPECT_EQ(sale_.BuyerKind, TWy_SaleToNpcForm::kEquipmentBuyer);
}

TEST_F(SaleTest, ResultNotices) {
  struct Case {
    int Sub, Code;
    const char* Notice;
  };
  // Sub 1 answers a purchase and sub 2 a sale. Code 0 and the unlisted code 6 both stay silent, so
  // an unknown code shows no wrong text.
  const Case cases[] = {
      {1, 0, ""},
      {1, 1, "抱歉，你的金錢不夠喔！"},
      {1, 2, "抱歉，你的物品欄已經滿了！"},
      {1, 3, "抱歉，你買的數量物品欄放不下喔！"},
      {1, 4, "抱歉，交易失敗"},
      {1, 5, "身上空間不足"},
      {1, 6, ""},
      {2, 0, ""},
      {2, 1, "抱歉，你的金錢已經滿了！"},
      {2, 2, "抱歉，你的物品欄沒這物品喔！"},
      {2, 3, "抱歉，你所賣的物品沒有這麼多喔！"},
      {2, 4, "抱歉，交易失敗"},
      {2, 5, "身上空間不足"},
      {2, 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "27/" << c.Sub << " code " << c.Code);
    rec_.Notices.clear();
    ASSERT_TRUE(Receive(Bytes({27, c.Sub, c.Code})));
    EXPECT_EQ(LastNotice(), B(c.Notice));
  }
  EXPECT_FALSE(Receive(Bytes({27, 1}))) << "a result without its code is a faulty body";
}

}  // namespace
}  // namespace shops::test
