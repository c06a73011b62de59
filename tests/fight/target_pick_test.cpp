// A fighter picked as the target of the current fighter: the refusals in
// their order, the command sent for the player and then his partner, the
// reach failure that keeps the skill, the click on an enemy with nothing
// chosen, and the change of the fighter being commanded.
#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "command_round_fixture.h"
#include "net/message_groups.h"
#include "net/messages/fight_action_messages.h"
#include "net/protocol.h"
#include "platform/random.h"

namespace fight_tests {
namespace {

// Drives ClickAsTarget, a walk's arrival and the power form on a live fight field, then reads the
// outcome from what was recorded. A command travels from the field through the global connection
// to the recorder, whose Sent holds the raw bytes that the tests decode again. The connection
// pointer and the ServerChosen flag are global state, so SetUp and TearDown must stay matched. A
// test calls StartPick first, because the cell lookups need a running fight.
class TargetPick : public CommandRound {
 protected:
  void SetUp() override {
    CommandRound::SetUp();
    net::RegisterFightActionMessages(connect);
    connect.SetOutgoingSink(&recorder);
    // The global pointer now refers to a member of this fixture; TearDown sets it back to null, or
    // it would dangle once the test object is gone.
    net::SetFConnect(&connect);
    net::ServerChosen = true;
  }
  void TearDown() override {
    // Undone in reverse order, with the globals reset before the base fixture takes the fight
    // down.
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    CommandRound::TearDown();
  }
  // The player, an enemy beside him, his partner and a far enemy.
  void StartPick() {
    // The player stands at column 10, row 40, so the near enemy at row 41 is one cell away, the
    // partner at row 44 four cells and the far enemy at row 30 ten cells.
    StartWith({Record(6, kEnemy, 10, 41, 2), Record(4, kPartnerNpc, 10, 44, 1), Record(6, kEnemy + 1, 10, 30, 2)});
    // The player's id as owner makes this fighter one he commands, which is why the input passes
    // to it after his own command.
    At(10, 44).OwnerId = kOwnId;
    // Drops whatever starting the fight sent, so that Sent[0] is the first message caused by the
    // test. Notices are not cleared here.
    recorder.Sent.clear();
  }
  // Looked up by cell on each call, so after a fighter moves the same call no longer finds it.
  fight::TFightHum& Near() { return At(10, 41); }
  fight::TFightHum& Far() { return At(10, 30); }
  int32_t Partner() { return SlotAt(10, 44); }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : recorder.Notices) out.push_back(n.first);
    return out;
  }
  net::TFConnect connect;
};

// Follows the input through a whole round: CurrentSlot goes from the player to the partner and
// then to 0, with one message per click.
TEST_F(TargetPick, ACommandGoesOutForThePlayerThenThePartner) {
  StartPick();
  fight::TFightField& f = Field();
  // Scripted draws keep the run from depending on chance; the empty script at the end of the test
  // takes them away again.
  platform::ScriptRandom({7, 9});
  f.ChooseSkill(kBasic, false);
  ASSERT_EQ(Mine().ChosenSkill, kBasic);
  f.ClickAsTarget(Near());
  // Must be an ASSERT, since the next line indexes Sent[0].
  ASSERT_EQ(recorder.Sent.size(), 1u);
  const net::FightCommand sent = net::FightCommand::Decode(net::BodyReader(recorder.Sent[0]));
  EXPECT_EQ(sent.Sub, 1);
  EXPECT_EQ(sent.Fighter.Column, 10);
  EXPECT_EQ(sent.Fighter.Row, 40);
  EXPECT_EQ(sent.Target.Column, 10);
  EXPECT_EQ(sent.Target.Row, 41);
  EXPECT_EQ(sent.Id, kBasic);
  EXPECT_EQ(sent.Last, 0) << "no crystal";
  EXPECT_EQ(Mine().Commanded, 1);
  EXPECT_EQ(f.PickedCellX, 0) << "the command cell is cleared after sending";
  EXPECT_EQ(sounds.Played.back(), "C:\\game\\sound\\wav0151.wav");
  EXPECT_EQ(f.CurrentSlot, Partner()) << "the partner is next";
  EXPECT_EQ(Mine().CommandMemory[1].Mode, 11) << "remembered for the next round";

  // The partner's command ends the input (its skill set as the bar restores it).
  const int32_t partner = Partner();
  // The slot was saved beforehand because Partner() searches cell (10, 44), which this move
  // leaves. From row 42 the enemy at row 41 is adjacent.
  Move(*f.Fighter(partner), {10, 42});
  f.Fighter(partner)->ChosenSkill = kPlainClass;
  f.ClickAsTarget(Near());
  ASSERT_EQ(recorder.Sent.size(), 2u);
  const net::FightCommand second = net::FightCommand::Decode(net::BodyReader(recorder.Sent[1]));
  EXPECT_EQ(second.Fighter.Row, 42);
  EXPECT_EQ(second.Id, kPlainClass);
  // Slot 0 means that no fighter is left to command.
  EXPECT_EQ(f.CurrentSlot, 0);
  EXPECT_EQ(f.CommandTimeLeft, 255);
  platform::ScriptRandom({});
}

