// The server's word on people at utensils and at work, over the real actor
// manager: the local player and a player in view stand up, leave training,
// fish, gather and dig as each message says, and nobody else is touched.
#include "housing/utensils/actor_utensil_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "sent_bodies.h"
#include "tests/actors/sprite_support.h"
#include "world/world_objects.h"

namespace housing {
namespace {

// The fixture gives kMe to the local player and kOther to actor 2. kStranger is never entered in
// the manager, so a message naming it must change nobody.
constexpr int32_t kMe = 1001, kOther = 5000, kStranger = 7000;

// Each test passes a raw body to the connection, whose handlers act on the people of the real
// actor manager; the test then reads the actors' fields, and the sink shows whether anything was
// sent back.
class ActorUtensilMessages : public ::testing::Test {
 protected:
  // The house gets a lambda rather than a pointer because people is still null here: Me() may be
  // called only after the body below has set it.
  ActorUtensilMessages() : house({{}, {}, {}, {}, {}, {}, [this] { return &Me(); }}) {
    // The order matters: the people seams go in before the manager is asked for, and the player
    // seams are built on that manager.
    actors::InstallPeopleSeams(seams, map, [] { return nullptr; });
    people = actors::HumManage();
    player::InstallPlayerSeams(seams, *people);
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
    Me().Id = kMe;
    // Other() dereferences slot 2 unchecked, so the slot has to exist before any test runs.
    people->EnsurePlayer(2);
    people->SetPlayerId(2, kOther);
    people->UpdateCount();
  }
  // The globals are cleared while house and connect still exist, since members are destroyed only
  // after this body; the next test then finds no dangling pointer.
  ~ActorUtensilMessages() override {
    SetHousing(nullptr);
    net::SetFConnect(nullptr);
  }
  player::TPlayer& Me() { return player::LocalPlayerOf(*people); }
  actors::THuman& Other() { return *people->Player(2); }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  // Both fields must agree: an Action number left behind with PoseOn at 0 does not count as a
  // pose.
  static bool Posed(const actors::THuman& h, uint8_t pose) { return h.PoseOn == 1 && h.Action == pose; }
  void Unposed() {
    for (actors::THuman* h : {static_cast<actors::THuman*>(&Me()), &Other()}) h->PoseOn = 0, h->Action = 0;
  }

