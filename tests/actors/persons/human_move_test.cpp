// A person's movement on the test clock, its facing, the frame clock and the
// hop, against a real map and the installed actor manager.
#include <gtest/gtest.h>

#include <memory>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "base/service.h"
#include "local_record_fake.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/shell.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace actors {
namespace {

// Drives person records through Tick, UpdateMove and NextFrame on a clock that moves only when a
// test moves it, so distances and frame changes come out as exact numbers. MoveTest builds a map
// and installs the actor manager; a test then places a person, sets its target and LastMoveTick,
// advances the clock and ticks. The local player's map position is derived from his screen
// position and the view, while other persons' screen positions follow from their map positions.
// HoldForm supplies the answer to whether the walk is being held. The facing, ride pose and hop
// tests work on bare records.
class HoldForm final : public seams::MainForm {
 public:
  bool HoldWalk() override { return Hold; }
  bool Hold = false;
};

class MoveTest : public ::testing::Test {
 protected:
  MoveTest() : clock(1000, 46000.0), scoped(clock), world(surface), form_(form) {
    world.CreateMap("", {});
    Map().Width = Map().Height = 4000;
    InstallPeopleWithLocalRecord(seams_, world, [] { return nullptr; });
    // Fetched only after the install above, which is what puts a manager in place.
    manager = HumManage();
  }
  world::TMap& Map() { return *world.Map(); }
  THuman& Local() { return manager->LocalPlayer(); }
  // Another player at a map point, heading for a target.
  THuman& Walker(int32_t x, int32_t y, int32_t tx, int32_t ty) {
    THuman& p = manager->EnsurePlayer(1);
    p.InitSpeed();
    p.SetPosition(x, y);
    p.TargetX = tx, p.TargetY = ty;
    p.Standing = 0;
    p.LastMoveTick = clock.TickCount();
    return p;
  }

