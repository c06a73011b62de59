// The field's double click and the watcher's click, through the fight manager
// the main form calls: whisper targets by who is current and which side the
// fighter stands on, the figure under the pointer taking precedence, and the
// retreat buttons of the player's siege devices.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "command_fixture.h"
#include "fight/grid/battle_grid.h"
#include "fight/windows/retreat_buttons.h"

namespace fight_tests {
namespace {

constexpr uint32_t kArcher = 11535;

// Records the ids in the order they arrive, repeats included, so a test can see both whom a click
// chose and how often.
struct WhisperChat final : seams::Chat {
  void SetWhisperTarget(uint32_t id) override { Targets.push_back(id); }
  std::vector<uint32_t> Targets;
};

// Adds a recording chat service to the command fixture. A test points at a cell, calls the
// manager's click and then collects the ids with Whispers.
class FieldClicks : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    chatScope_ = std::make_unique<base::ScopedService<seams::Chat>>(chat);
  }
  // The chat registration ends first, in the reverse order of SetUp, while the base fixture is
  // still up.
  void TearDown() override {
    chatScope_.reset();
    CommandFixture::TearDown();
  }
  // Goes from cell to field coordinates and from there to the screen, because the clicks start
  // from the pointer's screen position.
  void PointAt(uint8_t col, uint8_t row) {
    const TPoint cell = Field().CellScreenPoint(col, row);
    world.Pointer = Field().ScreenOf(cell.X, cell.Y);
  }
  // Takes the ids out, so each call covers one click. The clear is needed because a moved-from
  // vector is left in an unspecified state.
  std::vector<uint32_t> Whispers() {
    std::vector<uint32_t> out = std::move(chat.Targets);
    chat.Targets.clear();
    return out;
  }

  WhisperChat chat;
  std::unique_ptr<base::ScopedService<seams::Chat>> chatScope_;
};

