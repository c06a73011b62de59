// Fighters walking their paths frame by frame (10 px across and 5 up or
// down per frame, three times that while the method window's box is
// ticked), climbing, stopping at
// their budget; the rising exit and the player's own leave from the fight.
#include <string>
#include <vector>

#include "fight/grid/battle_grid.h"
#include "fight/rounds/skill_performer.h"
#include "fight/windows/retreat_buttons.h"
#include "fighter_fixture.h"
#include "seams/hud_settings.h"
#include "seams/navigation.h"
#include "world/grid_geometry.h"

namespace fight_tests {
namespace {

using fight::TFightHum;

// Most walks start from this cell; the tests that need other cells name them in place.
constexpr uint8_t kWalkingCol = 10, kWalkingRow = 40;
constexpr uint16_t kWalkingMonster = 30001;

// The method window's check box as the hud answers it: quick steps while set.
struct MethodCheck final : seams::HudSettings {
  uint8_t QuickWalk() override { return Quick; }
  uint8_t Quick = 0;
};

class Walking : public FighterFixture {
 protected:
  MethodCheck method;
  // Puts the check box in place of the hud settings while a test runs. Members are built in order
  // and destroyed in reverse, so it must stay declared after method, which it refers to.
  base::ScopedService<seams::HudSettings> methodScope{method};
  void SetUp() override {
    FighterFixture::SetUp();
    LoadNpcs({{kWalkingMonster, 3, 0}});
    // Levels the whole field, so that a walk meets no obstacle a test did not set itself; the
    // climb test, for one, raises a single cell afterwards. It has to follow the base SetUp, which
    // comes first here.
    for (int32_t c = 0; c < fight::kGridColumns; ++c)
      for (int32_t r = 0; r < fight::kGridRows; ++r) {
        Field().Grid.BaseWalkMap[c][r] = fight::kWalkFree;
        Field().Grid.Cells[c][r].MoveCost = 2;
        Field().Grid.Cells[c][r].Kind = fight::kCellMove;
      }
  }
  // Way names read side first, then up or down: RT is right-up, RB right-down and LB left-down.
  // Row numbers grow downwards on the screen.
  static TPoint Step(TPoint c, const char* way, int32_t n = 1) { return world::GridStepByName(way, c, n); }
  TPoint Point(TPoint cell) { return Field().CellScreenPoint(cell.X, cell.Y); }
  // A path laid by hand: cells from the start to the target.
  static void Lay(TFightHum& f, const std::vector<TPoint>& startToTarget) {
    const int32_t n = static_cast<int32_t>(startToTarget.size());
    // The path is stored backwards and counted from 1: for a start and one target, n is 2, the
    // start goes into PathCells[2] and the target into PathCells[1]. Entry 0 is left untouched.
    for (int32_t i = 0; i < n; ++i) f.PathCells[static_cast<size_t>(n - i)] = startToTarget[static_cast<size_t>(i)];
    // Both counts include the start cell, so a walk of one step has 2 and a path of 1 has nowhere
    // to go.
    f.PathCount = f.MovePoints = n;
    f.Walking = 1;
  }
  // The drawing offset from the last cell reached, added up over the frames and not the distance
  // of one frame: 10, 20, 30 and so on, then 0 on the snap.
  struct Frame {
    int32_t StepX, StepY;
  };
  std::vector<Frame> Walk(TFightHum& f, int32_t frames) {
    std::vector<Frame> seen;
    for (int32_t i = 0; i < frames; ++i) {
      // The false means an ordinary frame; true forces the arrival, which one test below does by
      // hand.
      f.WalkTick(false);
      seen.push_back({f.StepX, f.StepY});
    }
    return seen;
  }
};

// A step to the next row is 25 px high, so at 5 px a frame the fifth frame completes it. In quick
// mode the offset is 30 across and 15 up after one frame, and the second frame would pass the
// cell, so it snaps instead of overshooting.
TEST_F(Walking, ACellTakesFiveFramesOrTwoInQuickMode) {
  struct Case {
    bool Quick;
    std::vector<int32_t> Across;  // StepX after each frame; 0 once snapped
  };
  const Case cases[] = {{false, {10, 20, 30, 40, 0}}, {true, {30, 0}}};
  for (const Case& c : cases) {
    TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
    const TPoint own{kWalkingCol, kWalkingRow}, next = Step(own, "RT");
    method.Quick = c.Quick ? 1 : 0;
    Lay(f, {own, next});
    const std::vector<Frame> seen = Walk(f, static_cast<int32_t>(c.Across.size()));
    for (size_t i = 0; i < c.Across.size(); ++i) {
      EXPECT_EQ(seen[i].StepX, c.Across[i]) << "quick " << c.Quick << " frame " << i;
      // The snapping frame is left out, as its offset is already cleared. Before it the height is
      // half the width and negative for up: 30 across goes with -15.
      if (c.Across[i] != 0) {
        EXPECT_EQ(seen[i].StepY, -c.Across[i] / 2) << "up half as fast";
      }
    }
    EXPECT_EQ((TPoint{f.MapX, f.MapY}), Point(next)) << "snapped onto the cell";
    EXPECT_EQ(f.Walking, 0) << "and arrived in the same frame";
    // Both cases use the same start cell, so the first fighter has to leave before the second is
    // added.
    Field().RemoveFighter(f.Slot);
  }
}

TEST_F(Walking, AOneLevelClimbRisesStraightThenSnaps) {
  const TPoint own{kWalkingCol, kWalkingRow}, up = Step(own, "RT");
  // One level of height on the target cell is what turns the diagonal step into a climb.
  Field().Grid.Cells[up.X][up.Y].Height = 1;
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  Lay(f, {own, up});
  const std::vector<Frame> seen = Walk(f, 5);
  // Four frames go straight up, to -5, -10, -15 and -20, with no movement across. The fifth one
  // covers the whole sideways distance at once by snapping onto the cell.
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[static_cast<size_t>(i)].StepX, 0) << "frame " << i;
    EXPECT_EQ(seen[static_cast<size_t>(i)].StepY, -5 * (i + 1));
  }
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), Point(up));
  EXPECT_EQ(f.StepY, 0);
  EXPECT_EQ(f.ClimbBudget, 100) << "reset for the next step";
}