  // Declaration order matters: `scoped` refers to `clock`, `world` to `surface` and `form_` to
  // `form`. Members are destroyed in reverse, so each goes before the one it refers to.
  platform::TestClock clock;
  platform::ScopedClock scoped;
  platform::Surface surface{800, 600};
  world::TWorld world;
  HoldForm form;
  base::ScopedService<seams::MainForm> form_;
  base::ServiceSet seams_;
  THumManage* manager = nullptr;
};

TEST(HumanFacing, FacingToFollowsTheDiagonalBand) {
  struct Case {
    int32_t dx, dy;
    uint8_t facing;
  };
  // Facings run anticlockwise from 0 for up: 2 is left, 4 down, 6 right, and the odd ones are the
  // diagonals between. An offset of (10, 20) still counts as diagonal, but (10, 21) is already
  // straight down.
  const Case cases[] = {{1, 1, 5},    {100, -25, 6}, {10, 20, 5}, {10, 21, 4}, {-10, 20, 3}, {-10, -20, 1},
                        {10, -20, 7}, {-100, 25, 2}, {0, 50, 4},  {0, -1, 0},  {-4, 0, 2},   {4, 0, 6}};
  THuman h;
  for (const Case& c : cases) EXPECT_EQ(h.FacingTo(100, 100, 100 + c.dx, 100 + c.dy), c.facing) << c.dx << "," << c.dy;
  // Row 13 is action 8 plus facing 5. With no direction to take, FacingTo answers the whole row,
  // not just the 5.
  h.ActionRow = 13;
  EXPECT_EQ(h.FacingTo(100, 100, 100, 100), 13) << "a target on the position keeps the row";
  h.MapX = h.TargetX = 7;
  h.FaceTarget();
  EXPECT_EQ(h.ActionRow, 13);
}

TEST(HumanFacing, DiagonalFacingKeepsTheFacingOnOneRowOrColumn) {
  THuman h;
  h.ActionRow = 12;  // standing, facing 4
  // Only the signs of the two differences count here. If either is zero there is no diagonal, and
  // the facing part of row 12, which is 4, is the answer.
  EXPECT_EQ(h.DiagonalFacing(0, 0, 5, 5), 5);
  EXPECT_EQ(h.DiagonalFacing(0, 0, 5, -5), 7);
  EXPECT_EQ(h.DiagonalFacing(0, 0, -5, 5), 3);
  EXPECT_EQ(h.DiagonalFacing(0, 0, -5, -5), 1);
  EXPECT_EQ(h.DiagonalFacing(0, 0, 5, 0), 4);
  EXPECT_EQ(h.DiagonalFacing(0, 0, 0, -9), 4);
  h.FaceDiagonalPoint(h.MapX, h.MapY + 30);
  EXPECT_EQ(h.ActionRow, 12);
  // A point straight to the left is facing 2, so row 12 (8 + 4) becomes 10 (8 + 2).
  h.FacePoint(h.MapX - 30, h.MapY);
  EXPECT_EQ(h.ActionRow, 10) << "the action is kept, the facing turns";
}

TEST(HumanRidePose, TheVehiclesKindChoosesTheRidingRowSet) {
  struct Case {
    uint8_t kind;
    // Both riding sets keep facing 4: 22 is 18 + 4 and 50 is 46 + 4. Kinds 0 and 19 lie outside
    // the ridden kinds and leave the row alone.
    uint8_t row;  // facing 4; 12 unchanged (standing)
  } cases[] = {{0, 12}, {1, 22}, {2, 50}, {12, 50}, {13, 22}, {14, 22}, {15, 50}, {17, 50}, {18, 22}, {19, 12}};
  for (const Case& c : cases) {
    THuman rider;
    TSpritePerson vehicle;
    vehicle.VehicleKind = c.kind;
    rider.Vehicle = &vehicle;
    rider.SetAction(8);
    // Written after SetAction, so each case starts from facing 4 whatever that call left in the
    // row.
    rider.ActionRow = 12;
    rider.SetRidePose();
    EXPECT_EQ(rider.ActionRow, c.row) << "kind " << int(c.kind);
  }
  THuman walker;
  walker.VehicleState = 2, walker.VehicleKind = 3, walker.ActionRow = 12;
  walker.SetRidePose();
  EXPECT_EQ(walker.ActionRow, 12) << "no vehicle object: nothing";
}

TEST_F(MoveTest, ThirtyMillisecondsMoveFivePixelsAndANearTargetIsSnapped) {
  THuman& p = Walker(100, 100, 200, 100);
  clock.Advance(30);
  p.Tick();
  EXPECT_EQ(p.MapX, 105);  // 0.16 x 30 = 4.8
  EXPECT_EQ(p.ScreenX, 105);
  EXPECT_EQ(p.Standing, 0);

  // The target is now 4 pixels away, less than the 5-pixel step. The person lands on 109 instead
  // of overshooting to 110, and the arrival clears the step and sets the standing action.
  p.TargetX = 109;
  clock.Advance(30);
  p.Tick();
  EXPECT_EQ(p.MapX, 109);
  EXPECT_EQ(p.StepX, 0);
  EXPECT_EQ(p.Standing, 1);
  EXPECT_EQ(p.Action, 8);
}

// Staff ids move at 0.24 whatever they ride.
class RidingHuman final : public THuman {
 public:
  double MountSpeedBonus() const override { return 0.04; }
};

TEST_F(MoveTest, StaffIdsTakeTheirBonusInPlaceOfMountAndVehicle) {
  struct Case {
    int32_t id;
    uint8_t kind;
    int32_t moved;  // in 30 ms
  };
  // Staff cover 0.24 x 30 = 7.2, so 7 pixels; others get 0.16 + 0.04 for the mount, 6 pixels.
  // Adding both bonuses would give 8. Id 501 and kind 3 show where the staff rule ends.
  const Case cases[] = {{100, 2, 7}, {500, 1, 7}, {4500100, 2, 7}, {501, 2, 6}, {100, 3, 6}};
  for (const Case& c : cases) {
    RidingHuman p;
    p.Id = c.id, p.Kind = c.kind, p.SlotCode = 5;
    p.TargetX = 1000;
    // The clock runs on from case to case, so each new record needs its own starting tick.
    p.LastMoveTick = clock.TickCount();
    clock.Advance(30);
    p.UpdateMove();
    EXPECT_EQ(p.StepX, c.moved) << c.id << " kind " << int(c.kind);
  }
}

// A vehicle object with its speed bonus.
class SpeedVehicle final : public THuman {
 public:
  explicit SpeedVehicle(double speed) : speed_(speed) {}
  double RideSpeed() const override { return speed_; }

