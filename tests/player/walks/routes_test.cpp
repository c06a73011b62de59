// Guided walking on a real map: the route table's mends, the single target
// planned through a recording door route, the kind-2 step whose plan fails,
// the stuck check, the wait during a fight, the arrival talk, the teleport
// and event talks, and the guide item's question; the program's activity
// senders write to a recording queue.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/missions/route_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/walks/routes.h"
#include "seams/events.h"
#include "seams/items_role_window.h"
#include "seams/navigation.h"
#include "seams/player_events.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

// The expected log texts spell these scenes out, as in "route 10001>10002", so changing a number
// here means changing those strings too. kGuide needs two bytes on the wire: 40123 goes out as 187
// then 156, low byte first.
constexpr uint16_t kHere = 10001, kElsewhere = 10002, kGuide = 40123;

class RoutesQueue final : public net::OutgoingSink {
 public:
  // Keeps whole bodies, so a test can compare the exact bytes of a request.
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  // The exchange empties the list as it returns it, so each check sees just what was sent since
  // the previous Take.
  std::vector<std::string> Take() { return std::exchange(Bodies, {}); }
  std::vector<std::string> Bodies;
};

// The neighbours' recording fakes: the door routes, the event manager, the
// notices, the question box and the role window.
struct Neighbours final : seams::Navigation, seams::Events, seams::RoleWindow {
  // The question is logged before the answer, so a refused route leaves its entry as well. Doors
  // stays empty in these tests, and RouteKnown alone decides whether the way exists.
  bool FindDoorRoute(uint16_t from, uint16_t to, std::vector<DoorStep>& steps) override {
    Log.push_back("route " + std::to_string(from) + ">" + std::to_string(to));
    steps = Doors;
    return RouteKnown;
  }
  void SetMapFrameWalkTarget(int32_t x, int32_t y) override {
    Log.push_back("frame " + std::to_string(x) + "," + std::to_string(y));
  }
  int NpcCount() override { return Npcs; }
  bool PlayerInEventArea() override { return InArea; }
  void TalkToClickedNpc() override { Log.push_back("talk"); }
  // Reached through the NoticeBoxes wrapper built on this object. The text and its duration go
  // into the same log as the walks and talks, which lets one comparison check their order too.
  void ShowText(const std::string& big5, int32_t ms) { Log.push_back(big5 + "/" + std::to_string(ms)); }
  void HideRoleWindow() override { Log.push_back("role window hidden"); }
  std::vector<std::string> Take() { return std::exchange(Log, {}); }

  std::vector<DoorStep> Doors;
  bool RouteKnown = true, InArea = false;
  // Matches the three event NPCs the fixture registers, so index 4 is the first above the map's
  // count.
  int Npcs = 3;
  std::vector<std::string> Log;
};

// Supplies the item table that the guide question reads, and keeps the pointer position in a plain
// field instead of a real sprite world.
class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  TPoint MainPointer() override { return pointer; }
  void SetMainPointer(TPoint p) override { pointer = p; }
  gamedb::TGameTables tables;
  TPoint pointer{-1, -1};
};

// Each value becomes one raw byte. Anything above 255 would lose its high part, so wider numbers
// must be split by the caller, low byte first.
std::string Body(std::initializer_list<int> bytes) {
  std::string b;
  for (int v : bytes) b.push_back(static_cast<char>(v));
  return b;
}

