// A round's command phase: its start and clocks, the order in which the own
// fighters are commanded, the skill choice with its cursor, the item command
// and the two fighter searches.
#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "command_round_fixture.h"
#include "fight/fight_seams.h"
#include "fight/skills/skill_form.h"
#include "fight/windows/retreat_buttons.h"
#include "items/role_window/role_window.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "testkit/test_roots.h"

namespace fight_tests {
namespace {

// Character id of the second partner, who stands on the field only in the CommandLoop tests; it
// differs from kPartnerNpc so that the two can be told apart.
constexpr uint32_t kPartner2Npc = 3002;

// Common starting field for the command phase tests. Fighters are looked up by the cell they stand
// on rather than by fixed slot numbers, so a test that moves one must take his slot first.
class CommandPhase : public CommandRound {
 protected:
  // The player, his partner on (10, 44), a monster on (10, 30).
  void StartThree() {
    // The player himself is not in this list; the tests reach him through Own() for his slot and
    // Mine() for his fighter.
    StartWith({Record(4, kPartnerNpc, 10, 44, 1), Record(6, kEnemy, 10, 30, 2)});
    // Without the player's id as owner the partner could not be commanded: CanCommandFighter
    // refuses a fighter owned by someone else.
    At(10, 44).OwnerId = kOwnId;
    // Slot 0 means that nobody is in command, so a current fighter seen after BeginRound was
    // chosen by that call.
    Field().CurrentSlot = 0;
  }
  int32_t Partner() { return SlotAt(10, 44); }
};

// Runs a five second think time to its end. The first five seconds leave 4, 3, 2, 1 and 0 and tick
// once each; the sixth steps below 0, closes the input and makes no sound.
TEST_F(CommandPhase, TheCountdownTicksItsLastSecondsAndEndsTheInput) {
  StartThree();
  Field().ThinkTimeSeconds = 5;
  BeginRound();
  EXPECT_EQ(Field().CurrentSlot, Own());
  EXPECT_EQ(Field().CommandTimeLeft, 5);
  EXPECT_EQ(mouse.Cursor, 0) << "no skill chosen yet";
  // Ticks() is a running total, so the list must grow by exactly one a second; a missed or doubled
  // tick would shift the later entries too.
  std::vector<int> ticks;
  for (int i = 0; i < 5; ++i) {
    Second();
    ticks.push_back(Ticks());
  }
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3, 4, 5})) << "one tick at each of 4..0";
  EXPECT_EQ(Field().CommandTimeLeft, 0);
  EXPECT_EQ(Field().CurrentSlot, Own());
  Second();
  EXPECT_EQ(Ticks(), 5);
  // 255 is the value of a stopped countdown. A watcher's round starts with it, and finishing the
  // last fighter's command sets it as well.
  EXPECT_EQ(Field().CommandTimeLeft, 255);
  EXPECT_EQ(Field().CurrentSlot, 0) << "the input ended at -1";
  EXPECT_EQ(round.InputsClosed, 1);
  Second();
  EXPECT_EQ(Ticks(), 5) << "a stopped countdown stays quiet";
}

// Eleven seconds are chosen so that the first one already leaves 10, the upper edge of the
// warning. Ten more bring the counter to 0 with the flag still up, and only the second after that
// takes it down.
TEST_F(CommandPhase, TheSecondCounterWarnsInItsLastTenSeconds) {
  StartThree();
  Field().ThinkTimeSeconds = 11;
  BeginRound();
  Second();
  EXPECT_EQ(Field().LastTenSeconds, 1);
  for (int i = 0; i < 10; ++i) Second();
  EXPECT_EQ(Field().ThinkTimeLeft, 0);
  EXPECT_EQ(Field().LastTenSeconds, 1);
  Second();
  EXPECT_EQ(Field().LastTenSeconds, 0);
}

// A fixed-layout field puts the view back on its one origin every round,
// wherever the player scrolled it.
TEST_F(CommandPhase, AFixedLayoutRoundStartsOnTheFixedView) {
  StartThree();
  Field().FixedLayout = 1;
  // The view is moved off the origin first, so the values expected below can come only from the
  // start of the round.
  Field().View.CameraX = 40;
  Field().View.CameraY = 80;
  BeginRound();
  EXPECT_EQ(Field().View.CameraX, 325);
  EXPECT_EQ(Field().View.CameraY, 232);
}

