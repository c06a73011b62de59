// The public and the organisation notice boards: pages from the notice
// counts, paging and its ends, rows read from the server and opened, the post
// window's checks and the bytes it sends, who may delete or reply, and the
// organisation's differences (six rows a page, member slots, its deleted
// notice).
#include "chat/notice_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "board_fixture.h"
#include "chat/org_notice_board.h"
#include "net/field_codec.h"
#include "seams/community.h"
#include "seams/community_window.h"
#include "seams/guild.h"
#include "testkit/board_bodies.h"
#include "testkit/golden_image.h"

namespace chat {
namespace {

using NoticeBoardNotices = std::vector<std::pair<std::string, int32_t>>;
using testkit::Rgb565;

// The date the row bodies carry. Requests to open or delete a notice send it back as a double, and
// the golden test expects it drawn as 2026/1/5 14:30.
constexpr double kWhen = testkit::kBoardDate;
using Row = testkit::NoticeRowDesc;
using testkit::NoticeRowsBody;
using testkit::NoticeTextBody;

std::string RowsBody(uint8_t sub, const std::vector<Row>& rows) { return NoticeRowsBody(sub, rows); }
std::string TextBody(uint8_t sub, const std::string& title, const std::string& text, int32_t author) {
  return NoticeTextBody(sub, title, text, author);
}
std::string PageInfo(uint8_t sub, int32_t count, uint8_t page) { return testkit::NoticePageBody(sub, count, page); }

// Builds the request for a page. The public board asks with 82/2 and kind 1, the organisation's
// with 82/8 and kind 2.
std::string PageAsk(uint8_t sub, uint8_t page, uint8_t kind) {
  return net::BodyWriter(82, sub).U8(page).U8(kind).Take();
}

// One object answers for both seams, so a test can set a member's slot and the post held by that
// slot together.
struct Members : seams::Guild, seams::CommunityWindow {
  std::map<uint32_t, int32_t> Slots;
  std::map<int32_t, uint8_t> Posts;
  // Slot 0 is a real slot, so an id without one is answered with -1. Looking before indexing
  // matters because indexing a map adds the missing key.
  int32_t MemberSlotOf(uint32_t id) override { return Slots.contains(id) ? Slots[id] : -1; }
  // A slot without an entry answers 0, which gives no right to delete.
  uint8_t OrgPostNumber(int32_t slot) override { return Posts.contains(slot) ? Posts[slot] : 0; }
};

class NoticeBoardTest : public BoardFixture {
 protected:
  NoticeBoardTest() {
    // Plain pictures stand in for the artwork and are added before the forms are built. The
    // board's size, 658 by 385, decides where its window is placed, and its colour is what the
    // golden test looks for in an untinted row.
    h.AddSolid("Notice", 658, 385, Rgb565(4, 10, 14));
    h.AddSolid("notice1", 416, 281, Rgb565(6, 12, 6));
    h.AddSolid("notice2", 416, 296, Rgb565(6, 6, 12));
    h.AddSolid("Btn_AddNew_1", 67, 25, Rgb565(30, 40, 2));
    h.AddSolid("Btn_PrePage_1", 67, 25, Rgb565(2, 40, 30));
    h.AddSolid("Btn_NextPage_1", 67, 25, Rgb565(2, 40, 30));
    h.AddSolid("Btn_UPdata_1", 67, 25, Rgb565(20, 20, 20));
    h.AddSolid("Btn_Close_1", 88, 25, Rgb565(20, 40, 10));
    h.AddSolid("Btn_Close_S_1", 17, 17, Rgb565(28, 10, 4));
    h.AddSolid("Btn_deleteMail_1", 67, 25, Rgb565(31, 0, 0));
    h.AddSolid("Btn_sendMail_2", 67, 25, Rgb565(0, 63, 0));
    h.AddSolid("Btn_Del_B", 67, 25, Rgb565(10, 10, 10));
    h.AddSolid("btn_Send_B", 67, 25, Rgb565(10, 10, 10));
    h.AddSolid("Btn_OK_2", 67, 25, Rgb565(0, 0, 31));
    send = std::make_unique<TSendNoticeForm>();
    read = std::make_unique<TReadNoticeForm>();
    board = std::make_unique<TNoticeBoardForm>();
    orgSend = std::make_unique<TOrgSendNoticeForm>();
    orgRead = std::make_unique<TOrgReadNoticeForm>();
    org = std::make_unique<TOrgNoticeForm>();
    // The organisation's board is left out of this list. The tests call its methods directly and
    // never click it, and it still takes the server's messages.
    for (TQo_Window w : {TQo_Window(board.get()), TQo_Window(send.get()), TQo_Window(read.get()),
                         TQo_Window(orgSend.get()), TQo_Window(orgRead.get())})
      h.UI.Register(w);
    // Above the level of ten that posting needs, so only the test of that limit runs into it.
    me.Player().Level = 20;
  }
  // Takes out the same five windows that were registered, before the members that own them are
  // destroyed.
  ~NoticeBoardTest() override {
    for (TQo_Window w : {TQo_Window(board.get()), TQo_Window(send.get()), TQo_Window(read.get()),
                         TQo_Window(orgSend.get()), TQo_Window(orgRead.get())})
      h.UI.Unregister(w);
  }
  using TQo_Window = widgets::TQo_GrBasic*;

