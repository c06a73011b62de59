// The capsule machine and the slot machines on a virtual clock: the handle's
// and the capsule's steps and the pauses between them, the announcement cut
// on a whole character, a refusal that silences a pending prize; the reels
// stopping on the server's symbols within their windows, the consolation
// item announced without blinking, the blink's length, the arming of
// machines 8 and 19, and the malformed answers dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade_fixture.h"
#include "minigames/arcade/capsule_machine.h"
#include "minigames/arcade/slot_machines.h"
#include "testkit/arcade_bodies.h"
#include "testkit/heard_sounds.h"

namespace minigames::arcade {
namespace {

using testkit::Bytes;

class WindowMachineTest : public ArcadeFixture {
 protected:
  WindowMachineTest() {
    h.AddSolid("TrunEggButton", 125, 125 * 8, 0x1111);
    h.AddSolid("TrunEggA", 193, 116 * 14, 0x2222);
    h.AddSolid("SlotmachBtnBG", 70, 330, 0x3333);
    h.AddSolid("SlotmachRing", 127, 122 * 16, 0x4444);
    h.AddSolid("SlotmachItemT", 202, 80, 0x5555);
    window_ = std::make_unique<TTrunEggForm>();
    h.UI.Register(window_.get());
  }
  ~WindowMachineTest() override {
    manager_.EndGame();
    h.UI.Unregister(window_.get());
  }
  std::unique_ptr<TTrunEggForm> window_;
};

// ---- the capsule machine

TEST_F(WindowMachineTest, TheHandleTurnsThenTheCapsuleOpensThenThePrizeIsNamed) {
  TTrunEggGame& egg = Start<TTrunEggGame>(kCapsuleId);
  Play(kCapsuleId);
  EXPECT_EQ(egg.Started, 1);
  window_->PlayClick();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 6, 1})});
  ASSERT_TRUE(Receive(testkit::CapsulePrizeBody(1)));
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({34, 1, 0})}) << "the balance again";
  // The handle shows frame 2, then steps every 200 ms; at 8 the capsule takes over.
  std::vector<int32_t> handle;
  for (int i = 0; i < 60 && egg.Turning; ++i) {
    Frames(1);
    if (egg.Turning && (handle.empty() || handle.back() != egg.HandleFrame)) handle.push_back(egg.HandleFrame);
  }
  EXPECT_EQ(handle, (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(egg.Opening, 1);
  EXPECT_EQ(clock_.Pauses, (std::vector<uint32_t>{50, 240})) << "the creation's pause, then the handle's";
  // Fourteen capsule steps of 100 ms, then the name and a pause of 360 ms.
  const uint32_t opened = platform::GetClock().TickCount();
  for (int i = 0; i < 100 && egg.Opening; ++i) Frames(1);
  EXPECT_GE(platform::GetClock().TickCount() - opened, 14u * 100u);
  EXPECT_EQ(clock_.Pauses.back(), 360u);
  EXPECT_EQ(notices_.Shown.back(), "得到  [" + std::string(kLongName) + "]！ 1000");
  EXPECT_EQ(egg.Announced, 1);
}

TEST_F(WindowMachineTest, TheCapsulesAnnouncementKeepsWholeCharacters) {
  struct Case {
    const char* Name;
    std::string Utf8, Shown;
  };
  const std::vector<Case> cases = {
      {"short", "貝殼", "得到  [貝殼]！"},
      {"14 bytes, the most a name holds", kLongName, "得到  [" + std::string(kLongName) + "]！"},
      {"cut at 21 before a character it would split", "A一二三四五六七", "得到  [A一二三四五六]！"},
      {"cut at 21 on a character's end", "一二三四五六七八", "得到  [一二三四五六七]！"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(ObtainedText(base::Big5Text(c.Utf8))), c.Shown) << c.Name;
  // A record's name that ends in half a character loses the half.
  EXPECT_EQ(BracketedName(kCutName), "[ ABCDEFGHIJKLM ]");
  EXPECT_EQ(ObtainedText(ItemName(kCutName)), base::Big5Text("得到  [ABCDEFGHIJKLM]！"));
}

TEST_F(WindowMachineTest, ARefusalAfterThePrizeSilencesItAndLeavingNamesAPendingPrizeAtOnce) {
  TTrunEggGame& egg = Start<TTrunEggGame>(kCapsuleId);
  Play(kCapsuleId);
  window_->PlayClick();
  ASSERT_TRUE(Receive(testkit::CapsulePrizeBody(2)));
  Frames(3);
  ASSERT_TRUE(Receive(testkit::ArcadeRefusedBody(kCapsuleId)));
  EXPECT_EQ(notices_.Shown.back(), "點數不足，請補充！ 1000");
  for (int i = 0; i < 100 && (egg.Turning || egg.Opening); ++i) Frames(1);
  EXPECT_EQ(notices_.Shown.back(), "點數不足，請補充！ 1000") << "no prize named";
  // A pull while it turns asks nothing of the server.
  window_->PlayClick();
  ASSERT_TRUE(Receive(testkit::CapsulePrizeBody(10)));
  Taken();
  window_->PlayClick();
  EXPECT_EQ(notices_.Shown.back(), "遊戲進行中... 1000");
  EXPECT_TRUE(Taken().empty());
  egg.Leave();
  EXPECT_EQ(Utf8(notices_.Shown.back().substr(0, notices_.Shown.back().find(' '))), Utf8("得到"));
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
}

// The exit button over the machine: its press is silent, its release clicks
// and leaves the machine, reporting 0.
TEST_F(WindowMachineTest, TheExitButtonClicksOnItsReleaseAndLeaves) {
  h.AddSolid("MiniGame_Exit_Btn", 67, 75, 0x6666);
  testkit::HeardSounds sound{{"sound\\wav0151.wav", "sound\\wav0154.wav"}};
  Start<TTrunEggGame>(kCapsuleId);
  Play(kCapsuleId);
  Frames(1);
  ASSERT_TRUE(explain_.Visible);
  widgets::TQo_FixedButton& exit = *explain_.ExitButton;
  EXPECT_EQ(exit.CanBeDefault, 0);
  const TRect r = exit.GetScreenRect();
  sound.Heard();
  exit.MouseDown(0, r.Left + 5, r.Top + 5);
  EXPECT_TRUE(sound.Heard().empty());
  exit.MouseUp(0, r.Left + 5, r.Top + 5);
  EXPECT_EQ(sound.Heard(), std::vector<std::string>{"sound\\wav0154.wav"});
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_FALSE(explain_.Visible);
}

TEST_F(WindowMachineTest, TheCapsulesIndexZeroNamesNothingAndAnIndexPastTheTableIsDropped) {
  TTrunEggGame& egg = Start<TTrunEggGame>(kCapsuleId);
  Play(kCapsuleId);
  ASSERT_TRUE(Receive(testkit::CapsulePrizeBody(11)));
  EXPECT_EQ(egg.Turning, 0);
  EXPECT_EQ(LogLines("capsule prize index 11 dropped"), 1u);
  ASSERT_TRUE(Receive(testkit::CapsulePrizeBody(0)));
  EXPECT_EQ(egg.Turning, 1);
  for (int i = 0; i < 100 && (egg.Turning || egg.Opening); ++i) Frames(1);
  EXPECT_TRUE(notices_.Shown.empty()) << ::testing::PrintToString(notices_.Shown);
  // A full bag pulls nothing.
  Taken();
  FillBag(0);
  window_->PlayClick();
  EXPECT_EQ(notices_.Shown.back(), "抱歉，你的物品欄已經滿了！ 1000");
  EXPECT_TRUE(Taken().empty());
}

// ---- the slot machines

class SlotTest : public WindowMachineTest {
 protected:
  TSlotmachBase& Armed(uint8_t id, int32_t points = 500) {
    TSlotmachBase& slot = Start<TSlotmachBase>(id);
    Play(id, points);
    if (slot.Rules.AsksPayment) {
      window_->PlayClick();
      boxes_.Ask.OkClick();
      EXPECT_EQ(slot.Confirmed, 1);
    }
    return slot;
  }
  // The virtual time from the pull at which each reel stopped.
  std::array<uint32_t, 4> Spin(TSlotmachBase& slot, std::array<uint8_t, 3> reels, uint8_t prize = 1) {
    const uint32_t pulled = platform::GetClock().TickCount();
    window_->PlayClick();
    EXPECT_TRUE(Receive(testkit::SlotSpinBody(slot.Rules.GameId, prize, reels)));
    std::array<uint32_t, 4> at{};
    for (int i = 0; i < 400 && slot.Spinning; ++i) {
      Frames(1);
      for (size_t r = 1; r <= 3; ++r)
        if (slot.Stopped[r] && at[r] == 0) at[r] = platform::GetClock().TickCount() - pulled;
    }
    return at;
  }
};

TEST_F(SlotTest, EachReelStopsOnItsSymbolWithinItsWindow) {
  TSlotmachBase& slot = Armed(8);
  // Every target of every reel, and each turn starting where the last stopped.
  std::vector<std::array<uint8_t, 3>> spins;
  for (uint8_t s = 1; s <= kReelSymbols; ++s)
    spins.push_back({s, static_cast<uint8_t>(kReelSymbols + 1 - s), static_cast<uint8_t>(s % kReelSymbols + 1)});
  for (const std::array<uint8_t, 3>& reels : spins) {
    if (!slot.Confirmed) {
      window_->PlayClick();
      boxes_.Ask.OkClick();
    }
    const std::array<uint32_t, 4> at = Spin(slot, reels);
    for (size_t r = 1; r <= 3; ++r) {
      EXPECT_EQ(slot.ReelPos[r], reels[r - 1]) << "reel " << r;
      EXPECT_GE(at[r], kReelStopMs[r]) << "reel " << r;
      EXPECT_LE(at[r], kReelStopMs[r] + 800) << "reel " << r;
    }
  }
}

TEST_F(SlotTest, TheConsolationIsNamedWithoutBlinkingAndAPrizeBlinksFor2400Ms) {
  TSlotmachBase& slot = Armed(8);
  Spin(slot, {2, 2, 2}, 0);
  EXPECT_EQ(notices_.Shown.back(), "得到  [安慰糖果]！ 1000");
  EXPECT_EQ(slot.Blinking, 0);
  window_->PlayClick();
  boxes_.Ask.OkClick();
  Spin(slot, {2, 2, 2}, 2);
  EXPECT_EQ(notices_.Shown.back(), "得到  [翡翠]！ 1000");
  ASSERT_EQ(slot.Blinking, 1);
  const uint32_t from = platform::GetClock().TickCount();
  for (int i = 0; i < 200 && slot.Blinking; ++i) Frames(1);
  EXPECT_GE(platform::GetClock().TickCount() - from, 2400u - 30);
  EXPECT_LE(platform::GetClock().TickCount() - from, 2400u + 30);
}

TEST_F(SlotTest, AConfirmedQuestionArmsOnePullAndASpinDisarms) {
  TSlotmachBase& slot = Start<TSlotmachBase>(19);
  Play(19, 500);
  window_->PlayClick();
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "剩餘點數:500\r爆擊石拉霸機1次需要點數10點\r確定要玩嗎？");
  EXPECT_TRUE(Taken().empty()) << "the first pull only asks";
  boxes_.Ask.OkClick();
  window_->PlayClick();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 19, 1})});
  ASSERT_TRUE(Receive(testkit::SlotSpinBody(19, 1, {3, 3, 3})));
  boxes_.Clear();
  Taken();
  // The spin disarmed the machine: a pull while it spins asks again.
  window_->PlayClick();
  EXPECT_EQ(boxes_.Count(), 1u) << Utf8(boxes_.Last().Text());
  EXPECT_TRUE(Taken().empty());
  // Too few points: the question says so and the next one offers the choice.
  slot.Points = 9;
  boxes_.Ask.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "點數不足，請補充！ 800");
  EXPECT_EQ(slot.Confirmed, 0);
  EXPECT_EQ(slot.AskMethod, 1);
  // With tokens the choice; the token question after it names the count.
  PutInBag(1, kToken2, 1);
  window_->PlayClick();
  EXPECT_EQ(Utf8(boxes_.Ask.Text()), "要用那種方式進行呢？");
  boxes_.Ask.ChoiceClick(2);
  EXPECT_EQ(Utf8(boxes_.Talk.Text()), "剩餘代幣數:1個\r爆擊石拉霸機1次需要代幣2個\r請問是否繼續？");
  boxes_.Talk.OkClick();
  EXPECT_EQ(notices_.Shown.back(), "代幣數不足喔 800");
}