TEST_F(Walking, AOneCellPathArrivesAtOnceWithoutMoving) {
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  const TPoint before{f.MapX, f.MapY};
  // The only cell is both start and target, so the first tick finds the path finished and ends the
  // walk without drawing a step.
  Lay(f, {{kWalkingCol, kWalkingRow}});
  f.WalkTick(false);
  EXPECT_EQ(f.Walking, 0);
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), before);
  EXPECT_EQ(f.Commanded, 1) << "a monster is commanded once it arrived";
}

TEST_F(Walking, TheBudgetStopsAWalkButALeaverWalksTheWholePath) {
  std::vector<TPoint> line{{kWalkingCol, kWalkingRow}};
  for (int32_t i = 0; i < 8; ++i) line.push_back(Step(line.back(), "RB"));
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  // The budget counts cells and not their MoveCost: every cell costs 2 here, yet a budget of 6
  // lets the fighter take six steps.
  ASSERT_EQ(f.MoveBudget(), 6);
  Lay(f, line);
  // Six steps need 30 frames; 60 would be enough for all eight, so it is the budget and not the
  // frame count that ends the movement.
  Walk(f, 60);
  EXPECT_EQ(f.StepsTaken, 6);
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), Point(line[6])) << "stops on the cell reached";
  // Running out of budget is not an arrival: the path still has two cells left and the walk stays
  // marked as going on.
  EXPECT_EQ(f.Walking, 1);

  TFightHum& leaver = Add(kWalkingMonster, 3, 20, 40);
  const uint8_t slot = leaver.Slot;
  std::vector<TPoint> out{{20, 40}};
  for (int32_t i = 0; i < 8; ++i) out.push_back(Step(out.back(), "RB"));
  Lay(leaver, out);
  // This flag makes the fighter a leaver: the budget no longer holds it, and reaching the end of
  // the path takes it off the field.
  leaver.NoCommand = 1;
  // At most 40 frames, five for each of eight cells. The loop asks for the fighter by slot each
  // time and stops as soon as the slot is no longer used, so an emptied slot is not ticked.
  for (int32_t i = 0; i < 8 * 5 && Field().Fighter(slot)->Used; ++i) Field().Fighter(slot)->WalkTick(false);
  EXPECT_EQ(Field().Fighter(slot)->Used, 0) << "walked all eight cells and left the field";
}

