// 101 through its registered handler: where the transition starts and holds
// the receive queue after stopping the screen effect, and a fault after the
// hold releases it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "base/service.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "seams/crafting.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "testkit/control_form.h"
#include "testkit/receive.h"
#include "world/map_object.h"
#include "world/scene_effect.h"
#include "world/world_objects.h"

namespace world_test {
namespace {

// Stands in for the player behind both interfaces the handler asks. The defaults are a listed
// scene in robot form, so a test that sets just a suitable position gets a start.
struct RobotPlayer final : seams::PlayerValues, seams::PlayerScene {
  uint16_t SceneNo = 58002;  // a listed scene
  TPoint Position;
  bool Robot = true;
  uint16_t Scene() override { return SceneNo; }
  TPoint MapPosition() override { return Position; }
  bool InRobotForm() override { return Robot; }
};

// One recorder serves both interfaces, so `Calls` shows the order between them. `Started` holds
// the kinds of those transitions that got through.
struct Shell final : seams::RoadShell, seams::Crafting {
  std::vector<uint8_t> Started;
  std::vector<std::string> Calls;
  bool Fails = false;
  void StartTransition(uint8_t kind) override {
    Calls.push_back("transition");
    // The throw comes after the call is noted but before the kind is stored, so a failed attempt
    // appears in `Calls` and not in `Started`.
    if (Fails) throw RangeFault("transition");
    Started.push_back(kind);
  }
  void StopScreenEffect() override { Calls.push_back("stop screen effect"); }
};

class SceneEffectTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the fakes are already registered as services
  // when the handler is. The map gets its size directly, without loading a file.
  SceneEffectTest() {
    world.CreateMap("", {});
    world.Map()->Width = 400;
    world.Map()->Height = 1000;
    world::RegisterSceneEffect(connect, world);
  }
  ::testing::AssertionResult Receive() { return testkit::Receive(connect, {net::MsgSceneEffect}); }

  platform::Surface surface{8, 8};
  world::TWorld world{surface};
  net::TFConnect connect;
  net::ControlFields control;
  testkit::ScopedControl controlScope{control};
  RobotPlayer player;
  Shell shell;
  // These scopes are declared after the fakes they point to and are destroyed before them, so no
  // service is left pointing at a dead object.
  base::ScopedService<seams::PlayerValues> playerScopeValues{player};
  base::ScopedService<seams::PlayerScene> playerScopeScene{player};
  base::ScopedService<seams::RoadShell> shellScope{shell};
  base::ScopedService<seams::Crafting> effectScope{shell};
};

TEST_F(SceneEffectTest, StartsOnlyWellInsideTheMapOfAListedScene) {
  struct Case {
    const char* what;
    TPoint at;
    uint16_t scene;
    bool robot;
    uint8_t state;
    // The position must lie at least 200 pixels from the edges. At a width of 400 that leaves x =
    // 200 alone, and at a height of 1000 it leaves y from 200 to 800. Scene state 2 blocks the
    // start, state 1 does not.
    bool starts;
  } cases[] = {
      {"on a 400-px map exactly at x 200", {200, 500}, 58002, true, 0, true},
      {"199 px from the left edge", {199, 500}, 58002, true, 0, false},
      {"199 px from the right edge", {201, 500}, 58002, true, 0, false},
      {"200 px from the bottom", {200, 800}, 58002, true, 0, true},
      {"199 px from the top", {200, 199}, 58002, true, 0, false},
      {"a scene not listed", {200, 500}, 10101, true, 0, false},
      {"a listed scene outside its form", {200, 500}, 58002, false, 0, false},
      {"scene 11099 in any form", {200, 500}, 11099, false, 0, true},
      {"a cut-scene just ended", {200, 500}, 58002, true, 2, false},
      {"a cut-scene playing", {200, 500}, 58002, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.Started.clear();
    shell.Calls.clear();
    // A start leaves the hold at 1, so it is reset here; otherwise the next case that must not
    // start would see the old value.
    control.RecvHold = 0;
    player.Position = c.at;
    player.SceneNo = c.scene;
    player.Robot = c.robot;
    control.SceneState = c.state;
    EXPECT_TRUE(Receive());
    EXPECT_EQ(shell.Started, c.starts ? std::vector<uint8_t>{17} : std::vector<uint8_t>{});
    // The order matters: the running screen effect has to stop before the transition begins.
    const std::vector<std::string> calls = {"stop screen effect", "transition"};
    EXPECT_EQ(shell.Calls, c.starts ? calls : std::vector<std::string>{});
    EXPECT_EQ(control.RecvHold, c.starts ? 1 : 0);
  }
}

TEST_F(SceneEffectTest, AFaultAfterTheHoldReleasesIt) {
  player.Position = {200, 500};
  shell.Fails = true;
  EXPECT_FALSE(Receive()) << "the fault is the dispatcher's error line";
  EXPECT_EQ(control.RecvHold, 0);
  // The second message shows that the fault left nothing behind: the same handler starts normally
  // and takes the hold again.
  shell.Fails = false;
  EXPECT_TRUE(Receive());
  EXPECT_EQ(control.RecvHold, 1);
}

TEST_F(SceneEffectTest, NothingWithoutAMap) {
  // Freeing the world takes its map away. The message still counts as handled, but without a map
  // there are no edges to measure and nothing starts.
  world.Free();
  player.Position = {200, 500};
  EXPECT_TRUE(Receive());
  EXPECT_TRUE(shell.Started.empty());
  EXPECT_EQ(control.RecvHold, 0);
}

}  // namespace
}  // namespace world_test
