// The mission flow chart: its two data files as the reader takes them, the
// pages, finished, open and locked cells of both tabs, and the mission detail
// panel's place and requests.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "missions/dungeons.h"
#include "missions/mission_list_file.h"
#include "missions/mission_list_form.h"
#include "missions/mission_sub_info.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/shell.h"
#include "testkit/local_player_maker.h"
#include "testkit/mission_list_writer.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace missions {
namespace {

// Checks the chart from the bytes of its list files up to the requests its detail panel sends.
// This helper covers the first step, turning lines into a file image and parsing it in memory. The
// fixture below covers the rest: it writes tables to temporary roots, loads them, sets the
// player's finish flags, level and routes, and lets the chart and panel read all of that through
// the Missions seam. Cells are settled by Paint, so a test paints after a change before it looks
// at buttons or locked names. Requests end up as raw bodies in a sink.
TMissionList Read(const std::vector<std::string>& lines, uint32_t max = kMissionListEntries) {
  return ReadMissionList(testkit::MissionListFile(lines), max);
}

TEST(MissionListFile, EntriesAndWhereReadingStops) {
  EXPECT_EQ(ReadMissionList(testkit::MissionListFile(std::vector<std::string>{}), 100).Count, 0u) << "a heading alone";
  // The example line: the page with a comment, an empty eleventh column.
  const TMissionList one = Read({"12001\t1 first\t2\t3\t0\t0\t0\t0\t0\t5\t"});
  ASSERT_EQ(one.Count, 1u);
  const TMissionEntry& e = one.Entries[1];
  // The fields run mark, page, column, row, then prerequisites from the fifth on, the link as the
  // ninth and the level as the tenth.
  EXPECT_EQ(e.MarkId, 12001);
  EXPECT_EQ(e.EntryPage, 1);
  EXPECT_EQ(e.Column, 2);
  EXPECT_EQ(e.Row, 3);
  EXPECT_EQ(e.Level, 5);
  EXPECT_EQ(e.Link, 0);
  for (uint16_t p : e.Prerequisites) EXPECT_EQ(p, 0);

  struct Case {
    const char* What;
    std::vector<std::string> Lines;
    std::vector<uint16_t> Marks;  // MarkId of entries 1..Count
    std::vector<uint16_t> Needs;  // first prerequisite of each
  } cases[] = {
      {"\"00000\" is none, a mark is its first five characters",
       {"20002\t1\t1\t1\t00000\t0\t0\t0\t0\t0\t", "20000x\t2\t1\t2\t200021\t0\t0\t0\t12001\t3\t"},
       {20002, 20000},
       {0, 20002}},
      {"ten columns without a tab after them stop the reading",
       {"20002\t1\t1\t1\t0\t0\t0\t0\t0\t0\t", "20004\t1\t1\t2\t0\t0\t0\t0\t0\t0", "20006\t1\t1\t3\t0\t0\t0\t0\t0\t0\t"},
       {20002, 20004, 0},
       {0, 0, 0}},
      {"a field that is no number stops the reading",
       {"20002\t1\t1\t1\t0\t0\t0\t0\t0\t0\t", "20004\tone\t1\t2\t0\t0\t0\t0\t0\t0\t",
        "20006\t1\t1\t3\t0\t0\t0\t0\t0\t0\t"},
       {20002, 20004, 0},
       {0, 0, 0}},
      {"a mark above 65535 stops the reading", {"70000\t1\t1\t1\t0\t0\t0\t0\t0\t0\t"}, {0}, {0}},
  };
  // Stopping does not shorten the list. In the second case the middle line breaks off, yet Count
  // stays 3: entry 2 keeps the mark that was read before the stop, and entry 3 remains all zero.
  // Code that walks entries 1 to Count must therefore expect marks of 0.
  for (const Case& c : cases) {
    const TMissionList list = Read(c.Lines);
    ASSERT_EQ(list.Count, c.Marks.size()) << c.What;
    for (size_t n = 0; n < c.Marks.size(); ++n) {
      EXPECT_EQ(list.Entries[n + 1].MarkId, c.Marks[n]) << c.What << " entry " << n + 1;
      EXPECT_EQ(list.Entries[n + 1].Prerequisites[0], c.Needs[n]) << c.What << " entry " << n + 1;
    }
  }
  // The ninth field lands in Link, and the odd mark and prerequisite before it do not disturb the
  // reading.
  EXPECT_EQ(Read({"20000x\t2\t1\t2\t200021\t0\t0\t0\t12001\t3\t"}).Entries[1].Link, 12001);
  // The count is the file's lines, capped at the table's size.
  std::vector<std::string> many(150, "20002\t1\t1\t1\t0\t0\t0\t0\t0\t0\t");
  EXPECT_EQ(Read(many, kStoryListEntries).Count, 100u);
}

// Mark rows: mission k at odd row 2k-1 (id 100 + 2k, flag k), its follow-up
// row after it.
std::vector<uint8_t> Marks(int32_t count, uint8_t storyUpTo, uint16_t followScene = 0,
                           const std::string& description = "") {
  namespace O = gamedb::MarkOffset;
  std::vector<testkit::TableRow> rows;
  for (int32_t k = 1; k <= count; ++k) {
    // Mission 1 becomes row 102 with follow-up row 103, whose key 1 is the finish flag. A mission
    // above storyUpTo gets order 0, which keeps it off the story line.
    testkit::TableRow own(gamedb::kMarkFormat, {{O::Id, 100 + 2 * k},
                                                {O::Order, k <= storyUpTo ? k : 0},
                                                {O::Word523, 11034},
                                                {O::Word525, 10},
                                                {O::Word527, 20}});
    own.Text(O::Name, "m" + std::to_string(k))
        .Text(O::SecondText, description.empty() ? "#01step" + std::to_string(k) + "#99end" : description);
    rows.push_back(std::move(own));
    rows.push_back(
        testkit::TableRow(gamedb::kMarkFormat, {{O::Id, 101 + 2 * k}, {O::Key, k}, {O::Word523, followScene}}));
  }
  return testkit::TableFile(gamedb::kMarkFormat, rows);
}

// Hands the chart the test's temporary roots, so the list files it opens by itself come from the
// same place as the tables.
struct Roads final : seams::RoadShell {
  platform::FileSystem* Files() override { return files; }
  platform::FileSystem* files = nullptr;
};

struct Sink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Common ground for the chart and panel tests. It is public in part because the notice recorder
// calls ShowText on it from outside.
class FlowChart : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back(big5 + " " + std::to_string(ms)); }

 protected:
  FlowChart() {
    connect_.SetOutgoingSink(&sink_);
    // The message group is registered on this connection before the connection becomes the global
    // one that the windows send through.
    net::RegisterActivityMessages(connect_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    roads_.files = &roots_.Files();
    me().SceneNo = 11034;
  }
  // Both globals outlive the test. The pointer must be cleared here, while connect_ still exists,
  // or the next user would reach a destroyed connection.
  ~FlowChart() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  // Writes both tables and reads them straight back, so it can be called again in one test to
  // replace the missions. Scene names stay short and distinct, which lets a test tell by name
  // which record a place came from.
  void Load(int32_t count, uint8_t storyUpTo, uint16_t followScene = 0, const std::string& description = "") {
    namespace O = gamedb::SceneOffset;
    roots_.Write("Data/Mark.Dat", Marks(count, storyUpTo, followScene, description));
    std::vector<testkit::TableRow> scenes{testkit::TableRow(gamedb::kSceneFormat, {{O::Id, 10000}})};
    for (auto [id, name] : {std::pair<uint16_t, const char*>{11034, "town"}, {10081, "guide"}, {11035, "far"}}) {
      testkit::TableRow row(gamedb::kSceneFormat, {{O::Id, id}});
      row.Text(O::Name, name);
      scenes.push_back(std::move(row));
    }
    roots_.Write("Data/SceneData.Dat", testkit::TableFile(gamedb::kSceneFormat, scenes));
    tables_.Mark.LoadFromFile(roots_.Files());
    tables_.SceneData.LoadFromFile(roots_.Files());
  }
  // Flags count from 1 and byte 0 stays unused: flag 1 is bit 0 of byte 1, flag 8 is bit 7 of byte
  // 1, flag 9 is bit 0 of byte 2. A flag of 0 is not allowed, as it would shift by a negative
  // amount.
  void Finish(uint16_t flag) { me().MarkFlags[(flag + 7) / 8] |= static_cast<uint8_t>(1 << (flag - 1) % 8); }
  player::TPlayer& me() { return player_.Player(); }
  // A button's tag is the mark of its mission. Call Paint first, since that is what shows and
  // hides the buttons.
  std::vector<int32_t> ShownTags(THJ_MissionList& chart) {
    std::vector<int32_t> tags;
    for (auto* b : chart.MissionButtons)
      if (b->Visible) tags.push_back(b->Tag);
    return tags;
  }

  testkit::WidgetHarness h{800, 600};
  std::vector<std::string> Notices;
  testkit::NoticeBoxes notices_{*this};
  testkit::TalkBoxes talk_;
  Sink sink_;
  net::TFConnect connect_;
  testkit::TempRoots roots_;
  Roads roads_;
  base::ScopedService<seams::RoadShell> roadScope_{roads_};
  gamedb::TGameTables tables_;
  // The tables are reached through a callback that returns this fixture's copy, which is declared
  // earlier and so outlives the dungeons object.
  TDungeons dungeons_{connect_, [this] { return &tables_; }};
  base::ScopedService<seams::Missions> seam_{dungeons_};
  testkit::LocalPlayerMaker player_;
};

