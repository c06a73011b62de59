#pragma once
// Homes: the placement grids, the furniture of the house and its pillars.
// The utensils are in housing_utensils.h, the goods on display in
// housing_goods.h, selling and leisure in housing_leisure.h.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/service.h"
#include "base/types.h"

namespace widgets {
class TQo_GrBasic;
}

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
  // The pillar manager's edit mode: 0 none, 1 add, 2 delete, 3 move.
  virtual uint8_t PillarMode() { return 0; }
  virtual void SetPillarMode(uint8_t /*mode*/) {}
  // A right press on a pillar in an edit mode (delete mode), and a right
  // release on one in delete mode: the pillar under the pointer removed.
  virtual void PillarRightPress(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void PillarConfirm() {}
  virtual void PlaceFurnitureGrid(bool /*secondOrigin*/) {}
  virtual bool HomeOwnedByLocalPlayer() { return false; }
  // The item id of the home furniture record 1..130; 0 for none.
  virtual uint16_t FurnitureItem(uint16_t /*number*/) { return 0; }
  // The local player's furniture grid (the building grid with buildings)
  // searches from one map point to another: the waypoints in map pixels, at
  // most path.size(); the count, 0 when there is no path.
  virtual int32_t GridPath(bool /*buildings*/, TPoint /*from*/, TPoint /*to*/, std::span<TPoint> /*path*/) { return 0; }
  // ---- what the scene entry resets
  // Frees the player's furniture manager and makes a new one from the plan.
  virtual void RenewFurnitureGrid(const TFurnitureGridPlan& /*plan*/) {}
  // Then the owner is the player.
  virtual void ResetUtensils(uint32_t /*ownerId*/) {}
  virtual void ClearPillars() {}
  // The map pixel of a city grid cell.
  virtual TPoint CityCellToMap(int32_t /*x*/, int32_t /*y*/) { return {}; }

  // ---- what the main form's input routing asks and hands on
  virtual void PillarRelease(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}  // TPillarManage.WorldLeftUp
  virtual bool IsHousePillar(const widgets::TQo_GrBasic* /*widget*/) { return false; }
  // The dragged furniture item (making code 0) previewed at the map point.
  virtual void PreviewDraggedFurniture(int32_t /*x*/, int32_t /*y*/) {}
  // ---- what the making windows ask of the house (crafting): the utensil in
  // use (CurrentUtensil) as an item and as its home furniture record; the
  // utensil manager's free production job (0: all five in use), its selected
  // job, whether its abandon question is open and its two answers to the
  // continue-making question (TUtensilManage.ContinueMaking,
  // AskAbandonMaking); the home's furniture (TWY_FurnitureMng): the record
  // of an item (0 none), a piece of an item within some cells of a record,
  // something standing on a record, and the records as the material count
  // reads them with the home's count of pieces; the home computer's start
  // with a maker (VX_ComputerForm.StartWithMaker) and its hide. The
  // production jobs themselves are MakingJobAt (housing_utensils.h).
  struct MakingPiece {
    uint16_t ItemId = 0;
    bool StoredInside = false, Flagged = false, ThingOnTop = false, StoresSomething = false;
  };
  virtual uint16_t CurrentUtensilItem() { return 0; }
  virtual uint16_t CurrentUtensilRecord() { return 0; }
  virtual int32_t FreeJobSlot() { return 0; }
  virtual int32_t SelectedMakingJob() { return 0; }
  virtual void SelectMakingJob(int32_t /*job*/) {}
  virtual bool AbandonQuestionOpen() { return false; }
  virtual void ContinueMaking() {}
  virtual void AskAbandonMaking() {}
  virtual uint16_t FindFurniture(uint16_t /*itemId*/) { return 0; }
  virtual bool FurnitureNear(uint16_t /*record*/, uint16_t /*itemId*/, int32_t /*cells*/) { return false; }
  virtual bool FurnitureHasThingOnTop(uint16_t /*record*/) { return false; }
  // Records 1..130 (element 0 unused); the number of pieces the home holds.
  virtual int32_t MakingPieces(std::span<MakingPiece> /*records*/) { return 0; }
  virtual void StartComputerMaking(uint8_t /*makerRow*/, uint32_t /*makerNpcId*/) {}
  virtual void HideComputerWindow() {}
};

using HousingSeams = base::ServiceList<Housing>;

}  // namespace seams
