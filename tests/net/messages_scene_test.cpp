/*
 * Checks what scene messages do to the local player and to others, by passing encoded bodies
 * through Receive and reading what reached the fakes. The fakes log effects as text in Calls, so a
 * test can compare a whole sequence or just the order of two steps. A local scene change holds the
 * receive queue while the new scene is installed, then sends the ready message {12, 1}. The hold
 * lives in control and the pending change partly in connect, so both outlast a single message and
 * have to be cleared even when the completion faults.
 */
#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/control_fields.h"
#include "net/messages/road_records.h"
#include "net/messages/scene_change_messages.h"
#include "net/messages/scene_presence_messages.h"
#include "seams/events.h"
#include "seams/player.h"

namespace net::testing {
namespace {

class SceneTest : public RoadTest {
 protected:
  // A role entered: the scene entry keeps the player's id.
  SceneTest() {
    fakes.PlayerId = 7000;
    control.RoleEntered = 1;
  }

  // Name and Profile are 20 bytes, longer than the 17 and 14 that end up stored. Adding or
  // removing equipment changes which items the fixed cuts at 26 and 30 bytes keep in the cut-short
  // test.
  static OwnSceneRecord OwnRecord(uint32_t id) {
    OwnSceneRecord rec;
    rec.Id = id;
    rec.BodyKind = 3;
    rec.Scene = 10101;
    rec.X = 640;
    rec.Y = 480;
    rec.LookA = 1;
    rec.LookB = 2;
    rec.LookC = 0x33;
    rec.LookCode1 = 123456789;
    rec.LookCode2 = 42;
    rec.Equipment = {21001, 300};
    rec.SecondSet = {{500, 4}};
    rec.WorldValue = 9;
    rec.Name = std::string(20, 'n');
    rec.Profile = std::string(20, 'p');
    rec.Settings = {2, 3, 4, 5};
    return rec;
  }
};

TEST_F(SceneTest, OwnRecordEntersTheWorld) {
  ASSERT_TRUE(Receive(OwnRecord(7000).Encode()));
  EXPECT_EQ(fakes.Looks, (PlayerLooks{3, 1, 2, 0x33}));
  EXPECT_EQ(fakes.PlayerScene, 10101);
  // The first list carries no places, yet 21001 lands in place 1 and 300 in place 6. The second
  // set names its own place, so {500, 4} is stored as 4:500.
  EXPECT_EQ(fakes.StoredEquip, (std::vector<std::string>{"1:21001:22001", "6:300:1300", "second 4:500"}));
  EXPECT_EQ(fakes.StoredName, std::string(17, 'n'));
  EXPECT_EQ(fakes.StoredProfile, std::string(14, 'p'));
  EXPECT_TRUE(fakes.Called("look codes 123456789 42"));
  // Placed after the scene entry, clouds last.
  const int enter = fakes.IndexOf("enter scene");
  // The position is set before the scene entry and the view after it, so swapping these steps
  // fails here even though the same calls are made.
  EXPECT_LT(fakes.IndexOf("player at 640,480"), enter);
  EXPECT_LT(enter, fakes.IndexOf("view 640,480"));
  EXPECT_LT(fakes.IndexOf("player placed 640,480"), fakes.IndexOf("clouds"));
  EXPECT_EQ(clock.TickCount(), 50u);
}

TEST_F(SceneTest, OwnRecordOfALargerIdAndOfStaff) {
  // The record's id replaces the 7000 already held, and the account number follows it.
  Receive(OwnRecord(4500000 + 7000).Encode());
  EXPECT_EQ(fakes.PlayerId, 4507000u);
  EXPECT_EQ(fakes.PlayerAccountNo, 4507000);

  // Resetting the fakes also discards the id set by the constructor, so it has to be set again
  // before the next record.
  fakes = RoadFakes();
  fakes.PlayerId = 150;
  Receive(OwnRecord(150).Encode());
  // Id 150 gets a fixed staff look: the record's body kind 3, look A 1 and look C 0x33 are
  // replaced by 0, 84 and 206.
  EXPECT_EQ(fakes.Looks, (PlayerLooks{0, 84, 2, 206}));
}

TEST_F(SceneTest, OwnRecordCutShortKeepsItsWholeItemsThenFaults) {
  const std::string whole = OwnRecord(7000).Encode();
  // Cut inside the first list, inside the second list, and in the tail.
  for (std::size_t size : {std::size_t{26}, std::size_t{30}, whole.size() - 1}) {
    SCOPED_TRACE(size);
    fakes = RoadFakes();
    fakes.PlayerId = 7000;
    // Without this, error lines from earlier sizes would add up and the count of one would fail on
    // the second pass.
    Log.clear();
    EXPECT_FALSE(Receive(whole.substr(0, size)));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(fakes.Looks, (PlayerLooks{3, 1, 2, 0x33}));
    // At 26 bytes only the first item is whole, at 30 both items of the first list are, and with
    // one byte missing at the end the second set's item is in as well.
    const std::size_t items = size == 26 ? 1 : size == 30 ? 2 : 3;
    EXPECT_EQ(fakes.StoredEquip.size(), items);
    // Looks and whole items are stored as they are read, but the world is entered only once the
    // entire record has been read.
    EXPECT_FALSE(fakes.Called("enter scene"));
  }
  // A head cut before look value C stores nothing.
  fakes = RoadFakes();
  fakes.PlayerId = 7000;
  EXPECT_FALSE(Receive(whole.substr(0, 14)));
  EXPECT_FALSE(fakes.Called("look loaded"));
}

std::string OtherRecordBody(uint32_t id, uint16_t scene, uint8_t group) {
  BodyWriter body(group);
  // After the group byte come 4 + 1 + 2 + 2 + 2 + 2 + 4 + 1 = 18 bytes, which is the 18 in "record
  // stored 18". The closing 9 comes back as the profile byte.
  body.U32(id).U8(3).U16(0).U16(scene).U16(100).U16(200).Bytes("look").U8(9);
  return body.Take();
}

TEST_F(SceneTest, OtherPlayersComeIntoView) {
  fakes.PlayerScene = 10101;
  fakes.FreeSlot = 8;
  fakes.Friends = {60};
  // Id 60 is in the friends list, hence the redraw, and the player takes the free slot 8. The
  // scene-enter message gives the light "new", while the appear message below gives "shown".
  Receive(OtherRecordBody(60, 10101, MsgSceneEnter));
  EXPECT_EQ(fakes.Calls,
            (std::vector<std::string>{"record stored 18", "friends redrawn", "player object 8", "profile byte 8 9",
                                      "look copied 60 8", "slot 8 placed 100,200", "arrival light 8 new"}));
  EXPECT_EQ(fakes.InView, 1);

  fakes.Calls.clear();
  // Id 120 also receives the staff look, applied last so that nothing placed earlier overrides it.
  Receive(OtherRecordBody(120, 10101, MsgHumanAppear));
  EXPECT_EQ(fakes.Calls.front(), "record stored 18");
  EXPECT_EQ(fakes.Calls[1], "gm noted 120");
  EXPECT_TRUE(fakes.Called("arrival light 8 shown"));
  EXPECT_EQ(fakes.Calls.back(), "staff look 8");

  // Another scene: cached, placed nowhere.
  fakes.Calls.clear();
  // The record's scene 10102 differs from the player's 10101. The id is still noted, because that
  // step follows from the message and not from being in view.
  Receive(OtherRecordBody(61, 10102, MsgHumanAppear));
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"record stored 18", "gm noted 61"}));
}

