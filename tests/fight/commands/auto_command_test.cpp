// The automatic commands of the player's own fighters: every frame the
// current fighter whose battle-bar row is automatic decides by its role's
// plan and behaviour; walks are ordered once, commands sent once, each
// through the real senders, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/fault.h"
#include "command_round_fixture.h"
#include "fight/fight_screen.h"
#include "net/messages/fight/fight_action_messages.h"
#include "player/fighting/auto_fight_records.h"
#include "testkit/test_roots.h"
#include "world/grid_geometry.h"

namespace fight_tests {
namespace {

constexpr uint16_t kWait = 60021, kStrikeA = 12041, kStrikeB = 12042, kStrikeC = 12043, kAutoCommandPotion = 34001;
constexpr uint32_t kMonsterId = 7001;

// A role's plan as the player keeps it.
struct Plan {
  player::RecAutoFightSet R = player::RecAutoFightSet::Fresh();
  Plan& Option(int n) {
    R.Options[static_cast<size_t>(n)] = 1;
    R.Options[0] = 1;
    return *this;
  }
  Plan& Proc(int i, uint8_t kind, uint16_t id, uint8_t target = 0) {
    R.ProcKind[static_cast<size_t>(i)] = kind;
    R.ProcAction[static_cast<size_t>(i)] = id;
    R.ProcTarget[static_cast<size_t>(i)] = target;
    return *this;
  }
  Plan& Heal(int i, uint8_t kind, int32_t action, int32_t threshold = 0) {
    R.HealKind[static_cast<size_t>(i)] = kind;
    R.HealAction[static_cast<size_t>(i)] = action;
    R.HealThreshold[static_cast<size_t>(i)] = threshold;
    return *this;
  }
};

// The battle bar's rows; nothing else of the bar and the skill window answers.
struct AutoBar final {
  void Wire(fight::TRoundWindows& w) {
    w = fight::TRoundWindows{};
    w.FighterPresetFlag = [this](int32_t slot) -> uint8_t {
      if (Fault) throw RangeFault("preset row of slot " + std::to_string(slot));
      return Rows.count(slot) ? Rows[slot] : 0;
    };
    w.FighterPreset = [this](int32_t slot, int32_t which) { return which == 5 ? Options[slot] : 0; };
  }
  bool Fault = false;
  std::map<int32_t, uint8_t> Rows;
  std::map<int32_t, int32_t> Options;
};

// Three potions in bag slot 7.
constexpr int32_t kPotionSlot = 7;

class AutoCommand : public CommandRound {
 protected:
  void ManagerMade(fight::TFightManage& m) override { bar.Wire(m.RoundWindows); }
  void SetUp() override {
    CommandRound::SetUp();
    // Learned skills (class 1) are the player's own; the wait needs no check.
    LoadRows({{kBasic, 1},
              {kWait, 12},
              {kRevive, 8, 5, 1, 1, 0, 44},
              {kStrikeA, 1, 0, 1, 1, 0, 41},
              {kStrikeB, 1, 0, 1, 1, 0, 42},
              {kStrikeC, 1, 0, 1, 1, 0, 43}});
    LoadItems({{kAutoCommandPotion}});
    bag.Put(kPotionSlot, kAutoCommandPotion, 3);
    net::TFConnect& c = connect;
    net::RegisterFightActionMessages(c);
    c.SetOutgoingSink(&recorder);
    net::SetFConnect(&c);
    net::ServerChosen = true;
    // Remote automatic play runs with automatic attack on.
    player.P.RemotePlay.Bytes[0] = 1;
    player.P.AutoPlaySettings.Bytes[1] = 1;
  }
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    CommandRound::TearDown();
  }
  // The player on (10, 40) and the monster `steps` cells right-up of him.
  void StartNear(int32_t steps, std::vector<net::FighterRecord> more = {}) {
    const TPoint enemy = world::GridStepRT({10, 40}, steps);
    more.push_back(Record(6, kMonsterId, static_cast<uint8_t>(enemy.X), static_cast<uint8_t>(enemy.Y), 2));
    StartWith(more);
    Field().CurrentSlot = 0;
  }
  // The fighter becomes current with its move range, as the input does, and
  // its battle-bar row is automatic.
  void Automatic(fight::TFightHum& f, uint8_t rowState = 5) {
    Field().CurrentSlot = f.Slot;
    f.BuildMoveRange(0, 0, 0, 0);
    bar.Rows[f.Slot] = rowState;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Field().BuildAutoCommand();
  }
  std::vector<std::string> TakeSent() {
    std::vector<std::string> sent = std::move(recorder.Sent);
    recorder.Sent.clear();
    return sent;
  }
  // 50/1 or 50/2 as sent: the noise and random bytes (8 and 9) are the
  // sender's own and are copied from the body.
  static std::string Command(uint8_t sub, TPoint from, TPoint to, uint16_t id, uint8_t last, const std::string& sent) {
    std::string s{char(50),   char(sub),  char(from.X),    char(from.Y),
                  char(to.X), char(to.Y), char(id & 0xFF), char(id >> 8)};
    s += sent.size() == 11 ? sent.substr(8, 2) : std::string(2, '\0');
    s += char(last);
    return s;
  }
  static std::string Move(TPoint from, TPoint to) {
    return {char(50), char(3), char(from.X), char(from.Y), char(to.X), char(to.Y)};
  }
  TPoint CellOf(const fight::TFightHum& f) const { return {f.CellX, f.CellY}; }
  fight::TFightHum& Monster() { return *Field().Fighter(Field().FindFighterSlot(kMonsterId)); }

