// Vehicle objects: kinds from their items, seating a leader's party, getting
// off, the rows and front layer, the layers drawn under and over a rider and
// the parked vehicle, against the actor manager's table and flat-colour sets.
#include "player/traffic/traffic_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "gamedb/rules/rule_predicates.h"
#include "player/player.h"
#include "player/players.h"
#include "testkit/golden_image.h"
#include "tests/actors/sprite_support.h"

namespace player {
namespace {

// Runs vehicle objects against the actor manager that the fixture installs globally. A test
// registers the people a vehicle must find, fills the vehicle from an item id with SetVehicle,
// then boards, seats, unseats or asks for rows. Owners and team members are looked up by id in
// that manager, so someone never registered counts as out of view. SetVehicle has to come before
// boarding, because the seat count, class and front layer come from the item.
constexpr int32_t kFigure = 6100;

// The manager the vehicles find their owners and members in, with a vehicle
// item of each id written into the world's item records.
class VehicleTest : public actors::test::SpriteTest {
 protected:
  // The manager is reached through a global pointer, so it is set here and cleared in the
  // destructor body, which runs before the manager member itself is destroyed.
  VehicleTest() {
    actors::SetHumManage(&manager);
    for (int32_t id = 48001; id <= 48019; ++id) actors::test::PutWord(world.Item(id), 22, kFigure);
    world.Item(1001);  // a known item that is no vehicle
  }
  ~VehicleTest() override { actors::SetHumManage(nullptr); }

  // Another player in view with that id.
  actors::THuman& InView(int32_t slot, int32_t id) {
    // Slot and id are different keys: teams and vehicles name a person by id, while RemovePlayer
    // takes the slot.
    actors::THuman& p = manager.EnsurePlayer(slot);
    manager.SetPlayerId(slot, id);
    manager.UpdateCount();
    return p;
  }

