// The puzzle reel machines on a virtual clock: the server's symbols to the
// reels' frames, the free run and the three stops, the bingo flicker and the
// blinking pairs (golden frames of the reel area), one request a try, the
// prices and the payment by tokens, the malformed results dropped, leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade_fixture.h"
#include "media/raster/blits.h"
#include "testkit/arcade_bodies.h"
#include "testkit/golden_image.h"

namespace minigames::arcade {
namespace {

using testkit::Bytes;

// Frame f of reel k in a colour of its own; the bingo strip in six bands.
testkit::SyntheticPicture ReelStrip(int32_t k) {
  testkit::SyntheticPicture p{420, 70 * kReelFrames, {}};
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < p.Width; ++x) {
      const int32_t f = y / 70;
      // A stripe at the frame's number, so that the frames tell apart at a glance.
      const bool stripe = x >= 20 * f && x < 20 * f + 16;
      p.Pixels.push_back(stripe ? testkit::Rgb565(31, 63, 31)
                                : testkit::Rgb565(static_cast<uint16_t>(4 + f), static_cast<uint16_t>(12 + 16 * k),
                                                  static_cast<uint16_t>(24 - f)));
    }
  return p;
}
testkit::SyntheticPicture BingoStrip() {
  testkit::SyntheticPicture p{210, 420, {}};
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < p.Width; ++x) {
      const int32_t band = y / 70;
      const bool rim = x < 6 || x >= 204 || y % 70 < 6 || y % 70 >= 64;
      p.Pixels.push_back(rim ? testkit::Rgb565(static_cast<uint16_t>(6 + 5 * band), 50, 4) : media::ColorKey);
    }
  return p;
}

class ReelTest : public ArcadeFixture {
 protected:
  ReelTest() {
    const char* names[] = {"Mario_Up", "Mario_Mid", "Mario_Buttom"};
    for (int32_t k = 0; k < 3; ++k) h.AddPicture(names[k], ReelStrip(k));
    h.AddPicture("Mario_Bingo", BingoStrip());
    for (TMarioFormBase* w : {static_cast<TMarioFormBase*>(&first_), static_cast<TMarioFormBase*>(&second_),
                              static_cast<TMarioFormBase*>(&third_)})
      h.UI.Register(w);
  }
  ~ReelTest() override {
    manager_.EndGame();
    for (TMarioFormBase* w : {static_cast<TMarioFormBase*>(&first_), static_cast<TMarioFormBase*>(&second_),
                              static_cast<TMarioFormBase*>(&third_)})
      h.UI.Unregister(w);
  }
  TSportMario& Paid(uint8_t id, int32_t points = 500) {
    TSportMario& m = Start<TSportMario>(id);
    Play(id, points);
    m.PayPoints();
    EXPECT_EQ(m.Playing, 1);
    return m;
  }
  // The reel area (175, 88)..(595, 298) of the last drawn frame.
  std::string ReelsAgainst(const std::string& golden) {
    std::vector<uint16_t> area;
    for (int32_t y = 88; y < 298; ++y)
      for (int32_t x = 175; x < 595; ++x) area.push_back(h.Main.At(x, y));
    return testkit::CompareWithGolden(golden, area.data(), 420, 210);
  }
  void FramesUntil(const std::function<bool()>& until, int most = 600) {
    for (int i = 0; i < most && !until(); ++i) Frames(1);
    ASSERT_TRUE(until());
  }
  TMarioForm first_;
  TMarioSecForm second_;
  TMarioThirdForm third_;
};

TEST_F(ReelTest, TheServersSymbolsStopTheReelsOnTheirFrames) {
  struct Case {
    std::array<uint8_t, 3> Symbols;
    std::array<int32_t, 3> Frames;
  };
  // Symbols 0 and 7 both stand for frame 0 of the first reel.
  const std::vector<Case> cases = {{{0, 0, 0}, {0, 0, 0}},
                                   {{7, 1, 5}, {0, 0, 0}},
                                   {{4, 2, 7}, {14, 14, 14}},
                                   {{8, 8, 8}, {6, 2, 12}},
                                   {{3, 5, 1}, {10, 10, 10}}};
  TSportMario& m = Paid(11);
  for (const Case& c : cases) {
    if (m.Done) m.PayPoints();
    m.StartClicked();
    ASSERT_TRUE(Receive(testkit::ReelResultBody(11, 0, c.Symbols)));
    FramesUntil([&] { return m.Done == 1; });
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(m.Targets[k], c.Frames[k]) << k;
      EXPECT_EQ(m.Reels[k].Frame, c.Frames[k]) << k;
    }
    EXPECT_EQ(m.Phase, kIdlePhase);
  }
}

