// The home computer's schedule, the blackboard and the doorplate.
#include "housing/utensils/home_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/shell.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/compound_rows.h"
#include "testkit/furniture_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"

namespace housing {
namespace {

// The chair and the stool are made at the bench and the lamp at the lathe, as the compound rows
// below set it; a job's product therefore decides which utensil it needs.
constexpr uint16_t kBench = 39075, kLathe = 39082;
constexpr uint16_t kChair = 31001, kStool = 31002, kLamp = 31003;
constexpr uint32_t kOwner = 5001;

using housing::testing::Sink;

// Holds a house with a bench and a lathe standing in it, a bare player, and the computer and
// blackboard windows joined to that house. Clicks go in through the windows and server replies
// through Receive; results are read from the sink, the notices and the player's fields.
class HomeWindows : public ::testing::Test {
 public:
  // Public because the notice boxes are built over the fixture and hand their text here; Last()
  // reads the newest.
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  // The lambdas hand out addresses of fixture members when called, so the tables may still be
  // empty while the house is being built.
  HomeWindows()
      : house({[this] { return &tables.Item; },
               {},
               {},
               [this] { return &kinds; },
               {},
               [] { return uint8_t{0}; },
               [this] { return &me; },
               [this]() -> const gamedb::TGameTables* { return &tables; },
               {},
               [] { return uint16_t{63501}; }}) {
    roots.Write(gamedb::kItemFormat.Path,
                testkit::FurnitureTableFile({{kBench, "工作台", 7501, 2, 1, 1}, {kLathe, "車床", 7601, 1, 1, 1}},
                                            {{.Id = kChair, .NameUtf8 = "木椅", .Picture = 1001},
                                             {.Id = kStool, .NameUtf8 = "木凳", .Picture = 1001},
                                             {.Id = kLamp, .NameUtf8 = "燈", .Picture = 1001}}));
    tables.Item.LoadFromFile(roots.Files());
    // The links between product and utensil: putting the lathe away stops only lamp jobs, while
    // chair and stool jobs still have the bench.
    roots.Write(gamedb::kCompound2Format.Path,
                testkit::TableFile(gamedb::kCompound2Format,
                                   {testkit::Compound2Row({.Product = kChair, .Utensil = kBench, .Minutes = 10}),
                                    testkit::Compound2Row({.Product = kStool, .Utensil = kBench, .Minutes = 20}),
                                    testkit::Compound2Row({.Product = kLamp, .Utensil = kLathe, .Minutes = 30})}));
    tables.Compound2.LoadFromFile(roots.Files());
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    Place(kBench, 1, 30, 40);
    Place(kLathe, 2, 34, 40);
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
    // The windows reach jobs and utensils through these pointers, so they are set before any test
    // clicks.
    computer.House = &house;
    board.House = &house;
    // Kept in Big5, like the authors on the board: a cell counts as the player's own when its
    // author equals this name.
    me.Name = B("小明");
  }
  // Takes the global pointers back before the members they point to are destroyed.
  ~HomeWindows() override {
    SetHousing(nullptr);
    net::SetFConnect(nullptr);
  }
  // The id is the number the utensil is found by later: the lathe, placed as 2, is Record(2).
  void Place(uint16_t item, int32_t id, int32_t x, int32_t y) {
    RecFurniture r;
    r.SetItemId(item);
    r.SetCell({x, y, 1});
    house.Utensils.AddUtensil(r, id, 0);
  }
  // Fills a job directly, without a server message. Slots count from 1, matching the computer's
  // editors.
  void Job(uint8_t job, uint16_t product) {
    house.Jobs.Jobs[job].Product = product;
    house.Jobs.Jobs[job].Mode = 1;
  }
  // The first text goes to editor 1; entry 0 is left alone. Editors beyond the given texts keep
  // what they had.
  void Orders(std::initializer_list<const char*> texts) {
    int i = 1;
    for (const char* t : texts) computer.Orders[static_cast<size_t>(i++)]->SetText(t);
  }
  static std::string B(const char* utf8) { return base::Big5Text(utf8); }
  // Gives an empty string when nothing was shown, so a test can compare for silence without a
  // separate check.
  std::string Last() const { return notices.empty() ? std::string() : notices.back().first; }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }

  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  player::TPlayer me{0};
  std::array<uint8_t, 7> kinds{3, 1, 0, 0, 0, 6, 7};
  THousing house;
  Sink sink;
  net::TFConnect connect;
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  VX_ComputerForm computer;
  VX_BlackBoardForm board;
};

// Bits 1 and 8 take 100 minutes to 82 and all four bits to 77, so 2 and 4 together account for 5
// more. Under the effect the bits no longer count: 100 gives 10 even with 1 and 8 set. Mode 2
// doubles 50 to 100. The result never falls below 1: 5 under the effect would be 0 in whole
// minutes, and 0 without it stays 0, yet both give 1.
TEST(ScheduledMinutes, TheEffectCutsToATenthAndTheFurnitureByItsBits) {
  struct Case {
    int32_t minutes, mode;
    bool effect;
    uint8_t bits;
    int32_t expected;
  } const cases[] = {
      {100, 1, false, 1 | 8, 82}, {100, 1, true, 1 | 8, 10},          {5, 1, true, 0, 1},
      {50, 2, false, 0, 100},     {100, 1, false, 1 | 2 | 4 | 8, 77}, {0, 1, false, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScheduledMinutes(c.minutes, c.mode, c.effect, c.bits), c.expected) << c.minutes << " " << int(c.bits);
}

// Job 5 alone makes the lamp, so that the last part can take away its utensil without touching the
// other four.
TEST_F(HomeWindows, TheScheduleStartsTheSmallestOrderAndStopsAtAnEmptyEditor) {
  for (uint8_t j = 1; j <= 5; ++j) Job(j, j == 5 ? kLamp : kChair);
  // stored is the schedule expected on the player, with entry 0 unused and entries 1 to 5 matching
  // the editors; running is the expected ComputerMaking.
  struct Case {
    const char* what;
    std::vector<const char*> orders;
    std::string body;  // none: nothing sent
    std::array<uint8_t, 6> stored;
    uint8_t running;
    uint8_t bathing;
  } const cases[] = {
      {"a bathing player: nothing stored or started", {"1", "2", "3", "4", "5"}, "", {}, 0, 1},
      {"1 beats 2, of two 1s the lower slot",
       {"2", "1", "0", "1", "3"},
       net::MakeAtTable{1, 2, {}}.Encode(),
       {0, 2, 1, 0, 1, 3},
       1,
       0},
      {"all 0", {"0", "0", "0", "0", "0"}, "", {}, 0, 0},
      {"an emptied editor", {"2", "3", "", "1", "1"}, "", {0, 2, 3, 0, 0, 0}, 1, 0},
  };
  // In the second row the orders 2, 1, 0, 1, 3 have 1 as their smallest non-zero value, at jobs 2
  // and 4, so job 2 is sent. In the last row 2 and 3 are stored before the empty third editor ends
  // the reading: slots 4 and 5 stay 0 and no job is sent, though ComputerMaking is already 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink.Bodies.clear();
    // StartClick writes to the player, so these go back to idle before each row; otherwise a
    // schedule from the row before could pass for a result.
    me.ComputerMaking = 0;
    me.ComputerSchedule = {};
    me.MakingJobNo = 0;
    int i = 1;
    for (const char* t : c.orders) computer.Orders[static_cast<size_t>(i++)]->SetText(t);
    notices.clear();
    me.Bathing = c.bathing;
    computer.StartClick();
    // Only the bathing row expects a notice; the other rows must stay silent, even the one with
    // all orders 0.
    EXPECT_EQ(Last(), me.Bathing ? B("洗澡中，取消動作") : std::string());
    EXPECT_EQ(sink.Bodies, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body});
    EXPECT_EQ(me.ComputerSchedule, c.stored);
    EXPECT_EQ(me.ComputerMaking, c.running);
  }
  // The job at the lathe whose lathe is put away: its order and editor go to 0.
  sink.Bodies.clear();
  // The state of a running schedule is set by hand, with job 5 as its only order.
  me.ComputerMaking = 1;
  me.ComputerSchedule = {0, 0, 0, 0, 0, 1};
  // The record is copied, marked as put away and written back at the same index, which leaves the
  // lamp job without a standing lathe.
  RecFurniture stored = *house.Furniture()->Record(2);
  stored.SetStored(1);
  house.Furniture()->Records[2] = stored;
  computer.Orders[5]->SetText("1");
  computer.StartNextJob(0, 0);
  EXPECT_EQ(me.ComputerSchedule[5], 0);
  EXPECT_EQ(computer.Orders[5]->Text, "0");
  // Dropping the one order left all five at 0, so the schedule ends by itself instead of waiting
  // for another job.
  EXPECT_EQ(me.ComputerMaking, 0) << "nothing left to start";
  EXPECT_TRUE(sink.Bodies.empty());
}

