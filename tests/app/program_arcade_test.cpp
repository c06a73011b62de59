// The arcade machines over the loopback demo (--minigame ID): the claw
// machine's payment question with the demo balance, its steering and grab,
// the prize line and the play-again question; the capsule machine's pull and
// prize; the slot machine's arming question, spin and announcement; the
// card-flip machine's deal, two pairs and reveal. Each leaves through its
// exit button and the demo's 57/2 gives the main screen back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "demo/demo_arcade.h"
#include "demo/demo_minigames.h"
#include "demo/demo_shops.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/arcade/boxing_machine.h"
#include "minigames/arcade/capsule_machine.h"
#include "minigames/arcade/card_flip_machine.h"
#include "minigames/arcade/claw_machine.h"
#include "minigames/arcade/dig_machine.h"
#include "minigames/arcade/machine_window.h"
#include "minigames/arcade/reel_machines.h"
#include "minigames/arcade/slot_machines.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/minigame_seams.h"
#include "net/messages/minigames/arcade_messages.h"
#include "program_fixture.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/test_roots.h"

namespace {

using testkit::Bytes;
namespace arcade = minigames::arcade;

constexpr std::string_view kProgramArcadeMainScreen[] = {"TQo_InputBar", "TWY_MainBtnForm", "TQo_MainStatus",
                                                         "TTalkMsgForm"};

class ProgramArcade : public app_tests::ProgramFixture {
 protected:
  // No machine reports a picture of its own missing: each is searched where
  // the machine keeps it. The world's scene entry names its map blocks'
  // small pictures, which the sample leaves out.
  void TearDown() override {
    for (const std::string& line : log_.Lines())
      if (line.find("不存在") != std::string::npos && line.find("_Mini_Form") == std::string::npos)
        ADD_FAILURE() << "a picture reported missing: " << line;
    ProgramFixture::TearDown();
  }
  const testkit::LogCapture log_;
  static bool Shown(std::string_view window) { return base::Service<seams::MainForm>().WindowShown(window); }
  template <class Machine>
  static Machine* Game(uint8_t id) {
    minigames::TMiniGameServices* games = minigames::MiniGameServices();
    return games ? dynamic_cast<Machine*>(games->Manager.Game(id)) : nullptr;
  }
  // The machine's start window over a cleared screen; Start pressed.
  template <class Machine>
  Machine& Enter(uint8_t id, const std::string& golden) {
    testkit::DemoOptions options;
    options.MiniGame = id;
    EnterDemoWorld(testkit::DemoServerScript(options));
    minigames::KP_GameStartForm* start = minigames::GameStartForm();
    EXPECT_NE(start, nullptr);
    EXPECT_TRUE(RunUntil([&] { return Game<Machine>(id) && start->Visible; }, 4000)) << server_->TranscriptHex();
    EXPECT_TRUE(TransitionOver());
    for (std::string_view window : kProgramArcadeMainScreen) EXPECT_FALSE(Shown(window)) << window;
    AwaitNoticeClosed();
    Frames(2);
    if (!golden.empty()) {
      EXPECT_EQ(FrameAgainstGolden(golden), "");
    }
    Click(*start->StartButton);
    EXPECT_FALSE(start->Visible);
    return *Game<Machine>(id);
  }
  // How many of the item the player's bag holds.
  int InBag(uint16_t item) {
    int count = 0;
    for (const actors::TThing& t : Me().Bag) count += item != 0 && t.ItemId == item ? t.Count : 0;
    return count;
  }
  widgets::TQo_TalkMsgFormPlus& AskBox() { return *form_->Windows().AskBox(); }
  widgets::TQo_TalkMsgFormPlus& TalkBox() { return *form_->Windows().TalkBox(); }
  // The box's lines, joined by the line breaks they were given with.
  static std::string TextOf(const widgets::TQo_TalkMsgFormPlus& box) {
    std::string all;
    for (const std::string& line : box.Lines) all += (all.empty() ? "" : "\r") + line;
    return all;
  }
  // The centre notice box's lines, joined.
  std::string MidNotice() {
    auto* box = dynamic_cast<widgets::TWy_TalkMsgFormPlus_1*>(form_->Windows().Windows[134]);
    std::string all;
    if (!box || !box->Visible) return all;
    for (uint8_t i = 0; i < box->NoticeCount; ++i) all += (i ? "\r" : "") + box->NoticeLines[i].NoticeText;
    return all;
  }
  // With tokens in the bag the choice comes first: its first line, the
  // points, asks on the talk box; OK pays.
  // The payment choice's points line, then the points question answered:
  // OK pays, Cancel declines.
  void AnswerPoints(const std::string& question, bool pay) {
    ASSERT_TRUE(RunUntil([&] { return AskBox().Visible && AskBox().ChoiceMode; }, 100));
    EXPECT_EQ(TextOf(AskBox()), base::Big5Text("要用那種方式進行呢？"));
    AskBox().ChoiceClick(0);
    ASSERT_TRUE(RunUntil([&] { return TalkBox().Visible && TalkBox().OkButton->Visible; }, 100));
    EXPECT_EQ(TextOf(TalkBox()), base::Big5Text(question));
    ASSERT_TRUE(TalkBox().CancelButton->Visible) << "the player may decline";
    Click(pay ? *TalkBox().OkButton : *TalkBox().CancelButton);
  }
  void PayWithPoints(const std::string& question) { AnswerPoints(question, true); }
  // Leave, the result 0, the demo's end and the main screen back.
  template <class Machine>
  void LeaveThrough(uint8_t id, const widgets::TQo_GrBasic& exit) {
    Click(exit);
    ASSERT_TRUE(RunUntil([&] { return Game<Machine>(id) == nullptr; }, 400)) << server_->TranscriptHex();
    EXPECT_EQ(SentBodies(57, 1), std::vector<std::string>{Bytes({57, 1, 0})});
    for (std::string_view window : kProgramArcadeMainScreen) EXPECT_TRUE(Shown(window)) << window;
    EXPECT_FALSE(minigames::MiniGameServices()->MiniGameRunning());
  }
  void HoldOn(const widgets::TQo_GrBasic& button, const std::function<bool()>& until) {
    const TPoint at = Centre(button);
    platform::InputEvent e;
    e.X = at.X, e.Y = at.Y;
    Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown});
    ASSERT_TRUE(RunUntil(until, 200));
    Push(e, {platform::InputKind::MouseUp});
  }
};

