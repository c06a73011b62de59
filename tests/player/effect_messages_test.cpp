// The effect messages reach the manager's local player or the player of the
// table they name, and the walk orders end the player's work through its
// seam, with the real seams of the actors and the player installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/organisation_messages.h"
#include "net/messages/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "player/effect_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/players.h"
#include "seams/player.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace player::test {
namespace {

class Queue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Connects three parts by hand: the actor manager with its local player, the message handlers on
// connect_, and queue_ for what the player sends. A test feeds bytes into DispatchMsg or calls the
// seam, then reads the fields of Local() or the queued bodies.
class EffectMessagesTest : public ::testing::Test {
 protected:
  EffectMessagesTest() {
    // The manager is fetched after the actors' seams are installed, and the player's seams are
    // built on it. Local() may be used only once manager_ is set.
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    manager_ = actors::HumManage();
    InstallPlayerSeams(seams_, *manager_);
    RegisterEffectMessages(connect_);
    net::RegisterOrganisationMessages(connect_);
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    // Messages that name a person find the local player by this id, so 77 in a body means Local().
    Local().Id = 77;
  }
  ~EffectMessagesTest() override {
    // The global connection pointer leads to a member, so it is cleared before connect_ is
    // destroyed.
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  TPlayer& Local() { return LocalPlayerOf(*manager_); }

  platform::TestClock clock_{5000};
  platform::ScopedClock scopedClock_{clock_};
  testkit::LogCapture log_;
  platform::Surface surface_{800, 600};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  actors::THumManage* manager_ = nullptr;
  net::TFConnect connect_;
  Queue queue_;
};

TEST_F(EffectMessagesTest, TheAuraMessageStartsAndLengthensTheLocalPlayersAura) {
  connect_.DispatchMsg(net::BareBody{net::MsgItem, 38}.Encode());
  EXPECT_TRUE(Local().AuraActive);
  EXPECT_EQ(Local().AuraDuration, 60000u);
  // The clock stands still between the two messages, so the second adds its full 60000 ms to the
  // first: 60000 + 60000 = 120000.
  connect_.DispatchMsg(net::BareBody{net::MsgItem, 38}.Encode());
  EXPECT_EQ(Local().AuraDuration, 120000u);
}

TEST_F(EffectMessagesTest, TheFireworkMessageStartsTheRocketOverThePersonItNames) {
  actors::THuman& other = manager_->EnsurePlayer(5);
  // Slot and id differ on purpose: the player sits in slot 5 but the message names 99, so a lookup
  // by slot would miss it.
  manager_->SetPlayerId(5, 99);
  manager_->UpdateCount();
  // The table hands out the general actor type, while the rocket fields belong to the player type;
  // the assertion stops the test before a null result is used.
  auto* otherPlayer = dynamic_cast<TBasePlayer*>(&other);
  ASSERT_NE(otherPlayer, nullptr);
  struct Case {
    std::string body;
    bool local, table;
  };
  const Case cases[] = {
      {net::RocketFirework{77, 1, 2}.Encode(), true, false},
      {net::RocketFirework{99, 2, 0}.Encode(), false, true},
      {net::RocketFirework{1234, 1, 1}.Encode(), false, false},             // nobody in view
      {net::RocketFirework{77, 1, 2}.Encode().substr(0, 7), false, false},  // cut before the burst byte
  };
  for (const Case& c : cases) {
    // Cleared for each case, or the rocket started by the first body would still read as on in the
    // two that must start nothing.
    Local().RocketOn = otherPlayer->RocketOn = false;
    Local().FireworkInUse = false;
    connect_.DispatchMsg(c.body);
    EXPECT_EQ(Local().RocketOn, c.local) << c.body.size();
    EXPECT_EQ(Local().FireworkInUse, c.local);
    EXPECT_EQ(otherPlayer->RocketOn, c.table);
  }
  // Only the first case starts the local rocket, so this still reads the position set there.
  EXPECT_EQ(Local().RocketX, Local().MapX);
}

TEST_F(EffectMessagesTest, WalkOrdersEndTheWorkThroughThePlayersSeam) {
  Local().VillageJobKind = 2;
  seams::LocalPlayer& seam = base::Service<seams::LocalPlayer>();
  seam.CancelOrgSelections();
  // The first call ends the work and sends the order; the second finds no work left, so the queue
  // holds one body, not two.
  seam.CancelOrgSelections();
  ASSERT_EQ(queue_.Bodies.size(), 1u);
  // The explicit length 2 fixes the expected body at exactly two bytes, 0x27 = 39 and 0x32 = 50.
  EXPECT_EQ(queue_.Bodies[0], std::string("\x27\x32", 2));  // 39/50
}

TEST_F(EffectMessagesTest, TheSceneChangeRestartsTheTeleportWhileItsRequestIsPending) {
  seams::LocalPlayer& seam = base::Service<seams::LocalPlayer>();
  EXPECT_FALSE(seam.TeleportEffectFlag());
  Local().BeginTeleportEffect(false);
  EXPECT_TRUE(seam.TeleportEffectFlag());
  // Called while the flag is still up from the departure begun above, and it turns that effect
  // into an arrival.
  seam.BeginTeleportEffect(1, 0);
  EXPECT_TRUE(Local().TeleportArrival);
  Local().VehicleItemId = 48006;
  // The seam's fuel item is read from the player's VehicleItemId.
  EXPECT_EQ(seam.FuelItem(), 48006);
}

}  // namespace
}  // namespace player::test