TEST_F(Walking, CellsThatAreNoNeighboursPutTheFighterBack) {
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  const TPoint own{kWalkingCol, kWalkingRow};
  // The target lies two steps away with the cell between them missing, so no single step leads
  // from one path cell to the next.
  Lay(f, {own, Step(own, "RT", 2)});
  f.MapX += 7;  // wherever it was drawn
  f.WalkTick(false);
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), Point(own));
  EXPECT_EQ(f.StepActive, 0);
}

TEST_F(Walking, RowZeroStepsLeftLikeEveryEvenRow) {
  // Row 0 has no row above to take its parity from; its left neighbour
  // below is one column left, as on row 2.
  const TPoint from{5, 0}, to{4, 1};
  TFightHum& f = Add(kWalkingMonster, 3, 5, 0);
  Lay(f, {from, to});
  f.WalkTick(false);
  EXPECT_EQ(f.StepX, -10) << "a left-down step, not a jump back";
  EXPECT_EQ(f.StepY, 5);
}

TEST_F(Walking, AForcedArrivalDuringAStepDoesNotSnap) {
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  const TPoint own{kWalkingCol, kWalkingRow};
  Lay(f, {own, Step(own, "LB")});
  // Two frames leave the fighter partly on its way to the left-down cell, too early for a snap.
  // The forced arrival must drop that offset and not round it up to the target.
  Walk(f, 2);
  f.WalkTick(true);
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), Point(own)) << "stays at the last cell it reached";
  EXPECT_EQ(f.StepX, 0);
  EXPECT_EQ(f.Walking, 0);
}

TEST_F(Walking, TheCameraFollowsOwnFightersOnly) {
  struct Case {
    uint8_t Kind;
    uint32_t Owner;
    bool Follows;
  };
  // Kind 3 is never followed here, and kind 4 only when its owner is the own player; the last case
  // differs from the second by the owner alone.
  const Case cases[] = {{3, 0, false}, {4, kOwnId, true}, {4, kOwnId + 1, false}};
  for (const Case& c : cases) {
    TFightHum& f = Add(kWalkingMonster, c.Kind, kWalkingCol, kWalkingRow);
    f.OwnerId = c.Owner;
    Lay(f, {{kWalkingCol, kWalkingRow}, Step({kWalkingCol, kWalkingRow}, "RB")});
    f.WalkTick(false);
    EXPECT_EQ((TPoint{f.CameraStepX, f.CameraStepY}), c.Follows ? (TPoint{10, 5}) : (TPoint{0, 0}))
        << "kind " << int(c.Kind) << " owner " << c.Owner;
    Field().RemoveFighter(f.Slot);
  }
}