// Follows a schedule of two jobs: the click sends job 1, its finish sends job 3, and a pause then
// drops what is left.
TEST_F(HomeWindows, AFinishedJobStartsTheNextOneInOrder) {
  Job(1, kChair);
  Job(3, kStool);
  Orders({"1", "0", "2", "0", "0"});
  computer.StartClick();
  ASSERT_EQ(sink.Bodies, std::vector<std::string>{net::MakeAtTable({1, 1, {}}).Encode()});
  ASSERT_TRUE(Receive(testkit::Bytes({64, 2, 1})));
  // Cleared after the 64/2 reply, so that the next comparison holds only what the 64/4 message
  // causes.
  sink.Bodies.clear();
  ASSERT_TRUE(Receive(testkit::Bytes({64, 4, 1})));
  // The finished job's order goes to 0 first, which makes job 3 with its order 2 the smallest one
  // left, and it is sent at once.
  EXPECT_EQ(computer.Orders[1]->Text, "0");
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{net::MakeAtTable({1, 3, {}}).Encode()});
  // A pause ends the schedule: every editor shows 0.
  computer.Orders[3]->SetText("2");
  // Set by hand to the job now in hand, since no 64/2 reply for job 3 was received here.
  house.Jobs.PendingJob = 3;
  house.Jobs.PauseMaking();
  EXPECT_EQ(me.ComputerMaking, 0);
  EXPECT_EQ(computer.Orders[3]->Text, "0");
}

