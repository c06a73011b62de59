// The stage windows on the headless surface: the missions read from the mark
// table and the player's marks, the mission tab's lists, texts and requests,
// the stage window's modes and drag, the battle conditions, the loading panel
// and the help-mode overlay's messages.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "missions/dungeons.h"
#include "missions/mission_model.h"
#include "missions/stage_form.h"
#include "missions/stage_mission_form.h"
#include "missions/stage_sub_forms.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"

namespace missions {
namespace {

// Drives the stage windows by direct calls, simulated frames and mouse, and raw message bytes, and
// compares what they list, draw and send. After the plain text helpers, a fixture does the work:
// Load writes the mark and scene tables and reads them back, Finish and Hold set the player's
// flags and marks, and Open shows the mission window together with its sub-window. The story list
// is built on opening, so flags and marks must be set before Open, while a row's text is worked
// out when the row is clicked. Notices and outgoing bodies collect in vectors.
TEST(MissionText, StepMarkersAndSections) {
  struct Case {
    uint32_t Step;
    const char* Marker;
  } markers[] = {{0, "#01"}, {1, "#01"}, {9, "#09"}, {10, "#10"}, {255, "#255"}};
  for (const Case& c : markers) EXPECT_EQ(StepMarker(c.Step), c.Marker) << c.Step;

  const std::string text = "#01one#02two#10ten#99done#tail";
  struct Section {
    const char* Marker;
    bool Found;
    const char* Text;
  } sections[] = {{"#01", true, "one"}, {"#02", true, "two"}, {"#10", true, "ten"}, {"#03", false, ""}};
  for (const Section& c : sections) {
    std::string out;
    EXPECT_EQ(SectionAfter(text, c.Marker, out), c.Found) << c.Marker;
    if (c.Found) {
      EXPECT_EQ(out, c.Text) << c.Marker;
    }
  }
  std::string done;
  ASSERT_TRUE(FinishedSection(text, done));
  EXPECT_EQ(done, "done#tail") << "the finished text runs over any further marker";
  EXPECT_FALSE(FinishedSection("#01one", done));
}

// Mark rows: a mission is an odd row and the row after it, whose key is the
// finish flag.
struct MissionSpec {
  uint16_t Id;  // the odd row's mark; the follow-up row is Id + 1
  const char* Name;
  const char* Description;
  uint16_t Flag;
  // An order from 1 up places the mission on the story line; 0 leaves it among the side missions.
  uint8_t Order = 0;
  uint16_t Scene = 0, X = 0, Y = 0;
  uint8_t Hidden = 0;
};

// Turns each spec into two neighbouring rows. {100, ..., flag 11} becomes row 100 with the texts
// and row 101 with key 11, so specs need ids at least 2 apart or their rows would share an id.
std::vector<uint8_t> MarkFile(const std::vector<MissionSpec>& missions) {
  namespace O = gamedb::MarkOffset;
  std::vector<testkit::TableRow> rows;
  for (const MissionSpec& m : missions) {
    testkit::TableRow own(gamedb::kMarkFormat, {{O::Id, m.Id},
                                                {O::Order, m.Order},
                                                {O::Hidden, m.Hidden},
                                                {O::Word523, m.Scene},
                                                {O::Word525, m.X},
                                                {O::Word527, m.Y}});
    own.Text(O::Name, base::Big5Text(m.Name)).Text(O::SecondText, base::Big5Text(m.Description));
    rows.push_back(std::move(own));
    rows.push_back(testkit::TableRow(gamedb::kMarkFormat, {{O::Id, m.Id + 1}, {O::Key, m.Flag}}));
  }
  return testkit::TableFile(gamedb::kMarkFormat, rows);
}

std::vector<uint8_t> SceneFile() {
  namespace O = gamedb::SceneOffset;
  std::vector<testkit::TableRow> rows{testkit::TableRow(gamedb::kSceneFormat, {{O::Id, 10000}})};
  // The second name is ten characters, 20 bytes in Big5, chosen to reach the length at which the
  // place line leaves a name out.
  for (auto [id, name] : {std::pair<uint16_t, const char*>{11034, "晨霧鎮"}, {11035, "一二三四五六七八九十"}}) {
    testkit::TableRow row(gamedb::kSceneFormat, {{O::Id, id}});
    row.Text(O::Name, base::Big5Text(name));
    rows.push_back(std::move(row));
  }
  return testkit::TableFile(gamedb::kSceneFormat, rows);
}

// Keeps each outgoing body in the order of sending, so a test can compare both the bytes and the
// sequence.
struct StageWindowsSink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Holds the windows and what they read from. The harness, tables and player are declared before
// the windows, so they still exist when the windows are destroyed.
class StageWindows : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back(big5 + " " + std::to_string(ms)); }

