// A fighter walking its path across the battle grid, one diagonal cell at a
// time. Movement is counted in frames, not time: a slow frame walks as far
// as a fast one, so the walk looks the same on every machine.
#include <cstdlib>

#include "base/service.h"
#include "fight/field/field_items.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "items/items.h"
#include "seams/hud_settings.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr int32_t kStepPixels = 5, kQuickStepPixels = 15;
constexpr uint8_t kClimbBudget = 100;
// Grid directions of the four diagonal steps and the facing rows they show.
constexpr uint8_t kRightUp = 2, kRightDown = 4, kLeftDown = 6, kLeftUp = 8;

// The local player's own fighter, or a partner or mercenary of his.
bool CameraFollows(const TFightHum& f, TFightField& field) {
  const actors::THuman* local = field.Manager().LocalPlayer();
  if (!local) return false;
  if (f.Kind == 1) return true;
  return (f.Kind == 4 || f.Kind == 24) && f.OwnerId == static_cast<uint32_t>(local->Id);
}

}  // namespace

void TFightHum::WalkTick(bool forceArrive) {
  if (forceArrive) {
    ArriveAtCell();
    return;
  }
  if (!Walking) return;
  if (MovePoints > 1 && !StepActive && (NoCommand || MoveBudget() > StepsTaken)) StartNextStep();
  if (StepActive) WalkStep({StepFromX, StepFromY}, {StepToX, StepToY});
  // The last step's frame is also the arrival's.
  if (MovePoints == 1 && !StepActive) ArriveAtCell();
}

void TFightHum::StartNextStep() {
  if (PathCount < 1 || PathCount > TFightField::kLongestPath) return;
  const TPoint from = PathCells[static_cast<size_t>(PathCount)], to = PathCells[static_cast<size_t>(PathCount - 1)];
  StepFromX = from.X, StepFromY = from.Y;
  StepToX = to.X, StepToY = to.Y;
  if (MovePoints >= 1) --MovePoints;
  if (PathCount >= 1) --PathCount;
  if (StepsTaken + 1 < 255) ++StepsTaken;
  StepActive = 1;
}

void TFightHum::WalkStep(TPoint from, TPoint to) {
  TFightField* field = Field();
  if (!field) return;
  const int32_t s = base::Service<seams::HudSettings>().QuickWalk() ? kQuickStepPixels : kStepPixels;
  if (!world::InFightGridPt(from) || !world::InFightGridPt(to)) {
    ResetStep();
    return;
  }
  const TPoint a = field->CellScreenPoint(from.X, from.Y), b = field->CellScreenPoint(to.X, to.Y);
  const int32_t hs = field->Grid.Cells[from.X][from.Y].Height, hd = field->Grid.Cells[to.X][to.Y].Height;
  // On row 0 the row above does not exist; the left neighbour's column
  // change is still the opposite parity.
  const int32_t p = from.Y % 2, q = 1 - p;
  const int32_t dc = to.X - from.X, dr = to.Y - from.Y;
  uint8_t direction = 0, row = 0;
  if (dc == p && dr == -1)
    direction = kRightUp, row = 7;
  else if (dc == p && dr == 1)
    direction = kRightDown, row = 5;
  else if (dc == -q && dr == -1)
    direction = kLeftUp, row = 1;
  else if (dc == -q && dr == 1)
    direction = kLeftDown, row = 3;
  if (direction == 0) {
    // Not a neighbour: back onto the start cell.
    MapX = TargetX = a.X;
    MapY = TargetY = a.Y;
    ResetStep();
    return;
  }
  if (ActionRow != row) ActionRow = row;
  if (WalkFacing != row) WalkFacing = row;
  StepToward(direction, s, hd - hs);
  if (std::abs(StepX) >= std::abs(b.X - a.X) || std::abs(StepY) >= std::abs(b.Y - a.Y)) {
    MapX = TargetX = b.X;
    MapY = TargetY = b.Y;
    ResetStep();
  }
}

void TFightHum::StepToward(uint8_t direction, int32_t s, int32_t climb) {
  switch (direction) {
    case kRightUp:
      StepDirection = 5;
      break;
    case kRightDown:
      StepDirection = 6;
      break;
    case kLeftDown:
      StepDirection = 7;
      break;
    case kLeftUp:
      StepDirection = 8;
      break;
    default:
      return;
  }
  int32_t cameraX = 2 * s, cameraY = s;
  if (ClimbBudget > 0 && climb > 0) {
    // A step up rises straight, then snaps onto the cell.
    StepY -= climb * s;
    cameraY = climb * s;
    --ClimbBudget;
  } else {
    StepX += direction == kRightUp || direction == kRightDown ? 2 * s : -2 * s;
    StepY += direction == kRightDown || direction == kLeftDown ? s : -s;
  }
  TFightField* field = Field();
  if (field && CameraFollows(*this, *field)) {
    CameraStepX = cameraX;
    CameraStepY = cameraY;
    field->FollowCamera(*this);
  }
}

void TFightHum::ResetStep() {
  StepFromX = StepFromY = StepToX = StepToY = 0;
  StepFromHeight = 0;
  StepX = StepY = 0;
  CameraStepX = CameraStepY = 0;
  StepDirection = 0;
  MoveRangeShown = 0;
  StepActive = 0;
  ClimbBudget = kClimbBudget;
}

void TFightField::FollowCamera(const TFightHum& walker) {
  if (FixedLayout || View.CameraPreset != 0 || !Ground()) return;
  // Only while the player commands: the round's own walks leave the view.
  if (CurrentSlot < 1 || !CanCommandFighter(CurrentSlot)) return;
  const TPoint view{walker.MapX + walker.StepX - View.CameraX, walker.MapY + walker.StepY - View.CameraY};
  const int32_t w = context_.ScreenWidth, h = context_.ScreenHeight;
  const bool central = view.X >= w / 2 - 200 && view.X <= w / 2 + 200 && view.Y >= h / 2 - 150 && view.Y <= h / 2 + 150;
  if (!central) return;
  const uint8_t d = walker.StepDirection;
  const int32_t dx = std::abs(walker.CameraStepX), dy = std::abs(walker.CameraStepY);
  const TLimits lim = ScrollLimits();
  if (d == 5 || d == 8) View.CameraY = std::max(View.CameraY - dy, lim.MinY);
  if (d == 6 || d == 7) {
    if (View.CameraY + h + dy <= lim.MaxY)
      View.CameraY += dy;
    else if (lim.MaxY >= h)
      View.CameraY = lim.MaxY - h;
  }
  if (d == 7 || d == 8) View.CameraX = std::max(View.CameraX - dx, lim.MinX);
  if (d == 5 || d == 6) {
    if (View.CameraX + w + dx <= lim.MaxX)
      View.CameraX += dx;
    else if (lim.MaxX >= w)
      View.CameraX = lim.MaxX - w;
  }
}

}  // namespace fight
