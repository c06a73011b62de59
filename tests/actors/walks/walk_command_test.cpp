// The local player's walk command on a real map, with the program's move,
// item and partner senders writing to a recording queue: what goes on the
// wire, what is refused with which notice, the hold-to-walk repeat, boarding
// and landing at the shore, and relayed walks of other players.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/walks/walk_command.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "local_record_fake.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/messages/scene/move_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/pointer/pointer.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace actors {
namespace {

// Plays clicks and held buttons through WalkCommand and HoldToWalk on a map of open ground, then
// reads what came of them from the queued bodies, the logged notices and the fields of the local
// THuman. The fixture builds the world and puts PlayerState in front of the actors' own player
// services; it passes some questions on to them and answers the rest from plain fields that a test
// sets before it clicks. Time moves when a test advances the clock, by Frames or by hand. The last
// test calls FaceLastLeg on a bare THuman and needs no fixture.
constexpr uint16_t kPlainScene = 10001, kVehicleScene = 10002, kSwimScene = 58002;

class Queue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  // The group/sub pairs queued, as "6/1".
  std::vector<std::string> Pairs() const {
    std::vector<std::string> out;
    // The casts keep bytes of 128 and up positive where char is signed. A body of one byte is
    // shown with sub 0.
    for (const std::string& b : Bodies)
      out.push_back(std::to_string(uint8_t(b[0])) + "/" + std::to_string(b.size() > 1 ? uint8_t(b[1]) : 0));
    return out;
  }
  std::vector<std::string> Bodies;
};

class PointerWorld final : public TSpriteWorld {
 public:
  TPoint MainPointer() override { return Pointer; }
  TPoint Pointer{-1, -1};
};

class NoticeLog final {
 public:
  void ShowText(const std::string& big5, int32_t ms) { Lines.push_back(big5 + "/" + std::to_string(ms)); }
  std::vector<std::string> Lines;
};

// The local player as the actors answer for it, with the player's own state
// (stall, bag, vehicle requests) that the player and item subsystems keep.
class PlayerState final : public seams::PlayerValues, public seams::PlayerScene, public seams::PlayerVehicles {
 public:
  PlayerState(seams::PlayerValues& actors, seams::PlayerScene& scene) : actors_(actors), scene_(scene) {}
  uint32_t Id() override { return actors_.Id(); }
  uint16_t Scene() override { return SceneNo; }
  uint8_t FightState() override { return actors_.FightState(); }
  bool IsSwimming() override { return Swims; }
  TPoint ScreenPoint() override { return scene_.ScreenPoint(); }
  TPoint LastStep() override { return scene_.LastStep(); }
  void SetLastStep(TPoint step) override { scene_.SetLastStep(step); }
  bool StallOpen() override { return Stall; }
  bool TargetOnlyMode() override { return TargetOnly; }
  bool VehicleRequestPending() override { return Pending; }
  int BoardingItemSlot() override { return BoatSlot; }
  // Leaves Pending set, as if the server had not answered yet; a test that goes on to the ride has
  // to clear it itself.
  void RequestVehicle(int slot) override {
    Pending = true;
    Requested = slot;
  }
  // The slot doubles as the flag: after RequestVehicle(4) this gives slot 4 with item 48010, and
  // before any request slot 0 with item 0.
  seams::PlayerVehicles::VehicleItem HeldVehicleItem() override { return {Requested, uint16_t(Requested ? 48010 : 0)}; }
  int RiddenVehicleSlot() override { return RiddenSlot; }
  void UseVehicleItem(int slot) override { Used.push_back(slot); }
  void SetLanding(int32_t i, int32_t j) override { Landing = {i, j}; }
  void StopFishing() override { Calls.push_back("StopFishing"); }

  uint16_t SceneNo = kPlainScene;
  bool Swims = false, Stall = false, TargetOnly = false, Pending = false;
  int BoatSlot = 0, Requested = 0, RiddenSlot = 0;
  std::vector<int> Used;
  TPoint Landing{-1, -1};
  std::vector<std::string> Calls;

 private:
  seams::PlayerValues& actors_;
  seams::PlayerScene& scene_;
};

