// Group 6 from the server: other players' relayed walks and corrections, the
// stop order and the local player's correction, over the program's own
// persons and local player; each of the server's moves forgets the last walk
// report's target.
#include "player/walks/server_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "base/types.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/messages/road/road_messages.h"
#include "net/messages/scene/move_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "testkit/control_form.h"
#include "testkit/receive.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

constexpr uint32_t kServerMovesMe = 0x01020304;

struct Sink : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

class ServerMovesTest : public ::testing::Test {
 protected:
  ServerMovesTest() {
    world_.CreateMap("", {});
    world_.Map()->Width = world_.Map()->Height = 18000;
    for (auto& column : world_.Map()->Grid) column.fill(world::kOpenGround);
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    InstallPlayerSeams(seams_, *actors::HumManage());
    connect.SetOutgoingSink(&sink);
    net::RegisterRoadMessages(connect);
    RegisterServerMoves(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Log.push_back(line); });
    Me().Id = static_cast<int32_t>(kServerMovesMe);
    Me().TargetX = 300, Me().TargetY = 420;
  }
  ~ServerMovesTest() override {
    platform::SetLogSink(nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  actors::THumManage& People() { return *actors::HumManage(); }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  // A player in view in the slot, standing near where the cases send it.
  actors::THuman& InView(uint32_t id, int32_t slot) {
    actors::THuman& p = People().EnsurePlayer(slot);
    People().SetPlayerId(slot, static_cast<int32_t>(id));
    People().UpdateCount();
    p.SetPosition(80, 120);
    return p;
  }
  // The ground of a path cell.
  void Put(int32_t cx, int32_t cy, uint8_t g) { world_.Map()->Grid[size_t(cx + 1)][size_t(cy + 1)] = g; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(30);
      People().TickAll();
    }
  }
  std::size_t Walk() {
    net::SendWalkReport(1, 5, {300, 420}, kServerMovesMe);
    return sink.Bodies.size();
  }

  platform::TestClock clock;
  platform::ScopedClock useClock{clock};
  net::ControlFields control;
  testkit::ScopedControl controlScope{control};
  Sink sink;
  net::TFConnect connect;
  std::vector<std::string> Log;

 private:
  platform::Surface surface_{64, 64};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
};

TEST_F(ServerMovesTest, ServerMovesForgetTheLastTarget) {
  const std::pair<const char*, std::string> moves[] = {
      {"stop", net::HaltOrder{0}.Encode()},
      {"correction", net::PositionCorrection{kServerMovesMe, 300, 420}.Encode()},
  };
  for (const auto& [what, body] : moves) {
    SCOPED_TRACE(what);
    const std::size_t before = sink.Bodies.size();
    Walk();
    ASSERT_TRUE(Receive(body));
    const std::size_t afterServer = sink.Bodies.size();
    EXPECT_EQ(Walk(), afterServer + 1) << "sent before: " << before;
  }
}

TEST_F(ServerMovesTest, OtherPlayersWalk) {
  actors::THuman& other = InView(50, 3);
  Receive(net::OtherWalk{50, 3, 100, 200}.Encode());
  EXPECT_EQ(other.TargetX, 100);
  EXPECT_EQ(other.TargetY, 200);

  Receive(net::OtherWalk{51, 3, 110, 210}.Encode());  // not in view
  EXPECT_EQ(other.TargetX, 100);

  // A leader drops its members' walks; a member in a pose ends it when the leader walks.
  Me().TeamState = 1;
  Me().TeamMemberCount = 1;
  Me().TeamMembers[1].Id = 50;
  Receive(net::OtherWalk{50, 3, 120, 220}.Encode());
  EXPECT_EQ(other.TargetX, 100);
  Me().TeamState = 2;
  Me().PoseOn = 1;
  Me().LeaderId = 50;
  Receive(net::OtherWalk{50, 1, 10, 20}.Encode());
  EXPECT_EQ(Me().PoseOn, 0);
  EXPECT_EQ(other.TargetX, 10);
  EXPECT_EQ(other.TargetY, 20);
}

TEST_F(ServerMovesTest, ARelayedWalkOfAnotherPlayerWalksItsSearchedPath) {
  for (int32_t y = 0; y <= 12; ++y) Put(15, y, world::kObstacle);
  actors::THuman& other = InView(777, 3);
  other.InitSpeed();
  other.SetPosition(10 * 20 + 2, 10 * 20 + 15);
  other.LastMoveTick = clock.TickCount();
  ASSERT_TRUE(Receive(net::OtherWalk{777, 6, 402, 215}.Encode()));
  ASSERT_GE(other.PathLen, 3);
  EXPECT_EQ(other.Path[size_t(other.PathLen)], (TPoint{402, 215}));
  int32_t closest = 1000;
  for (int i = 0; i < 80; ++i) {
    Frames(1);
    if (other.MapX / 20 == 15) closest = std::min(closest, other.MapY / 20);
  }
  EXPECT_EQ((TPoint{other.MapX, other.MapY}), (TPoint{402, 215}));
  EXPECT_GT(closest, 12) << "it went round the wall";
}

TEST_F(ServerMovesTest, CorrectionMovesThePlayerInViewOrElseTheLocalPlayer) {
  actors::THuman& other = InView(50, 3);
  Receive(net::PositionCorrection{50, 40, 60}.Encode());
  EXPECT_EQ(other.TargetX, 40);
  EXPECT_EQ(other.TargetY, 60);
  EXPECT_EQ(Me().TargetX, 300) << "a player in view is corrected, not the local player";

  // Without a slot the local player is put there, whatever the id: its own
  // id has no slot, and no id is compared.
  struct Case {
    uint32_t Id;
    uint16_t X;
  };
  for (const Case c : {Case{kServerMovesMe, 41}, Case{99, 43}}) {
    SCOPED_TRACE(c.Id);
    Me().PathLen = 4;
    Receive(net::PositionCorrection{c.Id, c.X, 60}.Encode());
    EXPECT_EQ(Me().PathLen, 0);
    EXPECT_EQ(Me().MapX, c.X);
    EXPECT_EQ(Me().MapY, 60);
    EXPECT_EQ(Me().TargetX, c.X);
    EXPECT_EQ(Me().TargetY, 60);
    EXPECT_EQ(other.TargetX, 40);
  }
}

TEST_F(ServerMovesTest, StopOrderAndShortBodies) {
  Me().Standing = 0;
  Me().PathLen = 5;
  Receive(net::HaltOrder{3}.Encode());
  EXPECT_EQ(Me().WalkLocked, 3);
  EXPECT_EQ(Me().PathLen, 0);
  // Missing facing or mode bytes fault; a cut id reads 0.
  EXPECT_FALSE(Receive(std::string("\x06\x01\x32\x00\x00\x00", 6)));
  EXPECT_FALSE(Receive(std::string("\x06\x02", 2)));
  EXPECT_EQ(std::count_if(Log.begin(), Log.end(), [](const std::string& l) { return l.find("error: ") != l.npos; }), 2);
  EXPECT_TRUE(Receive(std::string("\x06\x03\x01\x02", 4)));
  EXPECT_EQ(Me().Id, static_cast<int32_t>(kServerMovesMe)) << "a correction never changes the id";
}

}  // namespace
}  // namespace player
