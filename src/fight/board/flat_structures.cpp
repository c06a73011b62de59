// Structures of building kind 122 lie flat on the ground: they take no place
// in the depth-ordered draw list and are drawn before the cell overlays.
#include <algorithm>
#include <exception>
#include <string>

#include "fight/field/fight_field.h"
#include "platform/system/log.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr int32_t kFlatBuilding = 122;

}  // namespace

void TFightField::DrawFlatBuildings() {
  // A structure staged for a skill's motion is not marked here: while a
  // motion is staged the flat ones wait, as the standing pieces do.
  if (!GroundReady() || StageMotion) return;
  for (int32_t slot = 1; slot <= std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1); ++slot) {
    world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(slot)];
    if (s.Destroyed || s.BuildingId != kFlatBuilding) continue;
    try {
      const TPoint cell = CellScreenPoint(s.CellCol, s.CellRow);
      const TPoint p = ScreenOf(cell.X + s.ShakeX, cell.Y + CellHeightOffset(s.CellCol, s.CellRow));
      const int32_t pieces = std::min<int32_t>(s.SliceCount, world::kMaxElementCells);
      for (int32_t piece = 1; piece <= pieces; ++piece) s.DrawSlice(p.X, p.Y, piece);
    } catch (const std::exception& fault) {
      platform::LogWarning(std::string("flat structure ") + std::to_string(slot) + ": " + fault.what());
    }
  }
}

}  // namespace fight
