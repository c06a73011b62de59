// The stage window in the running program over the loopback demo: the main
// bar's stage button opens the mission tab over the demo's marks (the beginner
// mission finished, the letter in progress, the errand a side mission in the
// first scene); a row shows its step's instructions and place, the guide
// button asks the server and closes the window, the server's answer sets the
// player walking there, and a drag moves the pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "hud/main_screen/button_bars.h"
#include "missions/dup_create_form.h"
#include "missions/dup_mis_form.h"
#include "missions/mission_list_form.h"
#include "missions/mission_sub_info.h"
#include "missions/stage_form.h"
#include "missions/stage_mission_form.h"
#include "mkdata/sample_star_books.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "testkit/golden_image.h"
#include "town_fixture.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

class ProgramStage : public app_tests::TownFixture {
 protected:
  // The stage window and its sub-window as one frame pass draws them.
  std::string StageAgainstGolden(const std::string& name, missions::TPF_StageForm& stage,
                                 missions::TPF_Stage_MissionSubForm& sub) {
    platform::Surface& back = form_->Loop().BackBuffer();
    back.Clear();
    stage.FramePass(form_->InputDevice());
    sub.FramePass(form_->InputDevice());
    const TRect r = stage.GetScreenRect();
    std::vector<uint16_t> pixels;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) pixels.push_back(back.Pixel(x, y));
    return testkit::CompareWithGolden(name, pixels.data(), stage.W, stage.H);
  }
};

TEST_F(ProgramStage, TheStageButtonOpensTheMissionTabOverTheDemoMarks) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.MarkCount(mkdata::kLetterProgressMark) == 2 && me.Mark13001Set(); }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_NE(bar, nullptr);
  Click(*bar->Buttons[5]);
  missions::TPF_StageForm* stage = missions::StageMissionWindow();
  missions::TPF_Stage_MissionSubForm* sub = missions::StageMissionSubForm();
  ASSERT_TRUE(stage && sub);
  ASSERT_TRUE(stage->Visible && sub->Visible) << "the beginner mission is done: the window opens";
  EXPECT_EQ(stage->Mode, missions::TPF_StageForm::kMission);
  EXPECT_EQ(sub->X, stage->X);
  // The story: the beginner mission finished, the letter held at step 2.
  EXPECT_EQ(sub->StoryList->Items,
            (std::vector<std::string>{base::Big5Text("初心者任務"), base::Big5Text("守衛的信")}));
  EXPECT_EQ(sub->StoryPages, 1);
  Frames(1);
  EXPECT_EQ(sub->PageText, "1 / 1");

  // The letter's row: its name, a blank line and the step-2 section; the
  // place line names the first scene.
  const TRect row = sub->StoryList->RowRect(1, false);
  ClickAt(row.Left + 20, row.Top + 8);
  Frames(1);
  EXPECT_EQ(sub->StorySelection, 1);
  const std::vector<std::string>& lines = sub->StoryText->Lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], base::Big5Text("守衛的信"));
  EXPECT_EQ(lines[1], "");
  std::string step;
  for (size_t i = 2; i < lines.size(); ++i) step += lines[i];  // wrapped to the viewer's width
  EXPECT_EQ(step, base::Big5Text("把守衛的信交給貨郎。"));
  EXPECT_NE(sub->PlaceLine.find(base::Big5Text(" X：") + "1240" + base::Big5Text(" Y：") + "860"), std::string::npos)
      << sub->PlaceLine;
  EXPECT_TRUE(sub->GuideButton->Visible && sub->TeleportButton->Visible);
  EXPECT_EQ(StageAgainstGolden("stage_mission_tab", *stage, *sub), "");

  // The side tab lists the errand, whose place is this scene.
  Click(*sub->SideTab);
  Frames(1);
  EXPECT_EQ(sub->SideList->Items, std::vector<std::string>{base::Big5Text("貨郎的請託")});
  EXPECT_EQ(sub->SidePages, 1);

  // The flow chart: the story line down the first column, the errand beside
  // it; the mission tab holds the errand and the letter locked behind it.
  Click(*sub->FlowButton);
  missions::THJ_MissionList* chart = missions::MissionListForm();
  ASSERT_TRUE(chart && chart->Visible);
  Frames(1);
  EXPECT_TRUE(chart->Cell(1, 1).Visible && chart->Cell(1, 2).Visible && chart->Cell(2, 2).Visible);
  EXPECT_EQ(chart->Cell(2, 2).Tag, mkdata::kErrandProgressMark);
  EXPECT_EQ(WindowAgainstGolden("mission_flow_chart", *chart), "");
  Click(*chart->MissionTabOff);
  Frames(1);
  EXPECT_TRUE(chart->Cell(1, 1).Visible);
  EXPECT_EQ(chart->LockedNames[missions::THJ_MissionList::kRows + 2], base::Big5Text("守衛的信"))
      << "behind the errand and level 10";
  Click(chart->Cell(1, 1));
  missions::THJ_MissonSubInfo* panel = missions::MissonSubInfo();
  ASSERT_TRUE(panel && panel->Visible);
  EXPECT_EQ(panel->MarkId, mkdata::kErrandProgressMark);
  Frames(1);
  EXPECT_EQ(panel->Body, base::Big5Text("替貨郎收集三株藥草。"));
  panel->Hide();
  chart->Hide();

  // Back on the story list, the guide asks for the letter's place and the
  // window closes.
  Click(*sub->StoryTab);
  Frames(1);
  ASSERT_TRUE(sub->GuideButton->Visible);
  const size_t before = server_->Frames().size();
  Click(*sub->GuideButton);
  const std::string guide = net::BodyWriter(net::MsgActivity, 11).U32(mkdata::kLetterProgressMark).Take();
  ASSERT_TRUE(RunUntil([&] { return !SentSince(before).empty(); }));
  EXPECT_EQ(SentBodies(net::MsgActivity, 11), std::vector<std::string>{guide});
  EXPECT_FALSE(stage->Visible);
  EXPECT_FALSE(sub->Visible);
  // The server answers with the letter's place (88/22): the player sets off
  // along the route to it and walks.
  ASSERT_TRUE(RunUntil([&] { return me.RouteActive; })) << server_->TranscriptHex();
  EXPECT_EQ(me.RouteTargetScene, mkdata::kFirstSceneId);
  EXPECT_EQ((TPoint{me.RouteTargetX, me.RouteTargetY}), (TPoint{1240, 860}));
  const TPoint start{me.MapX, me.MapY};
  ASSERT_TRUE(RunUntil([&] { return me.MapX > start.X && me.MapY > start.Y; }, 400)) << "towards 1240, 860";
  me.StopWalking();

  // Opened again it starts on the story's first page with nothing chosen.
  Click(*bar->Buttons[5]);
  EXPECT_TRUE(stage->Visible && sub->Visible);
  EXPECT_EQ(sub->StorySelection, -1);
  // A second press closes it.
  Click(*bar->Buttons[5]);
  EXPECT_FALSE(stage->Visible);
}

