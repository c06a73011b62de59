// The claw machine on a virtual clock: where the claw grips, holds loosely or
// finds nothing; the claw kept between its stops; one try's frames through
// its strips and the shorter opening after the first; the one report per
// try, with the doll's kind or 0; the payment question before any steering;
// the prize line; leaving while the claw returns; the refilled case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade_fixture.h"
#include "testkit/arcade_bodies.h"

namespace minigames::arcade {
namespace {

using testkit::Bytes;

class ClawTest : public ArcadeFixture {
 protected:
  ClawTest() {
    h.AddSolid("CatcherBasic", 154, 126, 0x1111);
    h.AddSolid("CatcherMoving", 154, 235 * 5, 0x2222);
    h.AddSolid("Catching", 154, 242 * 6, 0x3333);
    h.AddSolid("CatcherDroping", 154, 128 * 5, 0x4444);
    h.AddSolid("CatchButton", 56, 44 * 3, 0x5555);
    window_ = std::make_unique<TCatchDollForm>();
    h.UI.Register(window_.get());
  }
  ~ClawTest() override {
    manager_.EndGame();
    h.UI.Unregister(window_.get());
  }
  TSportCatchDoll& Paid() {
    TSportCatchDoll& claw = Start<TSportCatchDoll>(kClawId);
    Play(kClawId);
    claw.PayPoints();
    EXPECT_EQ(claw.Playing, 1);
    // Every doll out of reach unless a test places one.
    for (int32_t i = 0; i < actors::kDollCount; ++i) claw.Dolls.Doll(i).ScreenY = kChuteY;
    return claw;
  }
  // Frames until the condition holds; how many it took.
  int32_t FramesUntil(TSportCatchDoll& claw, const std::function<bool()>& until, int32_t most = 400) {
    int32_t n = 0;
    while (!until() && n < most) {
      Frames(1);
      ++n;
    }
    (void)claw;
    return n;
  }
  std::unique_ptr<TCatchDollForm> window_;
};

TEST_F(ClawTest, TheGripFollowsTheDollsExtentAgainstTheProngs) {
  // The claw at 200: outer prongs at 220 and 334, the inner span 260..275.
  struct Case {
    const char* Name;
    int32_t Left, Right, Found;
  };
  const std::vector<Case> cases = {
      {"covers the span", 250, 290, TCatcher::kGripped},
      {"covers it edge to edge", 260, 275, TCatcher::kGripped},
      {"wide, past both prongs", 100, 400, TCatcher::kGripped},
      {"short of the span's right edge", 250, 274, TCatcher::kLoose},
      {"short of its left edge", 261, 300, TCatcher::kLoose},
      {"just inside the prongs", 221, 333, TCatcher::kGripped},
      {"between the prongs, left of the span", 221, 259, TCatcher::kLoose},
      {"touching the left prong", 220, 250, TCatcher::kNothing},
      {"touching the right prong", 280, 334, TCatcher::kNothing},
      {"past the right prong", 300, 340, TCatcher::kNothing},
  };
  for (const Case& c : cases) EXPECT_EQ(GripOf(200, c.Left, c.Right), c.Found) << c.Name;
}

TEST_F(ClawTest, TheClawStaysBetweenItsStops) {
  TSportCatchDoll& claw = Paid();
  claw.ButtonPress(TCatchDollForm::kRightTag);
  Frames(200);
  EXPECT_EQ(claw.Catcher.X, kClawRight);
  claw.ButtonPress(TCatchDollForm::kLeftTag);
  Frames(200);
  EXPECT_EQ(claw.Catcher.X, kClawLeft);
  claw.ButtonPress(TCatchDollForm::kRightTag);
  Frames(10);
  claw.ArrowRelease();
  Frames(10);
  EXPECT_EQ(claw.Catcher.X, kClawLeft + 30);
}

TEST_F(ClawTest, ATryRunsItsStripsFrameByFrameAndTheOpeningIsShorterAfterTheFirst) {
  TSportCatchDoll& claw = Paid();
  const TCatcher& c = claw.Catcher;
  for (int32_t attempt = 0; attempt < 2; ++attempt) {
    claw.ButtonPress(TCatchDollForm::kRightTag);
    Frames(20);
    claw.ArrowRelease();
    claw.ButtonPress(TCatchDollForm::kGrabTag);
    EXPECT_EQ(c.State, TCatcher::kDown);
    std::vector<int32_t> spans;
    spans.push_back(FramesUntil(claw, [&] { return c.Moving.IsLastFrame(); }));
    spans.push_back(FramesUntil(claw, [&] { return c.Catching.IsLastFrame(); }));
    spans.push_back(FramesUntil(claw, [&] { return c.State == TCatcher::kUp; }));
    spans.push_back(FramesUntil(claw, [&] { return c.State == TCatcher::kDown; }));
    spans.push_back(FramesUntil(claw, [&] { return c.State == TCatcher::kBack; }));
    const int32_t away = c.X - kClawLeft;
    spans.push_back(FramesUntil(claw, [&] { return c.X == kClawLeft; }));
    // The frame the claw arrives draws the first opening frame; the frame
    // that ends the try draws none.
    const int32_t opening = FramesUntil(claw, [&] { return claw.Playing == 0; });
    EXPECT_EQ(spans, (std::vector<int32_t>{8, 39, 20, 8, 20, away / 3})) << "try " << attempt;
    EXPECT_EQ(opening, attempt == 0 ? 37 : 31) << "try " << attempt;
    // Nothing was found: the report carries kind 0, and the try ends the same.
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 7, 1, 0})});
    EXPECT_EQ(notices_.Centre.back(), "哇！什麼也沒夾到！\r得到兌換獎品： 2500");
    ASSERT_EQ(boxes_.Ask.Text(), base::Big5Text("剩餘點數:500\r要再玩一次嗎？需要點數20點"));
    boxes_.Ask.OkClick();
    ASSERT_EQ(claw.Playing, 1);
  }
}

