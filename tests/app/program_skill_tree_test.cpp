// The skill tree and study windows in the running program over the loopback
// server: the server opens the learning window (23/244) and, after the first
// lesson, offers 13105 for study (23/251); the clicks reach the server byte
// for byte and the demo's lessons raise the fire tree's first skill (8/1,
// attribute 110), presses stay with the windows while the study window
// shows, and the skill window's "技能樹" button opens the view. Golden frames
// of the learning window and the view.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "chat/char_msg.h"
#include "chat/talk_msg_form.h"
#include "demo/demo_skill_lessons.h"
#include "demo/login_scripts.h"
#include "fight/fight_screen.h"
#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skill_trees/skill_tree_view_form.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_study_form.h"
#include "gamedb/screen/window_state.h"
#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"
#include "platform/devices/input.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "program_fixture.h"
#include "sample_motions.h"
#include "sample_skill_trees.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_select_form.h"
#include "testkit/golden_image.h"

namespace {

using testkit::LoopbackScript;

class ProgramSkillTree : public app_tests::ProgramFixture {
 protected:
  // The pointer rests on the widget for two frames.
  void Hover(const widgets::TQo_GrBasic& widget) {
    const TRect r = widget.GetScreenRect();
    platform::InputEvent event;
    event.X = r.Left + 5;
    event.Y = r.Top + 5;
    Push(event, {platform::InputKind::MouseMove});
    Frames(1);
  }
  // The last frame inside a window's rectangle: the world around it has
  // weather that moves with the frames the loopback timing lets run.
  std::vector<uint16_t> OnScreen(const widgets::TQo_GrBasic& window) {
    const auto& frame = backend_.Headless().Frame();
    const TRect r = window.GetScreenRect();
    std::vector<uint16_t> out;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        out.push_back(frame[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]);
    return out;
  }
};

TEST_F(ProgramSkillTree, TheFireTreesLessonsAndAStudyRaiseItsFirstSkillAndTheViewShowsIt) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  LoopbackScript script = testkit::DemoLoginScript(role);
  testkit::AnswerSkillLessons(script, role);
  const std::vector<std::string> bodies = testkit::DemoSkillTreeBodies();
  const std::string learn{23, char(139), 1, 1, 0};
  const std::string studyBody{23, char(146), 1, 1, 0, char(0x2F), char(0x33)};
  script.Send(bodies[0]).Await(testkit::BodyPattern::Exact(learn)).Send(bodies[1]);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  fight::TSkillTreeForm* tree = fight::SkillTreeWindow();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(RunUntil([&] { return tree->Visible != 0; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_EQ(me.Attr24, 3) << "a fire player";
  Frames(2);
  // 13103 not learned yet: grey and ringed, as the first of its chain.
  EXPECT_FALSE(tree->Coloured[1]->Visible);
  EXPECT_TRUE(tree->Grey[1]->Visible);
  EXPECT_TRUE(tree->Rings[1]->Visible);
  const auto level = [&me] { return me.Skills[mkdata::kFireTreeFirstFamily].Level; };
  const auto lessonTaken = [&](uint8_t to) { return RunUntil([&] { return level() == to; }, 100); };
  Click(*tree->Grey[1]);
  ASSERT_TRUE(lessonTaken(1)) << server_->TranscriptHex();
  Frames(1);
  EXPECT_TRUE(tree->Coloured[1]->Visible);
  EXPECT_EQ(tree->Coloured[1]->Level, 1);

  // The offer of 13105 shows 13103, the first of its chain he can study now.
  fight::TSkillStudyForm* study = fight::SkillStudyWindow();
  ASSERT_NE(study, nullptr);
  ASSERT_TRUE(RunUntil([&] { return study->Visible != 0; })) << server_->TranscriptHex();
  Frames(1);
  EXPECT_EQ(study->OfferedSkill[1], mkdata::kFireTreeThird);
  EXPECT_EQ(study->ShownSkill[1], mkdata::kFireTreeFirst);
  EXPECT_TRUE(gamedb::IsAnyBlockingWindowOpen()) << "presses stay with the windows";
  Click(*study->Coloured[1]);
  ASSERT_TRUE(RunUntil([&] { return Sent(studyBody); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(lessonTaken(2)) << server_->TranscriptHex();
  Click(*study->CloseButton);
  EXPECT_FALSE(gamedb::IsAnyBlockingWindowOpen());

  // A learned skill raised from its coloured icon: 13103 at level 3, not
  // maxed, coloured with its level, grey and ringed; the rest of the chain
  // waits for it.
  Click(*tree->Coloured[1]);
  ASSERT_TRUE(lessonTaken(3)) << server_->TranscriptHex();
  AwaitNoticeClosed();
  Frames(1);
  EXPECT_TRUE(tree->Coloured[1]->Visible);
  EXPECT_EQ(tree->Coloured[1]->Level, 3);
  EXPECT_TRUE(tree->Rings[1]->Visible);
  EXPECT_FALSE(tree->Grey[2]->Visible);
  EXPECT_EQ(WindowAgainstGolden("skill_tree_window", *tree), "");
  // The pointer resting on the button shows its skill's pop-up beside it.
  Hover(*tree->Coloured[1]);
  EXPECT_EQ(testkit::CompareWithGolden("skill_tree_info", OnScreen(*tree).data(), tree->W, tree->H), "");

  // Ctrl+S, then the skill window's "技能樹" button: the view of the tree.
  Click(*tree->CloseButton);
  fight::TWy_SkillForm* skills = fight::SkillWindow();
  ASSERT_NE(skills, nullptr);
  Key('S', platform::kCtrlDown);
  ASSERT_TRUE(RunUntil([&] { return skills->Visible != 0; }, 20));
  // The world entry's timed-effect notices lie over the button until they close.
  AwaitNoticeClosed();
  Click(*skills->SkillTreeButton);
  fight::TSkillTreeViewForm* view = fight::SkillTreeViewWindow();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Visible);
  Frames(1);
  EXPECT_TRUE(view->Icons[1]->Visible);
  EXPECT_EQ(view->Icons[1]->Level, 3);
  EXPECT_EQ(WindowAgainstGolden("skill_tree_view", *view), "");
  Hover(*view->Icons[1]);
  EXPECT_EQ(testkit::CompareWithGolden("skill_tree_view_info", OnScreen(*view).data(), view->W, view->H), "");
}

// The heal outside fights: picked in the skill window it waits for its
// target, and a click on the second player sends it (51/1); the demo takes
// its SP, and the chat's recovery line names what she got.
TEST_F(ProgramSkillTree, TheHealPickedInTheSkillWindowAndUsedOnTheSecondPlayerCostsSpAndHealsHer) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  AwaitWorldStepsOver();
  actors::THumManage& persons = *actors::HumManage();
  const actors::THuman* moon =
      persons.Player(persons.FindPlayerSlot(static_cast<int32_t>(testkit::kDemoSecondPlayerId)));
  ASSERT_NE(moon, nullptr);
  player::TPlayer& me = player::LocalPlayerOf(persons);
  const uint16_t sp = me.Sp;
  ASSERT_GE(sp, mkdata::kHealCost);

  fight::TWy_SkillForm& skills = *fight::SkillWindow();
  const std::optional<TPoint> heal = SkillRowPoint(mkdata::kHealSkill);
  ASSERT_TRUE(heal);
  ClickAt(heal->X, heal->Y);
  ASSERT_TRUE(fight::SkillUsePending());
  EXPECT_EQ(skills.Visible, 0) << "the armed skill gives the map the next click";

  ClickAt(moon->ScreenX, moon->ScreenY - 20);
  ASSERT_TRUE(RunUntil(
      [&] {
        return SentMatching(testkit::BodyPattern(net::MsgFightSkill, 1)
                                .U32(4, testkit::kDemoSecondPlayerId)
                                .U32(8, 0)
                                .U16(12, mkdata::kHealSkill)
                                .Size(14));
      },
      100))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return me.Sp == sp - mkdata::kHealCost; }, 100)) << server_->TranscriptHex();
  const std::string line =
      me.Name + base::Big5Text("幫") + moon->Name + base::Big5Text("回復HP:") + std::to_string(testkit::kDemoHealHp);
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const chat::Tqo_MsgData& m : chat::TalkMsgForm()->List->Messages)
          if (m.Text == line) return true;
        return false;
      },
      100));
}

}  // namespace