TEST_F(SceneTest, TeleportOfTheLocalPlayer) {
  fakes.HomeScenes = {63600};
  // An ordinary scene does not complete a scene change.
  Receive(TeleportPlacement{7000, 10101, 30, 40, std::nullopt}.Encode());
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"player path cleared", "view 30,40", "player at 30,40",
                                                   "player placed 30,40", "guide resumed"}));
  EXPECT_TRUE(sink.Bodies.empty());

  // A home scene in house display mode 5 leaves the change unmarked.
  fakes.Calls.clear();
  Receive(TeleportPlacement{7000, 63600, 30, 40, 5}.Encode());
  EXPECT_TRUE(fakes.Called("scene change done"));
  EXPECT_TRUE(sink.Bodies.empty());

  // Mode 0 completes the change with the last scene change's values.
  connect.PendingScene = 10101;
  // The completion uses the pending values on connect, not those of the teleport: the scene is
  // 10101 and not 63600, and the position is 0,0 and not 30,40.
  Receive(TeleportPlacement{7000, 63600, 30, 40, 0}.Encode());
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({12, 1})});
  EXPECT_TRUE(fakes.Called("scene entry scene0 10101 0,0 mode 1"));

  // A home scene without its house display mode byte faults.
  EXPECT_FALSE(Receive(TeleportPlacement{7000, 63600, 30, 40, std::nullopt}.Encode()));
}

