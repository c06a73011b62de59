// Commanding the current fighter: a click on a cell becomes 50/1, 50/2 or
// 50/3, byte for byte through the real senders, or a refusal. The grid's
// answers (skill area, approach cell, reach) are the test's own here; their
// shapes and searches are tested with the field's search helpers.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "command_fixture.h"
#include "gamedb/table_files/table_format.h"
#include "platform/system/random.h"

namespace fight_tests {
namespace {

constexpr uint16_t kRevival = 3101, kStrike = 3102;

class FighterCommands : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    LoadSkills({{.Id = 10001}, {.Id = kRevival, .Class = 8}, {.Id = kStrike}});
    fight::TFightManage::TCommandGrid& grid = manager->CommandGrid;
    grid.InSkillArea = [this](int32_t, uint16_t, TPoint, TPoint target) { return target == inRange; };
    grid.AnyTargetInArea = [](int32_t, uint16_t, TPoint) { return true; };
    grid.NearestReachableCell = [this](int32_t, TPoint) { return approach; };
    grid.CanMoveTo = [](int32_t, TPoint cell) { return cell.X != 0; };
    grid.PickPresetSkill = [](int32_t) -> uint16_t { return 10001; };
    grid.LockTarget = [this](TPoint cell) { locked.push_back(cell); };
    grid.StructureAt = [](int32_t, int32_t) { return 0; };
    grid.ShowMoveRange = [](int32_t) {};
    Field().CurrentSlot = SlotOf(kOwnCol, kOwnRow);
    form.Fields.PeerAddress = "10.0.0.1";
    form.Fields.LocalAddress = "10.0.0.2";
  }
  TPoint inRange{kMonCol, kMonRow};
  TPoint approach{8, 31};
  std::vector<TPoint> locked;
};

TEST_F(FighterCommands, AnAttackSends50_1WithItsNoiseByte) {
  struct Case {
    const char* what;
    bool sameAddresses;
    int32_t bound;  // the scripted answer of the bound's draw
    uint8_t sent;   // drawn below the bound
  };
  for (const Case& c : {Case{"different addresses", false, 219, 100}, Case{"equal addresses", true, 5, 150}}) {
    SCOPED_TRACE(c.what);
    if (c.sameAddresses) form.Fields.LocalAddress = form.Fields.PeerAddress;
    Field().CurrentSlot = SlotOf(kOwnCol, kOwnRow);
    Own().Commanded = 0;
    Own().ChosenSkill = 10001;
    platform::ScriptRandom({c.bound, c.sent, 77});
    EXPECT_TRUE(manager->CellCommand(kMonCol, kMonRow));
    EXPECT_EQ(TakeSent(), std::vector{Bytes({50, 1, kOwnCol, kOwnRow, kMonCol, kMonRow, 0x11, 0x27, c.sent, 77, 0})});
    EXPECT_EQ(Own().Commanded, 1);
    EXPECT_EQ(Own().ChosenSkill, 0) << "the choice is cleared after the command";
  }
}

// The command body is built from the fighter being commanded; with no such
// fighter on the field the command faults and nothing is sent.
TEST_F(FighterCommands, ACommandWithoutAFighterOnTheFieldFaultsAndSendsNothing) {
  manager->SendFightAction4();
  EXPECT_EQ(TakeSent(), std::vector{Bytes({50, 4})});
  for (int32_t slot : {0, 101}) {
    SCOPED_TRACE(slot);
    Field().CurrentSlot = slot;
    EXPECT_THROW(manager->SendCurrentCommand(1), RangeFault);
    EXPECT_TRUE(TakeSent().empty());
  }
}