  net::TFConnect connect;
  AutoBar bar;
};

// ---- who is left alone

TEST_F(AutoCommand, OnlyTheCurrentOwnAutomaticFighterIsCommanded) {
  struct Case {
    const char* what;
    uint8_t rowState, fightState;
    bool commanded;
  };
  for (const Case& c : {Case{"manual row", 0, 1, false}, Case{"watching", 5, 4, false},
                        Case{"not fighting", 5, 0, false}, Case{"commanded already", 5, 1, true}}) {
    SCOPED_TRACE(c.what);
    StartNear(1);
    Automatic(Mine(), c.rowState);
    player.P.FightState = c.fightState;
    Mine().Commanded = c.commanded ? 1 : 0;
    Frames(3);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Mine().AutoTargetSlot, 0) << "nothing was decided";
  }
}

TEST_F(AutoCommand, ACloneWithoutItsOriginalHasNoRole) {
  StartNear(1, {Record(32, kPartnerNpc, 10, 44, 1)});
  fight::TFightHum& clone = At(10, 44);
  clone.OwnerId = kOwnId;
  Automatic(clone);
  Frames(3);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(clone.AutoTargetSlot, 0);
  EXPECT_EQ(clone.HasMoved, 0);
}

// A fault while deciding ends that frame's decision quietly: nothing is
// sent, nothing escapes the frame, and the next frame without the fault
// commands the fighter once.
TEST_F(AutoCommand, AFaultEndsTheFramesDecisionSilently) {
  StartNear(1);
  Automatic(Mine(), 3);
  bar.Fault = true;
  {
    testkit::LogCapture log;
    EXPECT_NO_THROW(Frames(3));
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(Mine().Commanded, 0);
  bar.Fault = false;
  Frames(3);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Command(1, CellOf(Mine()), CellOf(Monster()), kBasic, 0, sent[0]));
}

// ---- the plain automatic attack, and the walk into reach

TEST_F(AutoCommand, AnEnemyInReachIsAttackedOnce) {
  StartNear(1);
  Automatic(Mine(), 3);
  const TPoint own = CellOf(Mine());
  Frames(3);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u) << "one command, whatever the frames";
  EXPECT_EQ(sent[0], Command(1, own, CellOf(Monster()), kBasic, 0, sent[0]));
  EXPECT_EQ(Mine().Commanded, 1);
}

TEST_F(AutoCommand, AFarEnemyIsApproachedOnceThenAttackedWhereTheWalkEnds) {
  StartNear(5);
  Automatic(Mine(), 3);
  const TPoint own = CellOf(Mine());
  Frames(5);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u) << "the walk is ordered once";
  const net::FightCommand move = net::FightCommand::Decode(net::BodyReader(sent[0]));
  const TPoint to{move.Target.Column, move.Target.Row};
  EXPECT_EQ(sent[0], Move(own, to));
  EXPECT_NE(to, own);
  EXPECT_EQ(Mine().HasMoved, 1);
  // The server moves the fighter (53/12); nothing is sent while it walks.
  Field().Grid.RemoveFighter(Mine().BodySize, own.X, own.Y);
  Field().PlaceFighter(Mine(), to.X, to.Y);
  Mine().CellX = to.X, Mine().CellY = to.Y;
  Mine().KnockedMoved = 1;
  Mine().Walking = 1;
  Frames(3);
  EXPECT_TRUE(TakeSent().empty());
  Mine().Walking = 0;
  Frames(3);
  const std::vector<std::string> after = TakeSent();
  ASSERT_EQ(after.size(), 1u);
  const net::FightCommand strike = net::FightCommand::Decode(net::BodyReader(after[0]));
  EXPECT_EQ(strike.Sub, 1);
  EXPECT_EQ(strike.Fighter, (net::FightGridCell{uint8_t(to.X), uint8_t(to.Y)}));
  EXPECT_TRUE(strike.Id == kBasic || strike.Id == kWait) << strike.Id;
}