// FightState 4 makes the player a watcher. His round locks the input and starts no countdown;
// WatchOnly decides only which cursor he gets, 3 when set and 6 when not.
TEST_F(CommandPhase, AWatcherGetsACursorAndNoInput) {
  for (const uint8_t automatic : {0, 1}) {
    SCOPED_TRACE(int(automatic));
    // The field is built again for each case, so the lock and cursor seen are those of this round
    // and not left from the one before.
    StartThree();
    player.P.FightState = 4;
    manager->WatchOnly = automatic;
    BeginRound();
    EXPECT_EQ(mouse.Cursor, automatic ? 3 : 6);
    EXPECT_EQ(Field().InputLocked, 1);
    EXPECT_EQ(Field().CommandTimeLeft, 255);
  }
}

TEST_F(CommandPhase, ADeadOrDisabledPlayerHandsTheInputToHisPartner) {
  for (const bool dead : {true, false}) {
    SCOPED_TRACE(dead ? "dead" : "disabled");
    // A fresh field each time keeps the death of the first case out of the second, where the
    // player lives but a status disables him.
    StartThree();
    if (dead)
      Mine().Hp = 0;
    else
      Mine().Statuses[3].Kind = 173;
    BeginRound();
    EXPECT_EQ(Field().CurrentSlot, Partner());
    EXPECT_EQ(Mine().Commanded, 1) << "marked done as it is passed over";
    // Passing over the player costs the partner nothing: his countdown starts from the full think
    // time.
    EXPECT_EQ(Field().CommandTimeLeft, Field().ThinkTimeSeconds);
  }
}

// The role window's fight selection goes back to the player at each command
// phase; a watcher's phase stops before it.
TEST_F(CommandPhase, TheRoleWindowSelectsNoPartnerForTheFight) {
  // Building the window is enough for the fight code to find it, as nothing here hands it over. It
  // must therefore exist before the round begins.
  items::TQo_EquipForm2 role;
  for (const uint8_t state : {1, 4}) {
    SCOPED_TRACE(int(state));
    StartThree();
    player.P.FightState = state;
    // 3 is a leftover choice to be cleared. A fighting player's round sets it to 0, while a
    // watcher's round leaves the 3 in place.
    role.FightPersonIndex = 3;
    BeginRound();
    EXPECT_EQ(role.FightPersonIndex, state == 4 ? 3 : 0);
  }
}

// Every fighter set up on the field shows the player in the role window
// again, whoever it showed before the fight.
TEST_F(CommandPhase, EachFighterSetUpShowsThePlayerInTheRoleWindow) {
  items::TQo_EquipForm2 role;
  actors::THuman partner(-1);
  partner.Id = static_cast<int32_t>(kPartnerNpc);
  // The window is turned to someone else first; otherwise the check after the setup would hold
  // even if the setup did nothing.
  role.ShowPerson(partner);
  ASSERT_EQ(role.Person, &partner);
  StartThree();
  EXPECT_EQ(role.Person, &Me());
  // Person points at the shown character himself, while PersonCopy is a separate object, so the
  // copy is compared by id and not by address.
  EXPECT_EQ(role.PersonCopy->Id, static_cast<int32_t>(kOwnId));
}

// Handing the input to a partner turns the role window's fight page to that
// partner's number; a fighter that is not a partner turns it back to the player.
TEST_F(CommandPhase, TheRoleWindowFollowsTheInputToAPartner) {
  items::TQo_EquipForm2 role;
  StartThree();
  // The lookup gives the partner's row in Followers, with 0 for no match. The row only finds the
  // follower; the window's index is to follow his PartnerNo, set to 5 below.
  const uint8_t row = Player().FindPartnerById(kPartnerNpc);
  ASSERT_NE(row, 0) << "the player's partner stands on the field";
  Player().Followers[row]->PartnerNo = 5;
  // With the player fallen, BeginRound passes him over and gives the command to the partner, which
  // is the step that turns the window.
  Mine().Hp = 0;
  BeginRound();
  ASSERT_EQ(Field().CurrentSlot, Partner());
  EXPECT_EQ(role.FightPersonIndex, 5);
  EXPECT_EQ(role.PersonIndex, 5) << "the window shows the partner, whose bag use it takes";
  EXPECT_EQ(role.Person, Player().Followers[row].get());
  // Only the follower's id changes. StartThree still makes the fighter on the field the player's
  // own, so he can take the command, but the lookup by id no longer finds a follower and the
  // window falls back to 0.
  Player().Followers[row]->Id = kPartnerNpc + 1;  // no longer one of the player's partners
  StartThree();
  Mine().Hp = 0;
  BeginRound();
  EXPECT_EQ(role.FightPersonIndex, 0);
  EXPECT_EQ(role.PersonIndex, 0);
}

