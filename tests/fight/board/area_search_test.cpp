// The area search through walls, the target lock's reach, the skill-check
// cache, and the automatic fighters' maps, target choice and approach cell.
#include <algorithm>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_main_form.h"
#include "grid_fixture.h"
#include "platform/system/random.h"
#include "testkit/fight_tables.h"

namespace fight_tests {
namespace {

constexpr uint16_t kAreaSearchBasic = 10001;
constexpr int32_t kWall = 20241, kTread = 20301, kTwoCellTread = 20302;
constexpr uint32_t kAreaSearchEnemy = 7001, kEnemy2 = 7002, kFriend = 7003;

class GridSearch : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    DefineElement(kWall);
    DefineElement(kTread);
    DefineElement(kTwoCellTread);
    // Its second cell lands one step right-top of the anchor.
    world::TSceElement& e = *elements.Elements[elements.Numbers.size() - 1];
    e.CellCount = 2;
    e.Cells[2] = {2, 0};
    LoadSkills({{kAreaSearchBasic, 0, 0, 0, 0, 0, 1}});
  }
  void StartWith(std::vector<net::FighterRecord> fighters, uint16_t cost = 2) {
    Start(StartBody(std::move(fighters)));
    FloorEverywhere();
    for (auto& column : Field().Grid.Cells)
      for (fight::TBattleCell& cell : column) cell.MoveCost = static_cast<uint8_t>(cost);
  }
  uint8_t Own() { return Field().FindHumanSlot(kOwnId); }
  fight::TFighterSearch& Me() { return Field().Search[Own()]; }
  TPoint OwnCell() { return {Field().Fighter(Own())->CellX, Field().Fighter(Own())->CellY}; }
  // The move map from the own fighter's cell, as the approach search makes it.
  fight::TGridMap<uint8_t>& Moves() {
    fight::TGridMap<uint8_t>& map = Me().MoveMap;
    Field().BuildAutoBlockMap(Own(), map);
    Field().BuildMoveMap(Own(), OwnCell(), true, map);
    return map;
  }
  uint8_t MoveAt(TPoint cell) { return Me().MoveMap[cell.X][cell.Y]; }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& [text, ms] : recorder.Notices) out.push_back(text);
    return out;
  }
};

TEST_F(GridSearch, AnAlliedWallOfKind122DoesNotShieldAnEnemy) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 19, 2)});
  fight::TFightField& f = Field();
  const TPoint target{10, 19};
  struct Case {
    int32_t Kind;
    bool Found;
  };
  for (const Case c : {Case{122, true}, Case{117, false}}) {
    SCOPED_TRACE(c.Kind);
    f.SetStructure(1, c.Kind == 122 ? kWall : kTread, 0, target.X, target.Y, 0, 1, 100, c.Kind);
    f.StructureSlots.StructureCount = 1;
    f.StructureSlots.StructureMapBuilt = 0;
    EXPECT_EQ(f.SearchSkillArea(3, Own(), kAreaSearchBasic, OwnCell(), target), c.Found);
  }
  // An enemy structure is a target of its own, shielding or not.
  f.StructureSlots.Structure(1)->Side = 2;
  EXPECT_TRUE(f.SearchSkillArea(3, Own(), kAreaSearchBasic, OwnCell(), target));
  // Counting leaves the enemy's marks alone; marking sets its hit mark.
  f.StructureSlots.Structure(1)->BuildingId = 122;
  EXPECT_TRUE(f.SearchSkillArea(2, Own(), kAreaSearchBasic, OwnCell(), target));
  EXPECT_EQ(f.Fighter(SlotAt(10, 19))->AutoMarkKind, 2);
}

