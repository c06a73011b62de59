// Fishing and the hot springs on a real map, with the program's item and
// state senders writing to a recording queue: the refusals, the water square
// centred one cell up and left, the rod's busy mark, the stop, the hot-spring
// crossings, 23/121's answer and the pack's notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/leisure/fishing.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/items_role_window.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

// Drives the local player's fishing and hot-spring code on a map filled with open ground and
// checks what it sends, shows and marks. Calls such as StartFishing, FrameChecks and DispatchMsg
// run against the real player, whose outgoing bodies land in the queue and whose notices and bag
// marks land in Shown. Tests paint single grid cells around the player to choose the ground. Both
// recorders are emptied by Take, so each expectation sees just what happened since the previous
// one.
class FishingQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Take() { return std::exchange(Bodies, {}); }
  std::vector<std::string> Bodies;
};

// One object is both the role window, which keeps the bag's busy marks, and the receiver of
// notices, which are logged as text, a slash and the milliseconds.
struct Shown final : seams::RoleWindow {
  void ShowText(const std::string& big5, int32_t ms) { Lines.push_back(big5 + "/" + std::to_string(ms)); }
  // Bag slots run from 1 to 50, so index 0 of the 51 marks stays unused. A slot outside that range
  // reads as not busy, and setting one does nothing.
  uint8_t BagSlotBusyState(int slot) override { return slot >= 1 && slot <= 50 ? Busy[size_t(slot)] : 0; }
  void SetBagSlotBusyState(int slot, uint8_t state) override {
    if (slot >= 1 && slot <= 50) Busy[size_t(slot)] = state;
  }
  std::vector<std::string> Take() { return std::exchange(Lines, {}); }
  std::vector<std::string> Lines;
  std::array<uint8_t, 51> Busy{};
};

// Takes ints so that callers can write plain numbers without narrowing errors, and appends byte by
// byte so that zero bytes stay in the body.
std::string Body(std::initializer_list<int> bytes) {
  std::string b;
  for (int v : bytes) b.push_back(static_cast<char>(v));
  return b;
}

constexpr TPoint kHere{100, 100};  // path cell of the player; walk-grid index + 1