// Tests drive the player from both ends: server messages go in through connect.DispatchMsg, Frame
// then runs his checks, and the results are read from Me(), from the queue (what went to the
// server) and from near (what the neighbours were asked to do).
class RoutesTest : public ::testing::Test {
 protected:
  RoutesTest() : clock(1000, 46000.0), scoped(clock), world(surface) {
    using testkit::TableRow;
    namespace ItemOff = gamedb::ItemOffset;
    // Two items are written: kGuide with a name and a Word429 of 5, and kGuide + 1 with its id
    // alone, which serves as the item that is no guide.
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(gamedb::kItemFormat,
                                   {TableRow(gamedb::kItemFormat, {{ItemOff::Id, kGuide}, {ItemOff::Word429, 5}})
                                        .Text(ItemOff::Name, base::Big5Text("指南")),
                                    TableRow(gamedb::kItemFormat, {{ItemOff::Id, kGuide + 1}})}));
    sprites.tables.Item.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&sprites);
    world.CreateMap("", {});
    Map().Width = Map().Height = 18000;
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    actors::InstallPeopleSeams(seams_, world, [] { return nullptr; });
    manager = actors::HumManage();
    // 18000 pixels in cells of 40 give 450 cells a side. The ground is opened before this call, so
    // the coarse grid is built from walkable terrain.
    manager->LongWalk().BuildCoarseGrid(450, 450);
    InstallPlayerSeams(seams_, *manager);
    connect.SetOutgoingSink(&queue);
    net::RegisterActivityMessages(connect);
    RegisterRouteMessages(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    Me().Id = 77;
    Me().SceneNo = kHere;
    Me().InitSpeed();
    StandAt(1000, 1000);
    // Event NPC slots count from 1 while the vector counts from 0: npcs[1] is NPC 2, with id 5002.
    // The manager gets raw pointers and the vector keeps ownership.
    for (int slot = 1; slot <= 3; ++slot) {
      npcs.push_back(std::make_unique<actors::THuman>(actors::kPlayerSlots + slot));
      npcs.back()->Id = 5000 + slot;
      manager->SetEventNpc(slot, npcs.back().get());
    }
  }
  // The manager, the network and the sprite world were handed pointers to members of this fixture,
  // so these are cleared before the members are destroyed.
  ~RoutesTest() override {
    for (int slot = 1; slot <= 3; ++slot) manager->SetEventNpc(slot, nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  world::TMap& Map() { return *world.Map(); }
  TPlayer& Me() { return LocalPlayerOf(*manager); }
  // Drops any path left over, so the player really rests at the point. AutoWalk is left as it was;
  // a test that imitates an arrival has to clear it itself.
  void StandAt(int32_t x, int32_t y) {
    Me().SetPosition(x, y);
    Me().Standing = 1;
    Me().PathLen = Me().PathPos = 0;
  }
  // Runs the checks alone and does not advance the clock. Tests therefore bring the player to a
  // target with StandAt instead of waiting for him to walk there.
  void Frame() { Me().FrameChecks(); }
  // One step of the given kind whose points are (scene, x, y), talking to NPC 2.
  void SendRoute(uint8_t kind, std::vector<net::RouteTable::Point> points) {
    net::RouteTable table;
    // The fields are value, points, NPC and kind, in the order they have in the message body.
    table.Steps.push_back({7, std::move(points), 2, kind});
    EXPECT_TRUE(connect.DispatchMsg(table.Encode()));
  }

  platform::TestClock clock;
  platform::ScopedClock scoped;
  testkit::TempRoots roots;
  TablesWorld sprites;
  platform::Surface surface{800, 600};
  world::TWorld world;
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  // Declared before the scopes that refer to it: members are destroyed in reverse order, so the
  // services are withdrawn while this object still exists.
  Neighbours near;
  base::ScopedService<seams::Navigation> n1{near};
  base::ScopedService<seams::Events> n2{near};
  testkit::NoticeBoxes n3{near};
  testkit::TalkBoxes boxes;
  base::ScopedService<seams::RoleWindow> n5{near};
  base::ServiceSet seams_;
  actors::THumManage* manager = nullptr;
  std::vector<std::unique_ptr<actors::THuman>> npcs;
  RoutesQueue queue;
  net::TFConnect connect;
};

TEST_F(RoutesTest, TheRouteTableDropsWhatItCannotHold) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<uint16_t> pointCounts;  // of the steps kept
  };
  // A step of c points: value 1, c points of scene 9, NPC 0, kind 0.
  const auto step = [](int c) {
    // A step takes 3 bytes of value and count, 6 for each point, and 3 of NPC and kind. Step(3) is
    // thus 24 bytes long, and its first 8 end inside the first point.
    std::string s = Body({1, 0, c});
    for (int i = 0; i < c; ++i) s += Body({9, 0, i, 0, 1, 0});
    return s + Body({0, 0, 0});
  };
  // 255 is the largest number the count byte can hold, well above the 200 steps that are kept.
  std::string many = Body({88, 13, 255});
  for (int i = 0; i < 255; ++i) many += step(1);
  const Case cases[] = {
      {"points above 10 skipped, the next step read after them", Body({88, 13, 2}) + step(12) + step(2), {10, 2}},
      {"a cut body keeps the complete steps", Body({88, 13, 3}) + step(1) + step(2) + step(3).substr(0, 8), {1, 2}},
      {"steps above 200 dropped", many, std::vector<uint16_t>(200, 1)},
      {"no steps", Body({88, 13, 0}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(connect.DispatchMsg(c.body));
    ASSERT_EQ(Me().RouteStepCount, c.pointCounts.size());
    // Steps are stored from index 1, so kept step i of the list is Route[i + 1]. Points count from
    // 1 as well.
    for (size_t i = 0; i < c.pointCounts.size(); ++i) EXPECT_EQ(Me().Route[i + 1].PointCount, c.pointCounts[i]);
    // Scene 9 in the last kept step shows that reading stayed aligned. Had the two surplus points
    // of step(12) not been read past, the next step would start in the middle of a point.
    if (!c.pointCounts.empty()) {
      EXPECT_EQ(Me().Route[c.pointCounts.size()].Points[1].Scene, 9);
    }
  }
  EXPECT_FALSE(connect.DispatchMsg(Body({88, 13})));  // no count byte: a fault, logged
}

// 88/22 to the current scene: no doors, one empty entry, and the walk goes
// straight to the target.
TEST_F(RoutesTest, ATargetInTheCurrentSceneIsWalkedStraight) {
  EXPECT_TRUE(connect.DispatchMsg(net::RouteTarget{kHere, 1600, 1400}.Encode()));
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"route 10001>10001"}));
  EXPECT_TRUE(Me().RouteActive);
  EXPECT_EQ(Me().DoorRouteCount, 1);
  Frame();
  EXPECT_TRUE(Me().AutoWalk);
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"frame 1600,1400"}));
  EXPECT_GT(Me().PathLen, 0);
  // PathLen is the index of the last path point. It is compared by 40-pixel cell, 1600 / 40 = 40,
  // because the path need not end on the exact pixel.
  EXPECT_EQ(Me().Path[size_t(Me().PathLen)].X / 40, 1600 / 40);
  Frame();  // the walk is under way: not given again
  EXPECT_TRUE(near.Take().empty());
  // Arrival: the route ends without a talk (no step is set).
  StandAt(1590, 1395);
  // The player now stands 10 and 5 pixels short of (1600, 1400), which is near enough to count as
  // arrived once the walk flag is off.
  Me().AutoWalk = false;
  Frame();
  EXPECT_FALSE(Me().RouteActive);
  EXPECT_TRUE(queue.Take().empty());

  // An unknown way refuses.
  near.RouteKnown = false;
  EXPECT_TRUE(connect.DispatchMsg(net::RouteTarget{kElsewhere, 100, 100}.Encode()));
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"route 10001>10002", base::Big5Text("無法由此處前往") + "/2000"}));
  EXPECT_FALSE(Me().RouteActive);
  EXPECT_EQ(Me().RouteTargetScene, 0);
}

