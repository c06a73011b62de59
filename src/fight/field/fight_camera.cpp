// The fight camera: cell screen points, the scroll limits, keyboard
// scrolling and centring the view on a fighter.
#include <algorithm>
#include <cstdlib>

#include "actors/persons/human.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr uint16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr int32_t kScrollStep = 40;
constexpr int32_t kFixedCameraX = 325, kFixedCameraY = 232;
constexpr int32_t kInsideMargin = 100;
constexpr uint32_t kCameraReturnMs = 1000;
constexpr uint8_t kFightCameraWatching = 4;

// The fixed arena: whole cell records copied, destination from source.
struct TCellCopy {
  int8_t ToCol, ToRow, FromCol, FromRow;
};
constexpr TCellCopy kFixedCopies[16] = {
    {5, 24, 5, 24},  {4, 25, 5, 26},  {4, 26, 5, 28},  {3, 27, 5, 30},  {5, 25, 6, 24},  {5, 26, 6, 26},
    {4, 27, 6, 28},  {4, 28, 6, 30},  {6, 27, 10, 24}, {6, 28, 10, 26}, {5, 29, 10, 28}, {5, 30, 10, 30},
    {7, 28, 11, 24}, {6, 29, 11, 26}, {6, 30, 11, 28}, {5, 31, 11, 30},
};

bool Up(uint8_t d) { return d == 1 || d == 5 || d == 8; }
bool Down(uint8_t d) { return d == 3 || d == 6 || d == 7; }
bool Left(uint8_t d) { return d == 4 || d == 7 || d == 8; }
bool Right(uint8_t d) { return d == 2 || d == 5 || d == 6; }

bool OnScreen(TPoint p) { return p.X >= 0 && p.X <= 800 && p.Y >= 0 && p.Y <= 600; }

}  // namespace

TPoint TFightField::CellScreenPoint(int32_t col, int32_t row) const {
  if (!world::InFightGrid(col, row)) return {};
  const TBattleCell& cell = Grid.Cells[col][row];
  return {cell.ScreenX, cell.ScreenY};
}

TPoint TFightField::ScreenOf(int32_t x, int32_t y) const {
  const TPoint origin = GroundOrigin();
  TPoint p{x + kViewOriginX - origin.X - View.CameraX, y + kViewOriginY - origin.Y - View.CameraY};
  if (ShakingOn) p = {p.X + ShakeOffset.X, p.Y + ShakeOffset.Y};
  return p;
}

void TFightField::ResetCamera() {
  View.CameraX = 0;
  View.CameraY = 0;
  View.ScrollDirection = 0;
}

void TFightField::ComputeCellPoints() {
  for (int32_t c = 1; c < kGridColumns; ++c) {
    for (int32_t r = 1; r < kGridRows; ++r) {
      const TPoint grid = world::GridCellToScreen(c, r);
      int32_t x = grid.X + 50;
      if (FixedLayout && (r == 24 || r == 26 || r == 28 || r == 30)) {
        const int32_t k = 4 - (r - 24) / 2;
        if (c == 5 || c == 6) x += 25 * k - 50;
        if (c == 10 || c == 11) x += -25 * k + 50;
      }
      Grid.Cells[c][r].ScreenX = x;
      Grid.Cells[c][r].ScreenY = grid.Y + 25;
    }
  }
  if (!FixedLayout) return;
  for (const TCellCopy& copy : kFixedCopies)
    Grid.Cells[copy.ToCol][copy.ToRow] = Grid.Cells[copy.FromCol][copy.FromRow];
}

void TFightField::KeyDown(uint16_t key) {
  if (FixedLayout) return;
  uint8_t& d = View.ScrollDirection;
  switch (key) {
    case kKeyLeft:
      d = d == 1 ? 8 : d == 3 ? 7 : d == 0 ? 4 : d;
      break;
    case kKeyUp:
      d = d == 4 ? 8 : d == 2 ? 5 : d == 0 ? 1 : d;
      break;
    case kKeyRight:
      d = d == 1 ? 5 : d == 3 ? 6 : d == 0 ? 2 : d;
      break;
    case kKeyDown:
      d = d == 4 ? 7 : d == 2 ? 6 : d == 0 ? 3 : d;
      break;
    default:
      break;
  }
}

void TFightField::KeyUp(uint16_t key) {
  if (FixedLayout) return;
  uint8_t& d = View.ScrollDirection;
  switch (key) {
    case kKeyLeft:
      d = d == 8 ? 1 : d == 7 ? 3 : 0;
      break;
    case kKeyUp:
      d = d == 8 ? 4 : d == 5 ? 2 : 0;
      break;
    case kKeyRight:
      d = d == 5 ? 1 : d == 6 ? 3 : 0;
      break;
    case kKeyDown:
      d = d == 7 ? 4 : d == 6 ? 2 : 0;
      break;
    default:
      break;
  }
}