  std::unique_ptr<TSendNoticeForm> send;
  std::unique_ptr<TReadNoticeForm> read;
  std::unique_ptr<TNoticeBoardForm> board;
  std::unique_ptr<TOrgSendNoticeForm> orgSend;
  std::unique_ptr<TOrgReadNoticeForm> orgRead;
  std::unique_ptr<TOrgNoticeForm> org;
  // Declared before the two scopes that hand it out, so it exists when they start and outlives
  // them when they end.
  Members members;
  base::ScopedService<seams::Guild> guildScope{members};
  base::ScopedService<seams::CommunityWindow> communityScope{members};
};

TEST_F(NoticeBoardTest, PagesFollowTheNoticeCounts) {
  struct Case {
    int32_t Count;
    int32_t PublicPages, OrgPages;
  };
  // Pages are the count divided by the rows of a page, rounded up, and never fewer than one: ten
  // rows for the public board, six for the organisation's. So 61 notices give 7 and 11 pages, and
  // the counts 6, 7, 10 and 11 sit on either side of a full page.
  for (const Case& c : {Case{0, 1, 1}, Case{6, 1, 1}, Case{7, 1, 2}, Case{10, 1, 2}, Case{11, 2, 2}, Case{61, 7, 11}}) {
    SCOPED_TRACE(c.Count);
    // Sub 4 carries the public board's page and sub 14 the organisation's, and each may change
    // only its own board.
    ASSERT_TRUE(Receive(PageInfo(4, c.Count, 1)));
    ASSERT_TRUE(Receive(PageInfo(14, c.Count, 1)));
    EXPECT_EQ(board->PageCount, c.PublicPages);
    EXPECT_EQ(org->PageCount, c.OrgPages);
  }
}

TEST_F(NoticeBoardTest, PagingStopsAtItsEndsAndARefusedPageGoesBack) {
  // 82/9 opens the public board.
  ASSERT_TRUE(Receive(net::BodyWriter(82, 9).Take()));
  ASSERT_TRUE(board->Visible);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{PageAsk(2, 1, 1)}) << "showing asks for page 1";
  // Previous on page 1 asks for page 1 again.
  board->PrevButton->PerformClick();
  EXPECT_EQ(TakeSent(), std::vector<std::string>{PageAsk(2, 1, 1)});
  // Next on the last page tells so and sends nothing.
  ASSERT_TRUE(Receive(PageInfo(4, 10, 1)));
  board->NextButton->PerformClick();
  EXPECT_EQ(TakeNotices(), (NoticeBoardNotices{{B5("已經到最後一頁"), 1300}}));
  EXPECT_TRUE(TakeSent().empty());
  // Page 25 of a larger board is the last one asked for.
  ASSERT_TRUE(Receive(PageInfo(4, 400, 25)));
  board->NextButton->PerformClick();
  EXPECT_EQ(board->CurrentPage, 25);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{PageAsk(2, 25, 1)});
  // A page the server refuses puts the previous one back.
  ASSERT_TRUE(Receive(PageInfo(4, 400, 3)));
  board->NextButton->PerformClick();
  EXPECT_EQ(TakeSent(), std::vector<std::string>{PageAsk(2, 4, 1)});
  // Sub 3 is the refusal. It also brings a new count, so besides going back from 4 to 3 the board
  // works out its pages again: 30 notices make 3.
  ASSERT_TRUE(Receive(PageInfo(3, 30, 4)));
  EXPECT_EQ(board->CurrentPage, 3);
  EXPECT_EQ(board->ServerPage, 3);
  EXPECT_EQ(board->PageCount, 3);
  // The organisation's: next on its last page sends nothing; page 16 is its end.
  ASSERT_TRUE(Receive(PageInfo(14, 6, 1)));
  org->NextPage();
  EXPECT_EQ(TakeNotices(), (NoticeBoardNotices{{B5("已經到最後一頁"), 1300}}));
  EXPECT_TRUE(TakeSent().empty());
  // At six rows a page, 500 notices would need 84 pages, but page 16 is as far as the
  // organisation's board goes.
  ASSERT_TRUE(Receive(PageInfo(14, 500, 16)));
  org->NextPage();
  EXPECT_EQ(org->CurrentPage, 16);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{PageAsk(8, 16, 2)});
  ASSERT_TRUE(Receive(RowsBody(11, {{"abc", "hi", 5001, 7}})));
  // The refused request was itself for page 16, made while already on 16. Going back means the
  // page held before the request, not the refused number less one, so 16 stays.
  ASSERT_TRUE(Receive(PageInfo(13, 500, 16)));
  EXPECT_EQ(org->CurrentPage, 16) << "the page before the refused one";
  EXPECT_EQ(org->Rows[1], TNoticeRow{}) << "a refused page clears the rows";
}

