/*
 * Draws the diamond tile layer of a village into the world or battle small-map buffer. The full
 * pass walks the cells row by row and lays each ground picture; for the battle map it then calls
 * the single-cell redraw, which puts the building on top. Positions are worked out in full-size
 * pixels, then divided by Scale and shifted by the offsets. One callback turns a name into a
 * picture index and size, the other draws it; a failed ground or back part ends the pass with
 * false, while a missing building is just left out.
 */
#include <algorithm>
#include <string>

#include "navigation/small_map.h"

namespace navigation {

namespace {

// Village cells are 181 x 91-pixel diamonds.
constexpr int32_t kVillageCellW = 181, kVillageCellH = 91;

// Ground 12 with letter 3 gives "12C". The letter must be at least 1, which the caller has
// checked.
std::string VillageGroundName(const TSmallMapVillage::TCell& cell) {
  return std::to_string(cell.Ground) + static_cast<char>('A' + cell.GroundLetter - 1);
}

// Building 10000 with kind 13 and letter 2 gives "10013B"; a letter outside 1 to 4 adds nothing.
std::string VillageBuildingName(const TSmallMapVillage::TCell& cell) {
  std::string name = std::to_string(int32_t{cell.Building} + cell.BuildingKind);
  if (cell.BuildingLetter >= 1 && cell.BuildingLetter <= 4) name += static_cast<char>('A' + cell.BuildingLetter - 1);
  return name;
}

// The back parts of the large buildings that the ground pass draws itself.
bool DrawnWithGround(const TSmallMapVillage::TCell& cell) {
  return (cell.Building == 10000 || cell.Building == 11000 || cell.Building == 60000) &&
         (cell.BuildingKind == 13 || cell.BuildingKind == 14) && (cell.BuildingLetter == 2 || cell.BuildingLetter == 3);
}

// A picture side at the scale, with the margin the village pictures get;
// 1 when the picture is smaller than one small-map pixel.
int32_t VillageSide(int32_t side, int32_t scale, int32_t margin) {
  const int32_t q = side / scale;
  return q == 0 ? 1 : q + margin;
}

}  // namespace

bool TQo_SmallMap::DrawVillageCells(bool toBattle, const TSmallMapVillage& village, const NamedPictureFn& named,
                                    const PictureFn& picture) {
  if (!named || !picture || Scale <= 0) return false;
  std::vector<uint16_t>& buf = toBattle ? BattleBuf : WorldBuf;
  const int32_t rows = std::min(village.Rows, 37), columns = std::min(village.Columns, 37);
  for (int32_t r = 1; r <= rows; ++r) {
    for (int32_t c = 1; c <= columns; ++c) {
      const TSmallMapVillage::TCell& cell = village.At(r, c);
      if (cell.GroundLetter >= 1 && cell.GroundLetter <= 6) {
        const TNamedPicture ground = named(VillageGroundName(cell));
        if (ground.PicIndex < 0) return false;
        // One row further moves a cell 180 pixels right and 90 down, one column further 180 left
        // and 90 down, as neighbours share a pixel of the 181 x 91 diamond. With 3 columns, cell
        // (1, 1) lies at (362, 1), (2, 1) at (542, 91) and (1, 2) at (182, 91).
        const int32_t gx =
            (village.Columns + r - 1) * kVillageCellW - (c - 1) * kVillageCellW - kVillageCellW - (r - 1) + (c - 1);
        const int32_t gy = (r - 1) * kVillageCellH + (c - 1) * kVillageCellH - (r - 1) - (c - 1) + 1;
        if (!picture(ground.PicIndex, TRect{}, buf, BufW, BufH, gx / Scale + OffX, gy / Scale + OffY,
                     VillageSide(ground.W, Scale, 1), VillageSide(ground.H, Scale, 2)))
          return false;
        if (DrawnWithGround(cell)) {
          // The world's small map takes the back part's own picture.
          const TNamedPicture back = named(VillageBuildingName(cell) + (toBattle ? "" : "_B"));
          if (back.PicIndex < 0) return false;
          // Same column as the ground, but 147 full-size pixels higher, because the back part
          // rises above its diamond.
          const int32_t by = (r - 1) * kVillageCellH + (c - 1) * kVillageCellH - 150 - (r - 1) - (c - 1) + 4;
          if (!picture(back.PicIndex, TRect{}, buf, BufW, BufH, gx / Scale + OffX, by / Scale + OffY,
                       std::max(back.W / Scale, 1), std::max(back.H / Scale, 1)))
            return false;
        }
      }
      // Drawn straight after its own ground, so the cells that follow can paint over the building.
      if (toBattle) RedrawVillageCell(r, c, true, village, named, picture);
    }
  }
  return true;
}

void TQo_SmallMap::RedrawVillageCell(int32_t row, int32_t column, bool toBattle, const TSmallMapVillage& village,
                                     const NamedPictureFn& named, const PictureFn& picture) {
  if (!named || !picture || Scale <= 0) return;
  if (row < 1 || column < 1 || row > std::min(village.Rows, 37) || column > std::min(village.Columns, 37)) return;
  const TSmallMapVillage::TCell& cell = village.At(row, column);
  if (cell.Building == 0) return;
  const TNamedPicture house = named(VillageBuildingName(cell));
  if (house.PicIndex < 0) return;
  const int32_t r = row - 1, c = column - 1;
  // Building 10100 is drawn 3 full-size pixels higher than the others.
  const int32_t lift = cell.Building == 10100 ? 3 : 0;
  const int32_t x = village.Columns * kVillageCellW + r * kVillageCellW - c * kVillageCellW - r - kVillageCellW + c;
  // Before the lift, kind 17 starts 6 pixels below the top of its ground picture and other kinds
  // 144 above it. The x above equals the ground's gx.
  const int32_t y = cell.BuildingKind == 17 ? r * kVillageCellH + c * kVillageCellH - r + 3 - c - lift + 4
                                            : r * kVillageCellH + c * kVillageCellH - r - 147 - c - lift + 4;
  picture(house.PicIndex, TRect{}, toBattle ? BattleBuf : WorldBuf, BufW, BufH, x / Scale + OffX, y / Scale + OffY,
          VillageSide(house.W, Scale, 1), VillageSide(house.H, Scale, 2));
}

}  // namespace navigation
