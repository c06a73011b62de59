// The boxing machine and the dig machine on a virtual clock. Boxing: the
// hit's sound by the punch's power, the first punch shown at once and the
// later ones after their wind-up, three punches against 800 and the outcome
// sent as it came out, the hit area's opaque pixels, leaving after a punch.
// Dig: one request a dig, latched until its answer; a hole's edge chooses
// nothing; the dig's 37 frames and its notice; the board sliding out and in
// after the 42nd hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade_fixture.h"
#include "media/raster/blits.h"
#include "testkit/arcade_bodies.h"
#include "testkit/heard_sounds.h"

namespace minigames::arcade {
namespace {

using testkit::Bytes;

// The boxer's right half is opaque, its left half the colour key.
testkit::SyntheticPicture HalfBoxer() {
  testkit::SyntheticPicture p{339, 402, {}};
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < p.Width; ++x) p.Pixels.push_back(x >= 170 ? testkit::Rgb565(20, 30, 10) : media::ColorKey);
  return p;
}

class BoxingTest : public ArcadeFixture {
 protected:
  BoxingTest() {
    h.AddPicture("BoxingGameBoxer", HalfBoxer());
    window_ = std::make_unique<TBoxingForm>();
    h.UI.Register(window_.get());
  }
  ~BoxingTest() override {
    manager_.EndGame();
    h.UI.Unregister(window_.get());
  }
  TSportBoxing& Paid() {
    TSportBoxing& b = Start<TSportBoxing>(kBoxingId);
    Play(kBoxingId);
    b.PayPoints();
    EXPECT_EQ(b.Playing, 1);
    return b;
  }
  // A point on the boxer's opaque half.
  TPoint OnBoxer() const {
    const TPoint at = window_->BoxerArea->GetScreenPos();
    return {at.X + 250, at.Y + 100};
  }
  // A punch of that power from the press to its end; the frames it took.
  int32_t Punch(TSportBoxing& b, int32_t power) {
    const TPoint at = OnBoxer();
    b.MouseMove(0, at.X, at.Y);
    b.MouseDown(0, 0, at.X, at.Y);
    EXPECT_EQ(b.Punching, 1);
    int32_t frames = 0;
    Frames(1);
    ++frames;
    b.Power = power;
    while (b.Punching && frames < 60) {
      Frames(1);
      ++frames;
    }
    Frames(1);  // the score is taken
    return frames;
  }
  std::unique_ptr<TBoxingForm> window_;
  testkit::HeardSounds sounds_{{"Sound\\SEB0024.wav", "Sound\\SEB0026.wav", "Sound\\SEB0052.wav"}};
};

TEST_F(BoxingTest, ThePunchsPowerChoosesItsSoundAndTheFirstPunchLandsAtOnce) {
  TSportBoxing& b = Paid();
  sounds_.Heard();
  struct Case {
    int32_t Power;
    const char* Sound;
  };
  const std::vector<Case> cases = {
      {100, "Sound\\SEB0024.wav"}, {101, "Sound\\SEB0026.wav"}, {299, "Sound\\SEB0026.wav"}};
  std::vector<int32_t> lengths;
  for (const Case& c : cases) {
    lengths.push_back(Punch(b, c.Power));
    EXPECT_EQ(sounds_.Heard(), std::vector<std::string>{c.Sound}) << c.Power;
  }
  // Nine frames of the hit; after the first the boxer winds up five frames.
  EXPECT_EQ(lengths, (std::vector<int32_t>{9, 13, 13}));
  EXPECT_EQ(b.PunchCount, 3);
  EXPECT_EQ(b.Grade.Left, 800 - 100 - 101 - 299);
  b.NewTry();
  b.Finished = 0;
  Punch(b, 300);
  EXPECT_EQ(sounds_.Heard(), std::vector<std::string>{"Sound\\SEB0052.wav"});
}

TEST_F(BoxingTest, ThreePunchesAgainst800AndTheOutcomeGoesOutAsItCame) {
  struct Case {
    std::array<int32_t, 3> Powers;
    int32_t Left;
    uint8_t Outcome;
  };
  const std::vector<Case> cases = {
      {{300, 300, 199}, 1, kOutcomeLost}, {{267, 267, 267}, 0, kOutcomeWon}, {{309, 309, 309}, 0, kOutcomeWon}};
  for (const Case& c : cases) {
    TSportBoxing& b = Paid();
    for (int32_t power : c.Powers) Punch(b, power);
    Frames(1);
    EXPECT_EQ(b.Grade.Left, c.Left);
    std::vector<std::string> sent = Taken();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), Bytes({71, 9, 1, c.Outcome}));
    // The prize of a lost bout is a consolation.
    ASSERT_TRUE(Receive(testkit::ArcadePrizeBody(kBoxingId, 3, kPrizeA)));
    EXPECT_EQ(Utf8(b.PrizeText), c.Outcome == kOutcomeWon ? "得到兌換獎品：安慰糖果" : "得安慰獎：安慰糖果");
    const std::string line = Utf8(b.PrizeText) + " 3500";
    for (int i = 0; i < 120 && b.Finished; ++i) Frames(1);
    EXPECT_EQ(notices_.Centre.back(), line);
    EXPECT_EQ(b.Playing, 0);
    manager_.EndGame();
  }
}

