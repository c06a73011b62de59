// The card-flip machine on a virtual clock: the deal, a miss that covers the
// pair and a hit that deals anew, the reveal asked after the fourth card,
// the picks refused while a face is awaited, the bag's two cells, and the
// consolation of a player who left after the first pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade_fixture.h"
#include "testkit/arcade_bodies.h"
#include "testkit/heard_sounds.h"

namespace minigames::arcade {
namespace {

using testkit::Bytes;

class CardFlipTest : public ArcadeFixture {
 protected:
  CardFlipTest() {
    window_ = std::make_unique<TPokeForm>();
    h.UI.Register(window_.get());
  }
  ~CardFlipTest() override {
    manager_.EndGame();
    h.UI.Unregister(window_.get());
  }
  // Paid and dealt.
  TPoke& Dealt() {
    TPoke& p = Start<TPoke>(kPokeId);
    Play(kPokeId);
    p.PayByPoints();
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 16, 1})});
    for (int i = 0; i < 200 && p.Dealing; ++i) Frames(1);
    EXPECT_EQ(p.CardsDealt, 8);
    return p;
  }
  // The card picked, its face told as the server tells it.
  void Turn(TPoke& p, uint8_t card, uint8_t face, uint8_t turn) {
    window_->CardClick(card);
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 9, 3, card})}) << int(card);
    ASSERT_TRUE(Receive(testkit::CardFaceBody(card, face, turn)));
    for (int i = 0; i < 20 && window_->Flipping; ++i) Frames(1);
    (void)p;
  }
  bool AllCards(uint8_t visible) const {
    for (int32_t i = 1; i <= kCards; ++i)
      if (window_->Cards[static_cast<size_t>(i)]->Visible != visible) return false;
    return true;
  }
  std::unique_ptr<TPokeForm> window_;
};

TEST_F(CardFlipTest, AMissCoversThePairAndAHitDealsAnew) {
  TPoke& p = Dealt();
  EXPECT_TRUE(AllCards(1));
  Turn(p, 1, 4, 1);
  // While the first face is turned and no second asked, picks go on.
  Turn(p, 2, 6, 2);
  EXPECT_EQ(p.Matched, 0);
  EXPECT_EQ(p.ResultShown, 1);
  window_->CardClick(3);
  EXPECT_TRUE(Taken().empty()) << "no pick while the pair shows";
  Frames(35);  // past 1000 ms
  EXPECT_TRUE(AllCards(1)) << "the miss covers the cards";
  EXPECT_EQ(p.ResultShown, 0);
  Turn(p, 3, 7, 3);
  Turn(p, 5, 7, 4);
  EXPECT_EQ(p.Matched, 1);
  EXPECT_TRUE(AllCards(0));
  // 2000 ms after the fourth face (the turn took 240 of them) the play is
  // over and the reveal asked.
  Frames(50);
  EXPECT_EQ(Taken(), std::vector<std::string>{});
  Frames(10);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 9, 4})});
  EXPECT_EQ(p.Playing, 0);
  ASSERT_TRUE(Receive(testkit::CardRevealBody({4, 6, 7, 1, 7, 2, 3, 5})));
  EXPECT_EQ(window_->CardFace[8], 5);
}

// A pair the server tells while the start window still stands: its miss
// sounds at once, not only once the window has gone.
TEST_F(CardFlipTest, APairToldUnderTheStartWindowSoundsAtOnce) {
  testkit::HeardSounds sound({"Sound\\Wav1609.wav", "Sound\\Wav1610.wav"});
  Start<TPoke>(kPokeId);
  ASSERT_TRUE(start_.Visible);
  ASSERT_TRUE(Receive(testkit::CardFaceBody(1, 4, 1)));
  ASSERT_TRUE(Receive(testkit::CardFaceBody(2, 6, 2)));
  Frames(1);
  EXPECT_EQ(sound.Heard(), std::vector<std::string>{"Sound\\Wav1609.wav"});
}