TEST_F(SceneTest, TeleportOfAnotherPlayer) {
  fakes.Slots = {{60, 2}};
  fakes.HomeScenes = {63600};
  Receive(TeleportPlacement{60, 63600, 30, 40, 6}.Encode());
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"added from cache 60", "look copied 60 2", "slot 2 at 30,40",
                                                   "slot 2 placed 30,40", "slot 2 house mode 6"}));
  const std::string request = TeleportRequest{1, 2, 3}.Encode();
  EXPECT_EQ(TeleportRequest::Decode(BodyReader(request)).Y, 3);
  SendTeleportRequest({10101, 0x1234, 5});
  // 10101 is 0x2775, so it goes out low byte first as 75 27.
  EXPECT_EQ(sink.Bodies.back(), Bytes({7, 0x75, 0x27, 0x34, 0x12, 5, 0}));
}

class SceneChangeTest : public SceneTest {
 protected:
  // Without values the body is 13 bytes: group, four-byte id, then scene, x, y and mode at two
  // bytes each. Each scene value adds two more, the value first and then its index.
  static std::string Change(uint32_t id, uint16_t scene, uint16_t mode = 0,
                            std::vector<SceneChange::SceneValue> values = {}) {
    return SceneChange{id, scene, 100, 200, mode, std::move(values), false}.Encode();
  }
};

TEST_F(SceneChangeTest, LocalChangeHoldsTheQueueUntilTheSceneIsInstalled) {
  fakes.PlayerScene = 10101;
  // Scene 10102 maps to index 17, which is where "scene17" in the entry call comes from.
  fakes.SceneIndex = {{10102, 17}};
  fakes.SmallMap = true;
  ASSERT_TRUE(Receive(Change(7000, 10102)));
  EXPECT_EQ(control.RecvHold, 0);  // released by the completion
  EXPECT_EQ(connect.PendingScene, 10102);
  EXPECT_EQ(connect.PendingMapX, 100);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({12, 1})});
  EXPECT_TRUE(fakes.Called("previous scene 10101"));
  EXPECT_TRUE(fakes.Called("scene entry scene17 10102 100,200 mode 1"));
  // The ready message follows the new map and precedes the small map and windows.
  EXPECT_LT(fakes.IndexOf("scene loaded"), fakes.IndexOf("scene change done"));
  EXPECT_LT(fakes.IndexOf("scene change done"), fakes.IndexOf("queued 12/1"));
  // State of the old scene has to go before the ready message is queued.
  EXPECT_LT(fakes.IndexOf("team forgotten"), fakes.IndexOf("queued 12/1"));
  EXPECT_LT(fakes.IndexOf("vehicles reset"), fakes.IndexOf("queued 12/1")) << "the old scene's vehicles go";
  EXPECT_LT(fakes.IndexOf("queued 12/1"), fakes.IndexOf("small map"));
  EXPECT_EQ(fakes.Calls.back(), "hide window 7");
  EXPECT_TRUE(fakes.Called("furniture button hidden"));
}

