// The per-frame movement of player-like persons, driven by the actor
// manager's tick on an open map: the trail, the party walking behind its
// leader, the main partner, the far jump of another player, the walk reports
// of the local player and the server's stop order.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "net/control_fields.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/players.h"
#include "player/walks/server_moves.h"
#include "seams/player_scene.h"
#include "testkit/widget_harness.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

class PlayerMoveQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override {
    Pairs.push_back(std::to_string(uint8_t(body[0])) + "/" + std::to_string(uint8_t(body[1])));
  }
  std::vector<std::string> Pairs;
};

class MoveTest : public ::testing::Test {
 protected:
  MoveTest() : clock(1000, 46000.0), scoped(clock), world(surface) {
    world.CreateMap("", {});
    Map().Width = Map().Height = 18000;
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    Map().SetViewOrigin(0, 0);  // the view centre is (400, 300)
    shell.ControlBlock = &control;
    actors::InstallPeopleSeams(seams_, world, [] { return nullptr; });
    manager = actors::HumManage();
    InstallPlayerSeams(seams_, *manager);
    connect.SetOutgoingSink(&queue);
    net::RegisterRoadMessages(connect);
    net::RegisterPlayMessages(connect);
    RegisterServerMoves(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    platform::Randomize(7);
    Me().Id = 700;
    Me().InitSpeed();
    StandAt(Me(), 400, 300);
  }
  ~MoveTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  world::TMap& Map() { return *world.Map(); }
  TPlayer& Me() { return LocalPlayerOf(*manager); }
  TPlayers& Other(int32_t slot, int32_t id) {
    auto& p = dynamic_cast<TPlayers&>(manager->EnsurePlayer(slot));
    manager->SetPlayerId(slot, id);
    manager->UpdateCount();
    p.InitSpeed();
    return p;
  }
  void StandAt(actors::THuman& p, int32_t x, int32_t y) {
    p.SetPosition(x, y);
    p.PathLen = p.PathPos = 0;
    p.LastMoveTick = clock.TickCount();
  }
  // A far target: the player jumps there on the next frame.
  void JumpTo(TPlayers& p, int32_t x, int32_t y) {
    p.TargetX = x;
    p.TargetY = y;
    p.Standing = 0;
    Frame();
  }
  // One frame of the actor manager, 30 ms after the last.
  void Frame() {
    clock.Advance(30);
    manager->TickAll();
  }

  platform::TestClock clock;
  platform::ScopedClock scoped;
  platform::Surface surface{800, 600};
  world::TWorld world;
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  base::ServiceSet seams_;
  actors::THumManage* manager = nullptr;
  net::ControlFields control;
  PlayerMoveQueue queue;
  net::TFConnect connect;
};

TEST_F(MoveTest, TheTrailTakesAPointEvery20Pixels) {
  TPlayers& p = Other(1, 500);
  StandAt(p, 400, 300);
  p.Trail.fill({400, 300});
  const struct {
    TPoint At;
    bool Shifts;
  } cases[] = {{{419, 300}, false}, {{420, 300}, true}, {{439, 319}, false}, {{439, 280}, true}, {{419, 281}, true}};
  for (const auto& c : cases) {
    const TPoint before = p.Trail[0], second = p.Trail[1];
    StandAt(p, c.At.X, c.At.Y);
    Frame();
    if (c.Shifts) {
      EXPECT_EQ(p.Trail[0], c.At) << c.At.X << "," << c.At.Y;
      EXPECT_EQ(p.Trail[1], before);
    } else {
      EXPECT_EQ(p.Trail[0], before) << c.At.X << "," << c.At.Y;
      EXPECT_EQ(p.Trail[1], second);
    }
  }
}

// Member k of a walking leader gets a one-step path to trail point k (the
// leader's own point while he drives a vehicle); a standing leader moves
// nobody.
TEST_F(MoveTest, PartyMemberKWalksToTrailPointK) {
  TPlayers& leader = Other(1, 500);
  TPlayers& second = Other(2, 600);
  StandAt(leader, 500, 300);
  StandAt(second, 300, 300);
  leader.TeamState = 1;
  leader.TeamMemberCount = 2;
  leader.TeamMembers[1] = {600, 2};
  leader.TeamMembers[2] = {700, 0};  // the local player
  for (int32_t i = 0; i < kTrailPoints; ++i) leader.Trail[static_cast<size_t>(i)] = {500 - 20 * i, 300};

  leader.TeamState = 1;
  leader.Standing = 0;
  leader.TargetX = 560;
  leader.UpdateMove();
  EXPECT_EQ(second.PathLen, 2);
  EXPECT_EQ(second.PathPos, 0);
  EXPECT_EQ(second.Path[2], (TPoint{480, 300}));
  EXPECT_EQ(Me().PathLen, 2);
  EXPECT_EQ(Me().Path[2], (TPoint{460, 300}));

  leader.VehicleState = 2;
  leader.Standing = 0;
  leader.UpdateMove();
  EXPECT_EQ(second.Path[2], (TPoint{leader.MapX, leader.MapY}));

  StandAt(second, 300, 300);
  leader.VehicleState = 0;
  StandAt(leader, 500, 300);
  leader.UpdateMove();
  EXPECT_EQ(second.PathLen, 0) << "a standing leader leaves his members where they are";

  // Through the frames the member walks there.
  leader.TargetX = 560;
  leader.Standing = 0;
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_TRUE(leader.Standing);
  EXPECT_EQ(second.MapX, leader.Trail[1].X);
  EXPECT_EQ(second.MapY, leader.Trail[1].Y);
}

TEST_F(MoveTest, ATargetOutsideTheBoxAroundTheViewCentreMakesThePlayerJump) {
  const struct {
    int32_t Dx, Dy;
    bool Jumps;
  } cases[] = {{799, 0, false}, {800, 0, true}, {-800, 0, true}, {0, 599, false}, {0, 600, true}, {-300, -600, true}};
  for (const auto& c : cases) {
    TPlayers& p = Other(3, 900);
    StandAt(p, 400, 300);
    p.TargetX = 400 + c.Dx;
    p.TargetY = 300 + c.Dy;
    p.Standing = 0;
    Frame();
    const bool there = p.MapX == 400 + c.Dx && p.MapY == 300 + c.Dy && p.Standing;
    EXPECT_EQ(there, c.Jumps) << c.Dx << "," << c.Dy;
    if (c.Jumps) {
      // Rows made after the jump stand where it scattered them.
      for (int32_t row = 0; row < kFollowerRows; ++row) {
        const actors::TFollowNpc& f = *p.FollowerRow(row);
        EXPECT_TRUE(f.MapX - p.MapX >= 0 && f.MapX - p.MapX < 30 && f.MapY - p.MapY >= 0 && f.MapY - p.MapY < 30)
            << "row " << row << " at " << f.MapX - p.MapX << "," << f.MapY - p.MapY;
        EXPECT_EQ(f.Path[2], p.Trail[static_cast<std::size_t>(row)]);
      }
    }
    manager->RemovePlayer(3);
  }
}

// The jump lands once: the frames after it leave the person and its followers
// where they landed (no new scatter), until the target moves or the person has
// been near the view again.
TEST_F(MoveTest, AFarJumpLandsOnceUntilTheTargetOrTheViewMoves) {
  TPlayers& p = Other(5, 950);
  StandAt(p, 400, 300);
  JumpTo(p, 1400, 300);
  const auto landed = p.Trail;
  const TPoint partner{p.FollowerRow(0)->MapX, p.FollowerRow(0)->MapY};
  platform::ScriptRandom(std::vector<int32_t>(64, 29));  // a new scatter would put every point at +29
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(p.Trail, landed);
  EXPECT_EQ((TPoint{p.FollowerRow(0)->MapX, p.FollowerRow(0)->MapY}), partner);
  EXPECT_EQ(p.Action, 8) << "still the landing pose";
  Map().SetViewOrigin(100, 50);  // the view moves, the target stays far
  Frame();
  EXPECT_EQ(p.Trail, landed);
  ASSERT_NE(Map().ViewX, 0);
  EXPECT_EQ((TPoint{p.ScreenX, p.ScreenY}), (TPoint{1400 - Map().ViewX, 300 - Map().ViewY}))
      << "its screen point follows the view";
  Map().SetViewOrigin(0, 0);

  JumpTo(p, 1400, 340);
  EXPECT_EQ(p.Trail[3], (TPoint{1429, 369})) << "a new far target jumps again";

  Map().SetViewOrigin(1000, 40);  // near it for a frame
  Frame();
  Map().SetViewOrigin(0, 0);
  platform::ScriptRandom(std::vector<int32_t>(64, 3));
  Frame();
  EXPECT_EQ(p.Trail[3], (TPoint{1403, 343})) << "far again after being near: jumps again";
  platform::ScriptRandom({});
}

// Another player's row made only when first needed starts as a row made up
// front stands after the same steps: far jumps (the last one's scatter and
// pose) and the rows hidden outside the main partner.
TEST_F(MoveTest, ARowMadeLateMatchesOneMadeUpFront) {
  struct Figure {
    int32_t MapX, MapY, TargetX, TargetY;
    TPoint Path2;
    uint8_t WalkFacing, Action, ActionRow, Shown, PosePhase, FrameNo, Present;
    int32_t PathPos;
    bool operator==(const Figure&) const = default;
  };
  const std::function<void(TPlayers&)> steps[] = {
      [](TPlayers&) {},
      [this](TPlayers& p) { JumpTo(p, 1400, 300); },
      [this](TPlayers& p) {
        JumpTo(p, 1400, 300);
        p.WalkFacing = 3;
        p.StartPose(26, 255);
        JumpTo(p, 1400, 1200);
      },
      [](TPlayers& p) { p.ShowMainPartnerOnly(); },
      [this](TPlayers& p) {
        p.ShowMainPartnerOnly();
        JumpTo(p, 400, 1200);
        Frame();
      },
  };
  int32_t slot = 10;
  for (std::size_t n = 0; n < std::size(steps); ++n) {
    std::array<std::array<Figure, kFollowerRows>, 2> seen{};
    for (const bool upFront : {true, false}) {
      platform::Randomize(11);
      TPlayers& p = Other(++slot, 900);
      StandAt(p, 400, 300);
      if (upFront)
        for (int32_t row = 0; row < kFollowerRows; ++row) {
          ASSERT_NE(p.FollowerRow(row), nullptr);
        }
      steps[n](p);
      for (int32_t row = 0; row < kFollowerRows; ++row) {
        if (!upFront) {
          ASSERT_EQ(p.Followers[static_cast<std::size_t>(row)], nullptr) << "case " << n;
        }
        const actors::TFollowNpc& f = *p.FollowerRow(row);
        seen[upFront][static_cast<std::size_t>(row)] = {f.MapX,       f.MapY,    f.TargetX,   f.TargetY, f.Path[2],
                                                        f.WalkFacing, f.Action,  f.ActionRow, f.Shown,   f.PosePhase,
                                                        f.FrameNo,    f.Present, f.PathPos};
      }
      manager->RemovePlayer(slot);
    }
    for (std::size_t row = 0; row < kFollowerRows; ++row)
      EXPECT_TRUE(seen[0][row] == seen[1][row]) << "case " << n << " row " << row;
  }
}

TEST_F(MoveTest, TheLocalMemberJumpsAlongWithItsLeader) {
  TPlayers& leader = Other(4, 900);
  Me().TeamState = 2;
  Me().LeaderId = 900;
  StandAt(leader, 400, 300);
  leader.TargetX = 3000;
  leader.TargetY = 1000;
  leader.Standing = 0;
  Frame();
  EXPECT_EQ(Me().MapX, 3000);
  EXPECT_EQ(Me().TargetY, 1000);
  EXPECT_EQ(Me().PathLen, 2);
  EXPECT_EQ(Me().PathPos, 2);
  EXPECT_EQ(Me().ScreenX, 3000 - Map().ViewX);
  EXPECT_EQ(Me().ScreenY, 1000 - Map().ViewY);
  EXPECT_NE(Map().ViewX, 0) << "the view follows";
}

TEST_F(MoveTest, AStandingPlayerTakesItsStandRowButKeepsItsPose) {
  TPlayers& p = Other(6, 990);
  StandAt(p, 400, 300);
  p.SetAction(0);
  p.ActionRow = 6;  // walking east
  Frame();
  EXPECT_EQ(p.Action, 8);
  EXPECT_EQ(p.ActionRow, 14) << "standing, still facing east";
  p.StartPose(26, 255);
  const uint8_t posed = p.ActionRow;
  Frame();
  EXPECT_EQ(p.ActionRow, posed);
}

TEST_F(MoveTest, TheMainPartnerWalksToTrailPointTwoOrStaysWithItsRider) {
  TPlayers& p = Other(5, 950);
  StandAt(p, 400, 300);
  p.MainPartnerRow = 1;
  p.FollowerRow(1)->Id = 20101;
  p.Trail.fill({400, 300});
  p.Trail[2] = {370, 280};
  p.UpdateMove();
  EXPECT_EQ(p.Followers[1]->Path[2], (TPoint{370, 280}));
  EXPECT_EQ(p.Followers[1]->PathLen, 2);
  p.Followers[1]->PathLen = 0;
  p.Terrain = 2;  // on water the partner is carried along
  p.UpdateMove();
  EXPECT_EQ(p.Followers[1]->MapX, p.MapX);
  EXPECT_EQ(p.Followers[1]->PathLen, 0);
}

// The partner making items at the home stays at its utensil when the player
// is placed elsewhere; the other partners are placed around him.
TEST_F(MoveTest, PlacingThePlayerLeavesTheMakingPartnerAtItsUtensil) {
  for (int32_t row = 1; row <= 2; ++row) {
    actors::TFollowNpc* f = Me().FollowerRow(row);
    ASSERT_NE(f, nullptr);
    f->SetPosition(100, 100);
  }
  Me().WorkingPartnerRow = 2;
  Me().PlaceWithPartners(1000, 900);
  EXPECT_NEAR(Me().Followers[1]->MapX, 1000, 30);
  EXPECT_NEAR(Me().Followers[1]->MapY, 900, 30);
  EXPECT_EQ(Me().Followers[2]->MapX, 100);
  EXPECT_EQ(Me().Followers[2]->MapY, 100);
}

// Each waypoint taken sends one walk report while a walk-to order runs, and
// none otherwise; walk reports outside the city scenes end by themselves.
TEST_F(MoveTest, TheLocalPlayerReportsEachWaypointOnlyWhileAskedTo) {
  const struct {
    bool AutoWalk, WalkReport;
    uint16_t Scene;
    std::size_t Reports;
  } cases[] = {{true, false, 10001, 2}, {false, false, 10001, 0}, {false, true, 61001, 2}, {false, true, 10001, 0}};
  for (const auto& c : cases) {
    queue.Pairs.clear();
    StandAt(Me(), 400, 300);
    Me().AutoWalk = c.AutoWalk;
    Me().WalkReport = c.WalkReport;
    Me().SceneNo = c.Scene;
    Me().PathLen = 3;
    Me().Path[2] = {420, 300};
    Me().Path[3] = {440, 300};
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(queue.Pairs, std::vector<std::string>(c.Reports, "6/1")) << c.AutoWalk << c.WalkReport << c.Scene;
    EXPECT_EQ(Me().MapX, 440);
  }
}

TEST_F(MoveTest, TheStopOrderAnswersOnlyWhileWalking) {
  seams::PlayerScene& seam = base::Service<seams::PlayerScene>();
  seam.HaltWalk(3);
  EXPECT_EQ(Me().WalkLocked, 3);
  EXPECT_TRUE(queue.Pairs.empty());
  Me().Standing = 0;
  Me().PathLen = 5;
  Me().PathPos = 2;
  Me().MapX = 450;
  Me().ActionRow = 5;
  seam.HaltWalk(0);
  EXPECT_EQ(queue.Pairs, std::vector<std::string>{"6/2"});
  EXPECT_EQ(Me().WalkLocked, 0);
  EXPECT_EQ(Me().PathLen, 0);
  EXPECT_EQ(Me().PathPos, 0);
  EXPECT_EQ(Me().TargetX, 450);
  EXPECT_EQ(Me().StandAction, 5);
  seam.HaltWalk(0);
  EXPECT_EQ(queue.Pairs, std::vector<std::string>{"6/2"}) << "stopped: a second order answers nothing";
  // Through the wire: 6/2 with its lock byte.
  queue.Pairs.clear();
  Me().Standing = 0;
  ASSERT_TRUE(connect.DispatchMsg(std::string("\x06\x02\x01", 3)));
  EXPECT_EQ(queue.Pairs, std::vector<std::string>{"6/2"});
  EXPECT_EQ(Me().WalkLocked, 1);
}

}  // namespace
}  // namespace player
