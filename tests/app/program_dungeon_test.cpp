// The dungeon window in the running program over the loopback server: the
// count of open dungeons comes with the world, and the second scene's gate
// keeper, agreed to, answers with a creation's success; the window opens,
// asks for the list and shows it (golden of the window), and a row's join
// button asks for its details.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "missions/dungeons.h"
#include "missions/dup_create_form.h"
#include "missions/dup_detail_form.h"
#include "missions/dup_mis_form.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "net/messages/missions/dungeon_messages.h"
#include "platform/devices/input.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_select_form.h"
#include "testkit/golden_image.h"
#include "town_fixture.h"

namespace {

using testkit::LoopbackScript;

class ProgramDungeon : public app_tests::TownFixture {};

TEST_F(ProgramDungeon, TheDemoDungeonListShowsInTheDungeonWindow) {
  OpenDungeonsAtTheGate();
  ASSERT_FALSE(HasFatalFailure());
  // The scene table registered the sample data's two kinds through the seam.
  missions::TDungeons* dungeons = missions::Dungeons();
  ASSERT_NE(dungeons, nullptr);
  EXPECT_EQ(dungeons->Kinds.KindCount, 2);
  missions::TDupMisForm* window = missions::DupMisForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && window->OrderList->Count() == 2; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  EXPECT_EQ(window->StartDupCount, testkit::kDemoStartDupCount);
  EXPECT_EQ(window->Page, 3);
  EXPECT_EQ(window->OrderList->Titles,
            (std::vector<std::string>{base::Big5Text("幽暗礦坑"), base::Big5Text("火焰神殿")}));
  EXPECT_EQ(window->OrderList->MemberTexts, (std::vector<std::string>{"2/5", "2/3"}));
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("dungeon_window", *window), "");
  // The frame counts a running dungeon's minutes down.
  dungeons->DupState = 2;
  window->Record.MinutesLeft = 3;
  clock_.Advance(60001);
  Frames(1);
  EXPECT_EQ(window->Record.MinutesLeft, 2);
  // Inside its scene the world shows the dungeon's time left and win
  // conditions near the top of the screen (the window, which shows the time
  // too, is put away first).
  player::TPlayer* me = player::LocalPlayer();
  ASSERT_NE(me, nullptr);
  const uint16_t scene = me->SceneNo;
  // White text pixels where the label "剩餘時間:" stands.
  const auto labelInk = [this] {
    const auto& frame = backend_.Headless().Frame();
    int n = 0;
    for (int y = 10; y < 26; ++y)
      for (int x = 335; x < 480; ++x) n += frame[static_cast<size_t>(y * 800 + x)] == 0xFFFF;
    return n;
  };
  window->Visible = false;
  me->SceneNo = missions::TDupMisManage::kFirstScene;
  Frames(1);
  EXPECT_GT(labelInk(), 20);
  dungeons->DupState = 0;
  Frames(1);
  EXPECT_EQ(labelInk(), 0);
  me->SceneNo = scene;
  window->Visible = true;
  // The second row's join button asks for that dungeon's details.
  Click(*window->JoinButtons[1]);
  const std::string details = net::DungeonWord{4, 63011}.Encode();
  EXPECT_TRUE(RunUntil([&] { return Sent(details); }, 100)) << server_->TranscriptHex();
  // The server's details open the detail window on its members. The temple
  // asks for level 30, the role is 12: its join is refused and the role
  // stays out of it, the details still shown.
  missions::TDupDetailForm* detail = missions::DupDetailForm();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(RunUntil([&] { return detail->Visible != 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(detail->DetailScene, 63011);
  EXPECT_EQ(detail->MemberList->Count(), 2);
  ASSERT_LT(testkit::kDemoLevel, mkdata::kSampleDungeons[1].LevelLimit);
  Click(*detail->JoinButton);
  EXPECT_TRUE(RunUntil([&] { return Sent(net::DungeonWord{5, 63011}.Encode()); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("等級不足"); }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(dungeons->DupState, 0);
  EXPECT_TRUE(detail->Visible);
}

// Joined to the first dungeon, the members' page asks for its members and
// shows the creator (the second player, in his look from the world), an
// empty row for the member the world does not hold, and the role himself.
TEST_F(ProgramDungeon, TheMembersPageShowsTheMembersTheWorldKnows) {
  OpenDungeonsAtTheGate();
  ASSERT_FALSE(HasFatalFailure());
  missions::TDupMisForm& window = *missions::DupMisForm();
  missions::TDupDetailForm& detail = *missions::DupDetailForm();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  Click(*window.JoinButtons[0]);
  ASSERT_TRUE(RunUntil([&] { return detail.Visible != 0; }, 200)) << server_->TranscriptHex();
  Click(*detail.JoinButton);
  ASSERT_TRUE(RunUntil([&] { return missions::Dungeons()->DupState == 1; }, 200)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return !detail.Visible; }, 50));
  if (!window.Visible) window.Show();
  AwaitNoticeClosed();
  Frames(1);
  ASSERT_TRUE(window.PageButtons[2]->Visible);
  Click(*window.PageButtons[2]);
  EXPECT_TRUE(RunUntil([&] { return Sent(std::string{char(net::MsgDungeon), 10}); }, 50));
  const std::vector<std::string> ids{std::to_string(testkit::kDemoSecondPlayerId),
                                     std::to_string(testkit::kDemoDungeonMemberId),
                                     std::to_string(player::LocalPlayerId())};
  ASSERT_TRUE(RunUntil([&] { return window.MemberIds == ids; }, 200)) << server_->TranscriptHex();
  Frames(2);
  EXPECT_EQ(window.Page, 2);
  EXPECT_EQ(window.RowDrawn[1], 1);
  EXPECT_EQ(window.RowDrawn[2], 0) << "a member the world does not hold";
  EXPECT_EQ(window.RowDrawn[3], 1);
  EXPECT_EQ(window.MemberFigures[1]->Name, base::Big5Text("月影"));
  EXPECT_EQ(window.MemberFigures[1]->Level, testkit::kDemoSecondPlayerLevel);
  EXPECT_EQ(window.MemberFigures[3]->Name, player::LocalPlayer()->Name);
  EXPECT_EQ(WindowAgainstGolden("dungeon_window_members", window), "");

  // The information page's leave button asks; yes takes the role out of
  // the dungeon.
  Click(*window.PageButtons[1]);
  ASSERT_TRUE(window.LeaveButton->Visible);
  Click(*window.LeaveButton);
  AnswerYes();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return missions::Dungeons()->DupState == 0; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string{char(net::MsgDungeon), 6}));
}

// The create button puts the creation window in the dungeon window's place;
// with a kind chosen its OK opens the message window, which a click on the
// creation window below leaves on top and active.
TEST_F(ProgramDungeon, TheMessageWindowStaysOnTopOfTheCreationWindow) {
  OpenDungeonsAtTheGate();
  ASSERT_FALSE(HasFatalFailure());
  missions::TDupMisForm& window = *missions::DupMisForm();
  Click(*window.CreateButton);
  Frames(1);
  missions::TCreateDupMisForm* create = missions::CreateDupMisForm();
  missions::TEnterDupMsgForm* message = missions::EnterDupMsgForm();
  ASSERT_NE(create, nullptr);
  ASSERT_NE(message, nullptr);
  ASSERT_TRUE(create->Visible);
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(std::pair(create->X, create->Y), std::pair(window.X, window.Y));
  ASSERT_GE(create->KindList->Count(), 1);
  const TPoint list = create->KindList->GetScreenPos();
  ClickAt(list.X + 20, list.Y + 10);
  Frames(1);
  EXPECT_EQ(create->SelectedKind, 0);
  Click(*create->OkButton);
  Frames(1);
  ASSERT_TRUE(message->Visible);
  ASSERT_NE(message->Handler, nullptr);
  EXPECT_EQ(message->Handler->Top(), message) << "on top when it opens";
  ClickAt(list.X + 20, list.Y + 40);
  Frames(2);
  EXPECT_EQ(create->SelectedKind, 0);
  EXPECT_EQ(message->Handler->ActiveWindow, message);
  EXPECT_EQ(message->Handler->Top(), message);
}

}  // namespace