class WalkTest : public ::testing::Test {
 protected:
  WalkTest() : clock(1000, 46000.0), scoped(clock), world(surface) {
    using testkit::TableRow;
    namespace SceneOff = gamedb::SceneOffset;
    // The vehicle scene differs from the plain one only in its id and its Class of 14. The
    // swimming scene has no row here.
    roots.Write(
        "Data/SceneData.Dat",
        testkit::TableFile(gamedb::kSceneFormat,
                           {TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}}),
                            TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kPlainScene}}),
                            TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kVehicleScene}, {SceneOff::Class, 14}})}));
    EXPECT_TRUE(scenes.LoadFromFile(roots.Files()));
    world::TMapResources resources;
    resources.Scenes = &scenes;
    world.CreateMap("", resources);
    Map().Width = Map().Height = 18000;
    // Opens every cell, so the only walls and water on the map are those a test puts there with
    // Fill.
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    InstallPeopleWithLocalRecord(seams_, world, [] { return nullptr; });
    manager = HumManage();
    // The actors' services must be fetched before the three scopes below register PlayerState in
    // their place. Fetched afterwards, they would be PlayerState itself, and Id() would call
    // itself without end.
    player.emplace(base::Service<seams::PlayerValues>(), base::Service<seams::PlayerScene>());
    valuesScope.emplace(*player);
    sceneScope.emplace(*player);
    vehiclesScope.emplace(*player);
    shell.ControlBlock = &control;
    SetSpriteWorld(&pointer);
    connect.SetOutgoingSink(&queue);
    net::RegisterRoadMessages(connect);
    net::RegisterPlayMessages(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    platform::Randomize(1);
    THuman& p = Local();
    p.Id = 0x01020304;
    p.InitSpeed();
    StandAt({10, 10});
  }
  // The connection, the sprite world and ServerChosen are set outside the fixture and outlive it.
  // Without the reset, the next code to use them would reach the destroyed connect and pointer
  // members.
  ~WalkTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    SetSpriteWorld(nullptr);
  }
  world::TMap& Map() { return *world.Map(); }
  THuman& Local() { return manager->LocalPlayer(); }
  // Grid indices are one higher than path cells, so cell (15, 0) is stored at Grid[16][1] and
  // index 0 belongs to cell -1.
  void Put(int32_t cx, int32_t cy, uint8_t g) { Map().Grid[size_t(cx + 1)][size_t(cy + 1)] = g; }
  void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t g) {
    for (int32_t x = x1; x <= x2; ++x)
      for (int32_t y = y1; y <= y2; ++y) Put(x, y, g);
  }
  // The local player standing in a path cell (view at the origin).
  void StandAt(TPoint cell) {
    // Cells are 20 pixels square: cell (10, 10) gives the position (202, 215), and dividing by 20
    // gives the cell back.
    Local().SetPosition(cell.X * 20 + 2, cell.Y * 20 + 15);
    Local().LastMoveTick = clock.TickCount();
  }
  void ClickAt(int32_t x, int32_t y) {
    pointer.Pointer = {x, y};
    WalkCommand(Local());
  }
  // Frames of 30 ms on the test clock.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the tick, so each TickAll sees 30 ms gone by; Frames(60) is 1.8
      // seconds of walking.
      clock.Advance(30);
      manager->TickAll();
    }
  }

  platform::TestClock clock;
  platform::ScopedClock scoped;
  testkit::TempRoots roots;
  gamedb::TFSceneData scenes;
  platform::Surface surface{800, 600};
  world::TWorld world;
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  NoticeLog notices;
  testkit::NoticeBoxes noticeScope{notices};
  base::ServiceSet seams_;
  THumManage* manager = nullptr;
  std::optional<PlayerState> player;
  // The scopes are declared after player and so are destroyed before it, which ends the
  // registrations while the object they refer to still exists.
  std::optional<base::ScopedService<seams::PlayerValues>> valuesScope;
  std::optional<base::ScopedService<seams::PlayerScene>> sceneScope;
  std::optional<base::ScopedService<seams::PlayerVehicles>> vehiclesScope;
  net::ControlFields control;
  PointerWorld pointer;
  Queue queue;
  net::TFConnect connect;
};

TEST_F(WalkTest, AClickSendsOneWalkReportAndTheFramesWalkThePathToItsEnd) {
  Fill(15, 0, 15, 12, world::kObstacle);  // a wall with its end at row 12
  control.PeerAddress = control.LocalAddress = "10.0.0.1";
  // The scripted value is expected back as the last byte of the report.
  platform::ScriptRandom({77});
  ClickAt(20 * 20 + 2, 10 * 20 + 15);
  THuman& p = Local();
  ASSERT_GE(p.PathLen, 3) << "round the wall";
  // Waypoints count from 1, so Path[PathLen] is the end of the walk and not one past it. The
  // assertion above also makes sure that PathLen - 1, read further down, is a real waypoint.
  const TPoint end = p.Path[size_t(p.PathLen)];
  EXPECT_EQ(end, (TPoint{402, 215}));
  // The XOR of the four bytes of the id 0x01020304: 1 ^ 2 is 3, 3 ^ 3 is 0, 0 ^ 4 is 4.
  const uint8_t check = 0x01 ^ 0x02 ^ 0x03 ^ 0x04;
  ASSERT_EQ(queue.Bodies.size(), 1u);
  // Coordinates go out as two bytes, low byte first: 402 is 0x92 0x01, and 215 fits in the low
  // byte, which leaves 0 for the high one.
  EXPECT_EQ(queue.Bodies[0],
            (std::string{6, 1, char(p.WalkFacing), char(402 & 0xFF), char(402 >> 8), char(215), 0, char(check), 77}));
  // The report carries the facing of the last leg.
  const TPoint before = p.Path[size_t(p.PathLen - 1)];
  EXPECT_EQ(p.WalkFacing, p.FacingTo(before.X, before.Y, end.X, end.Y));
  // Keeps the smallest row seen while the player is in the wall's column. The wall fills rows 0 to
  // 12 there, so a value of 12 or less would mean a step through it.
  int32_t lowestAtWall = 1000;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    if (p.MapX / 20 == 15) lowestAtWall = std::min(lowestAtWall, p.MapY / 20);
  }
  EXPECT_EQ((TPoint{p.MapX, p.MapY}), end);
  EXPECT_EQ(p.Standing, 1);
  EXPECT_GT(lowestAtWall, 12) << "it went round the wall";
}

