// The timed-effect strip in the running program over the loopback server:
// after the demo world the server reports a lucky clover and a dungeon the
// role has entered, and the strip shows their icons at the bottom right; a
// click on the clover asks for its remaining time; stepping into the hot
// spring adds the pack's icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "missions/dungeons.h"
#include "mkdata/sample_world.h"
#include "net/message_groups.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/player/timed_effect_messages.h"
#include "player/player.h"
#include "program_fixture.h"
#include "testkit/golden_image.h"
#include "widgets/windows/panel.h"

namespace {

class ProgramEffectStrip : public app_tests::ProgramFixture {
 protected:
  // The strip's slot that shows the kind, or none.
  static widgets::TQo_panel* SlotOf(int32_t kind) {
    hud::TTimeEffectStatusForm* strip = hud::TimeEffectStatus();
    for (int32_t n = 1; strip && n <= hud::TTimeEffectStatusForm::kSlots; ++n)
      if (strip->Slots[static_cast<size_t>(n)]->Tag == kind) return strip->Slots[static_cast<size_t>(n)];
    return nullptr;
  }
  // The bottom right where the icons stand, the strip drawn alone: the
  // world's clouds and walkers under it move with the demo's timing.
  std::vector<uint16_t> Corner() {
    platform::Surface& back = form_->Loop().BackBuffer();
    back.Clear();
    hud::TimeEffectStatus()->FramePass(form_->InputDevice());
    std::vector<uint16_t> out;
    for (int32_t y = kCornerY; y < 600; ++y)
      for (int32_t x = kCornerX; x < 800; ++x) out.push_back(back.Pixel(x, y));
    return out;
  }
  static constexpr int32_t kCornerX = 560, kCornerY = 440;
};

TEST_F(ProgramEffectStrip, TheCloverAndTheDungeonExitsStandInTheStrip) {
  testkit::LoopbackScript script = testkit::DemoLoginScript();
  net::StateAndValue clover;
  clover.Sub = 15, clover.State = 1, clover.Value = 90;
  net::DungeonState entered;
  entered.Kind = 1, entered.State = 2;
  script.Send(clover.Encode()).Send(entered.Encode());
  testkit::AnswerHotSpring(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return SlotOf(3) && SlotOf(10) && SlotOf(11); })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  Frames(2);
  // The dungeon's exit and its entry, the demo's battle bonus (5/14), then
  // the clover, leftwards from 750.
  hud::TTimeEffectStatusForm& strip = *hud::TimeEffectStatus();
  EXPECT_EQ(strip.GetScreenPos(), (TPoint{0, 500}));
  EXPECT_EQ(SlotOf(10)->GetScreenPos(), (TPoint{750, 480}));
  EXPECT_EQ(SlotOf(11)->GetScreenPos(), (TPoint{700, 480}));
  ASSERT_NE(SlotOf(2), nullptr);
  EXPECT_EQ(SlotOf(2)->GetScreenPos(), (TPoint{650, 480}));
  EXPECT_EQ(SlotOf(3)->GetScreenPos(), (TPoint{600, 480}));
  const std::vector<uint16_t> corner = Corner();
  EXPECT_EQ(testkit::CompareWithGolden("demo_effect_strip", corner.data(), 800 - kCornerX, 600 - kCornerY), "");
  const std::string ask{char(net::MsgPlayerState), 15};
  const size_t before = SentCount(ask);
  Click(*SlotOf(3));
  ASSERT_TRUE(RunUntil([&] { return SentCount(ask) == before + 1; }, 200)) << server_->TranscriptHex();
  // Into the hot spring: the pack's time left comes back (5/16 state 1) and
  // its icon takes the next slot, which stands rightmost; the others move left.
  player::TPlayer& me = Me();
  me.SetPosition(mkdata::kSampleSpringAt.X + 80, mkdata::kSampleSpringAt.Y + 60);
  Frames(2);
  me.SetPosition(mkdata::kSampleSpringAt.X + 80, mkdata::kSampleSpringAt.Y + 60);
  ASSERT_TRUE(RunUntil([] { return SlotOf(4) != nullptr; }, 200)) << server_->TranscriptHex();
  Frames(1);
  EXPECT_EQ(SlotOf(4)->GetScreenPos(), (TPoint{750, 480}));
  EXPECT_EQ(SlotOf(3)->GetScreenPos(), (TPoint{550, 480}));
  EXPECT_EQ(SlotOf(4)->Hint, base::Big5Text("溫泉包使用中"));
  // A click on the pack's icon asks again, and the answer shows the time left.
  AwaitNoticeClosed();
  Click(*SlotOf(4));
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("溫泉包效果剩餘時間：30分"); }, 200)) << server_->TranscriptHex();
}

// A click on the battle bonus or on the clover: the demo answers with the
// time each has left, and the notice shows it.
TEST_F(ProgramEffectStrip, AClickOnTheBonusOrTheCloverShowsItsTimeLeft) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return SlotOf(2) && SlotOf(3); })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  const struct {
    int32_t Kind;
    const char* Notice;
  } kCases[] = {{2, "經驗值加成狀態剩餘時間：45分"}, {3, "幸運草時效剩餘時間：1時30分"}};
  for (const auto& c : kCases) {
    AwaitNoticeClosed();
    Click(*SlotOf(c.Kind));
    EXPECT_TRUE(RunUntil([&] { return NoticeShown(c.Notice); }, 200)) << c.Notice << "\n" << server_->TranscriptHex();
  }
}

}  // namespace