TEST_F(FlowChart, TheStoryTabPagesTheStoryLineNineARow) {
  Load(10, 10);
  Finish(1);
  THJ_MissionList chart;
  chart.Show();
  EXPECT_EQ(chart.Pages, 2) << "ten story missions";
  chart.Paint();
  // Mission 1 finished, 2 open after it, 3..9 locked.
  EXPECT_EQ(ShownTags(chart), (std::vector<int32_t>{102, 104}));
  EXPECT_EQ(chart.Cell(1, 1).Hint, base::Big5Text("(任務已終結)"));
  EXPECT_EQ(chart.LockedNames[2], "m3");
  chart.PageDownClick();
  // The second click finds no third page and leaves the chart on page 2, whose first cell is the
  // tenth mission.
  chart.PageDownClick();
  EXPECT_EQ(chart.Page, 2);
  chart.Paint();
  EXPECT_TRUE(ShownTags(chart).empty());
  EXPECT_EQ(chart.LockedNames[0], "m10");
}

TEST_F(FlowChart, LocksFollowTheTabPrerequisitesAndLevel) {
  // Only mission 1 is on the story line here; missions 2 and 4 enter the story tab through the
  // first list file.
  Load(4, 1);
  me().Level = 5;
  // Story file: mission 2 (level 0, needing the unfinished 3) and mission 4
  // (level 9). The mission file: the same two, and a page-3 entry.
  testkit::MissionListLine needy{.MarkId = "104", .Column = "2", .Row = "1"};
  needy.Prerequisites[0] = "106";
  testkit::MissionListLine high{.MarkId = "108", .Column = "3", .Row = "1", .Link = "77", .Level = "9"};
  roots_.Write("Data/MissionList.dat", testkit::MissionListFile(std::vector<testkit::MissionListLine>{needy, high}));
  testkit::MissionListLine later{.MarkId = "106", .Page = "3", .Column = "1", .Row = "1"};
  roots_.Write("Data/MissionList2.dat",
               testkit::MissionListFile(std::vector<testkit::MissionListLine>{needy, high, later}));
  THJ_MissionList chart;
  chart.Show();
  chart.Paint();
  EXPECT_EQ(ShownTags(chart), (std::vector<int32_t>{102, 104})) << "story tab: a level-0 entry is never locked";
  // Locked names are stored column by column from 0: column 3, row 1 gives 2 * kRows + 0, and
  // column 2, row 1 gives kRows.
  EXPECT_EQ(chart.LockedNames[2 * THJ_MissionList::kRows], "m4") << "below its level";
  chart.TabClick(THJ_MissionList::kMissionTab);
  EXPECT_EQ(chart.Pages, 3) << "the largest page of the file";
  chart.Paint();
  EXPECT_TRUE(ShownTags(chart).empty());
  EXPECT_EQ(chart.LockedNames[THJ_MissionList::kRows], "m2") << "mission tab: its prerequisite locks it";
  // Flag 3 finishes mission 3, the prerequisite 106 of mission 2, and level 9 just meets mission
  // 4's demand. The next Paint is enough to unlock both; the chart need not be shown again.
  Finish(3);
  me().Level = 9;
  chart.Paint();
  EXPECT_EQ(ShownTags(chart), (std::vector<int32_t>{104, 108}));

  // A click opens the detail panel, with the entry's link on this tab.
  THJ_MissonSubInfo panel;
  me().RouteStepCount = 2;
  // Routes count from 1. The second one carries the entry's link 77, so the panel must settle on
  // index 2.
  me().Route[2].Value = 77;
  chart.MissionClick(108);
  EXPECT_TRUE(panel.Visible);
  EXPECT_EQ(panel.MarkId, 108);
  EXPECT_EQ(panel.Link, 77);
  EXPECT_EQ(panel.RouteIndex, 2);
  chart.MissionClick(102);  // in neither file: no link
  EXPECT_EQ(panel.MarkId, 102);
  EXPECT_EQ(panel.Link, 0);
  // A mark without a record leaves the panel as it was, still on mission 102.
  chart.MissionClick(999);  // unknown to the table
  EXPECT_EQ(panel.MarkId, 102);
}