TEST_F(Walking, TheServersMoveWalksTheFighterFromItsOldCell) {
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  const TPoint own{kWalkingCol, kWalkingRow}, to = Step(Step(own, "RB"), "RB");
  net::FightEvent move;
  move.Sub = 12;
  move.Cell = {kWalkingCol, kWalkingRow};
  move.Cells = {{static_cast<uint8_t>(to.X), static_cast<uint8_t>(to.Y)}};
  const std::string body = move.Encode();
  // The event goes through its encoded body, so the test covers the reading of the message as well
  // as the walk it starts.
  Field().RevKnockBack(net::BodyReader(body));
  // The logical cell changes at once, while the drawn position catches up during the walk. Code
  // that needs the fighter's place must choose between the two.
  EXPECT_EQ((TPoint{f.CellX, f.CellY}), to);
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), Point(own)) << "drawn from where it stood";
  // Two steps make three path cells, as the start is counted too.
  EXPECT_EQ(f.MovePoints, 3);
  Walk(f, 10);
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), Point(to));
  EXPECT_EQ(f.Walking, 0);
}

// ---- the rising exit

class RisingExit : public Walking {};

// The expected numbers fit a rise of 0.24 px per millisecond rounded to the nearest pixel: 1247 ms
// give 299.28, so 299, and 1248 ms give 299.52, so 300, the height at which the fighter leaves.
TEST_F(RisingExit, ItRises299PixelsAt1247MsAndLeavesAt1248) {
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  const uint8_t slot = f.Slot;
  f.SetEffectMode(7);
  // Trail[0] is the base and Trail[1] the rising end; they start together and only their heights
  // part.
  EXPECT_EQ(f.Trail[0], f.Trail[1]);
  clock.Advance(1247);
  Field().TickFighters();
  EXPECT_EQ(f.Trail[0].Y - f.Trail[1].Y, 299);
  EXPECT_EQ(f.Trail[1].X, f.Trail[0].X);
  clock.Advance(1);
  Field().TickFighters();
  EXPECT_EQ(Field().Fighter(slot)->Used, 0) << "gone in the frame it reached 300";
}

TEST_F(RisingExit, TheBaseFollowsTheCellNotThePosition) {
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  f.SetEffectMode(7);
  const TPoint base = f.Trail[0];
  // Only the cell changes, not MapX or MapY. Two rows of 25 px move the base down by 50, while the
  // rise of 24 px after 100 ms is measured from the new base.
  f.CellY = kWalkingRow + 2;
  clock.Advance(100);
  f.SlideToCell(false);
  EXPECT_EQ(f.Trail[0].Y - base.Y, 50);
  EXPECT_EQ(f.Trail[0].Y - f.Trail[1].Y, 24);
}

TEST_F(RisingExit, AnNpcOfKind11LeavesWithoutRisingOnceItsPerformerIsFree) {
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  f.NpcKind = 11;
  const uint8_t slot = f.Slot;
  f.SetEffectMode(7);
  EXPECT_EQ(Field().Fighter(slot)->Used, 1) << "never leaves inside the call that started it";
  Field().TickFighters();
  EXPECT_EQ(Field().Fighter(slot)->Used, 0);
}

TEST_F(RisingExit, AnNpcOfKind11WaitsWhileItsPerformerHoldsAChargeSkill) {
  LoadSkills({{60001, 1, 0, 0}});
  Add(kWalkingMonster, 3, 20, 40);  // slot 1: the charge must be someone else's
  TFightHum& f = Add(kWalkingMonster, 3, kWalkingCol, kWalkingRow);
  f.NpcKind = 11;
  const uint8_t slot = f.Slot;
  Field().Attacks[slot]->StartAction(fight::kActionSkill60001, slot);
  f.SetEffectMode(7);
  f.SlideToCell(false);
  EXPECT_EQ(Field().Fighter(slot)->Used, 1) << "waits for its performer";
  // Dropping the performer is all that changes between the two calls, so it alone decides whether
  // the fighter may leave.
  Field().Attacks[slot]->SkillPerformer.reset();
  Field().Fighter(slot)->SlideToCell(false);
  EXPECT_EQ(Field().Fighter(slot)->Used, 0);
}