TEST_F(SlotTest, TheSecondMachineAsksNothingAndSaysWhenItIsBusy) {
  TSlotmachBase& slot = Start<TSlotmachBase>(10);
  Play(10);
  window_->PlayClick();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({71, 10})});
  ASSERT_TRUE(Receive(testkit::SlotSpinBody(10, 3, {4, 4, 4})));
  Frames(1);
  EXPECT_EQ(explain_.ExitButton->Visible, 0) << "hidden while the reels spin";
  Taken();
  window_->PlayClick();
  EXPECT_EQ(notices_.Shown.back(), "遊戲進行中... 2000");
  EXPECT_TRUE(Taken().empty());
  for (int i = 0; i < 400 && slot.Spinning; ++i) Frames(1);
  Frames(1);
  EXPECT_EQ(explain_.ExitButton->Visible, 1);
}

TEST_F(SlotTest, MalformedSpinsAreDroppedAndLeavingNamesWhatIsPending) {
  TSlotmachBase& slot = Armed(8);
  window_->PlayClick();
  Taken();
  for (const std::string& body : {testkit::SlotSpinBody(8, 11, {1, 1, 1}), testkit::SlotSpinBody(8, 1, {0, 1, 1}),
                                  testkit::SlotSpinBody(8, 1, {1, 17, 1})}) {
    ASSERT_TRUE(Receive(body));
    EXPECT_EQ(slot.Spinning, 0);
  }
  EXPECT_EQ(LogLines("dropped"), 3u);
  // A body cut before the prize faults in the reader and is dropped.
  for (const std::string& cut : testkit::ShortVariants(testkit::SlotSpinBody(8, 1, {1, 1, 1}))) {
    if (cut.size() < 3) continue;
    EXPECT_FALSE(Receive(cut)) << cut.size();
    EXPECT_EQ(slot.Spinning, 0);
  }
  ASSERT_TRUE(Receive(testkit::SlotSpinBody(8, 2, {5, 5, 5})));
  Frames(5);
  slot.Leave();
  EXPECT_EQ(notices_.Shown.back(), "得到  [翡翠]！ 1000");
  EXPECT_EQ(Taken().back(), Bytes({57, 1, 0}));
}

}  // namespace
}  // namespace minigames::arcade