// The cry's speaker is drawn among the side's player characters and voiced
// NPCs; a player's clip is "10" + his voice set, an NPC's "20" + its voice
// byte, and the second roll picks "_bt31" or "_bt32" the other way round.
TEST_F(CommandPhase, TheBattleCryIsChosenByTheScriptedRandom) {
  namespace NpcOff = gamedb::NpcOffset;
  // The partner's NPC record needs a voice byte for him to take part in the draw; the 7 becomes
  // the "07" in "2007".
  const std::vector<testkit::TableRow> npcs = {
      testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, kPartnerNpc}, {NpcOff::Byte110, 7}})};
  roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, npcs));
  world.tables.Npc.LoadFromFile(roots.Files());
  struct Case {
    int32_t Speaker, Roll;
    const char* Clip;
  };
  // All four clips are made available, so the one heard is decided by the rolls and not by which
  // files exist.
  for (const char* clip : {"1001_bt31.ogg", "1001_bt32.ogg", "2007_bt31.ogg", "2007_bt32.ogg"}) sounds.AddVoice(clip);
  // 49 and 50 lie on either side of the split. For the player, 49 gives "_bt31" and 50 gives
  // "_bt32"; for the partner, 50 gives "_bt31" and 49 gives "_bt32".
  for (const Case c : {Case{0, 49, "1001_bt31.ogg"}, Case{0, 50, "1001_bt32.ogg"}, Case{1, 50, "2007_bt31.ogg"},
                       Case{1, 49, "2007_bt32.ogg"}}) {
    SCOPED_TRACE(c.Clip);
    Me().BodyKind = 3;
    StartThree();
    // Heard() hands over the sounds so far and empties the list, so this call drops whatever the
    // setup played.
    sounds.Heard();
    // The first number picks the speaker, 0 for the player and 1 for the partner, and the second
    // picks the clip. They are set after the field is built, right before the round that uses them
    // up.
    platform::ScriptRandom({c.Speaker, c.Roll});
    BeginRound();
    std::vector<std::string> cries;
    for (const std::string& s : sounds.Heard())
      if (s.ends_with(".ogg")) cries.push_back(s);
    EXPECT_EQ(cries, std::vector<std::string>{c.Clip});
    // A second round on the same field must stay without a cry, although the speakers are still
    // there.
    BeginRound();
    for (const std::string& s : sounds.Heard()) EXPECT_FALSE(s.ends_with(".ogg")) << "one cry per fight: " << s;
  }
  // The scripted numbers outlive the field, so they are emptied here and do not reach a later
  // test.
  platform::ScriptRandom({});
}

TEST_F(CommandPhase, TheEndCountdownRunsFrom81To51) {
  StartThree();
  fight::TFightField& f = Field();
  f.StartEndCountdown();
  // With the clock unmoved, this tick shows the full 180 and gives no notice yet; the warning
  // comes with the first whole second.
  f.TickEndCountdown();
  EXPECT_EQ(f.CountdownSeconds, 180) << "3:00 at once";
  EXPECT_TRUE(recorder.Notices.empty());
  clock.Advance(1000);
  f.TickEndCountdown();
  EXPECT_EQ(f.CountdownSeconds, 179);
  ASSERT_EQ(recorder.Notices.size(), 1u);
  EXPECT_EQ(recorder.Notices[0], std::make_pair(base::Big5Text("注意!!! 時間已剩下3分鐘了"), 4000));
  // 179 of these seconds bring the countdown to 0 and two more run past it, which shows that it
  // neither goes below 0 nor switches itself off.
  for (int i = 0; i < 181; ++i) {
    clock.Advance(1000);
    f.TickEndCountdown();
  }
  EXPECT_EQ(f.CountdownSeconds, 0) << "it stays at 0:00";
  EXPECT_EQ(f.CountdownOn, 1);
  EXPECT_EQ(recorder.Notices.back(), std::make_pair(base::Big5Text("倒數完畢, 戰鬥即將結束"), 4000));
  // The message is given straight to the manager's reader here; the tests further down send it
  // through the registered handler.
  const std::string reset = net::BodyWriter(net::MsgFightSkill, 1).Take();
  manager->RevAttrValues(net::BodyReader(reset));
  EXPECT_EQ(f.CountdownOn, 0);
  EXPECT_EQ(recorder.Notices.back(), std::make_pair(base::Big5Text("戰鬥時間已重置"), 3000));
}