// The lock lands in the fighter's battle-bar row, the one place the preset
// target reads, so cancelling the row cancels the lock.
TEST_F(GridSearch, TheAreaOfALowLevelSkillStopsAtTheFightersRange) {
  // Every fighter in range is hit (effect kind 3); the range is the cap 10
  // scaled by the role's level of the skill's 10 levels.
  constexpr uint16_t kReach = 10050, kReachFamily = 50;
  LoadSkills({{.Id = kReach,
               .Kind = 1,
               .EffectKind = 3,
               .MinRange = 1,
               .MaxRange = 10,
               .MaxLevel = 10,
               .Family = kReachFamily}});
  const TPoint own{10, 20}, near = CellAt(own, {3, 3}), far = CellAt(own, {5, 5});
  StartWith({Record(2, kOwnId, own.X, own.Y, 1), Record(6, kAreaSearchEnemy, near.X, near.Y, 2),
             Record(6, kEnemy2, far.X, far.Y, 2)});
  fight::TFightField& f = Field();
  f.Fighter(Own())->ChosenSkill = kReach;
  struct Case {
    uint8_t Level;
    int32_t Range;
    uint8_t FarMark;
  };
  for (const Case c : {Case{3, 3, 0}, Case{10, 10, 2}}) {
    SCOPED_TRACE(c.Level);
    Player().Skills[kReachFamily].Level = c.Level;
    for (const TPoint p : {near, far}) f.Fighter(SlotAt(p.X, p.Y))->AutoMarkKind = 0;
    EXPECT_EQ(f.SkillRange(Own(), kReach), c.Range);
    EXPECT_TRUE(f.SearchSkillArea(2, Own(), kReach, own, near));
    EXPECT_EQ(f.Fighter(SlotAt(near.X, near.Y))->AutoMarkKind, 2);
    EXPECT_EQ(f.Fighter(SlotAt(far.X, far.Y))->AutoMarkKind, c.FarMark);
  }
  // The performed area keeps the radius stored with the action.
  fight::TFightHum& me = *f.Fighter(Own());
  me.ActionRadius = 3;
  for (const TPoint p : {near, far})
    f.Fighter(SlotAt(p.X, p.Y))->TargetFlag = 1, f.Fighter(SlotAt(p.X, p.Y))->HitFlag = 0;
  f.SearchSkillArea(1, Own(), kReach, own, near);
  EXPECT_EQ(f.Fighter(SlotAt(near.X, near.Y))->HitFlag, 1);
  EXPECT_EQ(f.Fighter(SlotAt(far.X, far.Y))->HitFlag, 0);
}

TEST_F(GridSearch, ALockReaches20StepsAndNoFurther) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 40, 2), Record(6, kEnemy2, 10, 41, 2)});
  fight::TFightField& f = Field();
  fight::SetFightManage(manager.get());
  fight::TWY_BattleMainForm bar;
  f.CurrentSlot = Own();
  manager->LockMode = 1;
  EXPECT_TRUE(f.LockTargetUnderPointer({10, 41}));
  EXPECT_EQ(Notices(), std::vector<std::string>{base::Big5Text("超過可鎖定的範圍")});
  EXPECT_EQ(manager->LockMode, 1);
  EXPECT_EQ(f.PresetRow(Own()).State, 0);
  EXPECT_TRUE(f.LockTargetUnderPointer({12, 30}));
  EXPECT_EQ(Notices().back(), base::Big5Text("沒有可以鎖定的目標"));
  EXPECT_TRUE(f.LockTargetUnderPointer({10, 40}));
  EXPECT_EQ(manager->LockMode, 0);
  EXPECT_EQ(f.PresetRow(Own()).TargetKind, 1);
  EXPECT_EQ(f.PresetRow(Own()).TargetIndex, SlotAt(10, 40));
  EXPECT_FALSE(f.LockTargetUnderPointer({10, 40})) << "no longer armed";
  EXPECT_EQ(bar.FighterPreset(Own(), 3), SlotAt(10, 40));
  bar.ClearFighterRow(Own());
  EXPECT_EQ(f.PresetRow(Own()).State, 0) << "the cleared row holds no lock";
  fight::SetFightManage(nullptr);
}

