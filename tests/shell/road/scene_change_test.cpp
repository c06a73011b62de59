// Group 12: the local player's scene change holds the receive queue until the
// new scene is installed and 12/1 has gone out; another player's change moves
// only that player.
#include <gtest/gtest.h>

#include "base/service.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "seams/player_scene.h"
#include "tests/shell/road/road_fixture.h"

namespace shell::roadtest {
namespace {

using net::SceneChange;
using net::TeleportPlacement;

class SceneChangeTest : public RoadFixture {
 protected:
  SceneChangeTest() {
    Me().Id = 7000;
    control.RoleEntered = 1;
  }
  static std::string Change(uint32_t id, uint16_t scene, uint16_t mode = 0,
                            std::vector<SceneChange::SceneValue> values = {}) {
    return SceneChange{id, scene, 100, 200, mode, std::move(values), false}.Encode();
  }
};

TEST_F(SceneChangeTest, LocalChangeHoldsTheQueueUntilTheSceneIsInstalled) {
  Me().SceneNo = 10101;
  fakes.SmallMap = true;
  CachePlayer(60, "x", 4);
  ASSERT_TRUE(Receive(Change(7000, 10102)));
  EXPECT_EQ(control.RecvHold, 0);  // released by the completion
  EXPECT_EQ(events.PendingScene, 10102);
  EXPECT_EQ(events.PendingX, 100);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({12, 1})});
  // The scene change is not given the scene table yet: the name is empty.
  EXPECT_TRUE(calls.Called("scene entry  10102 100,200 mode 1"));
  EXPECT_EQ(People().SceneName, "");
  // The ready message follows the new map and precedes the small map and windows.
  EXPECT_LT(calls.IndexOf("scene loaded"), calls.IndexOf("queued 12/1"));
  EXPECT_LT(calls.IndexOf("queued 12/1"), calls.IndexOf("small map"));
  EXPECT_FALSE(events.SceneChangePending);
  // The player stands in the new scene at its entry point.
  EXPECT_EQ(Me().SceneNo, 10102);
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), (TPoint{100, 200}));
  EXPECT_EQ(People().FindPlayerSlot(60), 0) << "the old scene's players go";
  EXPECT_EQ(calls.Calls.back(), "furniture button hidden") << "the views are updated to the end";
  EXPECT_EQ(People().ShowActors, 0) << "persons stay undrawn until the entered-world message";
}

// The old scene's team is forgotten with its players.
TEST_F(SceneChangeTest, TheOldScenesTeamIsForgotten) {
  Me().TeamState = 1;
  Me().LeaderId = 7000;
  Me().TeamMembers[1] = {61, 3};
  Me().TeamMemberCount = 1;
  ASSERT_TRUE(Receive(Change(7000, 10102)));
  EXPECT_EQ(Me().TeamState, 0);
  EXPECT_EQ(Me().LeaderId, 0);
  EXPECT_EQ(Me().TeamMembers[1].Id, 0u);
  EXPECT_EQ(Me().TeamMemberCount, 0);
}

// A scene number of 9999 or below names no map: the change still answers
// ready, updates the views and forgets the old scene's players, but loads
// nothing.
TEST_F(SceneChangeTest, APseudoSceneLoadsNothing) {
  Me().SceneNo = 10101;
  Me().SetPosition(300, 400);
  CachePlayer(60, "x", 4);
  ASSERT_TRUE(Receive(Change(7000, 9999)));
  EXPECT_FALSE(calls.Called("scene loaded"));
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({12, 1})});
  EXPECT_EQ(calls.Calls.back(), "furniture button hidden") << "the views are updated all the same";
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_FALSE(events.SceneChangePending);
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), (TPoint{300, 400}));
  EXPECT_EQ(People().FindPlayerSlot(60), 0);

  ASSERT_TRUE(Receive(Change(7000, 10102)));
  EXPECT_TRUE(calls.Called("scene loaded"));
}