TEST_F(ProgramArcade, ClawMachineAsksSteersGrabsNamesThePrizeAndAsksAgain) {
  auto& claw = Enter<arcade::TSportCatchDoll>(arcade::kClawId, "arcade_claw_start");
  ASSERT_FALSE(HasFatalFailure());
  arcade::TCatchDollForm* window = arcade::CatchDollForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && claw.Points == testkit::kDemoPoints; }, 200));
  EXPECT_EQ((TPoint{window->X, window->Y}), (TPoint{212, -25}));
  EXPECT_EQ((TPoint{Centre(*window->LeftButton).X - 28, Centre(*window->LeftButton).Y - 22}), (TPoint{304, 425}));

  // A steering press before paying asks; OK arms the machine.
  Click(*window->RightButton);
  EXPECT_EQ(claw.Catcher.X, arcade::kClawLeft);
  PayWithPoints("剩餘點數:900\r夾娃娃機1次需要點數20點！\r請問是否繼續？");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(claw.Playing, 1);
  EXPECT_EQ(claw.PayMode, arcade::kPayPoints);

  // The right arrow carries the claw over the front doll within reach.
  int32_t target = arcade::kClawLeft;
  for (int32_t i = actors::kDollCount - 1; i >= 0; --i)
    if (claw.Dolls.Doll(i).ScreenY < arcade::kReachY) {
      target = (claw.Dolls.LeftEdge(i) + claw.Dolls.RightEdge(i)) / 2 - 67;
      break;
    }
  target = std::clamp(target, arcade::kClawLeft + 3, arcade::kClawRight);
  HoldOn(*window->RightButton, [&] { return claw.Catcher.X >= target; });
  ASSERT_FALSE(HasFatalFailure());
  const int32_t stopped = claw.Catcher.X;
  Frames(3);
  EXPECT_EQ(claw.Catcher.X, stopped) << "the release over the arrow stops the claw";
  EXPECT_GT(stopped, arcade::kClawLeft);

  // The grab goes down and reports the doll once.
  Click(*window->GrabButton);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(71, 7).empty(); }, 100));
  const std::vector<std::string> plays = SentBodies(71, 7);
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_EQ(plays[0].size(), 4u);
  EXPECT_EQ(plays[0].substr(0, 3), Bytes({71, 7, 1}));
  const uint8_t kind = static_cast<uint8_t>(plays[0][3]);
  Frames(40);
  EXPECT_EQ(FrameAgainstGolden("arcade_claw_down"), "");

  // The try runs to its end: the prize line, then the play-again question.
  ASSERT_TRUE(RunUntil([&] { return claw.Playing == 0; }, 600)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(71, 7).size(), 1u);
  const std::string prize =
      kind != 0 ? "你將娃娃拿去兌換‧‧‧\r得到兌換獎品：[ 糖葫蘆 ]" : "哇！什麼也沒夾到！\r得安慰獎：[ 安慰糖果 ]";
  EXPECT_EQ(MidNotice(), base::Big5Text(prize));
  EXPECT_EQ(InBag(kind != 0 ? testkit::kDemoDollPrize : testkit::kDemoConsolationItem), 1) << "the prize is in the bag";
  // The server charged the try and told the balance with its answer.
  EXPECT_EQ(claw.Points, testkit::kDemoPoints - 20);
  ASSERT_TRUE(RunUntil([&] { return AskBox().Visible; }, 20));
  EXPECT_EQ(TextOf(AskBox()), base::Big5Text("剩餘點數:880\r要再玩一次嗎？需要點數20點"));
  Click(*AskBox().CancelButton);

  LeaveThrough<arcade::TSportCatchDoll>(arcade::kClawId, *window->ExitButton);
  EXPECT_FALSE(window->Visible);
}

