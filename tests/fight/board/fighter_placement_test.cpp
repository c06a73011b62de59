// Placing fighters in their slots and on their cells, taking them off, the
// effect modes and the facing by side.
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "fight_fixture.h"
#include "world/grid_geometry.h"

namespace fight_tests {
namespace {

using fight::TFightHum;

// Every test here finds a fight already running, because SetUp runs the base set-up and then Start
// before a test body touches Field().
class Placement : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    Start(StartBody());
  }
  // Adds an ownerless fighter of kind 6 with a default block and without the enter motion. The
  // result is its slot, or kFieldFull when there is no room; the state handed back by reference is
  // dropped.
  uint8_t AddMonster(uint32_t id, uint8_t col, uint8_t row) {
    uint8_t state = 1;
    return Field().AddFighterById(id, col, row, 0, false, 6, fight::TFighterBlock{}, state);
  }
  // Scans the entire grid instead of the expected footprint, so a mark left on some other cell is
  // counted too.
  int Marked(int32_t slot) {
    int n = 0;
    for (const auto& column : Field().Grid.Cells)
      for (const auto& cell : column) n += cell.OccupantSlot == slot;
    return n;
  }
};

TEST_F(Placement, TheLocalPlayerGetsSlotOneEvenWhenAddedLast) {
  EXPECT_EQ(AddMonster(20101, 9, 30), 1);
  EXPECT_EQ(AddMonster(20102, 10, 36), 2);
  // Slot 1 has to be freed here, since the first monster took it. The player then gets it, and the
  // next monster goes on to slot 3.
  Field().RemoveFighter(1);
  uint8_t state = 1;
  EXPECT_EQ(Field().AddFighterFromPerson(Me(), 5, 40, 0, false, {}, state), 1);
  EXPECT_EQ(Field().Fighter(1)->Id, kOwnId);
  EXPECT_EQ(AddMonster(20103, 3, 30), 3);
  // Four fighters were added and one removed, which leaves 3.
  EXPECT_EQ(Field().PlacedCount, 3);
}

TEST_F(Placement, AFullFieldMakesRoomOnlyByAFighterInModeSeven) {
  // Each fighter gets a cell of its own: i = 0 to 49 fill columns 1 to 50 of row 1, and i = 50 to
  // 99 fill the same columns of row 3. The ASSERT stops the test if the field fills up early.
  for (int i = 0; i < 100; ++i) ASSERT_NE(AddMonster(20000 + i, 1 + i % 50, 1 + 2 * (i / 50)), fight::kFieldFull);
  EXPECT_EQ(Field().PlacedCount, 100);
  EXPECT_EQ(AddMonster(21000, 20, 60), fight::kFieldFull);
  EXPECT_EQ(Field().PlacedCount, 100) << "a refused fighter is not counted";
  // Mode 7 makes slot 40 reusable. The newcomer replaces its fighter, so the count stays at 100
  // instead of rising.
  Field().Fighter(40)->SetEffectMode(7);
  EXPECT_EQ(AddMonster(21000, 20, 60), 40);
  EXPECT_EQ(Field().Fighter(40)->Id, 21000);
  EXPECT_EQ(Field().PlacedCount, 100);
}

TEST_F(Placement, SizesMarkTheirFootprints) {
  struct SizeCase {
    uint8_t Size;
    int Cells;
  };
  // Sizes 1 and 2 both mark a single cell, while 3 marks 3 * 3 = 9 and 5 marks 5 * 5 = 25. The
  // cell (20, 50) lies far enough from the edges that no footprint is cut off.
  for (const SizeCase& c : std::vector<SizeCase>{{1, 1}, {2, 1}, {3, 9}, {5, 25}}) {
    // The slot is filled by hand and placed directly, so only the marking of the grid is tested
    // and not the choice of a slot.
    TFightHum& f = *Field().Fighter(7);
    f.Id = 300 + c.Size;
    f.BodySize = c.Size;
    Field().PlaceFighter(f, 20, 50);
    EXPECT_EQ(Marked(7), c.Cells) << int(c.Size);
    // The grid is told a size and a cell, not a slot, so both must match the placement for all the
    // marks to go.
    Field().Grid.RemoveFighter(c.Size, 20, 50);
    EXPECT_EQ(Marked(7), 0) << int(c.Size);
  }
}

