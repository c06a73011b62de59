// A production job in the running program over the loopback demo: the world
// entry lists the bracelet paused at the workbench; resumed there, the
// server starts it, the workbench turns its work frames and shows the
// progress icons above it, and a pause goes out as [64, 3, job].
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/big5_text.h"
#include "demo/demo_house.h"
#include "housing/housing_owner.h"
#include "mkdata/sample_crafting.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "player/player.h"
#include "program_fixture.h"
#include "testkit/scene_doors.h"
#include "widgets/boxes/talk_msg_form.h"
#include "world/map_object.h"

namespace {

class ProgramMakingJobs : public app_tests::ProgramFixture {
 protected:
  bool WalkIn(testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory()) {
    testkit::DemoOptions options;
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options, role));
    if (HasFatalFailure() || !TransitionOver()) return false;
    player::TPlayer& me = Me();
    const TPoint near{mkdata::kHouseDoorAt.X, mkdata::kHouseDoorAt.Y + 80};
    form_->World().CenterView(near.X, near.Y);
    me.SetPosition(near.X, near.Y);
    Frames(1);
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(mkdata::kHouseDoorAt.X - map.ViewX, mkdata::kHouseDoorAt.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
    return RunUntil(
        [&] {
          housing::THousing* house = housing::Housing();
          return me.SceneNo == mkdata::kHouseSceneId && house && house->Utensils.PlacedCount >= 8 &&
                 actors::HumManage()->ShowActors == 1;
        },
        600);
  }
  // The visible question box with its OK button, once it shows.
  widgets::TQo_TalkMsgFormPlus* AskedBox() {
    widgets::TQo_TalkMsgFormPlus* box = nullptr;
    RunUntil(
        [&] {
          for (widgets::TQo_GrBasic* w : form_->WindowsOf("TQo_TalkMsgFormPlus"))
            if (auto* b = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(w); b && b->Visible && b->OkButton->Visible)
              box = b;
          return box != nullptr;
        },
        100);
    return box;
  }
  // The screen pixels of a rectangle.
  std::vector<uint16_t> Region(const TRect& r) {
    const auto& frame = backend_.Headless().Frame();
    std::vector<uint16_t> pixels;
    for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, 600); ++y)
      for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, 800); ++x)
        pixels.push_back(frame[static_cast<size_t>(y * 800 + x)]);
    return pixels;
  }
};