TEST_F(ProgramArcade, CapsuleMachinePullsTurnsOpensAndAnnounces) {
  auto& capsule = Enter<arcade::TTrunEggGame>(arcade::kCapsuleId, "");
  ASSERT_FALSE(HasFatalFailure());
  arcade::TTrunEggForm* window = arcade::TrunEggForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && capsule.Points == testkit::kDemoPoints; }, 200));
  EXPECT_EQ(Me().PointBalance, testkit::kDemoPoints);
  Click(*window->PlayButton);
  ASSERT_TRUE(RunUntil([&] { return capsule.Turning == 1; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(71, 6), std::vector<std::string>{Bytes({71, 6, 1})});
  ASSERT_TRUE(RunUntil([&] { return capsule.Opening == 1 && capsule.CapsuleFrame >= 7; }, 200));
  EXPECT_EQ(FrameAgainstGolden("arcade_capsule_open"), "");
  ASSERT_TRUE(RunUntil([&] { return capsule.Announced == 1; }, 200));
  EXPECT_TRUE(NoticeShown("得到  [貝殼]！"));
  EXPECT_EQ(InBag(capsule.PrizeItem), 1) << "the prize announced lies in the bag";
  EXPECT_EQ(capsule.Opening, 0);

  ASSERT_NE(minigames::GameExplain(), nullptr);
  LeaveThrough<arcade::TTrunEggGame>(arcade::kCapsuleId, *minigames::GameExplain()->ExitButton);
  EXPECT_FALSE(window->Visible);
}

TEST_F(ProgramArcade, SlotMachineArmsOnTheQuestionSpinsStopsAndBlinks) {
  auto& slot = Enter<arcade::TSlotmachBase>(8, "");
  ASSERT_FALSE(HasFatalFailure());
  arcade::TTrunEggForm* window = arcade::TrunEggForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && slot.Points == testkit::kDemoPoints; }, 200));
  // The first pull asks; the confirmed question arms the machine, the next pull spins.
  Click(*window->PlayButton);
  PayWithPoints("剩餘點數:900\r吃角子老虎1次需要點數5點\r確定要玩嗎？");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(slot.Confirmed, 1);
  EXPECT_TRUE(SentBodies(71, 8).empty());
  Click(*window->PlayButton);
  ASSERT_TRUE(RunUntil([&] { return slot.Spinning == 1; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(71, 8), std::vector<std::string>{Bytes({71, 8, 1})});
  ASSERT_TRUE(RunUntil([&] { return slot.Blinking == 1; }, 400));
  EXPECT_EQ(slot.ReelPos, (std::array<int32_t, 4>{0, 4, 9, 14}));
  EXPECT_TRUE(NoticeShown("得到  [翡翠]！"));
  // The prize announced lies in the bag.
  int prizes = 0;
  for (const actors::TThing& t : Me().Bag) prizes += t.ItemId != 0 && t.ItemId == slot.PrizeItem ? t.Count : 0;
  EXPECT_EQ(prizes, 1);
  Frames(2);
  // The machine draws over the scene: only its own area, not the weather beside it.
  EXPECT_EQ(AreaAgainstGolden("arcade_slot_blink", {70, 25, 774, 600}), "");
  // The spin was charged: 5 points off the account, the balance told with it.
  EXPECT_EQ(slot.Points, testkit::kDemoPoints - 5);

  ASSERT_NE(minigames::GameExplain(), nullptr);
  LeaveThrough<arcade::TSlotmachBase>(8, *minigames::GameExplain()->ExitButton);
}

// A spin paid with tokens: the third slot machine's choice of the second
// kind, then its question; the server takes the two tokens off their cell
// and leaves the points as they were.
TEST_F(ProgramArcade, ASpinPaidWithTokensTakesThemOffTheirCell) {
  auto& slot = Enter<arcade::TSlotmachBase>(19, "");
  ASSERT_FALSE(HasFatalFailure());
  arcade::TTrunEggForm* window = arcade::TrunEggForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && slot.Points == testkit::kDemoPoints; }, 200));
  ASSERT_EQ(Me().Bag[testkit::kDemoToken2Slot].Count, testkit::kDemoToken2Count);
  Click(*window->PlayButton);
  ASSERT_TRUE(RunUntil([&] { return AskBox().Visible && AskBox().ChoiceMode; }, 100));
  AskBox().ChoiceClick(2);
  ASSERT_TRUE(RunUntil([&] { return TalkBox().Visible && TalkBox().OkButton->Visible; }, 100));
  EXPECT_EQ(TextOf(TalkBox()), base::Big5Text("剩餘代幣數:10個\r爆擊石拉霸機1次需要代幣2個\r請問是否繼續？"));
  Click(*TalkBox().OkButton);
  ASSERT_TRUE(RunUntil([&] { return slot.Confirmed == 1 && !TalkBox().Visible; }, 100));
  Click(*window->PlayButton);
  ASSERT_TRUE(RunUntil([&] { return slot.Spinning == 1; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(71, 19), std::vector<std::string>{Bytes({71, 19, 3})});
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoToken2Slot].Count == testkit::kDemoToken2Count - 2; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(Me().Bag[testkit::kDemoToken1Slot].Count, testkit::kDemoToken1Count);
  EXPECT_EQ(slot.Points, testkit::kDemoPoints);
  ASSERT_TRUE(RunUntil([&] { return slot.Blinking == 1; }, 400));
  ASSERT_NE(minigames::GameExplain(), nullptr);
  LeaveThrough<arcade::TSlotmachBase>(19, *minigames::GameExplain()->ExitButton);
}

