// What a script does with the scene's NPCs: walks along a role's routes, NPCs
// held still while they speak, the hop, and the scene music it chooses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/persons/map_npc.h"
#include "events/scene/scene_music.h"
#include "events/scripts/held_npcs.h"
#include "events/scripts/npc_hop.h"
#include "events/scripts/npc_walks.h"
#include "net/messages/events/event_messages.h"
#include "scene_events_fixture.h"
#include "seams/events.h"
#include "seams/events_scripts.h"
#include "testkit/effect_pictures.h"
#include "testkit/receive.h"

namespace events::test {
namespace {

using testkit::EveMember;
using testkit::EveRoute;

// Slots count from 1, so a returned 0 means that no slot was had. After the refill, NPCs 7, 8 and
// 9 sit in slots 1 to 3, and the release of slot 2 leaves a gap with two used slots. The scan
// passes over the gap without counting it and still reaches NPC 9 in slot 3.
TEST(NpcWalkSlots, SlotsFillFromOneAndTheScanStopsAfterTheUsedOnes) {
  TNpcWalks walks;
  for (uint16_t npc = 1; npc <= 10; ++npc) EXPECT_EQ(walks.AddWalk(npc, 2, 1, 1), npc);
  EXPECT_EQ(walks.AddWalk(11, 2, 1, 1), 0) << "the eleventh walk gets no slot";
  EXPECT_EQ(walks.WalkCount, 10);
  EXPECT_EQ(walks.Walks[4].Point, 1);
  // ClearWalks frees all ten slots, so the next three walks fill from slot 1 again.
  walks.ClearWalks();
  walks.AddWalk(7, 2, 1, 1);
  walks.AddWalk(8, 2, 1, 1);
  walks.AddWalk(9, 2, 1, 1);
  walks.ReleaseWalk(2);
  struct Case {
    uint16_t Npc;
    int Slot;
  } cases[] = {{7, 1}, {8, 0}, {9, 3}, {0, 0}, {5, 0}};
  for (const Case& c : cases) EXPECT_EQ(walks.FindWalk(c.Npc), c.Slot) << c.Npc;
  // The scan counts used slots: with the count one short, slot 3 is not reached.
  walks.WalkCount = 1;
  EXPECT_EQ(walks.FindWalk(9), 0);
  walks.ReleaseWalk(2);  // already free: the count stays
  EXPECT_EQ(walks.WalkCount, 1);
  walks.ReleaseWalk(1);
  // The count is already 0 when slot 3 is released, although that slot still holds NPC 9; taking
  // one off regardless would carry it below zero.
  walks.ReleaseWalk(3);
  EXPECT_EQ(walks.WalkCount, 0) << "never below 0";
  // Slots 0 and 11 lie outside the ten, and a release must accept them without touching anything.
  walks.ReleaseWalk(0);
  walks.ReleaseWalk(11);
}

TEST(HeldNpcSlots, OneSlotPerNpcAndTenAtMost) {
  THeldNpcs held;
  // A free slot holds NPC 0, so a search for 0 gives the first free slot. Later tests use
  // FindHeld(0) in this way to see how many slots are taken.
  EXPECT_EQ(held.FindHeld(0), 1);
  held.HeldNpcs[1].Npc = 5;
  // FindHeld and SlotForHold answer opposite questions. NPC 5 is found in slot 1 and therefore
  // gets no second slot, while NPC 6 is not found and is offered slot 2. NPC 0 finds the free slot
  // 2 but is never given one, since a slot holding 0 counts as free.
  struct Case {
    uint16_t Npc;
    int Find, ForHold;
  } cases[] = {{5, 1, 0}, {6, 0, 2}, {0, 2, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(held.FindHeld(c.Npc), c.Find) << c.Npc;
    EXPECT_EQ(held.SlotForHold(c.Npc), c.ForHold) << c.Npc;
  }
  for (int i = 1; i <= kHeldSlots; ++i) held.HeldNpcs[static_cast<size_t>(i)].Npc = static_cast<uint16_t>(i);
  EXPECT_EQ(held.SlotForHold(50), 0) << "all ten used";
}

// A scene of three walkers: NPC 1 with a three-point route 1 and a one-point
// route 2, NPC 2 without routes, NPC 3 for the hop.
class ScriptNpcsTest : public SceneEventsTest {
 protected:
  // The message handlers are registered before the scene is entered, and the script seams are
  // installed after it. A speed of 4 in the scene data becomes 4 * 0.16 / 8 = 0.08 px/ms on the
  // NPC, which makes 2.4 px in a frame of 30 ms, of which 2 whole pixels count.
  ScriptNpcsTest() {
    net::RegisterEventMessages(connect_);
    RegisterHopMessages(connect_);
    EveMember member;
    member.Npcs = {NpcAt(1, kGuard, 100, 100), NpcAt(2, kTrader, 300, 300), NpcAt(3, kGuard, 500, 500)};
    EveRoute three, one;
    three.Slot = 1, three.Points = {{130, 100}, {160, 100}, {160, 160}};
    one.Slot = 2, one.Points = {{100, 130}};
    member.Npcs[0].Routes = {three, one};
    member.Npcs[0].Speed = 4;
    Enter(member);
    InstallScriptSeams(scripts_);
    // Movement is worked out from the time since LastMoveTick. Setting it to the present makes the
    // first frame worth 30 ms like those after it.
    for (int i = 1; i <= 3; ++i) Npc(i)->LastMoveTick = clock_.TickCount();
  }
  // Frames of 30 ms: the NPCs move, then the runner's walk check.
  bool Frames(int count) {
    bool running = true;
    for (int k = 0; k < count; ++k) {
      clock_.Advance(30);
      // All NPCs move before the walk check, so a walk that arrives in this frame also ends in
      // this frame. The frame counts of the tests rely on that order.
      for (int i = 1; i <= 3; ++i)
        if (Npc(i)) Npc(i)->Tick();
      running = M().FinishWalks();
    }
    // Only the last frame's answer is returned: true while a walk is still under way.
    return running;
  }
  TPoint At(int slot) { return {Npc(slot)->MapX, Npc(slot)->MapY}; }
  int NextSteps() const {
    int n = 0;
    // The braces build a string of the two bytes 20 and 6; round brackets would give twenty copies
    // of byte 6. Bodies is not emptied, so the count covers the whole test so far.
    for (const std::string& b : sent_.Bodies) n += b == std::string{20, 6} ? 1 : 0;
    return n;
  }

  base::ServiceSet scripts_;
};

TEST_F(ScriptNpcsTest, AWalkFollowsItsRouteAndEndsOnTheLastPoint) {
  struct Case {
    const char* Name;
    uint8_t Type;
    int32_t Route;
    // Distance divided by pixels per frame: type 1 covers 30 + 30 + 60 = 120 px at 6 px, which is
    // 20 frames. Type 2 is put on the first point and has 90 px left at 2 px, which is 45. The
    // one-point route is 30 px, 5 frames.
    int FramesToEnd;
    TPoint Start;   // where the NPC is after the start, before any frame
    uint8_t State;  // its timed state at the end
  } cases[] = {
      // 6 px a frame (0.2 px/ms): 30 px to the first point, 30 and 60 px on.
      {"type 1 walks there", 1, 1, 20, {100, 100}, 1},
      // At its own speed, 2 px a frame: 30 and 60 px.
      {"type 2 starts on the route", 2, 1, 45, {130, 100}, 1},
      {"type 3 withdraws at the end", 3, 1, 20, {100, 100}, 2},
      {"a one-point route", 1, 2, 5, {100, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The scene is entered anew for each case, because the walk before left NPC 1 at the end of
    // its route.
    Enter([&] {
      EveMember member;
      member.Npcs = {NpcAt(1, kGuard, 100, 100)};
      EveRoute three, one;
      three.Slot = 1, three.Points = {{130, 100}, {160, 100}, {160, 160}};
      one.Slot = 2, one.Points = {{100, 130}};
      member.Npcs[0].Routes = {three, one};
      member.Npcs[0].Speed = 4;
      return member;
    }());
    Npc(1)->LastMoveTick = clock_.TickCount();
    M().StepDone = 0;
    M().StartScriptWalk(1, c.Type, c.Route);
    // The step counts as done as soon as the walk starts; WalkActive is what tells that the NPC is
    // still on its way.
    EXPECT_EQ(M().StepDone, 1);
    EXPECT_EQ(M().Walks.WalkActive, 1);
    EXPECT_EQ(At(1).X, c.Start.X);
    EXPECT_EQ(At(1).Y, c.Start.Y);
    // Checking the frame before the end as well as the end itself pins the length exactly: a walk
    // too fast fails here, one too slow fails on the next line.
    EXPECT_TRUE(Frames(c.FramesToEnd - 1)) << "still walking a frame before the end";
    EXPECT_FALSE(Frames(1));
    EXPECT_EQ(M().Walks.WalkCount, 0);
    EXPECT_EQ(M().Walks.WalkActive, 0);
    EXPECT_DOUBLE_EQ(Npc(1)->Speed, 4 * 0.16 / 8) << "its own speed back";
    EXPECT_EQ(Npc(1)->TimedState, c.State);
  }
}

// NPC 2 has no routes, NPC 1 has no route 3, 0 or 11, type 4 is no walk, and 0, 101 and 60000 name
// no NPC of the scene. The step must still be marked done in each case, or the script would wait
// for a walk that never began.
TEST_F(ScriptNpcsTest, WalksThatCannotStartLeaveNothingRunning) {
  struct Case {
    uint16_t Npc;
    uint8_t Type;
    int32_t Route;
  } cases[] = {{2, 1, 1}, {1, 1, 3}, {1, 1, 0}, {1, 1, 11}, {1, 4, 1}, {0, 1, 1}, {101, 1, 1}, {60000, 1, 1}};
  for (const Case& c : cases) {
    M().StepDone = 0;
    M().StartScriptWalk(c.Npc, c.Type, c.Route);
    EXPECT_EQ(M().StepDone, 1) << c.Npc << " " << c.Route;
    EXPECT_EQ(M().Walks.WalkActive, 0) << c.Npc << " " << c.Route;
    EXPECT_EQ(At(1).X, 100);
  }
}

TEST_F(ScriptNpcsTest, TheNpcTickFindsTheWalkOfALaterSlotAndASceneChangeClearsTheSlots) {
  M().Walks.AddWalk(50, 2, 1, 1);  // slot 1: an NPC that is not in the scene
  M().StartScriptWalk(1, 1, 1);    // slot 2
  // With slot 1 free and slot 2 in use the count is 1, so the scan has to skip the free slot
  // instead of stopping at it.
  M().Walks.ReleaseWalk(1);
  ASSERT_EQ(M().FindWalk(1), 2);
  Frames(6);
  EXPECT_EQ(M().Walks.Walks[2].Point, 2) << "on point 1 after 150 ms at 0.2 px/ms, heading for point 2";
  EXPECT_EQ(At(2).X, 300) << "an NPC without a walk stands";
  // Walks belong to the NPCs of one scene; left in place, they would steer whatever NPC has the
  // same number in the next.
  M().EnterScene();
  EXPECT_EQ(M().Walks.WalkActive, 0);
  EXPECT_EQ(M().Walks.WalkCount, 0);
  EXPECT_EQ(M().FindWalk(1), 0);
}

TEST_F(ScriptNpcsTest, HeldNpcsStopAndGetTheirRowsBack) {
  Npc(1)->ActionRow = 13;
  Npc(2)->ActionRow = 21;
  M().HoldNpc(1);
  // The second hold must not take another slot or save the row again.
  M().HoldNpc(1);
  M().HoldNpc(2);
  EXPECT_EQ(M().Held.FindHeld(1), 1);
  EXPECT_EQ(M().Held.FindHeld(2), 2);
  EXPECT_EQ(M().Held.FindHeld(0), 3) << "one NPC held twice keeps one slot";
  EXPECT_EQ(Npc(1)->Held, 1);
  EXPECT_EQ(Npc(1)->Talking, 1);
  // A held patrolling NPC does not move.
  Npc(1)->PathLen = 1, Npc(1)->Path[1] = {200, 100}, Npc(1)->MoveMode = 1, Npc(1)->Standing = 1;
  // At 0.08 px/ms a second is worth 80 px, so an NPC that was not held would have moved visibly
  // towards x 200.
  clock_.Advance(1000);
  Npc(1)->Tick();
  Npc(1)->Tick();
  EXPECT_EQ(At(1).X, 100);
  // The rows are set to 0 before each release, so 13 and 21 can only come from the slots. The
  // second round works because ReleaseAllHeld leaves the saved rows where they are.
  for (int round = 0; round < 2; ++round) {
    Npc(1)->ActionRow = Npc(2)->ActionRow = 0;
    M().ReleaseAllHeld();
    EXPECT_EQ(Npc(1)->ActionRow, 13) << "round " << round;
    EXPECT_EQ(Npc(2)->ActionRow, 21) << "round " << round;
    EXPECT_EQ(Npc(1)->Held, 0);
    EXPECT_EQ(Npc(1)->Talking, 0);
  }
  EXPECT_EQ(M().Held.FindHeld(1), 1) << "the slots keep their entries";
  // ForgetHeld empties the slots themselves, which is what ends the restoring.
  M().ForgetHeld();
  Npc(1)->ActionRow = 0;
  M().ReleaseAllHeld();
  EXPECT_EQ(Npc(1)->ActionRow, 0) << "after the event's end nothing is restored";
  EXPECT_FALSE(M().ReleaseHeldNpc(1)) << "not held: nothing changes";
  M().HoldNpc(3);
  EXPECT_TRUE(base::Service<seams::EventsScripts>().ReleaseHeldNpc(3));
  EXPECT_EQ(Npc(3)->Held, 0);
  // The release of a single NPC frees its slot, unlike ReleaseAllHeld.
  EXPECT_EQ(M().Held.FindHeld(3), 0);
  for (uint16_t bad : {0, 101, 4}) M().HoldNpc(bad);  // no such NPC
  EXPECT_EQ(M().Held.FindHeld(0), 1);
}

// A pose the server sets on a held NPC lets it go: the window's close later
// leaves the pose on it instead of the row it had when held.
TEST_F(ScriptNpcsTest, APoseOnAHeldNpcLetsItGo) {
  Npc(2)->ActionRow = 21;
  M().HoldNpc(2);
  Npc(2)->ActionRow = 40;  // the pose handler's StartPose
  base::Service<seams::Events>().RemoveEventNpc(2);
  EXPECT_EQ(M().Held.FindHeld(2), 0);
  EXPECT_EQ(Npc(2)->Held, 0);
  EXPECT_EQ(Npc(2)->Talking, 0);
  // The row is read after the release, so the last check shows what ReleaseAllHeld does by itself:
  // a slot still holding NPC 2 would put 21 back.
  const uint8_t posed = Npc(2)->ActionRow;
  M().ReleaseAllHeld();
  EXPECT_EQ(Npc(2)->ActionRow, posed);
}

TEST_F(ScriptNpcsTest, TheEleventhNpcIsNotHeld) {
  // The slots are filled with NPCs 21 to 30, leaving none for NPC 1. It must then stay unheld,
  // since without a slot there would be no saved row to give back.
  for (uint16_t i = 1; i <= 10; ++i) M().Held.HeldNpcs[i].Npc = static_cast<uint16_t>(i + 20);
  M().HoldNpc(1);
  EXPECT_EQ(M().Held.FindHeld(1), 0);
  EXPECT_EQ(Npc(1)->Held, 0);
}

TEST_F(ScriptNpcsTest, TheHopRisesLandsWithASparkleAndAsksForTheNextStep) {
  roots_.Write("SkillLight\\S10061.bmp", testkit::StripBmp(0, 16, 16, 11));
  pictures_ = &pictureDb_;
  ASSERT_TRUE(testkit::Receive(connect_, {20, 46, 3, 0}));
  ASSERT_TRUE(testkit::Receive(connect_, {20, 46, 2, 0}));  // during a hop: ignored
  // Negative lifts are upwards. The eighth frame is the landing: the lift is back at 0, HopTick
  // turns false and the next step is asked for, not a frame earlier.
  const int32_t lifts[] = {-10, -20, -30, -40, -50, -40, -20, 0};
  for (int frame = 1; frame <= 8; ++frame) {
    EXPECT_EQ(NextSteps(), 0) << "frame " << frame;
    EXPECT_EQ(M().HopTick(), frame < 8) << "frame " << frame;
    EXPECT_EQ(Npc(3)->HopLift, lifts[frame - 1]) << "frame " << frame;
    EXPECT_EQ(Npc(2)->HopLift, 0);
  }
  EXPECT_EQ(NextSteps(), 1);
  EXPECT_EQ(M().Hop.HopState, 0);
  // It lands with a sparkle on its map point, read from the skill lights.
  EXPECT_GE(pictureDb_.GetPicIndex("S10061"), 0);
  const TEveTreasureLight& sparkle = M().TreasureLights[1];
  ASSERT_TRUE(sparkle.Running());
  EXPECT_EQ(sparkle.Kind, 0);
  EXPECT_EQ((TPoint{sparkle.X, sparkle.Y}), At(3));
  EXPECT_EQ(sparkle.Light->PicName, "S10061");
  // A tick after the landing must not ask for a second step.
  EXPECT_FALSE(M().HopTick()) << "idle";
  EXPECT_EQ(NextSteps(), 1);
}

TEST_F(ScriptNpcsTest, AHopOfNoNpcEndsAtOnce) {
  for (uint16_t npc : {0, 9, 101, 65535}) {
    M().StartHop(1, npc);
    EXPECT_FALSE(M().HopTick()) << npc;
    EXPECT_EQ(M().Hop.HopState, 0);
  }
  // Each of the four hops asks once, and the count runs over the whole test. Without this the
  // script would stand still on an NPC that is not there.
  EXPECT_EQ(NextSteps(), 4);
}

TEST(HopOffsets, RiseByTenThenFall) {
  int32_t lift = 0;
  std::vector<int32_t> seen;
  // Each call is handed the lift the call before returned, as the running hop does from frame to
  // frame.
  for (uint8_t count = 1; count <= 8; ++count) seen.push_back(lift = HopOffsetAt(count, lift));
  EXPECT_EQ(seen, (std::vector<int32_t>{-10, -20, -30, -40, -50, -40, -20, 0}));
}

TEST(SceneMusic, TheFirstRuleThatAppliesChoosesTheMusic) {
  TMusicInputs land;
  // The base case for the rest: a known scene with its own music and no special condition. Each
  // case below copies one of the three inputs and changes only what it is about.
  land.SceneKnown = true, land.Scene = 12000, land.SceneMusic = "BGM0002";
  TMusicInputs beach = land;
  beach.Scene = 60016;
  TMusicInputs home = land;
  home.Scene = 63600, home.HomeScene = true, home.CentreOn = 1, home.Playlist = {"BGM0101", "BGM0102"};
  struct Case {
    const char* Name;
    TMusicInputs In;
    bool Play;
    std::string Music;
    bool Keep;
    uint8_t CentreAfter;
  } cases[] = {
      {"a scene the table lacks",
       [&] {
         // CentreOn is set to 1 to show that a scene the table lacks leaves the flag as it was.
         auto i = land;
         i.SceneKnown = false;
         i.CentreOn = 1;
         return i;
       }(),
       false, "", false, 1},
      {"the scene's own", land, true, "BGM0002", false, 0},
      {"60016 on land", beach, true, "BGM0031", false, 0},
      {"60016 swimming",
       [&] {
         auto i = beach;
         i.Swimming = true;
         return i;
       }(),
       true, "BGM0002", false, 0},
      {"the festival in 10118",
       [&] {
         auto i = land;
         i.Scene = 10118;
         i.FestivalFlag = true;
         // The override is set too, so BGM0040 proves that the festival rule comes before it.
         i.Override = "BGM0009";
         return i;
       }(),
       true, "BGM0040", false, 0},
      {"the festival elsewhere",
       [&] {
         auto i = land;
         i.FestivalFlag = true;
         return i;
       }(),
       true, "BGM0002", false, 0},
      {"an override",
       [&] {
         auto i = land;
         i.Override = "BGM0007";
         return i;
       }(),
       true, "BGM0007", true, 0},
      {"an override in a home clears the centre flag",
       [&] {
         // The home input has a playlist and the centre on; the override still wins, and turns the
         // flag from 1 to 0.
         auto i = home;
         i.Override = "BGM0007";
         return i;
       }(),
       true, "BGM0007", true, 0},
      {"a home with the centre off starts nothing",
       [&] {
         auto i = home;
         // The flag goes in as 0 and comes out as 1, although nothing is played.
         i.CentreOn = 0;
         return i;
       }(),
       false, "", false, 1},
      {"the chosen playlist entry",
       [&] {
         auto i = home;
         // The index counts from 0, so 1 is the second entry.
         i.TrackIndex = 1;
         return i;
       }(),
       true, "BGM0102", false, 1},
      {"an index past the playlist",
       [&] {
         auto i = home;
         // Two entries have the indexes 0 and 1, so 2 is the first one past the end. The scene's
         // own music is played instead of reading beyond the list.
         i.TrackIndex = 2;
         return i;
       }(),
       true, "BGM0002", false, 1},
      {"a negative index",
       [&] {
         auto i = home;
         i.TrackIndex = -1;
         return i;
       }(),
       true, "BGM0002", false, 1},
      {"a home mode without the playlist",
       [&] {
         auto i = home;
         i.HomeMode = 3;
         return i;
       }(),
       true, "BGM0002", false, 1},
  };
  for (const Case& c : cases) {
    const TMusicChoice choice = ChooseSceneMusic(c.In);
    EXPECT_EQ(choice.Play, c.Play) << c.Name;
    EXPECT_EQ(choice.Name, c.Music) << c.Name;
    EXPECT_EQ(choice.Keep, c.Keep) << c.Name;
    EXPECT_EQ(choice.CentreOn, c.CentreAfter) << c.Name;
  }
}

TEST(SceneMusic, OverrideNamesAndNamesKeptInsideTheSoundFolder) {
  // The number is padded to four digits but never cut: 7 gives 0007, and 12345 keeps all five.
  EXPECT_EQ(MusicOverrideName(7), "BGM0007");
  EXPECT_EQ(MusicOverrideName(12345), "BGM12345");
  EXPECT_EQ(MusicOverrideName(0), "BGM0000");
  // A refused name comes back empty. Dots, slashes, backslashes, colons and zero bytes are refused
  // wherever they stand. The check goes byte by byte: in the pair 81 5C the second byte is a
  // backslash, so that name is refused, while A4 A4 passes unchanged. The zero-byte name needs its
  // length of 3, as a plain literal would end after the B.
  struct Case {
    std::string Name, Safe;
  } cases[] = {{"BGM0031", "BGM0031"},
               {"..", ""},
               {"..\\..\\x", ""},
               {"a/b", ""},
               {"C:x", ""},
               {"x.wav", ""},
               {"", ""},
               {std::string("B\0G", 3), ""},
               {"\x81\x5c", ""},
               {"\xa4\xa4", "\xa4\xa4"}};
  for (const Case& c : cases) EXPECT_EQ(SafeMusicName(c.Name), c.Safe) << c.Name;
}

}  // namespace
}  // namespace events::test
