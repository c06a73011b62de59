// The areas marked on the grid each frame over the cell chips: the target
// zones of the win conditions, where the current fighter can move, and what
// its chosen skill reaches.
#include <algorithm>

#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/grid/field_search.h"
#include "media/pictures/database/picture_database.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr uint16_t kAreaDisplaysBasicAttack = 10001, kItemSkill = 60021, kSpecialSkill = 60041;
constexpr int32_t kFlagShiftX = 50, kFlagLift = 55;
constexpr int32_t kMaxZones = 10;

}  // namespace

void TFightField::ShowAreaOverlays() {
  ShowWinZones();
  ShowMoveArea();
  ShowChosenSkillAreas();
  ShowAttackAreas();
  DrawCurrentAreaMarks();
  DrawAutoAreaMarks();
}

void TFightField::ShowWinZones() {
  const int32_t flag = ConditionCount < 1 ? -1 : WinTargetPicture();
  // Conditions are counted from 1, so entry 0 is never read, and at most ten of them are drawn.
  const int32_t last = std::min(ConditionCount, kMaxZones);
  for (int32_t i = 1; i <= last; ++i) {
    const std::vector<TPoint> cells = ZoneCells(Conditions[static_cast<size_t>(i)]);
    if (cells.empty()) continue;
    // The zone's first cell carries the flag as well as the chip; the loop below starts at 1
    // because this cell is already marked.
    const TPoint corner = cells.front();
    MarkCell(corner.X, corner.Y, kChipEffect);
    if (context_.Pictures && flag >= 0 && world::InFightGridPt(corner)) {
      // Two frames stacked; they take turns every 250 ms with the marks.
      const int32_t w = context_.Pictures->GetPicWidth(flag);
      const int32_t h = context_.Pictures->GetPicHeight(flag) / 2;
      const int32_t frame = MarkFrame % 2;
      const TPoint p = world::GridCellToScreen(corner.X, corner.Y);
      context_.Pictures->DrawClipped(flag, p.X + w / 2 - kFlagShiftX - View.CameraX,
                                     p.Y + CellHeightOffset(corner.X, corner.Y) - kFlagLift - View.CameraY,
                                     {0, frame * h, w, (frame + 1) * h}, 1, 0);
    }
    for (size_t k = 1; k < cells.size(); ++k) MarkCell(cells[k].X, cells[k].Y, kChipEffect);
  }
}

void TFightField::ShowMoveArea() {
  const TFightHum* f = CurrentFighter();
  // Nothing is marked in a fixed layout, nor once the fighter has turned to a basic attack.
  if (FixedLayout || !f || !f->MoveRangeShown || f->BasicAttack || !world::InFightGrid(f->CellX, f->CellY)) return;
  const int32_t m = f->MoveRings();
  const TPoint own{f->CellX, f->CellY};
  // The two corners span a box of m steps around the fighter. With min and max the loops do not
  // depend on which corner has the smaller number, and CanMoveTo makes the real choice cell by
  // cell.
  const TPoint from = world::GridStepLT(own, m), to = world::GridStepRB(own, m);
  for (int32_t col = std::min(from.X, to.X); col <= std::max(from.X, to.X); ++col)
    for (int32_t row = std::min(from.Y, to.Y); row <= std::max(from.Y, to.Y); ++row)
      if (world::InFightGrid(col, row) && f->CanMoveTo({col, row})) MarkCell(col, row, kChipMove);
}

void TFightField::ShowChosenSkillAreas() {
  const TFightHum* f = CurrentFighter();
  if (manager_.LockMode || !f) return;
  const uint16_t skill = f->ChosenSkill;
  // Skill 60021 is left to ShowAttackAreas, and a fighter that already has its command no longer
  // shows an area.
  if (skill == 0 || skill == kItemSkill || skill == kSpecialSkill || f->Commanded) return;
  // A row the battle bar leaves to automatic play shows nothing.
  if (FighterRowClass(f->Slot) != 0 && manager_.RoundWindows.FighterPresetFlag(f->Slot) != 0) return;
  if (f->MoveRangeShown || f->Walking || SkillRow(skill) == 0) return;
  ShowSkillAreas(f->Slot, skill, PointerCell());
}

void TFightField::ShowAttackAreas() {
  const TFightHum* f = CurrentFighter();
  if (manager_.LockMode || !f || f->ChosenTarget == 0 || f->Commanded) return;
  if (FighterRowClass(f->Slot) != 0 && manager_.RoundWindows.FighterPresetFlag(f->Slot) != 0) return;
  // A basic attack is shown with the shape of skill 10001, any other chosen target with that of
  // skill 60021.
  const uint16_t skill = f->BasicAttack ? kAreaDisplaysBasicAttack : kItemSkill;
  // The area stays hidden while the move range is on show or the fighter walks, so move chips and
  // these chips are not laid over one another; a skill with no table row has no shape to draw.
  if (f->MoveRangeShown || f->Walking || SkillRow(skill) == 0) return;
  ShowSkillAreas(f->Slot, skill, PointerCell());
}

}  // namespace fight