// 81/3 through its registered handler starts the countdown over at 3:00,
// also while one runs, and the next second counts from the restart.
TEST_F(CommandPhase, The81Of3HandlerRestartsARunningCountdownAt180) {
  StartThree();
  net::TFConnect connect;
  fight::RegisterFightMessages(connect, *manager);
  // A message body is its number in the first byte and the sub number in the second, written out
  // by hand here where other tests use BodyWriter.
  const std::string restart{static_cast<char>(net::MsgSpecialFloor), 3};
  fight::TFightField& f = Field();
  ASSERT_TRUE(connect.DispatchMsg(restart));
  EXPECT_EQ(f.CountdownOn, 1);
  for (int i = 0; i < 30; ++i) {
    clock.Advance(1000);
    f.TickEndCountdown();
  }
  EXPECT_EQ(f.CountdownSeconds, 150);
  // These 600 ms belong to a second already begun. Were they kept over the restart, the 999 ms
  // that follow would make 1599 and the countdown would drop to 179 too early.
  clock.Advance(600);
  ASSERT_TRUE(connect.DispatchMsg(restart));
  EXPECT_EQ(f.CountdownSeconds, 180);
  EXPECT_EQ(f.CountdownOn, 1);
  clock.Advance(999);
  f.TickEndCountdown();
  EXPECT_EQ(f.CountdownSeconds, 180) << "a whole second from the restart";
  clock.Advance(1);
  f.TickEndCountdown();
  EXPECT_EQ(f.CountdownSeconds, 179);
}

// 81/3 and 51/1 as the program receives them, through the fight's own
// registered handlers: ignored without a field; with one, 3:00 at once, the
// warning after a second, 0:00 kept until the clock reset.
TEST_F(CommandPhase, TheRegisteredHandlersRunTheEndCountdownOnlyWithAField) {
  net::TFConnect connect;
  fight::RegisterFightMessages(connect, *manager);
  const std::string start = net::BodyWriter(net::MsgSpecialFloor, 3).Take();
  const std::string reset = net::BodyWriter(net::MsgFightSkill, 1).Take();
  // The handlers are registered while there is no field yet, and the same registration serves the
  // field built later, since they go through the manager.
  ASSERT_EQ(manager->Field(), nullptr);
  // The dispatch still answers true: the message has a handler, which finds nothing to do.
  EXPECT_TRUE(connect.DispatchMsg(start));
  EXPECT_TRUE(connect.DispatchMsg(reset));
  EXPECT_TRUE(recorder.Notices.empty()) << "no field, nothing to count or reset";

  StartThree();
  fight::TFightField& f = Field();
  EXPECT_EQ(f.CountdownOn, 0);
  ASSERT_TRUE(connect.DispatchMsg(start));
  EXPECT_EQ(f.CountdownOn, 1);
  f.TickEndCountdown();
  EXPECT_EQ(f.CountdownSeconds, 180) << "3:00 at once";
  EXPECT_TRUE(recorder.Notices.empty());
  clock.Advance(1000);
  f.TickEndCountdown();
  EXPECT_EQ(f.CountdownSeconds, 179);
  ASSERT_EQ(recorder.Notices.size(), 1u);
  EXPECT_EQ(recorder.Notices[0], std::make_pair(base::Big5Text("注意!!! 時間已剩下3分鐘了"), 4000));
  // 200 seconds are more than the 179 left, so the countdown stands at 0 for a while before the
  // reset comes.
  for (int i = 0; i < 200; ++i) {
    clock.Advance(1000);
    f.TickEndCountdown();
  }
  EXPECT_EQ(f.CountdownSeconds, 0);
  EXPECT_EQ(f.CountdownOn, 1) << "0:00 stays up";
  ASSERT_TRUE(connect.DispatchMsg(reset));
  EXPECT_EQ(f.CountdownOn, 0);
  EXPECT_EQ(recorder.Notices.back(), std::make_pair(base::Big5Text("戰鬥時間已重置"), 3000));
}

// 51/2 through its registered handler: nothing without a field; with one
// the clock starts over and the countdown shown stops, with its notice.
TEST_F(CommandPhase, The51Of2HandlerResetsTheClockOnlyWithAField) {
  net::TFConnect connect;
  fight::RegisterFightMessages(connect, *manager);
  const std::string reset = net::BodyWriter(net::MsgFightSkill, 2).Take();
  // Capturing starts before the first dispatch, so the check at the end covers the message sent
  // without a field as well as the one sent with it.
  testkit::LogCapture log;
  EXPECT_TRUE(connect.DispatchMsg(reset));
  EXPECT_TRUE(recorder.Notices.empty()) << "no field, nothing to reset";
  StartThree();
  fight::TFightField& f = Field();
  f.StartEndCountdown();
  clock.Advance(5000);
  ASSERT_TRUE(connect.DispatchMsg(reset));
  EXPECT_EQ(f.CountdownOn, 0);
  // The stamp is the time of the reset, 5000 ms after the countdown began, and not the time of its
  // start.
  EXPECT_EQ(f.CountdownStamp, clock.TickCount());
  ASSERT_FALSE(recorder.Notices.empty());
  EXPECT_EQ(recorder.Notices.back(), std::make_pair(base::Big5Text("戰鬥時間已重置"), 3000));
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not handled"), std::string::npos) << line;
}

