// The task view over a written mark table and a player's marks, the guide
// book with its pages, refusals and requests, and the role-introduction page.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "events/books/guide_book.h"
#include "events/books/notebook.h"
#include "events/books/task_view.h"
#include "events/event_manage.h"
#include "events/stars/role_intro.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/hud.h"
#include "testkit/bmp_writer.h"
#include "testkit/book_files_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace events::test {
namespace {

// Tests three groups of windows over tables, pictures and players built for the purpose: the task
// view, the guide book and the role introduction. Each window reads its data through callbacks or
// installed services, so a test changes the player or the state, calls the window, and then reads
// its fields, the request bodies kept by a sink, or the pixels in a buffer. The connection, the
// picture database and the server flag are global, so whoever sets them must reset them before the
// objects behind them die. Expected texts go through this conversion because the windows hold
// Big5.
std::string EventBooksB(const char* utf8) { return base::Big5Text(utf8); }

// ---- the task view

class TaskViewTest : public ::testing::Test {
 protected:
  // Tasks 20001.. with completion numbers 1..; the marks held set after.
  void Write(std::vector<testkit::TableRow> rows) {
    roots_.Write("Data\\Mark.Dat", testkit::TableFile(gamedb::kMarkFormat, rows));
    marks_.LoadFromFile(roots_.Files());
    // The callbacks look up marks_ and me_ at the time of the call, so a test may replace the
    // player after this and the view sees the new one.
    view_.Marks = [this] { return &marks_; };
    view_.Player = [this] { return me_.get(); };
  }
  void Hold(uint16_t mark, uint8_t count) {
    me_->AddMark(mark, count);
    // RefreshList rebuilds its lists just when one of the player's two change flags is set, so a
    // helper that left the flag alone would test a stale list.
    me_->MarksChanged = true;
  }
  void Complete(uint16_t number) {
    // Completion is stored under the task's completion number, not under its mark id: task 20001
    // with number 1 is completed by Complete(1).
    me_->ChangeMark(number, 1);
    me_->MarkFlagsChanged = true;
  }
  std::vector<std::string> Codes() const { return view_.CodeList->Items; }