TEST_F(ProgramMakingJobs, AResumedJobTurnsTheWorkbenchAndAPauseGoesOut) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  const housing::TMakingJobRecord* job = house.Jobs.Job(testkit::kDemoMakingJob);
  ASSERT_NE(job, nullptr);
  // The world entry lists it after the second player's walk.
  ASSERT_TRUE(RunUntil([&] { return job->Product != 0; }, 600)) << server_->TranscriptHex();
  EXPECT_EQ(job->Product, mkdata::kDemoBraceletId);
  EXPECT_EQ(job->Active, 0);
  EXPECT_EQ(house.Jobs.FreeJobIndex(), 2);

  const int32_t slot = house.Utensils.IndexOfUtensil(testkit::kDemoWorkbenchUtensil);
  ASSERT_NE(slot, 0);
  housing::TGdUtensil& bench = house.Utensils.Utensils[static_cast<size_t>(slot)];
  Frames(1);
  // The second progress icon's place, and the workbench's middle.
  auto icon = [&](int32_t dx, int32_t dy) {
    return Region({bench.ScreenX + dx, bench.ScreenY + dy, bench.ScreenX + dx + 30, bench.ScreenY + dy + 30});
  };
  const std::vector<uint16_t> idleSecond = icon(-15, -7);
  const TRect middle{bench.ScreenX - 20, bench.ScreenY - 10, bench.ScreenX + 20, bench.ScreenY + 10};

  // Resumed at the workbench as the partner making window does it.
  house.Utensils.SelectedSlot = static_cast<uint16_t>(slot);
  net::SendMakeAtTable({testkit::kDemoWorkbenchUtensil, testkit::kDemoMakingJob, {}});
  ASSERT_TRUE(RunUntil([&] { return bench.Working == 1; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(Me().MakingJobNo, testkit::kDemoMakingJob);
  EXPECT_EQ(bench.WorkKind, 1u);
  EXPECT_EQ(bench.FrameTime, 300u);

  // The frames turn every 300 ms: over 12 frames of 30 ms the picture changes.
  Frames(2);
  const int32_t first = bench.WorkFrame;
  const std::vector<uint16_t> firstPixels = Region(middle);
  Frames(12);
  EXPECT_NE(bench.WorkFrame, first);
  EXPECT_NE(Region(middle), firstPixels) << "another work frame is drawn";
  // Half the hour done: two icons, not three (the third's place lies over
  // the turning bench, so the count is read from the times).
  const player::TPlayer& me = Me();
  ASSERT_GT(me.MakingTotalSeconds, 0);
  EXPECT_EQ(
      housing::TMakingJobs::ProgressIcons((me.MakingTotalSeconds - me.MakingLeftSeconds) * 100 / me.MakingTotalSeconds),
      2);
  EXPECT_NE(icon(-15, -7), idleSecond);

  // The pause (the question's OK) goes out and the server's answer stops the bench.
  house.Jobs.PendingJob = testkit::kDemoMakingJob;
  house.Jobs.PauseMaking();
  ASSERT_TRUE(RunUntil([&] { return bench.Working == 0; }, 100)) << server_->TranscriptHex();
  ASSERT_EQ(SentBodies(net::MsgMakeThing, 3).size(), 1u);
  EXPECT_EQ(SentBodies(net::MsgMakeThing, 3)[0], (std::string{64, 3, testkit::kDemoMakingJob}));
  EXPECT_EQ(job->Active, 0);
  Frames(2);
  EXPECT_EQ(icon(-15, -7), idleSecond);
}

// A click to walk while the resumed job runs asks first whether the walk
// pauses it; the question's OK sends the pause.
TEST_F(ProgramMakingJobs, AWalkWhileTheJobRunsAsksToPauseIt) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  const housing::TMakingJobRecord* job = house.Jobs.Job(testkit::kDemoMakingJob);
  ASSERT_TRUE(RunUntil([&] { return job->Product != 0; }, 600)) << server_->TranscriptHex();
  const int32_t slot = house.Utensils.IndexOfUtensil(testkit::kDemoWorkbenchUtensil);
  house.Utensils.SelectedSlot = static_cast<uint16_t>(slot);
  net::SendMakeAtTable({testkit::kDemoWorkbenchUtensil, testkit::kDemoMakingJob, {}});
  ASSERT_TRUE(RunUntil([&] { return job->Active != 0; }, 100)) << server_->TranscriptHex();
  AwaitNoticeClosed();
  actors::THuman& me = actors::HumManage()->LocalPlayer();
  const TPoint from{me.MapX, me.MapY};
  ClickAt(me.ScreenX, me.ScreenY + 60);
  widgets::TQo_TalkMsgFormPlus* box = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (widgets::TQo_GrBasic* w : form_->WindowsOf("TQo_TalkMsgFormPlus"))
          if (auto* b = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(w); b && b->Visible && b->OkButton->Visible)
            box = b;
        return box != nullptr;
      },
      100));
  ASSERT_FALSE(box->Lines.empty());
  EXPECT_EQ(box->Lines[0], base::Big5Text("移動會暫停製作, 確定嗎? "));
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), from) << "the role waits for the answer";
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return job->Active == 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgMakeThing, 3), (std::vector<std::string>{{64, 3, testkit::kDemoMakingJob}}));
}

