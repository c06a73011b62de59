// The NPC interaction shop and the single-stack sale window: the shared
// quantity rules, the answers and close of the interaction window, its buy
// and pick (the gift route through the receiver dialog), and the sale
// window's filter, selection and requests. Each sends only its own record.
#include <gtest/gtest.h>

#include "actors/messages/player_cache.h"
#include "shops/shop_context.h"
#include "shops/stores/inter_form.h"
#include "shops/stores/thing_sale_form.h"
#include "shops_fixture.h"
#include "widgets/lists/img_list_box.h"

namespace shops {
namespace {

using testkit::Bytes;

// Extends the shop fixture with the five windows under test. No test hands one window to another,
// yet a click in one reads or changes its neighbours, so all five must be alive together for the
// cross-window checks to work.
class NpcInteractionTest : public test::ShopsTest {
 public:
  // Runs after the base fixture and the windows are built. Anything recorded up to then is
  // dropped, because the tests compare the whole list of sent records.
  NpcInteractionTest() {
    Sent().clear();
    rec_.Notices.clear();
  }
  // The interaction window armed with goods row `row` chosen.
  void Arm(int32_t row) {
    // Rows are numbered from 1 as in the sent record, while the list counts from 0: row 2 becomes
    // index 1.
    inter_.Goods->AddIconLine("a", "");
    inter_.Goods->AddIconLine("b", "");
    inter_.Goods->SetChosen(row - 1);
    inter_.BuyArmed = 1;
    inter_.Show();
  }

  TInterForm inter_;
  TThingBuyQForm buyQ_;
  TVH_SendLoverForm lover_;
  TThingSaleForm sale_;
  TThingSaleQForm saleQ_;
};

TEST_F(NpcInteractionTest, TheQuantityRules) {
  enum class Op { None, Up, Down };
  struct Case {
    const char* Text;
    Op Do;
    const char* After;
    int32_t Value;
  };
  // Each case gives the typed text, the button, the text afterwards and the value read. 1250 is
  // the highest quantity accepted; 1251 reads as 0 but its text stays. A button first takes
  // unusable text as 0, so Up turns "abc" into 1 and Down leaves 1251 at 0.
  const Case cases[] = {
      {"1250", Op::None, "1250", 1250}, {"1251", Op::None, "1251", 0},
      {"0", Op::None, "0", 0},          {"", Op::None, "", 0},
      {"abc", Op::Up, "1", 1},          {"0", Op::Up, "1", 1},
      {"1250", Op::Up, "1250", 1250},   {"7", Op::Up, "8", 8},
      {"7", Op::Down, "6", 6},          {"1", Op::Down, "0", 0},
      {"0", Op::Down, "0", 0},          {"1251", Op::Down, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " " + std::to_string(static_cast<int>(c.Do)));
    TQuantityBox& box = *inter_.QuantityBox;
    box.Editor->SetText(c.Text);
    if (c.Do == Op::Up) box.UpButton->OnClick();
    if (c.Do == Op::Down) box.DownButton->OnClick();
    EXPECT_EQ(box.Editor->Text, c.After);
    EXPECT_EQ(box.Value(), c.Value);
  }
}

TEST_F(NpcInteractionTest, BuyingSendsTheChosenRowInByteSizedRecords) {
  inter_.BuyClick();
  EXPECT_TRUE(Sent().empty()) << "not armed";
  Arm(2);
  inter_.QuantityBox->Editor->SetText("600");
  inter_.BuyClick();
  // After 27, 1 comes the number of pairs, then row and amount for each. An amount must fit in one
  // byte, so 600 is split into 255 + 255 + 90, three pairs for row 2.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({27, 1, 3, 2, 255, 2, 255, 2, 90})});
  EXPECT_EQ(inter_.BuyQuantity, 600);
  Sent().clear();
  inter_.QuantityBox->Editor->SetText("0");
  inter_.BuyClick();
  EXPECT_TRUE(Sent().empty()) << "quantity 0 is refused";
  // A pick buys exactly one piece and ignores the quantity box, which still holds the refused 0.
  inter_.PickRow();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({27, 1, 1, 2, 1})});
  Sent().clear();
  inter_.Place = 12001;
  inter_.StepWord = 22;
  inter_.PickRow();
  EXPECT_TRUE(Sent().empty()) << "a pick there buys nothing";
  // With this place and step, the purchase goes through the quantity dialog: it takes the amount
  // from its own box and the row from the interaction window, where row 2 is still chosen.
  buyQ_.QuantityBox->Editor->SetText("3");
  buyQ_.BuyButton->OnClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({27, 1, 1, 2, 3})});
}

TEST_F(NpcInteractionTest, AnswersAndCloseReleaseTheStep) {
  Arm(1);
  inter_.Answers[3]->OnClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({20, 9, 23})});
  EXPECT_FALSE(inter_.Visible);
  // The answer hid the window, so it is armed and shown again before the close button is tried.
  Arm(1);
  inter_.QuantityBox->Editor->SetText("9");
  lover_.Show();
  buyQ_.Show();
  Sent().clear();
  inter_.CloseSmallButton->OnClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({20, 9, 40})});
  EXPECT_FALSE(inter_.Visible || lover_.Visible || buyQ_.Visible);
  EXPECT_EQ(inter_.BuyArmed, 0);
  EXPECT_EQ(inter_.QuantityBox->Editor->Text, "1");
  EXPECT_EQ(inter_.Goods->ChosenIndex, -1);
}