TEST_F(ClawTest, ALooseDollIsFoundOnceAndFallsBackToWhereItLay) {
  TSportCatchDoll& claw = Paid();
  actors::TNpcDoll& doll = claw.Dolls.Doll(9);
  // Without a figure the doll's extent is its foot point: between the prongs.
  doll.ScreenX = kClawLeft + 40;
  doll.ScreenY = 380;
  claw.ButtonPress(TCatchDollForm::kGrabTag);
  Frames(1);
  EXPECT_EQ(claw.Catcher.Result, TCatcher::kLoose);
  EXPECT_EQ(claw.Catcher.DollIndex, 9);
  EXPECT_EQ(claw.Catcher.RestY, 380);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 7, 1, 0})});
  Receive(testkit::ArcadePaidBody(kClawId));
  Receive(testkit::ArcadePrizeBody(kClawId, 3, kPrizeB));
  for (int i = 0; i < 400 && claw.Playing; ++i) Frames(1);
  EXPECT_EQ(doll.ScreenY, 380);
  EXPECT_EQ(notices_.Centre.back(), std::string("哇！什麼也沒夾到！\r得安慰獎：[ ") + kLongName + " ] 2500");
  EXPECT_TRUE(Taken().empty()) << "one report a try";
}

TEST_F(ClawTest, SteeringBeforePayingAsksAndTheRefusalsSayWhy) {
  TSportCatchDoll& claw = Start<TSportCatchDoll>(kClawId);
  Play(kClawId, 19);
  claw.ButtonPress(TCatchDollForm::kRightTag);
  EXPECT_EQ(claw.Catcher.State, TCatcher::kIdle);
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "剩餘點數:19\r夾娃娃機1次需要點數20點！\r請問是否繼續？");
  boxes_.Ask.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "點數不足，請補充！ 1300");
  EXPECT_EQ(claw.Playing, 0);
  // With tokens the choice comes first; the bag's room is asked before the price.
  PutInBag(1, kToken1, 3);
  FillBag(0);
  claw.ButtonPress(TCatchDollForm::kLeftTag);
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "要用那種方式進行呢？");
  boxes_.Ask.ChoiceClick(1);
  EXPECT_EQ(notices_.Shown.back(), "物品欄已滿\r請先清出空間以獲得獎品 1300");
  items_.Grid().Clear();
  PutInBag(1, kToken1, 3);
  claw.ButtonPress(TCatchDollForm::kLeftTag);
  boxes_.Ask.ChoiceClick(1);
  EXPECT_EQ(Utf8(boxes_.Talk.Text()), "剩餘代幣數:3個\r夾娃娃機1次需要代幣4個\r請問是否繼續？");
  boxes_.Talk.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "代幣數不足喔 1300");
  PutInBag(1, kToken1, 4);
  claw.ButtonPress(TCatchDollForm::kLeftTag);
  boxes_.Ask.ChoiceClick(1);
  boxes_.Talk.OkClick();
  EXPECT_EQ(claw.Playing, 1);
  EXPECT_EQ(claw.PayMode, kPayToken1);
  EXPECT_TRUE(Taken().empty()) << "the server charges on the try's report";
}

