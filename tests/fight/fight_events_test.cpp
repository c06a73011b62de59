// The events of a running fight (group 53, 11/1, 11/3, 11/11, 11/16..18)
// through the registered handlers.
#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "net/messages/fight_messages.h"
#include "round_fixture.h"

namespace fight_tests {
namespace {

class FightEvents : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    // The tests below recognise a status by its skill's Byte52: 3001 is stored as kind 172, 3002
    // as 55 and 3003 as 9. Byte106 of 3003 is what later appears in ChangedFigure.
    LoadSkills({{.Id = 3001, .Byte52 = 172}, {.Id = 3002, .Byte52 = 55}, {.Id = 3003, .Byte52 = 9, .Byte106 = 4}});
  }
  // Sends a status event for the monster's cell, encoded and then received like a real message.
  // Slot 5 is the one that needs a sub-slot and stores into SubSlots; without sub the field stays
  // empty in the event.
  void Status(uint8_t slot, uint16_t skill, std::optional<uint8_t> sub = std::nullopt) {
    net::FightEvent e;
    e.Sub = 1;
    e.Cell = {kMonCol, kMonRow};
    e.Kind = slot;
    e.Value = skill;
    e.SubSlot = sub;
    Receive(e.Encode());
  }
  void Cell(uint8_t sub, uint8_t col, uint8_t row) {
    net::FightEvent e;
    e.Sub = sub;
    e.Cell = {col, row};
    Receive(e.Encode());
  }
};

// Combination follows the pair: 1 while 55 is held, 2 while 172 is held, 0 with neither. The
// arriving status is used up in removing its opposite, so it takes a second event to set it.
TEST_F(FightEvents, Statuses172And55CancelEachOther) {
  fight::TFightHum& m = Monster();
  Status(5, 3002, 7);
  EXPECT_EQ(m.SubSlots[7].Kind, 55);
  EXPECT_EQ(m.Combination, 1);
  Status(3, 3001);
  EXPECT_EQ(m.SubSlots[7].Kind, 0) << "172 takes the 55 away";
  EXPECT_EQ(m.Statuses[3].Kind, 0) << "and is not set itself";
  EXPECT_EQ(m.Combination, 0);
  // The same event as before, but now no 55 is left to cancel, so the status is stored.
  Status(3, 3001);
  EXPECT_EQ(m.Statuses[3].Kind, 172);
  EXPECT_EQ(m.Combination, 2);
  Status(5, 3002, 2);
  EXPECT_EQ(m.Statuses[3].Kind, 0) << "55 takes the 172 away";
  EXPECT_EQ(m.SubSlots[2].Kind, 0) << "and stores nothing";
}

TEST_F(FightEvents, StatusSlotsOutsideTheirRangeChangeNothing) {
  fight::TFightHum& m = Monster();
  struct Case {
    const char* what;
    uint8_t slot;
    std::optional<uint8_t> sub;
  };
  // Slots 0 and 9 lie just outside the valid range. The last two cases use the valid slot 5, so
  // only the bad or absent sub-slot can be the reason for refusal.
  for (const Case& c : {Case{"slot 0", 0, std::nullopt}, Case{"slot 9", 9, std::nullopt},
                        Case{"sub-slot 9", 5, uint8_t{9}}, Case{"no sub-slot", 5, std::nullopt}}) {
    SCOPED_TRACE(c.what);
    Status(c.slot, 3002, c.sub);
    for (const auto& s : m.Statuses) EXPECT_EQ(s.Kind, 0);
    for (const auto& s : m.SubSlots) EXPECT_EQ(s.Kind, 0);
  }
  // A valid slot on the same monster does take a status, which shows that the empty slots above
  // come from the range checks and not from events that never arrived.
  Status(1, 3003);
  EXPECT_EQ(m.Statuses[1].Kind, 9);
  EXPECT_EQ(m.ChangedFigure, 4) << "the skill's figure byte";
  // Skill 0 clears the slot instead of storing a status, and leaves 255 in PendingPose.
  Status(1, 0);
  EXPECT_EQ(m.Statuses[1].Kind, 0);
  EXPECT_EQ(m.PendingPose, 255);
}

// The count goes by events, not by fighters: the monster's cell is reported twice and gives 2. The
// own fighter's death and the empty cell add nothing.
TEST_F(FightEvents, EachDeathOfASide2FighterCounts) {
  Cell(3, kMonCol, kMonRow);
  Cell(3, kMonCol, kMonRow);
  Cell(3, kOwnCol, kOwnRow);
  Cell(3, 30, 30);  // an empty cell
  EXPECT_EQ(Field().DeadCountSide2, 2);
  EXPECT_EQ(Monster().EffectMode, 7);
  EXPECT_EQ(Monster().Dead, 1);
}