// Adds a second partner, so that the choice of the next fighter has more than one candidate.
class CommandLoop : public CommandPhase {
 protected:
  // The player and two partners, both his.
  void StartFour() {
    // No enemy is needed, as these tests look only at who is commanded next. From the player the
    // search reaches the partner on (10, 44) first and then the one on (10, 46).
    StartWith({Record(4, kPartnerNpc, 10, 44, 1), Record(4, kPartner2Npc, 10, 46, 1)});
    At(10, 44).OwnerId = kOwnId;
    At(10, 46).OwnerId = kOwnId;
  }
  int32_t First() { return SlotAt(10, 44); }
  int32_t Other() { return SlotAt(10, 46); }
};

TEST_F(CommandLoop, APresetFighterIsSkippedUntilOnlyPresetsRemain) {
  StartFour();
  fight::TFightField& f = Field();
  // The preset is answered by the test's round object, and AdvanceToNextFighter uses it only to
  // prefer others: a preset fighter waits until nobody else is left to command.
  round.Presets[First()] = 1;
  f.AdvanceToNextFighter(false);
  EXPECT_EQ(f.CurrentSlot, Other()) << "the preset partner is passed over";
  // With this partner and the player both done, the second search finds only the preset one, who
  // is now taken after all.
  f.Fighter(Other())->Commanded = 1;
  Mine().Commanded = 1;
  f.AdvanceToNextFighter(false);
  EXPECT_EQ(f.CurrentSlot, First()) << "only the preset one is left";
  EXPECT_EQ(f.NextCommandableFighter(First(), true), First()) << "with the flag the search wraps";
  // Now all three are done, so moving on finds nobody: the current slot goes to 0, the countdown
  // stops and the input is closed once.
  f.Fighter(First())->Commanded = 1;
  f.AdvanceToNextFighter(false);
  EXPECT_EQ(f.CurrentSlot, 0);
  EXPECT_EQ(f.CommandTimeLeft, 255);
  EXPECT_EQ(round.InputsClosed, 1);
  EXPECT_EQ(mouse.Cursor, 0);
  f.AdvanceToNextFighter(false);
  EXPECT_EQ(round.InputsClosed, 1) << "nothing happens without a current fighter";
}

// Both ways of leaving a fighter's input, moving on to the next one and finishing altogether, must
// hide the retreat menu.
TEST_F(CommandLoop, MovingOnAndFinishingCloseTheRetreatMenu) {
  StartFour();
  // The windows reach the fight through this global pointer, so it is set before they are built
  // and withdrawn only after both are destroyed.
  fight::SetFightManage(manager.get());
  auto retreat = std::make_unique<fight::THJ_SoldierRetreatBtnAry>();
  auto skills = std::make_unique<fight::TWy_SkillForm>();
  fight::TFightField& f = Field();
  retreat->Show();
  skills->Show();
  f.AdvanceToNextFighter(false);
  EXPECT_EQ(f.CurrentSlot, First());
  EXPECT_FALSE(retreat->Visible) << "the next fighter's input starts without the menu";
  EXPECT_FALSE(skills->Visible) << "nor the skill window";
  skills.reset();
  retreat->Show();
  f.FinishCommandInput();
  EXPECT_FALSE(retreat->Visible) << "the input is over";
  retreat.reset();
  fight::SetFightManage(nullptr);
}

