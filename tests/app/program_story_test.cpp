// The guard's picture story in the running program over the demo
// conversation: his second click opens it over "bgp1" with the player and the
// guard standing in, he speaks and asks; refused, the leave button shows and
// plays the opening again; agreed, the scene ends, the script closes the story
// and the event ends on the server's word.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "events/event_manage.h"
#include "events/stories/avg_manage.h"
#include "events/stories/leave_cg_form.h"
#include "navigation/navigation_seams.h"
#include "program_fixture.h"
#include "sample_events.h"
#include "sample_stories.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

class ProgramStory : public app_tests::ProgramFixture {
 protected:
  size_t StepRequests() const { return SentCount(std::string{char(net::MsgEvent), 6}); }
  static bool Open(const widgets::TQo_TalkMsgFormPlus* box) { return box && box->Visible && box->TextShown; }
  static std::string FirstLine(const widgets::TQo_TalkMsgFormPlus* box) {
    return box->Lines.empty() ? std::string() : box->Lines[0];
  }
  // Clicks the story's talk box away once it shows the text.
  void TalkShows(const char* utf8) {
    widgets::TQo_TalkMsgFormPlus* talk = form_->Windows().CutSceneBox();
    ASSERT_TRUE(RunUntil([&] { return Open(talk) && FirstLine(talk) == base::Big5Text(utf8); }, 400))
        << utf8 << "\n"
        << server_->TranscriptHex();
  }
  void CloseTalk() {
    widgets::TQo_TalkMsgFormPlus* talk = form_->Windows().CutSceneBox();
    ClickAt(talk->X + talk->W / 2, talk->Y + talk->H / 2);
    ASSERT_TRUE(RunUntil([&] { return !Open(talk); }, 200));
  }
  // The question over the story, answered with its buttons as a player does.
  widgets::TQo_TalkMsgFormPlus* Question() {
    widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().StoryChoiceBox();
    EXPECT_TRUE(RunUntil([&] { return Open(ask); }, 400)) << server_->TranscriptHex();
    return ask;
  }
  void Press(const widgets::TQo_GrBasic* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Visible) << "a question the player cannot answer";
    const TPoint at = button->GetScreenPos();
    ClickAt(at.X + button->W / 2, at.Y + button->H / 2);
  }
  // The guard's first conversation, answered and run to its end.
  void FirstConversation(events::TEventManage& events) {
    widgets::TQo_TalkMsgFormPlus* talk = form_->Windows().CutSceneBox();
    ASSERT_TRUE(RunUntil([&] { return Open(talk); }, 200)) << server_->TranscriptHex();
    ClickAt(talk->X + talk->W / 2, talk->Y + talk->H / 2);
    widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().TalkBox();
    ASSERT_TRUE(RunUntil([&] { return Open(ask); }, 200)) << server_->TranscriptHex();
    ask->OkClick();
    // The film after the walk holds on the guard's line until it is clicked away.
    ASSERT_TRUE(RunUntil([&] { return events.FilmTalkShown && Open(talk); }, 1000)) << server_->TranscriptHex();
    ClickAt(talk->X + talk->W / 2, talk->Y + talk->H / 2);
    ASSERT_TRUE(RunUntil([&] { return events.Busy() == 0 && events.WaitServer == 0; }, 2000))
        << server_->TranscriptHex();
  }
};

TEST_F(ProgramStory, TheGuardsSecondClickOpensHisPictureStory) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  ASSERT_NE(events->Avg, nullptr);
  events::TAvgManage& story = *events->Avg;
  ASSERT_TRUE(story.Package().IsOpen()) << "Data\\CGEve.cmg";
  const actors::THuman& guard = *actors::HumManage()->EventNpc(1);
  ClickAt(guard.ScreenX, guard.ScreenY - 20);
  const navigation::TNavigation& maps = *navigation::Navigation();
  ASSERT_TRUE(maps.WorldFrameVisible());
  FirstConversation(*events);
  ASSERT_FALSE(HasFatalFailure());
  Frames(40);  // the patrol's walk, the guard's cool-down
  // The story boxes gave back the world's map frame, and only that one.
  EXPECT_TRUE(maps.WorldFrameVisible());
  EXPECT_FALSE(maps.BattleFrameVisible());

  const size_t requests = StepRequests();
  ClickAt(guard.ScreenX, guard.ScreenY - 20);
  ASSERT_TRUE(RunUntil([&] { return story.CGRunning == 1; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(story.Active, 1);
  EXPECT_GE(story.BackgroundPic, 0) << "bgp1";
  TalkShows("鎮外的山路最近常有怪聲。");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(story.Actors[1].Source, 1) << "the player stands in";
  EXPECT_EQ(story.Actors[4].Id, mkdata::kEventGuardId);
  EXPECT_EQ(StepRequests(), requests + 1) << "the script waits while the scene runs";
  // A story frame is shown once, with its scene: the half drawn before the
  // story's own steps (no world, no background yet) never shows by itself.
  platform::HeadlessDisplay& display = backend_.Headless();
  const uint64_t presents = display.PresentCount();
  std::vector<uint16_t> shown;
  display.OnPresent = [&] { shown.push_back(display.Pixel(400, 100)); };
  Frames(4);
  display.OnPresent = nullptr;
  EXPECT_EQ(display.PresentCount() - presents, 4u);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), uint16_t{0}), 0) << "a black frame shown";
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("demo_story_talk"), "");
  CloseTalk();

  // Refused: the player says so, the scene waits with its leave button.
  widgets::TQo_TalkMsgFormPlus* ask = Question();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(FirstLine(ask), base::Big5Text("你願意陪我去看看嗎?"));
  Press(ask->CancelButton);
  TalkShows("今天不太方便。");
  ASSERT_FALSE(HasFatalFailure());
  CloseTalk();
  events::TLeaveCGForm* leave = events::LeaveCGForm();
  ASSERT_NE(leave, nullptr);
  ASSERT_TRUE(RunUntil([&] { return leave->Visible != 0; }, 100));
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("demo_story_leave"), "");

  // The leave button plays the opening again; agreed, the scene ends.
  const TPoint button = leave->LeaveButton->GetScreenPos();
  ClickAt(button.X + 44, button.Y + 12);
  TalkShows("鎮外的山路最近常有怪聲。");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(leave->Visible, 0);
  CloseTalk();
  ask = Question();
  ASSERT_NE(ask, nullptr);
  Press(ask->OkButton);
  TalkShows("好，我們走吧!");
  ASSERT_FALSE(HasFatalFailure());
  CloseTalk();
  ASSERT_TRUE(RunUntil([&] { return story.Active == 0 && events->Busy() == 0; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(story.CGRunning, 0);
  EXPECT_EQ(StepRequests(), requests + 3) << "the scene's end, then the story's close";
  EXPECT_EQ(story.BackgroundPic, -1) << "the world is drawn again";
}

}  // namespace