TEST_F(SceneChangeTest, HoldIsSetDuringTheCompletion) {
  uint8_t seen = 0;
  bool pending = false;
  events.OnLoad = [&] {
    seen = control.RecvHold;
    pending = events.SceneChangePending;
  };
  Receive(Change(7000, 10102));
  EXPECT_NE(seen, 0);
  EXPECT_TRUE(pending);
  EXPECT_EQ(control.RecvHold, 0);
}

TEST_F(SceneChangeTest, FaultInsideTheCompletionReleasesTheHold) {
  // The scene's map faults while it loads.
  events.ThrowOnLoad = true;
  EXPECT_FALSE(Receive(Change(7000, 10102)));
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(ErrorLines(), 1);
  // Each later faulting change releases it too.
  EXPECT_FALSE(Receive(Change(7000, 10102)));
  EXPECT_EQ(control.RecvHold, 0);
}

// A completion that faults clears its pending change with the hold, so a
// later home teleport does not install the stale scene again.
TEST_F(SceneChangeTest, FaultingCompletionClearsThePendingChange) {
  events.PendingScene = 10102;
  events.ThrowOnLoad = true;
  EXPECT_FALSE(Receive(TeleportPlacement{7000, 63600, 30, 40, 1}.Encode()));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_FALSE(events.SceneChangePending);
  EXPECT_FALSE(calls.Called("scene loaded"));

  calls.Calls.clear();
  EXPECT_TRUE(Receive(TeleportPlacement{7000, 63600, 30, 40, 5}.Encode()));
  road.SceneChange.Finish();
  EXPECT_FALSE(calls.Called("scene loaded"));
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(SceneChangeTest, HouseModeAndSceneValues) {
  Receive(Change(7000, 63600, 3));
  EXPECT_EQ(Me().RoomByte, 3);
  EXPECT_TRUE(calls.Called("grid second"));
  EXPECT_EQ(events.PendingMode, 4) << "the scene-mode row of house mode 3";

  calls.Calls.clear();
  fakes.Camp = 36003;
  fakes.OwnHome = true;
  Receive(Change(7000, 10101, 9));
  EXPECT_EQ(Me().RoomByte, 5);
  EXPECT_TRUE(calls.Called("furniture button hidden"));  // not a home scene

  // Exactly 13 bytes leave the scene values alone; 15 clear them and set one.
  calls.Calls.clear();
  fakes.Camp.reset();
  Receive(Change(7000, 10101));
  EXPECT_FALSE(calls.Called("scene values cleared"));
  Receive(Change(7000, 10101, 0, {{9, 6}}));
  EXPECT_TRUE(calls.Called("scene values cleared"));
  EXPECT_TRUE(calls.Called("scene value 6=9"));
}

// The map of a home scene is chosen by the house mode the change stored
// (mode 5 loads the three-zone house's map, modes below it pick scene
// 10000's background), read through the installed player seams.
TEST_F(SceneChangeTest, TheMapReadsTheStoredHouseModeAsItsHomeKind) {
  for (const uint16_t mode : {5, 1}) {
    Receive(Change(7000, 63600, mode));
    EXPECT_EQ(base::Service<seams::PlayerScene>().HomeKind(), mode);
  }
}

TEST_F(SceneChangeTest, BadSceneValuesFaultBeforeTheChange) {
  const std::string badIndex = Change(7000, 10101, 0, {{1, 2}, {5, 7}});
  const std::string noIndex = Change(7000, 10101, 0, {{1, 2}}) + Bytes({5});
  for (const std::string& body : {badIndex, noIndex}) {
    calls.Calls.clear();
    EXPECT_FALSE(Receive(body));
    EXPECT_TRUE(calls.Called("scene value 2=1"));
    EXPECT_FALSE(events.SceneChangePending);
    EXPECT_EQ(control.RecvHold, 0);
  }
  // A house display mode above 255 in a home scene faults as well.
  EXPECT_FALSE(Receive(Change(7000, 63600, 256)));
  EXPECT_FALSE(events.SceneChangePending);
}

// Another player's change moves that player; the local player's effects and
// previous scene follow every change all the same.
TEST_F(SceneChangeTest, AnotherPlayersChangeMovesThatPlayerAndStartsTheLocalEffects) {
  Me().SceneNo = 10101;
  Me().LastScene = 10100;
  Me().WarpHidden = true;
  Me().TeleportPending = true;
  navigation_.FuelKind = 2;
  CachePlayer(60, "x", 4);
  CachePlayer(61, "y", 5);
  Receive(Change(60, 10101));
  EXPECT_EQ(Cache().FindPlayer(60)->Scene, 10101);
  EXPECT_EQ(People().FindPlayerSlot(60), 4);
  EXPECT_EQ(People().Player(4)->MapX, 100);
  EXPECT_EQ(People().Player(4)->MapY, 200);
  EXPECT_EQ(Me().LastScene, 10101);
  EXPECT_TRUE(Me().WarpEffectOn);
  EXPECT_TRUE(calls.Called("teleporter used"));
  EXPECT_TRUE(Me().TeleportEffectOn);

  calls.Calls.clear();
  Receive(Change(61, 10102));
  EXPECT_EQ(Cache().FindPlayer(61)->Scene, 10102);
  EXPECT_EQ(People().FindPlayerSlot(61), 0) << "gone from view";
  EXPECT_FALSE(calls.Called("scene entry  10102 100,200 mode 0"));
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_EQ(Me().SceneNo, 10101);
}

// A cut change is refused before it touches anything, and a change completes
// with the program's own event manager, which keeps no scene events yet.
TEST_F(SceneChangeTest, NoChangeLeavesTheReceiveQueueHeld) {
  Me().Id = 0;
  EXPECT_FALSE(Receive(Bytes({12, 0, 0})));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_TRUE(calls.Calls.empty());
  EXPECT_TRUE(sink.Bodies.empty());

  events::TEventManage inert({});
  Me().Id = 7000;
  EXPECT_TRUE(Receive(Change(7000, 10102)));
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({12, 1})});
  EXPECT_EQ(Me().SceneNo, 10102);
}