  testkit::TempRoots roots_;
  gamedb::TFMark marks_;
  std::unique_ptr<player::TPlayer> me_ = std::make_unique<player::TPlayer>(0);
  Txw_TaskView view_;
};

// The count of the held mark picks the section, so with "#01go#02back" a count of 2 shows "back".
// A task that has ended without its mark being held shows section 99 instead, or a fixed text when
// there is none. Malformed sections and counts above 100 give an empty text, not an error.
TEST_F(TaskViewTest, TheSelectedTaskShowsTheSectionOfItsStep) {
  struct Case {
    const char* Name;
    std::string Steps;
    bool Held;
    uint8_t Count;
    std::string Shown;
    uint8_t Ended;
  } cases[] = {
      {"sections 01 and 02, count 2", "#01go#02back", true, 2, "back", 0},
      {"no '#' reads as section 01", "plain", true, 1, "plain", 0},
      {"a dropped task shows section 99", "#01go#99over", false, 0, "over", 1},
      {"a dropped task without 99", "#01go", false, 0, EventBooksB("任務已終結"), 1},
      {"a '#' without two digits", "#01go#5x", true, 1, "", 0},
      {"a count above 100", "#01go", true, 101, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new player for each case, since marks held or completed in the case before would otherwise
    // add to the list.
    me_ = std::make_unique<player::TPlayer>(0);
    std::vector<testkit::TableRow> rows = testkit::TaskRows(20001, "Walk", 1, c.Steps);
    rows.push_back(testkit::TaskMarkRow(30000, "other", 0));
    Write(rows);
    // A held mark keeps the task in progress; a dropped one leaves it done.
    if (c.Held) {
      Hold(20000, c.Count);
    } else {
      Complete(1);
    }
    view_.RefreshList();
    ASSERT_EQ(view_.TaskList->Count(), 1);
    view_.SelectTask(0);
    EXPECT_EQ(view_.Title, "Walk");
    EXPECT_EQ(view_.StepText, c.Shown);
    EXPECT_EQ(view_.TaskEnded, c.Ended);
    // The selection is remembered by the progress mark 20000, one below the task record 20001, and
    // this holds for an ended task too.
    EXPECT_EQ(view_.SelectedTask, 20000);
  }
}

TEST_F(TaskViewTest, TheListHoldsCompletedTasksThenTasksInProgressEachOnce) {
  std::vector<testkit::TableRow> rows;
  for (auto r : testkit::TaskRows(20001, "First", 3, "#01a")) rows.push_back(r);
  for (auto r : testkit::TaskRows(20003, "Hidden", 4, "#01a", true)) rows.push_back(r);
  // Two marks of one task: both lead to its record.
  rows.push_back(testkit::TaskMarkRow(20004, "step mark", 0));
  for (auto r : testkit::TaskRows(20006, "Second", 5, "#01b")) rows.push_back(r);
  Write(rows);
  Complete(3);
  Complete(4);    // hidden: left out
  Complete(700);  // no record carries it: skipped
  // Marks 20004 and 20005 both belong to the record 20006, so holding the two must still give one
  // row.
  Hold(20004, 1);
  Hold(20005, 1);
  view_.RefreshList();
  // A code is the record's id followed by one digit, 4 for a completed task and 3 for one in
  // progress: 20001 completed gives "200014", and 20006 in progress gives "200063".
  EXPECT_EQ(Codes(), (std::vector<std::string>{"200014", "200063"}));
  EXPECT_EQ(view_.TaskList->Items, (std::vector<std::string>{"First", "Second"}));
  EXPECT_FALSE(me_->MarksChanged || me_->MarkFlagsChanged) << "both flags cleared";

  // Nothing rebuilds the lists until a flag is set again.
  me_->ClearMark(20004);
  // The flag is put back to false so that the next refresh has no reason to rebuild, although the
  // marks did change.
  me_->MarksChanged = false;
  view_.RefreshList();
  EXPECT_EQ(view_.TaskList->Count(), 2);
}

// A task record without a name takes no row and no code, so every row keeps
// its own code.
TEST_F(TaskViewTest, ANamelessTaskKeepsTheRowsAndCodesInStep) {
  std::vector<testkit::TableRow> rows;
  for (auto r : testkit::TaskRows(20001, "First", 3, "#01a")) rows.push_back(r);
  for (auto r : testkit::TaskRows(20003, "", 4, "#01a")) rows.push_back(r);
  for (auto r : testkit::TaskRows(20005, "Second", 5, "#01b")) rows.push_back(r);
  for (auto r : testkit::TaskRows(20007, "", 6, "#01c")) rows.push_back(r);
  for (auto r : testkit::TaskRows(20009, "Third", 7, "#01d")) rows.push_back(r);
  Write(rows);
  // Numbers 3 to 7 complete all five tasks, including the two without a name that lie between the
  // named ones.
  for (uint16_t number = 3; number <= 7; ++number) Complete(number);
  view_.RefreshList();
  EXPECT_EQ(view_.TaskList->Items, (std::vector<std::string>{"First", "Second", "Third"}));
  // A row's index is used to find its code. If a nameless task left a code behind, row 1,
  // "Second", would get 200034 in place of 200054.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"200014", "200054", "200094"}));
}

TEST_F(TaskViewTest, TwentyFiveTasksShowTheirLastPageOfThree) {
  std::vector<testkit::TableRow> rows;
  for (uint16_t t = 0; t < 25; ++t)
    for (auto r : testkit::TaskRows(static_cast<uint16_t>(20001 + 2 * t), "T" + std::to_string(t), t + 1, "#01x"))
      rows.push_back(r);
  Write(rows);
  // The ids go up in steps of two: task t has the record 20001 + 2t and the progress mark one
  // below it, so the last pair is 20049 and 20048.
  for (uint16_t t = 0; t < 25; ++t) Hold(static_cast<uint16_t>(20000 + 2 * t), 1);
  view_.RefreshList();
  view_.Show();
  EXPECT_EQ(view_.PageText, "3/3");
  EXPECT_EQ(view_.PageCount, 3);
  // Wheel movement over the task list does nothing.
  const int32_t top = view_.TaskList->TopIndex;
  bool handled = false;
  view_.TaskList->MouseWheelUp(0, {0, 0}, handled);
  EXPECT_EQ(view_.TaskList->TopIndex, top);
}

// ---- the guide book

class EventBooksSent final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Keeps the text and the duration of each notice, so that a test can check both and can also see
// that none was shown.
struct Notices {
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back({big5, ms}); }
  struct Notice {
    std::string Text;
    int32_t Ms;
  };
  std::vector<Notice> Shown;
};

// The book asks for its state through a callback that returns a copy of state_ at each call, so a
// test may change a flag while the book exists. The beginner task counts as done from the start
// because the teleport is refused without it.
class GuideBookTest : public ::testing::Test {
 protected:
  GuideBookTest() {
    connect_.SetOutgoingSink(&sent_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    state_.BeginnerDone = true;
    book_.State = [this] { return state_; };
  }
  ~GuideBookTest() override {
    // Both globals are reset because connect_ and the sink it points to are destroyed with the
    // fixture.
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  net::TFConnect connect_;
  EventBooksSent sent_;
  Notices notices_;
  testkit::NoticeBoxes boxes_{notices_};
  testkit::TalkBoxes talk_;
  TGuideState state_;
  items::TItems items_{items::TItemsContext{}};
  TfirstBookForm book_;
};

TEST_F(GuideBookTest, PagesRunFromOneToThirteen) {
  book_.Open();
  EXPECT_EQ(book_.Page, 1);
  EXPECT_FALSE(book_.UpButton->Visible);
  book_.PageUp();
  EXPECT_EQ(book_.Page, 1);
  for (int k = 0; k < 4; ++k) book_.PageDown();
  // A page shows two maps, 2 * Page - 1 on the left and 2 * Page on the right. Four steps from
  // page 1 lead to page 5 and so to the maps 9 and 10; page 13 ends with map 26.
  EXPECT_EQ(book_.LeftMap(), 9);
  EXPECT_EQ(book_.RightMap(), 10);
  EXPECT_TRUE(book_.UpButton->Visible);
  // More steps than there are pages, to show that the number stops at 13 and does not run past the
  // last map.
  for (int k = 0; k < 20; ++k) book_.PageDown();
  EXPECT_EQ(book_.Page, 13);
  EXPECT_FALSE(book_.DownButton->Visible);
}

TEST_F(GuideBookTest, TheGuideNamesStopAtABadLine) {
  std::vector<testkit::GuideNameLine> lines = testkit::GuideNameLines();
  // Starts at -1 so that the 0 expected below proves that the reader sets it when there is no bad
  // line.
  int32_t bad = -1;
  const std::vector<uint8_t> good = testkit::GuideNameFile(lines);
  auto names = ReadGuideNames({reinterpret_cast<const char*>(good.data()), good.size()}, bad);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(names[9].Name, "Map09");
  EXPECT_EQ(names[26].Number, 26);

  struct Case {
    const char* Name;
    size_t Line;  // the line changed, 1-based after the header
    testkit::GuideNameLine Text;
  } cases[] = {
      {"no number before the comma", 5, {"", "Nameless"}},
      {"a word for a number", 5, {"five", "Map05"}},
  };
  for (const Case& c : cases) {
    std::vector<testkit::GuideNameLine> changed = lines;
    changed[c.Line - 1] = c.Text;
    const std::vector<uint8_t> file = testkit::GuideNameFile(changed);
    names = ReadGuideNames({reinterpret_cast<const char*>(file.data()), file.size()}, bad);
    EXPECT_EQ(bad, static_cast<int32_t>(c.Line)) << c.Name;
    EXPECT_EQ(names[4].Name, "Map04") << c.Name << ": the lines before stay";
    EXPECT_TRUE(names[5].Name.empty()) << c.Name;
  }
  lines.push_back({"27", "Extra"});
  const std::vector<uint8_t> longer = testkit::GuideNameFile(lines);
  names = ReadGuideNames({reinterpret_cast<const char*>(longer.data()), longer.size()}, bad);
  // The surplus line is reported by its own number, while the 26 names before it are still filled
  // in.
  EXPECT_EQ(bad, 27) << "more than 26 lines";
  EXPECT_EQ(names[26].Name, "Map26");
}

TEST_F(GuideBookTest, TheTeleportRefusesInTheBooksOrder) {
  struct Case {
    // A pointer to member, so that one loop can set any of the flags by its place in the table.
    bool TGuideState::*Flag;
    std::string Text;
    int32_t Ms;
  } cases[] = {
      {&TGuideState::NoTeleportScene, EventBooksB("此場景不可使用"), 2000},
      {&TGuideState::MiniGameOrPending, "", 0},
      {&TGuideState::Stall, EventBooksB("擺攤中，取消動作"), 2000},
      {&TGuideState::Vehicle, EventBooksB("請先取消交通工具"), 1500},
      {&TGuideState::Gathering, EventBooksB("自動採集中，取消動作"), 1500},
      {&TGuideState::Fight, EventBooksB("戰鬥中無法使用"), 1500},
      {&TGuideState::AutoAttack, EventBooksB("自動攻擊中，動作取消"), 1500},
      {&TGuideState::Team, EventBooksB("組隊中，動作取消"), 1500},
  };
  // Each refusal with every later one set too: the first wins.
  for (size_t k = 0; k < std::size(cases); ++k) {
    TGuideState state;
    // The beginner task is left undone in all rounds, which shows that its check comes after the
    // eight flags.
    state.BeginnerDone = false;
    // For k = 2 the flags from Stall onward are set and the two before it are not, so the answer
    // must be the one for Stall. If two checks changed places, the earlier of the two rounds would
    // return the wrong text.
    for (size_t later = k; later < std::size(cases); ++later) state.*cases[later].Flag = true;
    TGuideRefusal refusal;
    ASSERT_TRUE(TeleportRefused(state, "N", refusal)) << k;
    EXPECT_EQ(refusal.Text, cases[k].Text) << k;
    EXPECT_EQ(refusal.Ms, cases[k].Ms) << k;
  }
  TGuideRefusal refusal;
  TGuideState beginner;
  // The task's name is passed in and set between the brackets of the message.
  ASSERT_TRUE(TeleportRefused(beginner, EventBooksB("新手"), refusal));
  EXPECT_EQ(refusal.Text, EventBooksB("未完成任務[ 新手 ]無法執行功能"));
  beginner.BeginnerDone = true;
  EXPECT_FALSE(TeleportRefused(beginner, "N", refusal));
}

TEST_F(GuideBookTest, TheTeleportAsksAndSendsItsMap) {
  book_.Open();
  book_.PageDown();
  book_.TeleportClick(true);
  EXPECT_EQ(talk_.Ask.Text(), EventBooksB("瞬移需要花費點數1點，請問確定嗎?"));
  talk_.Ask.OkClick();
  // Page 2 shows the maps 3 and 4, and true picks the right one, hence the 4. The cast is needed
  // because 137 does not fit a signed char without narrowing.
  EXPECT_EQ(sent_.Bodies, (std::vector<std::string>{std::string{23, char(137), 4}}));
  EXPECT_FALSE(book_.Visible);

  // Without the beginner task: a notice, nothing sent.
  sent_.Bodies.clear();
  state_.BeginnerDone = false;
  book_.Open();
  book_.TeleportClick(false);
  ASSERT_FALSE(notices_.Shown.empty());
  EXPECT_EQ(notices_.Shown.back().Text, EventBooksB("初心者任務尚未完成無法使用"));
  EXPECT_EQ(notices_.Shown.back().Ms, 1500);
  // The request is not bound to the beginner task. Since the list was cleared before, its single
  // body also proves that the refused teleport sent nothing.
  book_.RequestClick(false);
  EXPECT_EQ(sent_.Bodies, (std::vector<std::string>{std::string{23, char(129), 1}}));
}

TEST_F(GuideBookTest, OpenedByAnItemTheBookTeleportsAtOnceAndFreesTheSlot) {
  state_.ItemInSlot = 34227;
  state_.SlotUsable = true;
  // A slot other than 0 means that an item in the bag opened the book, which changes its buttons,
  // the question and the message it sends.
  OpenGuideBook(7);
  EXPECT_TRUE(book_.Visible);
  // The buttons follow the pointer: this position lies over the right page, so the button with
  // index 1 shows and the left one does not.
  book_.MouseMove(0, 500, 300);
  EXPECT_TRUE(book_.JumpButtons[1]->Visible);
  EXPECT_FALSE(book_.LeaveButtons[1]->Visible) << "no request button for an item";
  EXPECT_FALSE(book_.JumpButtons[0]->Visible);
  book_.TeleportClick(true);
  EXPECT_EQ(talk_.Count(), 0u) << "no question";
  // An item's request names the bag slot 7 as well as the map, here 2, the right one of page 1.
  EXPECT_EQ(sent_.Bodies, (std::vector<std::string>{std::string{23, char(134), 7, 2}}));
  EXPECT_EQ(book_.ItemSlot, 0);

  // The item's cell is busy while the book is open; closing frees it, and
  // only the book's own mark. A locked slot says so and sends nothing.
  OpenGuideBook(9);
  EXPECT_EQ(items::BagBusy(9), 19);
  // A mark set by someone else in another cell; closing the book must clear its own cell 9 and
  // leave this one at 5.
  items::SetBagBusy(12, 5);
  book_.Hide();
  EXPECT_EQ(book_.ItemSlot, 0);
  EXPECT_EQ(items::BagBusy(9), 0);
  EXPECT_EQ(items::BagBusy(12), 5);
  OpenGuideBook(0);
  EXPECT_EQ(items::BagBusy(9), 0) << "the server's book marks no cell";
  book_.Hide();
  sent_.Bodies.clear();
  // The lock is set before the book opens and is reported when the teleport is pressed. The
  // refusal still makes the book let go of its slot.
  state_.SlotUsable = false;
  OpenGuideBook(9);
  book_.TeleportClick(false);
  EXPECT_TRUE(sent_.Bodies.empty());
  EXPECT_EQ(notices_.Shown.back().Text, EventBooksB("物品鎖定中,無法執行操作"));
  EXPECT_EQ(book_.ItemSlot, 0);
}

// The connection is local to this test, so the globals are reset at the end, before it is
// destroyed. The marks go out with their low byte first: 0x20, 0x4E is the progress mark 20000,
// followed by its count 2, while giving up an ended task names the record 20001 with count 0.
// Completing an ended task sends nothing, yet it clears the selection like the others.
TEST_F(TaskViewTest, TheHiddenButtonsSendTheSelectedTasksMarkAndClearTheSelection) {
  net::TFConnect connect;
  EventBooksSent sent;
  connect.SetOutgoingSink(&sent);
  net::SetFConnect(&connect);
  net::ServerChosen = true;
  // Task 20001; its progress mark 20000 (0x4E20) held twice, or the task done.
  struct Case {
    const char* Name;
    bool Held;
    // A pointer to the click handler, since the buttons themselves are never shown and cannot be
    // pressed through the window.
    void (Txw_TaskView::*Press)();
    std::vector<std::string> Sent;
  } cases[] = {
      {"give up a task in progress", true, &Txw_TaskView::GiveUpClick, {std::string{24, 2, 0x20, 0x4E, 2}}},
      {"give up an ended task", false, &Txw_TaskView::GiveUpClick, {std::string{24, 3, 0x21, 0x4E, 0}}},
      {"complete a task in progress", true, &Txw_TaskView::CompleteClick, {std::string{24, 6, 0x20, 0x4E, 2}}},
      {"complete an ended task", false, &Txw_TaskView::CompleteClick, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    me_ = std::make_unique<player::TPlayer>(0);
    Write(testkit::TaskRows(20001, "Walk", 1, "#01go#02back"));
    if (c.Held)
      Hold(20000, 2);
    else
      Complete(1);
    view_.RefreshList();
    view_.SelectTask(0);
    // Makes sure that a task was selected, so that the empty title below is the work of the
    // handler.
    ASSERT_FALSE(view_.Title.empty());
    sent.Bodies.clear();
    (view_.*c.Press)();
    EXPECT_EQ(sent.Bodies, c.Sent);
    EXPECT_TRUE(view_.Title.empty());
    EXPECT_TRUE(view_.StepText.empty());
  }
  // Showing the window shows neither them nor the header memo.
  view_.Show();
  EXPECT_FALSE(view_.GiveUpButton->Visible);
  EXPECT_FALSE(view_.CompleteButton->Visible);
  EXPECT_FALSE(view_.HeaderMemo->Visible);
  net::ServerChosen = false;
  net::SetFConnect(nullptr);
}

// ---- the role introduction

struct Hud : seams::Hud {
  void ShowMainHud(uint8_t mode) override { Modes.push_back(mode); }
  std::vector<uint8_t> Modes;
};

// Gives the pages a 16-bit buffer of 800 by 600 pixels to draw into, with a pitch of kW * 2 bytes.
// Three pages and one overlay are loaded, which lets the tests tell pictures apart by index and by
// the pixels they leave.
class RoleIntroTest : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 800, kH = 600;
  RoleIntroTest() {
    pictures_.SetBackBuffer(buffer_.data());
    pictures_.SetDXDraw({buffer_.data(), kW, kH, kW * 2, {}});
    widgets::SetPictureDatabase(&pictures_);
    for (const char* page : {"JRole_3_2", "JRole_4_3", "JRole_5_1"})
      pictures_.AddJpgGridFromStream(testkit::WriteJpeg(testkit::PatternImage(64, 64)), page);
    EXPECT_TRUE(
        pictures_.AddFromStream(testkit::WriteBmp(testkit::SolidBmp(8, 8, {10, 200, 30})), "BRole_4_3", "", 0, 1));
    events_ = &InstallEventsSeams(
        seams_, connect_,
        {[this] { return &pictures_; }, nullptr, nullptr, [this]() -> actors::THuman* { return &me_; }, nullptr,
         nullptr, [this] { return &scenes_; }, nullptr});
  }
  ~RoleIntroTest() override { widgets::SetPictureDatabase(nullptr); }

  testkit::TempRoots roots_;
  gamedb::TFSceneData scenes_;
  media::TQo_CachePicDB pictures_{roots_.Files()};
  std::vector<uint16_t> buffer_ = std::vector<uint16_t>(kW * kH);
  actors::THuman me_;
  Hud hud_;
  base::ScopedService<seams::Hud> s_{hud_};
  net::TFConnect connect_;
  base::ServiceSet seams_;
  TEventManage* events_ = nullptr;
  KP_StarSysExit exit_;
  TVX_SHowHumInfoForm intro_;
};

TEST_F(RoleIntroTest, ThePageFollowsBodyKindAndHeadLook) {
  struct Case {
    uint8_t Body, Head;
    const char* Page;
    // The overlay appears just where a BRole picture exists for the same body and head. JRole_4_2
    // is not loaded, so its case expects the index that a missing page gives.
    bool Overlay;
  } cases[] = {{3, 2, "JRole_3_2", false}, {4, 3, "JRole_4_3", true}, {4, 2, "JRole_4_2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Page);
    me_.BodyKind = c.Body, me_.SecondLookNo = c.Head;
    intro_.Show();
    EXPECT_EQ(intro_.PagePicture, pictures_.IndexOfJpg(c.Page));
    EXPECT_EQ(intro_.OverlayPicture >= 0, c.Overlay);
    // Clears what earlier cases drew, so a pixel that is set afterwards comes from this DrawPage.
    std::fill(buffer_.begin(), buffer_.end(), 0);
    intro_.DrawPage();
    // The index is row times width plus column: 78 * 800 + 606 = 63006.
    EXPECT_EQ(buffer_[78 * kW + 606] != 0, c.Overlay) << "BRole_4_3 at (606, 78)";
    intro_.Hide();
    EXPECT_TRUE(exit_.Visible) << "the exit window comes back";
  }
}

TEST_F(RoleIntroTest, AStarsPictureReplacesThePageAndItsOverlay) {
  // Body 4 with head 3 would choose JRole_4_3 and its overlay, so the test fails if the star's
  // picture does not replace both.
  me_.BodyKind = 4, me_.SecondLookNo = 3;
  events_->Stars.ViewMode = 4;
  events_->Stars.Hovered = 8;
  events_->Stars.Release(false);
  EXPECT_EQ(intro_.PagePicture, pictures_.IndexOfJpg("JRole_5_1"));
  EXPECT_EQ(intro_.OverlayPicture, -1);
  EXPECT_TRUE(events_->PlayerInfoPanelShown());
}

// The page covers the main-screen windows and they stay hidden after it; the
// mini maps go too unless memory is short, the world one only in a scene of
// class 1.
struct RoleIntroShell : seams::MainForm {
  uint8_t MemoryMode() override { return Mode; }
  uint8_t Mode = 0;
};

// Counts the calls of Hide, which lets a test tell a window that was hidden from one whose Visible
// was merely set to 0.
struct RoleIntroWindow : widgets::TQo_FixedForm {
  explicit RoleIntroWindow(const char* name) { Name = name; }
  void Hide() override {
    ++Hides;
    widgets::TQo_FixedForm::Hide();
  }
  int Hides = 0;
};

// The frame draws the page before the windows: a window shown over the sky
// stays over the page, and the windows' own pass draws no page.
TEST_F(RoleIntroTest, AWindowShownStaysOverThePage) {
  struct Panel : widgets::TQo_FixedForm {
    // Covers the pixels 10 to 29 in both directions. It writes straight into the buffer, so its
    // colour shows whether something was drawn over it later.
    explicit Panel(std::vector<uint16_t>& buffer) : buffer_(buffer) { X = 10, Y = 10, W = 20, H = 20; }
    void Paint() override {
      for (int32_t y = Y; y < Y + H; ++y) std::fill_n(buffer_.begin() + y * kW + X, W, uint16_t{0x07E0});
    }
    std::vector<uint16_t>& buffer_;
  };
  me_.BodyKind = 3, me_.SecondLookNo = 2;
  widgets::TQo_HInputDevice device;
  widgets::TQo_UIHandler handler{&device};
  Panel* panel = new Panel(buffer_);
  handler.Register(panel);
  panel->Visible = 1;
  TVX_SHowHumInfoForm* intro = new TVX_SHowHumInfoForm;
  handler.Register(intro);
  intro->Show();
  ASSERT_GE(intro->PagePicture, 0);
  // Showing the page may already have touched the buffer; from here on it holds what DrawAll
  // paints.
  std::fill(buffer_.begin(), buffer_.end(), 0);
  handler.DrawAll();
  EXPECT_EQ(buffer_[15 * kW + 15], 0x07E0) << "the window over the page";
  // This point lies outside the panel, so it stays 0 unless another window draws there.
  EXPECT_EQ(buffer_[50 * kW + 50], 0) << "no page from the windows' pass";
}

TEST_F(RoleIntroTest, ThePageHidesTheMainScreenWindowsAndTheMiniMapsByMemoryAndScene) {
  constexpr uint16_t kWorldScene = 14001, kTileScene = 14002;
  using Row = testkit::TableRow;
  namespace Off = gamedb::SceneOffset;
  // The scene's class comes from this table: the player's SceneNo is looked up in it, and 14001
  // has class 1 while 14002 has none set.
  roots_.Write(
      gamedb::kSceneFormat.Path,
      testkit::TableFile(gamedb::kSceneFormat, {Row(gamedb::kSceneFormat, {{Off::Id, 10000}}),
                                                Row(gamedb::kSceneFormat, {{Off::Id, kWorldScene}, {Off::Class, 1}}),
                                                Row(gamedb::kSceneFormat, {{Off::Id, kTileScene}})}));
  ASSERT_TRUE(scenes_.LoadFromFile(roots_.Files()));
  testkit::LocalPlayerMaker maker;
  RoleIntroShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  // The world mini map follows the navigation's rule for both map windows
  // (its own tests), not this page's.
  struct Case {
    const char* What;
    uint8_t Memory;
    uint16_t Scene;
    bool MiniMapShown;
  } cases[] = {{"a world scene", 0, kWorldScene, false},
               {"a scene of another class", 0, kTileScene, false},
               {"short memory", 2, kWorldScene, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Mode and scene are set before the page is shown, because Show decides at that moment which
    // windows go.
    shell.Mode = c.Memory;
    maker.Player().SceneNo = c.Scene;
    // The manager owns its windows.
    widgets::TQo_UIHandler handler{nullptr};
    auto add = [&handler](auto* window) {
      handler.Register(window);
      window->Visible = 1;
      return window;
    };
    std::vector<RoleIntroWindow*> covered;
    for (const char* name :
         {"TQo_InputBar", "TWY_MainBtnForm", "TWY_FuncBtnForm", "TQo_MainStatus", "TQo_HotKeyForm", "TTalkMsgForm"})
      covered.push_back(add(new RoleIntroWindow(name)));
    RoleIntroWindow& miniMap = *add(new RoleIntroWindow("KP_TMiniMapForm"));
    TVX_SHowHumInfoForm& intro = *add(new TVX_SHowHumInfoForm);
    // The helper makes each window visible, but the page has to start out hidden so that Show
    // opens it.
    intro.Visible = 0;
    intro.Show();
    for (RoleIntroWindow* w : covered) {
      EXPECT_FALSE(w->Visible) << w->Name;
      // Both checks are needed: Visible shows that the window is gone, and the count of 0 that its
      // own Hide, with whatever it does besides, was not run.
      EXPECT_EQ(w->Hides, 0) << w->Name << " is made invisible, not hidden";
    }
    // With memory mode 2 the mini map stays although the scene is the same as in the first case,
    // so memory alone makes the difference.
    EXPECT_EQ(bool(miniMap.Visible), c.MiniMapShown);
    EXPECT_EQ(miniMap.Hides, 0);
    intro.Hide();
    for (RoleIntroWindow* w : covered) EXPECT_FALSE(w->Visible) << w->Name << " stays hidden after the page";
  }
}

}  // namespace
}  // namespace events::test
