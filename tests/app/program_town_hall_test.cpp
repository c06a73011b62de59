// The second scene's west quarter as a player walks it: the hall keeper's
// choice brings the second player's invitation, whose acceptance gives the
// community window its organisation tab; the gate keeper opens the dungeon
// window on the open dungeons; the crier and the leave-word keeper open
// their boards. Each window closes again and its keeper's event ends, and
// the keepers stay on their spots after their talks.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "chat/leave_word.h"
#include "chat/notice_board.h"
#include "community/window/emotion_form.h"
#include "demo/demo_system.h"
#include "guild/organ_manage.h"
#include "hud/main_screen/button_bars.h"
#include "missions/dup_mis_form.h"
#include "mkdata/sample_town_hall.h"
#include "net/protocol.h"
#include "testkit/bytes.h"
#include "town_fixture.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

using app_tests::ProgramTown;
using testkit::Bytes;

TEST_F(ProgramTown, TheWestQuarterOpensTheHallTheGateAndTheBoards) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  {
    SCOPED_TRACE("the hall keeper");
    ClickSecondSceneNpc(mkdata::kHallKeeperIndex);
    ASSERT_FALSE(HasFatalFailure());
    PickChoice(1);  // joining
    ASSERT_FALSE(HasFatalFailure());
    // The second player's invitation, accepted.
    AnswerOk();
    ASSERT_FALSE(HasFatalFailure());
    const guild::TNB_OrganManage& organisation = *guild::OrganManage();
    ASSERT_TRUE(RunUntil([&] { return organisation.OrgMemberCount == 8; }, 300)) << server_->TranscriptHex();
    AwaitEventOver();
    AwaitNoticeClosed();
    // The community window (Ctrl+E) shows the member's organisation tab.
    Press('E', platform::kCtrlDown);
    Frames(2);
    community::TQo_EmotiomForm& community = *community::EmotiomForm();
    ASSERT_TRUE(community.Visible);
    EXPECT_TRUE(community.OrgTabs[1]->Visible || community.OrgTabs[2]->Visible);
    Press('E', platform::kCtrlDown);
    Frames(2);
    EXPECT_FALSE(community.Visible);
  }
  {
    SCOPED_TRACE("the gate keeper");
    ClickSecondSceneNpc(mkdata::kGateKeeperIndex);
    ASSERT_FALSE(HasFatalFailure());
    AnswerOk();
    ASSERT_FALSE(HasFatalFailure());
    missions::TDupMisForm& dungeons = *missions::DupMisForm();
    ASSERT_TRUE(RunUntil([&] { return dungeons.Visible && dungeons.OrderList->Count() == 2; }, 300))
        << server_->TranscriptHex();
    AwaitEventOver();
    AwaitNoticeClosed();
    Click(*dungeons.CloseButton);
    EXPECT_FALSE(dungeons.Visible);
  }
  {
    SCOPED_TRACE("the crier");
    ClickSecondSceneNpc(mkdata::kNoticeCrierIndex);
    ASSERT_FALSE(HasFatalFailure());
    chat::TNoticeBoardForm& board = *chat::NoticeBoardForm();
    ASSERT_TRUE(RunUntil([&] { return board.Visible && board.PageCount == 2; }, 300)) << server_->TranscriptHex();
    AwaitEventOver();
    Click(*board.CloseButton);
    EXPECT_FALSE(board.Visible);
  }
  {
    SCOPED_TRACE("the leave-word keeper");
    ClickSecondSceneNpc(mkdata::kLeaveWordKeeperIndex);
    ASSERT_FALSE(HasFatalFailure());
    chat::TVH_LeaveWordForm& leave = *chat::LeaveWordForm();
    ASSERT_TRUE(RunUntil([&] { return leave.Visible && leave.Count() == 6; }, 300)) << server_->TranscriptHex();
    Click(*leave.CloseButton);
    EXPECT_FALSE(leave.Visible);
    AwaitEventOver();
  }
}