TEST_F(GridSearch, TheSkillCheckCacheHoldsForOneFighterOnOneCell) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 40, 2)});
  fight::TFightField& f = Field();
  f.CacheSkillCheck(Own(), 12001, 1);
  f.CacheSkillCheck(Own(), 12001, 0);
  EXPECT_TRUE(f.HasSkillCheck(Own(), 12001));
  EXPECT_EQ(f.SkillCheckCache->Values[12001], 1) << "the first answer stays";
  EXPECT_FALSE(f.HasSkillCheck(Own(), 12002));
  f.CacheSkillCheck(Own(), 65536, 1);
  EXPECT_FALSE(f.HasSkillCheck(Own(), 65536));
  f.Fighter(Own())->CellX = 11;
  EXPECT_FALSE(f.HasSkillCheck(Own(), 12001)) << "the fighter moved";
  f.CacheSkillCheck(Own(), 12001, 1);
  EXPECT_FALSE(f.HasSkillCheck(SlotAt(10, 40), 12001));
  EXPECT_FALSE(f.HasSkillCheck(Own(), 12001)) << "another fighter took the cache";
  // The same fighter taken up again (its next turn) on the same cell asks afresh.
  f.CacheSkillCheck(Own(), 12001, 1);
  f.SetCurrentFighter(Own());
  EXPECT_FALSE(f.HasSkillCheck(Own(), 12001)) << "the fighter was taken up again";
}

TEST_F(GridSearch, ARefusalNamesWhyTheChosenSkillCannotTakeTheTarget) {
  constexpr uint16_t kAllies = 12101, kSelf = 12103, kOthers = 12105, kArea3 = 12113, kOdd = 12109;
  LoadSkills({{kAreaSearchBasic, 0, 0, 0, 0, 0, 1},
              {kAllies, 1, 0, 0, 0, 0, 1},
              {kSelf, 3, 0, 0, 0, 0, 1},
              {kOthers, 5, 0, 0, 0, 0, 1},
              {kArea3, 0, 0, 0, 3, 0, 1},
              {kOdd, 9, 0, 0, 0, 0, 1}});
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 24, 2), Record(6, kFriend, 10, 16, 1)});
  fight::TFightField& f = Field();
  f.SetStructure(1, kWall, 0, 12, 20, 0, 1, 100, 122);
  f.StructureSlots.StructureCount = 1;
  const int32_t enemy = SlotAt(10, 24), ally = SlotAt(10, 16);
  struct Case {
    uint16_t Skill;
    int32_t Target;
    bool Fighter;
    std::vector<const char*> Texts;
  };
  const std::vector<Case> cases = {
      {kAreaSearchBasic, 0, true, {"沒有可使用的目標"}},
      {kAreaSearchBasic, ally, true, {"不可對我方進行攻擊"}},
      {kArea3, ally, true, {"沒有可使用的目標"}},
      {kAreaSearchBasic, enemy, true, {}},
      {kAllies, enemy, true, {"不可對敵方施展"}},
      {kSelf, ally, true, {"該技能只能對自己使用"}},
      {kSelf, Own(), true, {}},
      {kOthers, Own(), true, {"無法對該目標使用"}},
      {kOthers, ally, true, {}},
      {kOdd, enemy, true, {"沒有可使用的目標"}},
      {kAllies, 1, false, {"不可對建築物施展"}},
      {kAreaSearchBasic, 1, false, {"不可對我方進行攻擊"}},
      {kAreaSearchBasic, 101, true, {}},
      {kAreaSearchBasic, 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Skill) + " on " + std::to_string(c.Target));
    recorder.Notices.clear();
    f.Fighter(Own())->ChosenSkill = c.Skill;
    f.TargetRefusal(Own(), c.Target, c.Fighter);
    std::vector<std::string> expected;
    for (const char* t : c.Texts) expected.push_back(base::Big5Text(t));
    EXPECT_EQ(Notices(), expected);
    for (const auto& [text, ms] : recorder.Notices) EXPECT_EQ(ms, 1200);
  }
}