// A fighter at its best cell that reaches its target neither with its skill
// nor with the normal attack waits, on its own cell.
TEST_F(AutoCommand, UnreachableAtItsBestCellItWaits) {
  struct Case {
    const char* what;
    bool fixedLayout, walked;
  };
  for (const Case& c :
       {Case{"a fixed layout does not walk", true, false}, Case{"it walked this round already", false, true}}) {
    SCOPED_TRACE(c.what);
    // Beyond the reach of 20 that every skill has on a fixed layout.
    StartNear(24);
    Automatic(Mine(), 3);
    Field().FixedLayout = c.fixedLayout ? 1 : 0;
    Mine().HasMoved = c.walked ? 1 : 0;
    const TPoint own = CellOf(Mine());
    Frames(2);
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Command(1, own, own, kWait, 0, sent[0]));
    EXPECT_EQ(Mine().ApproachDone, 1);
  }
}

// The current own fighter that arrives with nothing usable left waits, the
// wait confirmed on itself.
TEST_F(AutoCommand, AnOwnFighterArrivingWithNothingUsableWaitsOnItself) {
  StartNear(8);
  Field().CurrentSlot = Mine().Slot;
  ASSERT_FALSE(Mine().HasUsableAction()) << "no learned skill, no equipment";
  const TPoint own = CellOf(Mine());
  Mine().ArriveAtCell();
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Command(1, own, own, kWait, 0, sent[0]));
}

// ---- behaviours

TEST_F(AutoCommand, AStandingFighterIsMarkedOnceAndNeverWalks) {
  struct Case {
    const char* what;
    uint8_t kind;
  };
  for (const Case& c : {Case{"the player", 1}, Case{"a partner", 4}}) {
    SCOPED_TRACE(c.what);
    bar.Rows.clear();
    StartNear(6, {Record(4, kPartnerNpc, 10, 44, 1)});
    fight::TFightHum& partner = At(10, 44);
    partner.OwnerId = kOwnId;
    fight::TFightHum& f = c.kind == 1 ? Mine() : partner;
    Automatic(f);
    bar.Options[f.Slot] = 2;  // stand at the origin
    Frames(1);
    EXPECT_EQ(f.MoveWay, c.kind == 1 ? 2 : 3);
    EXPECT_EQ(f.HasMoved, 1);
    EXPECT_EQ(f.ApproachDone, 1);
    EXPECT_TRUE(TakeSent().empty()) << "the first frame only marks it";
    Frames(3);
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "then it acts from where it stands";
    EXPECT_EQ(sent[0], Command(1, CellOf(f), CellOf(f), kWait, 0, sent[0]));
  }
}

TEST_F(AutoCommand, AFollowingPartnerStopsFollowingWhenPlayerAndTargetAreInItsBudget) {
  struct Case {
    const char* what;
    int32_t partnerSteps;  // left-down of the player
    int32_t enemySteps;    // right-up of the player
    bool follows;
  };
  for (const Case& c : {Case{"all three close", 1, 1, false}, Case{"the player far off", 9, 1, true},
                        Case{"the target far off", 4, 9, true}}) {
    SCOPED_TRACE(c.what);
    const TPoint p = world::GridStepLB({10, 40}, c.partnerSteps);
    StartNear(c.enemySteps, {Record(4, kPartnerNpc, uint8_t(p.X), uint8_t(p.Y), 1)});
    fight::TFightHum& partner = At(p.X, p.Y);
    partner.OwnerId = kOwnId;
    partner.MoveWay = 1;
    partner.AutoTargetSlot = Monster().Slot;
    Automatic(partner, 3);
    const bool settled = Field().TryFollowPlayer(partner.Slot);
    const std::vector<std::string> sent = TakeSent();
    if (!c.follows) {
      EXPECT_FALSE(settled);
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(partner.HasMoved, 0);
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    const net::FightCommand move = net::FightCommand::Decode(net::BodyReader(sent[0]));
    EXPECT_EQ(move.Sub, 3);
    const TPoint to{move.Target.Column, move.Target.Row};
    EXPECT_LT(world::GridDistance(to.X, to.Y, 10, 40), world::GridDistance(p.X, p.Y, 10, 40)) << "towards the player";
    EXPECT_TRUE(settled);
    Frames(3);
    EXPECT_TRUE(TakeSent().empty()) << "the follow is not ordered again";
  }
}

// ---- the plan

TEST_F(AutoCommand, ConditionalActionsRunOnePerCommandPhaseThenNone) {
  StartNear(1);
  player.P.AutoFightSet = Plan{}.Option(3).Proc(1, 2, kStrikeA).Proc(2, 2, kStrikeB).Proc(3, 2, kStrikeC).R;
  std::vector<uint16_t> used;
  for (int phase = 1; phase <= 5; ++phase) {
    SCOPED_TRACE(phase);
    BeginRound(static_cast<uint16_t>(phase));
    Automatic(Mine());
    Frames(2);
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    used.push_back(net::FightCommand::Decode(net::BodyReader(sent[0])).Id);
  }
  EXPECT_EQ(used, (std::vector<uint16_t>{kStrikeA, kStrikeB, kStrikeC, kBasic, kBasic}));
  EXPECT_EQ(Field().ProcPositions[0], 4);
}

// An item rule whose target option names nobody leaves the fighter no target:
// the item is not thrown at the enemy the round's search picked.
TEST_F(AutoCommand, AnItemRuleWithoutATargetIsNotUsedOnTheEnemy) {
  StartNear(1);
  player.P.AutoFightSet = Plan{}.Option(3).Proc(1, 1, kAutoCommandPotion, 0).R;
  Automatic(Mine());
  Frames(2);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Command(1, {10, 40}, CellOf(Monster()), kBasic, 0, sent[0]));
}

