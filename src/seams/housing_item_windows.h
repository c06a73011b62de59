#pragma once
// Homes: what the item windows ask of the house's windows and managers (the
// furniture store, the storage pieces that take dropped bag items, the
// bookcase and book desk, and the furniture a bag item places on the floor
// or recycles). Camps, the maid, the cases, stalls and the vending machine
// are in housing_leisure.h.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class HousingItemWindows {
 public:
  static constexpr std::string_view kOwner = "housing";
  virtual ~HousingItemWindows() = default;
  // A copy of the house's furniture records has a free one (the withdrawal
  // area's room check for furniture).
  virtual bool FurnitureRecordFree() { return false; }
  // How many of the house's furniture records are free (the mall's room
  // check takes one for each furniture entry of the cart).
  virtual int32_t FreeFurnitureRecords() { return 0; }
  // ---- bag items dropped on the house windows' slots (slot numbers 1..)
  virtual void BookPutIn(bool /*desk*/, uint8_t /*bagSlot*/, uint8_t /*slot*/) {}  // bookcase, book desk
  virtual int32_t CupboardFreeSlot() { return 0; }
  virtual void CupboardPutIn(uint8_t /*bagSlot*/, uint8_t /*slot*/) {}
  // The bookcase or book-desk window shows book `itemId` in slot 1..10.
  virtual void ShowBookSlot(bool /*desk*/, uint8_t /*slot*/, uint16_t /*itemId*/) {}

  // TUtensilManage.HasCupboardRoom: fewer than 41 stored furniture records.
  virtual bool CupboardHasRoom() { return false; }
  // ---- bag items dropped on a recycling machine or the floor of the own house
  // The utensil manager's recycle state: the machine, count 1, whether the
  // item comes from the warehouse (its source 1) or the carried bag (0), and
  // its cell there.
  virtual void BeginRecycle(uint16_t /*utensilId*/, bool /*fromWarehouse*/, uint8_t /*cell*/) {}
  // The utensil manager's pending placement (TUtensilManage.ResetPending,
  // then the pending slot), its placement cell and its furniture kind.
  virtual void ResetPendingPlacement(uint8_t /*bagSlot*/) {}
  virtual std::array<int32_t, 3> PlacementCell() { return {}; }
  virtual void SetPlacementCell(int32_t /*x*/, int32_t /*y*/, int32_t /*layer*/) {}
  virtual void SetPlacementKind(uint8_t /*kind*/) {}
  // TWY_FurnitureMng: the cursor's house cell; FindFreeSlot (1..130, 0 when
  // all are used); TestPlacement of a placement record (item id, house zone,
  // furniture kind) at a cell: true when the furniture cannot stand there.
  virtual TPoint FurnitureCursorCell() { return {}; }
  virtual int32_t FreeFurnitureRecord() { return 0; }
  virtual bool FurnitureBlocked(std::array<int32_t, 3> /*cell*/, uint16_t /*itemId*/, uint8_t /*zone*/,
                                uint8_t /*kind*/) {
    return true;
  }
  // The pillar grid's highlight bytes of the player's house zone cleared.
  virtual void ClearPillarHighlights() {}
};

using HousingItemWindowSeams = base::ServiceList<HousingItemWindows>;

}  // namespace seams