TEST_F(GridSearch, AFighterIsSurroundedOnlyWhenAllFourEdgesAreClosed) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 9, 19, 2), Record(6, kFriend, 10, 21, 1)});
  fight::TFightField& f = Field();
  // LT an enemy, RB a friend; RT a structure, LB no part of the field.
  f.SetStructure(1, kTread, 0, 10, 19, 0, 1, 100, 117);
  f.StructureSlots.StructureCount = 1;
  f.Grid.Cells[9][21].Kind = fight::kCellNone;
  EXPECT_FALSE(f.IsSurrounded(Own())) << "a friend leaves the way open";
  f.Fighter(SlotAt(10, 21))->Side = 2;
  EXPECT_TRUE(f.IsSurrounded(Own()));
}

// Each side enters facing the other: the first zone of kind 2 seen from the
// first of kind 3 chooses the diagonal; without either zone the plain one.
TEST_F(GridSearch, TheSidesEnterFacingEachOthersZone) {
  roots.Write("Data\\Enter.dat",
              testkit::EnterFile({testkit::FightEntryRecord(59301, 59007, {{20, 40, 3}, {10, 50, 2}}),
                                  testkit::FightEntryRecord(59302, 59007, {{10, 50, 3}, {20, 40, 2}}),
                                  testkit::FightEntryRecord(59303, 59007, {{20, 50, 3}, {10, 40, 2}}),
                                  testkit::FightEntryRecord(59304, 59007, {{20, 40, 3}})}));
  world.tables.FightEntries.LoadFromFile(roots.Files());
  struct Case {
    uint32_t Entry;
    uint8_t SideFacing, OwnRow, EnemyRow;  // the rows of directions 8, 6, 4, 2: 9, 11, 13, 15
  } cases[] = {{59301, 6, 15, 11}, {59302, 2, 11, 15}, {59303, 8, 13, 9}, {59304, 0, 9, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Entry);
    net::FightStart start = StartBody({Record(2, kOwnId, 12, 26, 1), Record(6, 20101, 16, 30, 2)});
    start.EntryId = c.Entry;
    Start(start);
    EXPECT_EQ(Field().SideFacing, c.SideFacing);
    EXPECT_EQ(Field().Fighter(1)->ActionRow, c.OwnRow);
    EXPECT_EQ(Field().Fighter(2)->ActionRow, c.EnemyRow);
    manager = std::make_unique<fight::TFightManage>(context);
    ManagerMade(*manager);
  }
}

TEST_F(GridSearch, OnlyAFighterInASafeZonePlansOverItsCells) {
  roots.Write("Data\\Enter.dat", testkit::EnterFile(testkit::FightEntryFixture()));
  world.tables.FightEntries.LoadFromFile(roots.Files());
  StartWith({Record(2, kOwnId, 12, 26, 1)});
  fight::TFightField& f = Field();
  f.EntryId = 59250;
  f.EntryIndex = world.tables.FightEntries.IndexOf(59250);
  ASSERT_NE(manager->EntryRecord(), nullptr);
  // Zones of shape 3 at (10, 20) and (10, 21): with their right-bottom cells.
  Moves();
  for (TPoint cell : {TPoint{10, 20}, TPoint{10, 21}, TPoint{11, 22}, TPoint{30, 40}})
    EXPECT_EQ(MoveAt(cell), fight::kMoveWall) << cell.X << "," << cell.Y;
  fight::TFightHum& me = *f.Fighter(Own());
  f.Grid.RemoveFighter(me.BodySize, me.CellX, me.CellY);
  me.CellX = 10, me.CellY = 21;
  f.PlaceFighter(me, 10, 21);
  Moves();
  EXPECT_EQ(MoveAt({10, 20}), 2 + 1);
  EXPECT_NE(MoveAt({11, 22}), fight::kMoveWall);
}

