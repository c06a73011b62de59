// 101 on the wire: the scene effect holds the receive queue, so the body the
// server sends after it waits until transition 17 ends and releases it.
#include <gtest/gtest.h>

#include <string>

#include "base/service.h"
#include "connection_fixture.h"
#include "platform/devices/surface.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "shell/scene/transitions.h"
#include "world/map_object.h"
#include "world/scene_effect.h"
#include "world/world_objects.h"

namespace shell {
namespace {

// In a listed scene, in its form, well inside a 400 by 1000 map.
struct InsidePlayer final : seams::PlayerValues, seams::PlayerScene {
  uint16_t Scene() override { return 58002; }
  TPoint MapPosition() override { return {200, 500}; }
  bool InRobotForm() override { return true; }
};

// The transitions' view of the game: in the world, in that listed scene, the
// hold being the control block's.
struct Game final : TTransitionServices {
  explicit Game(TFCtrl& ctrl) : ctrl_(ctrl) {}
  bool InWorld() override { return true; }
  uint16_t PlayerScene() override { return 58002; }
  bool IsListedSceneUsable(uint16_t) override { return true; }
  uint8_t RecvHold() override { return ctrl_.RecvHold; }
  void SetRecvHold(uint8_t value) override { ctrl_.RecvHold = value; }
  TFCtrl& ctrl_;
};

struct Shell final : seams::RoadShell {
  explicit Shell(TScreenTransitions& transitions) : transitions_(transitions) {}
  void StartTransition(uint8_t kind) override { transitions_.StartTransition(kind); }
  TScreenTransitions& transitions_;
};

class SceneEffectWireTest : public ConnectionFixture {
 protected:
  SceneEffectWireTest() {
    world_.CreateMap("", {});
    world_.Map()->Width = 400;
    world_.Map()->Height = 1000;
    world::RegisterSceneEffect(protocol_, world_);
  }
  platform::Surface screen_{120, 80};
  platform::Surface surface_{8, 8};
  world::TWorld world_{surface_};
  Game game_{ctrl_};
  TScreenTransitions transitions_{screen_, game_};
  InsidePlayer player_;
  Shell shell_{transitions_};
  base::ScopedService<seams::PlayerValues> usePlayerValues_{player_};
  base::ScopedService<seams::PlayerScene> usePlayerScene_{player_};
  base::ScopedService<seams::RoadShell> useShell_{shell_};
};

TEST_F(SceneEffectWireTest, TheNextBodyWaitsUntilTheTransitionEnds) {
  Start(testkit::LoopbackScript().SendFrames({std::string(1, char(net::MsgSceneEffect)), Body(7)}));
  ASSERT_TRUE(RunFrames([&] { return transitions_.TransitionKind == 17; })) << Transcript();
  EXPECT_EQ(ctrl_.RecvHold, 1);
  // One step of the transition a frame; the held body stays queued meanwhile.
  int steps = 0;
  ASSERT_TRUE(RunFrames([&] {
    if (transitions_.TransitionKind == 17) {
      EXPECT_TRUE(handled_.empty()) << "dispatched during step " << steps;
      transitions_.Transition();
      ++steps;
    }
    return !handled_.empty();
  })) << Transcript();
  EXPECT_GT(steps, 1);
  EXPECT_EQ(handled_, std::vector<std::string>{Body(7)});
  EXPECT_EQ(ctrl_.RecvHold, 0);
  EXPECT_EQ(transitions_.TransitionKind, 2) << "the fade-in follows in a listed scene";
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace shell