// A server question that is open when the player talks to the crier steps
// aside for the talk and comes back when the event ends, alone: the other
// talk boxes of its class stay out of sight, and its choices still answer.
TEST_F(ProgramTown, AnOpenQuestionStepsAsideForAKeepersTalkAndComesBackAlone) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  widgets::TQo_TalkMsgFormPlus& question = *form_->Windows().AskBox();
  ASSERT_TRUE(net::FConnect().DispatchMsg(testkit::DemoServerQuestion()));
  ASSERT_TRUE(RunUntil([&] { return question.Visible != 0; }, 100));
  ClickSecondSceneNpc(mkdata::kNoticeCrierIndex);
  ASSERT_FALSE(HasFatalFailure());
  chat::TNoticeBoardForm& board = *chat::NoticeBoardForm();
  ASSERT_TRUE(RunUntil([&] { return board.Visible != 0; }, 300)) << server_->TranscriptHex();
  AwaitEventOver();
  Click(*board.CloseButton);
  Frames(2);
  EXPECT_TRUE(question.Visible);
  int32_t shown = 0;
  for (widgets::TQo_GrBasic* box : form_->WindowsOf("TQo_TalkMsgFormPlus")) shown += box->Visible ? 1 : 0;
  EXPECT_EQ(shown, 1) << "only the question's box";
  const TRect rows = question.ChoiceList->GetScreenRect();
  const int32_t line = testkit::kDemoRightAnswer - 1;
  ClickAt(rows.Left + 20, rows.Top + question.ChoiceList->RowHeight * line + question.ChoiceList->RowHeight / 2);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(Bytes({16, 1, 1, static_cast<uint8_t>(testkit::kDemoRightAnswer), 0, 0, 0}));
      },
      200))
      << server_->TranscriptHex();
}

// The keepers stand on their spots once their talks are over: while the role
// walks away and the view follows it for some seconds, each is still drawn
// where he stands on the map.
TEST_F(ProgramTown, TheKeepersStandOnTheirSpotsAfterTheirTalks) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  const uint16_t keepers[] = {mkdata::kHallKeeperIndex, mkdata::kGateKeeperIndex, mkdata::kNoticeCrierIndex,
                              mkdata::kLeaveWordKeeperIndex};
  const auto keeper = [](uint16_t index) { return actors::HumManage()->EventNpc(mkdata::SecondSceneNpcSlot(index)); };
  std::vector<TPoint> spots;
  for (const uint16_t index : keepers) spots.push_back({keeper(index)->MapX, keeper(index)->MapY});

  ClickSecondSceneNpc(mkdata::kHallKeeperIndex);
  ASSERT_FALSE(HasFatalFailure());
  PickChoice(1);  // joining: the second player's invitation, accepted
  ASSERT_FALSE(HasFatalFailure());
  AnswerOk();
  ASSERT_FALSE(HasFatalFailure());
  AwaitEventOver();
  AwaitNoticeClosed();
  ClickSecondSceneNpc(mkdata::kGateKeeperIndex);
  ASSERT_FALSE(HasFatalFailure());
  AnswerOk();
  ASSERT_FALSE(HasFatalFailure());
  missions::TDupMisForm& dungeons = *missions::DupMisForm();
  ASSERT_TRUE(RunUntil([&] { return dungeons.Visible != 0; }, 300)) << server_->TranscriptHex();
  AwaitEventOver();
  AwaitNoticeClosed();
  Click(*dungeons.CloseButton);

  // Away to the south-east, the clock run on six seconds.
  const world::TMap& map = *form_->World().Map();
  const TPoint viewBefore{map.ViewX, map.ViewY};
  ClickAt(700, 500);
  const uint32_t start = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return clock_.TickCount() - start >= 6000; }, 3000));
  ASSERT_NE((TPoint{map.ViewX, map.ViewY}), viewBefore) << "the view follows the role";
  const auto at = [](int32_t x, int32_t y) { return std::pair{x, y}; };
  for (size_t k = 0; k < std::size(keepers); ++k) {
    SCOPED_TRACE(testing::Message() << "keeper of index " << keepers[k]);
    const actors::THuman& npc = *keeper(keepers[k]);
    EXPECT_EQ(at(npc.MapX, npc.MapY), at(spots[k].X, spots[k].Y));
    EXPECT_EQ(at(npc.ScreenX, npc.ScreenY), at(npc.MapX - map.ViewX + map.OffsetX, npc.MapY - map.ViewY + map.OffsetY))
        << "drawn on his spot";
  }
}

}  // namespace