class FishingAndSpringsTest : public ::testing::Test {
 protected:
  // Sets up a player for whom fishing is allowed: open ground everywhere, standing still, no
  // fight, team, stall or vehicle. Each test then changes one thing. The position is 100 * 20 + 2
  // = 2002 by 100 * 20 + 15 = 2015, which lies in cell 100,100 at 20 pixels a cell.
  FishingAndSpringsTest() : clock(1000, 46000.0), scoped(clock), world(surface) {
    world.CreateMap("", {});
    Map().Width = Map().Height = 18000;
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    actors::InstallPeopleSeams(seams_, world, [] { return nullptr; });
    InstallPlayerSeams(seams_, *actors::HumManage());
    connect.SetOutgoingSink(&queue);
    net::RegisterItemMessages(connect);
    net::RegisterFurnitureMessages(connect);
    net::RegisterPlayerStateMessages(connect);
    RegisterFishingMessages(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    Me().Id = 77;
    Me().SetPosition(kHere.X * 20 + 2, kHere.Y * 20 + 15);
    Me().Standing = 1;
  }
  // The connection and the chosen-server flag are global. This body runs before the members are
  // destroyed, so the global pointer is cleared while connect still exists.
  ~FishingAndSpringsTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  world::TMap& Map() { return *world.Map(); }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  // A cell by its offset from the player's cell.
  void Put(int32_t dx, int32_t dy, uint8_t g) { Map().Grid[size_t(kHere.X + 1 + dx)][size_t(kHere.Y + 1 + dy)] = g; }
  // The second argument is the rod's bag slot, and the message carries it first: 3, 12 goes out as
  // 23, 53, 12, 3.
  void Fish() { Me().StartFishing(3, 12); }

  // Members are built in this order and destroyed in reverse, so the clock, the surface and the
  // recorders must stay above the scopes, the world and the boxes made from them.
  platform::TestClock clock;
  platform::ScopedClock scoped;
  platform::Surface surface{800, 600};
  world::TWorld world;
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  Shown shown;
  testkit::NoticeBoxes s1{shown};
  base::ScopedService<seams::RoleWindow> s2{shown};
  base::ServiceSet seams_;
  net::ControlFields control;
  FishingQueue queue;
  net::TFConnect connect;
};

TEST_F(FishingAndSpringsTest, TheWaterSquareReachesSevenBeforeAndSixAfter) {
  struct Case {
    int32_t dx, dy;
    bool found;
  };
  // With the player at grid index 101, the square covers indexes 94 to 107 on both axes, 14 by 14
  // cells with its corners included. An offset of 7 gives 108 and one of -8 gives 93, both just
  // outside.
  const Case cases[] = {{-7, 0, true}, {0, -7, true}, {-7, -7, true}, {6, 6, true},
                        {7, 0, false}, {0, 7, false}, {-8, 0, false}, {3, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    Put(c.dx, c.dy, world::kWater);
    Fish();
    if (c.found) {
      // The fishing pose is reported with the row it starts in, then the gear.
      const std::vector<std::string> sent = queue.Take();
      ASSERT_EQ(sent.size(), 2u);
      EXPECT_EQ(sent[0].substr(0, 2), Body({32, 2}));
      EXPECT_EQ(sent[0].size(), 3u);
      EXPECT_EQ(sent[1], Body({23, 53, 12, 3}));
      EXPECT_EQ(Me().Fishing, 1);
      // The rod's slot carries mark 9 while the line is out; StopFishing must set it back to 0, or
      // the item would stay busy in the bag.
      EXPECT_EQ(shown.Busy[12], 9);
      EXPECT_EQ(Me().Action, 46);
      EXPECT_TRUE(shown.Take().empty());
      Me().StopFishing();
      EXPECT_EQ(queue.Take(), (std::vector<std::string>{Body({23, 54})}));
      EXPECT_EQ(shown.Busy[12], 0);
      EXPECT_EQ(Me().FishingRodSlot, 0);
    } else {
      EXPECT_TRUE(queue.Take().empty());
      EXPECT_EQ(shown.Take(), (std::vector<std::string>{base::Big5Text("四週無可釣魚的地方，無法釣魚") + "/2000"}));
      EXPECT_EQ(Me().Fishing, 0);
      EXPECT_EQ(Me().FishingRodSlot, 0);
      EXPECT_EQ(Me().FishingRodState, 0);
    }
    // The water cell is taken away again, since it would let a later case that expects a refusal
    // find water. The pose is ended and Standing restored because either one would refuse the next
    // start.
    Put(c.dx, c.dy, world::kOpenGround);
    Me().EndPose();
    Me().Standing = 1;
  }
}

TEST_F(FishingAndSpringsTest, RefusalsSendNothing) {
  Put(-1, 0, world::kWater);
  struct Case {
    const char* name;
    void (*set)(TPlayer&);
    const char* notice;
  };
  // Water lies right beside the player, so each refusal comes from the state that was set and not
  // from a lack of water. A pose refuses without any notice.
  const Case cases[] = {
      {"fight", [](TPlayer& p) { p.FightState = 1; }, "戰鬥中，無法釣魚"},
      {"team", [](TPlayer& p) { p.TeamState = 1; }, "請先離開組隊，才可以釣魚"},
      {"walking", [](TPlayer& p) { p.Standing = 0; }, "請先停下來，才可以釣魚"},
      {"stall", [](TPlayer& p) { p.UtensilStallOpen = true; }, "請先結束擺攤，才可以釣魚"},
      {"posing", [](TPlayer& p) { p.PoseOn = 1; }, nullptr},
      {"land vehicle", [](TPlayer& p) { p.VehicleState = 2, p.VehicleTravel = 1; }, "請先收起交通工具，才可以釣魚"},
      {"fishing", [](TPlayer& p) { p.Fishing = 1; }, "你已正在釣魚了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(Me());
    Fish();
    EXPECT_TRUE(queue.Take().empty());
    EXPECT_EQ(shown.Take(),
              c.notice ? std::vector<std::string>{base::Big5Text(c.notice) + "/2000"} : std::vector<std::string>{});
    Me().FightState = Me().TeamState = 0;
    Me().Standing = 1;
    Me().UtensilStallOpen = false;
    Me().PoseOn = Me().VehicleState = Me().VehicleTravel = Me().Fishing = 0;
  }
  // Not open ground and no vehicle: nothing at all.
  Put(0, 0, world::kObstacle);
  Fish();
  EXPECT_TRUE(queue.Take().empty());
  EXPECT_TRUE(shown.Take().empty());
  // A boat on water fishes where it floats.
  Put(0, 0, world::kWater);
  // VehicleTravel tells the vehicles apart: 1 was refused above as a land vehicle, while 2 may
  // fish. The gear message goes out alone here, without the 32/2 pose report that comes before it
  // on foot.
  Me().VehicleState = 2, Me().VehicleTravel = 2;
  Fish();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Body({23, 53, 12, 3})}));
}

