// The leave-word board and the announcement: the board's pages and paging,
// the three-message limit, marking and removing one's own message, the
// search by writer, the 500-message cap, writers the client does not know,
// look changes, whispers to a writer, the server's answers, and the close
// that lets a waiting script go on.
#include "chat/leave_word.h"

#include <gtest/gtest.h>

#include <memory>

#include "board_fixture.h"
#include "net/field_codec.h"
#include "net/messages/community/bulletin_messages.h"
#include "seams/chat.h"
#include "testkit/board_bodies.h"

namespace chat {
namespace {

using LeaveWordNotices = std::vector<std::pair<std::string, int32_t>>;

std::string Board(const std::vector<std::string>& writers) { return testkit::LeaveWordsBody(writers); }

// Rebuilds a 32-bit number from four bytes, lowest byte first. The tests read one number at offset
// 2 and a second at offset 6, so bytes 2 to 5 and 6 to 9 must not overlap. A value of 77 is stored
// as 77, 0, 0, 0.
uint32_t LookAt(const widgets::TLookRecord& look, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t{look[at + i]} << (8 * i);
  return v;
}

// Records every whisper target instead of acting on it, so an empty list shows that no whisper was
// started.
struct Whispers : seams::Chat {
  std::vector<uint32_t> Targets;
  void SetWhisperTarget(uint32_t id) override { Targets.push_back(id); }
};

class LeaveWordTest : public BoardFixture {
 protected:
  LeaveWordTest() {
    board = std::make_unique<TVH_LeaveWordForm>();
    announce = std::make_unique<TVH_AnnounceForm>();
    h.UI.Register(board.get());
    h.UI.Register(announce.get());
  }
  // The forms are registered by raw pointer and owned by this class. The destructor body runs
  // before the members are destroyed, so both are taken out of the UI while they still exist.
  ~LeaveWordTest() override {
    h.UI.Unregister(board.get());
    h.UI.Unregister(announce.get());
  }
  // Sends the list first and then 36/3, the order in which the tests open the board. A failed
  // ASSERT here is recorded but leaves only this helper, so the calling test still runs on.
  void Open(const std::vector<std::string>& writers) {
    ASSERT_TRUE(Receive(Board(writers)));
    ASSERT_TRUE(Receive(net::BodyWriter(36, 3).Take()));
  }
  std::unique_ptr<TVH_LeaveWordForm> board;
  std::unique_ptr<TVH_AnnounceForm> announce;
};

// Twelve entries at five a page round up to three pages. The last page is kept full, so its top
// row is 12 - 5 = 7 and not 10.
TEST_F(LeaveWordTest, PagesOfFiveStartAtTheLastPage) {
  Open(std::vector<std::string>(12, "w"));
  EXPECT_TRUE(board->Visible);
  EXPECT_EQ(board->PageCount, 3);
  EXPECT_EQ(board->CurrentPage, 3);
  EXPECT_EQ(board->List->TopIndex, 7) << "entries 7..11 show";
  struct Step {
    bool Next;
    int Page, Top;
  };
  // Each click moves the top row by five and holds it between 0 and 7: 7, 2, then -3 held at 0,
  // then 5, then 10 held at 7. Page 2 therefore starts at row 2 on the way back and at row 5 on
  // the way forward. The third and sixth steps click at an end and must change nothing.
  for (const Step& s : {Step{false, 2, 2}, Step{false, 1, 0}, Step{false, 1, 0}, Step{true, 2, 5}, Step{true, 3, 7},
                        Step{true, 3, 7}}) {
    s.Next ? board->NextButton->PerformClick() : board->PrevButton->PerformClick();
    EXPECT_EQ(board->CurrentPage, s.Page);
    EXPECT_EQ(board->List->TopIndex, s.Top);
  }
}

// The first page of a longer board draws its five rows and nothing below
// them: the list's 60-pixel rows fill its 300 pixels five times.
TEST_F(LeaveWordTest, TheFirstPageDrawsFiveRowsInsideTheList) {
  std::vector<std::string> writers;
  // Every writer gets a different name, so the drawn texts tell which rows were painted and in
  // what order.
  for (int i = 0; i < 12; ++i) writers.push_back("w" + std::to_string(i));
  Open(writers);
  // The board opens on page 3 of 3, so two clicks back are needed to reach the first page.
  board->PrevButton->PerformClick();
  board->PrevButton->PerformClick();
  ASSERT_EQ(board->List->TopIndex, 0);
  // Drops the texts of earlier frames, so that only the next frame is judged.
  h.Texts.clear();
  h.Frame();
  const TRect rows = board->List->GetScreenRect();
  std::vector<std::string> drawn;
  for (const media::TTextOutCall& t : h.Texts)
    if (t.Text.starts_with("by ")) {
      drawn.push_back(t.Text);
      EXPECT_LT(t.Y, rows.Bottom) << t.Text;
    }
  // Comparing the whole list also catches a sixth row: "by w5" would make it longer, even if it
  // were drawn inside the list's bounds.
  EXPECT_EQ(drawn, (std::vector<std::string>{"by w0", "by w1", "by w2", "by w3", "by w4"}));
}

TEST_F(LeaveWordTest, APlayerKeepsThreeMessagesAndRemovesOnlyHisOwn) {
  // Three of the four entries are the player's own, which is exactly the limit, and entry 1
  // belongs to someone else.
  Open({"Me", "xyz", "Me", "Me"});
  board->OkButton->PerformClick();
  EXPECT_EQ(TakeNotices(), (LeaveWordNotices{{B5("留言最多不可超過3筆"), 3000}}));
  EXPECT_TRUE(TakeSent().empty());
  // Another's entry marks nothing, so clear does nothing.
  board->PickWord(1);
  EXPECT_EQ(board->Marked(), -1);
  board->ClearButton->PerformClick();
  EXPECT_TRUE(TakeSent().empty());
  board->PickWord(2);
  EXPECT_EQ(board->Marked(), 2);
  board->ClearButton->PerformClick();
  // Rows count from 0 on the board but from 1 in the request, so the marked row 2 goes out as 3.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{net::BodyWriter(36, 2).U16(3).Take()});
  EXPECT_EQ(board->PendingRequest, TVH_LeaveWordForm::kRemoving);
  board->ClearButton->PerformClick();
  board->OkButton->PerformClick();
  EXPECT_TRUE(TakeSent().empty()) << "nothing while a request waits";
  // The answer is built from the row counted from 0. It both takes the row away and ends the
  // waiting request; without the second, the next OK click would send nothing.
  ASSERT_TRUE(Receive(testkit::LeaveWordRemovedBody(2)));
  EXPECT_EQ(board->PendingRequest, TVH_LeaveWordForm::kNone);
  EXPECT_EQ(board->List->SecondTexts, (std::vector<std::string>{"Me", "xyz", "Me"}));
  // Now a third message may go, the editor's text as it is.
  board->OkButton->PerformClick();
  EXPECT_EQ(TakeSent(), std::vector<std::string>{net::BodyWriter(36, 1).Bytes(B5("到此一遊")).Take()});
  EXPECT_EQ(board->PendingRequest, TVH_LeaveWordForm::kPosting);
  // A refusal ends the request just as a success does. The text is not added, so the player still
  // has two entries and the next click gets past the three-message limit to the word check.
  ASSERT_TRUE(Receive(testkit::LeaveWordDoneBody(1, 7)));
  EXPECT_EQ(TakeNotices(), (LeaveWordNotices{{B5("被禁止留言中"), 2000}}));
  EXPECT_EQ(board->PendingRequest, TVH_LeaveWordForm::kNone);
  shell.Acceptable = false;
  board->OkButton->PerformClick();
  EXPECT_EQ(TakeNotices(), (LeaveWordNotices{{B5("留言有不合法的字出現"), 2000}}));
  EXPECT_TRUE(TakeSent().empty());
}

// A search starts after the marked entry, or at the top when none is marked, and matches anywhere
// in the name. For "a" it finds "abc" at 0, passes over "xyz" and finds "bar" at 2. It does not
// wrap round: the third search clears the mark and says so.
TEST_F(LeaveWordTest, SearchingWalksForwardFromTheMarkedEntry) {
  Open({"abc", "xyz", "bar"});
  board->SearchEditor->SetText("a");
  board->SeekButton->PerformClick();
  EXPECT_EQ(board->Marked(), 0);
  board->SeekButton->PerformClick();
  EXPECT_EQ(board->Marked(), 2);
  EXPECT_TRUE(TakeNotices().empty());
  board->SeekButton->PerformClick();
  EXPECT_EQ(board->Marked(), -1);
  EXPECT_EQ(TakeNotices(), (LeaveWordNotices{{B5("往下已找不到符合的留言"), 3000}}));
  // A find below the visible rows scrolls to it.
  std::vector<std::string> writers(20, "n");
  writers[17] = "seek";
  Open(writers);
  // A list of 20 opens at row 15, where entry 17 is already in view. Going back to the top makes
  // the find scroll.
  board->List->TopIndex = 0;
  board->SearchEditor->SetText("seek");
  board->SeekButton->PerformClick();
  EXPECT_EQ(board->Marked(), 17);
  // Five rows show at once, so entry 17 is in view for any top row from 13 to 17. The test accepts
  // each of them.
  EXPECT_LE(board->List->TopIndex, 17);
  EXPECT_GE(board->List->TopIndex + 4, 17);
}

TEST_F(LeaveWordTest, NewMessagesFromKnownAndUnknownWritersAndTheCap) {
  // Only 5001 is known to the client, so 9999 below has no name to look up and gets the
  // placeholder name.
  players.Set({{5001, "Moon"}});
  Open(std::vector<std::string>(500, "old"));
  // Labels the first entry so that its removal can be seen; all 500 have the same writer.
  board->List->Items[0] = "oldest";
  ASSERT_TRUE(Receive(testkit::LeaveWordAddedBody(9999, "who")));
  ASSERT_EQ(board->Count(), 500) << "the 501st pushes out the oldest";
  EXPECT_NE(board->List->Items[0], "oldest");
  EXPECT_EQ(board->List->SecondTexts.back(), B5("佚名"));
  EXPECT_EQ(board->List->ThirdTexts.back(), "2026/1/5 " + B5("下午") + "02:30");
  // An unknown writer still gets a look record, with both leading bytes 0 and the same default in
  // both numbers.
  const widgets::TLookRecord& unknown = board->List->Looks.back();
  EXPECT_EQ((std::vector<uint32_t>{unknown[0], unknown[1], LookAt(unknown, 2), LookAt(unknown, 6)}),
            (std::vector<uint32_t>{0, 0, 444444444, 444444444}));
  ASSERT_TRUE(Receive(testkit::LeaveWordAddedBody(5001, "moon's")));
  EXPECT_EQ(board->List->SecondTexts.back(), "Moon");
  // One's own message scrolls the last five into view.
  board->List->TopIndex = 0;
  // The first nine digits, read as one decimal number, give 123456789. The second number begins
  // with the remaining six, 0 1 2 3 4 5, and loses its leading zero, which is why 12345012 has
  // only eight digits.
  me.Player().LookPattern = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5};
  ASSERT_TRUE(Receive(testkit::LeaveWordAddedBody(kMe, std::string(70, 'x'))));
  // The count stays at 500 because each new message pushes one out, so the last five start at 500
  // - 5 = 495.
  EXPECT_EQ(board->List->TopIndex, 495);
  EXPECT_EQ(board->List->Items.back(), std::string(60, 'x')) << "cut to 60 bytes";
  EXPECT_EQ(LookAt(board->List->Looks.back(), 2), 123456789u);
  EXPECT_EQ(LookAt(board->List->Looks.back(), 6), 12345012u);
}

TEST_F(LeaveWordTest, LookChangesReachOnlyThePlayersOwnEntries) {
  Open({"Me", "xyz", "Me"});
  // 5001 is not the player's id, so this call must leave the board alone. The next two carry the
  // player's id and reach entries 0 and 2, while "xyz" keeps the numbers it arrived with.
  board->SetOwnLook1(5001, 7);
  board->SetOwnLook1(kMe, 77);
  board->SetOwnLook2(kMe, 88);
  EXPECT_EQ((std::vector<uint32_t>{LookAt(board->List->Looks[0], 2), LookAt(board->List->Looks[1], 2),
                                   LookAt(board->List->Looks[2], 2)}),
            (std::vector<uint32_t>{77, 111111111, 77}));
  EXPECT_EQ(LookAt(board->List->Looks[2], 6), 88u);
  EXPECT_EQ(LookAt(board->List->Looks[1], 6), 222222222u);
}

TEST_F(LeaveWordTest, ADoubleClickWhispersToAWriterWhoIsOnline) {
  Whispers whispers;
  // Declared after the recorder, so the service is withdrawn before the recorder is destroyed.
  base::ScopedService<seams::Chat> chatScope{whispers};
  players.Set({{5001, "Moon"}});
  Open({"Me", "Moon", "Gone"});
  struct Case {
    int32_t Index;
    LeaveWordNotices Want;
    std::vector<uint32_t> Targets;
  };
  // Entries carry a writer's name, and the id comes from the known players. "Me" is refused as
  // oneself, "Gone" is not among the players, and "Moon" leads to 5001.
  const Case cases[] = {
      {0, {{B5("無法與自己密談"), 2000}}, {}},
      {2, {{B5("該玩家不在線上,無法與他交談"), 2000}}, {}},
      {1, {}, {5001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Index);
    // All cases share one recorder, so a target left from an earlier case would count against the
    // next.
    whispers.Targets.clear();
    board->WhisperToWriter(c.Index);
    EXPECT_EQ(TakeNotices(), c.Want);
    EXPECT_EQ(whispers.Targets, c.Targets);
  }
}

TEST_F(LeaveWordTest, BadAnswersAreIgnoredAndAWaitingRequestHoldsTheWindowOpen) {
  Open({"a", "b"});
  board->PickWord(0);
  board->PendingRequest = TVH_LeaveWordForm::kRemoving;
  // Two entries have rows 0 and 1, so row 2 is just past the end. The list stays as it is, but the
  // waiting request still ends.
  ASSERT_TRUE(Receive(testkit::LeaveWordRemovedBody(2)));
  EXPECT_EQ(board->Count(), 2) << "an index outside the list is ignored";
  EXPECT_EQ(board->PendingRequest, TVH_LeaveWordForm::kNone);
  // A removal or a new message cut short changes nothing on the board.
  Receive(testkit::ShortenBody(testkit::LeaveWordRemovedBody(0), 1));
  Receive(testkit::ShortenBody(testkit::LeaveWordAddedBody(kMe, "c"), 3));
  EXPECT_EQ(board->List->SecondTexts, (std::vector<std::string>{"a", "b"}));
  // A cut entry ends the list; the whole ones stay.
  ASSERT_TRUE(Receive(testkit::ShortenBody(Board({"a", "b"}), 3)));
  EXPECT_EQ(board->List->SecondTexts, std::vector<std::string>{"a"});
  // A text the cut empties (a lone lead byte) still takes its row in every list.
  ASSERT_TRUE(Receive(testkit::LeaveWordAddedBody(kMe, std::string(1, '\xA4'))));
  // One entry was left and the new one makes two. The names, looks and texts are parallel lists
  // read by the same row number, so a row missing from one would shift every later entry against
  // the others.
  EXPECT_EQ(board->Count(), 2);
  EXPECT_EQ(board->List->SecondTexts.size(), 2u);
  EXPECT_EQ(board->List->Looks.size(), 2u);
  // Neither close button works while a request waits; the answer frees them.
  board->PendingRequest = TVH_LeaveWordForm::kPosting;
  for (widgets::TQo_FixedButton* close : {board->CloseButton, board->CloseSmall}) close->PerformClick();
  static_cast<widgets::TQo_GrBasic&>(*board).CloseByEsc();
  EXPECT_TRUE(board->Visible);
  EXPECT_EQ(board->PendingRequest, TVH_LeaveWordForm::kPosting);
  EXPECT_EQ(scripts.Continued, 0);
  // The answer ends the request, after which one close hides the board and lets the script go on
  // exactly once.
  ASSERT_TRUE(Receive(testkit::LeaveWordDoneBody(0, 0)));
  board->CloseSmall->PerformClick();
  EXPECT_FALSE(board->Visible);
  EXPECT_EQ(scripts.Continued, 1);
  // A request left over from an earlier showing would block the close, OK and clear buttons, so
  // showing the board drops it.
  board->PendingRequest = TVH_LeaveWordForm::kRemoving;
  board->Show();
  EXPECT_EQ(board->PendingRequest, TVH_LeaveWordForm::kNone) << "showing clears it";
}

TEST_F(LeaveWordTest, AColourSetOnTheWindowOutlinesNamesAndTimes) {
  struct Case {
    TColor Colour;
    uint8_t Outlined;
    TColor Times;
  };
  // A colour other than 0 turns the outline on and gives the times the brighter green; 0 turns it
  // off and gives the darker one. Both cases run on the same board, so the second also shows the
  // outline being taken back.
  for (const Case& c : {Case{0xFFFF, 1, 0x00FF00}, Case{0, 0, 0x008000}}) {
    SCOPED_TRACE(c.Colour);
    board->SetColor(c.Colour);
    EXPECT_EQ(board->List->Outlined, c.Outlined);
    EXPECT_EQ(board->List->ThirdColour, c.Times);
    EXPECT_EQ(board->List->SecondColour, 0x1594FFu) << "names keep their colour";
  }
}

TEST_F(LeaveWordTest, TheAnnouncementShowsItsTextAndItsCloseLetsTheScriptGoOn) {
  // The text comes ahead of 36/1, after which the window is showing with the text already in
  // place.
  ASSERT_TRUE(Receive(testkit::AnnouncementTextBody("news of the day")));
  ASSERT_TRUE(Receive(net::BodyWriter(36, 1).Take()));
  EXPECT_TRUE(announce->Visible);
  // Finding the text at position 0 tests only how the memo begins, so anything the memo adds at
  // the end does not matter.
  EXPECT_EQ(announce->Memo->Text.rfind("news of the day", 0), 0u);
  announce->CloseSmall->PerformClick();
  EXPECT_FALSE(announce->Visible);
  EXPECT_EQ(scripts.Continued, 1);
  // The career windows' hide leaves the script alone; Esc is a close.
  announce->Show();
  announce->Hide();
  EXPECT_EQ(scripts.Continued, 1);
  announce->Show();
  static_cast<widgets::TQo_GrBasic&>(*announce).CloseByEsc();
  EXPECT_FALSE(announce->Visible);
  EXPECT_EQ(scripts.Continued, 2) << "Esc lets the script go on as the close buttons do";
}

}  // namespace
}  // namespace chat