TEST_F(NoticeBoardTest, RowsAreReadAndAClickedRowAsksForItsText) {
  ASSERT_TRUE(Receive(PageInfo(4, 12, 2)));
  // Rows are numbered from 1, as the checks below show. The first name has 17 bytes and loses its
  // last three.
  ASSERT_TRUE(Receive(RowsBody(1, {{"abcdefghijklmnopq", "first", 5001, 70}, {"bob", "second", 5002, 71}})));
  EXPECT_EQ(board->Rows[1].AuthorName, "abcdefghijklmn") << "names are kept to 14 bytes";
  EXPECT_EQ(board->Rows[2], (TNoticeRow{5002, "bob", "second", "", kWhen}));
  EXPECT_EQ(board->Rows[3], TNoticeRow{});
  // A name length of 0 ends the list.
  ASSERT_TRUE(Receive(RowsBody(1, {{"", "x", 1, 1}, {"bob", "y", 2, 2}})));
  EXPECT_EQ(board->Rows[1], TNoticeRow{});
  board->Show();
  // Showing the board asks for a page. That request is dropped here so the checks after the clicks
  // see only what the clicks sent.
  TakeSent();
  ASSERT_TRUE(Receive(RowsBody(1, {{"abc", "first", 5001, 70}, {"bob", "second", 5002, 71}})));
  h.Frame();
  const TPoint at = board->GetScreenPos();
  // Row 3 is empty: nothing is asked.
  h.ClickAt(at.X + 100, at.Y + 94 + 2 * 20 + 5);
  EXPECT_TRUE(TakeSent().empty());
  h.ClickAt(at.X + 100, at.Y + 94 + 20 + 5);
  EXPECT_EQ(board->SelectedRow, 2);
  // The request names the notice by its key, 71, and its date, with kind 1 for the public board.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{net::BodyWriter(82, 3).U32(71).U32(2).Double(kWhen).U8(1).Take()});
  // The name is taken from the clicked row when the text is asked for. The answer itself holds a
  // title, a text and the author's id, but no name.
  EXPECT_EQ(read->AuthorName, "bob");
  // The answer fills and shows the read window.
  ASSERT_TRUE(Receive(TextBody(2, "second", "the text", 5002)));
  EXPECT_TRUE(read->Visible);
  EXPECT_EQ(read->TitleEditor->Text, "second");
  EXPECT_EQ(read->TextMemo->Text.rfind("the text", 0), 0u);
  // A text whose length runs past the body changes nothing.
  read->Hide();
  // The message still counts as handled; only its content is dropped, so the window stays hidden.
  ASSERT_TRUE(Receive(TextBody(2, "t", "x", 1).substr(0, 20)));
  EXPECT_FALSE(read->Visible);
}