// The beginner mission is finished: the flow chart's detail panel asks
// before going again, then asks the cost on the same question box, and only
// the second yes sends the teleport request, which takes the account's one
// point and puts the player there; with no point left the server refuses.
TEST_F(ProgramStage, AFinishedMissionsTeleportIsConfirmedThroughBothQuestions) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  role->Points = 1;
  EnterDemoWorld(testkit::DemoServerScript({}, role));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.MarkCount(mkdata::kLetterProgressMark) == 2 && me.Mark13001Set(); }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();  // the world's notice lies over the flow button
  const auto teleport = [&] {
    Click(*hud::MainButtonBar()->Buttons[5]);
    missions::TPF_Stage_MissionSubForm* sub = missions::StageMissionSubForm();
    ASSERT_TRUE(sub && sub->Visible);
    Click(*sub->FlowButton);
    missions::THJ_MissionList* chart = missions::MissionListForm();
    ASSERT_TRUE(chart && chart->Visible);
    Frames(1);
    Click(chart->Cell(1, 1));
    missions::THJ_MissonSubInfo* panel = missions::MissonSubInfo();
    ASSERT_TRUE(panel && panel->Visible);
    Frames(1);
    EXPECT_EQ(panel->Title, base::Big5Text("初心者任務(完成)"));
    ASSERT_TRUE(panel->TeleportButton->Visible) << "the follow-up record names the first scene";
    Click(*panel->TeleportButton);

    widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
    ASSERT_NE(box, nullptr);
    const auto answerYes = [&](const char* question) {
      ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100)) << question;
      std::string text;
      for (const std::string& line : box->Lines) text += line;  // wrapped to the box
      EXPECT_EQ(text, base::Big5Text(question));
      Click(*box->OkButton);
    };
    const size_t before = SentBodies(net::MsgActivity, 18).size();
    answerYes("此任務已結束，是否確定再度前往任務地點?");
    Frames(2);
    EXPECT_EQ(SentBodies(net::MsgActivity, 18).size(), before) << "nothing goes before the cost is agreed";
    answerYes("需花費商城點數1點，請問確定嗎?");
    ASSERT_TRUE(RunUntil([&] { return SentBodies(net::MsgActivity, 18).size() > before; }));
    const std::string request = net::BodyWriter(net::MsgActivity, 18).U32(panel->MarkId).Take();
    EXPECT_EQ(SentBodies(net::MsgActivity, 18).back(), request);
    EXPECT_FALSE(panel->Visible);
    EXPECT_FALSE(chart->Visible);
  };
  teleport();
  ASSERT_FALSE(HasFatalFailure());
  // The server takes the point, puts the player at the mission's place and
  // says so.
  ASSERT_TRUE(RunUntil([&] { return me.MapX == 1000 && me.MapY == 700; })) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("瞬移成功"); }));
  EXPECT_EQ(role->Points, 0);
  AwaitNoticeClosed();

  me.MapX = me.TargetX = 990;  // away from the place, so that a move would show
  teleport();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("點數不足無法使用瞬移功能"); })) << server_->TranscriptHex();
  EXPECT_EQ(me.MapX, 990);
  EXPECT_EQ(role->Points, 0);
}