 protected:
  // Handlers are registered on the connection first, so that later tests can feed it server
  // messages through DispatchMsg. The three windows are then registered with the harness, which
  // lets frames and mouse input reach them.
  StageWindows() {
    connect_.SetOutgoingSink(&sink_);
    net::RegisterActivityMessages(connect_);
    RegisterStageHandlers(connect_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    me().SceneNo = 11034;
    for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{&info_, &mission_, &sub_})
      h.UI.Register(w);
  }
  // Takes the windows out of the harness before they are destroyed, because the harness is the
  // older member and outlives them. The check at the end makes a fault recorded during any fixture
  // test fail that test.
  ~StageWindows() override {
    for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{&info_, &mission_, &sub_})
      h.UI.Unregister(w);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    EXPECT_TRUE(h.Faults.empty());
  }
  // Must run before Open, since the lists are filled from these tables. An empty vector is allowed
  // and gives a window without missions.
  void Load(const std::vector<MissionSpec>& missions) {
    roots_.Write("Data/Mark.Dat", MarkFile(missions));
    roots_.Write("Data/SceneData.Dat", SceneFile());
    tables_.Mark.LoadFromFile(roots_.Files());
    tables_.SceneData.LoadFromFile(roots_.Files());
  }
  player::TPlayer& me() { return player_.Player(); }
  // Flags count from 1. Flag 11 gives byte (11 + 7) / 8 = 2 and bit (11 - 1) % 8 = 2; flag 0 would
  // shift by a negative amount and must not be passed.
  void Finish(uint16_t flag) { me().MarkFlags[(flag + 7) / 8] |= static_cast<uint8_t>(1 << (flag - 1) % 8); }
  // Holding a mission's mark means that it was taken, and the count is the step it has reached.
  void Hold(uint16_t mark, uint8_t count) { me().AddMark(mark, count); }
  // The mode is set first because Show acts on it: in mission mode the sub-window appears as well.
  // Calling it again while the window is open reads the player's marks afresh.
  void Open() {
    mission_.Mode = TPF_StageForm::kMission;
    mission_.Show();
  }
  std::vector<std::string> Rows(const TPF_SelectText& list) const { return list.Items; }
  // Reads icons only up to the number of rows in use.
  std::vector<int32_t> Icons(const TPF_SelectText& list) const {
    std::vector<int32_t> icons;
    for (int32_t r = 0; r < list.Count(); ++r) icons.push_back(list.RowIcons[static_cast<size_t>(r)]);
    return icons;
  }
  int32_t Icon(const char* name) { return widgets::PictureOf(name); }
  // Ends every line with a bar, so empty lines stay visible in a comparison: one empty line reads
  // "|", a name and two empty lines "name|||".
  std::string Viewer() const {
    std::string all;
    for (const std::string& line : sub_.StoryText->Lines) all += line + "|";
    return all;
  }

  testkit::WidgetHarness h{800, 600};
  std::vector<std::string> Notices;
  testkit::NoticeBoxes notices_{*this};
  StageWindowsSink sink_;
  net::TFConnect connect_;
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
  TDungeons dungeons_{connect_, [this] { return &tables_; }};
  base::ScopedService<seams::Missions> seam_{dungeons_};
  testkit::LocalPlayerMaker player_;
  TPF_StageForm info_, mission_;
  TPF_Stage_MissionSubForm sub_;
};