// The machines without a test of their own play once, paid with points:
// the prize each announces, read from its own table or answer, comes into
// the bag with the play.
struct PrizePlay {
  const char* Name;
  uint8_t Id;
  uint8_t Outcome;  // the boxing machine's bout
};

void PrintTo(const PrizePlay& p, std::ostream* os) { *os << p.Name; }

class ProgramArcadePrize : public ProgramArcade, public ::testing::WithParamInterface<PrizePlay> {};

TEST_P(ProgramArcadePrize, TheAnnouncedPrizeReachesTheBag) {
  const PrizePlay& p = GetParam();
  uint16_t prize = 0;
  int count = 1;
  std::string announced;
  switch (p.Id) {
    case arcade::kBoxingId: {
      auto& box = Enter<arcade::TSportBoxing>(p.Id, "");
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_TRUE(RunUntil([&] { return box.Points == testkit::kDemoPoints; }, 200));
      box.PayPoints();
      box.Outcome = p.Outcome;
      // What the bout's end sends, without punching it out.
      net::SendArcadePlay(arcade::kBoxingId, box.PayMode, box.Outcome);
      prize = p.Outcome == arcade::kOutcomeWon ? testkit::kDemoBoutPrize : testkit::kDemoConsolationItem;
      ASSERT_TRUE(RunUntil([&] { return !box.PrizeText.empty(); }, 200)) << server_->TranscriptHex();
      announced = box.PrizeText;
      break;
    }
    case arcade::kDigId: {
      auto& dig = Enter<arcade::TDigHole>(p.Id, "");
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_TRUE(RunUntil([&] { return dig.Points == testkit::kDemoPoints; }, 200));
      dig.PayPoints();
      dig.Row = dig.Column = 1;
      dig.MouseDown(1, 0, 0, 0);  // not the left button: the hole stays chosen, the dig goes out
      ASSERT_TRUE(RunUntil([&] { return dig.FoundItem != 0; }, 200)) << server_->TranscriptHex();
      prize = dig.FoundItem;
      count = std::stoi(dig.FoundCount);
      announced = dig.FoundName;
      break;
    }
    default: {
      auto& reels = Enter<arcade::TSportMario>(p.Id, "");
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_TRUE(RunUntil([&] { return reels.Points == testkit::kDemoPoints; }, 200));
      reels.PayPoints();
      reels.StartClicked();
      ASSERT_TRUE(RunUntil([&] { return reels.PrizePending == 1; }, 200)) << server_->TranscriptHex();
      prize = reels.Rules.Prizes[testkit::kDemoReelPrize];
      announced = reels.PrizeText;
      break;
    }
  }
  ASSERT_NE(prize, 0);
  EXPECT_NE(announced.find(arcade::ItemName(prize)), std::string::npos) << "the machine announces this prize";
  EXPECT_TRUE(RunUntil([&] { return InBag(prize) == count; }, 100)) << server_->TranscriptHex();
  Frames(5);
  EXPECT_EQ(InBag(prize), count) << "given once";
}

