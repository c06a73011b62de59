// The targets of the win conditions: which fighters and structures a
// condition names, the fighters the drawing leaves out, the armed move of
// the current fighter, and where the "Win_Target" flag stands over each.
#include <memory>
#include <string>
#include <vector>

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_main_form.h"
#include "media/effects/frame_lights.h"
#include "show_fixture.h"
#include "testkit/bmp_writer.h"
#include "widgets/buttons/button.h"
#include "world/set_scene_element.h"

namespace fight_tests {
namespace {

using Cdn = fight::TFightConditions::TJudgeCdn;

// Checks how the fight field answers which fighters and structures a win condition names, which
// fighters are left undrawn and whether the current move is armed, then checks the flag pixels
// those answers lead to. The helpers write condition records and structure slots straight into the
// field, and each test asks the field by slot number. Tables of cases share one field within a
// test, so each pass sets again or clears the state that the previous row left behind. The drawing
// test works on the fixture's surface, and reads single pixels back after each draw.
class ConditionTargets : public ShowFixture {
 protected:
  // Replaces the whole list, so a call leaves just the given records in force. The count is zeroed
  // here too, and the records added next are then the only ones counted.
  void Conditions(const std::vector<Cdn>& records) {
    fight::TFightField& f = Field();
    f.ClearConditions();
    f.ConditionCount = 0;
    for (const Cdn& c : records) f.AddCondition(c);
  }
  // Fills the fields a fighter condition is matched by. Named(2, 2, 1, 6001) is the win condition
  // on the fall of monster 6001; kind 3 in place of 2 makes it a lose condition.
  static Cdn Named(int32_t kind, int32_t subKind, int32_t value1, uint16_t npc) {
    Cdn c;
    c.Kind = kind, c.SubKind = subKind, c.Value1 = value1, c.NpcId = npc;
    return c;
  }
  // A structure is matched through ObjectId rather than NpcId. The structure carries its id as
  // text in Name, so Object(2, 3, 501) goes with a structure named "501".
  static Cdn Object(int32_t kind, int32_t subKind, int32_t id) {
    Cdn c;
    c.Kind = kind, c.SubKind = subKind, c.ObjectId = id;
    return c;
  }
  // Reuses the element already in the slot, which must exist. Only name and cell are set, so a
  // field such as Destroyed keeps its value from an earlier call until the caller writes it.
  world::TSetSceElement& Structure(int32_t slot, const std::string& name, int16_t col, int16_t row) {
    world::TSetSceElement& s = *Field().StructureSlots.Structures[static_cast<size_t>(slot)];
    s.Name = name, s.CellCol = col, s.CellRow = row;
    // The count is only ever raised, so filling a low slot does not cut off higher ones.
    if (Field().StructureSlots.StructureCount < slot)
      Field().StructureSlots.StructureCount = static_cast<uint16_t>(slot);
    return s;
  }
};

TEST_F(ConditionTargets, AFighterIsNamedByALivingMonstersFallOrHpCondition) {
  struct Case {
    const char* What;
    uint8_t Kind;
    uint16_t Hp;
    Cdn Condition;
    uint8_t Named;
  };
  // In these rows the answer is 1 only for a fighter of kind 6 or 7 with HP left and a condition
  // of kind 2, sub-kind 2 or 5, Value1 1 and the same id.
  const Case cases[] = {
      {"its fall", 6, 100, Named(2, 2, 1, 6001), 1},
      {"its HP", 6, 100, Named(2, 5, 1, 6001), 1},
      {"another monster", 6, 100, Named(2, 2, 1, 6002), 0},
      {"a lose condition", 6, 100, Named(3, 2, 1, 6001), 0},
      {"a structure's sub-kind", 6, 100, Named(2, 3, 1, 6001), 0},
      {"the other side's reading", 6, 100, Named(2, 2, 2, 6001), 0},
      {"already fallen", 6, 0, Named(2, 2, 1, 6001), 0},
      {"a player", 2, 100, Named(2, 2, 1, 6001), 0},
      {"the own player", 1, 100, Named(2, 2, 1, 6001), 0},
      {"a partner", 4, 100, Named(2, 5, 1, 6001), 0},
      {"a mercenary", 24, 100, Named(2, 5, 1, 6001), 0},
      {"a siege object", 7, 100, Named(2, 5, 1, 6001), 1},
  };
  for (const Case& k : cases) {
    fight::TFightHum& f = Add(6001, k.Kind, 20, 40, 2, k.Hp);
    // An unrelated record goes first, so the field has to look past it to find the one under test.
    Conditions({Named(2, 1, 0, 0), k.Condition});
    EXPECT_EQ(Field().IsConditionFighter(f.Slot), k.Named) << k.What;
    // Every row adds id 6001 again; without the removal, fighters of earlier rows would still
    // stand in the field.
    Field().RemoveFighter(f.Slot);
  }
  EXPECT_EQ(Field().IsConditionFighter(0), 0) << "the spare fighter stands in for nobody";
  EXPECT_EQ(Field().IsConditionFighter(-1), 0);
  EXPECT_EQ(Field().IsConditionFighter(101), 0);
}

TEST_F(ConditionTargets, AStructureIsNamedByItsIdInAWinConditionWhileItStands) {
  struct Case {
    const char* What;
    Cdn Condition;
    bool Destroyed;
    uint8_t Named;
  };
  const Case cases[] = {
      {"broken", Object(2, 3, 501), false, 1},
      {"worn below a share", Object(2, 7, 501), false, 1},
      {"another id", Object(2, 3, 502), false, 0},
      {"a lose condition", Object(3, 3, 501), false, 0},
      {"a monster's sub-kind", Object(2, 2, 501), false, 0},
      {"already destroyed", Object(2, 3, 501), true, 0},
  };
  for (const Case& k : cases) {
    world::TSetSceElement& s = Structure(1, "501", 20, 40);
    // Written on every pass, because Structure hands back the same element each time.
    s.Destroyed = k.Destroyed ? 1 : 0;
    Conditions({k.Condition});
    EXPECT_EQ(Field().IsConditionStructure(1), k.Named) << k.What;
  }
  Conditions({Object(2, 3, 501)});
  EXPECT_EQ(Field().IsConditionStructure(0), 0);
  EXPECT_EQ(Field().IsConditionStructure(201), 0);
  // Only the records in use count.
  Field().ConditionCount = 0;
  EXPECT_EQ(Field().IsConditionStructure(1), 0);
}

TEST_F(ConditionTargets, HiddenFightersAreTheComingSummonTheSpentSummonAndTheStageOnlookers) {
  struct Case {
    const char* What;
    bool SummonedHere;
    uint32_t SummonedId;
    bool Summoning;
    int LightFrame;  // -1 no light
    uint16_t Hp;
    bool Stage, Acting, Targeted;
    bool Hidden;
  };
  const Case cases[] = {
      {"nothing going on", false, 0, false, -1, 100, false, false, false, false},
      {"being summoned", true, 6001, false, -1, 100, false, false, false, true},
      {"its slot, another id", true, 6002, false, -1, 100, false, false, false, false},
      {"a summon gone at 0 HP", false, 0, true, 2, 0, false, false, false, true},
      {"its light at its end", false, 0, true, 5, 0, false, false, false, true},
      {"its light still on frame 1", false, 0, true, 1, 0, false, false, false, false},
      {"a summon with HP", false, 0, true, 2, 100, false, false, false, false},
      {"a summon flag without its light", false, 0, true, -1, 0, false, false, false, false},
      {"0 HP, no summon", false, 0, false, 2, 0, false, false, false, false},
      {"an onlooker of the stage", false, 0, false, -1, 100, true, false, false, true},
      {"the stage's actor", false, 0, false, -1, 100, true, true, false, false},
      {"the stage's target", false, 0, false, -1, 100, true, false, true, false},
  };
  for (const Case& k : cases) {
    fight::TFightHum& f = Add(6001, 6, 20, 40, 2, k.Hp);
    fight::TFightField& field = Field();
    // Slot and id must both agree: the row with the right slot but SummonedId 6002 expects the
    // fighter to stay visible.
    field.SummonedSlot = k.SummonedHere ? f.Slot : 0;
    field.SummonedId = k.SummonedId;
    f.Summoning = k.Summoning ? 1 : 0;
    if (k.LightFrame >= 0) {
      // Rows with LightFrame -1 leave the new fighter without a light. With five frames, a
      // summoned fighter at 0 HP is still drawn on frame 1 and hidden on frames 2 and 5.
      f.SummonLights[0] = std::make_unique<media::TMLight>(pictures);
      f.SummonLights[0]->FrameCount = 5;
      f.SummonLights[0]->CurrentFrame = static_cast<uint8_t>(k.LightFrame);
    }
    field.StageMotion = k.Stage ? 1 : 0;
    f.Acting = k.Acting ? 1 : 0;
    f.TargetFlag = k.Targeted ? 1 : 0;
    EXPECT_EQ(field.IsFighterHidden(f.Slot), k.Hidden) << k.What;
    // StageMotion and the summon fields belong to the field, not the fighter, so removing the
    // fighter would not reset them for the next row.
    field.StageMotion = 0;
    field.SummonedSlot = 0, field.SummonedId = 0;
    field.RemoveFighter(f.Slot);
  }
  // During a stage motion a fighter neither acting nor targeted is hidden, so this is the state in
  // which slot 0 could be hidden by mistake.
  Field().StageMotion = 1;
  EXPECT_FALSE(Field().IsFighterHidden(0)) << "the spare fighter is never hidden";
  Field().StageMotion = 0;
}

TEST_F(ConditionTargets, TheMoveIsArmedForAStandingFighterWithNoMoveGivenAndTheButtonsAway) {
  fight::TFightHum& f = Add(kOwnId, 1, 20, 40, 1);
  fight::TWY_BattleMainForm bar;
  struct Case {
    const char* What;
    bool Fixed, Current, Armed, Given, Walking, ButtonsShown;
    bool Result;
  };
  const Case cases[] = {
      {"armed", false, true, true, false, false, false, true},
      {"not armed", false, true, false, false, false, false, false},
      {"its move given", false, true, true, true, false, false, false},
      {"still walking", false, true, true, false, true, false, false},
      {"the command buttons out", false, true, true, false, false, true, false},
      {"no current fighter", false, false, true, false, false, false, false},
      {"the fixed layout", true, true, true, false, false, false, false},
  };
  for (const Case& k : cases) {
    fight::TFightField& field = Field();
    field.FixedLayout = k.Fixed ? 1 : 0;
    // Slot 0 stands for no current fighter.
    field.CurrentSlot = k.Current ? f.Slot : 0;
    f.MoveArmed = k.Armed ? 1 : 0;
    f.MoveGiven = k.Given ? 1 : 0;
    // Walking is told by the path points left: 2 means still under way, 0 means standing.
    f.MovePoints = k.Walking ? 2 : 0;
    if (bar.Buttons[1]) bar.Buttons[1]->Visible = k.ButtonsShown ? 1 : 0;
    EXPECT_EQ(field.CurrentMoveArmed(), k.Result) << k.What;
  }
}

TEST_F(ConditionTargets, TheFlagStandsOverANamedMonsterAndOverANamedStructure) {
  constexpr testkit::BmpColor kFlag{248, 0, 248};
  // The colour in 5-6-5 bits: 248 >> 3 is 31 for red and blue, green is 0, so 31 << 11 | 31 =
  // 0xF81F. The low three bits of 248 are zero, so nothing is lost.
  constexpr uint16_t kFlag565 = 0xF81F;
  Pictures({{"Win_Target", 10, 8, kFlag}});  // two frames of 10 x 4
  fight::TFightField& field = Field();
  fight::TFightHum& named = Add(6001, 6, 20, 40);
  fight::TFightHum& other = Add(6002, 6, 22, 40);
  world::TSetSceElement& s = Structure(1, "501", 20, 42);
  s.Width = 30;
  Conditions({Named(2, 2, 1, 6001), Object(2, 3, 501)});

  // The view puts the monster near the surface's middle.
  const TPoint cell = named.CellScreenPoint();
  // Moves the view so that the monster's cell falls on the middle column and 40 pixels below the
  // middle row, which leaves room above for the figure and its flag.
  field.View.CameraX = cell.X + fight::kViewOriginX - field.GroundOrigin().X - kW / 2;
  field.View.CameraY = cell.Y + fight::kViewOriginY - field.GroundOrigin().Y - kH / 2 - 40;
  Clear();
  field.DrawWinTargetOverFighters();
  // Half the flag's width of 10 to the left centres it, and its height of 4 up sets its bottom
  // edge on the figure's top.
  const int32_t x = named.FightScreenX() - 5, y = named.FightScreenY() - named.FigureHeightOrDefault() - 4;
  // The bounds are strict because the checks below also read one pixel left of the flag and one
  // row under it.
  ASSERT_TRUE(x > 0 && y > 0 && x + 10 < kW && y + 4 < kH) << x << "," << y;
  EXPECT_EQ(At(x, y), kFlag565);
  EXPECT_EQ(At(x + 9, y + 3), kFlag565);
  EXPECT_EQ(At(x - 1, y), 0);
  EXPECT_EQ(At(x, y + 4), 0) << "one frame of the two";
  // Two pixels above the head would lie inside a flag 4 high. The check is skipped when that point
  // is off the surface.
  const int32_t ox = other.FightScreenX(), oy = other.FightScreenY() - other.FigureHeightOrDefault() - 2;
  if (ox >= 0 && ox < kW && oy >= 0 && oy < kH) {
    EXPECT_EQ(At(ox, oy), 0) << "a monster no condition names";
  }

  // Once it has fallen it is no target any more.
  named.SetAttr(25, 0, 0);
  // Without clearing, the flag drawn before would still be on the surface and the check would
  // fail.
  Clear();
  field.DrawWinTargetOverFighters();
  EXPECT_EQ(At(x, y), 0);

  Clear();
  field.DrawWinTargetOverStructures();
  const TPoint sc = field.CellScreenPoint(20, 42);
  const TPoint p = field.ScreenOf(sc.X, sc.Y + field.CellHeightOffset(20, 42));
  // 15 is half the structure's Width of 30 and 5 half the flag's, so the flag is centred over the
  // structure with its bottom edge at p.Y.
  const int32_t fx = p.X + 15 - 5, fy = p.Y - 4;
  ASSERT_TRUE(fx > 0 && fy > 0 && fx + 10 < kW && fy + 4 < kH) << fx << "," << fy;
  EXPECT_EQ(At(fx, fy), kFlag565);
  EXPECT_EQ(At(fx + 9, fy + 3), kFlag565);
  EXPECT_EQ(At(fx + 10, fy), 0);
  s.Destroyed = 1;
  Clear();
  field.DrawWinTargetOverStructures();
  EXPECT_EQ(At(fx, fy), 0) << "a destroyed structure";
}

}  // namespace
}  // namespace fight_tests