// The door checks paused by the server's 20/7 run again in the new scene,
// whether or not the event's end (20/8) came before the change.
TEST_F(SceneChangeTest, ACompletedChangeEndsThePauseOfTheDoorChecks) {
  events::TEventManage manage({});
  manage.EndRequested = 1;
  ASSERT_TRUE(Receive(Change(7000, 10102)));
  EXPECT_EQ(manage.EndRequested, 0);
}

// The next walk report after a teleport or a scene change of the local
// player is never swallowed as a repeat.
TEST_F(SceneChangeTest, TeleportsAndSceneChangesForgetTheLastWalkTarget) {
  const std::pair<const char*, std::string> moves[] = {
      {"teleport", TeleportPlacement{7000, 5, 300, 420, std::nullopt}.Encode()},
      {"scene change", SceneChange{7000, 5, 300, 420, 0, {}, false}.Encode()},
  };
  for (const auto& [what, body] : moves) {
    SCOPED_TRACE(what);
    net::SendWalkReport(1, 5, {300, 420}, 7000);
    ASSERT_TRUE(Receive(body));
    const std::size_t afterServer = sink.Bodies.size();
    net::SendWalkReport(1, 5, {300, 420}, 7000);
    EXPECT_EQ(sink.Bodies.size(), afterServer + 1);
  }
}

TEST_F(SceneChangeTest, CompletionWithoutAPendingChangeDoesNothing) {
  road.SceneChange.Finish();
  EXPECT_TRUE(calls.Calls.empty());
  EXPECT_TRUE(sink.Bodies.empty());
}

}  // namespace
}  // namespace shell::roadtest