TEST_F(Placement, RemovingTheFirstOfTwoOnOneCellKeepsTheSecond) {
  const uint8_t first = AddMonster(20101, 9, 30);
  const uint8_t second = AddMonster(20102, 9, 30);
  EXPECT_EQ(Field().Grid.Cells[9][30].Shared, 1);
  // The cell must not simply be cleared here, because the second fighter still stands on it.
  Field().RemoveFighter(first);
  EXPECT_EQ(Field().Grid.Cells[9][30].OccupantSlot, second);
  EXPECT_EQ(Field().Grid.Cells[9][30].OccupantId, 20102);
  // A removed slot still yields a fighter object, unused but carrying its slot number, so
  // Fighter(first) can be dereferenced after the removal.
  EXPECT_EQ(Field().Fighter(first)->Used, 0) << "the slot holds a fresh fighter";
  EXPECT_EQ(Field().Fighter(first)->Slot, first);
  EXPECT_EQ(Field().RemovedSlot, first);
}

TEST_F(Placement, SetUpPlacesTheFighterOnItsCellPointFacingItsSide) {
  fight::TFighterBlock block;
  block.Side = 2;
  block.Hp = 70;
  block.MaxHp = 90;
  block.MountKind = 1;
  // The state goes in and comes back through the same variable: 100 is handed over and 5 is
  // returned.
  uint8_t state = 100;
  const uint8_t slot = Field().AddFighterById(20101, 9, 30, 0, true, 6, block, state);
  const TFightHum& f = *Field().Fighter(slot);
  EXPECT_EQ(state, 5) << "a late joiner waits for the round";
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), Field().CellScreenPoint(9, 30));
  EXPECT_EQ(Field().CellScreenPoint(9, 30), (TPoint{800, 750}));
  EXPECT_EQ(f.Side, 2);
  EXPECT_EQ(f.Hp, 70);
  EXPECT_EQ(f.DrawRaise, 80);
  EXPECT_EQ(f.ActionRow, 13) << "side 2 faces direction 4";
  EXPECT_EQ(Field().Attacks[slot]->ActionCode, 38) << "the enter motion";
}

TEST_F(Placement, AFighterWithoutHpLiesDownUnlessItEnters) {
  struct Case {
    bool Enter;
    uint16_t Hp;
    bool Lying;
    uint8_t Action;
  };
  // Only the first case lies down: it has no HP and does not enter. One HP is enough to stand, and
  // an entering fighter plays action 38 even at 0 HP.
  const std::vector<Case> cases = {{false, 0, true, 0}, {false, 1, false, 0}, {true, 0, false, 38}};
  uint32_t id = 20101;
  for (const Case& c : cases) {
    fight::TFighterBlock block;
    block.Side = 2;
    block.Hp = c.Hp;
    block.MaxHp = 90;
    uint8_t state = 1;
    const uint8_t slot = Field().AddFighterById(id++, 9, 30, 0, c.Enter, 6, block, state);
    const TFightHum& f = *Field().Fighter(slot);
    EXPECT_EQ(f.PoseOn == 1, c.Lying) << c.Enter << "/" << c.Hp;
    // Row 13 is the standing row of side 2, so a lying fighter must show another one. The entering
    // case is left out, as its row is not what this test settles.
    if (!c.Enter) {
      EXPECT_EQ(f.ActionRow != 13, c.Lying) << c.Hp;
    }
    EXPECT_EQ(Field().Attacks[slot]->ActionCode, c.Action) << c.Enter << "/" << c.Hp;
    Field().RemoveFighter(slot);
  }
}

