// The aura (23/38) and the rocket firework (23/148) from the loopback server
// through the real dispatcher to the local player.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "connection_fixture.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/scene/effect_messages.h"
#include "wire_body.h"
#include "world/world_objects.h"

namespace shell {
namespace {

using testkit::LoopbackScript;

class PlayerEffectsWireTest : public ConnectionFixture {
 protected:
  PlayerEffectsWireTest() {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterRoadMessages(protocol_);
    net::RegisterPlayMessages(protocol_);
    player::RegisterEffectMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    player::InstallPlayerSeams(seams_, *actors::HumManage());
    me_ = &player::LocalPlayerOf(*actors::HumManage());
    me_->Id = 77;
  }
  ~PlayerEffectsWireTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  platform::Surface surface_{64, 64};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  player::TPlayer* me_ = nullptr;
};

// A second 23/38 while the aura runs lengthens it to 120 s from the first.
TEST_F(PlayerEffectsWireTest, TwoAuraMessagesMakeOneLongerAura) {
  Start(LoopbackScript().Send(Wire(23, 38).Body()).Send(Wire(23, 38).Body()));
  ASSERT_TRUE(RunFrames([&] { return me_->AuraDuration == 120000u; })) << Transcript();
  EXPECT_TRUE(me_->AuraActive);
  EXPECT_EQ(ErrorLines(), 0u);
}

// 23/148 naming the player starts its rocket and holds further fireworks;
// one naming nobody in view changes nothing.
TEST_F(PlayerEffectsWireTest, TheRocketFireworkStartsOverThePlayerItNames) {
  Start(
      LoopbackScript().Send(Wire(23, 148).U32(1234).U8(1).U8(2).Body()).Send(Wire(23, 148).U32(77).U8(2).U8(0).Body()));
  ASSERT_TRUE(RunFrames([&] { return me_->RocketOn; })) << Transcript();
  EXPECT_TRUE(me_->FireworkInUse);
  EXPECT_EQ(me_->RocketBurstOffset, 100) << "kind 2 bursts lower";
  EXPECT_EQ(ErrorLines(), 0u);
}

// 20/34's previous scene is the one the arrival title is judged against.
TEST_F(PlayerEffectsWireTest, TheEventScenesMessageSetsThePreviousScene) {
  me_->LastScene = 10101;
  Start(LoopbackScript().Send(Wire(20, 34).U16(10187).U16(5).Body()));
  ASSERT_TRUE(RunFrames([&] { return me_->LastScene != 10101; })) << Transcript();
  EXPECT_EQ(me_->LastScene, 10187);
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace shell