TEST_F(StageWindows, TheStoryListEndsAtTheFirstMissionNotFinished) {
  h.AddSolid("icon_pass_2", 20, 20, 1);
  h.AddSolid("icon_nopass_2", 20, 20, 2);
  h.AddSolid("icon_canpass_2", 20, 20, 3);
  // Flag 11 finishes the first mission. The second is then the first unfinished one and closes the
  // list, so the third, though in the table, must not appear.
  Load({{100, "一", "#01a", 11, 1}, {102, "二", "#01b", 12, 2}, {104, "三", "#01c", 13, 3}});
  // The first finished, the second not taken: it can be taken.
  Finish(11);
  Open();
  ASSERT_TRUE(sub_.Visible);
  EXPECT_EQ(Rows(*sub_.StoryList), (std::vector<std::string>{base::Big5Text("一"), base::Big5Text("二")}));
  EXPECT_EQ(Icons(*sub_.StoryList), (std::vector<int32_t>{Icon("icon_pass_2"), Icon("icon_canpass_2")}));
  EXPECT_EQ(sub_.StoryPages, 1);
  // Taken (its mark held), it is in progress.
  Hold(102, 1);
  Open();
  EXPECT_EQ(Icons(*sub_.StoryList), (std::vector<int32_t>{Icon("icon_pass_2"), Icon("icon_nopass_2")}));
  // Progress is the number of the current story entry counted from 1, here the second.
  EXPECT_EQ(sub_.StoryProgress, 2);
}

TEST_F(StageWindows, TwentyFinishedAndOneInProgressMakeThreePages) {
  std::vector<MissionSpec> story;
  for (uint16_t k = 1; k <= 21; ++k)
    story.push_back(
        {static_cast<uint16_t>(100 + 2 * k), "m", "#01x", static_cast<uint16_t>(k), static_cast<uint8_t>(k)});
  Load(story);
  for (uint16_t k = 1; k <= 20; ++k) Finish(k);
  // Mark 142 is 100 + 2 * 21, the last mission, which is the one not finished.
  Hold(142, 1);
  Open();
  EXPECT_EQ(sub_.StoryTable.Count, 21);
  // Ten rows fit on a page, so 21 entries need two full pages and a third with one row.
  EXPECT_EQ(sub_.StoryPages, 3);
  EXPECT_EQ(sub_.StoryList->Count(), 10);
  sub_.PageForwardClick();
  sub_.PageForwardClick();
  EXPECT_EQ(sub_.StoryPage, 3);
  EXPECT_EQ(sub_.StoryList->Count(), 1);
  sub_.PageForwardClick();
  EXPECT_EQ(sub_.StoryPage, 3) << "no page past the last";
  // Page 2's first row is story entry 11.
  sub_.PageBackClick();
  sub_.RowUp(0);
  EXPECT_EQ(sub_.StorySelection, 10);
  // Two numberings meet here. The selection counts story entries from 0, so entry 11 is 10. The
  // record is the row in the mark table counted from 1: mission k stands at 2k - 1, and 2 * 11 - 1
  // is 21.
  EXPECT_EQ(sub_.StoryList->SelectedRecord, 21);
}

