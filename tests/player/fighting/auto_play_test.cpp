// Automatic play on the player's side, on a real map: 23/39 closes an open
// stall and starts the wandering walk with the logical pointer moved and put
// back; each stop walks to the next of the eight offsets; the location line
// and the panel's texts; the fight hold of 11/7 and its ticks; the two
// fight-leaving items' requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/play_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/locale.h"
#include "player/fighting/auto_play.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/fight.h"
#include "testkit/bytes.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "tests/media/text/text_canvas.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

// Drives a player through message bodies and direct calls on an open map, then checks what reached
// the outgoing queue, the logged fight and chat calls, the goal cell of the walk and the texts
// drawn. The fixture builds tables, map and seams first and places the player last, so each test
// starts standing at the same spot. Walks are steered by the pointer: the code under test sets it
// to a screen point, walks, and restores it, and the fake sprite world records each write. The
// status text tests add a hook that captures the text calls in drawing order.
constexpr uint16_t kScene = 10001;
constexpr TPoint kOrigin{2000, 1500};
// Puts the player at screen point (400, 300), the middle of the 800 by 600 surface. A screen point
// plus this origin is a map point, so the pointer at (200, 200) means map point (1800, 1400).
constexpr TPoint kView{kOrigin.X - 400, kOrigin.Y - 300};

// Keeps the pointer and a history of its writes, so a test can tell a pointer that was moved and
// put back from one never touched.
class PointerWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return tables; }
  TPoint MainPointer() override { return pointer; }
  void SetMainPointer(TPoint point) override {
    pointer = point;
    seen.push_back(point);
  }
  const gamedb::TGameTables* tables = nullptr;
  // A start position that matches none of the eight offsets, so a pointer that was not put back is
  // noticed.
  TPoint pointer{123, 45};
  std::vector<TPoint> seen;
};

// Keeps the outgoing bodies in sending order instead of passing them to a network.
class Queue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Logs the calls by name in one list, so their order can be compared. There is no fight field
// until a test sets the flag.
struct FightLog final : seams::Fight {
  bool FightFieldExists() override { return field; }
  void SetFieldHold() override { calls.push_back("hold"); }
  void MarkCurrentFighterActed() override { calls.push_back("acted"); }
  void AdvanceToNextFighter() override { calls.push_back("next"); }
  bool field = false;
  std::vector<std::string> calls;
};

struct ChatLog final : seams::Chat {
  void ReapplyFightLayout() override { ++layouts; }
  int layouts = 0;
};

using testkit::Bytes;

