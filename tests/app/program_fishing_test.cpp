// Fishing in the running program over the loopback demo: the rod from the
// bag cast by the pond, the demo's bites, the fish landed into the bag and
// the one that gets away, the rod's right click and the walk that put it
// away, and a second cast after the first.
#include <gtest/gtest.h>

#include <string>

#include "base/big5_text.h"
#include "chat/talk_msg_form.h"
#include "demo/demo_fishing.h"
#include "demo/login_scripts.h"
#include "items/role_window/role_window.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_world.h"
#include "net/message_groups.h"
#include "player/player.h"
#include "program_fixture.h"

namespace {

constexpr uint8_t kRodBusy = 9, kFishingPose = 46;
// Open ground on the pond's west shore, two cells from its water.
constexpr TPoint kShore{mkdata::kSamplePondAt.X + 20, mkdata::kSamplePondAt.Y + 150};
const std::string kStop{char(net::MsgItem), 54};

class ProgramFishing : public app_tests::ProgramFixture {
 protected:
  // In the world with the rod in its cell, standing on the shore; the role
  // window open on the bag.
  items::TQo_EquipForm2* ByThePondWithTheRod() {
    testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
    role->Bag.Give({testkit::kDemoRodSlot, mkdata::kDemoRodId, 1, {}});
    EnterDemoWorld(testkit::DemoServerScript({}, role));
    if (HasFatalFailure() || !TransitionOver()) return nullptr;
    form_->World().CenterView(kShore.X, kShore.Y);
    Me().SetPosition(kShore.X, kShore.Y);
    Frames(2);
    return OpenRoleWindowAfterTheWorldSteps();
  }
  void Cast(items::TQo_EquipForm2& role) {
    if (!role.Visible) items::ToggleRoleWindow();
    Frames(2);
    DoubleClickAt(Centre(role.Slot(testkit::kDemoRodSlot)));
  }
  int FishHeld() {
    int n = 0;
    for (const auto& t : Me().Bag)
      if (t.ItemId == mkdata::kDemoFishId) n += t.Count;
    return n;
  }
  static bool ChatShows(const char* utf8) {
    if (const chat::TTalkMsgForm* talk = chat::TalkMsgForm())
      for (const chat::Tqo_MsgData& m : talk->List->Messages)
        if (m.Text.find(base::Big5Text(utf8)) != std::string::npos) return true;
    return false;
  }
  // Frames enough for a bite and its end.
  static constexpr uint32_t kCycleFrames = (testkit::kDemoBiteMs + testkit::kDemoLandMs) / 30 + 40;
};

TEST_F(ProgramFishing, ACastBitesLandsAFishLetsTheNextGoAndTheRightClickPutsTheRodAway) {
  items::TQo_EquipForm2* role = ByThePondWithTheRod();
  ASSERT_NE(role, nullptr) << server_->TranscriptHex();
  player::TPlayer& me = Me();
  Cast(*role);
  ASSERT_TRUE(RunUntil([&] { return me.Fishing == 1 && !SentBodies(net::MsgItem, 53).empty(); }, 20))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgItem, 53),
            (std::vector<std::string>{std::string{23, 53, char(testkit::kDemoRodSlot), 1}}));
  EXPECT_FALSE(role->Visible) << "the rod's use hides the role window";
  EXPECT_EQ(role->Slot(testkit::kDemoRodSlot).BusyState, kRodBusy);
  EXPECT_EQ(me.Action, kFishingPose);

  // The first bite is landed: the fish comes into the bag.
  ASSERT_TRUE(RunUntil([&] { return ChatShows(testkit::kDemoBiteUtf8); }, kCycleFrames)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return FishHeld() == 1; }, kCycleFrames)) << server_->TranscriptHex();
  EXPECT_EQ(me.Fishing, 1) << "the line goes in again";
  // The second gets away.
  ASSERT_TRUE(RunUntil([&] { return ChatShows(testkit::kDemoFishGoneUtf8); }, kCycleFrames))
      << server_->TranscriptHex();
  EXPECT_EQ(FishHeld(), 1);

  // The rod's right click in the bag stops: the rod is free, the pose ends,
  // and nothing more bites.
  items::ToggleRoleWindow();
  Frames(2);
  ASSERT_TRUE(role->Visible);
  const size_t stops = SentCount(kStop);
  RightClick(role->Slot(testkit::kDemoRodSlot));
  Frames(2);
  EXPECT_EQ(me.Fishing, 0);
  EXPECT_EQ(SentCount(kStop), stops + 1);
  EXPECT_EQ(role->Slot(testkit::kDemoRodSlot).BusyState, 0);
  EXPECT_EQ(me.PoseOn, 0) << "the role stands up from the water";
  Frames(static_cast<int>(kCycleFrames));
  EXPECT_EQ(FishHeld(), 1);

  // Cast again from where the role stands: it fishes again.
  Cast(*role);
  EXPECT_TRUE(RunUntil([&] { return me.Fishing == 1 && SentBodies(net::MsgItem, 53).size() == 2; }, 20))
      << server_->TranscriptHex();
}

// A walk while fishing puts the rod away before the role moves, and the demo
// lets nothing bite after it.
TEST_F(ProgramFishing, WalkingAwayEndsTheFishing) {
  items::TQo_EquipForm2* role = ByThePondWithTheRod();
  ASSERT_NE(role, nullptr) << server_->TranscriptHex();
  player::TPlayer& me = Me();
  Cast(*role);
  ASSERT_TRUE(RunUntil([&] { return me.Fishing == 1; }, 20)) << server_->TranscriptHex();
  ASSERT_FALSE(role->Visible);
  const size_t stops = SentCount(kStop);
  // A while later, as a player would: a click so soon after the rod's
  // double click is not a walk.
  Frames(30);
  ClickAt(me.ScreenX - 150, me.ScreenY - 100);
  Frames(2);
  EXPECT_EQ(me.Fishing, 0);
  EXPECT_EQ(SentCount(kStop), stops + 1);
  EXPECT_EQ(role->Slot(testkit::kDemoRodSlot).BusyState, 0);
  Frames(static_cast<int>(kCycleFrames));
  EXPECT_FALSE(ChatShows(testkit::kDemoBiteUtf8));
  EXPECT_EQ(FishHeld(), 0);
}

}  // namespace