TEST_F(GridSearch, OfTwoEquallyNearStructuresTheLaterWinsHalfTheTime) {
  StartWith({Record(2, kOwnId, 10, 20, 1)});
  fight::TFightField& f = Field();
  // Four steps away each; a nearer own structure is no target.
  SetStructures({{kTread, 10, 24, 117, 2}, {kTread, 10, 16, 117, 2}, {kTread, 10, 22, 117, 1}});
  platform::ScriptRandom({49});
  f.ChooseStructureTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetStructure, 1) << "Random(100) + 1 = 50 keeps the first";
  platform::ScriptRandom({50});
  f.ChooseStructureTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetStructure, 2);
}

TEST_F(GridSearch, ThePresetSkillIsTheFirstOfFiveTheFighterMayChoose) {
  StartWith({Record(2, kOwnId, 10, 20, 1)});
  fight::TFightField& f = Field();
  std::vector<uint16_t> presets = {12001, 12002, 12003, kAreaSearchBasic, kAreaSearchBasic};
  f.PresetSkillOf = [&](int32_t, int32_t preset) { return presets[static_cast<size_t>(preset - 1)]; };
  std::vector<uint16_t> refused = {12001};
  f.SkillChoiceCheck = [&](int32_t, uint16_t skill) {
    return static_cast<uint8_t>(std::count(refused.begin(), refused.end(), skill) ? 1 : 0);
  };
  EXPECT_EQ(f.PickPresetSkill(Own()), kAreaSearchBasic) << "12002 may be chosen but the skill table does not know it";
  LoadSkills({{kAreaSearchBasic, 0, 0, 0, 0, 0, 1}, {12002, 0, 0, 0, 0, 0, 1}});
  EXPECT_EQ(f.PickPresetSkill(Own()), 12002);
  refused = {12001, 12002, 12003, kAreaSearchBasic};
  EXPECT_EQ(f.PickPresetSkill(Own()), kAreaSearchBasic) << "all five refused";
  EXPECT_EQ(f.PickPresetSkill(0), kAreaSearchBasic);
  EXPECT_EQ(f.PickPresetSkill(101), kAreaSearchBasic);
}

TEST_F(GridSearch, StepsClimbAtMostOneLevelAndPayForIt) {
  StartWith({Record(2, kOwnId, 10, 20, 1)});
  fight::TFightField& f = Field();
  // RT (10, 19) one level up, RB (10, 21) two levels up.
  f.Grid.Cells[10][19].Height = 1;
  f.Grid.Cells[10][21].Height = 2;
  Moves();
  EXPECT_EQ(MoveAt({10, 20}), 1);
  EXPECT_EQ(MoveAt({9, 19}), 3) << "a level step costs the cell's 2";
  EXPECT_EQ(MoveAt({10, 19}), 4) << "one level up costs one more";
  EXPECT_EQ(MoveAt({10, 21}), 0) << "two levels up is never taken";
}

TEST_F(GridSearch, WallsTreadsAndTheDeadInTheBlockMap) {
  StartWith({Record(2, kOwnId, 10, 20, 2), Record(6, kAreaSearchEnemy, 20, 20, 1), Record(6, kEnemy2, 22, 20, 1)});
  fight::TFightField& f = Field();
  f.Fighter(SlotAt(22, 20))->Hp = 0;
  // A wall of kind 122 RT of the fighter, an own two-cell tread and an enemy tread.
  f.SetStructure(1, kWall, 0, 10, 19, 0, 1, 100, 122);
  f.SetStructure(2, kTwoCellTread, 0, 14, 20, 0, 2, 100, 117);
  f.SetStructure(3, kTread, 0, 16, 20, 0, 1, 100, 117);
  f.StructureSlots.StructureCount = 3;
  Moves();
  EXPECT_EQ(MoveAt({10, 19}), 2) << "side 2 crosses the wall at cost 1";
  EXPECT_EQ(MoveAt({9, 19}), 3);
  EXPECT_NE(MoveAt({14, 20}), fight::kMoveWall);
  EXPECT_EQ(f.TreadList.Length, 1);
  EXPECT_EQ(f.TreadList.Slots[1], 2);
  EXPECT_EQ(MoveAt({16, 20}), fight::kMoveWall) << "an enemy tread blocks";
  EXPECT_EQ(MoveAt({20, 20}), fight::kMoveWall) << "a living enemy blocks";
  EXPECT_NE(MoveAt({22, 20}), fight::kMoveWall) << "a dead one does not";

  // Side 1 pays the cell's cost through the same wall.
  f.Fighter(Own())->Side = 1;
  Moves();
  EXPECT_EQ(MoveAt({10, 19}), 3);
}