// Members are built in declaration order and destroyed in reverse, so each fake stands before the
// scope that publishes it, and the queue before the connection that holds its address.
class AutoPlayTest : public ::testing::Test {
 protected:
  AutoPlayTest() : world(surface) {
    using testkit::TableRow;
    namespace SceneOff = gamedb::SceneOffset;
    roots.Write("Data/SceneData.Dat",
                testkit::TableFile(gamedb::kSceneFormat, {TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}}),
                                                          TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kScene}})}));
    EXPECT_TRUE(tables.SceneData.LoadFromFile(roots.Files()));
    sprites.tables = &tables;
    world::TMapResources resources;
    // The scene table has to be loaded and set here before the map is created from these
    // resources.
    resources.Scenes = &tables.SceneData;
    world.CreateMap("", resources);
    world::TMap& map = *world.Map();
    // The size is set by hand, large enough that the offsets of up to 200 pixels around the start
    // stay far inside the map.
    map.Width = map.Height = 18000;
    // Open ground in every cell leaves nothing in the way, so the goal cell is the cell pointed
    // at.
    for (auto& column : map.Grid) column.fill(world::kOpenGround);
    map.SetViewOrigin(kView.X, kView.Y);
    actors::InstallPeopleSeams(seams_, world, [] { return nullptr; });
    // Takes the person manager by reference, so HumManage() must already return one at this point.
    InstallPlayerSeams(seams_, *actors::HumManage());
    // The location line reads its server name from this block.
    shell.ControlBlock = &control;
    actors::SetSpriteWorld(&sprites);
    connect.SetOutgoingSink(&queue);
    net::RegisterPlayMessages(connect);
    RegisterAutoPlayMessages(connect);
    // The connection is published only after its sink and its handlers are in place.
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    TPlayer& p = Me();
    p.Id = 0x01020304;
    p.SceneNo = kScene;
    p.InitSpeed();
    StandAt(kOrigin);
  }
  // These settings are global and point into the fixture, so they are withdrawn before its members
  // go. The text hook is cleared here also for the derived fixture that sets it.
  ~AutoPlayTest() override {
    media::SetTextOutHook({});
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  // Sets map and screen position together, since the walk works with both: kOrigin gives screen
  // point (400, 300). Standing must be 1 for the next wander step to act, and the move tick is set
  // to now so that no elapsed time is left over.
  void StandAt(TPoint at) {
    Me().SetPosition(at.X, at.Y);
    Me().ScreenX = at.X - kView.X, Me().ScreenY = at.Y - kView.Y;
    Me().Standing = 1;
    Me().LastMoveTick = clock.TickCount();
  }
  // The walk heads for the cell of the pointed map point.
  TPoint Goal() { return {Me().GoalCellX, Me().GoalCellY}; }
  // Cells are 20 pixels wide and high. The offset (-200, -100) gives map point (1800, 1400) and so
  // cell (90, 70).
  static TPoint CellAt(TPoint offset) { return {(kOrigin.X + offset.X) / 20, (kOrigin.Y + offset.Y) / 20}; }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }

  platform::TestClock clock{1000, 46000.0};
  platform::ScopedClock scoped{clock};
  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  PointerWorld sprites;
  platform::Surface surface{800, 600};
  world::TWorld world;
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  FightLog fight;
  base::ScopedService<seams::Fight> fightScope{fight};
  ChatLog chat;
  base::ScopedService<seams::Chat> chatScope{chat};
  base::ServiceSet seams_;
  net::ControlFields control;
  Queue queue;
  net::TFConnect connect;
};

// The start message does three things in one go: it ends the item stall, remembers the place as
// the origin, and begins the walk to the first offset.
TEST_F(AutoPlayTest, StartingClosesTheStallAndWalksToTheFirstOffsetByTheLogicalPointer) {
  Me().ItemStallOpen = true;
  Me().Bag[4].OnStall = 1;
  ASSERT_TRUE(Receive(Bytes({23, 39})));
  // Only the first body is pinned: the closing of the stall has to go out before whatever the walk
  // itself may send.
  EXPECT_EQ(queue.Bodies.front(), Bytes({23, 31}));
  EXPECT_FALSE(Me().ItemStallOpen);
  EXPECT_EQ(Me().Bag[4].OnStall, 0);
  EXPECT_TRUE(Me().AutoPlay.On);
  // The first offset is used up by the start itself, so the step already names the second one.
  EXPECT_EQ(Me().AutoPlay.Byte, 2);
  EXPECT_EQ(Me().AutoPlay.OriginX, kOrigin.X);
  EXPECT_EQ(Me().AutoPlay.OriginY, kOrigin.Y);
  EXPECT_EQ(Goal(), CellAt({-200, -100}));
  // The offset (-200, -100) from screen point (400, 300) gives (200, 200). The second write
  // restores the position held before the start.
  EXPECT_EQ(sprites.seen, (std::vector<TPoint>{{200, 200}, {123, 45}})) << "set, walk, put back";

  // A second start while running keeps the origin and the step.
  StandAt({kOrigin.X + 50, kOrigin.Y});
  ASSERT_TRUE(Receive(Bytes({23, 39})));
  // The player now stands 50 pixels further right, so an origin taken again would read 2050.
  EXPECT_EQ(Me().AutoPlay.OriginX, kOrigin.X);
  EXPECT_EQ(Me().AutoPlay.Byte, 2);
}