TEST_F(FishingAndSpringsTest, HotSpringCrossingsSendOneEnterAndOneLeaveEach) {
  Me().SceneNo = 10193;
  // The scene check has to run after SceneNo changes, because it decides whether FrameChecks
  // watches the water at all.
  Me().CheckHotSpringScene();
  Put(1, 0, world::kDeepWater);
  Put(2, 0, world::kDeepWater);
  std::vector<std::string> sent;
  // Cells 1 and 2 are deep water. The walk enters at the first 1, stays in through the second 1
  // and 2, leaves at 3, enters again at 1 and leaves at 0; the repeated cells prove that standing
  // still sends nothing.
  for (int32_t dx : {0, 1, 1, 2, 3, 3, 1, 0}) {
    Me().SetPosition((kHere.X + dx) * 20 + 2, kHere.Y * 20 + 15);
    Me().FrameChecks();
    for (std::string& b : queue.Take()) sent.push_back(std::move(b));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{Body({23, 51}), Body({23, 52}), Body({23, 51}), Body({23, 52})}));
  // 23/121 clears the state and is answered with 23/52.
  Me().SetPosition((kHere.X + 1) * 20 + 2, kHere.Y * 20 + 15);
  Me().FrameChecks();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Body({23, 51})}));
  EXPECT_TRUE(connect.DispatchMsg(Body({23, 121})));
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Body({23, 52})}));
  EXPECT_EQ(Me().InHotSpring, 0);
  // Outside a hot-spring scene the water is not watched.
  Me().SceneNo = 10001;
  // The player is still on the deep-water cell, so the silence comes from the scene and not from
  // the ground.
  Me().CheckHotSpringScene();
  Me().FrameChecks();
  EXPECT_TRUE(queue.Take().empty());
}

TEST_F(FishingAndSpringsTest, HotSpringPackNotices) {
  struct Case {
    std::string body;
    uint8_t state;
    std::vector<std::string> lines;
  };
  // The minutes are little-endian: 0x2C, 0x01, 0, 0 is 44 + 256 = 300, and the two 9s after them
  // are ignored. A count of one byte still reads as 45. In state 2 the next byte picks the text, 1
  // for a used-up effect and 0 for the limit.
  const Case cases[] = {
      {Body({5, 16, 1, 45}), 1, {base::Big5Text("溫泉包效果剩餘時間：") + "45" + base::Big5Text("分") + "/1500"}},
      {Body({5, 16, 1, 0x2C, 0x01, 0, 0, 9, 9}),
       1,
       {base::Big5Text("溫泉包效果剩餘時間：") + "300" + base::Big5Text("分") + "/1500"}},
      {Body({5, 16, 2, 1}), 2, {base::Big5Text("溫泉包效用消失！") + "/1500"}},
      {Body({5, 16, 2, 0}), 2, {base::Big5Text("溫泉包使用已達上限！") + "/1500"}},
      // Two bytes after the group: the state only.
      {Body({5, 16, 3}), 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.size());
    EXPECT_TRUE(connect.DispatchMsg(c.body));
    EXPECT_EQ(Me().HotSpringPackState, c.state);
    EXPECT_EQ(shown.Take(), c.lines);
  }
}

}  // namespace
}  // namespace player