// A target picked while the fighter walked is picked again on arrival: the
// command goes out from the cell it reached.
TEST_F(TargetPick, ArrivingAfterAWalkPicksTheRememberedTargetAgain) {
  StartPick();
  fight::TFightField& f = Field();
  f.ChooseSkill(kBasic, false);
  ASSERT_EQ(Mine().ChosenSkill, kBasic);
  // Stands in for a click made during the walk: arrival takes its target from this slot, with no
  // second click.
  f.LastTargetSlot = SlotAt(10, 41);
  // A one-cell path: the fighter arrives at once.
  Mine().PathCells[1] = {Mine().CellX, Mine().CellY};
  // The path is read from index 1, and its only cell is the one the fighter already stands on, so
  // a single WalkTick ends the walk without changing his position.
  Mine().PathCount = Mine().MovePoints = 1;
  Mine().Walking = 1;
  Mine().WalkTick(false);
  EXPECT_EQ(Mine().Walking, 0);
  ASSERT_EQ(recorder.Sent.size(), 1u);
  const net::FightCommand sent = net::FightCommand::Decode(net::BodyReader(recorder.Sent[0]));
  EXPECT_EQ(sent.Sub, 1);
  EXPECT_EQ(sent.Target.Column, 10);
  EXPECT_EQ(sent.Target.Row, 41);
  EXPECT_EQ(sent.Id, kBasic);
  EXPECT_EQ(Mine().Commanded, 1);
}

// Each row breaks one condition and clicks the same adjacent enemy, so the notice shows which
// check answered.
TEST_F(TargetPick, RefusalsComeInTheirOrder) {
  struct Case {
    const char* What;
    uint16_t Skill;
    std::function<void()> Set;
    const char* Notice;
    int32_t Ms;
  };
  const Case cases[] = {
      {"waiting target", kBasic, [this] { Near().WaitingForRound = 1; }, "此人物尚未就緒,無法點選", 2000},
      {"energy", kCostly, [this] { player.Energy = 0, Field().Fighter(1)->Sp = 100; }, nullptr, 0},
      {"sp", kCostly, [this] { player.Sp = 10; }, "SP不足", 1200},
      {"revive a living", kRevive, [] {}, "無法使用此技能", 1200},
      {"guard a monster", kGuard, [] {}, "無法對該目標使用", 1200},
      {"sealed", kLearned, [this] { Mine().Statuses[3].Kind = 178; }, "該技能封印中,無法使用", 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A new fight for each row, so that a flag such as WaitingForRound or a sealing status does
    // not reach the next one.
    StartPick();
    player.Sp = 100, player.Energy = 100;
    recorder.Notices.clear();
    // Must follow the refill above, which it partly overrides: in the "sp" row Sp goes to 100 and
    // then down to 10.
    c.Set();
    // Written directly instead of through ChooseSkill, so that the refusal can only come from the
    // click.
    Mine().ChosenSkill = c.Skill;
    Field().ClickAsTarget(Near());
    if (c.Notice) {
      EXPECT_EQ(recorder.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.Notice), c.Ms}}));
      EXPECT_TRUE(recorder.Sent.empty());
      EXPECT_EQ(Field().CurrentSlot, Own()) << "the input stays";
    }
  }
}

