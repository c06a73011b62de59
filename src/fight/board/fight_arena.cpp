// The three standard fight areas: a grid is recognised by four corner cells
// of each size, every corner on the field with its two outer neighbours off
// it, and the size fixes where the view stands.
#include "fight/field/fight_field.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

struct TCorner {
  int32_t Col, Row;
};
// Corners 1..4 of classes 1..3; the two outer directions of each corner.
constexpr TCorner kCorners[3][4] = {
    {{5, 4}, {2, 10}, {6, 18}, {9, 12}},
    {{6, 9}, {3, 15}, {7, 23}, {10, 17}},
    {{8, 13}, {5, 19}, {9, 27}, {12, 21}},
};
constexpr int32_t kOutside[4][2] = {{8, 2}, {8, 6}, {6, 4}, {2, 4}};
constexpr TPoint kViewOrigins[3] = {{50, -60}, {250, 20}, {450, 100}};
constexpr int32_t kKeptWidth = 832, kKeptHeight = 640;

}  // namespace

bool TFightField::MatchesArena(uint8_t arenaClass) const {
  if (arenaClass < 1 || arenaClass > 3) return false;
  for (int32_t i = 0; i < 4; ++i) {
    const TCorner c = kCorners[arenaClass - 1][i];
    if (!Grid.IsFieldCell(c.Col, c.Row)) return false;
    for (const int32_t direction : kOutside[i]) {
      const TPoint out = world::GridStepDir(c.Col, c.Row, 1, direction);
      if (Grid.IsFieldCell(out.X, out.Y)) return false;
    }
  }
  return true;
}

void TFightField::DetectArenaSize() {
  DetectArenaClass();
  // Only a wide field fixes its camera on the arena's view origin.
  CameraPreset = WideField && ArenaSize >= 1 && ArenaSize <= 3 ? ArenaSize : 0;
}

void TFightField::DetectArenaClass() {
  for (const uint8_t c : {2, 1, 3}) {
    if (MatchesArena(c)) {
      ArenaSize = c;
      return;
    }
  }
  if (!WideField) return;
  const KP_TBattleGround* ground = Ground();
  if (!(ground && ground->Layer1Width == kKeptWidth && ground->Layer1Height == kKeptHeight)) ArenaSize = 2;
}

void TFightField::ArenaViewOrigin(int32_t& x, int32_t& y) const {
  if (ArenaSize < 1 || ArenaSize > 3) return;
  x = kViewOrigins[ArenaSize - 1].X;
  y = kViewOrigins[ArenaSize - 1].Y;
}

}  // namespace fight