INSTANTIATE_TEST_SUITE_P(Machines, ProgramArcadePrize,
                         ::testing::Values(PrizePlay{"first_reel_machine", 11, 0},
                                           PrizePlay{"second_reel_machine", 12, 0},
                                           PrizePlay{"third_reel_machine", 14, 0},
                                           PrizePlay{"bout_won", arcade::kBoxingId, arcade::kOutcomeWon},
                                           PrizePlay{"bout_lost", arcade::kBoxingId, arcade::kOutcomeLost},
                                           PrizePlay{"dig", arcade::kDigId, 0}),
                         [](const ::testing::TestParamInfo<PrizePlay>& info) { return info.param.Name; });

// The card-flip machine entered, its play paid with points and its eight
// cards dealt.
class ProgramCardFlip : public ProgramArcade {
 protected:
  arcade::TPoke& EnterAndPay() {
    arcade::TPoke& poke = Enter<arcade::TPoke>(arcade::kPokeId, "");
    window_ = arcade::PokeForm();
    EXPECT_NE(window_, nullptr);
    EXPECT_TRUE(RunUntil([&] { return window_->Visible && poke.Points == testkit::kDemoPoints; }, 200));
    ClickAt(400, 560);
    PayWithPoints("剩餘點數:900\r翻翻樂1次需要點數10點！\r請問是否繼續？");
    EXPECT_TRUE(RunUntil([&] { return poke.Dealing == 0 && poke.CardsDealt == 8; }, 200));
    return poke;
  }
  // Card `card` picked as the play's turn-th, its face told.
  void Pick(const arcade::TPoke& poke, int32_t card, uint8_t turn) {
    ASSERT_TRUE(RunUntil([&] { return poke.Busy == 0 && window_->Flipping == 0; }, 200));
    Click(*window_->Cards[static_cast<size_t>(card)]);
    ASSERT_TRUE(RunUntil([&] { return window_->FlipCount == turn; }, 100)) << server_->TranscriptHex();
  }
  arcade::TPokeForm* window_ = nullptr;
};