TEST_F(StageWindows, ARowShowsItsStepsSection) {
  // The texts are chosen by what they lack: the first has steps 1, 9 and 10 and an ending, the
  // third has no marker at all, and the fourth has step 5 alone without an ending.
  Load({{100, "甲", "#01起#09九#10十#99完", 1, 1},
        {102, "乙", "#01起", 2, 2},
        {104, "丙", "沒有段落", 3, 3},
        {106, "丁", "#05五", 4, 4}});
  struct Case {
    const char* What;
    int32_t Row;
    uint8_t Count;  // of the mission's mark, 0 not held
    bool Finished;
    std::string Want;
  } cases[] = {
      {"count 0 is step 1", 0, 0, false, base::Big5Text("甲") + "||" + base::Big5Text("起") + "|"},
      {"count 9", 0, 9, false, base::Big5Text("甲") + "||" + base::Big5Text("九") + "|"},
      {"count 10", 0, 10, false, base::Big5Text("甲") + "||" + base::Big5Text("十") + "|"},
      {"no section of the step: the finished text", 0, 3, false,
       base::Big5Text("甲") + "||" + base::Big5Text("完") + "|"},
      {"finished", 0, 0, true,
       base::Big5Text("甲") + "||" + base::Big5Text("(任務已終結)") + "|" + base::Big5Text("完") + "|"},
      {"neither step nor finished text", 3, 2, false, base::Big5Text("丁") + "|||"},
      {"no marker at all", 2, 0, false, base::Big5Text("丙") + "|||"},
  };
  for (const Case& c : cases) {
    // Clears both marks that a case may hold, so that a count from the case before cannot add to
    // or replace this one's.
    me().ClearMark(100);
    me().ClearMark(106);
    // Every earlier entry finished while the window opens, so that every
    // row is listed; then only the case's own flag.
    me().MarkFlags.fill(0);
    // Three finished missions make the fourth the first unfinished one, and with it all four rows
    // are listed.
    for (uint16_t f : {1, 2, 3}) Finish(f);
    if (c.Count) Hold(c.Row == 3 ? 106 : 100, c.Count);
    Open();
    // The list already stands, so wiping the flags keeps its rows. The click below then sees only
    // the flag of this case, since the finished state is read again at that moment.
    me().MarkFlags.fill(0);
    if (c.Finished) Finish(static_cast<uint16_t>(c.Row + 1));
    sub_.RowUp(c.Row);
    EXPECT_EQ(Viewer(), c.Want) << c.What;
  }
  // The same row again clears the text and the choice.
  sub_.RowUp(2);
  EXPECT_EQ(sub_.StorySelection, -1);
  EXPECT_EQ(Viewer(), "|");
  EXPECT_FALSE(sub_.TeleportButton->Visible);
}

TEST_F(StageWindows, ThePlaceLineAndTheGuideOnlyScene) {
  // The third scene has no entry in the scene table, so its line starts with the coordinates. The
  // fourth mission has scene 0, which means no place: no line and neither button.
  Load({{100, "甲", "#01a", 1, 1, 11034, 40, 50},
        {102, "乙", "#01b", 2, 2, 11035, 7, 8},
        {104, "丙", "#01c", 3, 3, TPF_Stage_MissionSubForm::kGuideOnlyScene, 1, 2},
        {106, "丁", "#01d", 4, 4}});
  for (uint16_t f : {1, 2, 3}) Finish(f);
  Open();
  struct Case {
    int32_t Row;
    std::string Place;
    bool Guide, Teleport;
  } cases[] = {
      {0, base::Big5Text("晨霧鎮") + base::Big5Text(" X：") + "40" + base::Big5Text(" Y：") + "50", true, true},
      {1, base::Big5Text(" X：") + "7" + base::Big5Text(" Y：") + "8", true, true},  // a name of 20 bytes is left out
      {2, base::Big5Text(" X：") + "1" + base::Big5Text(" Y：") + "2", true, false},
      {3, "", false, false},
  };
  for (const Case& c : cases) {
    sub_.RowUp(c.Row);
    // The line and buttons are compared after a frame has been painted for the new row.
    h.Frame();
    EXPECT_EQ(sub_.PlaceLine, c.Place) << c.Row;
    EXPECT_EQ(bool(sub_.GuideButton->Visible), c.Guide) << c.Row;
    EXPECT_EQ(bool(sub_.TeleportButton->Visible), c.Teleport) << c.Row;
  }
}