// The walk's question offers to give the job up or to finish it now: each
// goes out once confirmed, and the server's answer ends the job and stops
// the bench; finishing takes the points the question named.
TEST_F(ProgramMakingJobs, TheWalksQuestionGivesTheJobUpOrFinishesItForItsPoints) {
  const struct {
    const char* what;
    bool finish;
    const char* notice;
  } cases[] = {{"given up", false, "放棄製作銀手環"}, {"finished now", true, "製作銀手環完成"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
    ASSERT_TRUE(WalkIn(role)) << server_->TranscriptHex();
    housing::THousing& house = *housing::Housing();
    const housing::TMakingJobRecord* job = house.Jobs.Job(testkit::kDemoMakingJob);
    ASSERT_TRUE(RunUntil([&] { return job->Product != 0; }, 600)) << server_->TranscriptHex();
    const int32_t slot = house.Utensils.IndexOfUtensil(testkit::kDemoWorkbenchUtensil);
    housing::TGdUtensil& bench = house.Utensils.Utensils[static_cast<size_t>(slot)];
    house.Utensils.SelectedSlot = static_cast<uint16_t>(slot);
    net::SendMakeAtTable({testkit::kDemoWorkbenchUtensil, testkit::kDemoMakingJob, {}});
    ASSERT_TRUE(RunUntil([&] { return bench.Working == 1; }, 100)) << server_->TranscriptHex();
    AwaitNoticeClosed();
    const int32_t points = housing::TMakingJobs::FinishNowPoints(Me().MakingLeftSeconds);
    ASSERT_GT(points, 0);
    const int32_t before = role->Points;

    actors::THuman& me = actors::HumManage()->LocalPlayer();
    ClickAt(me.ScreenX, me.ScreenY + 60);
    widgets::TQo_TalkMsgFormPlus* walk = AskedBox();
    ASSERT_NE(walk, nullptr);
    Click(c.finish ? *walk->CompleteButton : *walk->CloseButton);
    widgets::TQo_TalkMsgFormPlus* confirm = AskedBox();
    ASSERT_NE(confirm, nullptr);
    if (c.finish) {
      std::string asked;
      for (const std::string& line : confirm->Lines) asked += line;
      EXPECT_EQ(asked, base::Big5Text("立即完成功能，需花費商城點數") + std::to_string(points) +
                           base::Big5Text("點，請問確定嗎?"));
    }
    Click(*confirm->OkButton);
    ASSERT_TRUE(RunUntil([&] { return job->Product == 0; }, 100)) << server_->TranscriptHex();
    EXPECT_EQ(bench.Working, 0);
    EXPECT_TRUE(NoticeShown(c.notice));
    EXPECT_EQ(SentBodies(net::MsgMakeThing, 4).size(), c.finish ? 0u : 1u);
    EXPECT_EQ(SentBodies(net::MsgItem, 148).size(), c.finish ? 1u : 0u);
    EXPECT_EQ(role->Points, c.finish ? before - points : before);
  }
}

// A job making at home holds the walk that follows the held button: the
// press walks, and while the job runs the pointer's new spot is not walked to
// nor marked; once it stops, the walk follows the pointer again.
TEST_F(ProgramMakingJobs, AJobMakingAtHomeHoldsTheWalkOfTheHeldButton) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  housing::THousing& house = *housing::Housing();
  housing::TMakingJobRecord& job = house.Jobs.Jobs[testkit::kDemoMakingJob];
  ASSERT_TRUE(RunUntil([&] { return job.Product != 0; }, 600)) << server_->TranscriptHex();
  ASSERT_EQ(job.Active, 0);
  actors::THuman& me = actors::HumManage()->LocalPlayer();
  shell::TInputFields& in = form_->Input;
  Frames(5);
  platform::InputEvent e;
  e.X = me.ScreenX, e.Y = me.ScreenY + 60;
  Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown});
  ASSERT_TRUE(in.ClickArrowShown) << "the press walks";
  const TPoint pressed{in.ClickTargetX, in.ClickTargetY};
  job.Active = 1;
  e.X = me.ScreenX - 60, e.Y = me.ScreenY + 60;
  Push(e, {platform::InputKind::MouseMove});
  Frames(20);
  EXPECT_EQ((TPoint{in.ClickTargetX, in.ClickTargetY}), pressed) << "the job holds the walk";
  job.Active = 0;
  EXPECT_TRUE(RunUntil([&] { return in.ClickTargetX != pressed.X; }, 20)) << "the walk follows again";
  Push(e, {platform::InputKind::MouseUp});
}

}  // namespace