TEST_F(NoticeBoardTest, ThePostIsCheckedThenSentWithItsLengths) {
  struct Case {
    const char* Name;
    std::string Title, Text;
    bool Passes;
    NoticeBoardNotices Want;
    std::string Sent;
  };
  // 29 digits followed by two characters of two bytes each. Keeping the first of those would make
  // 31 bytes, so the title is cut back to the 29 digits and half a character is never sent.
  const std::string longTitle = "01234567890123456789012345678" + B5("中文");  // 33 bytes
  // The blank cases let the word list pass, so their notices can only come from the blank check. A
  // text of spaces alone is blank, but spaces around other text are kept: " hi " goes out with a
  // length of 4.
  const Case cases[] = {
      {"blank title", "   ", "text", true, {{B5("標題不可空白"), 1300}}, ""},
      {"blank text", "title", "  ", true, {{B5("內文不可空白"), 1300}}, ""},
      {"word list", "title", "text", false, {{B5("請勿使用不合法的字眼"), 2000}}, ""},
      {"sent", " hi ", "body", true, {}, net::BodyWriter(82, 1).U32(4).Bytes(" hi ").U32(4).Bytes("body").U8(1).Take()},
      {"a title cut on a whole character",
       longTitle,
       "x",
       true,
       {},
       net::BodyWriter(82, 1).U32(29).Bytes(longTitle.substr(0, 29)).U32(1).Bytes("x").U8(1).Take()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A sent post closes the window, so each case opens it again and fills both fields itself.
    send->Show();
    send->TitleEditor->Text = c.Title;
    send->TextMemo->Text = c.Text;
    shell.Passes = c.Passes;
    send->OkButton->PerformClick();
    EXPECT_EQ(TakeNotices(), c.Want);
    const std::vector<std::string> sentBodies = TakeSent();
    // An empty expectation means that no message may go out at all, not that an empty one is sent.
    EXPECT_EQ(sentBodies, c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent});
    // A refused post leaves the window open, so the player can correct the text and try again.
    EXPECT_EQ(send->Visible != 0, c.Sent.empty()) << "a sent post closes the window";
  }
  // The organisation's goes as 82/7 with its kind.
  orgSend->Show();
  orgSend->TitleEditor->Text = "t";
  orgSend->TextMemo->Text = "x";
  orgSend->Post();
  EXPECT_EQ(TakeSent(),
            std::vector<std::string>{net::BodyWriter(82, 7).U32(1).Bytes("t").U32(1).Bytes("x").U8(2).Take()});
}