TEST_F(AutoCommand, RevivalIsChosenOnlyWithAFallenAlly) {
  for (const bool fallen : {true, false}) {
    SCOPED_TRACE(fallen);
    const TPoint p = world::GridStepLB({10, 40}, 1);
    StartNear(1, {Record(4, kPartnerNpc, uint8_t(p.X), uint8_t(p.Y), 1)});
    fight::TFightHum& partner = At(p.X, p.Y);
    partner.OwnerId = kOwnId;
    partner.Hp = fallen ? 0 : 40;
    player.P.AutoFightSet = Plan{}.Option(5).Heal(3, 2, kRevive).R;
    Automatic(Mine());
    Frames(2);
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    const std::string expected = fallen ? Command(1, {10, 40}, p, kRevive, 0, sent[0])
                                        : Command(1, {10, 40}, CellOf(Monster()), kBasic, 0, sent[0]);
    EXPECT_EQ(sent[0], expected);
  }
}

TEST_F(AutoCommand, ABusyItemSlotFallsBackToTheDefaultAttack) {
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy);
    StartNear(1);
    bag.Items.Things.SlotMarks[kPotionSlot].Busy = busy ? 1 : 0;  // chosen for crafting
    Mine().Hp = 30;
    Mine().MaxHp = 100;
    player.P.AutoFightSet = Plan{}.Option(4).Heal(1, 1, kAutoCommandPotion, 50).R;
    Automatic(Mine());
    Frames(2);
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    const std::string expected = busy ? Command(1, {10, 40}, CellOf(Monster()), kBasic, 0, sent[0])
                                      : Command(2, {10, 40}, {10, 40}, kAutoCommandPotion, 7, sent[0]);
    EXPECT_EQ(sent[0], expected);
  }
}

TEST_F(AutoCommand, HealingWaitsForItsThreshold) {
  StartNear(1);
  Mine().Hp = 60;
  Mine().MaxHp = 100;
  player.P.AutoFightSet = Plan{}.Option(4).Heal(1, 1, kAutoCommandPotion, 50).R;
  Automatic(Mine());
  Frames(2);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Command(1, {10, 40}, CellOf(Monster()), kBasic, 0, sent[0]));
}

// ---- the frame

TEST_F(AutoCommand, TheFieldFrameDecidesForTheAutomaticFighter) {
  StartNear(1);
  Automatic(Mine(), 3);
  fight::FieldFrame(*manager);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Command(1, {10, 40}, CellOf(Monster()), kBasic, 0, sent[0]));
}

// ---- after a walk

TEST_F(AutoCommand, AfterAWalkAFighterHasSomethingToDoOnlyWithinReach) {
  struct Case {
    const char* what;
    int32_t enemySteps;
    int learnedKey;
    bool usable;
  };
  for (const Case& c : {Case{"the normal attack reaches", 1, 0, true}, Case{"nothing reaches", 6, 0, false}}) {
    SCOPED_TRACE(c.what);
    StartNear(c.enemySteps);
    Field().CurrentSlot = Mine().Slot;
    Field().BarStates.ItemButtonPicture = 4;
    EXPECT_EQ(Mine().HasUsableAction(), c.usable);
    if (!c.usable) {
      EXPECT_EQ(Field().BarStates.ItemButtonPicture, 19) << "the item button's other picture";
    }
  }
  Field().CurrentSlot = 0;
  EXPECT_FALSE(Mine().HasUsableAction()) << "only the current fighter is asked";
}

}  // namespace
}  // namespace fight_tests