// With this team state the pointer is not moved to an offset. The single write recorded is the old
// position itself, and the walk heads for whatever the pointer happens to be over.
TEST_F(AutoPlayTest, APartyMemberStartsWithThePointerWhereItIs) {
  Me().TeamState = 2;
  Me().StartAutoPlay();
  EXPECT_TRUE(Me().AutoPlay.On);
  EXPECT_EQ(sprites.seen, (std::vector<TPoint>{{123, 45}}));
  // Screen point (123, 45) is map point (1723, 1245), which lies in cell (86, 62).
  EXPECT_EQ(Goal(), CellAt({kView.X + 123 - kOrigin.X, kView.Y + 45 - kOrigin.Y}));
}

// The offsets form a ring. The start takes the first, so eight further stops run from the second
// offset round to the first again.
TEST_F(AutoPlayTest, EachStopWalksToTheNextOfTheEightOffsets) {
  Me().StartAutoPlay();
  StandAt(kOrigin);
  // The goal is still the one set by the start: being switched on and standing is not enough
  // without remote play.
  Me().WanderStep();
  EXPECT_EQ(Goal(), CellAt({-200, -100})) << "nothing while remote play is off";
  Me().RemotePlay.Bytes[0] = 1;
  std::vector<TPoint> goals;
  for (int i = 0; i < 8; ++i) {
    // Each round has to stand again, because a step taken while walking does nothing and the same
    // goal would be collected twice.
    StandAt(kOrigin);
    Me().WanderStep();
    goals.push_back(Goal());
    EXPECT_EQ(sprites.pointer, (TPoint{123, 45})) << "the pointer is always put back";
  }
  std::vector<TPoint> expected;
  // The entry (0, 0) leads back to the origin itself, cell (100, 75). The last entry is the one
  // the start used, which proves the wrap.
  for (TPoint offset : {TPoint{-200, 0}, TPoint{-100, 200}, TPoint{-150, 150}, TPoint{100, -100}, TPoint{200, 50},
                        TPoint{150, 150}, TPoint{0, 0}, TPoint{-200, -100}})
    expected.push_back(CellAt(offset));
  EXPECT_EQ(goals, expected);
  Me().Standing = 0;
  // Taken before the two refused steps below, so that both compare with the same value.
  const uint8_t step = Me().AutoPlay.Byte;
  Me().WanderStep();
  EXPECT_EQ(Me().AutoPlay.Byte, step) << "a walking player is left to walk";
  // The player stands again after this, so only the stopped automatic play can hold the step back.
  Me().StopAutoPlay();
  StandAt(kOrigin);
  Me().WanderStep();
  EXPECT_EQ(Me().AutoPlay.Byte, step);
}

// The body of 11/7 carries the new state and then a count. The state replaces the old one, while
// the count is added to what is left.
TEST_F(AutoPlayTest, TheFightHoldAddsUpToTwoHundredFiftyFiveAndRunsDown) {
  Me().FightHold.Counter = 250;
  ASSERT_TRUE(Receive(Bytes({11, 7, 3, 10})));
  // 250 + 10 is 260, which would wrap to 4 in a byte; the counter stops at 255 instead.
  EXPECT_EQ(Me().FightHold.Counter, 255);
  EXPECT_EQ(Me().FightHold.State, 3);
  EXPECT_TRUE(fight.calls.empty()) << "no field, no hold flag";
  EXPECT_EQ(chat.layouts, 0);
  // With a field present the same message also sets the field's hold and lays the fight out again,
  // once each.
  fight.field = true;
  ASSERT_TRUE(Receive(Bytes({11, 7, 4, 1})));
  EXPECT_EQ(fight.calls, (std::vector<std::string>{"hold"}));
  EXPECT_EQ(chat.layouts, 1);
  EXPECT_FALSE(Receive(Bytes({11, 7, 4}))) << "no count: the handler faults";

  // After a mode-4 start the first tick only clears skip-once.
  Me().FightHold = {};
  Me().FightHold.State = 2;
  Me().FightHold.Counter = 1;
  Me().FightHold.SkipOnce = 1;  // as the fight start sets it
  // This tick is used up by the flag, so the counter keeps its 1.
  Me().TickFightHold();
  EXPECT_EQ(Me().FightHold.Counter, 1);
  EXPECT_EQ(Me().FightHold.SkipOnce, 0);
  // The second tick counts 1 down to 0, and reaching 0 also clears the state.
  Me().TickFightHold();
  EXPECT_EQ(Me().FightHold.Counter, 0);
  EXPECT_EQ(Me().FightHold.State, 0);
}