TEST_F(NoticeBoardTest, AskingToPostNeedsLevelTenAndAGameMasterHasNoButton) {
  board->Show();
  TakeSent();
  me.Player().Level = 9;
  // The button can be clicked below level ten, and the level is checked on the click. Level 9 gets
  // the notice and level 10 sends the request.
  board->AddNewButton->PerformClick();
  EXPECT_EQ(TakeNotices(), (NoticeBoardNotices{{B5("等級未滿十級不可留言"), 1300}}));
  EXPECT_TRUE(TakeSent().empty());
  me.Player().Level = 10;
  board->AddNewButton->PerformClick();
  // The click does not open the post window itself. It asks with 82/5, and the server's 82/8 is
  // what opens it.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{net::BodyWriter(82, 5).U8(1).Take()});
  EXPECT_TRUE(board->AddNewButton->Visible);
  me.Player().Id = 150;
  // Whether the button shows is settled when the board is shown, so the new id needs another Show
  // to take effect.
  board->Show();
  EXPECT_FALSE(board->AddNewButton->Visible);
  // 82/8 opens the post window of the board it names.
  ASSERT_TRUE(Receive(net::BodyWriter(82, 8).U8(1).Take()));
  EXPECT_TRUE(send->Visible);
  // The byte is the kind: 1 opens the public post window, 2 the organisation's.
  ASSERT_TRUE(Receive(net::BodyWriter(82, 8).U8(2).Take()));
  EXPECT_TRUE(orgSend->Visible);
}

