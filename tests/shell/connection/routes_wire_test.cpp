// The hot springs, the timed effect list and the guided routes from the
// loopback server through the real dispatcher to the local player, with the
// client's answers checked byte for byte.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "connection_fixture.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/missions/route_messages.h"
#include "net/messages/player/timed_effect_messages.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/timed_effects.h"
#include "player/walks/routes.h"
#include "wire_body.h"
#include "world/world_objects.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

class RoutesWireTest : public ConnectionFixture {
 protected:
  RoutesWireTest() {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterItemMessages(protocol_);
    net::RegisterActivityMessages(protocol_);
    player::RegisterTimedEffectMessages(protocol_);
    player::RegisterRouteMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    player::InstallPlayerSeams(seams_, *actors::HumManage());
    me_ = &player::LocalPlayerOf(*actors::HumManage());
    me_->Id = 77;
    me_->SceneNo = 10001;
  }
  ~RoutesWireTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  platform::Surface surface_{64, 64};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  player::TPlayer* me_ = nullptr;
};

// Leaving the hot spring by the server's word is answered with the bare 23/52.
TEST_F(RoutesWireTest, TheZoneLeftIsAnsweredWithTheLeavingReport) {
  me_->InHotSpring = 1;
  Start(LoopbackScript().Send(Wire(23, 121).Body()).Expect(BodyPattern::Exact(Wire(23, 52).Body())));
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_EQ(me_->InHotSpring, 0);
  EXPECT_EQ(ErrorLines(), 0u);
}

// A kind-2 step whose door plan fails toward 10081 asks for the route again
// with the step number.
TEST_F(RoutesWireTest, AStepTheDoorsCannotReachAsksForTheRouteAgain) {
  net::RouteTable table;
  table.Steps.push_back({1, {{10001, 400, 300}}, 0, 0});
  table.Steps.push_back({2, {{10001, 400, 300}, {10081, 555, 518}}, 1, 2});
  Start(LoopbackScript()
            .Send(table.Encode())
            .Send(Wire(88, 14).U8(2).U8(1).Body())
            .Expect(BodyPattern::Exact(Wire(88, 13).U8(2).Body())));
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_EQ(me_->RouteStepCount, 2);
  EXPECT_EQ(me_->Route[2].Points[2].X, 555);
  EXPECT_EQ(ErrorLines(), 0u);
}

// 66/1 then 66/2 fill the list; the record past slot 30 is not stored.
TEST_F(RoutesWireTest, TheTimedEffectListArrives) {
  Start(LoopbackScript()
            .Send(net::TimedEffectList{1, {{1, 700, 60.0}, {31, 701, 5.0}}, false}.Encode())
            .Send(net::TimedEffectList{2, {{2, 702, 30.0}}, false}.Encode()));
  ASSERT_TRUE(RunFrames([&] { return me_->TimedEffectCount == 2; })) << Transcript();
  EXPECT_EQ(me_->TimedEffects[2].EffectId, 702);
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace shell