// Both items hold a chosen slot until the player confirms or cancels. Confirming sends a request
// with the slot, and a slot outside the bag sends nothing.
TEST_F(AutoPlayTest, TheFightLeavingItemsSendTheirSlotOnlyForABagSlot) {
  struct Case {
    uint8_t slot;
    std::vector<std::string> sent;
  };
  // Slot 7 goes out as the body 77, 7. Slot 0 means that none is chosen, and 51 lies past the bag.
  for (const Case& c : {Case{7, {Bytes({77, 7})}}, Case{0, {}}, Case{51, {}}}) {
    queue.Bodies.clear();
    Me().LeaveFightSlot = c.slot;
    Me().ConfirmLeaveFight();
    EXPECT_EQ(queue.Bodies, c.sent) << int(c.slot);
  }
  Me().CancelLeaveFight();
  EXPECT_EQ(Me().LeaveFightSlot, 0);

  queue.Bodies.clear();
  // With no slot chosen the confirmation leaves the used flag alone, so the item can still be used
  // later.
  Me().ReturnItemSlot = 0;
  Me().ConfirmReturnItem();
  EXPECT_TRUE(queue.Bodies.empty());
  EXPECT_FALSE(Me().ReturnItemUsed);
  Me().ReturnItemSlot = 12;
  Me().ConfirmReturnItem();
  // The log is never cleared in this test, so this also shows that none of the confirmations above
  // touched the turn. The fighter is marked as having acted before the turn moves on.
  EXPECT_EQ(fight.calls, (std::vector<std::string>{"acted", "next"}));
  EXPECT_EQ(queue.Bodies, (std::vector<std::string>{Bytes({23, 136, 12})}));
  EXPECT_TRUE(Me().ReturnItemUsed);
  Me().CancelReturnItem();
  EXPECT_EQ(Me().ReturnItemSlot, 0);
}

// One captured text call. The defaulted comparison lets whole lists be checked for position, text,
// colour and order at once.
struct Drawn {
  int32_t X, Y;
  std::string Text;
  TColor Colour;
  bool operator==(const Drawn&) const = default;
};

// The base constructor has already placed the player in kScene, and naming that scene as current
// here keeps its name from being dropped when the texts are drawn.
class StatusTextsTest : public AutoPlayTest {
 protected:
  StatusTextsTest() {
    media::SetTextOutHook([this](const media::TTextOutCall& call) {
      drawn.push_back({call.X, call.Y, call.Text, call.TextColor});
    });
    actors::HumManage()->CurrentScene = kScene;
    actors::HumManage()->SceneName = "Town";
  }
  std::vector<Drawn> drawn;
};

TEST_F(StatusTextsTest, TheLocationLineEndsTenPixelsFromTheRightEdge) {
  Me().MapX = 2000, Me().MapY = 15;
  struct Case {
    std::string server, shown;
  };
  // A tag of one character in angle brackets at the end is cut off, a tag of two is kept, and a
  // name longer than ten characters is cut to ten.
  for (const Case& c :
       {Case{"Alpha<B>", "Alpha"}, Case{"Alpha<BB>", "Alpha<BB>"}, Case{"Longer server name", "Longer ser"}}) {
    SCOPED_TRACE(c.server);
    control.ServerName = c.server;
    drawn.clear();
    Me().DrawStatusTexts();
    const std::string line = c.shown + " Town X:2000 Y:15";
    // The font takes 8 pixels a character. "Alpha Town X:2000 Y:15" has 22 characters, 176 pixels,
    // so it starts at 800 - 10 - 176 = 614.
    const int32_t left = 800 - 10 - 8 * static_cast<int32_t>(line.size());
    const int32_t scene = left + 8 * static_cast<int32_t>(c.shown.size() + 1);
    // The line is drawn in four pieces, each starting where the one before ends: "Town " fills 40
    // pixels and "X:2000" another 48, hence 40 and 88 from the scene name.
    const std::vector<Drawn> expected{{left, 525, c.shown + " ", 0xFFFFFF},
                                      {scene, 525, "Town ", 0xFFFFFF},
                                      {scene + 40, 525, "X:2000", 0xFFFFFF},
                                      {scene + 88, 525, " Y:15", 0xFFFFFF}};
    EXPECT_EQ(drawn, expected);
  }
  // The player is now in a scene other than the one the name belongs to.
  Me().SceneNo = kScene + 1;
  drawn.clear();
  Me().DrawStatusTexts();
  EXPECT_TRUE(actors::HumManage()->SceneName.empty()) << "the name of another scene is dropped";
}