TEST_F(ProgramCardFlip, DealsTurnsTwoPairsAndRevealsTheCards) {
  auto& poke = Enter<arcade::TPoke>(arcade::kPokeId, "");
  ASSERT_FALSE(HasFatalFailure());
  arcade::TPokeForm* window = window_ = arcade::PokeForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && poke.Points == testkit::kDemoPoints; }, 200));
  ASSERT_TRUE(RunUntil([&] { return window->X == 0; }, 5));
  EXPECT_EQ(window->Y, -65);
  // A press on the table asks for the payment; a declined question pays
  // nothing and deals nothing, and the next press asks again.
  ClickAt(400, 560);
  AnswerPoints("剩餘點數:900\r翻翻樂1次需要點數10點！\r請問是否繼續？", false);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return !TalkBox().Visible; }, 20));
  Frames(5);
  EXPECT_TRUE(SentBodies(71, 16).empty());
  EXPECT_EQ(poke.Playing, 0);
  ClickAt(400, 560);
  PayWithPoints("剩餘點數:900\r翻翻樂1次需要點數10點！\r請問是否繼續？");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(71, 16).empty(); }, 20));
  EXPECT_EQ(SentBodies(71, 16), std::vector<std::string>{Bytes({71, 16, 1})});
  ASSERT_TRUE(RunUntil([&] { return poke.Dealing == 0 && poke.CardsDealt == 8; }, 200));

  // A miss covers the pair again; a hit keeps it up.
  Pick(poke, 1, 1);
  Pick(poke, 2, 2);
  EXPECT_EQ(poke.Matched, 0);
  ASSERT_TRUE(RunUntil([&] { return window->Cards[1]->Visible && window->Cards[2]->Visible; }, 100));
  Pick(poke, 1, 3);
  Pick(poke, 3, 4);
  EXPECT_EQ(poke.Matched, 1);
  EXPECT_EQ(SentBodies(57, 9), (std::vector<std::string>{Bytes({57, 9, 3, 1}), Bytes({57, 9, 3, 2}),
                                                         Bytes({57, 9, 3, 1}), Bytes({57, 9, 3, 3})}));
  ASSERT_TRUE(RunUntil([&] { return poke.Playing == 0; }, 200));
  ASSERT_TRUE(RunUntil([&] { return window->CardFace[8] == testkit::kDemoCardFaces[7]; }, 100));
  EXPECT_EQ(SentBodies(57, 9).back(), Bytes({57, 9, 4}));
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("arcade_poke_reveal"), "");

  // A play played out owes no consolation: the leave gets the end alone.
  LeaveThrough<arcade::TPoke>(arcade::kPokeId, *window->ExitButton);
  Frames(2);
  EXPECT_EQ(SentBodies(57, 9).back(), Bytes({57, 9, 2})) << server_->TranscriptHex();
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(MidNotice(), "");
}

// Left after the first pair, the play brings its consolation prize before
// the game ends: the leave's question, the prize line, then the end.
TEST_F(ProgramCardFlip, LeftAfterTheFirstPairNamesTheConsolationPrizeThenEnds) {
  arcade::TPoke& poke = EnterAndPay();
  ASSERT_FALSE(HasFatalFailure());
  Pick(poke, 1, 1);
  Pick(poke, 2, 2);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return poke.ResultShown == 0; }, 100));
  Click(*window_->ExitButton);
  ASSERT_TRUE(RunUntil([&] { return AskBox().Visible && AskBox().OkButton->Visible; }, 20));
  EXPECT_EQ(TextOf(AskBox()), base::Big5Text("還有翻牌機會哦！\r確定要離開遊戲嗎？\r《已扣儲值點數》"));
  Click(*AskBox().OkButton);
  ASSERT_TRUE(RunUntil([&] { return !MidNotice().empty(); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(MidNotice(), base::Big5Text("遊戲判定結果後：\r得安慰獎：[ 安慰糖果 ]"));
  EXPECT_EQ(InBag(testkit::kDemoConsolationItem), 1) << "the consolation lies in the bag";
  ASSERT_TRUE(RunUntil([&] { return Game<arcade::TPoke>(arcade::kPokeId) == nullptr; }, 100));
  // Each finish reports the result and leaves: the first, then the one the
  // prize makes.
  EXPECT_EQ(SentBodies(57, 1), (std::vector<std::string>{Bytes({57, 1, 0}), Bytes({57, 1, 0})}));
  EXPECT_EQ(SentBodies(57, 9).back(), Bytes({57, 9, 2}));
  for (std::string_view window : kProgramArcadeMainScreen) EXPECT_TRUE(Shown(window)) << window;
}

}  // namespace