void TFightField::KeyScroll() {
  if (FixedLayout || !Ground() || View.ScrollDirection == 0) return;
  if (context_.TextFocused && context_.TextFocused()) return;
  const TLimits lim = ScrollLimits();
  const int32_t w = context_.ScreenWidth, h = context_.ScreenHeight;
  if (Up(View.ScrollDirection)) View.CameraY = std::max(View.CameraY - kScrollStep, lim.MinY);
  if (Down(View.ScrollDirection)) {
    if (View.CameraY + h + kScrollStep <= lim.MaxY) {
      View.CameraY += kScrollStep;
    } else if (lim.MaxY >= h) {
      View.CameraY = lim.MaxY - h;
    }
  }
  if (Left(View.ScrollDirection)) View.CameraX = std::max(View.CameraX - kScrollStep, lim.MinX);
  if (Right(View.ScrollDirection)) {
    if (View.CameraX + w + kScrollStep <= lim.MaxX) {
      View.CameraX += kScrollStep;
    } else if (lim.MaxX >= w) {
      View.CameraX = lim.MaxX - w;
    }
  }
}

void TFightField::CenterAxis(int32_t& camera, int32_t view, int32_t half, int32_t screen, int32_t min,
                             int32_t max) const {
  const int32_t d = std::abs(half - view);
  if (view < half) {
    camera = std::max(camera - d, min);
  } else if (view > half) {
    if (camera + d + screen <= max) {
      camera += d;
    } else if (max >= screen) {
      camera = max - screen;
    }
  }
}

TPoint TFightField::FighterViewPoint(const TFightHum& fighter) const {
  const TPoint cell = CellScreenPoint(fighter.CellX, fighter.CellY);
  return {cell.X - View.CameraX, cell.Y + CellHeightOffset(fighter.CellX, fighter.CellY) - View.CameraY};
}

bool TFightField::FighterInView(int32_t slot) const {
  const TFightHum* fighter = slot >= 1 ? Fighter(slot) : nullptr;
  if (!fighter || !fighter->Used) return false;
  const TPoint view = FighterViewPoint(*fighter);
  const int32_t w = context_.ScreenWidth, h = context_.ScreenHeight;
  return view.X > kInsideMargin && view.X + kInsideMargin < w && view.Y > kInsideMargin && view.Y + kInsideMargin < h;
}

uint8_t TFightField::CenterCameraOn(uint8_t force, uint32_t slot) {
  if (FixedLayout) {
    View.CameraX = kFixedCameraX;
    View.CameraY = kFixedCameraY;
    return 0;
  }
  if (View.CameraReturnPending) return 0;
  const actors::THuman* local = manager_.LocalPlayer();
  if (local && local->FightState == kFightCameraWatching && !manager_.EntryCamera()) return 0;
  const int32_t target = slot != 0 ? static_cast<int32_t>(slot) : CurrentSlot;
  const TFightHum* fighter = target >= 1 ? Fighter(target) : nullptr;
  if (!fighter || !Ground()) return 0;
  const TLimits lim = ScrollLimits();
  const bool follower = fighter->Kind == 4 || fighter->Kind == 24;
  if (!force && follower && View.CameraPreset != 0) return 0;
  if (!force && WideField == 0 && View.LastCenteredSlot != 0 && fighter->Kind != 1) {
    const bool ownFollower = follower && local && fighter->OwnerId == static_cast<uint32_t>(local->Id);
    if (!ownFollower) {
      if (target == View.LastCenteredSlot) return 0;
      const TFightHum* last = Fighter(View.LastCenteredSlot);
      if (last) {
        const TPoint a = CellScreenPoint(fighter->CellX, fighter->CellY), b = CellScreenPoint(last->CellX, last->CellY);
        if (OnScreen({a.X - View.CameraX, a.Y - View.CameraY}) && OnScreen({b.X - View.CameraX, b.Y - View.CameraY}))
          return 0;
      }
    }
  }
  View.LastCenteredSlot = target;
  const TPoint view = FighterViewPoint(*fighter);
  const int32_t w = context_.ScreenWidth, h = context_.ScreenHeight;
  if (View.CameraPreset == 0 && view.X == w / 2 && view.Y == h / 2) return 0;
  if (!force && FighterInView(target)) return 0;
  const TPoint before{View.CameraX, View.CameraY};
  CenterAxis(View.CameraX, view.X, w / 2, w, lim.MinX, lim.MaxX);
  CenterAxis(View.CameraY, view.Y, h / 2, h, lim.MinY, lim.MaxY);
  if (NearBackEdge(target) && (fighter->Side == 1 || fighter->Side == 2)) {
    View.CameraX += fighter->Side == 1 ? -150 : 200;
    View.CameraY += fighter->Side == 1 ? -180 : 80;
    // A preset is the arena's class: its fixed view origin.
    if (View.CameraPreset != 0) ArenaViewOrigin(View.CameraX, View.CameraY);
  }
  return before.X != View.CameraX || before.Y != View.CameraY ? 1 : 0;
}

