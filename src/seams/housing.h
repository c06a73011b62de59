#pragma once
// Homes, furniture, pillars, utensils and inns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/service.h"
#include "base/types.h"

namespace seams {

// The furniture (or building) grid of a scene: cell and area size, the
// fixed zone rectangles (zone, rectangle kind), points and origin as offsets
// from the grid corner, the edit mode. The grid takes the item table.
struct TFurnitureGridPlan {
  int32_t CellWidth, CellHeight, AreaWidth, AreaHeight;
  std::vector<std::pair<int32_t, int32_t>> Zones;
  TPoint FirstPoint, SecondPoint;  // the house grid only
  TPoint Origin;
  uint8_t Mode;
};

class Housing {
 public:
  static constexpr std::string_view kOwner = "housing";
  virtual ~Housing() = default;
  // The cabins and towns of the scene left; the special-floor holder, made once.
  virtual void ClearCabinsAndTowns() {}
  virtual void CreateSpecialFloorHolder() {}
  // The pillar manager's mode byte (0 no edit, 2 confirm on right release).
  virtual uint8_t PillarMode() { return 0; }
  virtual void SetPillarMode(uint8_t /*mode*/) {}
  virtual void PillarRightPress(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void PillarConfirm() {}
  // The utensil manager names a player other than the local one and that
  // player's entry in the table of other players uses this utensil.
  virtual bool NamedPlayerUsesUtensil(uint16_t /*utensilId*/) { return false; }
  virtual std::optional<uint32_t> CampRecordId() { return std::nullopt; }
  virtual void PlaceFurnitureGrid(bool /*secondOrigin*/) {}
  virtual bool HomeOwnedByLocalPlayer() { return false; }
  virtual void HideFurnitureButton() {}

  // The house's bed window, refreshed when it is shown.
  virtual void RefreshBedWindow() {}
  // The request texts of the bookcase (5/9, 5/10) and book-desk (5/11,
  // 5/12) windows.
  virtual std::string BookcaseText() { return {}; }
  virtual std::string BookDeskText() { return {}; }
  // ---- what the scene entry resets
  // Frees the player's furniture manager and makes a new one from the plan.
  virtual void RenewFurnitureGrid(const TFurnitureGridPlan& /*plan*/) {}
  virtual void CreateFurnitureDrawing(const std::string& /*gridPicture*/) {}
  virtual void PointDrawingAtFurniture() {}
  virtual void PointDrawingAtBuildings() {}
  // Then the owner is the player.
  virtual void ResetUtensils(uint32_t /*ownerId*/) {}
  virtual void ClearPillars() {}
  virtual void ClearUtensilStall() {}
  virtual void ClearInnFlag() {}
  virtual void ClearStallCase() {}
  // The map pixel of a city grid cell.
  virtual TPoint CityCellToMap(int32_t /*x*/, int32_t /*y*/) { return {}; }
  // The house mailbox's saved logs for a deleted role.
  virtual void DeleteMailboxLogs(uint8_t /*slot*/) {}
  // ---- the inn
  // The inn window's choices in the order of its list rows: carried partner
  // slots to lodge, inn entries to take back.
  virtual std::vector<uint8_t> InnLodgeChoice() { return {}; }
  virtual std::vector<uint8_t> InnTakeBackChoice() { return {}; }
  // The night's rest begins: the answer window's two rest flags, which draw
  // the rest overlay each frame. True when the rest's screen change will run
  // and release the receive hold; without it the queue is not held.
  virtual bool StartInnRest() { return false; }
};

}  // namespace seams