TEST_F(FieldClicks, ADoubleClickedFighterBecomesTheWhisperTargetByTheRules) {
  fight::TFightHum& other = At(kOtherCol, kOtherRow);
  struct Case {
    const char* what;
    uint8_t col, row;
    bool current;
    uint8_t otherKind, otherSide;
    std::vector<uint32_t> whispers;
  };
  // Two rules add up here. With nobody current the fighter is taken whatever its kind; a player of
  // the own side is taken in either case. The fifth case meets both, so its id arrives twice.
  const Case cases[] = {
      {"a monster while nobody is current", kMonCol, kMonRow, false, 6, 2, {kMonster}},
      {"a monster while the player commands", kMonCol, kMonRow, true, 6, 2, {}},
      {"a player of the own side while the player commands", kOtherCol, kOtherRow, true, 2, 1, {kOther}},
      {"a player of the other side while the player commands", kOtherCol, kOtherRow, true, 2, 2, {}},
      {"a player of the own side while nobody is current", kOtherCol, kOtherRow, false, 2, 1, {kOther, kOther}},
      {"an empty cell", 20, 60, false, 6, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    other.Kind = c.otherKind;
    other.Side = c.otherSide;
    // Slot 0 means that nobody is current.
    Field().CurrentSlot = c.current ? SlotOf(kOwnCol, kOwnRow) : 0;
    PointAt(c.col, c.row);
    manager->FieldDoubleClick();
    EXPECT_EQ(Whispers(), c.whispers);
  }
}

TEST_F(FieldClicks, TheFigureUnderThePointerIsTheOneDoubleClicked) {
  // The figure drawn under the pointer was the monster's, whatever the cell.
  PointAt(20, 60);
  // The pointer is on cell 20, 60, the empty one of the test above, so the monster can be found
  // through the pending slot alone.
  manager->SetPendingSlot(SlotOf(kMonCol, kMonRow));
  Field().CurrentSlot = 0;
  manager->FieldDoubleClick();
  EXPECT_EQ(manager->Pending2Slot, SlotOf(kMonCol, kMonRow));
  EXPECT_EQ(Whispers(), std::vector<uint32_t>{kMonster});
  // With no figure pending, the same click falls back on the empty cell and chooses nobody.
  manager->SetPendingSlot(0);
  manager->FieldDoubleClick();
  EXPECT_EQ(manager->Pending2Used, 0) << "each click clears the clicked slot";
  EXPECT_TRUE(Whispers().empty());
}

TEST_F(FieldClicks, AWatchersClickOpensTheRetreatButtonsOfHisOwnSiegeDevice) {
  fight::SetFightManage(manager.get());
  auto buttons = std::make_unique<fight::THJ_SoldierRetreatBtnAry>();
  Field().FightKind = 12;
  Field().TurnSide = 2;
  // State 4 makes the player a watcher; together with TurnSide 2 this sets the side whose devices
  // he may open.
  Me().FightState = 4;
  fight::TFightHum& soldier = At(kOtherCol, kOtherRow);
  soldier.Kind = 7;
  soldier.Id = static_cast<int32_t>(kArcher);
  soldier.Side = 2;
  struct Case {
    const char* what;
    uint32_t owner;
    uint8_t side;
    bool structure;
    bool opens;
  };
  // The first case meets every condition and each of the others breaks one, so a failure points at
  // the condition that was missed.
  const Case cases[] = {
      {"his own device on the watched side", kOwnId, 2, false, true},
      {"another owner's device", kOwnId + 1, 2, false, false},
      {"his device on the other side", kOwnId, 1, false, false},
      {"a structure stands on the cell", kOwnId, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hidden before each case, since the first one leaves the buttons open and would hide a wrong
    // result in the next.
    buttons->Hide();
    soldier.OwnerId = c.owner;
    soldier.Side = c.side;
    Field().Grid.Cells[kOtherCol][kOtherRow].Kind = fight::kCellMove;
    // The count and the built flag are set in every case, so the map entry of the cell is the one
    // difference between a free cell and a structure.
    Field().StructureSlots.StructureCount = 1;
    Field().StructureSlots.StructureMapBuilt = 1;
    Field().StructureMap[kOtherCol][kOtherRow] = c.structure ? 1 : 0;
    PointAt(kOtherCol, kOtherRow);
    manager->SpectatorClick();
    EXPECT_EQ(buttons->Visible != 0, c.opens);
    if (c.opens) {
      EXPECT_EQ(buttons->Soldier, soldier.Slot);
    }
  }
  // The buttons go while the manager is still set, and the global pointer is cleared after them.
  buttons.reset();
  fight::SetFightManage(nullptr);
}

// A fighter's click on his own siege device opens its retreat buttons also
// when no own fighter is to be commanded (all commanded, or a round plays).
TEST_F(FieldClicks, AClickOnTheOwnSiegeDeviceOpensItsRetreatButtonsWithNoFighterToCommand) {
  fight::SetFightManage(manager.get());
  auto buttons = std::make_unique<fight::THJ_SoldierRetreatBtnAry>();
  Field().FightKind = 12;
  // State 1 is a fighter rather than the watcher's 4, so the buttons must open by the other path.
  Me().FightState = 1;
  fight::TFightHum& soldier = At(kOtherCol, kOtherRow);
  soldier.Kind = 7;
  soldier.Id = static_cast<int32_t>(kArcher);
  soldier.OwnerId = kOwnId;
  Field().CurrentSlot = 0;
  ASSERT_EQ(Field().CurrentFighter(), nullptr);
  // The device is passed in directly, so neither the pointer nor the grid plays a part.
  Field().ClickAsTarget(soldier);
  EXPECT_TRUE(buttons->Visible);
  EXPECT_EQ(buttons->Soldier, soldier.Slot);
  buttons.reset();
  fight::SetFightManage(nullptr);
}

}  // namespace
}  // namespace fight_tests