TEST_F(SceneChangeTest, HoldIsSetDuringTheCompletion) {
  struct Spy : RoadFakes {
    ControlFields* control = nullptr;
    uint8_t seen = 0;
    // Runs in the middle of the completion, the one moment at which the hold can be seen; after
    // Receive returns it is 0 again.
    void LoadNewScene() override { seen = control->RecvHold; }
  };
  Spy spy;
  spy.PlayerId = 7000;
  spy.control = &control;
  // These registrations direct both services to the spy until the test ends. The spy is a separate
  // set of fakes, so it needs its own player id.
  base::ScopedService<seams::Events> events(spy);
  base::ScopedService<seams::LocalPlayer> player(spy);
  Receive(Change(7000, 10102));
  EXPECT_NE(spy.seen, 0);
  EXPECT_EQ(control.RecvHold, 0);
}

TEST_F(SceneChangeTest, FaultInsideTheCompletionReleasesTheHold) {
  fakes.SceneIndex = {{10102, 3802}};  // beyond the scene table
  // The fault comes before the ready message, so the sink stays empty, yet the hold must still be
  // released or the receive queue would stay held.
  EXPECT_FALSE(Receive(Change(7000, 10102)));
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(ErrorLines(), 1);

  fakes = RoadFakes();
  fakes.PlayerId = 7000;
  // The same rule for a fault thrown while the scene is loading.
  fakes.ThrowOnLoad = true;
  EXPECT_FALSE(Receive(Change(7000, 10102)));
  EXPECT_EQ(control.RecvHold, 0);
}