// The server's and the scene's names come from kept pictures: a new name,
// or a step that moves them along the line, shows in the very next frame as
// a renderer that never drew the old ones draws it.
TEST_F(StatusTextsTest, ANewNameOrPlaceShowsInTheNextFrame) {
  texttest::FontFolder folder;
  const std::unique_ptr<media::TDrawFont> kept = texttest::LoadTwoBarFont(folder, true, {{'1', 'b'}, {'2', 'a'}});
  std::vector<uint16_t> screen(800 * 600);
  // Draws one whole frame with the given font and returns a copy of it. The screen is refilled
  // first, so pixels left from the previous frame cannot pass for new ones, and the global font is
  // set only for the duration of the draw.
  const auto frame = [&](media::TDrawFont& font) {
    std::fill(screen.begin(), screen.end(), uint16_t{0x1234});
    media::DrawFont = &font;
    font.SetTarget(800, 600, screen.data());
    Me().DrawStatusTexts();
    media::DrawFont = nullptr;
    return screen;
  };
  control.ServerName = "ab";
  actors::HumManage()->SceneName = "ba";
  Me().MapX = 12, Me().MapY = 21;
  const std::vector<uint16_t> first = frame(*kept);
  // Each row gives the full state, not just the difference. Going from 12 to 1 drops a digit,
  // which shifts the names of the right-aligned line; the last row returns to names already drawn
  // once.
  const struct {
    const char* what;
    const char* server;
    const char* scene;
    int32_t x;
  } changes[] = {{"a new scene name", "ab", "ab", 12},
                 {"a new server name", "ba", "ab", 12},
                 {"a step that moves the names", "ba", "ab", 1},
                 {"the first line again", "ab", "ba", 12}};
  texttest::ExpectEachChangeShows(
      folder, *kept, first, changes,
      [&](const auto& c) {
        control.ServerName = c.server;
        actors::HumManage()->SceneName = c.scene;
        Me().MapX = c.x;
      },
      frame);
  // Leaves no language override behind for the tests that follow.
  platform::SetSystemLanguageOverride(std::nullopt);
}

// Over a shown story or dialogue box nothing is drawn.
TEST_F(StatusTextsTest, AStoryOrDialogueBoxHidesTheTexts) {
  // Reports exactly one window as shown, the one named in Shown.
  struct Boxes final : testkit::FakeShell {
    bool WindowShown(std::string_view name) override { return name == Shown; }
    std::string Shown;
  } boxes;
  // This shell stands in for the fixture's own, so it needs the control block too, or the location
  // line would have no server name to read.
  boxes.ControlBlock = &control;
  base::ScopedService<seams::MainForm> scope{boxes};
  // The last name is the counter-example: an ordinary window that is shown must not hide the
  // texts.
  for (const char* box : {"TAvgMsgForm", "THJ_TalkMsgFormPlus", "THJ_TalkMsgFormPlus_2", "TQo_EquipForm2"}) {
    boxes.Shown = box;
    drawn.clear();
    Me().DrawStatusTexts();
    EXPECT_EQ(drawn.empty(), boxes.Shown != "TQo_EquipForm2") << box;
  }
}