// 53/16 marks a fighter ready; when it is the own partner in command, made
// ready by the player himself, the input moves on to the next fighter.
TEST_F(CommandLoop, AReadyPartnerInCommandHandsTheInputOn) {
  // Current tells whether the partner or the player himself is in command when the message
  // arrives. MovesOn is true only when the partner is in command and the player's own id is the
  // one sent.
  struct Case {
    const char* What;
    uint32_t PlayerId;
    bool Current;
    bool MovesOn;
  };
  for (const Case& c : {Case{"the player's own partner in command", uint32_t(kOwnId), true, true},
                        Case{"another player's word", uint32_t(kOwnId + 1), true, false},
                        Case{"a partner not in command", uint32_t(kOwnId), false, false}}) {
    SCOPED_TRACE(c.What);
    StartFour();
    fight::TFightField& f = Field();
    f.SetCurrentFighter(c.Current ? First() : Own());
    net::FightEvent e;
    e.Sub = 16;
    e.Value = c.PlayerId;
    // The message names the fighter by his cell and not by slot or id; this is the cell of the
    // first partner.
    e.Cell = {10, 44};
    const std::string body = e.Encode();
    manager->RevFightEvent(net::BodyReader(body));
    // The partner becomes ready and commanded in all three cases; only the handing on of the input
    // depends on who sent it and who is in command.
    EXPECT_EQ(f.Fighter(First())->Ready, 1);
    EXPECT_EQ(f.Fighter(First())->Commanded, 1);
    EXPECT_EQ(f.CurrentSlot, c.MovesOn ? Other() : c.Current ? First() : Own());
  }
}

// 53/15 gives a fighter its command back: the bar selects the fighter in
// command again and shows its buttons.
TEST_F(CommandLoop, ACommandAskedAgainReopensTheBar) {
  StartFour();
  fight::TFightField& f = Field();
  f.SetCurrentFighter(First());
  fight::TFightHum& p = *f.Fighter(First());
  // Everything a given command leaves behind is filled in first, so each zero below is the work of
  // the message.
  p.Commanded = p.Ready = 1;
  p.ChosenSkill = 10001;
  p.ChosenItem = 31001;
  f.LastTargetSlot = 7;
  // Choosing the current fighter above may already have been recorded, so the lists are emptied to
  // leave only what the message causes.
  round.Selected.clear();
  round.CommandButtons.clear();
  net::FightEvent e;
  e.Sub = 15;
  e.Cell = {10, 44};
  const std::string body = e.Encode();
  manager->RevFightEvent(net::BodyReader(body));
  EXPECT_EQ(p.Commanded, 0);
  EXPECT_EQ(p.Ready, 0);
  EXPECT_EQ(p.ChosenSkill, 0);
  EXPECT_EQ(p.ChosenItem, 0);
  EXPECT_EQ(round.Selected, std::vector<int32_t>{First()});
  EXPECT_EQ(round.CommandButtons, std::vector<bool>{true});
  EXPECT_EQ(f.LastTargetSlot, 0);
}