TEST_F(CardFlipTest, AHitOnTheFirstPairDealsTheCardsAgainBeforeTheSecond) {
  TPoke& p = Dealt();
  Turn(p, 1, 9, 1);
  Turn(p, 4, 9, 2);
  EXPECT_EQ(p.Matched, 1);
  Frames(35);
  EXPECT_TRUE(AllCards(0)) << "the pair stays up, nothing can be picked";
  for (int i = 0; i < 60 && !p.Dealing; ++i) Frames(1);
  EXPECT_EQ(p.Dealing, 1);
  EXPECT_EQ(p.CardsDealt, 0);
  for (int i = 0; i < 200 && p.Dealing; ++i) Frames(1);
  EXPECT_TRUE(AllCards(1));
  for (int32_t i = 1; i <= kCards; ++i) EXPECT_EQ(window_->CardFace[static_cast<size_t>(i)], 0) << i;
  Turn(p, 2, 3, 3);
  EXPECT_EQ(window_->FlipCount, 3);
}

TEST_F(CardFlipTest, PicksWaitForTheFaceAndMalformedFacesAreDropped) {
  TPoke& p = Dealt();
  window_->CardClick(1);
  Taken();
  window_->CardClick(2);
  EXPECT_TRUE(Taken().empty()) << "a face is awaited";
  for (const std::string& body : {testkit::CardFaceBody(9, 3, 1), testkit::CardFaceBody(1, 16, 1),
                                  testkit::CardFaceBody(1, 3, 5), testkit::CardFaceBody(0, 3, 1)}) {
    ASSERT_TRUE(Receive(body));
    EXPECT_EQ(window_->FlipCount, 0);
  }
  EXPECT_EQ(LogLines("card face dropped"), 4u);
  for (const std::string& cut : testkit::ShortVariants(testkit::CardFaceBody(1, 3, 1)))
    if (cut.size() > 2) {
      EXPECT_FALSE(Receive(cut)) << cut.size();
    }
  ASSERT_TRUE(Receive(testkit::CardFaceBody(1, 3, 1)));
  EXPECT_EQ(window_->FlipCount, 1);
  EXPECT_EQ(p.Busy, 0);
}

TEST_F(CardFlipTest, FewerThanTwoFreeCellsRefuseThePlay) {
  TPoke& p = Start<TPoke>(kPokeId);
  Play(kPokeId);
  FillBag(1);
  p.MouseDown(0, 0, 400, 560);
  EXPECT_EQ(notices_.Shown.back(), "物品欄空間不足\r請先清出2格空間以獲得獎品 1300");
  EXPECT_EQ(boxes_.Count(), 0u);
  items_.Grid().Clear();
  FillBag(2);
  p.MouseDown(0, 0, 400, 560);
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "剩餘點數:500\r翻翻樂1次需要點數10點！\r請問是否繼續？");
  p.Points = 9;
  boxes_.Ask.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "點數不足，請補充！ 1300");
  EXPECT_EQ(p.Playing, 0);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(CardFlipTest, LeavingAfterTheFirstPairAwaitsTheConsolation) {
  TPoke& p = Dealt();
  Turn(p, 1, 4, 1);
  Turn(p, 2, 6, 2);
  window_->ExitClick();
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "還有翻牌機會哦！\r確定要離開遊戲嗎？\r《已扣儲值點數》");
  boxes_.Ask.OkClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{Bytes({57, 1, 0}), Bytes({57, 9, 2})}));
  EXPECT_EQ(p.LeavingEarly, 1);
  ASSERT_TRUE(Receive(testkit::ArcadePrizeBody(kPokeId, 3, kPrizeA)));
  EXPECT_TRUE(notices_.Centre.empty()) << "a prize of kind 3 shows nothing";
  ASSERT_TRUE(Receive(testkit::ArcadePrizeBody(kPokeId, 4, kPrizeB)));
  EXPECT_EQ(notices_.Centre.back(), std::string("遊戲判定結果後：\r得安慰獎：[ ") + kLongName + " ] 3500");
  EXPECT_EQ(Taken(), (std::vector<std::string>{Bytes({57, 1, 0}), Bytes({57, 9, 2})})) << "it finishes again";
  ASSERT_TRUE(Receive(testkit::ArcadePrizeBody(kPokeId, 4, 70000)));
  EXPECT_EQ(LogLines("card-flip machine prize item 70000 dropped"), 1u);
}

}  // namespace
}  // namespace minigames::arcade