// A completion that faults clears its pending change with the hold, so a
// later home teleport does not install the stale scene again.
TEST_F(SceneChangeTest, FaultingCompletionClearsThePendingChange) {
  fakes.HomeScenes = {63600};
  connect.PendingScene = 10102;
  // The mode does not fit in a byte, so the completion started by the teleport below faults in a
  // home scene.
  connect.PendingHouseMode = 256;
  EXPECT_FALSE(Receive(TeleportPlacement{7000, 63600, 30, 40, 1}.Encode()));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_FALSE(fakes.Pending);
  EXPECT_EQ(fakes.Calls.back(), "scene change done");

  fakes.Calls.clear();
  EXPECT_TRUE(Receive(TeleportPlacement{7000, 63600, 30, 40, 5}.Encode()));
  // With the pending change cleared this finds nothing to do. Had it survived, the same mode would
  // fault again and the error count would reach two.
  connect.FinishSceneChange();
  EXPECT_FALSE(fakes.Called("scene loaded"));
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(SceneChangeTest, HouseModeAndSceneValues) {
  fakes.HomeScenes = {63600};
  Receive(Change(7000, 63600, 3));
  EXPECT_TRUE(fakes.Called("house mode 3"));
  EXPECT_TRUE(fakes.Called("grid second"));
  EXPECT_EQ(connect.PendingHouseMode, 3);

  fakes = RoadFakes();
  fakes.PlayerId = 7000;
  fakes.Camp = 36003;
  fakes.OwnHome = true;
  // The player's own home outside a home scene ends in mode 5, whatever the message carries; the 9
  // is not used.
  Receive(Change(7000, 10101, 9));
  EXPECT_TRUE(fakes.Called("house mode 5"));
  EXPECT_TRUE(fakes.Called("furniture button hidden"));  // not a home scene

  // Exactly 13 bytes leave the scene values alone; 15 clear them and set one.
  fakes = RoadFakes();
  fakes.PlayerId = 7000;
  Receive(Change(7000, 10101));
  EXPECT_FALSE(fakes.Called("scene values cleared"));
  // The pair {9, 6} is value 9 at index 6, logged as "scene value 6=9".
  Receive(Change(7000, 10101, 0, {{9, 6}}));
  EXPECT_TRUE(fakes.Called("scene values cleared"));
  EXPECT_TRUE(fakes.Called("scene value 6=9"));
}

TEST_F(SceneChangeTest, BadSceneValuesFaultBeforeTheChange) {
  // Both bodies start with a valid pair, value 1 at index 2, which is applied before the fault.
  // The first then names index 7, which is refused, and the second ends in a value without an
  // index.
  const std::string badIndex = Change(7000, 10101, 0, {{1, 2}, {5, 7}});
  const std::string noIndex = Change(7000, 10101, 0, {{1, 2}}) + Bytes({5});
  for (const std::string& body : {badIndex, noIndex}) {
    fakes = RoadFakes();
    fakes.PlayerId = 7000;
    EXPECT_FALSE(Receive(body));
    EXPECT_TRUE(fakes.Called("scene value 2=1"));
    EXPECT_FALSE(fakes.Called("scene change pending"));
    EXPECT_EQ(control.RecvHold, 0);
  }
  // A house display mode above 255 in a home scene faults as well.
  fakes.HomeScenes = {63600};
  EXPECT_FALSE(Receive(Change(7000, 63600, 256)));
  EXPECT_FALSE(fakes.Called("scene change pending"));
}

TEST_F(SceneChangeTest, AnotherPlayersChangeLeavesTheLocalPlayerAlone) {
  fakes.PlayerScene = 10101;
  // The flags are set before the other players' changes, so the exact call lists below would show
  // if one of those changes used them up.
  fakes.WarpFlag = true;
  fakes.TeleportFlag = true;
  fakes.FuelKind = 2;
  fakes.Slots = {{60, 4}, {150, 5}};
  Receive(Change(60, 10101));
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"cached scene 60 10101", "added from cache 60", "look copied 60 4",
                                                   "slot 4 at 100,200", "slot 4 placed 100,200"}));
  fakes.Calls.clear();
  // Scene 10102 is not the player's scene, so the player is taken out of view, but the cached
  // scene is updated all the same.
  Receive(Change(61, 10102));
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"cached scene 61 10102", "removed 61"}));
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(control.RecvHold, 0);

  // The local player's own change starts its effects.
  Receive(Change(7000, 10102));
  EXPECT_TRUE(fakes.Called("warp effect"));
  EXPECT_TRUE(fakes.Called("teleporter used"));
  EXPECT_TRUE(fakes.Called("teleport effect"));
}

// A cut change is refused before it touches anything, and a change that no
// event system takes does not keep the receive queue held.
TEST_F(SceneChangeTest, NoChangeLeavesTheReceiveQueueHeld) {
  // Id 0 is the awkward case: the body holds only two bytes of its id, and a cut id that reads as
  // 0 would match the local player.
  fakes.PlayerId = 0;
  EXPECT_FALSE(Receive(Bytes({12, 0, 0})));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_TRUE(fakes.Calls.empty());
  EXPECT_TRUE(sink.Bodies.empty());

  // The base class stands in here for an event system that does not take the change. No completion
  // follows to release the hold, and no ready message goes out.
  seams::Events inert;
  base::ScopedService<seams::Events> events(inert);
  fakes.PlayerId = 7000;
  EXPECT_TRUE(Receive(Change(7000, 10102)));
  EXPECT_EQ(control.RecvHold, 0);
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(SceneChangeTest, CompletionWithoutAPendingChangeDoesNothing) {
  connect.FinishSceneChange();
  EXPECT_TRUE(fakes.Calls.empty());
  EXPECT_TRUE(sink.Bodies.empty());
}

}  // namespace
}  // namespace net::testing