TEST_F(FlowChart, TheDetailPanelsRequestsWithAndWithoutALink) {
  // The mission's own record names the scene "town" and its follow-up "far", so the two sources
  // cannot be confused.
  Load(2, 0, 11035);
  THJ_MissonSubInfo panel;
  panel.ShowMission(102);
  panel.Paint();
  EXPECT_EQ(panel.Title, "m1");
  EXPECT_EQ(panel.Body, "step1");
  EXPECT_EQ(panel.PlaceText, "far") << "the place is the follow-up record's";
  panel.GuideClick();
  panel.ShowMission(102);
  panel.TeleportClick();
  ASSERT_EQ(talk_.Ask.Text(), base::Big5Text("需花費商城點數1點，請問確定嗎?"));
  talk_.Ask.OkClick();
  // With a link found among the routes, and with one that matches none.
  me().RouteStepCount = 1;
  me().Route[1].Value = 9;
  me().Route[1].PointCount = 2;
  // The route has two points and only the second has a scene, so the name "guide" proves that the
  // place is taken from point 2.
  me().Route[1].Points[2].Scene = 10081;
  panel.ShowMission(102);
  panel.SetLink(9);
  panel.Paint();
  EXPECT_EQ(panel.PlaceText, "guide");
  EXPECT_TRUE(panel.GuideButton->Visible);
  EXPECT_FALSE(panel.TeleportButton->Visible);
  EXPECT_EQ(panel.GuideButton->X, 81);
  panel.GuideClick();
  panel.ShowMission(104);
  panel.SetLink(8);
  // Index 0 means that no route matched. The confirm below is called directly, without the cost
  // question.
  EXPECT_EQ(panel.RouteIndex, 0);
  panel.TeleportConfirm();
  const auto body = [](uint8_t sub, std::vector<char> rest) {
    std::string b{char(net::MsgActivity), char(sub)};
    b.append(rest.begin(), rest.end());
    return b;
  };
  // Without a link the mark goes out in four bytes, low byte first, under 11 for the guide and 18
  // for the teleport. With a link the requests are 15 and 19 and carry two bytes. Link 8 matched
  // no route, so 0 is sent and not 8.
  EXPECT_EQ(sink_.Bodies, (std::vector<std::string>{body(11, {102, 0, 0, 0}), body(18, {102, 0, 0, 0}),
                                                    body(15, {9, 0}), body(19, {0, 0})}));
  EXPECT_FALSE(panel.Visible);
}