// With no door route, the outcome depends on the step's last scene: for 10081 the server is asked
// for step 1 with 88/13 and the route stays active, while for 10500 the player gets the notice and
// the route ends.
TEST_F(RoutesTest, AKindTwoStepWhoseDoorPlanFails) {
  near.RouteKnown = false;
  struct Case {
    uint16_t lastScene;
    std::vector<std::string> sent, log;
    bool active;
  };
  const Case cases[] = {
      {10081, {Body({88, 13, 1})}, {"route 10001>10081"}, true},
      {10500, {}, {"route 10001>10500", base::Big5Text("無法由此處前往") + "/2000"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastScene);
    SendRoute(2, {{kHere, 500, 500}, {c.lastScene, 300, 300}});
    EXPECT_TRUE(connect.DispatchMsg(Body({88, 14, 1, 1})));
    EXPECT_EQ(queue.Take(), c.sent);
    EXPECT_EQ(near.Take(), c.log);
    EXPECT_EQ(Me().RouteActive, c.active);
  }
}

TEST_F(RoutesTest, MoreThanTenStillFramesEndAWalkToPoint) {
  Me().WalkToMapPoint(3000, 3000);
  ASSERT_TRUE(Me().AutoWalk);
  Me().Standing = 0;  // held where it is, neither arriving nor walked again
  // Makes the very first tick count as still. Ticks 1 to 10 then leave the walk running and the
  // eleventh ends it and resets the counter.
  Me().AutoWalkLastX = Me().MapX, Me().AutoWalkLastY = Me().MapY;
  for (int frame = 1; frame <= 10; ++frame) Me().TickAutoWalk();
  EXPECT_TRUE(Me().AutoWalk);
  Me().TickAutoWalk();
  EXPECT_FALSE(Me().AutoWalk);
  EXPECT_EQ(Me().AutoWalkStill, 0);
}

TEST_F(RoutesTest, AFightDefersTheWalkAndItIsGivenAfter) {
  SendRoute(0, {{kHere, 1400, 1000}, {kElsewhere, 300, 300}});
  EXPECT_TRUE(connect.DispatchMsg(Body({88, 14, 1, 1})));
  // A walk was given in this scene already and the second one went too.
  Me().RouteWalkScene = kHere;
  Me().RouteWalkIssued = false;
  Me().FightState = 1;
  // The fight turns the walk into a retry mark: no path, no frame target.
  Frame();
  EXPECT_TRUE(Me().RouteRetry);
  EXPECT_FALSE(Me().AutoWalk);
  EXPECT_TRUE(near.Take().empty());
  Me().FightState = 0;
  // The retry gives the walk even though RouteWalkScene already names this scene. The target is
  // the step's point in the current scene, (1400, 1000), and the server is not asked.
  Frame();
  EXPECT_FALSE(Me().RouteRetry);
  EXPECT_TRUE(Me().AutoWalk);
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"frame 1400,1000"}));
  EXPECT_TRUE(queue.Take().empty());
}

