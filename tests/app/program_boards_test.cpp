// The black list and the boards in the running program over the loopback
// server: with the demo server's black-list scenario the role's black list
// arrives; in the second scene the crier opens the notice board and the
// leave-word keeper his board. The board pages and shows a notice's text,
// the leave-word board takes the role's message, and closing it lets the
// keeper's event go on (goldens of the three windows).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "chat/black_name_list.h"
#include "chat/leave_word.h"
#include "chat/notice_board.h"
#include "demo/demo_boards.h"
#include "demo/login_scripts.h"
#include "events/event_manage.h"
#include "mkdata/sample_town_hall.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "town_fixture.h"

namespace {

class ProgramBoards : public app_tests::TownFixture {};

TEST_F(ProgramBoards, TheBlackListAndTheTownsBoardsOpenAndAnswer) {
  testkit::DemoOptions options;
  options.BlackList = true;
  EnterTown(options);
  ASSERT_FALSE(HasFatalFailure());

  // The black list of two players, held and shown.
  chat::TZK_BlackNameListForm* black = chat::BlackNameListForm();
  ASSERT_NE(black, nullptr);
  ASSERT_TRUE(RunUntil([&] { return black->Count == 2; })) << server_->TranscriptHex();
  EXPECT_TRUE(black->IsListed(testkit::kDemoBlackIds[0], testkit::kDemoBlackNames[0]));
  EXPECT_EQ(black->List->Items, (std::vector<std::string>{"Rook", "Crane"}));
  black->Show();
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("program_black_list", *black), "");
  black->Hide();

  // The crier's notice board: its first page of two.
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  ClickSecondSceneNpc(mkdata::kNoticeCrierIndex);
  ASSERT_FALSE(HasFatalFailure());
  chat::TNoticeBoardForm* board = chat::NoticeBoardForm();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(RunUntil([&] { return board->Visible && board->PageCount == 2 && !board->Rows[10].Title.empty(); }))
      << server_->TranscriptHex();
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("program_notice_board", *board), "");

  // The next page holds the last five notices.
  Click(*board->NextButton);
  ASSERT_TRUE(RunUntil([&] { return board->ServerPage == 2 && board->Rows[6].Title.empty(); }))
      << server_->TranscriptHex();
  EXPECT_EQ(board->Rows[5].Title, base::Big5Text("公告") + " 15");
  // A row's click shows its notice.
  const TPoint at = board->GetScreenPos();
  ClickAt(at.X + 100, at.Y + 94 + 20 + 5);
  chat::TReadNoticeForm* read = chat::ReadNoticeForm();
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(RunUntil([&] { return read->Visible; })) << server_->TranscriptHex();
  EXPECT_EQ(read->TitleEditor->Text, base::Big5Text("公告") + " 12");
  EXPECT_FALSE(read->DeleteButton->Visible) << "another writer's notice";

  // The role's own notice: allowed, posted, listed first on the first page,
  // read with its delete button and taken down again.
  read->Hide();
  Click(*board->AddNewButton);
  chat::TSendNoticeForm* post = chat::SendNoticeForm();
  ASSERT_NE(post, nullptr);
  ASSERT_TRUE(RunUntil([&] { return post->Visible; })) << server_->TranscriptHex();
  post->TitleEditor->SetText(base::Big5Text("出售"));
  for (const char ch : base::Big5Text("紅藥水便宜賣")) post->TextMemo->CharInput(static_cast<uint8_t>(ch));
  Click(*post->OkButton);
  ASSERT_TRUE(RunUntil([&] { return board->ServerPage == 1 && board->Rows[1].Title == base::Big5Text("出售"); }))
      << server_->TranscriptHex();
  EXPECT_FALSE(post->Visible);
  EXPECT_EQ(board->Rows[1].AuthorName, Me().Name);
  EXPECT_EQ(board->Rows[2].Title, base::Big5Text("公告") + " 1");
  ClickAt(at.X + 100, at.Y + 94 + 5);
  ASSERT_TRUE(RunUntil([&] { return read->Visible && read->TitleEditor->Text == base::Big5Text("出售"); }))
      << server_->TranscriptHex();
  EXPECT_EQ(read->TextMemo->Text, base::Big5Text("紅藥水便宜賣") + "\r") << "the memo ends its line";
  ASSERT_TRUE(read->DeleteButton->Visible);
  Click(*read->DeleteButton);
  ASSERT_TRUE(RunUntil([&] { return board->Rows[1].Title == base::Big5Text("公告") + " 1"; }))
      << server_->TranscriptHex();
  EXPECT_FALSE(read->Visible);
  board->Hide();
  EXPECT_FALSE(read->Visible) << "the board takes its read window along";

  // The leave-word keeper's board shows its last five messages; the role's
  // message comes back as his own entry.
  ClickSecondSceneNpc(mkdata::kLeaveWordKeeperIndex);
  ASSERT_FALSE(HasFatalFailure());
  chat::TVH_LeaveWordForm* leave = chat::LeaveWordForm();
  ASSERT_NE(leave, nullptr);
  ASSERT_TRUE(RunUntil([&] { return leave->Visible && leave->Count() == 6; })) << server_->TranscriptHex();
  // The pointer off the board, which opened where the keeper was clicked.
  platform::InputEvent away;
  away.X = away.Y = 5;
  Push(away, {platform::InputKind::MouseMove});
  EXPECT_EQ(leave->PageCount, 2);
  EXPECT_EQ(leave->CurrentPage, 2);
  EXPECT_EQ(leave->List->TopIndex, 1);
  EXPECT_EQ(WindowAgainstGolden("program_leave_word_board", *leave), "");
  Click(*leave->OkButton);
  ASSERT_TRUE(RunUntil([&] { return leave->Count() == 7; })) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(net::BodyWriter(36, 1).Bytes(base::Big5Text("到此一遊")).Take()));
  EXPECT_EQ(leave->List->SecondTexts.back(), Me().Name);
  EXPECT_EQ(leave->PendingRequest, chat::TVH_LeaveWordForm::kNone);
  // His own message, marked and removed: the close waits for the answer.
  const TRect rows = leave->List->GetScreenRect();
  ClickAt(rows.Left + 120, rows.Top + 4 * leave->List->IconRowHeight() + 30);
  ASSERT_EQ(leave->Marked(), 6);
  Click(*leave->ClearButton);
  EXPECT_EQ(leave->PendingRequest, chat::TVH_LeaveWordForm::kRemoving);
  ASSERT_TRUE(RunUntil([&] { return leave->Count() == 6; })) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(net::BodyWriter(36, 2).U16(7).Take()));
  EXPECT_EQ(leave->PendingRequest, chat::TVH_LeaveWordForm::kNone);
  EXPECT_EQ(std::count(leave->List->SecondTexts.begin(), leave->List->SecondTexts.end(), Me().Name), 0);
  // Its close lets the keeper's event go on: the program's event manager is
  // told before the next frame's step cycle reads it, and the event ends.
  events::TEventManage* manage = events::EventManage();
  ASSERT_NE(manage, nullptr);
  manage->StepDone = 0;
  leave->CloseButton->PerformClick();
  EXPECT_FALSE(leave->Visible);
  EXPECT_NE(manage->StepDone, 0);
  AwaitEventOver();
}

}  // namespace