 private:
  double speed_;
};

TEST_F(MoveTest, VehicleSpeedIsTheOwnVehiclesOrAsATeamMemberTheLeaders) {
  SpeedVehicle fast(0.04), slow(0.02);
  THuman& local = Local();
  local.Id = 700;
  THuman& leader = manager->EnsurePlayer(1);
  // LeaderId refers to a person by id, not by slot, so the ids have to be set before any team
  // lookup.
  manager->SetPlayerId(1, 800);
  THuman& member = manager->EnsurePlayer(2);
  manager->SetPlayerId(2, 801);
  manager->UpdateCount();
  EXPECT_EQ(local.VehicleSpeed(), 0);
  local.Vehicle = &slow;
  EXPECT_DOUBLE_EQ(local.VehicleSpeed(), 0.02);

  // The local player as a member moves at his leader's speed.
  local.TeamState = 2, local.LeaderId = 800;
  // His own vehicle still has 0.02, but as a member he takes the leader's value even when that is
  // zero.
  EXPECT_EQ(local.VehicleSpeed(), 0) << "a leader without a vehicle";
  leader.Vehicle = &fast;
  EXPECT_DOUBLE_EQ(local.VehicleSpeed(), 0.04);

  local.TeamState = 1;
  EXPECT_DOUBLE_EQ(leader.VehicleSpeed(), 0.04);
  // The member has no vehicle; the 0.02 comes from the local player, whose id is 700.
  member.TeamState = 2, member.LeaderId = 700;
  EXPECT_DOUBLE_EQ(member.VehicleSpeed(), 0.02) << "a member of the local player's team";
  // Leader 800 does have a vehicle, yet its speed is not passed on, because this member's leader
  // is not the local player.
  member.LeaderId = 800;
  EXPECT_EQ(member.VehicleSpeed(), 0) << "a member of another team";
  THuman stranger(-1);
  stranger.Id = 999, stranger.Vehicle = &fast;
  EXPECT_EQ(stranger.VehicleSpeed(), 0) << "not in view";

  // The walk step adds it: (0.16 + 0.04) x 30 ms.
  leader.TeamState = 0;
  leader.InitSpeed();
  leader.SetPosition(100, 100);
  leader.TargetX = 200, leader.Standing = 0, leader.LastMoveTick = clock.TickCount();
  clock.Advance(30);
  leader.Tick();
  EXPECT_EQ(leader.MapX, 106);
}

TEST_F(MoveTest, TheTickCountWrapsBetweenTwoUpdates) {
  THuman& p = Walker(100, 100, 200, 100);
  // Unsigned subtraction carries over the wrap: 14 - 0xFFFFFFF0 is 14 + 16 = 30 ms, so the step is
  // the usual 5 pixels.
  p.LastMoveTick = 0xFFFFFFF0u;
  clock.SetTick(14);  // 30 ms later
  p.Tick();
  EXPECT_EQ(p.MapX, 105);
}

TEST_F(MoveTest, NpcsAreShownWithTheMapsCentringOffset) {
  Map().OffsetX = 50, Map().OffsetY = 20;
  Map().ViewX = 10;
  THuman npc;
  npc.Kind = 3;
  // Position and target are equal, so Tick takes no step and only the conversion to screen
  // coordinates shows.
  npc.MapX = npc.TargetX = 300, npc.MapY = npc.TargetY = 200;
  npc.Tick();
  EXPECT_EQ(npc.ScreenX, 300 - 10 + 50);
  EXPECT_EQ(npc.ScreenY, 200 + 20);
  THuman other;
  other.Kind = 2;
  other.MapX = other.TargetX = 300, other.MapY = other.TargetY = 200;
  other.Tick();
  EXPECT_EQ(other.ScreenX, 290);
}

TEST_F(MoveTest, OnlyAnEvenGridByteBecomesTheTerrain) {
  // The walk step from (100, 100) lands in cell (6, 6), grid index 6 (the
  // path cell plus one rounds up at the cell's far edge).
  THuman& p = Walker(100, 100, 300, 100);
  p.Terrain = 0;
  Map().Columns = Map().CellsPerColumn = 100;
  // Byte 1 is odd, so the step leaves Terrain at 0; the even byte 2 set further down is taken
  // over.
  for (auto& column : Map().Grid) column.fill(1);  // obstacle under every step
  clock.Advance(30);
  p.Tick();
  EXPECT_EQ(p.Terrain, 0);
  for (auto& column : Map().Grid) column.fill(2);  // water
  clock.Advance(30);
  p.Tick();
  EXPECT_EQ(p.Terrain, 2);
  EXPECT_EQ(p.CellX, 105 / 20);
}

TEST_F(MoveTest, TheLocalPlayerStopsAtTheEdgeOnlyWhereTheViewDidNotScroll) {
  Map().Width = 800, Map().Height = 600;  // nothing to scroll
  THuman& me = Local();
  me.Id = 77;
  me.InitSpeed();
  // With the view at 0 the map position starts as 792. The 5-pixel step takes it to 797, but the
  // screen position is already within 10 pixels of 800 and stays. The next tick starts from 792
  // again, so the steps do not add up.
  me.ScreenX = 792, me.ScreenY = 300;
  me.TargetX = 900, me.TargetY = 300;
  me.Standing = 0;
  me.LastMoveTick = clock.TickCount();
  clock.Advance(30);
  me.Tick();
  EXPECT_EQ(me.ScreenX, 792) << "within 10 pixels of the edge";
  EXPECT_EQ(me.MapX, 797) << "the map position took the step";
  clock.Advance(30);
  me.Tick();
  EXPECT_EQ(me.MapX, 792 + 5) << "and follows the screen position again";

  // On a large map the view carries a diagonal step alone (mask 3).
  Map().Width = Map().Height = 4000;
  Map().ViewX = Map().ViewY = 1000;
  // Screen 400 plus view 1000 puts him at map x 1400, and the target lies 300 pixels further on
  // both axes, a true diagonal.
  me.ScreenX = 400, me.ScreenY = 300;
  me.TargetX = 1400 + 300, me.TargetY = 1300 + 300;
  clock.Advance(30);
  me.Tick();
  EXPECT_EQ(me.ScreenX, 400);
  EXPECT_EQ(me.ScreenY, 300);
  EXPECT_GT(Map().ViewX, 1000);
  EXPECT_GT(Map().ViewY, 1000);
  EXPECT_EQ(me.MapX, 1400) << "derived from the screen on the next tick";
}

TEST_F(MoveTest, OnlyTheLocalPlayerKeepsWalkingWhileThePointerIsHeld) {
  form.Hold = true;
  THuman& me = Local();
  me.Id = 77;
  me.InitSpeed();
  me.ScreenX = 400, me.ScreenY = 300;
  // Two pixels is less than one step, so without the hold he would arrive and stand, as the other
  // walker does.
  me.TargetX = 402, me.TargetY = 300;
  me.Standing = 0;
  me.LastMoveTick = clock.TickCount();
  THuman& other = Walker(100, 100, 102, 100);
  clock.Advance(30);
  me.Tick();
  other.Tick();
  EXPECT_EQ(me.Standing, 0);
  EXPECT_EQ(other.Standing, 1);

  // A window figure with the local player's id is never the own record.
  THuman figure(-2);
  figure.Id = 77;
  EXPECT_FALSE(figure.IsOwnRecord());
  EXPECT_TRUE(me.IsOwnRecord());
}

TEST_F(MoveTest, FramesStepByTheActionsPeriod) {
  struct Case {
    uint8_t standing, action;
    uint32_t period;
  };
  const Case cases[] = {{1, 8, 230}, {0, 0, 100}, {0, 38, 110}};
  for (const Case& c : cases) {
    THuman p;
    p.Standing = c.standing, p.Action = c.action, p.ActionRow = c.action;
    p.FrameCount = 4;
    p.FrameTime = clock.Now();
    uint8_t counter = 0;
    clock.Advance(c.period);
    // The period must be exceeded, not just reached: at exactly 230 ms the frame is still 0, and
    // one millisecond more moves it on.
    EXPECT_EQ(p.NextFrame(counter, 255, 0), 0) << c.period << " ms are not yet more than the period";
    clock.Advance(1);
    EXPECT_EQ(p.NextFrame(counter, 255, 0), 1) << int(c.action);
  }
}

// A ridden follower takes its figure's pace (look 10: 50 ms) only while its
// rider walks; standing riders and unridden followers keep the action's.
TEST_F(MoveTest, ARiddenFollowerStepsAtItsFiguresPaceWhileItsRiderWalks) {
  struct Case {
    uint8_t mounted, riderStanding;
    uint32_t period;
  };
  const Case cases[] = {{1, 0, 50}, {1, 1, 100}, {0, 0, 100}};
  for (const Case& c : cases) {
    TFollowNpc mount(1, 0);
    mount.Kind = kFollowerKind;
    mount.LookNo = 10;
    mount.Mounted = c.mounted;
    mount.Standing = 0;
    mount.FrameCount = 4;
    mount.FrameTime = clock.Now();
    // The follower takes its rider's state from the local player's record.
    Local().Standing = c.riderStanding;
    uint8_t counter = 0;
    clock.Advance(c.period);
    EXPECT_EQ(mount.NextFrame(counter, 255, 0), 0) << c.period;
    clock.Advance(1);
    EXPECT_EQ(mount.NextFrame(counter, 255, 0), 1) << int(c.mounted) << "/" << int(c.riderStanding);
  }
}

TEST_F(MoveTest, AHeldPoseShowsFrameZeroThenStaysOnFrameOne) {
  THuman p;
  p.Action = 26, p.ActionRow = 27;
  p.FrameCount = 6;
  p.FrameTime = clock.Now();
  uint8_t counter = 0;
  EXPECT_EQ(p.NextFrame(counter, 255, 0), 0);
  // The first call shows frame 0 and leaves PosePhase at its starting 255; the phase becomes 1
  // once the pose has moved on.
  EXPECT_EQ(p.PosePhase, 255);
  for (int i = 0; i < 3; ++i) {
    clock.Advance(300);
    // The row has six frames, yet repeated calls 300 ms apart never go past frame 1.
    EXPECT_EQ(p.NextFrame(counter, 255, 0), 1);
  }
  EXPECT_EQ(p.PosePhase, 1);
  p.FightState = 1;  // in a fight the pose row rests on frame 0
  clock.Advance(300);
  EXPECT_EQ(p.NextFrame(counter, 255, 0), 0);
}

TEST(HumanHop, TheHopPeaksAt83Pixels) {
  THuman p;
  p.Hopping = 1;
  p.HopLength = 100;
  p.MapX = 0, p.TargetX = 50;  // the middle of the hop
  p.ScreenY = 400;
  p.HopStep();
  EXPECT_EQ(p.HopHeight, 83);
  EXPECT_EQ(p.ScreenY, 400 - 83);
  // HopBaseY keeps the screen height from before the lift, since ScreenY itself is overwritten
  // with 317.
  EXPECT_EQ(p.HopBaseY, 400);
  // With HopSkip set, another HopStep leaves ScreenY at 317; taking the height off a second time
  // would give 234.
  p.HopSkip = 1;
  p.HopStep();
  EXPECT_EQ(p.ScreenY, 400 - 83);
}

}  // namespace
}  // namespace actors
