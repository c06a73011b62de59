// The event manager's scene change: the map of the pending scene by the home
// mode, the player placed on it in the order the change resets him and the
// scene-bound managers, and the scene's events built again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene_events_fixture.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "world/map_object.h"

namespace events::test {
namespace {

using testkit::EveMember;

// The home mode picks the map for scene 63600 only among these cases; 11034 ignores it. Mode 7 has
// no map of its own and falls back to the scene number. Scene 30001 takes its map, 20, from the
// missions service registered above.
TEST(SceneMapTest, TheMapOfAPendingScene) {
  Dungeons dungeons;
  dungeons.DungeonScene = 30001;
  dungeons.DungeonId = 20;
  base::ScopedService<seams::Missions> scope{dungeons};
  struct Case {
    uint16_t Scene;
    uint8_t Mode;
    uint16_t Map;
  } cases[] = {
      {63600, 0, 10000}, {63600, 1, 10000}, {63600, 5, 10000}, {63600, 6, 10000}, {63600, 2, 10081},
      {63600, 3, 10083}, {63600, 4, 10138}, {63600, 7, 63600}, {30001, 0, 20},    {61001, 0, 10500},
      {61501, 0, 10500}, {61502, 0, 61502}, {11034, 3, 11034},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TEventManage::MapOfScene(c.Scene, c.Mode), c.Map) << c.Scene << " mode " << int(c.Mode);
}

// Each neighbour notes, when called, where the player stands and how far the
// change has gone.
class SceneChangeTest : public SceneEventsTest,
                        public seams::HousingLeisure,
                        public seams::HousingUtensils,
                        public seams::Missions {
 protected:
  SceneChangeTest() {
    world_.CreateMap("", world::TMapResources{});
    EveMember member;
    member.Npcs = {NpcAt(1, kGuard, 200, 200, {1})};
    member.Events = {EventOf(1, 1)};
    // The package has a member for 11035 only, with one NPC, so a role count of 1 later means that
    // this scene's events were built.
    Package({.Entries = {Entry(11035, testkit::WriteEveMember(member))}});
    M().EnterScene();  // the old scene: no member, the fallback loads nothing
  }
  // Read at the moment of the call, so each recorded line fixes how far the change had gone by
  // then.
  std::string Where() {
    return std::to_string(Me().MapX) + "," + std::to_string(Me().MapY) + " npcs " +
           std::to_string(M().Tables.RoleCount);
  }
  void ClearCabinsAndTowns() override { calls_.push_back("camps and towns cleared at " + Where()); }
  void RebuildEmptyUtensilLists() override { calls_.push_back("utensil lists at " + Where()); }
  void HideStageWindows() override { calls_.push_back("stage windows hidden at " + Where()); }
  void Change(uint16_t scene, int32_t x, int32_t y) {
    Me().SceneNo = scene;
    M().PendingScene = scene;
    M().PendingX = x;
    M().PendingY = y;
    M().LoadNewScene();
  }

  std::vector<std::string> calls_;
  testkit::TalkBoxes boxes_;
  testkit::LogCapture log_;
  // The fixture itself stands in for the three neighbours. These scopes come after calls_, so they
  // end before the list their callbacks write to is destroyed.
  base::ScopedService<seams::HousingLeisure> h1_{*this};
  base::ScopedService<seams::HousingUtensils> h2_{*this};
  base::ScopedService<seams::Missions> m_{*this};
};

TEST_F(SceneChangeTest, ThePlayerIsPlacedAndResetBeforeTheEventsAreBuilt) {
  // Everything the change should reset is first given a non-default value; otherwise the checks
  // below would pass without any reset.
  Me().PathLen = Me().PathPos = 4;
  Me().ClickTarget = 3;
  Me().Digging = 1;
  Me().AutoPlay.On = true;
  M().LastDoor = 2;
  boxes_.Talk.Show();
  Change(11035, 300, 320);
  // The position moves from 0,0 to 300,320 between the two calls while the role count stays 0: the
  // windows are hidden before the player is placed, and the camps are cleared after that but
  // before the events are built.
  EXPECT_EQ(calls_, (std::vector<std::string>{"stage windows hidden at 0,0 npcs 0",
                                              "camps and towns cleared at 300,320 npcs 0"}));
  EXPECT_FALSE(boxes_.Talk.Visible) << "the dialogue box is hidden";
  EXPECT_EQ(M().Tables.RoleCount, 1) << "the new scene's events";
  EXPECT_EQ((TPoint{Me().TargetX, Me().TargetY}), (TPoint{300, 320}));
  // Cells are 20 pixels: 300 / 20 = 15 and 320 / 20 = 16.
  EXPECT_EQ((TPoint{Me().CellX, Me().CellY}), (TPoint{15, 16}));
  EXPECT_EQ(Me().PathLen, 0);
  EXPECT_EQ(Me().ClickTarget, 0);
  EXPECT_EQ(Me().Digging, 0);
  EXPECT_FALSE(Me().AutoPlay.On);
  EXPECT_EQ(M().LastDoor, 0);
  EXPECT_EQ(Me().Standing, 1);
  const TPoint view = world::CurrentViewOrigin();
  EXPECT_EQ((TPoint{Me().ScreenX, Me().ScreenY}), (TPoint{300 - view.X, 320 - view.Y}));
  EXPECT_EQ(shown_.Fields.SceneChangeTick, platform::GetClock().TickCount()) << "stamped last";
  // Rules out a match between two clocks that both still read zero or close to it.
  EXPECT_GT(shown_.Fields.SceneChangeTick, 100000u);
  bool mapAsked = false;
  for (const std::string& line : log_.Lines()) mapAsked |= line.find("map 11035") != std::string::npos;
  EXPECT_TRUE(mapAsked) << "the scene's own map";
}

// The utensil lists need both a home scene and a fitting mode: 63600 in mode 1 rebuilds them,
// 63600 in mode 3 and 11035 in mode 1 do not.
TEST_F(SceneChangeTest, AHomeRebuildsItsEmptyUtensilListsAndAPseudoSceneNothing) {
  const char* kHidden = "stage windows hidden at 7,7 npcs 0";
  struct Case {
    uint16_t Scene;
    uint8_t Mode;
    std::vector<std::string> Calls;
  } cases[] = {
      {63600, 1, {kHidden, "camps and towns cleared at 40,60 npcs 0", "utensil lists at 40,60 npcs 0"}},
      {63600, 3, {kHidden, "camps and towns cleared at 40,60 npcs 0"}},
      {11035, 1, {kHidden, "camps and towns cleared at 40,60 npcs 0"}},
      // A pseudo-scene hides the windows and stops there.
      {9999, 1, {kHidden}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scene);
    calls_.clear();
    // The 11035 case builds a role; without this clearing, the next case would record "npcs 1"
    // when the windows are hidden.
    M().ClearScene();
    // A start away from the target shows that the windows are hidden before the player moves, and
    // that scene 9999 leaves him where he was.
    Me().MapX = Me().MapY = 7;
    Me().RoomByte = c.Mode;
    Change(c.Scene, 40, 60);
    EXPECT_EQ(calls_, c.Calls);
    if (c.Scene == 9999) {
      EXPECT_EQ(Me().MapX, 7) << "not placed";
    }
  }
}

}  // namespace
}  // namespace events::test