// The dungeon tab lies under the mission tab's own window, which has no
// picture: the click reaches the tab and the dungeon window takes the stage
// window's place; the stage button closes them all (the dungeon window the
// gate keeper opened among them) and opens the stage again.
TEST_F(ProgramStage, TheDungeonTabOpensTheDungeonWindow) {
  OpenDungeonsAtTheGate();
  ASSERT_FALSE(HasFatalFailure());
  missions::TDupMisForm* dungeons = missions::DupMisForm();
  ASSERT_TRUE(RunUntil([&] { return Me().Mark13001Set(); })) << server_->TranscriptHex();
  AwaitNoticeClosed();
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_NE(bar, nullptr);
  Click(*bar->Buttons[5]);
  ASSERT_FALSE(dungeons->Visible) << "the stage button closes the open dungeon window";
  Click(*bar->Buttons[5]);
  missions::TPF_StageForm* stage = missions::StageMissionWindow();
  missions::TPF_Stage_MissionSubForm* sub = missions::StageMissionSubForm();
  ASSERT_TRUE(stage && sub);
  ASSERT_TRUE(stage->Visible && sub->Visible);
  ASSERT_TRUE(stage->DungeonTab->Visible);
  stage->X += 30;  // the dungeon window comes where the stage window is
  Frames(1);
  Click(*stage->DungeonTab);
  EXPECT_FALSE(stage->Visible);
  EXPECT_FALSE(sub->Visible);
  ASSERT_TRUE(dungeons->Visible);
  EXPECT_EQ(dungeons->X, stage->X);
  EXPECT_EQ(dungeons->Y, stage->Y);
  EXPECT_EQ(dungeons->OrderList->Count(), 2);
  // Back again through the stage button: all closed, then the stage alone.
  Click(*bar->Buttons[5]);
  EXPECT_FALSE(dungeons->Visible);
  Click(*bar->Buttons[5]);
  EXPECT_TRUE(stage->Visible && sub->Visible);
  EXPECT_FALSE(dungeons->Visible);
}

// With no dungeon open the dungeon window gives its place to the creation
// window at once: the login's conversation alone answers no dungeon list.
TEST_F(ProgramStage, WithNoDungeonOpenTheDungeonTabOpensTheCreationWindow) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Mark13001Set(); })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();  // the world's notice lies over the tabs
  Click(*hud::MainButtonBar()->Buttons[5]);
  missions::TPF_StageForm* stage = missions::StageMissionWindow();
  ASSERT_TRUE(stage && stage->Visible);
  Click(*stage->DungeonTab);
  EXPECT_FALSE(stage->Visible);
  EXPECT_FALSE(missions::DupMisForm()->Visible);
  missions::TCreateDupMisForm* create = missions::CreateDupMisForm();
  ASSERT_NE(create, nullptr);
  EXPECT_TRUE(create->Visible);
  EXPECT_EQ(create->X, stage->X);
  EXPECT_EQ(create->Y, stage->Y);
}

}  // namespace