TEST_F(GridSearch, TheTargetChoicePrefersTheHigherOfTwoEquallyNearEnemies) {
  // The lower enemy holds the lower slot; both are 4 steps away.
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 24, 2), Record(6, kEnemy2, 10, 16, 2),
             Record(6, kFriend, 10, 18, 1)});
  fight::TFightField& f = Field();
  ASSERT_LT(SlotAt(10, 24), SlotAt(10, 16));
  f.ChooseTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 16));
}

// An enemy that joined during the round cannot be picked until the next one.
TEST_F(GridSearch, TheTargetChoicePassesOverAnEnemyWaitingForTheRound) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 22, 2), Record(6, kEnemy2, 10, 30, 2)});
  fight::TFightField& f = Field();
  f.Fighter(SlotAt(10, 22))->WaitingForRound = 1;
  EXPECT_FALSE(f.IsValidTarget(Own(), SlotAt(10, 22), true));
  f.ChooseTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 30)) << "the farther enemy that is ready";
}

// A lose condition names a structure: an enemy standing on it is no target.
TEST_F(GridSearch, TheTargetChoicePassesOverAnEnemyOnAStructureALoseConditionGuards) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 22, 2), Record(6, kEnemy2, 10, 30, 2)});
  fight::TFightField& f = Field();
  f.SetStructure(1, kTread, 0, 10, 22, 0, 2, 100, 117);
  f.StructureSlots.StructureCount = 1;
  fight::TFightField::TJudgeCdn lose;
  lose.Kind = 3;
  lose.ObjectId = kTread;
  f.AddCondition(lose);
  EXPECT_FALSE(f.IsValidTarget(Own(), SlotAt(10, 22), true));
  f.ChooseTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 30));
  // A win condition on the same structure guards nothing.
  f.Conditions[1].Kind = 2;
  EXPECT_TRUE(f.IsValidTarget(Own(), SlotAt(10, 22), true));
}

// The battle bar's lock outweighs the nearer enemy once the fighter can reach
// it, and holds from then on.
TEST_F(GridSearch, TheTargetChoiceTakesTheLockOfTheBattleBarRow) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 22, 2), Record(6, kEnemy2, 10, 30, 2)});
  fight::TFightField& f = Field();
  fight::SetFightManage(manager.get());
  fight::TWY_BattleMainForm bar;
  const fight::TFightHum& me = *f.Fighter(Own());
  bar.SetLockTarget(me.Kind, me.MercenaryRow, true, SlotAt(10, 30));
  bar.RefreshFighterRow(me.Kind, me.MercenaryRow);
  ASSERT_NE(bar.FighterPreset(Own(), 1), 0);
  f.ChooseTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 30)) << "the locked enemy, not the nearer";
  EXPECT_EQ(Me().PresetKind, 1);
  EXPECT_EQ(Me().PresetLocked, 1);
  fight::SetFightManage(nullptr);
}

// A lock kept in a row that is not on automatic (the player took the row back
// to manual) does not steer the target choice.
TEST_F(GridSearch, ALockInARowOffAutomaticIsNotTaken) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 10, 22, 2), Record(6, kEnemy2, 10, 30, 2)});
  fight::TFightField& f = Field();
  fight::SetFightManage(manager.get());
  fight::TWY_BattleMainForm bar;
  const fight::TFightHum& me = *f.Fighter(Own());
  bar.SetLockTarget(me.Kind, me.MercenaryRow, true, SlotAt(10, 30));
  ASSERT_EQ(bar.FighterPreset(Own(), 1), 0);
  f.ChooseTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 22)) << "the nearer enemy";
  EXPECT_EQ(Me().PresetLocked, 0);
  fight::SetFightManage(nullptr);
}