TEST_F(StageWindows, GuideAndTeleportRequestsAndTheirRefusals) {
  Load({{100, "甲", "#01a", 1, 1, 11034, 40, 50}});
  Hold(100, 1);
  Open();
  sub_.RowUp(0);
  // A team member is refused both requests. The teleport is tried through its confirm step, which
  // shows that the refusal also holds after the question.
  me().TeamState = 2;  // a member, not the leader
  sub_.GuideClick();
  sub_.TeleportConfirm();
  me().TeamState = 0;
  // Now without a team, the guide is refused because of the scene the player stands in, with a
  // notice of its own.
  me().SceneNo = 61200;
  sub_.GuideClick();
  EXPECT_EQ(Notices, (std::vector<std::string>{base::Big5Text("隊員無法使用") + " 1000",
                                               base::Big5Text("隊員無法使用") + " 1000",
                                               base::Big5Text("無法由此處前往") + " 1000"}));
  EXPECT_TRUE(sink_.Bodies.empty());
  // A refusal keeps the window open, so the player can choose again; a request that was sent
  // closes it.
  EXPECT_TRUE(mission_.Visible);
  me().SceneNo = 11034;
  sub_.TeleportConfirm();
  EXPECT_FALSE(mission_.Visible);
  EXPECT_FALSE(sub_.Visible) << "the window's hide takes the sub-window with it";
  Open();
  sub_.RowUp(0);
  sub_.GuideClick();
  // Each body is the group byte, the request number and the mark 100 in four bytes, low byte
  // first. The teleport comes first because it was confirmed before the guide was clicked.
  const std::string teleport{char(net::MsgActivity), 18, 100, 0, 0, 0}, guide{char(net::MsgActivity), 11, 100, 0, 0, 0};
  EXPECT_EQ(sink_.Bodies, (std::vector<std::string>{teleport, guide}));
  EXPECT_FALSE(mission_.Visible);
}

TEST_F(StageWindows, TheSideListFollowsTheFilter) {
  std::vector<MissionSpec> side;
  for (uint16_t k = 0; k < 10; ++k)
    side.push_back({static_cast<uint16_t>(200 + 2 * k), "s", "#01x", static_cast<uint16_t>(20 + k), 0, 11034});
  // These two differ from the ten above in one point each: the first lies in another scene, the
  // second is hidden.
  side.push_back({230, "far", "#01x", 40, 0, 11035});
  side.push_back({232, "hidden", "#01x", 41, 0, 11034, 0, 0, 1});
  Load(side);
  Open();
  sub_.SideTabClick();
  EXPECT_EQ(sub_.SideList->Count(), 10);
  // The page count is candidates / 10 + 1, so exactly ten give 2 and the second page is empty. A
  // change to this count also changes how far PageForwardClick may go.
  EXPECT_EQ(sub_.SidePages, 2) << "ten candidates with the filter on give one page more";
  sub_.PageForwardClick();
  EXPECT_EQ(sub_.SideList->Count(), 0);
  // Off, every side mission but the hidden one.
  sub_.PageBackClick();
  // The filter starts switched on. Switching it off adds the far mission, and 11 candidates make
  // two pages again, this time with one row on the second. The open window is refilled at once,
  // without another Open.
  ToggleBranchDisplay();  // the developer switch
  EXPECT_EQ(sub_.SideFilter, 0);
  EXPECT_EQ(sub_.SidePages, 2);
  sub_.PageForwardClick();
  EXPECT_EQ(Rows(*sub_.SideList), std::vector<std::string>{"far"});
  // On again, walking into the far mission's scene lists it as here.
  me().SceneNo = 11035;
  sub_.PageBackClick();
  ToggleBranchDisplay();
  EXPECT_EQ(Rows(*sub_.SideList), std::vector<std::string>{"far"});
  // The far mission is neither finished nor held, so it carries the icon of a mission that can be
  // taken.
  EXPECT_EQ(sub_.SideList->RowIcons[0], widgets::PictureOf("icon_canpass_2"));
}