TEST_F(RisingExit, SlotZeroRisesWithoutHoldingTheReceiveQueue) {
  const size_t transitions = form.Transitions.size();
  TFightHum& spare = *Field().Fighter(0);
  spare.SetEffectMode(7);
  // Well past the 1248 ms at which a fighter in a real slot would have left.
  clock.Advance(2000);
  spare.SlideToCell(false);
  EXPECT_EQ(form.Fields.RecvHold, 0);
  EXPECT_EQ(form.Transitions.size(), transitions);
}

TEST_F(RisingExit, ThePlayersLeaveHoldsTheQueueAndFadesBackToTheMap) {
  form.Complete();  // the fight's entry has faded in
  fight::TFighterBlock block;
  block.Side = 1, block.Hp = block.MaxHp = 100;
  uint8_t state = 1;
  ASSERT_EQ(Field().AddFighterFromPerson(Me(), kWalkingCol, kWalkingRow, 0, false, block, state), 1);
  TFightHum& own = *Field().Fighter(1);
  ASSERT_EQ(own.Kind, 1);
  Me().FightState = 1;
  // Counted after the entry's own transition, so that exactly one more can be asked for below.
  const size_t before = form.Transitions.size();
  own.SetEffectMode(7);
  clock.Advance(1248);
  Field().TickFighters();
  // The hold lasts from the leave until the end handler has run, which sets it back to 0 once the
  // fade completes.
  EXPECT_EQ(form.Fields.RecvHold, 3);
  EXPECT_EQ(Me().FightState, 0);
  ASSERT_EQ(form.Transitions.size(), before + 1);
  EXPECT_EQ(form.Transitions.back(), manager->ReturnTransition);
  ASSERT_TRUE(form.Done) << "the fight's end handler runs when the fade completes";
  // This ends the fight and the manager drops its field, so neither own nor Field() may be used
  // after it.
  form.Complete();
  EXPECT_EQ(manager->Field(), nullptr);
  EXPECT_EQ(form.Fields.RecvHold, 0);
}

// The player's leave also leaves the battle map frame; in a scene that keeps the fight screen the
// end handler is set without a fade.
struct LeaveRecorder final : seams::Navigation {
  void LeaveBattleMapFrame() override { ++Frames; }
  int Frames = 0;
};
TEST_F(RisingExit, ThePlayersLeaveInAListedSceneEndsTheWaitsWithoutAFade) {
  LeaveRecorder recorder;
  base::ScopedService<seams::Navigation> navigation{recorder};
  // In scene 58002, in the mech form.
  Player().SceneNo = 58002;
  Player().InMechForm = 1;
  form.Complete();
  fight::TFighterBlock block;
  block.Side = 1, block.Hp = block.MaxHp = 100;
  uint8_t state = 1;
  ASSERT_EQ(Field().AddFighterFromPerson(Me(), kWalkingCol, kWalkingRow, 0, false, block, state), 1);
  Me().FightState = 1;
  fight::THJ_SoldierRetreatBtnAry retreat;
  retreat.Show();
  const size_t before = form.Transitions.size();
  // Calls the leave directly, without the rising effect, so no clock has to advance.
  Field().Fighter(1)->LeaveFight();
  EXPECT_FALSE(retreat.Visible) << "the retreat buttons are hidden";
  EXPECT_EQ(recorder.Frames, 1);
  EXPECT_EQ(Me().FightState, 0);
  EXPECT_EQ(form.Fields.RecvHold, 3);
  EXPECT_EQ(form.Transitions.size(), before) << "no fade in a scene that keeps the fight screen";
  ASSERT_TRUE(form.Done) << "the end handler waits for the frame loop";
  // With no fade to complete, the handler is run by hand, as the frame loop would do it; until
  // then the field still exists.
  form.RunDone();
  EXPECT_EQ(manager->Field(), nullptr);
}

}  // namespace
}  // namespace fight_tests
