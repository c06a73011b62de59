// The piggy bank and the purse: the bag's room for coins, the store limits,
// the request bodies, the frame's clamp of the amounts, and the purse opened
// from the bag.
#include <gtest/gtest.h>

#include "shops/atm/silver_coin_forms.h"
#include "shops/shop_context.h"
#include "shops_fixture.h"

namespace shops::test {
namespace {

using testkit::Bytes;

class SilverCoinsTest : public ShopsTest {
 public:
  SilverCoinsTest() {
    // Every cell holds something but two empty ones and two of coins.
    for (int32_t slot = 1; slot <= 50; ++slot) Put(slot, kHerb, 1);
    // The cells 10 and 11 are emptied again, so each of them can take a whole stack of 50 coins.
    P().Bag[10] = actors::TThing(10);
    P().Bag[11] = actors::TThing(11);
    P().Bag[20] = {};
    P().Bag[20].ItemId = kCoin;
    P().Bag[20].Count = 20;
    P().Bag[21].ItemId = kCoin;
    P().Bag[21].Count = 50;
  }
  TPiggyForm piggy_;
  TPurseForm purse_;
};

TEST_F(SilverCoinsTest, TheBagsRoomForCoins) {
  // A stack holds 50 coins: cell 20 has room for 30 more, cell 21 is full, and the two empty cells
  // take 50 each, 130 in all.
  EXPECT_EQ(SilverRoom(), 30 + 0 + 50 + 50);
  // An id above 255 shows what is sent: 0x0105 goes out as 5.
  piggy_.Open(0x0105);
  // More than the bag can take, so the bag's room is the limit that decides here.
  P().PiggyValue = 500;
  Sent().clear();
  piggy_.WithdrawEditor->SetText("131");
  piggy_.WithdrawClick();
  EXPECT_EQ(LastNotice(), B("身上空間不足，無法提領銀幣"));
  EXPECT_TRUE(Sent().empty());
  piggy_.WithdrawEditor->SetText("130");
  piggy_.WithdrawClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({23, 133, 2, 5, 130, 0, 0, 0})})) << "the utensil id's low byte";
}

TEST_F(SilverCoinsTest, ThePiggyBanksLimit) {
  piggy_.Open(7);
  // 39,990 plus 11 is 40,001 and refused, plus 10 is 40,000 and sent.
  P().PiggyValue = 39990;
  Sent().clear();
  piggy_.DepositEditor->SetText("11");
  piggy_.DepositClick();
  EXPECT_EQ(LastNotice(), B("儲存已達上限4萬，無法進行儲存銀幣"));
  piggy_.DepositEditor->SetText("10");
  piggy_.DepositClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({23, 133, 1, 7, 10, 0, 0, 0})}));
  // The cells hold 20 + 50 = 70 coins. 71 would also break the bank's limit, so the notice shows
  // that the carried coins are checked first.
  piggy_.DepositEditor->SetText("71");
  piggy_.DepositClick();
  EXPECT_EQ(LastNotice(), B("存入的銀幣數量不足"));
  // The message gives the new content as a whole: 10 27 00 00 is 0x2710, or 10,000, and replaces
  // the 39,990.
  ASSERT_TRUE(Receive(Bytes({23, 240, 0, 0x10, 0x27, 0, 0})));
  EXPECT_EQ(P().PiggyValue, 10000);
}

TEST_F(SilverCoinsTest, TheFrameClampsTheAmounts) {
  P().Bag[21].Count = 50;
  // A third stack brings the carried coins to 20 + 50 + 50 = 120, the upper bound for a deposit.
  P().Bag[22].ItemId = kCoin;
  P().Bag[22].Count = 50;
  ASSERT_EQ(CarriedCount(kCoin), 120);
  piggy_.Open(1);
  piggy_.DepositEditor->SetText("500");
  // Does the work of a frame: it limits the typed amount, writes it back to the editor and moves
  // the slider to match. An empty editor becomes 0.
  piggy_.CoupleAmounts();
  EXPECT_EQ(piggy_.DepositEditor->Text, "120");
  EXPECT_EQ(piggy_.DepositSlider->Position, 120);
  piggy_.DepositEditor->SetText("");
  piggy_.CoupleAmounts();
  EXPECT_EQ(piggy_.DepositEditor->Text, "0");
  P().PiggyValue = 2;
  piggy_.RefreshAmounts();
  // The plus button may run past the two coins inside; the next coupling pulls the amount back.
  for (int i = 0; i < 5; ++i) piggy_.WithdrawPlus();
  piggy_.CoupleAmounts();
  EXPECT_EQ(piggy_.WithdrawEditor->Text, "2") << "the + beyond the content is pulled back";
  piggy_.WithdrawMinus();
  EXPECT_EQ(piggy_.WithdrawEditor->Text, "1");
}

TEST_F(SilverCoinsTest, ThePurseFromTheBag) {
  P().Bag[30].ItemId = kPurse;
  P().Bag[30].Count = 1;
  // The purse keeps its content in this field of its own bag cell, so the form needs to be told
  // just the cell number, 30.
  P().Bag[30].ExtWordA = 19990;
  services_.OpenPurse(30);
  ASSERT_TRUE(purse_.Visible);
  EXPECT_EQ(purse_.StoreContent(), 19990);
  Sent().clear();
  // 19,990 plus 11 is 20,001 and nothing goes out, while plus 10 makes 20,000 and is sent.
  purse_.DepositEditor->SetText("11");
  purse_.DepositClick();
  EXPECT_TRUE(Sent().empty());
  purse_.DepositEditor->SetText("10");
  purse_.DepositClick();
  // The fourth byte is the purse's cell. A deposit is 3 here, where the piggy bank uses 1; a
  // withdrawal is 2 for both.
  EXPECT_EQ(LastSent(), Bytes({23, 140, 3, 30, 10, 0, 0, 0}));
  purse_.WithdrawEditor->SetText("131");
  purse_.WithdrawClick();
  EXPECT_EQ(LastNotice(), B("身上空間不足，無法提領銀幣")) << "more than the bag takes";
  // Now the purse is the tighter limit: 51 would fit the bag's room of 130 but not the content of
  // 50. The notice is the same for both reasons.
  P().Bag[30].ExtWordA = 50;
  purse_.WithdrawEditor->SetText("51");
  purse_.WithdrawClick();
  EXPECT_EQ(LastNotice(), B("身上空間不足，無法提領銀幣")) << "more than the purse holds";
  Sent().clear();
  purse_.WithdrawEditor->SetText("50");
  purse_.WithdrawClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({23, 140, 2, 30, 50, 0, 0, 0})}));
}

}  // namespace
}  // namespace shops::test