TEST_F(ClawTest, PrizesOfNoSuchItemAreDroppedAndTheRefusalStopsThePaidState) {
  TSportCatchDoll& claw = Paid();
  Receive(testkit::ArcadePrizeBody(kClawId, 3, 0x10000));
  EXPECT_EQ(Utf8(claw.PrizeText), "得到兌換獎品：");
  EXPECT_EQ(LogLines("claw machine prize item 65536 dropped"), 1u);
  Receive(testkit::ArcadeRefusedBody(kClawId));
  EXPECT_EQ(claw.Playing, 0);
  EXPECT_EQ(notices_.Centre.back(), "點數不足，請補充！ 1300");
}

TEST_F(ClawTest, LeavingWhileTheClawReturnsJudgesTheTry) {
  TSportCatchDoll& claw = Paid();
  claw.ButtonPress(TCatchDollForm::kRightTag);
  Frames(30);
  claw.ArrowRelease();
  claw.ButtonPress(TCatchDollForm::kGrabTag);
  // Down, it cannot be left.
  Frames(5);
  claw.ExitClick();
  EXPECT_EQ(boxes_.Count(), 0u);
  for (int i = 0; i < 200 && claw.Catcher.State != TCatcher::kBack; ++i) Frames(1);
  claw.ExitClick();
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "將依目前狀態判定結果\r確定要離開遊戲嗎？\r《會扣儲值點數》");
  Taken();
  boxes_.Ask.OkClick();
  EXPECT_EQ(notices_.Centre.back(), "遊戲判定結果後：\r得到兌換獎品： 4500");
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
}

// The server may end the game while its question is open: the answer then
// finds no machine and does nothing.
TEST_F(ClawTest, AQuestionAnsweredAfterTheGameEndedDoesNothing) {
  TSportCatchDoll& claw = Start<TSportCatchDoll>(kClawId);
  Play(kClawId);
  claw.ButtonPress(TCatchDollForm::kLeftTag);
  ASSERT_FALSE(boxes_.Ask.Text().empty());
  manager_.EndGame();
  ASSERT_EQ(manager_.Game(kClawId), nullptr);
  boxes_.Ask.OkClick();
  EXPECT_TRUE(notices_.Shown.empty());
  EXPECT_TRUE(Taken().empty());
}

TEST_F(ClawTest, ThePlayAgainQuestionAfterTheTenthWonDollRefillsTheCase) {
  TSportCatchDoll& claw = Paid();
  for (int32_t i = 0; i < actors::kDollCount; ++i) claw.Dolls.Doll(i).ScreenY = kChuteY;
  claw.AskPlayAgain();
  for (int32_t i = 0; i < actors::kDollCount; ++i) EXPECT_LT(claw.Dolls.Doll(i).ScreenY, kChuteY) << i;
  claw.Dolls.Doll(3).ScreenY = kChuteY;
  claw.AskPlayAgain();
  EXPECT_EQ(claw.Dolls.Doll(3).ScreenY, kChuteY) << "a doll left in the case keeps the rest as they are";
}

}  // namespace
}  // namespace minigames::arcade