// A finished mission's text is its "#99" section, or without one the text
// from its third byte on; a description of a lone "#" shows nothing.
TEST_F(FlowChart, AFinishedMissionsTextWithoutItsEndSection) {
  // Without an end section two bytes are skipped whatever they are: "#01step" gives "1step". "#0"
  // has nothing after them, and "#" is shorter than the skip, so both must give an empty text.
  for (const auto& [description, body] : std::vector<std::pair<std::string, std::string>>{
           {"#01step#99end", "end"}, {"#01step", "1step"}, {"#0", ""}, {"#", ""}}) {
    SCOPED_TRACE(description);
    Load(1, 0, 0, description);
    Finish(1);
    THJ_MissonSubInfo panel;
    panel.ShowMission(102);
    panel.Paint();
    EXPECT_EQ(panel.Title, "m1" + base::Big5Text("(完成)"));
    EXPECT_EQ(panel.Body, body);
  }
}

TEST_F(FlowChart, AFinishedMissionAsksBeforeGoingAgain) {
  Load(1, 0);
  Finish(1);
  THJ_MissonSubInfo panel;
  panel.ShowMission(102);
  panel.Paint();
  EXPECT_EQ(panel.Title, "m1" + base::Big5Text("(完成)"));
  EXPECT_EQ(panel.Body, "end");
  panel.GuideClick();
  EXPECT_EQ(talk_.Ask.Text(), base::Big5Text("此任務已結束，是否確定再度前往任務地點?"));
  // Asking alone sends nothing; the request leaves with the OK click.
  EXPECT_TRUE(sink_.Bodies.empty());
  talk_.Ask.OkClick();
  EXPECT_EQ(sink_.Bodies.size(), 1u);
  panel.ShowMission(102);
  panel.TeleportClick();
  EXPECT_EQ(talk_.Ask.Text(), base::Big5Text("此任務已結束，是否確定再度前往任務地點?"));
  talk_.Ask.OkClick();
  // The cost is asked next, from the first answer's handler; only its yes
  // sends the teleport.
  EXPECT_EQ(talk_.Ask.Text(), base::Big5Text("需花費商城點數1點，請問確定嗎?")) << "then the cost";
  EXPECT_EQ(sink_.Bodies.size(), 1u);
  talk_.Ask.OkClick();
  ASSERT_EQ(sink_.Bodies.size(), 2u);
  EXPECT_EQ(sink_.Bodies[1], std::string({char(net::MsgActivity), 18, 102, 0, 0, 0}));
  // In the siege scenes the guide is refused.
  me().SceneNo = 61001;
  panel.ShowMission(102);
  panel.GuideClick();
  // The notice appears without an OK click, so the scene is tested before any answer is awaited.
  EXPECT_EQ(Notices, std::vector<std::string>{base::Big5Text("無法由此處前往") + " 1000"});
}

}  // namespace
}  // namespace missions
