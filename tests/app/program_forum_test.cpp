// The activity calendar and the forum panel over the loopback demo: the
// world entry's calendar holds the running activity; the forum panel shows at
// once, empty, while the forum's web service takes its time, the frames go
// on, and a few frames later it lists the twelve topics; a click on a title
// opens its page, reports it (88/20) and the server's experience floats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "demo/demo_activity.h"
#include "demo/login_scripts.h"
#include "missions/activity_form.h"
#include "missions/activity_sub_info.h"
#include "missions/forum_form.h"
#include "mkdata/sample_tables.h"
#include "navigation/map_frame.h"
#include "navigation/navigation_seams.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "platform/network/web_page.h"
#include "player/player.h"
#include "program_fixture.h"
#include "shell/web/forum_service.h"
#include "testkit/http_responder.h"
#include "town_fixture.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/buttons/button.h"

namespace {

class ProgramForum : public app_tests::ProgramFixture {
 protected:
  ~ProgramForum() override {
    shell::SetForumService("");
    platform::SetProgramStarter(nullptr);
  }
};

TEST_F(ProgramForum, TheTopicsComeWhileTheFramesGoOn) {
  constexpr uint32_t kLateMs = 300;
  testkit::HttpResponder web(200, testkit::ForumServiceAnswer(testkit::DemoForumTopics()), 0, kLateMs);
  ASSERT_TRUE(shell::SetForumService(web.Url("/Service1.asmx")));
  std::vector<std::vector<std::string>> started;
  platform::SetProgramStarter([&started](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  missions::THJ_ActivityForm* calendar = missions::ActivityForm();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(RunUntil([&] { return calendar->CurrentActivity == 1; }, 4000)) << server_->TranscriptHex();
  EXPECT_EQ(calendar->Activity(2)->Status, 0);
  ASSERT_TRUE(TransitionOver());

  // What the map frame's forum button does.
  missions::THJ_ForumForm* forum = missions::ForumForm();
  ASSERT_NE(forum, nullptr);
  forum->Show();
  EXPECT_TRUE(forum->Visible);
  EXPECT_EQ(forum->TopicTitles[1], "");
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { return !forum->TopicTitles[12].empty(); }, 4000, [&] { ++frames; }));
  EXPECT_GT(frames, 3) << "the frames went on while the service took its time";
  ASSERT_EQ(web.Requests().size(), 1u);
  EXPECT_EQ(forum->TopicTitles[1], base::Big5Text("新手村的練功心得"));
  EXPECT_EQ(forum->TopicHeads[1], "12/18");
  EXPECT_EQ(forum->TopicKinds[4], base::Big5Text("問題"));
  EXPECT_EQ(forum->TopicTitles[7], base::CutForDisplay(base::Big5Text("下週的活動時間與地點公告整理"), 20) + "...");
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("forum_topics", *forum), "");

  // The second title, in the first block's second row.
  const TPoint at = forum->GetScreenPos();
  ClickAt(at.X + 33 + 104 + 6, at.Y + 145 + 20 + 6);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgActivity, 20).empty(); }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgActivity, 20),
            std::vector<std::string>{net::BodyWriter(net::MsgActivity, 20).U16(2).Take()});
  EXPECT_EQ(forum->TopicRead[2], 1);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].back(), "http://forum.example/topic?id=2");
  const std::string gained = std::to_string(testkit::kDemoForumExperience);
  ASSERT_TRUE(RunUntil([&] { return !Notices().empty() && Notices().back().ends_with(gained); }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(Notices().back(), base::CutForDisplay(Me().Name + base::Big5Text(" 得到經驗值:"), 29) + gained);
}

class ProgramActivityGoTo : public app_tests::TownFixture {};

// From the second scene, the flashing activity button opens the running
// activity; its go-to, once asked, takes the role to the activity's place in
// the first scene.
TEST_F(ProgramActivityGoTo, TheRunningActivitysGoToTakesTheRoleThere) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  missions::THJ_ActivityForm* calendar = missions::ActivityForm();
  missions::THJ_ActivitySubInfo* panel = missions::ActivitySubInfo();
  ASSERT_TRUE(calendar && panel);
  ASSERT_TRUE(RunUntil([&] { return calendar->CurrentActivity == 1; }, 4000)) << server_->TranscriptHex();
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  navigation::Tqo_MapFrame* frame = navigation::Navigation()->WorldFrame();
  ASSERT_NE(frame, nullptr);
  Click(*frame->FunctionButtons[2]);
  ASSERT_TRUE(panel->Visible) << "the flashing button shows the running activity";
  Frames(1);
  ASSERT_TRUE(panel->GoButton->Visible) << "away from the activity's scene";
  Click(*panel->GoButton);
  auto* ask = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ask->Visible && ask->OkButton->Visible; }, 100));
  Click(*ask->OkButton);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgActivity, 14).empty(); }, 100));
  EXPECT_EQ(SentBodies(net::MsgActivity, 14).back(), net::BodyWriter(net::MsgActivity, 14).U8(1).Take());
  player::TPlayer& me = Me();
  EXPECT_TRUE(RunUntil(
      [&] {
        return me.SceneNo == mkdata::kFirstSceneId && me.MapX == testkit::kDemoEntryX &&
               me.MapY == testkit::kDemoEntryY;
      },
      600))
      << me.SceneNo << " " << me.MapX << ", " << me.MapY << "\n"
      << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return !calendar->GoToPending; }, 100)) << "the arrival told (88/20) and reached";
}

}  // namespace