TEST_F(FighterCommands, AnEnemyOutOfRangeIsApproachedFirstAndKeptAsTarget) {
  inRange = {};
  Own().ChosenSkill = 0;
  EXPECT_TRUE(manager->CellCommand(kMonCol, kMonRow));
  EXPECT_EQ(TakeSent(), std::vector{Bytes({50, 3, kOwnCol, kOwnRow, 8, 31})});
  EXPECT_EQ((TPoint{Field().PickedCellX, Field().PickedCellY}), (TPoint{kMonCol, kMonRow}));
  EXPECT_EQ(Own().MoveGiven, 1);
  // A second move is not given in the same round.
  EXPECT_FALSE(manager->MoveCommand(true, 9, 33));
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(FighterCommands, ARevivalNeedsAFallenTarget) {
  Own().ChosenSkill = kRevival;
  At(kMonCol, kMonRow).Hp = 10;
  EXPECT_FALSE(manager->CellCommand(kMonCol, kMonRow));
  EXPECT_TRUE(TakeSent().empty());
  ASSERT_FALSE(recorder.Notices.empty());
  EXPECT_EQ(recorder.Notices.back(), (std::pair{base::Big5Text("無法使用此技能"), 1200}));
  Own().ChosenSkill = kRevival;
  At(kMonCol, kMonRow).Hp = 0;
  platform::ScriptRandom({9, 1, 2});
  for (auto& memory : Own().CommandMemory) memory = {};
  EXPECT_TRUE(manager->CellCommand(kMonCol, kMonRow));
  EXPECT_EQ(TakeSent(), std::vector{Bytes({50, 1, kOwnCol, kOwnRow, kMonCol, kMonRow, 0x1D, 0x0C, 1, 2, 0})});
  // The command is kept for the battle bar, as a target's click keeps it.
  EXPECT_TRUE(std::any_of(Own().CommandMemory.begin(), Own().CommandMemory.end(),
                          [](const fight::TFightHum::TCommandMemory& m) { return m.Id == kRevival; }));
}

TEST_F(FighterCommands, TheOwnCellInMoveModeAndALockClickSendNothing) {
  Own().MoveArmed = 1;
  world.Pointer =
      Field().ScreenOf(Field().CellScreenPoint(kOwnCol, kOwnRow).X, Field().CellScreenPoint(kOwnCol, kOwnRow).Y);
  form.Hidden.clear();
  manager->FieldLeftClick();
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(Own().MoveGiven, 0);
  EXPECT_EQ(form.Hidden, (std::vector<std::string>{"TNB_FightEnemyMenu", "TNB_FightPlayerMenu"}))
      << "a click puts the menus away";

  manager->LockMode = 1;
  manager->FieldLeftClick();
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(locked, std::vector<TPoint>{(TPoint{kOwnCol, kOwnRow})}) << "the click only locks";
  EXPECT_EQ(mouse.Cursor, 7);
}

// On a wide field enemies are attacked by clicking them: with no order ready
// the click on the monster under the pointer is queued and the monster taken
// as the target, which orders the strike.
TEST_F(FighterCommands, OnAWideFieldAClickOnTheMonsterWithNoOrderTakesItAsTheTarget) {
  Field().WideField = 1;
  const uint8_t monster = SlotOf(kMonCol, kMonRow);
  ASSERT_NE(monster, 0);
  Own().ChosenSkill = 0;
  ASSERT_FALSE(Field().CurrentCommandReady());
  manager->PendingUsed = 1;
  manager->PendingSlot = monster;
  world.Pointer =
      Field().ScreenOf(Field().CellScreenPoint(kMonCol, kMonRow).X, Field().CellScreenPoint(kMonCol, kMonRow).Y);
  manager->FieldLeftClick();
  EXPECT_EQ(Field().ClickQueued, 1);
  EXPECT_EQ(manager->ClickPending, 1);
  EXPECT_FALSE(TakeSent().empty()) << "the strike or the walk to it is ordered";
}

// A fighter that has moved and holds no choice takes its default skill at a
// click; it strikes at once only when a structure stands on the cell.
TEST_F(FighterCommands, AMovedFighterWithoutAChoiceTakesItsDefaultSkillAndStrikesOnlyAStructure) {
  constexpr uint8_t kCol = 9, kRow = 33;
  inRange = {kCol, kRow};
  for (const bool structure : {false, true}) {
    SCOPED_TRACE(structure);
    manager->CommandGrid.StructureAt = [structure](int32_t x, int32_t y) {
      return structure && x == kCol && y == kRow ? 3 : 0;
    };
    Field().CurrentSlot = SlotOf(kOwnCol, kOwnRow);
    Own().MoveGiven = 1;
    Own().Commanded = 0;
    Own().ChosenSkill = 0;
    platform::ScriptRandom({9, 1, 2});
    EXPECT_EQ(manager->CellCommand(kCol, kRow), structure);
    if (structure) {
      EXPECT_EQ(TakeSent(), std::vector{Bytes({50, 1, kOwnCol, kOwnRow, kCol, kRow, 0x11, 0x27, 1, 2, 0})});
      EXPECT_EQ(Own().Commanded, 1);
    } else {
      EXPECT_TRUE(TakeSent().empty());
      EXPECT_EQ(Own().ChosenSkill, 10001) << "the default skill stays chosen";
    }
  }
}

TEST_F(FighterCommands, AClickOnTheOwnSideShowsTheMoveRangeAndAMoveGoesToTheGivenCell) {
  Own().ChosenSkill = 0;
  EXPECT_TRUE(manager->CellCommand(kOwnCol + 1, kOwnRow));
  EXPECT_EQ(Own().MoveRangeShown, 1);
  EXPECT_EQ(mouse.Cursor, 7);
  EXPECT_TRUE(TakeSent().empty());
  std::vector<int32_t> selected;
  manager->RoundWindows.SelectFighter = [&selected](int32_t slot) { selected.push_back(slot); };
  EXPECT_TRUE(manager->MoveCommand(true, 6, 41));
  EXPECT_EQ(TakeSent(), std::vector{Bytes({50, 3, kOwnCol, kOwnRow, 6, 41})});
  EXPECT_EQ(selected, std::vector<int32_t>{Field().CurrentSlot}) << "the bar shows the mover again";
  manager->SendFightAction4();
  EXPECT_EQ(TakeSent(), std::vector{Bytes({50, 4})});
}

// The player's first move of a fight, whose centring is forced, is marked
// on the fight's own field (as a knock to another cell marks it), so that
// every fight starts without the mark.
TEST_F(FighterCommands, TheFirstMoveIsMarkedOnTheFightsField) {
  Own().ChosenSkill = 0;
  ASSERT_EQ(Field().PlayerMoved, 0);
  ASSERT_TRUE(manager->MoveCommand(true, 6, 41));
  EXPECT_EQ(Field().PlayerMoved, 1);
}

// After an own-side click shows the move range, the armed move goes to the
// cell under the pointer.
TEST_F(FighterCommands, AfterTheMoveRangeTheArmedMoveGoesToThePointedCell) {
  Own().ChosenSkill = 0;
  ASSERT_TRUE(manager->CellCommand(kOwnCol + 1, kOwnRow));
  ASSERT_EQ(manager->PendingMove, 1);
  Own().MoveArmed = 1;
  const TPoint to = Field().CellScreenPoint(kOwnCol + 1, kOwnRow);
  world.Pointer = Field().ScreenOf(to.X, to.Y);
  manager->FieldLeftClick();
  EXPECT_EQ(TakeSent(), std::vector{Bytes({50, 3, kOwnCol, kOwnRow, kOwnCol + 1, kOwnRow})});
}

}  // namespace
}  // namespace fight_tests