TEST_F(HomeWindows, TheBoardReadsItsRecordsAndStopsAtABadCell) {
  // Builds one record: cell, author with its length, time, message with its length. The substr(2)
  // cuts off the group and message bytes, so that several records can follow a single 72/1 head.
  auto record = [](uint8_t cell, const std::string& author, double time, const std::string& message) {
    return net::BodyWriter(net::MsgBlackboard, 1)
        .U8(cell)
        .U32(static_cast<uint32_t>(author.size()))
        .Bytes(author)
        .Double(time)
        .U32(static_cast<uint32_t>(message.size()))
        .Bytes(message)
        .Take()
        .substr(2);
  };
  const std::string fifteen = "ABCDEFGHIJKLMNO";
  // The lone zero byte between cells 1 and 3 takes the place of a record and has nothing behind
  // it. Reading more than that one byte there would put every later record out of step.
  const std::string body = testkit::Bytes({72, 1}) + record(1, "amy", 46000.5, "hi") + std::string(1, '\0') +
                           record(3, fifteen, 46001.0, "late") + record(4, "bo", 46002.0, "");
  // No record in the body names cell 5, so this old author can only vanish if the board is emptied
  // before reading.
  board.Cells[5].Author = "old";
  ASSERT_TRUE(Receive(body));
  EXPECT_EQ(board.Cells[1].Author, "amy");
  EXPECT_EQ(board.Cells[1].Message, "hi");
  EXPECT_DOUBLE_EQ(board.Cells[1].Posted, 46000.5);
  EXPECT_EQ(board.Cells[3].Author, "") << "an author of 15 bytes is skipped";
  EXPECT_EQ(board.Cells[3].Message, "late") << "the time and message after it are read";
  EXPECT_EQ(board.Cells[4].Author, "bo");
  EXPECT_EQ(board.Cells[4].Message, "");
  EXPECT_EQ(board.Cells[5].Author, "") << "every cell is emptied first";
  // Cell 6 ends the list: the records before it stay; a length past the body too.
  EXPECT_FALSE(Receive(testkit::Bytes({72, 1}) + record(2, "cy", 0, "x") + record(6, "dd", 0, "y")));
  EXPECT_EQ(board.Cells[2].Author, "cy");
  // The author's length reads as 4294967295 with only two bytes behind it; the message has to be
  // refused rather than read past its end.
  const std::string huge = testkit::Bytes({72, 1, 2}) + std::string("\xFF\xFF\xFF\xFF", 4) + "zz";
  EXPECT_FALSE(Receive(huge));
  // 72/2 result 1: the cell was taken meanwhile.
  ASSERT_TRUE(Receive(testkit::Bytes({72, 2, 1})));
  EXPECT_EQ(Last(), B("此格已有留言了"));
}

