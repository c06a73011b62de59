// A fighter on its cell: placing it, its screen point while it stands or
// walks, its standing, guard and fallen poses and what a round clears.
// The pose hold is the person's: PoseOn the hold flag, SavedRow the held row,
// EndFrame the hold frame.
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/presentation/presentation_set.h"
#include "seams/shell_developer.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// Ties a fighter to the one field pointer kept here and turns its cell and step into screen
// coordinates and its facing into an action row. PlaceAtCell writes the map point, and the
// FightScreen functions later add the step offset, the view and the cell's height to it. The pose
// functions reduce the current row to a facing part, set a plain row, and go on to a held pose
// only where the field and the NPC record allow one. Most of them cope with having no field.
TFightField* g_field = nullptr;

constexpr int32_t kCheckBoxLift = 15;
constexpr uint8_t kStandBase = 8, kHighStanceBase = 48, kLowStanceBase = 80;
constexpr uint8_t kFallenRow = 26, kFallenRowSide2 = 27;
constexpr uint8_t kGuardStyle = 8;
constexpr uint16_t kRoundItem = 34031;
constexpr uint8_t kRoundItemSlot = 3;

bool FightHumPlaceIsPlayerKind(uint8_t kind) { return kind == 1 || kind == 2; }

}  // namespace

TFightField* TFightHum::Field() { return g_field; }
void TFightHum::SetField(TFightField* field) { g_field = field; }

void TFightHum::PlaceAtCell(uint8_t column, uint8_t row) {
  CellX = column;
  CellY = row;
  TFightField* field = Field();
  const TPoint point = field ? field->CellScreenPoint(column, row) : TPoint{};
  TargetX = point.X, TargetY = point.Y;
  MapX = point.X, MapY = point.Y;
  RouteX = point.X, RouteY = point.Y;
  Shown = 1;
  HitFlag = 1;
  HitDone = 1;
  KP_TBattleMotion& motion = Presentation(kActionSet).Motion;
  // Screen coordinates are handed over relative to the ground origin: a cell point of 500 with an
  // origin of 120 gives 380. StandX and StandY are copied last, since they must take the position
  // SetScreen leaves behind.
  const TPoint origin = field ? field->GroundOrigin() : TPoint{};
  motion.SetView(origin.X, origin.Y);
  motion.SetScreen(point.X - origin.X, point.Y - origin.Y);
  motion.StandX = motion.PosX, motion.StandY = motion.PosY;
}

int32_t TFightHum::ScreenOffsetX() const {
  const TFightField* field = Field();
  return field ? StepX - field->NumberView().X : 0;
}

int32_t TFightHum::ScreenOffsetY() {
  const TFightField* field = Field();
  if (!field) return 0;
  // The height comes from the step's start cell, and a fighter standing exactly on its own cell's
  // point then overrides it with that cell's height. When neither test holds, the last
  // HeightOffsetPx stays in use, so this function changes the fighter as well as reading it.
  if (StepFromX != 0 && StepFromY != 0) HeightOffsetPx = field->CellHeightOffset(StepFromX, StepFromY);
  const TPoint own = field->CellScreenPoint(CellX, CellY);
  if (MapX == own.X && MapY == own.Y) HeightOffsetPx = field->CellHeightOffset(CellX, CellY);
  return StepY - field->NumberView().Y + HeightOffsetPx;
}

int32_t TFightHum::FightScreenX() const { return MapX + ScreenOffsetX(); }

int32_t TFightHum::FightScreenY() {
  const int32_t y = MapY + ScreenOffsetY();
  using Box = seams::DeveloperSwitches::Box;
  return base::Service<seams::DeveloperSwitches>().Checked(Box::CheckBox1) ? y - kCheckBoxLift : y;
}

int32_t TFightHum::CellHeightOffset() const {
  const TFightField* field = Field();
  return field ? field->CellHeightOffset(CellX, CellY) : 0;
}

// ---- poses: d is the facing part of the row, as AddDirection8 reads it

namespace {

// Rows above 87 carry no facing and count as part 0; row 13 gives 5.
uint8_t FacingPart(uint8_t row) { return static_cast<uint8_t>(row <= 87 ? row % 8 : 0); }

bool FieldFixed() {
  const TFightField* field = TFightHum::Field();
  return field && field->FixedLayout != 0;
}

// A non-player whose NPC record does not guard keeps no held pose.
bool DropsHold(TFightHum& f) {
  if (FightHumPlaceIsPlayerKind(f.Kind)) return false;
  const uint8_t style = NpcByte(f.Id, gamedb::NpcOffset::Byte89);
  // Styles 0 and 8 keep the hold. Any other style clears all three hold fields here, so callers
  // must treat a true result as a finished pose and set no hold afterwards.
  if (style == 0 || style == kGuardStyle) return false;
  f.SavedRow = 0;
  f.PoseOn = 0;
  f.EndFrame = 0;
  return true;
}

}  // namespace