// Ten rows separate the player from this enemy. Unlike the refusals above, the failure gives no
// notice, and the skill stays chosen for another pick.
TEST_F(TargetPick, AReachFailureKeepsTheSkillSilently) {
  StartPick();
  Mine().ChosenSkill = kDirect;
  Field().ClickAsTarget(Far());
  EXPECT_EQ(Mine().ChosenSkill, kDirect);
  EXPECT_TRUE(recorder.Notices.empty());
  EXPECT_TRUE(recorder.Sent.empty());
}

TEST_F(TargetPick, NothingHappensWhileWalkingOrUnderAutomaticCommand) {
  StartPick();
  Mine().ChosenSkill = kBasic;
  Mine().Walking = 1;
  Field().ClickAsTarget(Near());
  // Walking is cleared before WatchOnly is set, so each of the two clicks is stopped by one
  // condition alone.
  Mine().Walking = 0;
  manager->WatchOnly = 1;
  Field().ClickAsTarget(Near());
  EXPECT_TRUE(recorder.Sent.empty());
  EXPECT_TRUE(recorder.Notices.empty());
  EXPECT_EQ(Mine().ChosenSkill, kBasic);
}

TEST_F(TargetPick, AClickOnAnOwnFighterChangesTheFighterCommanded) {
  StartPick();
  fight::TFightField& f = Field();
  // With no skill chosen, a click on an own fighter is a change of control and not a target pick.
  Mine().ChosenSkill = 0;
  round.Selected.clear();
  f.ClickAsTarget(Mine());
  EXPECT_EQ(round.Selected, std::vector<int32_t>{Own()}) << "the current fighter only selects its row";
  EXPECT_EQ(f.CurrentSlot, Own());
  f.ClickAsTarget(At(10, 44));
  EXPECT_EQ(f.CurrentSlot, Partner());
  struct Case {
    const char* What;
    // Runs after StartPick, so Partner() and At() look into the fight of the current row and not
    // the one present when the table was built.
    std::function<void()> Set;
    const char* Notice;
  };
  const Case cases[] = {
      {"moved", [this] { Mine().HasMoved = 1; }, "角色尚未行動完無法切換操縱"},
      {"cannot act", [this] { At(10, 44).Commanded = 1; }, "該角色無法操縱"},
      {"preset", [this] { round.Presets[Partner()] = 1; }, "該角色目前設定為自動控制"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    StartPick();
    Mine().ChosenSkill = 0;
    recorder.Notices.clear();
    c.Set();
    Field().ClickAsTarget(At(10, 44));
    EXPECT_EQ(recorder.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.Notice), 1500}}));
    EXPECT_EQ(Field().CurrentSlot, Own());
    // StartPick does not visibly reset the presets, so they are emptied here before another row
    // could meet them.
    round.Presets.clear();
  }
}

TEST_F(TargetPick, AnEnemyOutOfReachIsApproachedFirst) {
  StartPick();
  fight::TFightField& f = Field();
  Mine().ChosenSkill = 0;
  f.ClickAsTarget(Far());
  ASSERT_EQ(recorder.Sent.size(), 1u);
  const net::FightCommand move = net::FightCommand::Decode(net::BodyReader(recorder.Sent[0]));
  // The walk has Sub 3, where a skill on a target has Sub 1.
  EXPECT_EQ(move.Sub, 3) << "a walk towards the enemy";
  EXPECT_EQ(Mine().ChosenSkill, 0);
  EXPECT_EQ(f.CurrentSlot, Own()) << "the input stays with the walker";
}

// The power form sends the current fighter's cell alone and moves on.
TEST_F(TargetPick, ThePowerFormSendsTheFightersCellAndMovesOn) {
  StartPick();
  Field().PowerFormCommand(Own());
  ASSERT_EQ(recorder.Sent.size(), 1u);
  // The whole message is four bytes: the group, 5, then column 10 and row 40. It carries neither
  // target nor skill.
  EXPECT_EQ(recorder.Sent[0], (std::string{char(net::MsgFightAction), 5, 10, 40}));
  EXPECT_EQ(Mine().Commanded, 1);
  EXPECT_EQ(Field().CurrentSlot, Partner());
  Field().PowerFormCommand(0);
  EXPECT_EQ(recorder.Sent.size(), 1u) << "no fighter, nothing sent";
}

}  // namespace
}  // namespace fight_tests