TEST_F(ReelTest, TheReelsRunFreeThenStopOneByOneThenTheBingoFlickers) {
  TSportMario& m = Paid(12);
  m.StartClicked();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 12, 1})});
  m.StartClicked();
  EXPECT_TRUE(Taken().empty()) << "one request a try";
  ASSERT_TRUE(Receive(testkit::ArcadePaidBody(12)));
  ASSERT_TRUE(Receive(testkit::ReelResultBody(12, 2, {1, 2, 3})));
  EXPECT_EQ(m.Bingo, 1);
  // After four frame changes of the first reel the stops begin.
  FramesUntil([&] { return m.WarmUp == 1; });
  FramesUntil([&] { return m.Phase == 1; });
  EXPECT_EQ(m.Reels[0].Frame, kSymbolFrames[0][1]);
  EXPECT_EQ(ReelsAgainst("arcade_reels_first_stopped"), "");
  FramesUntil([&] { return m.Phase == 2; });
  FramesUntil([&] { return m.Phase == 3; });
  EXPECT_EQ(ReelsAgainst("arcade_reels_all_stopped"), "");
  // From phase 10 the bingo frame shows, forwards then backwards.
  FramesUntil([&] { return m.Phase == kShowPicturesFrom + 1; });
  EXPECT_EQ(ReelsAgainst("arcade_reels_bingo_first"), "");
  FramesUntil([&] { return m.Phase == kShowPicturesFrom + 6; });
  EXPECT_EQ(ReelsAgainst("arcade_reels_bingo_second"), "");
  EXPECT_TRUE(notices_.Centre.empty());
  FramesUntil([&] { return m.Done == 1; });
  EXPECT_EQ(m.Phase, kIdlePhase);
  EXPECT_EQ(notices_.Centre.back(), "得到兌換獎品：[ 翡翠 ] 3500");
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "剩餘點數:500\r要再玩一次嗎？需要點數100點");
}

TEST_F(ReelTest, TheSpecialResultBlinksItsPairsFiveFramesEach) {
  TSportMario& m = Paid(14);
  m.StartClicked();
  ASSERT_TRUE(Receive(testkit::ReelSpecialBody(14, 0, {0, 0, 0}, 1)));
  EXPECT_EQ(m.Special, 1);
  EXPECT_EQ(m.Bingo, 0);
  FramesUntil([&] { return m.Phase == kShowPicturesFrom + 1; });
  EXPECT_EQ(ReelsAgainst("arcade_reels_blink_first"), "");
  FramesUntil([&] { return m.Phase == kShowPicturesFrom + 6; });
  EXPECT_EQ(ReelsAgainst("arcade_reels_blink_second"), "");
  FramesUntil([&] { return m.Phase == kShowPicturesFrom + 11; });
  EXPECT_EQ(ReelsAgainst("arcade_reels_blink_first"), "") << "every five frames the pair changes back";
}