void TFightHum::IdlePose() {
  // A held fallen pose outranks everything below, and a fixed layout outranks the fighter's own
  // figure.
  if (FallenPoseHeld) return;
  if (TFightField* field = Field(); field && field->FixedLayout) {
    field->ModePose(*this, Side);
  } else if (DrawsOwnFigure(1)) {
    GuardPose();
  } else {
    ActionRow = actors::AddDirection8(kStandBase, ActionRow);
  }
}

void TFightHum::StancePose() {
  const bool own = DrawsOwnFigure(1);
  switch (Stance) {
    case 2:
    case 4:
      if (own)
        FallenPoseAlt();
      else
        ActionRow = actors::AddDirection8(kHighStanceBase, ActionRow);
      break;
    case 3:
      ActionRow = actors::AddDirection8(kStandBase, ActionRow);
      break;
    default:
      if (own)
        FallenPose();
      else
        ActionRow = actors::AddDirection8(kLowStanceBase, ActionRow);
      break;
  }
}

void TFightHum::GuardPose() {
  const uint8_t d = FacingPart(ActionRow);
  ActionRow = static_cast<uint8_t>(kStandBase + d);
  // The plain row set above is what remains when this returns. On a fixed field DropsHold is not
  // even asked, so hold fields set earlier stay as they are.
  if (FieldFixed() || DropsHold(*this)) return;
  // Facings pair up onto odd rows: parts 4 and 5 both give 13, parts 6 and 7 both give 15.
  ActionRow = static_cast<uint8_t>(9 + 2 * (d / 2));
  SavedRow = ActionRow;
  EndFrame = static_cast<uint8_t>(FrameNo + 4);
  PoseOn = 1;
}

void TFightHum::FallenPose() {
  const uint8_t d = FacingPart(ActionRow);
  ActionRow = Side == 2 ? kFallenRowSide2 : kFallenRow;
  if (FieldFixed() || DropsHold(*this)) return;
  // Parts 0 to 7 spread over rows 26 to 29, so part 5 gives 28. Side matters only for the plain
  // row above.
  SavedRow = static_cast<uint8_t>(kFallenRow + d / 2);
  ActionRow = SavedRow;
  FrameNo = 5;
  EndFrame = 6;
  PoseOn = 1;
}

void TFightHum::FallenPoseAlt() {
  // The facing is read before the fallen pose turns the row.
  const uint8_t d = FacingPart(ActionRow);
  // Row 29 would read back as part 5 although part 7 produced it, which is why d is saved first.
  // The hold FallenPose sets is then overwritten with frames 4 and 5.
  FallenPose();
  if (FieldFixed() || DropsHold(*this)) return;
  uint8_t held = static_cast<uint8_t>(kFallenRow + d / 2);
  // A fighter already held down uses only the two middle rows: 26 and 27 become 27, 28 and 29
  // become 28.
  if (FallenPoseHeld) held = held <= 27 ? 27 : 28;
  SavedRow = held;
  ActionRow = held;
  FrameNo = 4;
  EndFrame = 5;
  PoseOn = 1;
}

void TFightHum::ResetRoundMarks() {
  ShowTargetMark = 0;
  HasMoved = 0;
  ApproachDone = 0;
  // A move given or made last round leaves this round free to move again.
  MoveArmed = MoveGiven = MoveSent = KnockedMoved = 0;
  Hidden = 0;
  AutoTargetSlot = 0;
  AutoTargetObject = 0;
  AutoApproach = 0;
  AltMotionFlag = 0;
  RoundScratch.fill(0);
  // The count stops at 254 and so cannot wrap back to 0.
  if (RoundsSeen < 254) ++RoundsSeen;
  if (FightHumPlaceIsPlayerKind(Kind) && MainEquip[kRoundItemSlot].ItemId == kRoundItem)
    MainEquip[kRoundItemSlot].ItemId = 0;
}

void TFightField::ModePose(TFightHum& fighter, uint8_t side) const {
  const bool own = fighter.DrawsOwnFigure(1);
  // Side 1 takes row 16 or 9; every other side value takes 17 or 13.
  fighter.ActionRow = side == 1 ? (own ? 16 : 9) : (own ? 17 : 13);
}

}  // namespace fight