// A fighter joining while a round runs (state 5, or 100 the server's late
// join) waits for the next command phase; the own one is told so.
TEST_F(Placement, AFighterJoiningARunningRoundWaitsForTheNext) {
  struct Case {
    uint8_t State;
    bool Own, Waits;
  } cases[] = {{1, false, false}, {5, false, true}, {100, false, true}, {5, true, true}};
  for (const Case& c : cases) {
    // The trace packs both inputs into one number: state 5 with the own fighter reads 51, state
    // 100 with another reads 1000.
    SCOPED_TRACE(int(c.State) * 10 + c.Own);
    // Only the last notice is looked at below, so one left over from an earlier case would count
    // as this case's.
    recorder.Notices.clear();
    uint8_t state = c.State;
    const uint8_t slot = c.Own ? Field().AddFighterFromPerson(Me(), 5, 40, 0, false, {}, state)
                               : Field().AddFighterById(20101, 9, 30, 0, false, 6, fight::TFighterBlock{}, state);
    EXPECT_EQ(Field().Fighter(slot)->WaitingForRound, c.Waits);
    const bool told = !recorder.Notices.empty() && recorder.Notices.back().first == base::Big5Text("請等待回合開始");
    EXPECT_EQ(told, c.Own);
    Field().RemoveFighter(slot);
  }
}

TEST_F(Placement, APartnerFightsInItsOwnersPartnerRowLooks) {
  player::TPlayer& me = Player();
  const uint8_t row = me.AddPartner(21001);
  // The row indexes Followers on the next line, so a refused partner, row 0, has to stop the test
  // here.
  ASSERT_NE(row, 0);
  actors::TFollowNpc& partner = *me.Followers[row];
  partner.Id = 21001;  // no NPC table here to give it
  partner.Name = "Ah Fu";
  partner.MainEquip[1].ItemId = 1201;
  partner.MainEquip[1].PicIndex = 7;
  partner.ExtraEquip[12].ItemId = 4402;
  fight::TFighterBlock block;
  block.Side = 1;
  block.Hp = 50;
  uint8_t state = 1;
  // The id, the owner and kind 4 together lead to the partner row, whose name and equipment then
  // show up on the fighter.
  const TFightHum& own = *Field().Fighter(Field().AddFighterById(21001, 30, 40, kOwnId, false, 4, block, state));
  EXPECT_EQ(own.Name, "Ah Fu");
  EXPECT_EQ(own.MainEquip[1].ItemId, 1201);
  EXPECT_EQ(own.MainEquip[1].PicIndex, 7);
  EXPECT_EQ(own.ExtraEquip[12].ItemId, 4402);
  // As a mercenary of the line-up it knows its partner row.
  me.Lineup[2] = row;
  const TFightHum& hired = *Field().Fighter(Field().AddFighterById(21001, 32, 40, kOwnId, false, 24, block, state));
  EXPECT_EQ(hired.MercenaryRow, row);
  // Somebody else's partner of the same NPC, and a monster of it, keep the NPC's looks.
  for (const auto& [owner, kind] : std::vector<std::pair<uint32_t, uint8_t>>{{kOwnId + 1, 4}, {kOwnId, 6}}) {
    // Each pair breaks one condition only: the first has a different owner with the partner kind,
    // the second the right owner with a monster kind.
    const TFightHum& other = *Field().Fighter(Field().AddFighterById(21001, 31, 42, owner, false, kind, block, state));
    EXPECT_NE(other.Name, "Ah Fu") << owner << "/" << int(kind);
    EXPECT_EQ(other.MainEquip[1].ItemId, 0) << owner << "/" << int(kind);
  }
}

class EffectModes : public ::testing::Test {
 protected:
  platform::TestClock clock{1000};
  // The scope is declared after the clock it refers to, so it is destroyed first. Time stands at
  // 1000 until a test advances it.
  platform::ScopedClock scope{clock};
  TFightHum f{3};
};