TEST_F(GridSearch, AWideFieldTakesTheFirstEnemyOnTheScreen) {
  StartWith({Record(2, kOwnId, 10, 40, 1), Record(6, kAreaSearchEnemy, 10, 44, 2), Record(6, kEnemy2, 10, 10, 2)});
  fight::TFightField& f = Field();
  f.ChooseTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 44)) << "the nearer";
  Me().TargetFighter = 0;
  f.WideField = 1;
  f.ChooseTarget(Own(), kAreaSearchBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 10)) << "the highest, however far";
}

TEST_F(GridSearch, TheSearchPlansWithTheFightersOwnBudget) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 30, 90, 2)}, 1);
  fight::TFightField& f = Field();
  fight::TFightHum& own = *f.Fighter(Own());
  struct Case {
    int32_t agility;
    uint8_t robot;
  };
  for (const Case& c : {Case{0, 0}, Case{5000, 0}, Case{5000, 1}, Case{100000, 0}}) {
    SCOPED_TRACE(c.agility);
    own.Stat30 = c.agility;
    own.RobotForm = c.robot;
    EXPECT_EQ(f.MoveBudget(Own()), own.MoveBudget());
    EXPECT_EQ(f.SweepCount(Own()), own.MoveRings());
  }
  EXPECT_GT(f.MoveBudget(Own()), 6) << "a quick fighter reaches further than the slowest";
}

TEST_F(GridSearch, TheApproachCellMayCostTheWholeBudgetButNoMore) {
  // Cost 1 a cell: k steps cost a move-map value of k + 1.
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kAreaSearchEnemy, 30, 90, 2)}, 1);
  fight::TFightField& f = Field();
  const int32_t budget = f.MoveBudget(Own());
  ASSERT_GE(budget, 3);
  const TPoint own = OwnCell();
  auto rb = [&](int32_t k) { return world::GridStepRB(own, k); };
  auto placeEnemy = [&](TPoint cell) {
    fight::TFightHum& e = *f.Fighter(f.FindFighterSlot(kAreaSearchEnemy));
    f.Grid.RemoveFighter(e.BodySize, e.CellX, e.CellY);
    f.PlaceFighter(e, cell.X, cell.Y);
    e.CellX = cell.X;
    e.CellY = cell.Y;
    Me().TargetFighter = e.Slot;
  };
  // The enemy budget + 1 steps down the RB line: the cell before it costs
  // budget, so it is taken.
  placeEnemy(rb(budget));
  TPoint out;
  f.SearchApproachCell(Own(), {}, kAreaSearchBasic, true, false, false, out);
  EXPECT_EQ(out, rb(budget - 1));
  EXPECT_EQ(MoveAt(out), budget);
  // One further: no cell in reach has the enemy in range; the fighter walks
  // its path as far as the budget goes.
  placeEnemy(rb(budget + 1));
  f.SearchApproachCell(Own(), {}, kAreaSearchBasic, true, false, false, out);
  EXPECT_EQ(MoveAt(out), budget);
  EXPECT_NE(out, rb(budget)) << "costs budget + 1";
  const fight::TFighterSearch& path = Me();
  int32_t at = 0;
  for (int32_t i = 1; i <= path.PathCount; ++i)
    if (path.Path[i] == out) at = i;
  ASSERT_GT(at, 1) << "a point of the path from the enemy";
  EXPECT_EQ(MoveAt(path.Path[at - 1]), budget + 1);
  // With the goal flag an empty goal cell leaves the fighter standing.
  f.SearchApproachCell(Own(), {40, 60}, kAreaSearchBasic, true, false, true, out);
  EXPECT_EQ(out, own);
  EXPECT_EQ(Me().TargetFighter, 0);
  EXPECT_EQ(Me().TargetStructure, 0);
}

}  // namespace
}  // namespace fight_tests