  actors::THumManage manager;
};

TEST_F(VehicleTest, TheItemGivesKindFigureSeatsSpeedAndLayers) {
  struct Case {
    int32_t item;
    uint8_t kind, capacity, moveClass;
    double speed;
    bool front;
  } cases[] = {
      {48007, 1, 2, 1, 0.03, true},   {48008, 2, 1, 1, 0.02, false}, {48010, 4, 2, 2, 0.03, false},
      {48016, 4, 2, 2, 0.03, false},  {48013, 13, 1, 3, 0.06, true}, {48015, 15, 1, 2, 0, true},
      {48018, 17, 4, 3, 0.04, false}, {48019, 18, 2, 1, 0.03, true},
  };
  // Each case gets a fresh vehicle, so no value can carry over from the row before. Kinds are not
  // an offset from the item id: 48010 and 48016 both give kind 4.
  for (const Case& c : cases) {
    KP_TTrafficTool v(0);
    ASSERT_TRUE(v.SetVehicle(700, c.item)) << c.item;
    EXPECT_EQ(v.Kind, kVehicleObjectKind);
    EXPECT_EQ(v.Id, c.item);
    EXPECT_EQ(v.VehicleOwnerId, 700);
    EXPECT_EQ(v.VehicleKind, c.kind) << c.item;
    EXPECT_EQ(v.RideKind, c.kind);
    EXPECT_EQ(v.VehicleFigure, uint32_t(kFigure));
    EXPECT_EQ(v.RiderCapacity, c.capacity) << c.item;
    EXPECT_EQ(v.MoveClass, c.moveClass) << c.item;
    EXPECT_DOUBLE_EQ(v.SpeedBonus, c.speed) << c.item;
    EXPECT_EQ(v.DrawsFrontLayer, c.front) << c.item;
  }

  KP_TTrafficTool v(0);
  // Set beforehand, so that a SetVehicle that cleared the flag would show.
  v.DrawsFrontLayer = true;
  ASSERT_TRUE(v.SetVehicle(700, 1001));
  EXPECT_EQ(v.VehicleKind, 0);
  EXPECT_TRUE(v.DrawsFrontLayer) << "kind 0 leaves the front layer as it was";
  EXPECT_EQ(v.RiderCapacity, 0);
  // 48020 is one past the last vehicle record the fixture writes. The call passes owner 900, so a
  // refusal that had already stored part of its arguments would show: id 1001 and owner 700 must
  // both survive.
  for (int32_t bad : {0, 65536, 48020}) {
    EXPECT_FALSE(v.SetVehicle(900, bad)) << bad;
    EXPECT_EQ(v.Id, 1001) << "item " << bad << " cannot become a vehicle";
    EXPECT_EQ(v.VehicleOwnerId, 700);
  }
}

TEST_F(VehicleTest, TheLocalPlayerIsMadeWithAVehicleObjectOfItsOwn) {
  TPlayer me(0);
  // Vehicle is the pointer in use and OwnVehicle the holder; for the local player both lead to the
  // same object from construction on.
  auto* own = dynamic_cast<KP_TTrafficTool*>(me.Vehicle);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(me.OwnVehicle.get(), own);
  EXPECT_EQ(own->SlotCode, 0);
  EXPECT_EQ(own->Kind, kVehicleObjectKind);
  EXPECT_FALSE(own->Placed);
  EXPECT_EQ(own->VehicleKind, 0);
  me.SetRidePose();
  EXPECT_EQ(me.Action, 0) << "kind 0 gives no riding pose";
}

TEST_F(VehicleTest, CapacityTwoSeatsTheFirstOfThreeMembersAndPutsTheOthersOff) {
  TPlayers leader(0);
  leader.Id = 700, leader.TeamState = 1, leader.TeamMemberCount = 3;
  // Member entries are used from index 1, and a member's seat is his index plus 1, as the leader
  // has seat 1. With capacity 2, index 1 gets seat 2, while indexes 2 and 3 would need seats 3 and
  // 4 and are put off.
  leader.TeamMembers[1].Id = 701, leader.TeamMembers[2].Id = 702, leader.TeamMembers[3].Id = 703;
  actors::THuman& first = InView(1, 701);
  actors::THuman& second = InView(2, 702);
  actors::THuman& third = InView(3, 703);
  // Both start as riders with a vehicle, an item and no shadow, so being put off has something to
  // undo in every field checked below.
  for (actors::THuman* m : {&second, &third}) {
    GiveVehicle(*m);
    m->VehicleState = 2, m->Seat = 3, m->VehicleItemId = 48007, m->ShadowOn = 0;
  }
  KP_TTrafficTool& vehicle = GiveVehicle(leader);
  ASSERT_TRUE(vehicle.SetVehicle(700, 48007));
  // Boarding a leader seats his party as well; no separate SeatRiders call is needed.
  vehicle.BoardRider(leader);

  EXPECT_EQ(leader.VehicleState, 2);
  EXPECT_EQ(leader.Seat, 1);
  EXPECT_EQ(first.VehicleState, 2);
  EXPECT_EQ(first.Seat, 2);
  EXPECT_EQ(first.VehicleItemId, 48007);
  // A seated member rides an object of his own, filled with the leader's item, owner id and
  // settings. Only PassengerId tells whose copy it is.
  auto* copy = dynamic_cast<KP_TTrafficTool*>(first.Vehicle);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &vehicle);
  EXPECT_EQ(copy->Id, 48007);
  EXPECT_EQ(copy->VehicleOwnerId, 700);
  EXPECT_EQ(copy->PassengerId, 701u);
  EXPECT_EQ(copy->VehicleKind, 1);
  EXPECT_EQ(copy->RiderCapacity, 2);
  EXPECT_DOUBLE_EQ(copy->SpeedBonus, 0.03);
  EXPECT_TRUE(copy->DrawsFrontLayer);
  // Putting a member off also drops his vehicle object, and both pointers must end null so that
  // none is left to a freed object.
  for (actors::THuman* off : {&second, &third}) {
    EXPECT_EQ(off->VehicleState, 0) << off->Id;
    EXPECT_EQ(off->Seat, 0);
    EXPECT_EQ(off->VehicleItemId, 0);
    EXPECT_EQ(off->ShadowOn, 1);
    EXPECT_EQ(off->Vehicle, nullptr);
    EXPECT_EQ(off->OwnVehicle, nullptr);
    EXPECT_EQ(off->Action, 8);
  }
  EXPECT_EQ(vehicle.PassengerId, 0u) << "the last member was put off";