TEST_F(StageWindows, TheInformationWindowLivesOnlyInAFight) {
  info_.Mode = TPF_StageForm::kInformation;
  info_.Toggle();
  EXPECT_FALSE(info_.Visible) << "outside a fight it hides at once";
  // The fight state decides, not the toggle alone: the same call that left the window hidden now
  // shows it.
  me().FightState = 1;
  info_.Toggle();
  EXPECT_TRUE(info_.Visible);
  h.Frame();
  EXPECT_TRUE(info_.Visible);
  me().FightState = 0;
  // Nothing tells the window that the fight has ended. It notices while painting, so it stays
  // visible until the next frame.
  h.Frame();
  EXPECT_FALSE(info_.Visible) << "the first paint after the fight closes it";
}

// A scene change closes both stage windows, the information one of a fight
// as well as the mission one, with the mission tab.
TEST_F(StageWindows, ASceneChangeHidesBothStageWindows) {
  me().FightState = 1;
  info_.Mode = TPF_StageForm::kInformation;
  info_.Toggle();
  Open();
  sub_.Show();
  // All three must be open beforehand, or the checks after the hide would pass without proving
  // anything.
  ASSERT_TRUE(info_.Visible && mission_.Visible && sub_.Visible);
  // The call goes to the dungeons object, which is given no window here and still has to reach all
  // three.
  dungeons_.HideStageWindows();
  EXPECT_FALSE(info_.Visible);
  EXPECT_FALSE(mission_.Visible);
  EXPECT_FALSE(sub_.Visible);
}

TEST_F(StageWindows, ADragKeepsTheWindowAboveTheLineAndTheSubWindowOnIt) {
  // The stage window needs a picture to be found under the mouse.
  h.AddSolid("Form_StageMission_1", TPF_StageForm::kWidth, TPF_StageForm::kHeight, 7);
  Load({});
  Open();
  const int32_t x0 = mission_.X, y0 = mission_.Y;
  h.Move(x0 + 200, y0 + 5);
  // The frame settles which widget lies under the pointer; the press below depends on that result.
  h.Frame();
  ASSERT_EQ(h.Device.FStopObject, &mission_) << "the sub-window has no picture: the press is the stage window's";
  h.Press(x0 + 200, y0 + 5);
  // The pointer moves by 30 across and 395 down. The horizontal part is taken in full, while the
  // vertical part stops where the window's bottom reaches 550 on the 600-pixel surface.
  h.Move(x0 + 230, y0 + 400, platform::kLeftDown);
  EXPECT_EQ(mission_.Y + mission_.H, 550) << "the bottom never passes 550";
  EXPECT_EQ(mission_.X, x0 + 30);
  EXPECT_EQ(sub_.X, mission_.X);
  EXPECT_EQ(sub_.Y, mission_.Y);
  h.Frame();
  h.Release(x0 + 230, y0 + 400);
  // The left button is reported as held, yet no new press has hit the window, so it must stay
  // where it is.
  h.Move(x0 + 100, y0 + 100, platform::kLeftDown);
  EXPECT_EQ(mission_.X, x0 + 30) << "the drag ended with the release";
}

TEST(BattleConditions, WinTextsFromTheTopLoseTextsFromTheMiddle) {
  testkit::WidgetHarness h(800, 600);
  const std::string a = "ab", b = "abcd", c = "x";
  // Win texts start at 50 + 100 and go down 24 pixels each; lose texts start at 50 + 300.
  DrawBattleConditions(100, 50, {a, b, c}, {a}, 0);
  // With empty lists a default text is drawn in each half. The last argument picks the win text:
  // 12 gives the fortress one, 1 the usual one.
  DrawBattleConditions(100, 50, {}, {}, 12);
  DrawBattleConditions(100, 50, {}, {}, 1);
  std::vector<std::pair<int32_t, int32_t>> at;
  std::vector<std::string> texts;
  for (const auto& t : h.Texts) {
    at.emplace_back(t.X, t.Y);
    texts.push_back(t.Text);
  }
  // Texts are centred on x = 305 at six pixels a byte per side: 2 bytes give 293, 4 give 281, and
  // the 8 bytes of the fortress text give 257.
  EXPECT_EQ(at, (std::vector<std::pair<int32_t, int32_t>>{{293, 150},
                                                          {281, 174},
                                                          {299, 198},
                                                          {293, 350},  // x = 100 + 205 - bytes * 6
                                                          {257, 150},
                                                          {269, 350},
                                                          {269, 150},
                                                          {269, 350}}));
  EXPECT_EQ(texts[4], base::Big5Text("要塞摧毀"));
  EXPECT_EQ(texts[5], base::Big5Text("我全滅"));
  EXPECT_EQ(texts[6], base::Big5Text("敵全滅"));
}

