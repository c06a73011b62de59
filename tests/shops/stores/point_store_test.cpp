// The point store: the goods list, stackable picks and bundles in the cart,
// the purchase question and body, the server's answers, and the level-up
// questions with their costs.
#include <gtest/gtest.h>

#include <functional>

#include "actors/persons/human.h"
#include "shops/stores/eight_twelve_form.h"
#include "shops_fixture.h"

namespace shops::test {
namespace {

using testkit::Bytes;

// 80/1 with (item, price, bundle) entries.
std::string Goods(std::initializer_list<std::tuple<uint16_t, int32_t, uint8_t>> rows) {
  // The body is a count byte followed by seven bytes an entry: item number in two, price in four,
  // bundle size in one.
  net::BodyWriter b(80, 1);
  b.U8(static_cast<uint32_t>(rows.size()));
  for (const auto& [item, price, bundle] : rows) b.U16(item).I32(price).U8(bundle);
  return b.Take();
}

class PointStoreTest : public ShopsTest {
 public:
  // The list needs its mouse press before the row pick, and the left button must already be down
  // when that press is handled.
  void Pick(int32_t row) {
    mouse_.ShiftState = platform::kLeftDown;
    store_.ListMouseDown();
    store_.PickRow(row);
  }
  TEightTwelveForm store_;
};

TEST_F(PointStoreTest, TheListOpensAndAsksThePoints) {
  Sent().clear();
  ASSERT_TRUE(Receive(Goods({{kHerb, 20, 1}, {12345, 9, 1}, {kBlade, 300, 1}})));
  EXPECT_TRUE(store_.Visible);
  // Opening the window sends one request for the point balance; the goods body itself carries no
  // balance.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({34, 1, 0})}));
  ASSERT_EQ(store_.Rows.size(), 2u) << "an unknown item adds no row";
  // The blade was third in the body but is row 1 here, because the unknown item before it was
  // dropped. Rows count accepted entries, not entries received.
  EXPECT_EQ(store_.ItemList->Rows[1].TextCells[2].Text, B("限制等級: 12"));
  ASSERT_TRUE(Receive(Goods({{kPlain, 5, 1}})));
  EXPECT_EQ(store_.Rows.size(), 3u) << "a further list appends";
  // The count promises two entries, but the body ends after the first item number, before its
  // price. The message still counts as handled and the rows already listed stay.
  EXPECT_TRUE(Receive(Bytes({80, 1, 2, 0x2D, 0x76}))) << "a cut entry ends the list with a log line";
  EXPECT_EQ(store_.Rows.size(), 3u);
  EXPECT_TRUE(Receive(Goods({})));
}

TEST_F(PointStoreTest, StacksShareASlotBundlesDoNot) {
  ASSERT_TRUE(Receive(Goods({{kHerb, 20, 1}, {kPlain, 100, 5}, {kBlade, 300, 1}})));
  Pick(0);
  // A bundle size of 1 makes the goods stackable, so the second pick raises the quantity in slot 1
  // instead of taking a new slot.
  Pick(0);
  EXPECT_EQ(store_.CartCount, 1);
  EXPECT_EQ(store_.Cart[1].Quantity, 2);
  Pick(1);
  Pick(1);
  EXPECT_EQ(store_.CartCount, 3);
  EXPECT_EQ(store_.Cart[2].Quantity, 5);
  EXPECT_EQ(store_.Cart[3].Quantity, 5);
  // The price of a bundle is for the whole bundle: two bundles of five cost 2 * 100, not 10 * 100.
  // With the two herbs the total is 240.
  EXPECT_EQ(store_.CartTotal, 2 * 20 + 2 * 100);
  // Three slots are taken and seven are free, so the eighth pick finds no room and the count stays
  // at ten.
  for (int i = 0; i < 8; ++i) Pick(2);
  EXPECT_EQ(store_.CartCount, 10);
  Pick(0);
  EXPECT_EQ(store_.Cart[1].Quantity, 3) << "a full cart still stacks onto its slot";
  store_.AddToCart(kHerb, 60, false, 20);
  EXPECT_EQ(store_.Cart[1].Quantity, 3) << "above 50 finds no slot";
  store_.RemoveSlot(2);
  // The second removal hits an empty slot. The slots behind it keep their places, or the count
  // would fall to 8.
  store_.RemoveSlot(2);
  EXPECT_EQ(store_.CartCount, 9);
}

TEST_F(PointStoreTest, TheQuestionTheCartAndTheAnswers) {
  ASSERT_TRUE(Receive(Goods({{kHerb, 20, 1}, {kPlain, 100, 5}})));
  // The bundle is picked before the herbs so that cart order differs from list order; the purchase
  // body below follows the cart.
  Pick(1);
  Pick(0);
  Pick(0);
  store_.BuyClick();
  EXPECT_EQ(LastNotice(), B("擁有點數不足，無法交易")) << "no points yet";
  services_.SetEightTwelveBalance(1000);
  store_.BuyClick();
  // One bundle at 100 and two herbs at 20 make 140, which the balance of 1000 covers. With too few
  // points the notice comes instead of this question.
  EXPECT_EQ(boxes_.Ask.Text(), B("將消耗點數:") + "140" + B("點") + "\r" + B("確定購買嗎") + "? ");
  Sent().clear();
  boxes_.Ask.OkClick();
  // Two entries, each a row counted from 1 and a quantity in pieces: row 2 with 5, then row 1 with
  // 2. The body goes out only when the question is answered with OK, and the cart empties then,
  // without waiting for the server.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({80, 1, 2, 2, 5, 1, 2})}));
  EXPECT_EQ(store_.CartCount, 0);
  EXPECT_TRUE(store_.Visible);

  ASSERT_TRUE(Receive(Bytes({80, 3, 0x2D, 0x76, 0x28, 0, 0, 0, 2})));
  // The four bytes from 0x28 are the cost, low byte first, so 1000 - 40 = 960. The 140 of the
  // question was not taken off beforehand; the balance moves only on the server's answer.
  EXPECT_EQ(store_.Points, 960);
  ASSERT_GE(rec_.Lines.size(), 2u);
  EXPECT_EQ(rec_.Lines.back().Text, B("剩餘點數:960"));
  EXPECT_EQ(rec_.Lines.back().Kind, 10);
  EXPECT_EQ(rec_.Lines.back().Colour, 255) << "a plain line takes the default colour";
  ASSERT_TRUE(Receive(Bytes({80, 4, 0x2D, 0x76, 7, 0, 0, 0, 1})));
  EXPECT_TRUE(services_.TakeEightTwelveQuiet());
  EXPECT_FALSE(services_.TakeEightTwelveQuiet()) << "the quiet flag is taken once";
  // This body carries no amount. The 7 in the line comes from the 80/4 received before it, so the
  // two must arrive in that order.
  ASSERT_TRUE(Receive(Bytes({80, 5})));
  EXPECT_EQ(rec_.Lines.back().Text, B("成功扣除點數:7"));
  for (auto [sub, text] : {std::pair{2, "擁有點數不足，無法交易"}, {7, "擁有點數不足"}, {8, "伺服器忙碌中"}}) {
    // Sent before every refusal so that each one starts from the same state; 80/2, 80/7 and 80/8
    // must all leave the quiet flag down.
    ASSERT_TRUE(Receive(Bytes({80, 6, 1, 0, 0, 0})));
    ASSERT_TRUE(Receive(Bytes({80, sub})));
    EXPECT_EQ(LastNotice(), B(text));
    EXPECT_FALSE(services_.TakeEightTwelveQuiet()) << sub;
  }
}

// Each question holds the screen until answered; the level-up ones speak
// in dialog-only mode with the one who levels up beside them.
TEST_F(PointStoreTest, TheQuestionsAreModalWithTheirSpeakers) {
  P().Id = 4321;
  P().Name = B("阿明");
  ASSERT_TRUE(Receive(Goods({{kHerb, 20, 1}})));
  // The purchase case needs both a balance and something in the cart, or BuyClick would not get as
  // far as its question.
  services_.SetEightTwelveBalance(1000);
  Pick(0);
  struct Case {
    const char* what;
    std::function<void()> ask;
    uint8_t dialogOnly;
    uint32_t speakerId;
    uint8_t speakerKind;
  };
  const Case cases[] = {
      {"purchase", [this] { store_.BuyClick(); }, 0, 0, 0},
      {"own level-up", [this] { services_.AskPointCost(); }, 1, 4321, 1},
  };
  for (const Case& c : cases) {
    boxes_.Ask.Reset();
    // Cleared by hand so that the 1 checked below can only have been set by the question itself.
    boxes_.Ask.Modal = 0;
    c.ask();
    EXPECT_EQ(boxes_.Ask.Modal, 1) << c.what;
    EXPECT_EQ(boxes_.Ask.DialogOnly, c.dialogOnly) << c.what;
    EXPECT_EQ(boxes_.Ask.Speaker.Id, c.speakerId) << c.what;
    EXPECT_EQ(boxes_.Ask.Speaker.PersonKind, c.speakerKind) << c.what;
    // Answers the question so that the next case does not begin with one still pending.
    boxes_.Ask.CancelClick();
  }
}

// The server refuses a partner's level-up (20/58 6): the talk box says why
// and holds the screen until it is closed, with no time limit.
TEST_F(PointStoreTest, APartnersLevelUpRefusalHoldsTheScreen) {
  boxes_.Talk.Modal = 0;
  services_.RevEventAnswer(Bytes({20, 58, 6, 1}));
  EXPECT_EQ(boxes_.Talk.Text(), B("無法為該夥伴升級，玩家等級需大於夥伴等級"));
  EXPECT_EQ(boxes_.Talk.Modal, 1);
}

TEST_F(PointStoreTest, LevelUpQuestions) {
  P().Level = 20;
  P().Rebirths = 1;
  services_.AskPointCost();
  // One rebirth and level 20 are shown as level 120: the question offers LV121, and the cost here
  // is the same number, 121 points.
  EXPECT_EQ(boxes_.Ask.Text(), B("確定要花#R遊戲點數121點/#R升級至LV121嗎?"));
  Sent().clear();
  boxes_.Ask.OkClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({80, 2})}));
  // Accepting raises the quiet flag at once, before any answer from the server.
  EXPECT_TRUE(services_.TakeEightTwelveQuiet());
}

}  // namespace
}  // namespace shops::test