  // Four seats: the three members take seats 2, 3 and 4.
  ASSERT_TRUE(vehicle.SetVehicle(700, 48011));
  // The seating can be repeated while the leader rides. The two members put off before have no
  // vehicle now and are given one again.
  vehicle.SeatRiders(leader);
  EXPECT_EQ((std::vector<int>{first.Seat, second.Seat, third.Seat}), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(vehicle.PassengerId, 703u);

  vehicle.UnseatPassengers(leader);
  for (actors::THuman* m : {&first, &second, &third}) EXPECT_EQ(m->VehicleState, 0) << m->Id;
  EXPECT_EQ(leader.VehicleState, 2) << "the leader rides on";
}

TEST_F(VehicleTest, MembersOutOfViewAreSkipped) {
  TPlayers leader(0);
  leader.Id = 700, leader.TeamState = 1, leader.TeamMemberCount = 2;
  // Nobody is registered with id 999, so the first entry finds no one. Member 2 still gets seat 2
  // + 1 = 3, not the free seat 2.
  leader.TeamMembers[1].Id = 999, leader.TeamMembers[2].Id = 702;
  actors::THuman& second = InView(2, 702);
  KP_TTrafficTool& vehicle = GiveVehicle(leader);
  ASSERT_TRUE(vehicle.SetVehicle(700, 48011));
  vehicle.SeatRiders(leader);
  EXPECT_EQ(second.Seat, 3) << "member 2 keeps his place in the order";
  EXPECT_EQ(vehicle.PassengerId, 702u);
}

TEST_F(VehicleTest, BoardingKeepsASetSeatAndTakesTheRidingRowsAndTheVehiclesClass) {
  actors::THuman& rider = manager.LocalPlayer();
  rider.Id = 700;
  rider.SetAction(8);
  // A row is the action plus the facing: 8 + 4 = 12 here, and 46 + 4 = 50 after boarding a kind 4
  // vehicle, so the facing is kept.
  rider.ActionRow = 12;  // standing, facing 4
  // A seat of 0 would become 1 on boarding; one already set must stay.
  rider.Seat = 3;
  KP_TTrafficTool& vehicle = GiveVehicle(rider);
  ASSERT_TRUE(vehicle.SetVehicle(700, 48010));  // kind 4: the second row set, a water vehicle
  vehicle.BoardRider(rider);
  EXPECT_EQ(rider.Seat, 3);
  EXPECT_EQ(rider.VehicleState, 2);
  EXPECT_EQ(rider.ActionRow, 50);
  EXPECT_EQ(rider.VehicleTravel, 2);

  // The target differs from the place, so the checks below show that getting off moves the target
  // to where the rider is. TargetY is never set here, so its 500 can only come from MapY.
  rider.MapX = 400, rider.MapY = 500, rider.TargetX = 900;
  vehicle.GetOff(rider);
  EXPECT_EQ(rider.VehicleState, 0);
  EXPECT_EQ(rider.Seat, 0);
  EXPECT_EQ(rider.ShadowOn, 1);
  EXPECT_EQ(rider.VehicleTravel, 0);
  EXPECT_EQ(rider.TargetX, 400);
  EXPECT_EQ(rider.TargetY, 500);
  EXPECT_EQ(rider.Vehicle, &vehicle) << "the vehicle messages free it";
}

TEST_F(VehicleTest, ALeaderGettingOffPutsHisPassengersOff) {
  TPlayers leader(0);
  leader.Id = 700, leader.TeamState = 1, leader.TeamMemberCount = 1;
  leader.TeamMembers[1].Id = 701;
  actors::THuman& member = InView(1, 701);
  KP_TTrafficTool& vehicle = GiveVehicle(leader);
  ASSERT_TRUE(vehicle.SetVehicle(700, 48007));
  vehicle.BoardRider(leader);
  ASSERT_EQ(member.VehicleState, 2);
  // Unlike the leader, who keeps his vehicle object after GetOff, a passenger loses his at once.
  vehicle.GetOff(leader);
  EXPECT_EQ(member.VehicleState, 0);
  EXPECT_EQ(member.OwnVehicle, nullptr);
}

TEST_F(VehicleTest, RowsFollowTheOwnersStandAndKinds1And18HideTheFrontWhenTurnedAway) {
  actors::THuman& owner = InView(1, 700);
  // This vehicle is not attached to anyone; it finds its owner through id 700 alone.
  KP_TTrafficTool vehicle(0);
  ASSERT_TRUE(vehicle.SetVehicle(700, 48007));
  // The facing comes from the vehicle's own row, the choice of row set from the owner's Standing:
  // 8 + 4 = 12 standing, 4 otherwise.
  vehicle.ActionRow = 22;  // facing 4
  owner.Standing = 1;
  EXPECT_EQ(vehicle.BodyRow(), 12);
  owner.Standing = 0;
  EXPECT_EQ(vehicle.FrontRow(), 4);

  struct Case {
    int32_t item;
    uint8_t ownerRow;
    bool front;
  } cases[] = {{48007, 24, false}, {48007, 26, true}, {48007, 19, false}, {48019, 20, false},
               {48019, 21, true},  {48009, 24, true}, {48008, 26, false}};
  // HasFrontLayer goes by the owner's row, as the vehicle's stays at 22 throughout. Row 24 hides
  // the front of kind 1 but not that of item 48009, and item 48008 has no front layer in any row.
  for (const Case& c : cases) {
    ASSERT_TRUE(vehicle.SetVehicle(700, c.item));
    owner.ActionRow = c.ownerRow;
    EXPECT_EQ(vehicle.HasFrontLayer(), c.front) << c.item << " row " << int(c.ownerRow);
  }
  // Takes the slot, not the id 700. The owner reference must not be used after this.
  manager.RemovePlayer(1);
  EXPECT_FALSE(vehicle.HasFrontLayer()) << "no owner in view";
  EXPECT_EQ(vehicle.BodyRow(), 0);
}

TEST_F(VehicleTest, CopyRidePoseOnlyFromARidingLeaderInView) {
  actors::THuman& leader = InView(1, 700);
  leader.VehicleState = 2, leader.TeamState = 1;
  leader.ActionRow = 50, leader.Action = 46, leader.ScreenX = 10, leader.ScreenY = 20;
  leader.MapX = 110, leader.MapY = 120;
  actors::THuman figure;
  CopyRidePose(leader, figure);
  EXPECT_EQ(figure.ActionRow, 50);
  EXPECT_EQ(figure.ScreenX, 10);
  EXPECT_EQ(figure.MapY, 120);

  // He is a riding team leader like the first, so only the failed lookup in the manager can stop
  // the copy.
  actors::THuman stranger(-1);
  stranger.Id = 701, stranger.VehicleState = 2, stranger.TeamState = 1, stranger.ScreenX = 99;
  CopyRidePose(stranger, figure);
  EXPECT_EQ(figure.ScreenX, 10) << "a leader not in view gives nothing";
  leader.TeamState = 2;
  // Changed so that a wrongly made copy would show as 55 instead of 10.
  leader.ScreenX = 55;
  CopyRidePose(leader, figure);
  EXPECT_EQ(figure.ScreenX, 10) << "only a team leader";
}

}  // namespace
}  // namespace player