TEST_F(FightEvents, SkillCellsNeedASourceInsideTheGrid) {
  net::FightEvent e;
  e.Sub = 4;
  e.Value = 3001;
  e.Cells = {{11, 12}, {60, 12}};
  // Column 0 is outside the grid, so this first event is dropped although its row and marked cells
  // are the same as in the second. Only the source cell changes between the two.
  e.Cell = {0, kMonRow};
  Receive(e.Encode());
  e.Cell = {kMonCol, kMonRow};
  Receive(e.Encode());
  ASSERT_EQ(Monster().MarkedCells.size(), 1u) << "the pair outside the grid is left out";
  EXPECT_EQ(Monster().MarkedCells[0].X, 11);
  EXPECT_EQ(Monster().MarkedCells[0].Skill, 3001);
}

TEST_F(FightEvents, SupportersShout) {
  LoadSkills({});
  net::HelpersJoin join;
  join.Sub = 6;
  // With ally id 0 both modes give the same shout without a name. The event after the loop carries
  // the own player's id, and its notice starts with that player's name, "me".
  for (uint8_t mode : {1, 2}) {
    join.Kind = mode;
    join.AllyId = 0;
    Receive(join.Encode());
  }
  join.Kind = 1;
  join.AllyId = kOwnId;
  join.AllyKind = 2;
  Receive(join.Encode());
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {base::Big5Text("想嬴,沒那麼容易"), 2000}, {base::Big5Text("想嬴,沒那麼容易"), 2000},
      {"me" + base::Big5Text(",我來幫你"), 2000}};
  EXPECT_EQ(recorder.Notices, expected);
}

TEST_F(FightEvents, AFighterMovesToItsNewCell) {
  net::FightEvent e;
  e.Sub = 7;
  e.Cell = {kMonCol, kMonRow};
  e.Cells = {{14, 20}};
  // The slot has to be read before the event, since afterwards the old cell answers 0, meaning no
  // fighter. The fighter keeps its slot and only its cell and screen position change.
  const uint8_t slot = SlotOf(kMonCol, kMonRow);
  Receive(e.Encode());
  EXPECT_EQ(SlotOf(14, 20), slot);
  EXPECT_EQ(SlotOf(kMonCol, kMonRow), 0);
  EXPECT_EQ(Field().Fighter(slot)->MapX, Field().CellScreenPoint(14, 20).X);
}

TEST_F(FightEvents, JoinRefusalsAndEscapesAreShown) {
  // Only one of these two codes brings up a notice, and of the two ids below only the own one
  // does, so four events leave two notices.
  for (uint8_t code : {1, 5}) Receive(net::FightByte{3, code}.Encode());
  Receive(net::FightId{11, kOwnId}.Encode());
  Receive(net::FightId{11, 999}.Encode());
  const std::vector<std::pair<std::string, int32_t>> expected = {{base::Big5Text("人數己滿無法參戰"), 1000},
                                                                 {"me" + base::Big5Text("逃離棄權"), 2000}};
  EXPECT_EQ(recorder.Notices, expected);
}

TEST_F(FightEvents, ALeavingFighterPlaysSpecialMotion258WhenSide1HasWon) {
  struct Case {
    uint8_t winner, col, row;
    uint16_t code;
  };
  // Each case uses a different fighter, because the first one is already leaving when the second
  // case runs.
  for (const Case& c : {Case{0, kOtherCol, kOtherRow, 39}, Case{1, kMonCol, kMonRow, 258}}) {
    SCOPED_TRACE(c.code);
    // The winner must be set before the event arrives, since the leaving action is chosen on
    // receipt: 39 with no winner, 258 once side 1 has won.
    Field().WinnerSide = c.winner;
    const uint8_t slot = SlotOf(c.col, c.row);
    Receive(net::FightCell{1, c.col, c.row, 0}.Encode());
    EXPECT_EQ(Field().Attacks[slot]->ActionCode, c.code);
  }
}

TEST_F(FightEvents, ClearingALeaveTakesTheLeaverOffEvenWhenCutShort) {
  const uint8_t slot = SlotOf(kOtherCol, kOtherRow);
  Receive(net::FightCell{1, kOtherCol, kOtherRow, 0}.Encode());
  // Starting another action replaces the leave before it has played out. Removal hangs on the
  // leave being cleared, not on its last frame, so the leaver is gone at once. Its slot was read
  // earlier because the cell no longer finds it afterwards.
  Field().Attacks[slot]->StartAction(160, SlotOf(kMonCol, kMonRow));
  EXPECT_FALSE(Field().Fighter(slot)->Used) << "the leave was cut short by a dodge, and still the fighter left";
  EXPECT_EQ(SlotOf(kOtherCol, kOtherRow), 0);
  EXPECT_TRUE(Monster().Used) << "nobody else is taken off";
}

TEST_F(FightEvents, ExperienceIsKeptForItsDisplay) {
  // The last field carries the experience here, while the leave events above send 0 in it.
  Receive(net::FightCell{18, kMonCol, kMonRow, 1234}.Encode());
  EXPECT_EQ(Monster().ExpValue, 1234);
  EXPECT_EQ(Monster().ExpShown, 1);
}

}  // namespace
}  // namespace fight_tests