// Each case changes one thing on an otherwise commandable partner, so a refusal has a single
// cause. The guarded case is the counterexample: a status as such does not bar a fighter from
// being commanded.
TEST_F(CommandLoop, WhoMayBeCommanded) {
  StartFour();
  fight::TFightField& f = Field();
  fight::TFightHum& p = *f.Fighter(First());
  struct Case {
    const char* What;
    void (*Set)(fight::TFightHum&);
    bool May;
  };
  const Case cases[] = {
      {"fresh", [](fight::TFightHum&) {}, true},
      {"someone else's", [](fight::TFightHum& h) { h.OwnerId = 1; }, false},
      {"no command", [](fight::TFightHum& h) { h.NoCommand = 1; }, false},
      {"waiting", [](fight::TFightHum& h) { h.WaitingForRound = 1; }, false},
      {"first status 100", [](fight::TFightHum& h) { h.Statuses[2].Kind = 100; }, false},
      {"second status 174", [](fight::TFightHum& h) { h.Statuses[3].Kind = 174; }, false},
      {"guarded", [](fight::TFightHum& h) { h.Statuses[1].Kind = 112; }, true},
      {"dead", [](fight::TFightHum& h) { h.Hp = 0; }, false},
      {"done", [](fight::TFightHum& h) { h.Commanded = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The state is restored before each case, or the first refusal would carry over into all the
    // cases after it.
    p.OwnerId = kOwnId, p.NoCommand = 0, p.WaitingForRound = 0, p.Hp = 100, p.Commanded = 0;
    p.Statuses = {};
    c.Set(p);
    EXPECT_EQ(f.CanCommandFighter(First()), c.May);
  }
  // Slot 0 stands for nobody and 101 holds no fighter; both get a plain false, so callers may pass
  // such a slot.
  EXPECT_FALSE(f.CanCommandFighter(0));
  EXPECT_FALSE(f.CanCommandFighter(101));
}

TEST_F(CommandLoop, APartnerIsCheckedOnTheFieldAndInReach) {
  StartFour();
  fight::TFightField& f = Field();
  f.CurrentSlot = Own();
  fight::TFightHum& p = *f.Fighter(First());
  p.Commanded = 1;
  // The fourth argument asks for a partner who can still act. Without it a commanded partner is
  // found and his slot returned; with it the same partner gives 0 and a notice.
  EXPECT_EQ(f.CheckPartnerOnField(kOwnId, kPartnerNpc, 0, false, true), First());
  EXPECT_TRUE(recorder.Notices.empty());
  EXPECT_EQ(f.CheckPartnerOnField(kOwnId, kPartnerNpc, 0, true, true), 0);
  EXPECT_EQ(recorder.Notices.back().first, base::Big5Text("已經行動完畢"));
  EXPECT_EQ(f.CheckPartnerOnField(kOwnId, 9999, 0, false, true), 0);
  EXPECT_EQ(recorder.Notices.back().first, base::Big5Text("不在戰場上"));
  EXPECT_EQ(f.CheckPartnerOnField(0, kPartnerNpc, 0, false, true), 0);

  // Reach is shorter than the whole budget: with 6, a partner 3 steps away is in reach and one 4
  // steps away is not.
  ASSERT_EQ(p.MoveBudget(), 6);
  // The slot is kept before the moves, since First() looks at (10, 44) and would miss the partner
  // once he stands on (10, 43).
  const int32_t slot = First();
  for (const auto& [steps, reach] : {std::pair{3, true}, std::pair{4, false}}) {
    SCOPED_TRACE(steps);
    Move(p, {10, 40 + steps});
    ASSERT_EQ(world::GridDistance(10, 40, p.CellX, p.CellY), steps);
    EXPECT_EQ(f.PartnerInReach(&p, slot, false), reach);
  }
  f.CurrentSlot = slot;
  EXPECT_FALSE(f.PartnerInReach(&p, slot, false)) << "only the player's character asks";
}

// Adds nothing to the fixture; it only groups the tests of choosing skills and items under a name
// of their own.
class SkillChoice : public CommandPhase {};

TEST_F(SkillChoice, TheCursorFollowsTheKindOfSkill) {
  StartThree();
  fight::TFightField& f = Field();
  f.CurrentSlot = Own();
  struct Case {
    uint16_t Skill;
    bool Learned;
    int32_t Cursor;  // -1: unchanged
  };
  for (const Case c : {Case{kSupportA, true, 0}, Case{kSupportC, true, 0}, Case{kSupportB, true, 8},
                       Case{kPlainClass, true, 6}, Case{kLearned, true, 7}, Case{kLearned, false, -1}}) {
    SCOPED_TRACE(c.Skill);
    player.Learn(c.Learned);
    // -1 is no cursor the game sets here, so finding it again proves that a refused choice left
    // the cursor alone.
    mouse.Cursor = -1;
    recorder.Notices.clear();
    round.CommandButtons.clear();
    f.ChooseSkill(c.Skill, false);
    EXPECT_EQ(mouse.Cursor, c.Cursor);
    // An accepted choice hides the command buttons once, recorded as a single false; a refused one
    // does not touch them.
    EXPECT_EQ(round.CommandButtons, c.Cursor < 0 ? std::vector<bool>{} : std::vector<bool>{false});
  }
  // A learned-kind skill the player has not learned is refused by the check
  // before the cursor; one of class 8 reaches the learning test itself.
  EXPECT_EQ(Mine().ChosenSkill, 0);
}

// The weapon attack (-1) is the player's alone: a partner's is refused by the
// skill check (no record can hold 65535, so no motion is found) before the
// choice is stored, and never becomes the role's default attack.
TEST_F(SkillChoice, APartnersWeaponAttackIsRefusedByTheSkillCheck) {
  StartThree();
  fight::TFightField& f = Field();
  f.CurrentSlot = Partner();
  mouse.Cursor = -1;
  // The check takes the skill by reference and sets it to 0 when it refuses, hence a variable and
  // not a constant.
  uint16_t asked = 65535;
  EXPECT_EQ(f.ValidateSkillChoice(asked, false), 253);
  EXPECT_EQ(asked, 0);
  f.ChooseSkill(65535, false);
  EXPECT_EQ(At(10, 44).ChosenSkill, 0);
  EXPECT_EQ(mouse.Cursor, -1) << "no cursor for a refused choice";
}

TEST_F(SkillChoice, TheWeakestFighterFollowsTheFallingMinimum) {
  StartWith({Record(6, kEnemy, 10, 30, 2), Record(6, kEnemy + 1, 10, 32, 2), Record(6, kEnemy + 2, 10, 34, 2),
             Record(6, kEnemy + 3, 10, 36, 2), Record(6, kEnemy + 4, 10, 38, 2)});
  fight::TFightField& f = Field();
  const int32_t a = SlotAt(10, 30), b = SlotAt(10, 32), c = SlotAt(10, 34), d = SlotAt(10, 36), e = SlotAt(10, 38);
  for (int32_t s : {a, b, c, d, e}) {
    fight::TFightHum& h = *f.Fighter(s);
    // All start with full values, so a fighter counts as weakened only through the changes below;
    // with Sp left full, measure 2 finds nobody.
    h.MaxHp = h.Hp = 100;
    h.MaxSp = h.Sp = 50;
  }
  f.Fighter(b)->Hp = 60;
  f.Fighter(c)->Hp = 30;
  f.Fighter(d)->Hp = 80;
  f.Fighter(e)->Hp = 0;
  struct Case {
    uint8_t Measure;
    int32_t N, Slot;
  };
  // With measure 1 a fighter counts only when he is below the lowest so far: 60 is the first such
  // drop and 30 the second, while 80 is none. Asking for the third therefore stays at the second.
  // Measure 0 does not compare, so 9 ends at the last living fighter, and measure 3 finds the
  // fallen one.
  for (const Case k : {Case{1, 1, b}, Case{1, 2, c}, Case{1, 3, c}, Case{0, 2, b}, Case{0, 9, d}, Case{3, 1, e},
                       Case{2, 1, 0}, Case{7, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << int(k.Measure) << " n " << k.N);
    EXPECT_EQ(f.NthWeakestFighter(2, k.N, true, 0, k.Measure), k.Slot);
  }
  EXPECT_EQ(f.NthWeakestFighter(3, 1, true, 0, 0), 0) << "only sides 1 and 2";
}

TEST_F(SkillChoice, AnItemIsRefusedInTheOrderOfItsChecks) {
  constexpr uint16_t kPotion = 30001, kBanned = 30002, kGear = 30003, kNoEffect = 30004, kSkillScroll = 30005;
  LoadItems({{kPotion},
             {kBanned, 0, 8, 127},
             {kGear, 0, 3},
             {34026},
             {kNoEffect, 0, 8, 0, 0},
             {kSkillScroll, 24, 0, 0, 25, 40000}});
  StartThree();
  fight::TFightField& f = Field();
  f.CurrentSlot = Own();
  // Slot 4 holds the potion with a count of 0, which is what the quantity notice needs.
  bag.Put(4, kPotion, 0);
  struct Case {
    uint16_t Item;
    int32_t Slot;
    const char* Notice;  // nullptr: none
  };
  // The first four are refused in silence: no item, two slot numbers that are not accepted, and an
  // item that was not loaded. The others each give exactly one notice.
  const Case cases[] = {
      {0, 1, nullptr},
      {kPotion, 0, nullptr},
      {kPotion, 51, nullptr},
      {40000, 1, nullptr},
      {kPotion, 4, "道具數量不夠"},
      {kBanned, 1, "戰鬥中無法使用"},
      {kSkillScroll, 1, "無法使用"},
      {kGear, 1, "無法使用"},
      {34026, 1, "戰鬥中無法使用"},
      {kNoEffect, 1, "無法使用"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Item << " in " << c.Slot);
    recorder.Notices.clear();
    f.UseItemInFight(c.Item, c.Slot);
    if (c.Notice)
      EXPECT_EQ(recorder.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.Notice), 1200}}));
    else
      EXPECT_TRUE(recorder.Notices.empty());
    // A refusal must also leave no item chosen, or the fighter would carry it into his command.
    EXPECT_EQ(Mine().ChosenItem, 0);
  }
  // The count is 0 here too, but the slot holds another item than the one asked for, so the
  // quantity check does not apply and the potion is accepted.
  bag.Put(5, kGear, 0);
  f.UseItemInFight(kPotion, 5);
  EXPECT_EQ(Mine().ChosenItem, kPotion) << "another item in the slot is no count refusal";
  EXPECT_EQ(Mine().ChosenItemSlot, 5);
  EXPECT_EQ(mouse.Cursor, 7);
  EXPECT_EQ(round.CommandButtons.back(), false);
  // The accepted choice is wiped first, so the call without a current fighter starts with nothing
  // set and an empty button record.
  Mine().ChosenItem = 0;
  round.CommandButtons.clear();
  f.CurrentSlot = 0;
  f.UseItemInFight(kPotion, 5);
  EXPECT_TRUE(round.CommandButtons.empty()) << "no current fighter: nothing set, the bar untouched";
}

}  // namespace
}  // namespace fight_tests
