// The move path preview: while the player picks the cell the current
// fighter shall walk to, the path from the fighter to the cell under the
// pointer shows as a chain of arrow pictures. The path is traced back over
// the fighter's move range, so it is always one the fighter can walk.
#include "fight/grid/path_preview.h"

#include <algorithm>

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "media/pictures/database/picture_database.h"
#include "widgets/buttons/button.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// Directions as single diagonal steps: 1 top-left, 2 bottom-left,
// 3 top-right, 4 bottom-right.
TPoint Neighbour(TPoint c, int32_t direction) {
  switch (direction) {
    case 1:
      return world::GridStepLT(c, 1);
    case 2:
      return world::GridStepLB(c, 1);
    case 3:
      return world::GridStepRT(c, 1);
    default:
      return world::GridStepRB(c, 1);
  }
}

using P = TPathPreview::TPathPicture;

// The picture of an inner cell by the directions towards its two path
// neighbours (0 none).
P InnerPicture(int32_t d, int32_t o) {
  auto is = [d, o](int32_t a, int32_t b) { return (d == a && o == b) || (d == b && o == a); };
  if (is(1, 4)) return P::kPathLineL;
  if (is(2, 3)) return P::kPathLineR;
  if (is(4, 3)) return P::kPathCrossL;
  if (is(4, 2)) return P::kPathCrossT;
  if (is(2, 1)) return P::kPathCrossR;
  if (is(1, 3)) return P::kPathCrossB;
  const int32_t only = d != 0 && o == 0 ? d : o != 0 && d == 0 ? o : 0;
  if (only == 2 || only == 3) return P::kPathLineR;
  return P::kPathLineL;
}

// The head points away from the path; the tail shows where it comes from.
P HeadPicture(int32_t outgoing) {
  switch (outgoing) {
    case 1:
      return P::kPathHeadRb;
    case 2:
      return P::kPathHeadRt;
    case 3:
      return P::kPathHeadLb;
    default:
      return P::kPathHeadLt;
  }
}
P TailPicture(int32_t incoming) {
  switch (incoming) {
    case 1:
      return P::kPathShortLt;
    case 2:
      return P::kPathShortLb;
    case 3:
      return P::kPathShortRt;
    default:
      return P::kPathShortRb;
  }
}

}  // namespace

const std::array<const char*, TPathPreview::kPathPictureCount> TPathPreview::kPathPictureNames = {
    "PathStartNode", "PathEndNode", "PathShortLt", "PathShortRt", "PathShortRb", "PathShortLb",
    "PathLineR",     "PathLineL",   "PathCrossL",  "PathCrossR",  "PathCrossB",  "PathCrossT",
    "PathHeadLt",    "PathHeadLb",  "PathHeadRb",  "PathHeadRt"};

void TFightField::LookUpPathPictures() {
  for (size_t i = 0; i < kPathPictureNames.size(); ++i) PathPictureIds[i] = Pic(kPathPictureNames[i], false);
}

void TPathPreview::ClearPath() {
  PathOwner = 0;
  PathFromX = PathFromY = PathToX = PathToY = 0;
  PathLen = 0;
  PathCells.fill({});
  PathPictures.fill(0);
}

void TPathPreview::ClearPathIfChanged(int32_t slot, int32_t x, int32_t y) {
  if (slot != PathOwner || x != PathToX || y != PathToY) ClearPath();
}