TEST_F(NoticeBoardTest, TheReaderMayDeleteHisOwnNoticeAndReplyToOthers) {
  struct Case {
    const char* Name;
    int32_t Me, Author;
    bool Delete, Reply;
  };
  // Authorship decides for an ordinary player: delete one's own, reply to another's. A game master
  // may delete a notice he did not write, but gets no reply button for it.
  const Case cases[] = {
      {"own notice", kMe, kMe, true, false},
      {"another's", kMe, 5001, false, true},
      {"a game master's reading", 150, 5001, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    me.Player().Id = c.Me;
    read->Hide();
    ASSERT_TRUE(Receive(TextBody(2, "t", "x", c.Author)));
    // Each button has a grey twin in its place, and exactly one of the two shows.
    EXPECT_EQ(read->DeleteButton->Visible != 0, c.Delete);
    EXPECT_EQ(read->DeleteGrey->Visible != 0, !c.Delete);
    EXPECT_EQ(read->ReplyButton->Visible != 0, c.Reply);
    EXPECT_EQ(read->ReplyGrey->Visible != 0, !c.Reply);
  }
  // Deleting names the board's selection and closes the window.
  board->SelectedKey = 71;
  board->ServerPage = 2;
  board->SelectedDate = kWhen;
  // The last case above leaves the window open with its delete button showing, which this click
  // needs.
  read->DeleteButton->PerformClick();
  EXPECT_EQ(TakeSent(), std::vector<std::string>{net::BodyWriter(82, 4).U32(71).U32(2).Double(kWhen).U8(1).Take()});
  EXPECT_FALSE(read->Visible);
}

TEST_F(NoticeBoardTest, OrganisationMembersAndTheirPosts) {
  members.Slots = {{kMe, 0}, {5001, 3}, {5002, 6}};
  ASSERT_TRUE(Receive(RowsBody(11, {{"abc", "hi", 5001, 7}, {"out", "x", 9999, 8}})));
  EXPECT_EQ(org->AuthorSlots[1], 3);
  // The seam answers -1 for an author who is not a member, and the board stores 0 in its place.
  EXPECT_EQ(org->AuthorSlots[2], 0) << "an author outside the organisation";
  struct Case {
    int32_t Slot;
    uint8_t Post;
    bool Delete;
  };
  // The author is 5001 throughout, so the right to delete comes from the reader's post and not
  // from authorship. The cases put the limits at slot 5 and at posts 1 to 5: post 0, post 6 and
  // slot 6 are each refused, the last even with post 1.
  for (const Case& c : {Case{0, 1, true}, Case{5, 5, true}, Case{5, 0, false}, Case{6, 1, false}, Case{2, 6, false}}) {
    SCOPED_TRACE(std::to_string(c.Slot) + " " + std::to_string(c.Post));
    members.Slots[kMe] = c.Slot;
    // The post is looked up by slot, so both maps must name the same slot. Replacing the whole map
    // also drops the post of the case before.
    members.Posts = {{c.Slot, c.Post}};
    orgRead->Hide();
    ASSERT_TRUE(Receive(TextBody(12, "hi", "x", 5001)));
    EXPECT_TRUE(orgRead->Visible);
    EXPECT_EQ(orgRead->DeleteButton->Visible != 0, c.Delete);
  }
  // The message brings the author and the title, which are filled into the notice as abc[hi].
  ASSERT_TRUE(Receive(testkit::NoticeDeletedBody("abc", "hi")));
  EXPECT_EQ(TakeNotices(), (NoticeBoardNotices{{B5("已刪除abc[hi]的留言"), 2500}}));
  // The world entry starts the organisation's paging again.
  org->CurrentPage = 9;
  org->ResetPaging();
  EXPECT_EQ(org->CurrentPage, 1);
  EXPECT_EQ(org->PageCount, 1);
  // ServerPage goes to 0, below the first page, while CurrentPage starts at 1.
  EXPECT_EQ(org->ServerPage, 0);
}

TEST_F(NoticeBoardTest, GoldenBoardWithTwoRows) {
  board->Show();
  // Twelve notices make two pages, which gives the "1 / 2" looked for below.
  ASSERT_TRUE(Receive(PageInfo(4, 12, 1)));
  ASSERT_TRUE(Receive(RowsBody(1, {{"abc", "first", 5001, 70}, {"bob", "second", 5002, 71}})));
  const TPoint at = board->GetScreenPos();
  // The pointer comes over the window, then moves on to the first row.
  h.Move(at.X + 100, at.Y + 20);
  h.Frame();
  h.Move(at.X + 100, at.Y + 94 + 5);
  h.Frame();
  // The window is centred on an 800 by 600 screen, with the half pixel dropped: 71 across and 107
  // down.
  EXPECT_EQ(at, (TPoint{(800 - 658) / 2, (600 - 385) / 2}));
  std::vector<uint16_t> pixels;
  // Only the window's own rectangle is compared, so nothing drawn around it can affect the
  // picture.
  for (int32_t y = at.Y; y < at.Y + board->H; ++y)
    for (int32_t x = at.X; x < at.X + board->W; ++x) pixels.push_back(h.Main.At(x, y));
  // An offset of 140 lies in row 3, which is empty and not under the pointer, so the bare picture
  // shows. The 100 on the next line lies in row 1, where the pointer rests.
  EXPECT_EQ(h.Main.At(at.X + 600, at.Y + 140), Rgb565(4, 10, 14)) << "the window's picture";
  EXPECT_NE(h.Main.At(at.X + 600, at.Y + 100), Rgb565(4, 10, 14)) << "the hovered row is tinted";
  // The harness has no glyphs: the texts are checked where they are written.
  std::vector<std::tuple<int32_t, int32_t, std::string>> texts;
  // Positions are taken relative to the window, and only white texts are kept.
  for (const media::TTextOutCall& t : h.Texts)
    if (t.TextColor == 0xFFFFFF) texts.emplace_back(t.X - at.X, t.Y - at.Y, t.Text);
  // Row texts sit 4 pixels below the top of their row: 94 + 4 = 98, and 20 further down 118. Each
  // text only has to be present, so the order of drawing and repeats from the two frames do not
  // matter.
  for (const auto& want : {std::tuple<int32_t, int32_t, std::string>{25, 98, "first"},
                           {277, 98, "abc"},
                           {398, 98, "2026/1/5 14:30"},
                           {25, 118, "second"},
                           {277, 118, "bob"},
                           {304, 303, "1 / 2"}})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << std::get<2>(want);
  EXPECT_EQ(testkit::CompareWithGolden("notice_board_window", pixels.data(), board->W, board->H), "");
}

}  // namespace
}  // namespace chat
