// The move ghost: while the player picks the cell the current fighter shall
// walk to, the fighter's standing figure shows once more on the hovered cell.
#include "actors/sprite_world.h"
#include "fight/field/fight_field.h"
#include "fight/fighters/fight_hum.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr int32_t kGhostShape = 9059;
constexpr uint8_t kStandAction = 8;
// The ghost's sprite stands this far below the cell point.
constexpr int32_t kGhostDrop = 60;

}  // namespace

void TFightHum::DrawMoveGhost(int32_t x, int32_t y) {
  TFightField* field = Field();
  if (!field || !world::InFightGrid(x, y)) return;
  if (const TFightHum* c = field->CurrentFighter(); c && field->CurrentCommandReady()) {
    const uint16_t skill = c->ChosenSkill;
    if (field->SkillTargetInArea(c->BodySize, {c->CellX, c->CellY}, field->SkillRange(c->Slot, skill), skill, {x, y}))
      return;
  }
  actors::Trole_show* set = actors::SpriteWorld().SetNamed("009");
  if (!set) return;
  // The fighter's own place and animation stay as they were.
  const int32_t screenX = ScreenX, screenY = ScreenY;
  const uint8_t action = Action, row = ActionRow, frame = FrameNo, frames = FrameCount;
  const uint8_t savedRow = FightSavedRow, rowFlag = FightRowFlag, range = FrameRange, under = UnderPointer;
  const TPoint point = field->CellScreenPoint(x, y), view = field->NumberView();
  ScreenX = point.X - view.X;
  ScreenY = point.Y - view.Y + field->CellHeightOffset(x, y) + YAdjust + kGhostDrop;
  Action = kStandAction;
  ActionRow = static_cast<uint8_t>(kStandAction + row % 8);
  actors::TDrawArgs args;
  args.SceneFlag = 0;
  args.Alpha = 255;
  DrawSprite(set, kGhostShape, ActionRow, args);
  ScreenX = screenX, ScreenY = screenY;
  Action = action, ActionRow = row, FrameNo = frame, FrameCount = frames;
  FightSavedRow = savedRow, FightRowFlag = rowFlag, FrameRange = range, UnderPointer = under;
}

}  // namespace fight
