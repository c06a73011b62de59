// The fight start (11/250), the spectator's leave (11/0), the hold byte and
// the one run of the fight end.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/fault.h"
#include "events/event_manage.h"
#include "fight/rounds/field_stage.h"
#include "fight/windows/battle_organ.h"
#include "fight_fixture.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/minigames.h"
#include "testkit/bmp_writer.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace fight_tests {
namespace {

using fight::kHoldFightEntry;
using fight::kHoldSpectatorLeave;

class FightStart : public FightFixture {};

// One start body with the state it must leave behind: the player's fight state, the number of used
// fighter slots, the receive hold and whether the own fighter was placed.
struct StartCase {
  const char* Name;
  net::FightStart Body;
  uint8_t WantFightState;
  int WantFighters;
  uint8_t WantHold;
  bool WantOwnPlaced;
};

TEST_F(FightStart, BodiesBuildTheFieldTheyDescribe) {
  const net::FighterRecord monster = Record(6, 20101, 9, 30, 2);
  // Position 255, 255 means the record has no place on the field. The own record still sets the
  // fight state and the hold then, while no slot is used. A monster at column 60 lies off the grid
  // and is dropped, which leaves the same result as a bare header.
  const std::vector<StartCase> cases = {
      {"header only", StartBody(), 0, 0, 0, false},
      {"own record unplaced", StartBody({Record(2, kOwnId, 255, 255)}), 1, 0, kHoldFightEntry, false},
      {"own record placed with a monster", StartBody({Record(2, kOwnId, 5, 40), monster}), 1, 2, kHoldFightEntry, true},
      {"a monster off the grid", StartBody({Record(6, 20101, 60, 30)}), 0, 0, 0, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both values outlive a start, so without the reset the last case would still show the fight
    // state and hold of the case before it.
    Me().FightState = 0;
    form.Fields.RecvHold = 0;
    Start(c.Body);
    ASSERT_NE(manager->Field(), nullptr);
    int used = 0;
    // Fighter slots run from 1 to 100; slot 0 is the answer for nobody.
    for (int slot = 1; slot <= 100; ++slot) used += Field().Fighter(slot)->Used;
    EXPECT_EQ(used, c.WantFighters);
    EXPECT_EQ(Me().FightState, c.WantFightState);
    EXPECT_EQ(form.Fields.RecvHold, c.WantHold);
    EXPECT_EQ(Field().OwnPlacedAtStart, c.WantOwnPlaced ? 1 : 0);
  }
}

TEST_F(FightStart, AnUnplacedOwnRecordLeavesTheCameraAlone) {
  // The monster is placed, yet the camera does not fall back on it: that happens only for a
  // watcher, whose own record carries state 4.
  Start(StartBody({Record(2, kOwnId, 255, 255), Record(6, 20101, 9, 30, 2)}));
  EXPECT_EQ(Field().View.LastCenteredSlot, 0);
  EXPECT_EQ(Field().FindHumanSlot(kOwnId), 0);
  EXPECT_EQ(form.Fields.RecvHold, kHoldFightEntry);
}

TEST_F(FightStart, AShortHeaderFaultsBeforeAnythingChanges) {
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  fight::TFightField* first = manager->Field();
  // Fourteen bytes end inside the header, so the reader faults before the start has touched the
  // running fight.
  const std::string body = StartBody().Encode().substr(0, 14);
  EXPECT_THROW(manager->StartFight(net::BodyReader(body)), RangeFault);
  // The field pointer, the end counter and the single transition of the first start together show
  // that the old fight was neither ended nor replaced.
  EXPECT_EQ(manager->Field(), first) << "the old field is kept";
  EXPECT_EQ(manager->FightEndCount, 0u);
  EXPECT_EQ(form.Transitions.size(), 1u);
}

TEST_F(FightStart, TheOwnRecordPlacesTheOwnFighter) {
  // Slots are given in record order: the own player gets 1 and the monster 2. The own record
  // arrives as kind 2, but his fighter has kind 1.
  Start(StartBody({Record(2, kOwnId, 5, 40), Record(6, 20101, 9, 30, 2)}));
  EXPECT_EQ(Field().FindHumanSlot(kOwnId), 1);
  EXPECT_EQ(Field().Fighter(1)->Kind, 1);
  EXPECT_EQ(Field().FindFighterSlot(20101), 2);
  EXPECT_EQ(Field().FindHumanSlot(20101), 0) << "only player fighters are found";
  EXPECT_EQ(form.Fields.FightScreen, 1) << "the fight takes the screen";
  EXPECT_EQ(Field().View.LastCenteredSlot, 1) << "centred with force on the own fighter";
  // The search by player asks the fight state first, so code that clears the state loses access to
  // the own slot although the fighter is still on the field.
  Me().FightState = 0;
  EXPECT_EQ(Field().FindHumanSlot(kOwnId), 0) << "nobody is found while the player is not in a fight";
}

TEST_F(FightStart, AWatcherCentresOnTheFirstFighterOfTheTurnSide) {
  // The watcher's own record has state 4 and no place, so it uses no slot and the first monster
  // gets slot 1, on which the camera then settles.
  net::FightStart start =
      StartBody({Record(2, kOwnId, 255, 255, 1, 4), Record(6, 20101, 9, 30, 1), Record(6, 20102, 10, 36, 2)});
  Start(start);
  EXPECT_EQ(Me().FightState, 4);
  EXPECT_EQ(manager->WatchOnly, 1);
  EXPECT_EQ(mouse.Cursor, 3);
  EXPECT_EQ(Field().View.LastCenteredSlot, 1) << "no turn side yet: the first fighter with an id";
}

// A music number other than 0 names the file directly, padded to four digits: 12 gives BGM0012.
// With number 0 the fight kind decides, 12 giving BGM0046 and kind 1 the default BGM0014.
TEST_F(FightStart, TheMusicFollowsTheNumberOrTheSiegeKind) {
  struct MusicCase {
    uint8_t Kind;
    uint16_t Music;
    std::string Want;
  };
  for (const MusicCase& c : std::vector<MusicCase>{
           {1, 12, "Sound\\BGM0012.wav"}, {12, 0, "Sound\\BGM0046.wav"}, {1, 0, "Sound\\BGM0014.wav"}}) {
    net::FightStart start = StartBody();
    start.Kind = c.Kind;
    start.Music = c.Music;
    Start(start);
    EXPECT_EQ(Field().MusicFile, c.Want) << int(c.Kind) << " " << c.Music;
  }
}

// The map's ambient loops are not cut off by the fight's start: each plays out
// its pass and is not heard again over the battle ground.
TEST_F(FightStart, TheFieldsMakingLetsTheAmbientLoopsEnd) {
  sounds.AddEffect("sound\\wind.wav");
  media::PlayAmbientSound("sound\\wind.wav", 0, 0, 10, 0, 100);
  media::Tyk_AudioFileStream& loop = *media::SoundSystem->Stream(media::FirstAmbientStream);
  // The loop must really be running and looping beforehand, or the two checks after the start
  // would prove nothing.
  ASSERT_TRUE(loop.Playing() && loop.Looped());
  Start(StartBody());
  EXPECT_TRUE(loop.Playing());
  EXPECT_FALSE(loop.Looped());
}

// A fight an event started (its number in the setup byte) takes the music
// byte of the scene's event record with that number, not the start's default.
TEST_F(FightStart, AnEventsFightTakesItsRecordsMusic) {
  // This manager is not handed to the fight start, which finds it by itself; it has to stay alive
  // over all the starts below.
  events::TEventManage events{events::TEventContext{}};
  for (const auto& [number, value] : {std::pair<uint16_t, uint8_t>{7, 1}, {8, 2}, {9, 3}, {10, 5}}) {
    auto fight = std::make_unique<events::TFight>();
    fight->Number = number;
    fight->FightValue = value;
    events.Tables.Fights[number] = std::move(fight);
  }
  struct MusicCase {
    uint8_t Event;
    std::string Want;
    uint8_t WantByte;  // the player's fight-music byte afterwards
  };
  // Record values 2 and 3 change the music to BGM0003, and value 1 keeps BGM0014 but is still
  // noted in the player's byte. Value 5, a number without a record (11) and no event at all (0)
  // give the default and leave the byte at 0.
  for (const MusicCase& c : std::vector<MusicCase>{{7, "Sound\\BGM0014.wav", 1},
                                                   {8, "Sound\\BGM0003.wav", 2},
                                                   {9, "Sound\\BGM0003.wav", 3},
                                                   {10, "Sound\\BGM0014.wav", 0},
                                                   {11, "Sound\\BGM0014.wav", 0},
                                                   {0, "Sound\\BGM0014.wav", 0}}) {
    // Without this the cases that expect 0 could see the 3 left by event 9.
    Player().FightMusicByte = 0;
    net::FightStart start = StartBody();
    start.Setup = c.Event;
    Start(start);
    EXPECT_EQ(Field().MusicFile, c.Want) << int(c.Event);
    EXPECT_EQ(Player().FightMusicByte, c.WantByte) << int(c.Event);
  }
}

// From 253 four starts give 254, 255, 31, 32: after 255 the counter goes on at 31, so the values 0
// to 30 do not come up again.
TEST_F(FightStart, TheStartCounterSkipsFromTwoFiftyFiveToThirtyOne) {
  manager->FightStartCounter = 253;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Start(StartBody());
    seen.push_back(manager->FightStartCounter);
  }
  EXPECT_EQ(seen, (std::vector<int>{254, 255, 31, 32}));
}

TEST_F(FightStart, TheHoldIsReleasedWhenTheEntryTransitionCompletes) {
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  // Transition 1 is the fight's entry. The hold set by the start stays until its completion runs,
  // and completing it must leave the field in place.
  ASSERT_EQ(form.Transitions, (std::vector<uint8_t>{1}));
  EXPECT_EQ(form.Fields.RecvHold, kHoldFightEntry);
  form.Complete();
  EXPECT_EQ(form.Fields.RecvHold, 0);
  EXPECT_NE(manager->Field(), nullptr);
}

// The own leave hides the line-up window and brings a team member's map view
// back to him (not in the city scenes); anyone else's leave does neither.
TEST_F(FightStart, TheOwnLeaveHidesTheLineUpWindowAndCentresATeamMember) {
  fight::TBattleOrganForm organ;
  // The program's world map, large enough to centre him in it.
  platform::Surface surface{800, 600};
  // The world draws on the surface above, so the surface is declared first and destroyed last.
  world::TWorld world{surface};
  world.CreateMap("", {});
  world.Map()->Width = 4000, world.Map()->Height = 3000;
  // Centring takes half the 800 by 600 view from the player's map position: 1200 - 400 = 800 and
  // 640 - 300 = 340. The origin (1, 1) cannot be mistaken for that.
  const TPoint untouched{1, 1}, centred{1200 - 400, 640 - 300};
  Me().MapX = 1200;
  Me().MapY = 640;
  struct Case {
    const char* Name;
    uint32_t Id;
    uint16_t Result;
    uint8_t Team;
    uint16_t Scene;
    bool Hidden, Centred;
  };
  // Only result 0 for the own id counts as the own leave. Of the team states only 2, the member,
  // moves the view; 0 and the leader's 1 do not, and neither does scene 61001.
  const std::vector<Case> cases = {
      {"a refused leave", kOwnId, 1, 2, 100, false, false},
      {"a monster's leave", 20101, 0, 2, 100, false, false},
      {"the own leave", kOwnId, 0, 0, 100, true, false},
      {"the own leave of a team member", kOwnId, 0, 2, 100, true, true},
      {"the own leave of a team leader", kOwnId, 0, 1, 100, true, false},
      {"a team member in a city scene", kOwnId, 0, 2, 61001, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StartBody({Record(2, kOwnId, 5, 40), Record(6, 20101, 9, 30, 2)}));
    organ.Visible = true;
    // Set after the start, so any change seen later comes from the leave.
    world.SetViewOrigin(untouched.X, untouched.Y);
    Player().SceneNo = c.Scene;
    Me().TeamState = c.Team;
    Leave(c.Id, c.Result);
    EXPECT_EQ(organ.Visible, !c.Hidden);
    EXPECT_EQ(world.ViewOrigin(), c.Centred ? centred : untouched);
  }
}

// The neighbours a fight switches between their map and fight modes.
struct ModeSwitches final : seams::Hud, seams::HudHotKeys, seams::Chat, seams::MiniGames {
  void SetStatusFightMode(uint8_t mode) override { Notes.push_back("status " + std::to_string(mode)); }
  void HideListMenus() override { Notes.push_back("list menus hidden"); }
  void SetInputFightState(uint8_t state) override { Notes.push_back("input fight " + std::to_string(state)); }
  void RestoreInputBarMode() override { Notes.push_back("input bar mode"); }
  // A mini-game is reported as running at all times, so each start has one to end and the note
  // about it comes first in every case.
  bool MiniGameRunning() override { return true; }
  void EndMiniGame() override { Notes.push_back("mini-game ended"); }
  // Hands the notes over and empties the list, so each check sees only what happened since the one
  // before.
  std::vector<std::string> Taken() { return std::exchange(Notes, {}); }
  std::vector<std::string> Notes;
};

// A fighter's status and input bars go to their fight modes at the start and
// back at the end; a watcher's status bar never leaves its map mode.
TEST_F(FightStart, TheStatusAndInputBarsFollowTheFightOfAFighterButNotOfAWatcher) {
  // Declared before the four scoped services that refer to it, so they are withdrawn before it is
  // destroyed.
  ModeSwitches s;
  base::ScopedService<seams::Hud> hud{s};
  base::ScopedService<seams::HudHotKeys> hotKeys{s};
  base::ScopedService<seams::Chat> chat{s};
  base::ScopedService<seams::MiniGames> games{s};
  using Notes = std::vector<std::string>;
  const Notes opening = {"mini-game ended"};
  const Notes leaving = {"list menus hidden"};
  struct Case {
    const char* Name;
    uint8_t State;
    Notes AtStart, AtEntry, AtLeave, AtEnd;
  };
  // The four lists are the notes after the start, the finished entry, the leave and the finished
  // end. No list of the watcher has a status note; his input bar alone switches, on at the end of
  // the entry and off at his leave.
  const std::vector<Case> cases = {
      {"a fighter",
       1,
       {"status 1"},
       {"status 1", "input bar mode"},
       {"status 0", "input fight 0"},
       {"status 0", "input bar mode"}},
      {"a watcher", 4, {}, {"input fight 1"}, {"input fight 0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    mouse.Walk.ButtonHeld = 1;
    Start(StartBody({Record(2, kOwnId, 5, 40, 1, c.State)}));
    EXPECT_EQ(mouse.Walk.ButtonHeld, 0) << "the held button is released";
    Notes want = opening;
    want.insert(want.end(), c.AtStart.begin(), c.AtStart.end());
    EXPECT_EQ(s.Taken(), want);
    form.Complete();
    EXPECT_EQ(s.Taken(), c.AtEntry);
    Leave(kOwnId);
    want = c.AtLeave;
    want.insert(want.end(), leaving.begin(), leaving.end());
    EXPECT_EQ(s.Taken(), want);
    // A fighter's leave does not end his fight, so the test clears the state and asks for the fade
    // itself. A watcher's leave has already started the fade, and the completion below serves
    // both.
    if (c.State != 4) {
      // A fighter's state ends with the fight-end messages; the frame loop fades.
      Me().FightState = 0;
      manager->StartEndTransition();
    }
    form.Complete();
    ASSERT_EQ(manager->Field(), nullptr);
    EXPECT_EQ(s.Taken(), c.AtEnd);
  }
}

// A watcher's leave clears his fight state at once but only starts the fade. The field stays until
// the transition completes, since it is still needed for drawing, and the completion then frees
// it, counts one end and releases the hold.
TEST_F(FightStart, ASpectatorLeavesWithHoldThreeAndTheFieldDiesOnceWithTheFade) {
  Start(StartBody({Record(2, kOwnId, 255, 255, 1, 4), Record(6, 20101, 9, 30, 2)}));
  form.Complete();
  manager->InFightByte = 1;  // as the watch request left it
  Leave(kOwnId);
  EXPECT_EQ(form.Fields.RecvHold, kHoldSpectatorLeave);
  EXPECT_EQ(Me().FightState, 0);
  EXPECT_EQ(form.Transitions.back(), manager->ReturnTransition);
  EXPECT_NE(manager->Field(), nullptr) << "freed when the fade completes";
  form.Complete();
  EXPECT_EQ(manager->Field(), nullptr);
  EXPECT_EQ(manager->FightEndCount, 1u);
  EXPECT_EQ(form.Fields.RecvHold, 0);
  EXPECT_EQ(manager->InFightByte, 0);
  // Completing again must find no end hook left over, or the end would be counted twice.
  form.Complete();
  EXPECT_EQ(manager->FightEndCount, 1u);
}

TEST_F(FightStart, ASecondStartBeforeTheFadeEndsFreesTheOldFieldOnce) {
  Start(StartBody({Record(2, kOwnId, 255, 255, 1, 4)}));
  form.Complete();
  Leave(kOwnId);
  // Starts while the return fade is still pending. The old field is ended here, and the waiting
  // end hook must be dropped with it: otherwise the next completion would free the new field.
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  EXPECT_EQ(manager->FightEndCount, 1u);
  ASSERT_NE(manager->Field(), nullptr);
  EXPECT_EQ(Field().FindHumanSlot(kOwnId), 1) << "the new field survives its own entry transition";
  form.Complete();
  // The completion belongs to the new entry, so the count stays at 1 and the new field remains.
  EXPECT_EQ(manager->FightEndCount, 1u);
  EXPECT_NE(manager->Field(), nullptr);
}

TEST_F(FightStart, ALeaveWithAResultOrOfAFighterChangesNothingOfTheSpectator) {
  Start(StartBody({Record(2, kOwnId, 255, 255, 1, 4)}));
  // A result other than 0 is a refusal, and the watcher stays a watcher.
  Leave(kOwnId, 1);
  EXPECT_EQ(Me().FightState, 4);
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  Leave(kOwnId);
  EXPECT_EQ(Me().FightState, 1) << "a fighting player leaves by the fight-end messages";
}

TEST_F(FightStart, AnotherPlayersLeaveWalksHimToHisExitUnlessTheFieldModeSaysOtherwise) {
  // The other player must be in the people table before the start, under his id and with the count
  // updated; otherwise his record would place nobody.
  const int32_t slot = people.FindOrFreeSlot(7007);
  actors::THuman& other = people.EnsurePlayer(slot);
  people.SetPlayerId(slot, 7007);
  people.UpdateCount();
  other.Kind = 2;
  Start(StartBody({Record(2, kOwnId, 5, 40), Record(2, 7007, 6, 40)}));
  const int32_t fighter = Field().FindFighterSlot(7007, 2);
  ASSERT_EQ(fighter, 2);
  // His person's fight state is set by hand, so that the 0 expected after the leave shows a
  // change.
  other.FightState = 1;
  Field().FieldMode = 1;
  Leave(7007);
  EXPECT_EQ(other.FightState, 0);
  EXPECT_EQ(Field().Fighter(fighter)->Walking, 0) << "a field mode only drops him from the battle bar";
  // The second leave meets the same fighter, still on the field, with the mode off. Now he can get
  // no more commands and starts walking.
  Field().FieldMode = 0;
  Leave(7007);
  EXPECT_EQ(Field().Fighter(fighter)->NoCommand, 1) << "drawn in his own figure with HP: he walks to his exit";
  EXPECT_EQ(Field().Fighter(fighter)->Walking, 1);
  EXPECT_EQ(Me().FightState, 1);
}

TEST_F(FightStart, TheFrameLoopsReturnStartsTheFadeWithTheEndAsItsHook) {
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  form.Complete();
  Me().FightState = 0;
  manager->StartEndTransition();
  // Transition 2 is the return to the map. It carries the fight end as its completion, so clearing
  // the state alone frees nothing.
  EXPECT_EQ(form.Transitions.back(), 2);
  form.Complete();
  EXPECT_EQ(manager->Field(), nullptr);
  EXPECT_EQ(manager->FightEndCount, 1u);
}

// The windows above the field hear of its making and its end through the
// manager's links, in the order the field asks them.
class FightStartWindowLinks : public FightFixture {
 protected:
  // Fills the links as soon as the manager is made, so that even the first start is heard. Each
  // note is a closure over this fixture, appending its text to the one list, which keeps the order
  // across different links.
  void ManagerMade(fight::TFightManage& m) override {
    auto note = [this](const char* what) { return [this, what] { Heard.push_back(what); }; };
    m.FieldWindows.FieldMade = note("judge hidden");
    m.FieldWindows.FieldEnding = note("retreat hidden, blink off");
    m.FieldWindows.HideFighterMenus = note("menus hidden");
    m.FieldWindows.FieldEnded = note("judge and retreat reset");
    m.FieldWindows.HidePartnerSkills = note("partner skills hidden");
    m.FieldWindows.OpenJudgeForRound = note("judge opens for the round");
  }
  std::vector<std::string> Taken() { return std::exchange(Heard, {}); }
  std::vector<std::string> Heard;
};

TEST_F(FightStartWindowLinks, TheFieldsMakingAndEndReachTheWindowsByItsLinks) {
  using Notes = std::vector<std::string>;
  const Notes ending = {"retreat hidden, blink off", "menus hidden", "judge and retreat reset"};
  struct Case {
    const char* Name;
    uint8_t State;
    Notes AtStart;
  };
  // State 5 opens the judge window right in the start, after the window was hidden for the new
  // field; the reverse order would hide it again.
  const std::vector<Case> cases = {
      {"a fighter", 1, {"judge hidden"}},
      {"a fighter waiting for the round", 5, {"judge hidden", "judge opens for the round"}},
      {"a watcher", 4, {"judge hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StartBody({Record(2, kOwnId, 5, 40, 1, c.State)}));
    EXPECT_EQ(Taken(), c.AtStart);
    form.Complete();
    Leave(kOwnId);
    // As a fighter does not leave by the leave message, his end is started by hand; a watcher's is
    // already under way.
    if (c.State != 4) {
      Me().FightState = 0;
      manager->StartEndTransition();
    }
    form.Complete();
    ASSERT_EQ(manager->Field(), nullptr);
    Notes want = ending;
    // Only a fighter's end puts the partner skill window away.
    if (c.State != 4) want.push_back("partner skills hidden");
    EXPECT_EQ(Taken(), want);
  }
}

// Each end hides both fighter menus and takes the pointer out of its fight
// mode, reconnecting or not.
TEST_F(FightStart, TheFieldsEndReachesItsNeighboursAsItsSettingsSay) {
  // The partner's id follows the two leading bytes with its low byte first, so 0x01020304 goes out
  // as 04 03 02 01.
  const std::string back("\x13\x01\x04\x03\x02\x01", 6);
  struct Case {
    const char* Name;
    bool Reconnecting;
    uint8_t Guard;
    uint32_t Partner;
    std::vector<std::string> WantSent;
  };
  // The last column is the whole traffic of two end calls, so the single message in the second
  // case also shows that the partner is not sent back twice.
  const std::vector<Case> cases = {
      {"no partner fell", false, 0, 0, {}},
      {"a fallen partner goes back once", false, 0, 0x01020304, {back}},
      {"the guard keeps him out", false, 1, 0x01020304, {}},
      {"a reconnection brings its own music", true, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    form.Reconnecting = c.Reconnecting;
    Player().RedeployGuard = c.Guard;
    form.Hidden.clear();
    form.HiddenAt.clear();
    recorder.Sent.clear();
    Start(StartBody());
    EXPECT_EQ(mouse.InFight, 1);
    // Set after the start, because the fallen partner is kept by the field and a new start makes a
    // new field.
    Field().RedeployPartner = c.Partner;
    mouse.Cursor = 6;
    manager->FightEnd();
    // A second hook run (a transition started over the first) finds no
    // field and repeats nothing: not the hold a later step set.
    form.Fields.RecvHold = 2;
    manager->FightEnd();
    EXPECT_EQ(form.Fields.RecvHold, 2);
    // Two end calls, but each menu is hidden once and in this order: the second call stops at the
    // missing field.
    EXPECT_EQ(form.Hidden, (std::vector<std::string>{"TNB_FightEnemyMenu", "TNB_FightPlayerMenu"}));
    EXPECT_EQ(recorder.Sent, c.WantSent);
    EXPECT_EQ(mouse.InFight, 0);
    EXPECT_EQ(mouse.Cursor, 0);
  }
}

// The fight's end puts the main form's drawing clip back and releases the
// pictures the lights listed during the fight, the last first; pictures the
// lights did not load stay.
class FightEndPictures : public FightFixture {
 protected:
  // Runs the base override first and then replaces only the field context, so that new fields take
  // their pictures from this fixture's database. The closure refers to the fixture, which
  // therefore has to outlive the manager's use of it.
  void TFightContextOverride(fight::TFightContext& c) override {
    FightFixture::TFightContextOverride(c);
    c.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &pictures;
      return field;
    };
  }
  // Stores a 2 by 2 bitmap of one colour, four pixels in all; the tests ask only whether the name
  // is in the database.
  void Add(const std::string& name) {
    const std::vector<uint8_t> bmp = testkit::WriteBmp({2, 2, std::vector<testkit::BmpColor>(4, {200, 0, 0})});
    ASSERT_TRUE(pictures.AddFromStream(bmp, name, "", 0, 1));
  }
  // Must stay above the picture database, whose initializer already uses the roots.
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
};

TEST_F(FightEndPictures, TheEndResetsTheClipAndReleasesOnlyWhatTheLightsListed) {
  Add("S4501");
  Add("S4502");
  Add("Icon_RoundHead");
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  fight::TFieldStage stage(Field());
  stage.ListLightPicture("S4501", false);
  stage.ListLightPicture("S4502", false);
  stage.ListLightPicture("AJ1201", true);  // never loaded: skipped
  // The list holds names, loaded or not, so the picture that is not there counts as the third
  // entry and the release has to cope with it.
  ASSERT_EQ(manager->SkillLights().size(), 3u);
  EXPECT_EQ(form.ClipResets, 0);
  manager->FightEnd();
  EXPECT_EQ(form.ClipResets, 1);
  // A negative index means the database has no picture of that name. The icon was added in the
  // same way but never listed by the lights, so it stays.
  EXPECT_LT(pictures.GetPicIndex("S4501"), 0);
  EXPECT_LT(pictures.GetPicIndex("S4502"), 0);
  EXPECT_GE(pictures.GetPicIndex("Icon_RoundHead"), 0);
  EXPECT_TRUE(manager->SkillLights().empty());
}

// The player's entry light and its sound start with the fight, except over a
// film's kept ground that covers the screen.
TEST_F(FightEndPictures, TheEntryLightPlaysUnlessAFilmsGroundCoversTheScreen) {
  struct LightCase {
    const char* Name;
    bool Events, KeepGround;
    int32_t KeptIndex;
    bool WantLight;
  };
  // The light is held back only when both conditions meet: the ground is kept and its picture
  // index is not negative. Index 4 without the keep flag, or the flag with index -1, still plays
  // it.
  const LightCase cases[] = {
      {"no events", false, false, -1, true},
      {"no kept ground", true, false, 4, true},
      {"kept ground without a picture", true, true, -1, true},
      {"kept ground with a picture", true, true, 4, false},
  };
  for (const LightCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Lives for one case only, so the first case runs with no event manager at all.
    std::unique_ptr<events::TEventManage> events;
    if (c.Events) {
      events = std::make_unique<events::TEventManage>(events::TEventContext{});
      events->MovieGlobals.KeepGround = c.KeepGround;
      events->MovieGlobals.KeptIndex = c.KeptIndex;
    }
    // A fresh light for each case, so that an empty prefix means the start did not set it.
    Player().FightLight = std::make_unique<media::TMLight>(pictures);
    Start(StartBody({Record(2, kOwnId, 5, 40)}));
    EXPECT_EQ(Player().FightLight->Prefix, c.WantLight ? "S10132U" : "");
    EXPECT_EQ(Player().FightLight->SoundName.empty(), !c.WantLight);
    manager->FightEnd();  // the old field's end resets the light
  }
  // The player's light is released by hand while the picture database it refers to still exists.
  Player().FightLight.reset();  // it draws from this fixture's pictures
}

TEST_F(FightStart, TheRegisteredHandlersReachTheManager) {
  net::TFConnect connect;
  fight::RegisterFightMessages(connect, *manager);
  const std::string body = StartBody({Record(2, kOwnId, 5, 40)}).Encode();
  // The dispatcher finds the handler from the leading bytes of the body, so a running field proves
  // that the registration is tied to this manager.
  EXPECT_TRUE(connect.DispatchMsg(body));
  ASSERT_NE(manager->Field(), nullptr);
  // The same 14-byte header that makes a direct StartFight throw comes back here as false: the
  // fault does not leave the dispatcher.
  EXPECT_FALSE(connect.DispatchMsg(body.substr(0, 14))) << "a cut header is the dispatcher's fault line";
}

}  // namespace
}  // namespace fight_tests