// The panel is drawn as 17 rows, 15 pixels apart from y 200, each a label followed by its value.
// Row k therefore has its label at index 2k and its value at 2k + 1, so index 17 is the value of
// row 8 at y 320.
TEST_F(StatusTextsTest, ThePanelShowsTheSettingsWhileRemotePlayRunsWithSettingEleven) {
  TAutoPlaySettings& s = Me().AutoPlaySettings;
  // Setting 11 shows the panel, setting 1 lets the advanced settings count as on, and setting 3
  // highlights the rate checked below.
  s.Bytes[1] = 1, s.Bytes[3] = 1, s.Bytes[11] = 1;
  s.Ints = {40, 30, 20, 10, 5, 6, 2, 3};
  Me().AutoFightSet.SetsOn = 1;
  Me().SetAttr(205, 500);  // the rates are of the player's maximum life
  Me().DrawStatusTexts();
  EXPECT_EQ(drawn.size(), 4u) << "the location line only: remote play is off";
  Me().RemotePlay.Bytes[0] = 1;
  drawn.clear();
  Me().DrawStatusTexts();
  ASSERT_EQ(drawn.size(), 4u + 34u);
  // The first four calls are the location line, which is drawn before the panel.
  const std::vector<Drawn> panel(drawn.begin() + 4, drawn.end());
  EXPECT_EQ(panel[0], (Drawn{5, 200, base::Big5Text(" 自動攻擊："), 0xFFFFFF}));
  EXPECT_EQ(panel[1], (Drawn{93, 200, base::Big5Text(" 開"), 0xFFFF}));
  EXPECT_EQ(panel[3], (Drawn{125, 215, base::Big5Text(" 開"), 0xFFFF})) << "the player's advanced settings";
  EXPECT_EQ(panel[5], (Drawn{157, 230, base::Big5Text(" 關"), 0xFFFFFF})) << "the partners'";
  EXPECT_EQ(panel[7], (Drawn{93, 245, base::Big5Text(" 關"), 0xFFFFFF}));
  // 40 percent of a maximum of 500 is 200. Without a maximum to work from, as for the missing
  // partner below, only the percentage is shown.
  EXPECT_EQ(panel[17], (Drawn{125, 320, "200(40%)", 0xFFFF})) << "highlighted with setting 3";
  EXPECT_EQ(panel[23], (Drawn{125, 365, "(10%)", 0xFFFF})) << "the partner's rate: no partner";
  // Paired from two places of the list: entry 6 over entry 4 here, entry 7 over entry 5 in the
  // next row.
  EXPECT_EQ(panel[25], (Drawn{125, 380, "2/5", 0xFFFFFF}));
  EXPECT_EQ(panel[27], (Drawn{125, 395, "3/6", 0xFFFFFF}));
  EXPECT_EQ(panel[32], (Drawn{5, 440, base::Big5Text(" 自動丟棄指定物："), 0xFFFFFF}));

  // A partner in the current partner row: its rates are of its own maximums.
  auto& partner = Me().Followers[3];
  partner = std::make_unique<actors::TFollowNpc>(-1, 0);
  partner->Present = 1;
  partner->MaxHp = 400;
  partner->MaxSp = 300;
  // The panel finds the partner through this row number, so it must name the row filled above.
  Me().MainPartnerRow = 3;
  drawn.clear();
  Me().DrawStatusTexts();
  ASSERT_EQ(drawn.size(), 4u + 34u);
  // 20 percent of 400 life is 80, and 10 percent of 300 is 30. The 4 skips the location line.
  EXPECT_EQ(drawn[4 + 21].Text, "80(20%)");
  EXPECT_EQ(drawn[4 + 23].Text, "30(10%)");
  // The object and the row number stay as they are; the cleared flag alone makes the panel fall
  // back to the bare percentage.
  partner->Present = 0;  // the row's partner has left
  drawn.clear();
  Me().DrawStatusTexts();
  EXPECT_EQ(drawn[4 + 21].Text, "(20%)");

  // The player's own set is still switched on here, so the value turns off through the missing
  // setting alone.
  s.Bytes[1] = 0;
  drawn.clear();
  Me().DrawStatusTexts();
  EXPECT_EQ(drawn[4 + 3].Text, base::Big5Text(" 關")) << "advanced settings shown off without setting 1";
}

}  // namespace
}  // namespace player