uint8_t TFightField::CenterCameraOnPoint(TPoint point, uint32_t slot) {
  const actors::THuman* local = manager_.LocalPlayer();
  if (View.CameraPreset != 0 || (local && local->FightState == kFightCameraWatching)) return 0;
  if (FixedLayout) {
    View.CameraX = kFixedCameraX;
    View.CameraY = kFixedCameraY;
    return 0;
  }
  const int32_t target = slot != 0 ? static_cast<int32_t>(slot) : CurrentSlot;
  const TFightHum* fighter = target >= 1 ? Fighter(target) : nullptr;
  if (!fighter || !Ground()) return 0;
  const TLimits lim = ScrollLimits();
  if (WideField == 0 && View.LastCenteredSlot != 0 && fighter->Kind != 1) {
    const bool ownFollower =
        (fighter->Kind == 4 || fighter->Kind == 24) && local && fighter->OwnerId == static_cast<uint32_t>(local->Id);
    if (!ownFollower) {
      if (target == View.LastCenteredSlot) return 0;
      if (const TFightHum* last = Fighter(View.LastCenteredSlot)) {
        const TPoint a = CellScreenPoint(fighter->CellX, fighter->CellY), b = CellScreenPoint(last->CellX, last->CellY);
        if (OnScreen({a.X - View.CameraX, a.Y - View.CameraY}) && OnScreen({b.X - View.CameraX, b.Y - View.CameraY}))
          return 0;
      }
    }
  }
  View.LastCenteredSlot = target;
  const TPoint view{point.X - View.CameraX, point.Y - View.CameraY};
  const int32_t w = context_.ScreenWidth, h = context_.ScreenHeight;
  if (view.X == w / 2 && view.Y == h / 2) return 0;
  const TPoint before{View.CameraX, View.CameraY};
  CenterAxis(View.CameraX, view.X, w / 2, w, lim.MinX, lim.MaxX);
  CenterAxis(View.CameraY, view.Y, h / 2, h, lim.MinY, lim.MaxY);
  // The back-edge shift follows the current fighter, not the point's.
  const TFightHum* current = Fighter(CurrentSlot);
  if (current && NearBackEdge(CurrentSlot) && (current->Side == 1 || current->Side == 2)) {
    View.CameraX += current->Side == 1 ? -150 : 200;
    View.CameraY += current->Side == 1 ? -180 : 80;
  }
  return before.X != View.CameraX || before.Y != View.CameraY ? 1 : 0;
}

bool TFightField::NearBackEdge(int32_t slot) const {
  if (FixedLayout) return false;
  if (GroundMode() == 3 && View.CameraPreset == 0) return false;
  if (View.CameraPreset != 0) return true;
  const TFightHum* fighter = Fighter(slot);
  if (!fighter) return false;
  const gamedb::rFightEnterInfo* entry = manager_.EntryRecord();
  if (fighter->Kind == 1 && !Grid.IsZoneEntryCell(entry, fighter->CellX, fighter->CellY)) return false;
  TPoint cell{fighter->CellX, fighter->CellY};
  for (int step = 0; step < 2; ++step) {
    cell = fighter->Side == 1 ? world::GridStepRB(cell, 1) : world::GridStepLT(cell, 1);
    cell = Grid.LinkSourceOf(cell.X, cell.Y, true);
    if (!world::InFightGridPt(cell) || Grid.Cells[cell.X][cell.Y].Kind == kCellNone) return true;
  }
  return false;
}

void TFightField::TickCameraReturn(uint32_t frameTicks) {
  if (!View.CameraReturnPending) return;
  if (frameTicks - static_cast<uint32_t>(View.CameraReturnStamp) <= kCameraReturnMs) return;
  View.CameraReturnPending = 0;
  CenterCameraOn(1, static_cast<uint32_t>(CurrentSlot));
}

}  // namespace fight