TEST_F(BoxingTest, OnlyTheBoxersOpaquePixelsTakeThePunch) {
  TSportBoxing& b = Paid();
  const TPoint at = window_->BoxerArea->GetScreenPos();
  b.MouseMove(0, at.X + 50, at.Y + 100);
  EXPECT_EQ(b.Hover, 0);
  b.MouseDown(0, 0, at.X + 50, at.Y + 100);
  EXPECT_EQ(b.Punching, 0);
  b.MouseMove(0, at.X + 250, at.Y + 100);
  EXPECT_EQ(b.Hover, 1);
  b.MouseDown(0, 0, at.X + 250, at.Y + 100);
  EXPECT_EQ(b.Punching, 1);
  b.MouseMove(0, at.X + 50, at.Y + 100);
  EXPECT_EQ(b.Hover, 1) << "the pointer is not followed while a punch is shown";
}

TEST_F(BoxingTest, LeavingAfterAPunchSendsTwoAndEndsOnlyOnTheConsolation) {
  TSportBoxing& b = Paid();
  Punch(b, 150);
  Taken();
  b.ExitClick();
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "將依目前狀態判定結果\r確定要離開遊戲嗎？\r《會扣儲值點數》");
  boxes_.Ask.OkClick();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 9, 1, kOutcomeLeft})});
  ASSERT_TRUE(Receive(testkit::ArcadePrizeBody(kBoxingId, 3, kPrizeA)));
  EXPECT_TRUE(Taken().empty()) << "kind 3 does not end it";
  ASSERT_TRUE(Receive(testkit::ArcadePrizeBody(kBoxingId, 4, kPrizeB)));
  EXPECT_EQ(notices_.Centre.back(), std::string("遊戲判定結果後：\r得安慰獎：[ ") + kLongName + " ] 3500");
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
}

TEST_F(BoxingTest, ThePaymentsRefusalsComeBeforeAnythingIsSent) {
  TSportBoxing& b = Start<TSportBoxing>(kBoxingId);
  Play(kBoxingId, 29);
  b.MouseDown(0, 0, 10, 10);
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "剩餘點數:29\r拳擊機1次需要點數30點！\r請問是否繼續？");
  boxes_.Ask.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "點數不足，請補充！ 1300");
  PutInBag(1, kToken2, 5);
  b.MouseDown(0, 0, 10, 10);
  boxes_.Ask.ChoiceClick(2);
  EXPECT_EQ(Utf8(boxes_.Talk.Text()), "剩餘代幣數:5個\r拳擊機1次需要代幣6個\r請問是否繼續？");
  boxes_.Talk.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "代幣數不足喔 1300");
  EXPECT_EQ(b.Playing, 0);
  EXPECT_TRUE(Taken().empty());
}

// ---- the dig machine

class DigTest : public ArcadeFixture {
 protected:
  DigTest() {
    window_ = std::make_unique<TDigHoleForm>();
    h.UI.Register(window_.get());
  }
  ~DigTest() override {
    manager_.EndGame();
    h.UI.Unregister(window_.get());
  }
  TDigHole& Paid() {
    TDigHole& d = Start<TDigHole>(kDigId);
    Play(kDigId);
    d.PayPoints();
    EXPECT_EQ(d.Playing, 1);
    return d;
  }
  // The middle of hole (row, column).
  static TPoint Hole(int32_t row, int32_t column) { return {115 + 83 * (column - 1) + 38, 26 + 83 * (row - 1) + 38}; }
  void Press(TDigHole& d, TPoint at) {
    d.MouseDown(0, 0, at.X, at.Y);
    d.MouseUp(0, 0, at.X, at.Y);
  }
  std::unique_ptr<TDigHoleForm> window_;
};