TEST_F(EffectModes, SevenIsNeverReplacedAndAFallenFighterKeepsNine) {
  f.SetEffectMode(7);
  for (uint8_t mode : {3, 7, 0}) {
    f.SetEffectMode(mode);
    EXPECT_EQ(f.EffectMode, 7);
  }
  // This fighter is never given HP, which is what makes mode 9 stick. Mode 7 still replaces it.
  TFightHum fallen{4};
  fallen.SetEffectMode(9);
  fallen.SetEffectMode(3);
  EXPECT_EQ(fallen.EffectMode, 9);
  fallen.SetEffectMode(7);
  EXPECT_EQ(fallen.EffectMode, 7);
  // With HP above 0 mode 9 is an ordinary mode and gives way to 3.
  TFightHum alive{5};
  alive.Hp = 10;
  alive.SetEffectMode(9);
  alive.SetEffectMode(3);
  EXPECT_EQ(alive.EffectMode, 3);
}

TEST_F(EffectModes, SplittingEndsAfterThreeFortyMillisecondSteps) {
  f.ScreenX = 100, f.ScreenY = 100;
  f.SetEffectMode(5);
  for (int step = 1; step <= 3; ++step) {
    // Stepping without advancing the clock must change nothing. Only the call after the 40 ms
    // counts, so the mode ends at 3 * 40 = 120 ms.
    f.StepEffectMode(nullptr);
    EXPECT_EQ(f.EffectMode, 5) << "not yet due at step " << step;
    clock.Advance(40);
    f.StepEffectMode(nullptr);
  }
  EXPECT_EQ(f.EffectMode, 0);
}

TEST_F(EffectModes, TheLungeEndsAfterItsTwoPhases) {
  f.ScreenX = 200, f.ScreenY = 100;
  f.ActionRow = 9;  // facing class 1
  f.SetEffectMode(6);
  // The limit of 40 frames, 1600 ms in all, turns a lunge that never ends into a failed check
  // instead of an endless loop.
  for (int frame = 0; frame < 40 && f.EffectMode == 6; ++frame) {
    clock.Advance(40);
    f.StepEffectMode(nullptr);
  }
  EXPECT_EQ(f.EffectMode, 0);
  EXPECT_EQ(f.DrawPoint, (TPoint{200, 100}));
}

TEST_F(EffectModes, ShakingAlternatesBetweenThePositionAndTwelvePixelsAside) {
  f.ScreenX = 200, f.ScreenY = 100;
  f.ActionRow = 9;
  f.SetEffectMode(2);
  // Each 80 ms step flips the place: 200 + 12 = 212 after the first, 200 again after the second.
  clock.Advance(80);
  f.StepEffectMode(nullptr);
  EXPECT_EQ(f.DrawPoint, (TPoint{212, 100}));
  clock.Advance(80);
  f.StepEffectMode(nullptr);
  EXPECT_EQ(f.DrawPoint, (TPoint{200, 100}));
}

TEST(FaceBySide, TheSideFacingTurnsEachSide) {
  struct Case {
    uint8_t SideFacing, Side, Direction, Pose;
  };
  // The two sides always look opposite ways, 8 against 4 or 6 against 2, and a side facing of 4
  // gives the same as 0. The pose is 17 less the direction: direction 8 gives row 9, direction 2
  // gives row 15.
  const std::vector<Case> cases = {
      {0, 1, 8, 9},  {0, 2, 4, 13}, {2, 1, 6, 11}, {2, 2, 2, 15}, {6, 1, 2, 15},
      {6, 2, 6, 11}, {8, 1, 4, 13}, {8, 2, 8, 9},  {4, 1, 8, 9},  {4, 2, 4, 13},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fight::SideDirection(c.Side, c.SideFacing), c.Direction) << int(c.SideFacing) << "/" << int(c.Side);
    TFightHum f{1};
    f.FaceBySide(c.Side, c.SideFacing);
    EXPECT_EQ(f.ActionRow, c.Pose);
    EXPECT_EQ(f.FightSavedRow, c.Pose);
  }
}

}  // namespace
}  // namespace fight_tests