void TFightField::BuildPath(int32_t slot, int32_t x, int32_t y) {
  TFightHum* f = slot > 0 ? Fighter(slot) : nullptr;
  if (!f || !world::InFightGrid(x, y)) return;
  ClearPathIfChanged(slot, x, y);
  if (x != 0 && y != 0 && PathLen >= 1 && PathCells[1] == TPoint{x, y}) return;
  PathOwner = slot;
  PathFromX = static_cast<uint8_t>(f->CellX), PathFromY = static_cast<uint8_t>(f->CellY);
  PathToX = static_cast<uint8_t>(x), PathToY = static_cast<uint8_t>(y);
  PathLen = 1;
  PathCells[1] = {x, y};
  const int32_t n = f->RangeAt(x, y);
  for (int32_t i = 0; i < n && PathLen >= 1; ++i) TraceBackStep(f->MoveRange, PathCells, PathLen);
  // The trace ends on the fighter's own cell, which carries no arrow: the
  // last path cell is the one next to the fighter.
  if (PathLen > 1 && PathCells[static_cast<size_t>(PathLen)] == TPoint{f->CellX, f->CellY}) --PathLen;
  PathLen = std::max(PathLen, 1);
  ComputePathPictures();
}

void TPathPreview::ComputePathPictures() {
  for (int32_t i = 1; i <= PathLen; ++i) {
    const TPoint cell = PathCells[static_cast<size_t>(i)];
    int32_t d = 0, o = 0;
    for (int32_t j = 1; j <= 4; ++j) {
      const TPoint n = Neighbour(cell, j);
      if (i > 1 && n == PathCells[static_cast<size_t>(i - 1)]) d = j;
      if (i < PathLen && n == PathCells[static_cast<size_t>(i + 1)]) o = j;
    }
    P picture = InnerPicture(d, o);
    if (i == 1) picture = HeadPicture(o);
    if (i == PathLen) picture = TailPicture(d);
    PathPictures[static_cast<size_t>(i)] = PathPictureIds[picture];
  }
}

std::optional<TPoint> TFightField::MoveGhostCell() const {
  const TFightManage::TMovePreview& preview = manager_.MovePreview;
  const TFightHum* c = CurrentFighter();
  if (!preview.On || !c || !MovePreviewShows(*c)) return std::nullopt;
  const TPoint cell = preview.Cell;
  if (!world::InFightGridPt(cell) || cell == TPoint{c->CellX, c->CellY} || !c->CanMoveTo(cell)) return std::nullopt;
  return cell;
}

void TFightField::DrawPath() {
  const TFightManage::TMovePreview& preview = manager_.MovePreview;
  if (!preview.On) return;
  if (PathOwner != CurrentSlot || PathToX != preview.Cell.X || PathToY != preview.Cell.Y) ClearPath();
  const TFightHum* c = CurrentFighter();
  if (!c || PathOwner != CurrentSlot || !MovePreviewShows(*c)) return;
  if (PathLen <= 1) return;
  for (int32_t i = 1; i <= PathLen; ++i) {
    const TPoint cell = PathCells[static_cast<size_t>(i)];
    if (i == 1) MarkCellPicture(cell.X, cell.Y, PathPictureIds[P::kPathEndNode]);
    if (i == PathLen) MarkCellPicture(cell.X, cell.Y, PathPictureIds[P::kPathStartNode]);
    MarkCellPicture(cell.X, cell.Y, PathPictures[static_cast<size_t>(i)]);
  }
}

// ---- the arrow timer

bool TArrowTimer::Poll(uint32_t now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return false;
  }
  // Modular: right across the tick count's wrap. Periods missed while the
  // frame was late fire once, not once each.
  if (now - last_ < kPeriodMs) return false;
  last_ = now;
  return true;
}

void TFightManage::ArrowTimerFired() {
  TFightField* field = Field();
  const actors::THuman* local = LocalPlayer();
  const TFightHum* c = field ? field->CurrentFighter() : nullptr;
  MovePreview.On = c && local && local->FightState != 0 && local->FightState != 4 && c->MoveRangeShown &&
                   !c->HasMoved && !c->MoveGiven;
  if (!field) return;
  MovePreview.Cell = field->PointerCell();
  if (MovePreview.On) field->BuildPath(field->CurrentSlot, MovePreview.Cell.X, MovePreview.Cell.Y);
}

void TFightManage::PollArrowTimer(uint32_t now) {
  if (ArrowTimer.Poll(now)) ArrowTimerFired();
}

}  // namespace fight