TEST_F(DigTest, AHolesEdgeChoosesNone) {
  TDigHole& d = Start<TDigHole>(kDigId);
  struct Case {
    const char* Name;
    int32_t X, Y;
    std::array<uint8_t, 2> Hole;
  };
  const std::vector<Case> cases = {
      {"inside the first", 150, 60, {1, 1}},
      {"its left edge", 115, 60, {0, 0}},
      {"its right edge", 191, 60, {0, 0}},
      {"just inside the right", 190, 60, {1, 1}},
      {"its top edge", 150, 26, {0, 0}},
      {"its bottom edge", 150, 102, {0, 0}},
      {"between two holes", 195, 60, {0, 0}},
      {"the last hole", 115 + 83 * 6 + 10, 26 + 83 * 5 + 10, {6, 7}},
      {"below the board", 150, 26 + 83 * 6 + 5, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(d.HoleAt(c.X, c.Y), c.Hole) << c.Name;
}

TEST_F(DigTest, EachPressAsksForTheChosenHoleUntilItsAnswer) {
  TDigHole& d = Paid();
  Press(d, Hole(2, 3));
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 20, 1, 0})});
  // More presses while the answer is awaited ask again: one on another
  // covered hole chooses it, one off the board keeps it.
  Press(d, Hole(4, 4));
  Press(d, {10, 10});
  EXPECT_EQ(Taken(), (std::vector<std::string>{Bytes({71, 20, 1, 0}), Bytes({71, 20, 1, 0})}));
  EXPECT_EQ(d.Row, 4);
  EXPECT_EQ(d.Column, 4);
  ASSERT_TRUE(Receive(testkit::DigFindBody(3, kPrizeA, 2)));
  EXPECT_EQ(d.Cells[(4 - 1) * 7 + 4], 1);
  EXPECT_EQ(std::count(d.Cells.begin(), d.Cells.end(), 1), 1);
  // The dig takes 37 frames, then names the find and asks again.
  int32_t frames = 0;
  while (d.Digging && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 37);
  EXPECT_EQ(notices_.Centre.back(), "得到 2 個 安慰糖果 1500");
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "剩餘點數:500\r要再玩一次嗎？需要點數3點");
  // Answers with no hole chosen change nothing.
  ASSERT_TRUE(Receive(testkit::DigFindBody(3, kPrizeB, 1)));
  ASSERT_TRUE(Receive(testkit::ArcadePaidBody(kDigId)));
  EXPECT_EQ(d.Digging, 0);
  EXPECT_EQ(std::count(d.Cells.begin(), d.Cells.end(), 1), 1);
  EXPECT_EQ(LogLines("no hole is chosen"), 2u);
  // An open hole is refused silently.
  boxes_.Ask.OkClick();
  boxes_.Ask.Hide();
  Press(d, Hole(4, 4));
  EXPECT_TRUE(Taken().empty());
  // The refusal ends the paid dig without opening the hole.
  Press(d, Hole(1, 1));
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 20, 1, 0})});
  ASSERT_TRUE(Receive(testkit::ArcadeRefusedBody(kDigId)));
  EXPECT_EQ(d.Cells[1], 0);
  EXPECT_EQ(d.Playing, 0);
  EXPECT_EQ(notices_.Centre.back(), "點數不足，請補充！ 1300");
}

TEST_F(DigTest, AfterTheLastHoleTheBoardSlidesOutAndBackCovered) {
  TDigHole& d = Paid();
  d.Cells.fill(1);
  std::vector<int16_t> xs;
  for (int i = 0; i < 100 && (xs.empty() || d.BoardX != 0); ++i) {
    Frames(1);
    xs.push_back(d.BoardX);
  }
  ASSERT_EQ(xs.size(), 80u);
  EXPECT_EQ(xs[38], 780);
  EXPECT_EQ(xs[39], -800) << "out in 40 frames";
  EXPECT_EQ(xs[79], 0) << "in in 40";
  EXPECT_EQ(std::count(d.Cells.begin() + 1, d.Cells.end(), 0), kDigCells);
  // During the slide every hole is open: a press chooses none.
  d.Cells.fill(1);
  Frames(3);
  Press(d, Hole(1, 1));
  EXPECT_TRUE(Taken().empty());
}

TEST_F(DigTest, ThePaymentAsksForRoomAndPoints) {
  TDigHole& d = Start<TDigHole>(kDigId);
  Play(kDigId, 2);
  d.MouseDown(0, 0, 300, 300);
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "剩餘點數:2\r翻翻樂1次需要點數3點！\r請問是否繼續？");
  boxes_.Ask.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "點數不足，請補充！ 1300");
  FillBag(0);
  boxes_.Clear();
  d.MouseDown(0, 0, 300, 300);
  EXPECT_EQ(notices_.Shown.back(), "物品欄已滿\r請先清出空間以獲得獎品 1300");
  EXPECT_EQ(boxes_.Count(), 0u);
}

}  // namespace
}  // namespace minigames::arcade