  // Declaration order carries lifetimes: map is built on surface, and connect, which holds a
  // pointer to sink, is destroyed before it.
  actors::test::FakeWorld world;
  platform::Surface surface{16, 16};
  world::TWorld map{surface};
  base::ServiceSet seams;
  actors::THumManage* people = nullptr;
  THousing house;
  testing::Sink sink;
  net::TFConnect connect;
};

// Starts an item group body; the caller appends the fields in wire order and ends with Take().
net::BodyWriter Item(uint8_t sub) { return net::BodyWriter(net::MsgItem, sub); }

// The local player stands whether or not a mode byte follows the id, while a player in view stands
// only if Seated was set.
TEST_F(ActorUtensilMessages, StandingUpLeavesTheSeatOnlyOfWhoIsSeated) {
  struct Case {
    const char* what;
    std::string body;
    bool otherSeated;
    bool meStands, otherStands;
  };
  const Case cases[] = {
      {"the player, with a mode", Item(74).U32(kMe).U8(2).Take(), false, true, false},
      {"the player, without", Item(74).U32(kMe).Take(), false, true, false},
      {"a seated player in view", Item(74).U32(kOther).U8(1).Take(), true, false, true},
      {"a player in view not seated", Item(74).U32(kOther).U8(1).Take(), false, false, false},
      {"nobody here", Item(74).U32(kStranger).Take(), true, false, false},
  };
  for (const Case& c : cases) {
    Unposed();
    // Every field that standing up clears starts non-zero in each case, so both a missed clear and
    // a clear on the wrong actor show up.
    Me().Seated = 1, Me().SeatUtensil = 12, Me().PlayerUtensilInUse = 12, Me().Bathing = 1, Me().WorkUtensilNo = 12;
    Other().Seated = c.otherSeated ? 1 : 0, Other().Bathing = 1, Other().WorkUtensilNo = 12;
    ASSERT_TRUE(Receive(c.body)) << c.what;
    EXPECT_EQ(Me().Seated, c.meStands ? 0 : 1) << c.what;
    EXPECT_EQ(Me().SeatUtensil, c.meStands ? 0 : 12) << c.what;
    EXPECT_EQ(Me().PlayerUtensilInUse, c.meStands ? 0 : 12) << c.what;
    EXPECT_EQ(Me().Bathing, c.meStands ? 0 : 1) << c.what;
    EXPECT_EQ(Posed(Me(), 12), c.meStands) << c.what;
    EXPECT_EQ(Me().WorkUtensilNo, c.meStands ? 0 : 12) << c.what;
    // In the row of the unseated player Other keeps 12 and goes on bathing: without a seat to
    // leave, the message changes nothing on him.
    EXPECT_EQ(Other().WorkUtensilNo, c.otherStands ? 0 : 12) << c.what << ": the utensil in use goes with the seat";
    // Only the stranger's row expects 1 here: the seated player named has stood up, and the
    // unseated one began at 0.
    EXPECT_EQ(Other().Seated, c.otherSeated && !c.otherStands ? 1 : 0) << c.what;
    EXPECT_EQ(Other().Bathing, c.otherStands ? 0 : 1) << c.what;
    EXPECT_EQ(Posed(Other(), 12), c.otherStands) << c.what;
  }
  EXPECT_TRUE(sink.Bodies.empty()) << "the server's word is not answered";
}

// Each message goes to Other first and then to the player, with a check in between that the one
// not named kept his state.
TEST_F(ActorUtensilMessages, TrainingLeftAndFishingFollowTheActor) {
  Me().WorkUtensilNo = 9, Other().WorkUtensilNo = 9;
  ASSERT_TRUE(Receive(Item(76).U32(kOther).Take()));
  EXPECT_EQ(Other().WorkUtensilNo, 0);
  EXPECT_EQ(Me().WorkUtensilNo, 9);
  ASSERT_TRUE(Receive(Item(76).U32(kMe).Take()));
  EXPECT_EQ(Me().WorkUtensilNo, 0);

  Unposed();
  ASSERT_TRUE(Receive(Item(123).U32(kOther).U8(3).Take()));
  EXPECT_EQ(Other().Fishing, 1);
  EXPECT_EQ(Other().FishSpot, 3);
  EXPECT_FALSE(Posed(Other(), 46)) << "only the player casts by the server's word";
  EXPECT_EQ(Me().Fishing, 0);
  // A non-zero slot is set by hand so that the 0 expected after 122 proves a clear. The byte 5 of
  // message 123 lands in both FishSpot and FishingRodState.
  Me().FishingRodSlot = 14;
  ASSERT_TRUE(Receive(Item(123).U32(kMe).U8(5).Take()));
  EXPECT_EQ(Me().Fishing, 1);
  EXPECT_EQ(Me().FishSpot, 5);
  EXPECT_EQ(Me().FishingRodState, 5);
  EXPECT_TRUE(Posed(Me(), 46));

  ASSERT_TRUE(Receive(Item(122).U32(kOther).Take()));
  EXPECT_EQ(Other().Fishing, 0);
  EXPECT_EQ(Me().Fishing, 1);
  ASSERT_TRUE(Receive(Item(122).U32(kMe).Take()));
  EXPECT_EQ(Me().Fishing, 0);
  EXPECT_EQ(Me().FishingRodSlot, 0);
  EXPECT_EQ(Me().FishingRodState, 0);
  // Nothing resets the poses between 123 and 122, so pose 46 can only have been ended by the
  // message itself.
  EXPECT_FALSE(Posed(Me(), 46)) << "the player stands up from the water";
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(ActorUtensilMessages, ListsGatherAndDigForEveryoneNamed) {
  // The 0 between the two ids names nobody and must not end the list: Other, who comes after it,
  // still has to stop gathering.
  const std::string both = [](uint8_t sub) { return Item(sub).U32(kMe).U32(0).U32(kOther).Take(); }(137);
  Me().AutoGathering = 1, Me().NpcRestIndex = 4, Other().AutoGathering = 1;
  ASSERT_TRUE(Receive(both));
  EXPECT_EQ(Me().AutoGathering, 0);
  EXPECT_EQ(Me().NpcRestIndex, 0);
  EXPECT_EQ(Other().AutoGathering, 0);

  // Message 137 has just cleared this index, so it is set again; the 4 expected below shows that
  // 138 leaves the player alone though it names him.
  Me().NpcRestIndex = 4;
  ASSERT_TRUE(Receive(Item(138).U32(kMe).U32(kOther).Take()));
  EXPECT_EQ(Other().AutoGathering, 1);
  EXPECT_EQ(Me().AutoGathering, 0) << "the player starts gathering by his own hand";
  EXPECT_EQ(Me().NpcRestIndex, 4);

  // Poses are cleared first so that 46 on both actors comes from 233, which, unlike 138, acts on
  // the local player too.
  Unposed();
  ASSERT_TRUE(Receive(Item(233).U32(kMe).U32(kOther).Take()));
  for (actors::THuman* h : {static_cast<actors::THuman*>(&Me()), &Other()}) {
    EXPECT_EQ(h->Digging, 1);
    EXPECT_TRUE(Posed(*h, 46));
  }
  // Only Other is named: he goes from pose 46 to pose 8, and the player keeps digging.
  ASSERT_TRUE(Receive(Item(234).U32(kOther).Take()));
  EXPECT_EQ(Other().Digging, 0);
  EXPECT_TRUE(Posed(Other(), 8));
  EXPECT_EQ(Me().Digging, 1);
}

// A visitor's pointer over the utensil the house's owner is using is the
// plain one: the utensil manager names the owner, another player in view.
TEST_F(ActorUtensilMessages, TheOwnerInViewUsingTheUtensilIsTheNamedPlayersUse) {
  THousingServices services({});
  Other().WorkUtensilNo = 12;
  // Only Other is given a utensil. The answer is true just for him as owner with 12 hovered;
  // another utensil, 0, no owner, the local player as owner and an owner out of view all give
  // false.
  const struct {
    uint32_t Owner;
    uint16_t Hovered;
    bool Uses;
  } cases[] = {{kOther, 12, true}, {kOther, 13, false}, {kOther, 0, false},
               {kMe, 12, false},   {0, 12, false},      {kStranger, 12, false}};
  for (const auto& c : cases) {
    services.House.Utensils.HouseOwnerId = c.Owner;
    EXPECT_EQ(services.NamedPlayerUsesUtensil(c.Hovered), c.Uses) << c.Owner << " " << c.Hovered;
  }
}

// While the give-up question is open the bag's tent question waits: a second
// question is not stacked, nor the question's job renamed.
TEST_F(ActorUtensilMessages, TheGiveUpQuestionIsTheRequestTheTentWaitsFor) {
  THousingServices services({});
  EXPECT_FALSE(services.UtensilRequestPending());
  // This count is the only thing changed between the two checks, so it alone turns the answer to
  // true.
  services.House.Jobs.GiveUpCount = 1;
  EXPECT_TRUE(services.UtensilRequestPending());
}

}  // namespace
}  // namespace housing