// Esc closes only the receiver dialog and the sale window; the interaction
// window and both quantity dialogs wait for their own buttons.
TEST_F(NpcInteractionTest, EscClosesOnlyTheReceiverAndTheSaleWindow) {
  const std::pair<const widgets::TQo_GrBasic*, bool> cases[] = {
      {&inter_, false}, {&buyQ_, false}, {&saleQ_, false}, {&lover_, true}, {&sale_, true}};
  for (const auto& [window, closable] : cases) EXPECT_EQ(window->IsEscClosable(), closable) << window->Name;
}

TEST_F(NpcInteractionTest, TheGiftGoesToANamedPlayerOnline) {
  actors::TWHumManage world;
  actors::SetWHumManage(&world);
  Arm(1);
  // This place and step turn a purchase into a gift: the buy click only opens the receiver dialog
  // and sends nothing yet.
  inter_.Place = 12911;
  inter_.StepWord = 6;
  inter_.BuyClick();
  EXPECT_TRUE(lover_.Visible);
  EXPECT_TRUE(Sent().empty());
  lover_.NameEditor->SetText("nobody");
  lover_.OkButton->OnClick();
  EXPECT_EQ(LastNotice(), B("對方不在線上"));
  EXPECT_TRUE(Sent().empty());
  P().Id = 0x01020304;
  P().Name = "me";
  lover_.NameEditor->SetText("me");
  // The quantity is changed after the buy click and still counts, since it is read when the
  // receiver is confirmed.
  inter_.QuantityBox->Editor->SetText("2");
  lover_.OkButton->OnClick();
  // The receiver goes out first, with the id's low byte leading (0x01020304 as 4, 3, 2, 1), then
  // the purchase of two pieces of row 1.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({25, 31, 4, 3, 2, 1}), Bytes({27, 1, 1, 1, 2})}));
  EXPECT_FALSE(lover_.Visible);
  inter_.BuyArmed = 0;
  Sent().clear();
  lover_.OkButton->OnClick();
  EXPECT_TRUE(Sent().empty()) << "only while the interaction window is armed";
  // The manager is a local object, so the global pointer must be reset before it goes out of
  // scope.
  actors::SetWHumManage(nullptr);
}

TEST_F(NpcInteractionTest, TheSaleWindowFiltersSelectsAndSellsOneSlot) {
  Put(2, test::kHerb, 20);
  Put(4, test::kBound, 1);
  Put(7, test::kBlade, 1);
  sale_.Show();
  sale_.RefreshSlots();
  EXPECT_EQ(sale_.Slots[4]->ItemId, test::kBound) << "no class list: every item shows";
  EXPECT_EQ(sale_.Slots[2]->Hint, B("藥草 30金"));
  // Both items' classes are listed, so slot 4 can only be emptied by the item's own flag, not by
  // the class filter.
  sale_.BuyerClasses = {ShopCatalog().Class(test::kHerb), ShopCatalog().Class(test::kBound)};
  sale_.RefreshSlots();
  EXPECT_EQ(sale_.Slots[2]->ItemId, test::kHerb);
  EXPECT_EQ(sale_.Slots[4]->ItemId, 0) << "never sold to NPCs";
  sale_.SelectSlot(2);
  EXPECT_EQ(sale_.QuantityBox->Editor->Text, "20");
  sale_.QuantityBox->Editor->SetText("21");
  sale_.SellClick();
  EXPECT_TRUE(Sent().empty()) << "more than the stack";
  sale_.QuantityBox->UpButton->OnClick();
  EXPECT_EQ(sale_.QuantityBox->Editor->Text, "1") << "an invalid text starts again at 0";
  // The selected stack is the ceiling here: with 20 pieces in the slot, Up stays at 20.
  sale_.QuantityBox->Editor->SetText("20");
  sale_.QuantityBox->UpButton->OnClick();
  EXPECT_EQ(sale_.QuantityBox->Editor->Text, "20");
  sale_.SellClick();
  // The record names slot 2 but not the amount; that stays in SaleQuantity, so selling 20 and
  // selling 1 send the same bytes.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({27, 2, 2, 1})});
  EXPECT_EQ(sale_.SaleQuantity, 20);
  sale_.Slots[2]->DblClick();
  EXPECT_EQ(Sent().back(), Bytes({27, 2, 2, 1}));
  EXPECT_EQ(sale_.SaleQuantity, 1);
  saleQ_.QuantityBox->Editor->SetText("4");
  saleQ_.SellButton->OnClick();
  EXPECT_EQ(saleQ_.SaleQuantity, 4);
  EXPECT_EQ(saleQ_.SaleSlot, 2);
  // The selected stack gone: the selection goes with it.
  P().Bag[2] = actors::TThing(2);
  sale_.RefreshSlots();
  // Slot 0 stands for no selection, which is why the sell click that follows sends nothing.
  EXPECT_EQ(sale_.SelectedSlot, 0);
  Sent().clear();
  sale_.SellClick();
  EXPECT_TRUE(Sent().empty());
  sale_.CloseButton->OnClick();
  EXPECT_FALSE(sale_.Visible);
  EXPECT_EQ(sale_.SaleSlot, 0);
}

}  // namespace
}  // namespace shops
