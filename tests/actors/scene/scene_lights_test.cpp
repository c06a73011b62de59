// The actor manager's scene lights: a firework point's five bursts and the
// list's cap, the light at NPC 38010 until it ends, and the camp light that
// shows while the camping player's labels do not.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/scene/scene_list.h"
#include "base/service.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "seams/player_values.h"
#include "sprite_support.h"
#include "testkit/bmp_writer.h"

namespace actors::test {
namespace {

// Answers the two player values these tests steer. Both are plain fields, so a test can change the
// scene or start camping between two frames.
struct CampingPlayer final : seams::PlayerValues {
  bool Camps = false;
  uint16_t SceneNo = 100;
  bool Camping() override { return Camps; }
  uint16_t Scene() override { return SceneNo; }
};

// Records the name labels and stall signs the overhead pass asks for, in call order; an empty log
// proves that the labels were hidden.
struct InfoLog final : TSceneDrawer {
  std::vector<std::string> Lines;
  void DrawInfo(THuman& p) override { Lines.push_back("info " + p.Name); }
  void DrawStallSign(THuman& p) override { Lines.push_back("stall " + p.Name); }
};

class SceneLights : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 200, kH = 200;
  SceneLights() : manager([this] { return &pictures; }) {
    pictures.SetBackBuffer(buffer.data());
    // The fourth value is the row length in bytes: 200 pixels of two bytes make 400.
    pictures.SetDXDraw({buffer.data(), kW, kH, kW * 2, {}});
    SetHumManage(&manager);
    manager.SetSceneDrawer(&log);
    world.Local = &manager.LocalPlayer();
  }
  ~SceneLights() override {
    SetHumManage(nullptr);
    // The random script is global, so numbers a test left unused must not reach the next test.
    platform::ScriptRandom({});
  }
  void Frame() {
    clock.Advance(61);
    manager.DrawFireworks();
  }

  platform::TestClock clock{0, 46000.0};
  // Declared ahead of the pictures and the manager, so that both are built and destroyed while the
  // test clock is installed.
  platform::ScopedClock scoped{clock};
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  std::array<uint16_t, kW * kH> buffer{};
  FakeWorld world;
  CampingPlayer player;
  base::ScopedService<seams::PlayerValues> playerSeam{player};
  THumManage manager;
  InfoLog log;
};

TEST_F(SceneLights, AFireworkPointBurstsFiveTimesThenLeavesTheList) {
  // Each burst moves the rocket 10 pixels right (r1 = 10, r2 = r3 = r4 = 0).
  platform::ScriptRandom({10, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0});
  manager.StartFirework(400, 300);
  // One start adds two entries, a rocket at x 400 + 6 and a flash at x 400.
  ASSERT_EQ(manager.Fireworks.size(), 2u);
  EXPECT_EQ(manager.Fireworks[0].MapX, 406);
  EXPECT_EQ(manager.Fireworks[1].MapY, 387);
  std::set<int32_t> counters, flashes;
  // The list is sampled before each frame, so the starting entries are seen too. The bound of 200
  // frames turns a list that never empties into a failure instead of a hang.
  for (int frame = 0; frame < 200 && !manager.Fireworks.empty(); ++frame) {
    for (const THumManage::TFirework& f : manager.Fireworks) {
      if (f.Rocket)
        counters.insert(f.Counter);
      else
        flashes.insert(f.MapX);
    }
    Frame();
  }
  EXPECT_TRUE(manager.Fireworks.empty());
  // Five counter values stand for five bursts; the 16 scripted numbers cover the four moves
  // between them, four numbers a move.
  EXPECT_EQ(counters, (std::set<int32_t>{76, 77, 78, 79, 80}));
  EXPECT_EQ(flashes, (std::set<int32_t>{400, 410, 420, 430, 440})) << "one flash 6 pixels left of each burst";
}

TEST_F(SceneLights, TheListIsCappedAndTheRestIsLogged) {
  int dropped = 0;
  platform::SetLogSink([&](platform::LogLevel, const std::string& line) {
    if (line.find("dropped") != std::string::npos) ++dropped;
  });
  // At two entries a start, the first 100 starts fill the 200 places and the last 20 log one
  // dropped line each.
  for (int i = 0; i < 120; ++i) manager.StartFirework(100 + i, 100);
  // The sink holds a reference to the local counter and must be gone before the test returns.
  platform::SetLogSink({});
  EXPECT_EQ(manager.Fireworks.size(), 200u);
  EXPECT_EQ(dropped, 20);
}

TEST_F(SceneLights, TheNpcEffectRunsOnceAtTheNpcsPlace) {
  manager.StartNpcEffect(150, 120);
  ASSERT_TRUE(manager.NpcEffectOn);
  EXPECT_EQ(manager.NpcEffectLight->PicName, "L10016");
  int frames = 0;
  while (manager.NpcEffectOn && frames < 100) {
    clock.Advance(101);
    manager.DrawNpcEffect();
    ++frames;
  }
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(manager.NpcEffectLight, nullptr);
}

// Scene 10136 draws its event NPCs and the castle emblem, and no light after
// them: the NPC's light waits there and runs its course in another scene.
TEST_F(SceneLights, SceneTenOneThreeSixShowsNoLightAfterItsList) {
  manager.StartNpcEffect(150, 120);
  // The order matters: 20 frames in 10136 outlast the 12 that end the light above, yet it is still
  // on and can then finish in scene 100.
  for (const uint16_t scene : {uint16_t{10136}, uint16_t{100}}) {
    SCOPED_TRACE(scene);
    player.SceneNo = scene;
    for (int frame = 0; frame < 20; ++frame) {
      clock.Advance(101);
      manager.DrawScene();
    }
    EXPECT_EQ(manager.NpcEffectOn, scene == 10136);
  }
}

TEST_F(SceneLights, CampingHidesTheLabelsButShowsTheCampLight) {
  testkit::BmpImage camp{6, 6, {}};
  for (int i = 0; i < 36; ++i) camp.Pixels.push_back({200, 100, 50});
  ASSERT_TRUE(pictures.AddFromStream(testkit::WriteBmp(camp), "Camp", "", 0, 1));
  THuman& me = manager.LocalPlayer();
  me.Name = "me", me.ScreenX = 100, me.ScreenY = 100;
  // The overhead pass walks the draw list, whose entries start at 1, so the local player is
  // entered there by hand.
  manager.DrawItems[1] = {0, kDrawLocalPlayer, 0};
  manager.DrawCount = 1;
  manager.DrawOverheadInfo();
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"info me", "stall me"}));
  EXPECT_EQ(buffer[size_t(97 * kW + 100)], 0) << "no camp light outside camping";
  player.Camps = true;
  log.Lines.clear();
  manager.DrawOverheadInfo();
  EXPECT_TRUE(log.Lines.empty());
  // Centred on the player, standing on its point.
  EXPECT_NE(buffer[size_t(94 * kW + 97)], 0);
  // The 6 x 6 picture covers x 97 to 102 and y 94 to 99 for a player at 100,100. These two corners
  // are painted, and the three points just outside stay zero.
  EXPECT_NE(buffer[size_t(99 * kW + 102)], 0);
  EXPECT_EQ(buffer[size_t(93 * kW + 100)], 0);
  EXPECT_EQ(buffer[size_t(100 * kW + 100)], 0);
  EXPECT_EQ(buffer[size_t(97 * kW + 103)], 0);
}

}  // namespace
}  // namespace actors::test
