// What a trigger and a scene entry do beyond the trigger itself: the shop
// windows closed, the lit door's pointer, the walk-to target forgotten, the
// automatic route left alone, and the old scene's sounds stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/sound/sound_system.h"
#include "scene_events_fixture.h"
#include "seams/crafting.h"
#include "seams/hud.h"
#include "testkit/heard_sounds.h"
#include "widgets/pointer/pointer.h"

namespace events::test {
namespace {

using testkit::EveDoor;
using testkit::EveMember;

// One object stands in for both seams, so a test reads the shops closed and the screen effects
// stopped as plain counts.
struct Windows : seams::Hud, seams::Crafting {
  void HideForEvent() override { ++HiddenForEvent; }
  void StopScreenEffect() override { ++EffectsStopped; }
  int HiddenForEvent = 0, EffectsStopped = 0;
};

// Door 1 at cells (41, 41)..(42, 42) with a light, door 2 at (51, 41) without;
// NPC 1 with a click event.
class SceneDetailsTest : public SceneEventsTest {
 protected:
  // Cells count from 1 and are 20 px wide: cell 41 begins at (41 - 1) * 20 = 800, so (805, 810)
  // lies in door 1 and (1005, 805) in door 2.
  SceneDetailsTest() {
    EveMember member;
    member.Npcs = {NpcAt(1, kGuard, 200, 200, {1})};
    EveDoor lit, dark;
    lit.Index = 1, lit.Head.X = lit.Head.Y = 41, lit.X2 = lit.Y2 = 42, lit.Head.Events = {2};
    lit.LightKind = 3, lit.LightX = 10, lit.LightY = 10;
    dark.Index = 2, dark.Head.X = 51, dark.Head.Y = 41, dark.X2 = 51, dark.Y2 = 41, dark.Head.Events = {2};
    dark.LightKind = 0;
    member.Doors = {lit, dark};
    // Event 2 has neither the click nor the approach bit, so the doors fire only by being walked
    // into.
    member.Events = {EventOf(1, 1), EventOf(2, 0)};
    Enter(member);
    widgets::SetMouseInfo(&mouse_);
  }
  // The global pointer must be dropped here, while mouse_ still exists; members are destroyed
  // after this body.
  ~SceneDetailsTest() override { widgets::SetMouseInfo(nullptr); }
  void WalkTo(int32_t x, int32_t y) {
    Me().MapX = x, Me().MapY = y;
    // 300 ms is past the 200 ms rest between checks, so each walk is really examined.
    clock_.Advance(300);
    M().CheckTriggers();
  }

  // Declared before the two scopes that refer to it, and so destroyed after them.
  Windows windows_;
  base::ScopedService<seams::Hud> hud_{windows_};
  base::ScopedService<seams::Crafting> crafting_{windows_};
  widgets::TMouseInfo mouse_;
};

TEST_F(SceneDetailsTest, WalkingIntoADoorClosesTheShopsAndForgetsTheWalkTarget) {
  struct Case {
    const char* Name;
    int32_t X, Y;
    bool RouteActive;
    size_t Triggers;
    int Hidden;
    int32_t Cursor;
  } cases[] = {
      {"the lit door", 805, 810, false, 1, 1, 10},
      {"the dark door", 1005, 805, false, 1, 1, 7},
      {"the automatic route passes the door", 805, 810, true, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    sent_.Bodies.clear();
    windows_.HiddenForEvent = 0;
    // 7 is a marker for the pointer already showing: still 7 afterwards means the door left it
    // alone.
    mouse_.PrimaryKind = 7;
    // No running event, awaited reply or remembered door may carry over, or the case before could
    // hold this one's trigger back.
    M().SetBusyByte(0);
    M().WaitServer = 0;
    M().LastDoor = 0;
    Me().ClickTarget = 5;
    Me().RouteActive = c.RouteActive;
    // Steps off both doors first, so that the next step counts as walking in.
    WalkTo(0, 0);
    WalkTo(c.X, c.Y);
    EXPECT_EQ(Triggers().size(), c.Triggers);
    EXPECT_EQ(windows_.HiddenForEvent, c.Hidden);
    EXPECT_EQ(mouse_.PrimaryKind, c.Cursor);
    EXPECT_EQ(Me().ClickTarget, c.Triggers == 1 ? 0 : 5);
  }
  Me().RouteActive = false;
}

TEST_F(SceneDetailsTest, ClickingAnNpcClosesTheShops) {
  // Event NPCs follow the player slots in the pick index, so this points at NPC 1.
  people_.SetPointed(actors::kPlayerSlots + 1);
  Me().MapX = Me().MapY = 210;
  M().TalkToClickedNpc();
  EXPECT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(windows_.HiddenForEvent, 1);
  // A refused click closes nothing.
  M().SetBusyByte(0);
  M().WaitServer = 1;
  M().TalkToClickedNpc();
  EXPECT_EQ(windows_.HiddenForEvent, 1);
}

TEST_F(SceneDetailsTest, EnteringASceneStopsTheOldScenesSounds) {
  testkit::HeardSounds sounds({"sound\\wav0151.wav"});
  media::PlaySoundEffect("sound\\wav0151.wav");
  ASSERT_EQ(sounds.Playing(), (std::vector<std::string>{"sound\\wav0151.wav"}));
  const uint32_t before = clock_.TickCount();
  // The constructor has already entered the scene once, so only the difference counts.
  const int stopped = windows_.EffectsStopped;
  M().EnterScene();
  EXPECT_TRUE(sounds.Playing().empty());
  EXPECT_EQ(windows_.EffectsStopped, stopped + 1) << "the screen effect";
  EXPECT_GE(clock_.TickCount() - before, 100u) << "two settling waits of 50 ms, besides the sound system's own";
  EXPECT_NE(Npc(1), nullptr) << "and the scene is entered";
}

}  // namespace
}  // namespace events::test
