// The arrow-key walk, the reach test and the posing turn of the local player
// on a real map, with the program's move and item senders writing to a
// recording queue.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

constexpr uint16_t kPlainScene = 10001, kWaterScene = 10002;

class KeyWalkQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Pairs() const {
    std::vector<std::string> out;
    for (const std::string& b : Bodies)
      out.push_back(std::to_string(uint8_t(b[0])) + "/" + std::to_string(b.size() > 1 ? uint8_t(b[1]) : 0));
    return out;
  }
  std::vector<std::string> Bodies;
};

class NoticeLog final {
 public:
  void ShowText(const std::string& big5, int32_t ms) { Lines.push_back(big5 + "/" + std::to_string(ms)); }
  std::vector<std::string> Lines;
};

class KeyWalkTablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return tables; }
  const gamedb::TGameTables* tables = nullptr;
};

class KeyWalkTest : public ::testing::Test {
 protected:
  KeyWalkTest() : clock(1000, 46000.0), scoped(clock), world(surface) {
    using testkit::TableRow;
    namespace SceneOff = gamedb::SceneOffset;
    roots.Write(
        "Data/SceneData.Dat",
        testkit::TableFile(gamedb::kSceneFormat,
                           {TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}}),
                            TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kPlainScene}}),
                            TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kWaterScene}, {SceneOff::Class, 14}})}));
    EXPECT_TRUE(tables.SceneData.LoadFromFile(roots.Files()));
    sprites.tables = &tables;
    world::TMapResources resources;
    resources.Scenes = &tables.SceneData;
    world.CreateMap("", resources);
    Map().Width = Map().Height = 18000;
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    actors::InstallPeopleSeams(seams_, world, [] { return nullptr; });
    manager = actors::HumManage();
    InstallPlayerSeams(seams_, *manager);
    shell.ControlBlock = &control;
    actors::SetSpriteWorld(&sprites);
    connect.SetOutgoingSink(&queue);
    net::RegisterRoadMessages(connect);
    net::RegisterPlayMessages(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    TPlayer& p = Me();
    p.Id = 0x01020304;
    p.SceneNo = kPlainScene;
    p.InitSpeed();
    StandAt({10, 10});
  }
  ~KeyWalkTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  world::TMap& Map() { return *world.Map(); }
  TPlayer& Me() { return LocalPlayerOf(*manager); }
  void Put(int32_t cx, int32_t cy, uint8_t g) { Map().Grid[size_t(cx + 1)][size_t(cy + 1)] = g; }
  void StandAt(TPoint cell) {
    Me().SetPosition(cell.X * 20 + 2, cell.Y * 20 + 15);
    Me().LastMoveTick = clock.TickCount();
  }
  // What the main form's arrow-key step does: the target 80 pixels off, then the walk.
  void Arrow(int32_t dx, int32_t dy) {
    Me().TargetX = Me().MapX + dx, Me().TargetY = Me().MapY + dy;
    Me().WalkByKeys();
  }

  platform::TestClock clock;
  platform::ScopedClock scoped;
  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  KeyWalkTablesWorld sprites;
  platform::Surface surface{800, 600};
  world::TWorld world;
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  NoticeLog notices;
  testkit::NoticeBoxes noticeScope{notices};
  base::ServiceSet seams_;
  actors::THumManage* manager = nullptr;
  net::ControlFields control;
  KeyWalkQueue queue;
  net::TFConnect connect;
};

// 80 pixels east: the walk report carries the path's end, the facing east,
// the check byte of the id and the random byte; a second press on the same
// target sends nothing more.
TEST_F(KeyWalkTest, AnArrowSendsOneWalkReportByteExact) {
  control.PeerAddress = control.LocalAddress = "10.0.0.1";
  platform::ScriptRandom({77});
  Arrow(80, 0);
  const TPlayer& p = Me();
  ASSERT_GE(p.PathLen, 1);
  const TPoint end{14 * 20 + 2, 10 * 20 + 15};
  EXPECT_EQ((TPoint{p.TargetX, p.TargetY}), end);
  const uint8_t check = 0x01 ^ 0x02 ^ 0x03 ^ 0x04;
  ASSERT_EQ(queue.Bodies.size(), 1u);
  EXPECT_EQ(queue.Bodies[0],
            (std::string{6, 1, 6, char(end.X & 0xFF), char(end.X >> 8), char(end.Y), 0, char(check), 77}));
  EXPECT_EQ(p.Standing, 0);
  EXPECT_FALSE(p.AutoWalk);
}

// An open stall: the notice alone, after fishing and resting are ended.
TEST_F(KeyWalkTest, AStallGivesOnlyTheNoticeAfterTheActivitiesEnd) {
  TPlayer& p = Me();
  p.Fishing = 1;
  p.NpcRestOn = true, p.NpcRestIndex = 12;
  p.ItemStallOpen = true;
  Arrow(0, -80);
  EXPECT_EQ(queue.Pairs(), (std::vector<std::string>{"23/54", "23/73"}));
  EXPECT_EQ(queue.Bodies.back(), std::string("\x17\x49\x00", 3)) << "the rest's end carries index 0";
  EXPECT_EQ(notices.Lines, (std::vector<std::string>{base::Big5Text("擺攤中不可以移動") + "/1500"}));
  EXPECT_EQ(p.Fishing, 0);
  EXPECT_FALSE(p.NpcRestOn);
  EXPECT_EQ(p.NpcRestIndex, 0);
  EXPECT_EQ(p.PathLen, 0);
}