TEST_F(ReelTest, MalformedResultsAreDroppedAndACutOneKeepsTheReelsItDidNotReach) {
  TSportMario& m = Paid(11);
  m.StartClicked();
  for (const std::string& body :
       {testkit::ReelResultBody(11, 11, {1, 1, 1}), testkit::ReelSpecialBody(11, 12, {1, 1, 1}, 1)}) {
    ASSERT_TRUE(Receive(body));
    EXPECT_EQ(m.Spinning, 0);
    EXPECT_EQ(m.PrizePending, 0);
    EXPECT_TRUE(m.PrizeText.empty());
  }
  EXPECT_EQ(LogLines("dropped"), 2u);
  // A symbol outside 0..8 ends the reading as a cut body does: the reels
  // before it stop on their frames, the others keep theirs, and the try spins.
  m.Targets = {3, 3, 3};
  ASSERT_TRUE(Receive(testkit::ReelResultBody(11, 2, {4, 9, 4})));
  EXPECT_EQ(m.Targets, (std::array<int32_t, 3>{14, 3, 3}));
  EXPECT_EQ(m.Spinning, 1);
  EXPECT_EQ(m.PrizePending, 1);
  m.Spinning = 0, m.PrizePending = 0, m.Targets = {};
  // Cut after the first symbol: the first reel's target, the others kept.
  const std::string cut = testkit::CutBody(testkit::ReelResultBody(11, 2, {4, 4, 4}), 5);
  ASSERT_TRUE(Receive(cut));
  EXPECT_EQ(m.Targets, (std::array<int32_t, 3>{14, 0, 0}));
  EXPECT_EQ(m.Spinning, 1);
  // Cut before the prize: no prize, no symbols.
  TSportMario& again = m;
  again.Targets = {2, 2, 2};
  ASSERT_TRUE(Receive(testkit::CutBody(testkit::ReelResultBody(11, 2, {4, 4, 4}), 3)));
  EXPECT_EQ(again.Targets, (std::array<int32_t, 3>{2, 2, 2}));
  EXPECT_EQ(Utf8(again.PrizeText), "得到兌換獎品：[ 紀念章 ]");
}

TEST_F(ReelTest, ThePricesAndTheTokensOfEachMachine) {
  struct Case {
    uint8_t Id;
    int32_t Points;
    bool Paid;
  };
  const std::vector<Case> cases = {{11, 24, false}, {11, 25, true}, {12, 99, false},
                                   {12, 100, true}, {14, 4, false}, {14, 5, true}};
  for (const Case& c : cases) {
    TSportMario& m = Start<TSportMario>(c.Id);
    Play(c.Id, c.Points);
    m.AskPayment();
    boxes_.Ask.OkClick();
    EXPECT_EQ(m.Playing, c.Paid ? 1 : 0) << int(c.Id) << " with " << c.Points;
    manager_.EndGame();
  }
  // Machine 11 takes no tokens and wants a free cell first.
  PutInBag(1, kToken1, 30);
  FillBag(0);
  TSportMario& first = Start<TSportMario>(11);
  Play(11);
  boxes_.Clear();
  first.AskPayment();
  EXPECT_EQ(notices_.Shown.back(), "物品欄空間不足\r請先清出空間以獲得獎品 1300");
  EXPECT_EQ(boxes_.Count(), 0u);
  manager_.EndGame();
  items_.Grid().Clear();
  PutInBag(1, kToken1, 19);
  TSportMario& second = Start<TSportMario>(12);
  Play(12);
  second.AskPayment();
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "要用那種方式進行呢？");
  boxes_.Ask.ChoiceClick(1);
  EXPECT_EQ(Utf8(boxes_.Talk.Text()), "剩餘代幣數:19個\r拼拼樂1次需要代幣20個\r請問是否繼續？");
  boxes_.Talk.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "代幣數不足喔 1300");
  PutInBag(1, kToken1, 20);
  second.AskPayment();
  boxes_.Ask.ChoiceClick(1);
  boxes_.Talk.OkClick();
  EXPECT_EQ(second.PayMode, kPayToken1);
  second.StartClicked();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 12, 2})});
}

TEST_F(ReelTest, LeavingAsksBeforeTheStartAndNotAfterTheResult) {
  TSportMario& m = Paid(11);
  m.ExitClicked();
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "確定要離開遊戲嗎？\r《現在離開不扣點》");
  boxes_.Ask.CancelClick();
  EXPECT_TRUE(Taken().empty());
  m.StartClicked();
  Taken();
  boxes_.Clear();
  m.ExitClicked();
  EXPECT_EQ(boxes_.Count(), 0u) << "the reels are out: the button does nothing";
  ASSERT_TRUE(Receive(testkit::ReelResultBody(11, 2, {1, 1, 1})));
  FramesUntil([&] { return m.Done == 1; });
  boxes_.Clear();
  m.ExitClicked();
  EXPECT_EQ(boxes_.Count(), 0u);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  // The refusal ends the paid state.
  ASSERT_TRUE(Receive(testkit::ArcadeRefusedBody(11)));
  EXPECT_EQ(m.Playing, 0);
  EXPECT_EQ(notices_.Centre.back(), "點數不足，請補充！ 1300");
}

}  // namespace
}  // namespace minigames::arcade