TEST_F(StageWindows, TheLoadingPanelStepsAFrameAtMostEvery50Ms) {
  platform::TestClock clock;
  // The test clock is put in place before the panel is created, so the panel's times come from it
  // throughout.
  platform::ScopedClock scope(clock);
  h.AddSolid("LoadingPic", 40, 80, 5);
  TPF_LoadingForm loading;
  h.UI.Register(&loading);
  // Unregisters the panel on leaving the test, also after a failed ASSERT. It is declared after
  // the panel, so it runs before the panel is destroyed.
  struct Out {
    testkit::WidgetHarness& h;
    TPF_LoadingForm& w;
    ~Out() { h.UI.Unregister(&w); }
  } out{h, loading};
  // The picture is 80 high and holds four frames below one another, hence 20.
  EXPECT_EQ(loading.FrameHeight, 20);
  const std::string show{char(net::MsgActivity), 8};
  connect_.DispatchMsg(show);
  ASSERT_TRUE(loading.Visible);
  std::vector<int32_t> frames;
  for (uint32_t ms : {30u, 21u, 10u, 60u, 60u, 60u, 1u}) {
    clock.Advance(ms);
    h.Frame();
    frames.push_back(loading.Frame);
  }
  // 30 ms is too early; at 51 the first step comes and the count starts again. After 10 more
  // nothing moves, at 70 frame 2 follows, and each further 60 gives one step, with frame 3
  // wrapping to 0. One call makes one step, however much time has passed.
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 3, 0, 0}));
  connect_.DispatchMsg(std::string{char(net::MsgActivity), 5, 1, 0, 0, 0, 0});
  EXPECT_TRUE(loading.Visible) << "a guide update of another kind";
  // The byte after the message number is the kind, and 3 is the one that ends loading.
  connect_.DispatchMsg(std::string{char(net::MsgActivity), 5, 3, 0, 0, 0, 0});
  EXPECT_FALSE(loading.Visible);
}

TEST_F(StageWindows, TheServerEndsTheHelpMode) {
  TPF_HelpModeForm help;
  h.UI.Register(&help);
  // The fixture unregisters only its own three windows, so this extra one needs a guard, declared
  // after it so that it runs first.
  struct Out {
    testkit::WidgetHarness& h;
    TPF_HelpModeForm& w;
    ~Out() { h.UI.Unregister(&w); }
  } out{h, help};
  // The button can be placed while the overlay is still hidden; showing it keeps the position.
  dungeons_.PlaceHelpLeaveButton(300, 200);
  dungeons_.ShowHelpWindow(true);
  EXPECT_TRUE(help.Visible);
  EXPECT_EQ(help.LeaveButton->X, 300);
  // The message has no further bytes: its number alone closes the overlay.
  connect_.DispatchMsg(std::string{char(net::MsgActivity), 9});
  EXPECT_FALSE(help.Visible);
}

// 88/15 is taken and changes nothing: no line of a body nobody handles.
TEST_F(StageWindows, TheServersAcceptedNoteIsTakenQuietly) {
  // Capturing starts before the dispatch, so a line logged for this message would be caught.
  testkit::LogCapture log;
  // The true result shows that a handler took the body; the empty log shows that it did so without
  // a complaint.
  EXPECT_TRUE(connect_.DispatchMsg(std::string{char(net::MsgActivity), 15}));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace missions