// The player's rights depend on two comparisons: the author against his name, and the house
// owner's id against his own. One board is taken through both roles, so later steps rely on the
// state left by earlier ones.
TEST_F(HomeWindows, VisitorsWriteTheirOwnCellsAndTheOwnerDeletesAny) {
  board.Cells[1] = {B("阿花"), 46000, "hi"};
  board.Cells[2] = {B("小明"), 46000, "mine"};
  // A visitor on another's message.
  house.Utensils.HouseOwnerId = kOwner;
  board.CellClicked(1);
  EXPECT_EQ(Last(), B("你並不是原留言者"));
  EXPECT_EQ(board.EditingCell, 0);
  // His own: edit and post.
  board.CellClicked(2);
  EXPECT_EQ(board.EditingCell, 2);
  EXPECT_EQ(board.OkButton->Visible, 1);
  // An empty text is turned away with a notice, and the cell stays in editing: the later post
  // still goes to cell 2.
  board.Editor->SetText("");
  board.PostClick();
  EXPECT_EQ(Last(), B("請輸入留言內容"));
  // The text goes through the name check: a staff mark is refused.
  struct NameCheck final : seams::MainForm {
    bool NameAcceptable(const std::string& big5) override { return big5.find("GM") == std::string::npos; }
  } names;
  // The check holds until the end of the test, so "new" has to pass it as well; it does, as it
  // contains no "GM".
  base::ScopedService<seams::MainForm> namesScope{names};
  board.Editor->SetText("GM here");
  board.PostClick();
  EXPECT_EQ(Last(), B("請勿使用不合法的字眼"));
  EXPECT_TRUE(sink.Bodies.empty());
  board.Editor->SetText("new");
  board.PostClick();
  // The body carries the house owner's id, the cell and then the text. The text has no length
  // before it, so it has to come last.
  const std::string post = net::BodyWriter(net::MsgBlackboard, 2).U32(kOwner).U8(2).Bytes("new").Take();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{post});
  EXPECT_EQ(board.EditingCell, 0);
  // The owner sees only Delete on another's message, and deletes it.
  house.Utensils.HouseOwnerId = house.LocalId();
  board.CellClicked(1);
  EXPECT_EQ(board.DeleteButton->Visible, 1);
  EXPECT_EQ(board.OkButton->Visible, 0);
  // Nothing is being edited, yet the delete below names cell 1: the clicked cell is remembered
  // apart from EditingCell.
  EXPECT_EQ(board.EditingCell, 0);
  sink.Bodies.clear();
  board.DeleteClick();
  EXPECT_EQ(sink.Bodies,
            std::vector<std::string>{net::BodyWriter(net::MsgBlackboard, 3).U32(house.LocalId()).U8(1).Take()});
}

// The limit itself counts as old: with the clock at 46010.0 a message of 46005.0 is exactly 5 days
// old and changes colour, while 46005.01 is 4.99 days old and does not.
TEST_F(HomeWindows, AMessageFiveDaysOldIsDrawnInTheOtherColour) {
  clock.SetNow(46010.0);
  board.Cells[1] = {"amy", 46005.0, "old"};
  board.Cells[2] = {"bo", 46005.01, "new"};
  std::vector<std::pair<std::string, uint32_t>> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back({call.Text, call.TextColor}); });
  board.Paint();
  // The hook refers to the local list, so it is removed as soon as the board is painted and before
  // the list goes out of scope.
  media::SetTextOutHook(nullptr);
  auto colourOf = [&](const std::string& text) {
    for (const auto& [t, c] : texts)
      if (t == text) return c;
    // Returned for a text that was never drawn; it equals neither expected colour, so a missing
    // line fails the test too.
    return 0xDEADu;
  };
  EXPECT_EQ(colourOf(B("內容：") + "old"), 0x0000FFu);
  EXPECT_EQ(colourOf(B("內容：") + "new"), 0x00FFFFu);
}

// The editor's text picks the message: an empty one sends 62/45 with no data, any other sends
// 62/46 followed by the name's Big5 bytes without a length.
TEST_F(HomeWindows, AnEmptyDoorplateClearsIt) {
  VX_doorplateInPutForm plate;
  plate.NameEditor->SetText("");
  plate.OkClick();
  plate.NameEditor->SetText(B("小明的家"));
  plate.OkClick();
  EXPECT_EQ(sink.Bodies,
            (std::vector<std::string>{testkit::Bytes({62, 45}), testkit::Bytes({62, 46}) + B("小明的家")}));
  // The server's 62/46 names the player's plate, which the window shows.
  // (The players' table holds nobody here: the entry ends the list.)
  ASSERT_TRUE(Receive(testkit::Bytes({62, 45, 1, 0, 0, 0})));
}

}  // namespace
}  // namespace housing