// An arrow stops the piano and its flag goes with it, also when no furniture
// use holds the player (a 23/75 for the piano refused to a party member).
TEST_F(KeyWalkTest, AnArrowStopsThePianoOnceAndClearsItsFlag) {
  struct Piano final : seams::HousingLeisure {
    void StopPiano() override { ++Stopped; }
    int Stopped = 0;
  } piano;
  base::ScopedService<seams::HousingLeisure> scope{piano};
  struct Case {
    const char* What;
    uint16_t Furniture;
  } cases[] = {{"at the piano", 9}, {"flag alone", 0}};
  for (const Case& c : cases) {
    piano.Stopped = 0;
    Me().PlayingPiano = true, Me().WorkUtensilNo = c.Furniture;
    Arrow(80, 0);
    EXPECT_FALSE(Me().PlayingPiano) << c.What;
    EXPECT_EQ(Me().WorkUtensilNo, 0) << c.What;
    EXPECT_EQ(piano.Stopped, 1) << c.What;
  }
}

// Refusals without a notice: the feature lock, a boat or water scene on foot,
// and a blocked cell under a walking player (which keeps its current leg).
TEST_F(KeyWalkTest, SilentStopsSendNothing) {
  TPlayer& p = Me();
  p.FeatureLock = 1;
  Arrow(80, 0);
  p.FeatureLock = 0;
  p.SceneNo = kWaterScene;
  Arrow(80, 0);
  EXPECT_TRUE(queue.Bodies.empty());
  p.VehicleState = 2;  // riding: the water scene lets it walk
  Arrow(80, 0);
  EXPECT_EQ(queue.Pairs(), (std::vector<std::string>{"6/1"}));
  p.VehicleState = 0;
  p.SceneNo = kPlainScene;
  queue.Bodies.clear();

  // Mid-walk on an obstacle: back to the leg's waypoint, nothing sent.
  p.Standing = 0;
  p.PathLen = 3, p.PathPos = 2;
  p.Path[2] = {260, 215};
  Put(10, 10, world::kObstacle);
  Arrow(0, 80);
  EXPECT_EQ((TPoint{p.TargetX, p.TargetY}), (TPoint{260, 215}));
  EXPECT_TRUE(queue.Bodies.empty());
}

// The reach test: a point one cell short of its goal is not reached; either
// way the path is emptied and the player stays.
TEST_F(KeyWalkTest, CanWalkToNeedsThePathToEndInTheCellAsked) {
  TPlayer& p = Me();
  EXPECT_TRUE(p.CanWalkTo(15 * 20 + 5, 10 * 20 + 5));
  EXPECT_EQ(p.PathLen, 0);
  EXPECT_EQ((TPoint{p.TargetX, p.TargetY}), (TPoint{p.MapX, p.MapY}));
  // Cell (20, 10) walled in on every side: the search ends beside it.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) Put(20 + dx, 10 + dy, world::kObstacle);
  EXPECT_FALSE(p.CanWalkTo(20 * 20 + 5, 10 * 20 + 5));
  EXPECT_EQ(p.PathLen, 0);
  for (const TPoint& w : p.Path) EXPECT_EQ(w, TPoint{});
  EXPECT_EQ((TPoint{p.TargetX, p.TargetY}), (TPoint{p.MapX, p.MapY}));
  EXPECT_TRUE(queue.Bodies.empty()) << "the reach test reports nothing";
}

// A click while posing turns the player: a two-way pose to the right faces
// 1, the free pose every way; a utensil other than the turning one keeps it.
TEST_F(KeyWalkTest, APosingPlayerTurnsTowardsTheClick) {
  TPlayer& p = Me();
  p.ScreenX = 300, p.ScreenY = 300;
  p.StartPose(26, 255);
  p.TurnPoseTo(400, 300);
  EXPECT_EQ(p.ActionRow, 27);
  p.StartPose(46, 255);
  p.TurnPoseTo(300, 400);
  EXPECT_EQ(p.ActionRow, 46 + 4);
  // The furniture in use is a placed utensil's id; its item decides.
  class Utensils final : public seams::HousingUtensils {
   public:
    UtensilArea UtensilAreaOf(uint16_t id) override { return {0, 0, 0, 0, uint16_t(id == 7 ? 39116 : 39001)}; }
  } utensils;
  base::ScopedService<seams::HousingUtensils> scope{utensils};
  p.WorkUtensilNo = 5;
  p.TurnPoseTo(300, 200);
  EXPECT_EQ(p.ActionRow, 46 + 4) << "another utensil's item holds the pose";
  p.WorkUtensilNo = 7;
  p.TurnPoseTo(300, 200);
  EXPECT_EQ(p.ActionRow, 46) << "the turning utensil's item lets it turn";
}

}  // namespace
}  // namespace player