TEST_F(RoutesTest, ArrivalTalksToTheStepsNpc) {
  // This is NPC 2, the one SendRoute names. The player at (1000, 1000) is already close to the
  // step's second point, the one in his scene, so the first frame talks without a walk.
  npcs[1]->SetPosition(1010, 1000);
  SendRoute(0, {{kElsewhere, 300, 300}, {kHere, 1020, 1010}});
  EXPECT_TRUE(connect.DispatchMsg(Body({88, 17, 1})));
  EXPECT_TRUE(Me().RouteNoAutoRequest);
  Frame();
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"talk"}));
  EXPECT_FALSE(Me().RouteActive);
  EXPECT_EQ(Me().RouteStep, 0);
  // A busy NPC (state 2) is not talked to.
  npcs[1]->TimedState = 2;
  // The route table is still stored after the first arrival, so 88/17 can start step 1 again
  // without sending it anew.
  EXPECT_TRUE(connect.DispatchMsg(Body({88, 17, 1})));
  Frame();
  EXPECT_TRUE(near.Take().empty());
  // No point of the step in this scene: the server is asked again.
  Me().SceneNo = 10777;
  EXPECT_TRUE(connect.DispatchMsg(Body({88, 17, 1})));
  Frame();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Body({88, 13, 1})}));
  EXPECT_FALSE(Me().RouteActive);
}

TEST_F(RoutesTest, TeleportAndEventTalks) {
  npcs[0]->SetPosition(1010, 1000);
  // 88/21 names map NPC 1..100 within the map's count, and one that exists.
  struct Case {
    int index;
    int32_t kept;
  };
  for (const Case& c : {Case{4, 0}, Case{0, 0}, Case{101, 0}, Case{1, 1}}) {
    // Cleared before each message, so a refused index shows as 0 and not as a leftover. The
    // accepted case comes last because the checks below need NPC 1 to be pending.
    Me().PendingTalkNpc = 0;
    EXPECT_TRUE(connect.DispatchMsg(Body({88, 21, c.index})));
    EXPECT_EQ(Me().PendingTalkNpc, c.kept) << c.index;
  }
  seams::PlayerEvents& local = base::Service<seams::PlayerEvents>();
  ASSERT_TRUE(local.HasPendingNpcTalk());
  local.ResumeNpcTalk();
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"talk"}));
  // Resuming uses the pending talk up, so it happens once.
  EXPECT_FALSE(local.HasPendingNpcTalk());

  // Entry 3 talks to NPC 1 in scene 10081 after the teleport; elsewhere nothing.
  EXPECT_TRUE(connect.DispatchMsg(Body({88, 16, 3})));
  local.ResumeGuideTarget();
  EXPECT_TRUE(near.Take().empty());
  // The entry is used up even where it led to no talk, which is why 88/16 is sent again after the
  // scene changes.
  EXPECT_EQ(Me().TeleportTalkIndex, 0);
  Me().SceneNo = 10081;
  EXPECT_TRUE(connect.DispatchMsg(Body({88, 16, 3})));
  local.ResumeGuideTarget();
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"talk"}));
}

TEST_F(RoutesTest, TheGuideItemQuestionSendsItsRequest) {
  Me().AskGuideItem(kGuide + 1);  // no guide: nothing
  EXPECT_TRUE(near.Take().empty());
  Me().AskGuideItem(kGuide);
  EXPECT_EQ(near.Take(), std::vector<std::string>{"role window hidden"});
  EXPECT_EQ(boxes.Ask.Shown, std::vector<std::string>{base::Big5Text("請問是否要進行「指南」的導引?")});
  ASSERT_TRUE(boxes.Ask.OnOk);
  // Set while the question is already open: team membership is checked when OK is clicked, not
  // just when the item is used.
  Me().TeamState = 2;
  boxes.Ask.OkClick();
  EXPECT_EQ(near.Take(), (std::vector<std::string>{base::Big5Text("隊員無法使用") + "/1000"}));
  EXPECT_TRUE(queue.Take().empty());
  Me().TeamState = 0;
  Me().AskGuideItem(kGuide);  // asked again
  // Discards the "role window hidden" entry of the second question.
  near.Take();
  boxes.Ask.OkClick();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Body({88, 12, kGuide & 0xFF, kGuide >> 8})}));
  // In a city scene the guide refuses at once.
  Me().SceneNo = 61001;
  Me().AskGuideItem(kGuide);
  // The notice is the sole entry: the refusal comes before the role window is hidden, and no guide
  // item is remembered.
  EXPECT_EQ(near.Take(), (std::vector<std::string>{base::Big5Text("城市中無法使用") + "/2000"}));
  EXPECT_EQ(Me().GuideItemId, 0);
}

}  // namespace
}  // namespace player
