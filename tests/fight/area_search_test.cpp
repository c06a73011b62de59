// The area search through walls, the target lock's reach, the skill-check
// cache, and the automatic fighters' maps, target choice and approach cell.
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "grid_fixture.h"

namespace fight_tests {
namespace {

constexpr uint16_t kBasic = 10001;
constexpr int32_t kWall = 20241, kTread = 20301, kTwoCellTread = 20302;
constexpr uint32_t kEnemy = 7001, kEnemy2 = 7002, kFriend = 7003;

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
    LoadSkills({{kBasic, 0, 0, 0, 0, 0, 1}});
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
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kEnemy, 10, 19, 2)});
  fight::TFightField& f = Field();
  const TPoint target{10, 19};
  struct Case {
    int32_t Kind;
    bool Found;
  };
  for (const Case c : {Case{122, true}, Case{117, false}}) {
    SCOPED_TRACE(c.Kind);
    f.SetStructure(1, c.Kind == 122 ? kWall : kTread, 0, target.X, target.Y, 0, 1, 100, c.Kind);
    f.StructureCount = 1;
    f.StructureMapBuilt = 0;
    EXPECT_EQ(f.SearchSkillArea(3, Own(), kBasic, OwnCell(), target), c.Found);
  }
  // An enemy structure is a target of its own, shielding or not.
  f.Structure(1)->Side = 2;
  EXPECT_TRUE(f.SearchSkillArea(3, Own(), kBasic, OwnCell(), target));
  // Counting leaves the enemy's marks alone; marking sets its hit mark.
  f.Structure(1)->BuildingId = 122;
  EXPECT_TRUE(f.SearchSkillArea(2, Own(), kBasic, OwnCell(), target));
  EXPECT_EQ(f.Search[SlotAt(10, 19)].HitMark, 2);
}

TEST_F(GridSearch, ALockReaches20StepsAndNoFurther) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kEnemy, 10, 40, 2), Record(6, kEnemy2, 10, 41, 2)});
  fight::TFightField& f = Field();
  f.CurrentSlot = Own();
  manager->LockMode = 1;
  EXPECT_TRUE(f.LockTargetUnderPointer({10, 41}));
  EXPECT_EQ(Notices(), std::vector<std::string>{base::Big5Text("超過可鎖定的範圍")});
  EXPECT_EQ(manager->LockMode, 1);
  EXPECT_EQ(f.PresetRows[Own()].State, 0);
  EXPECT_TRUE(f.LockTargetUnderPointer({12, 30}));
  EXPECT_EQ(Notices().back(), base::Big5Text("沒有可以鎖定的目標"));
  EXPECT_TRUE(f.LockTargetUnderPointer({10, 40}));
  EXPECT_EQ(manager->LockMode, 0);
  EXPECT_EQ(f.PresetRows[Own()].TargetKind, 1);
  EXPECT_EQ(f.PresetRows[Own()].TargetIndex, SlotAt(10, 40));
  EXPECT_FALSE(f.LockTargetUnderPointer({10, 40})) << "no longer armed";
}

TEST_F(GridSearch, TheSkillCheckCacheHoldsForOneFighterOnOneCell) {
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kEnemy, 10, 40, 2)});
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
  StartWith({Record(2, kOwnId, 10, 20, 2), Record(6, kEnemy, 20, 20, 1), Record(6, kEnemy2, 22, 20, 1)});
  fight::TFightField& f = Field();
  f.Fighter(SlotAt(22, 20))->Hp = 0;
  // A wall of kind 122 RT of the fighter, an own two-cell tread and an enemy tread.
  f.SetStructure(1, kWall, 0, 10, 19, 0, 1, 100, 122);
  f.SetStructure(2, kTwoCellTread, 0, 14, 20, 0, 2, 100, 117);
  f.SetStructure(3, kTread, 0, 16, 20, 0, 1, 100, 117);
  f.StructureCount = 3;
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
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kEnemy, 10, 24, 2), Record(6, kEnemy2, 10, 16, 2),
             Record(6, kFriend, 10, 18, 1)});
  fight::TFightField& f = Field();
  ASSERT_LT(SlotAt(10, 24), SlotAt(10, 16));
  f.ChooseTarget(Own(), kBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 16));
}

TEST_F(GridSearch, AWideFieldTakesTheFirstEnemyOnTheScreen) {
  StartWith({Record(2, kOwnId, 10, 40, 1), Record(6, kEnemy, 10, 44, 2), Record(6, kEnemy2, 10, 10, 2)});
  fight::TFightField& f = Field();
  f.ChooseTarget(Own(), kBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 44)) << "the nearer";
  Me().TargetFighter = 0;
  f.WideField = 1;
  f.ChooseTarget(Own(), kBasic);
  EXPECT_EQ(Me().TargetFighter, SlotAt(10, 10)) << "the highest, however far";
}

TEST_F(GridSearch, TheApproachCellMayCostTheWholeBudgetButNoMore) {
  // Cost 1 a cell: k steps cost a move-map value of k + 1.
  StartWith({Record(2, kOwnId, 10, 20, 1), Record(6, kEnemy, 30, 90, 2)}, 1);
  fight::TFightField& f = Field();
  const int32_t budget = f.MoveBudget(Own());
  ASSERT_GE(budget, 3);
  const TPoint own = OwnCell();
  auto rb = [&](int32_t k) { return world::GridStepRB(own, k); };
  auto placeEnemy = [&](TPoint cell) {
    fight::TFightHum& e = *f.Fighter(f.FindHumanSlot(kEnemy));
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
  f.SearchApproachCell(Own(), {}, kBasic, true, false, false, out);
  EXPECT_EQ(out, rb(budget - 1));
  EXPECT_EQ(MoveAt(out), budget);
  // One further: no cell in reach has the enemy in range; the fighter walks
  // its path as far as the budget goes.
  placeEnemy(rb(budget + 1));
  f.SearchApproachCell(Own(), {}, kBasic, true, false, false, out);
  EXPECT_EQ(MoveAt(out), budget);
  EXPECT_NE(out, rb(budget)) << "costs budget + 1";
  const fight::TFighterSearch& path = Me();
  int32_t at = 0;
  for (int32_t i = 1; i <= path.PathCount; ++i)
    if (path.Path[i] == out) at = i;
  ASSERT_GT(at, 1) << "a point of the path from the enemy";
  EXPECT_EQ(MoveAt(path.Path[at - 1]), budget + 1);
  // With the goal flag an empty goal cell leaves the fighter standing.
  f.SearchApproachCell(Own(), {40, 60}, kBasic, true, false, true, out);
  EXPECT_EQ(out, own);
  EXPECT_EQ(Me().TargetFighter, 0);
  EXPECT_EQ(Me().TargetStructure, 0);
}

}  // namespace
}  // namespace fight_tests