TEST_F(WalkTest, TheSameTargetTwiceSendsOneReport) {
  ClickAt(402, 215);
  Frames(60);
  ClickAt(402, 215);
  EXPECT_EQ(queue.Pairs(), (std::vector<std::string>{"6/1"}));
}

TEST_F(WalkTest, AHeldButtonRepeatsTheCommandEvery400Ms) {
  widgets::TMouseInfo mouse;
  testkit::UsePointer pointerScope(mouse);
  mouse.NotePress(100, 100, 0);
  mouse.Walk.NotePress(100, 100, 0);
  pointer.Pointer = {100, 100};
  std::vector<uint32_t> repeats;
  for (int frame = 1; frame <= 30; ++frame) {
    clock.Advance(30);
    pointer.Pointer = {100 + frame * 10, 100};  // the pointer moves, so each repeat is a new target
    const size_t before = queue.Bodies.size();
    HoldToWalk(Local());
    if (queue.Bodies.size() > before) repeats.push_back(uint32_t(frame * 30));
  }
  // Each interval runs from the last repeat, not from a fixed grid. With 30 ms frames, 420 is the
  // first time at or past 400, and 840 the first at or past 820; a grid of 400 would have given
  // 810 for the second.
  EXPECT_EQ(repeats, (std::vector<uint32_t>{420, 840}));
  EXPECT_EQ(shell.ActivityMarks, 2) << "each repeat counts as activity";
  mouse.Walk.NoteRelease(100, 100, 0);
  // Half a second is longer than the repeat interval, so it is the release that keeps the queue at
  // two bodies, not the time.
  clock.Advance(500);
  HoldToWalk(Local());
  EXPECT_EQ(queue.Bodies.size(), 2u);
}

TEST_F(WalkTest, AButtonHeldOnAWindowWalksNobody) {
  widgets::TMouseInfo mouse;
  testkit::UsePointer pointerScope(mouse);
  // The pointer's record is held by every press; only a press on the world
  // holds the walk's.
  mouse.NotePress(100, 100, 0);
  pointer.Pointer = {300, 100};
  // Well past the 400 ms interval, so a short wait cannot be why nothing is sent.
  clock.Advance(1000);
  HoldToWalk(Local());
  EXPECT_TRUE(queue.Bodies.empty());
}

TEST_F(WalkTest, RefusalsShowTheirNoticeAndSendNoWalk) {
  THuman& p = Local();
  p.Fishing = 1;
  p.AutoGathering = 1;
  player->Stall = true;
  ClickAt(300, 300);
  // Both bodies belong to ending the activities. The refusal shows in what is absent: no 6/1
  // follows them.
  EXPECT_EQ(queue.Pairs(), (std::vector<std::string>{"23/54", "23/73"})) << "the activities end first";
  EXPECT_EQ(player->Calls, (std::vector<std::string>{"StopFishing"}));
  EXPECT_EQ(notices.Lines, (std::vector<std::string>{base::Big5Text("擺攤中不可以移動") + "/1500"}));
  EXPECT_EQ(shell.ActivityMarks, 1) << "a refused walk is activity too";
  player->Stall = false;
  notices.Lines.clear();
  queue.Bodies.clear();

  player->SceneNo = kVehicleScene;
  ClickAt(300, 300);
  EXPECT_EQ(notices.Lines, (std::vector<std::string>{base::Big5Text("請使用交通工具") + "/1500"}));
  EXPECT_TRUE(queue.Bodies.empty());
  p.Id = 300;  // a staff id walks there on foot
  ClickAt(300, 300);
  EXPECT_EQ(queue.Pairs(), (std::vector<std::string>{"6/1"}));
  // The log was not cleared before this click, so the one line is still the earlier refusal's and
  // the staff walk has added none.
  EXPECT_EQ(notices.Lines.size(), 1u);
  // A pointer off the screen leaves the player standing.
  queue.Bodies.clear();
  player->SceneNo = kPlainScene;
  // The surface is 800 wide, so its columns run from 0 to 799 and x 800 is the first one past the
  // edge.
  ClickAt(800, 10);
  EXPECT_TRUE(queue.Bodies.empty());
}

TEST_F(WalkTest, ASwimmingClickAtRow110TargetsFivePixelsAboveTheView) {
  player->SceneNo = kSwimScene;
  player->Swims = true;
  Local().Swimming = 1;
  player->TargetOnly = true;
  // With the view scrolled down by 400, screen row 110 is map row 510 for a walker. The same click
  // while swimming must give 395 instead.
  Map().ViewY = 400;
  ClickAt(300, 110);
  EXPECT_EQ(Local().TargetY, 400 - 5);
  // Swimming is kept in two places, the service's answer and the actor's own field, so both are
  // set above and both are cleared here.
  player->Swims = false;
  Local().Swimming = 0;
  ClickAt(300, 110);
  EXPECT_EQ(Local().TargetY, 400 + 110);
}

TEST_F(WalkTest, ASecondClickOnShoreWaterBoardsOnceAndASecondClickOnLandLands) {
  Fill(20, 0, 40, 30, world::kWater);
  player->BoatSlot = 4;
  // The point (505, 205) is in cell (25, 10), five columns into the water, which begins at column
  // 20.
  const TPoint water{25 * 20 + 5, 10 * 20 + 5};
  ClickAt(water.X, water.Y);
  EXPECT_EQ(queue.Pairs(), (std::vector<std::string>{"6/1"})) << "walks to the shore";
  Frames(60);
  ClickAt(water.X, water.Y);
  // By now the click before has set Pending, so this one must not queue a second 15/14.
  ClickAt(water.X, water.Y);
  EXPECT_EQ(queue.Pairs(), (std::vector<std::string>{"6/1", "15/14"}));
  EXPECT_EQ(player->Requested, 4);
  EXPECT_EQ(queue.Bodies.back()[2], 4) << "the request's bag slot";
  // Landing holds grid indices, not path cells: the water begins at cell column 20, which is index
  // 21.
  EXPECT_EQ(player->Landing, (TPoint{21, 8})) << "the first water index of the 6 x 6 around the player";

  // Afloat on a boat (the server has answered the request), two clicks on
  // the land beside the shore.
  player->Pending = false;
  THuman& p = Local();
  // Cell 21 is the second column of water, and the land clicked below, cell 18, is two columns
  // west of the shore.
  StandAt({21, 10});
  p.VehicleState = 2;
  p.VehicleTravel = 2;
  p.VehicleItemId = 48010;
  player->RiddenSlot = 7;
  queue.Bodies.clear();
  const TPoint land{18 * 20 + 5, 10 * 20 + 5};
  ClickAt(land.X, land.Y);
  ClickAt(land.X, land.Y);
  // Two clicks but one use: the first must not yet use the vehicle's item, and the slot passed is
  // the ridden one, 7, not the boarding slot 4.
  EXPECT_EQ(player->Used, (std::vector<int>{7}));
  EXPECT_EQ((TPoint{p.MapX, p.MapY}), (TPoint{player->Landing.X * 20, player->Landing.Y * 20}));
  // Indexed without the +1 of Put, because Landing is already a grid index. The place chosen has
  // to be open ground, not water.
  EXPECT_EQ(Map().Grid[size_t(player->Landing.X)][size_t(player->Landing.Y)], world::kOpenGround);
}

// The report's facing is the last leg's. With one waypoint that leg starts
// at the position: index 0 of the path is never written and may hold a
// stale point.
TEST(FaceLastLeg, OneWaypointFacesFromThePositionNotFromIndexZero) {
  THuman p(0);
  p.MapX = 100, p.MapY = 100;
  p.TargetX = 200, p.TargetY = 100;
  p.Path[0] = {300, 100};
  p.Path[1] = {200, 100};
  p.PathLen = 1;
  const uint8_t east = p.FacingTo(100, 100, 200, 100);
  // The stale point lies beyond the target, so a leg from it runs the opposite way. If both
  // facings were equal, the check below could not tell which start was used.
  ASSERT_NE(east, p.FacingTo(300, 100, 200, 100));
  FaceLastLeg(p);
  EXPECT_EQ(p.WalkFacing, east);
  // Two waypoints: the leg from the first to the target.
  p.Path[1] = {200, 300};
  p.Path[2] = {200, 100};
  p.PathLen = 2;
  FaceLastLeg(p);
  EXPECT_EQ(p.WalkFacing, p.FacingTo(200, 300, 200, 100));
  EXPECT_NE(p.WalkFacing, east);
}

}  // namespace
}  // namespace actors
