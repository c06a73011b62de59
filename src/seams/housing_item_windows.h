#pragma once
// Homes, furniture and inns: what the item windows ask of the house's
// windows and managers (camps recalled from an extra bag, the maid's bank,
// the furniture store, the storage pieces that take dropped bag items and
// the bookcase and book desk).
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
  // A placed camp recalled from an extra bag: the camp manager keeps the
  // item's shared slot as its pending slot and sends 65/2; while a making job
  // runs, the tent question with the utensil manager's handlers instead.
  virtual void RecallCamp(uint8_t /*sharedSlot*/) {}
  virtual void AskRecallTent() {}
  // TZK_MaidManager: the item bank was opened by the maid.
  virtual bool BankOpenedByMaid() { return false; }
  // A copy of the house's furniture records has a free one (the withdrawal
  // area's room check for furniture).
  virtual bool FurnitureRecordFree() { return false; }
  // ---- bag items dropped on the house windows' slots (slot numbers 1..)
  virtual void BookPutIn(bool /*desk*/, uint8_t /*bagSlot*/, uint8_t /*slot*/) {}  // bookcase, book desk
  virtual int32_t CupboardFreeSlot() { return 0; }
  virtual void CupboardPutIn(uint8_t /*bagSlot*/, uint8_t /*slot*/) {}
  virtual int32_t CarCaseFreeSlot() { return 0; }  // TUseCarCaseForm
  virtual void CarCasePutIn(uint8_t /*bagSlot*/, uint8_t /*slot*/) {}
  virtual void IceBoxPutIn(uint8_t /*bagSlot*/, uint8_t /*slot*/) {}
  virtual void StallCasePutIn(uint8_t /*bagSlot*/) {}
  // The bookcase or book-desk window shows book `itemId` in slot 1..10.
  virtual void ShowBookSlot(bool /*desk*/, uint8_t /*slot*/, uint16_t /*itemId*/) {}

  // ---- bag items dropped on the vending machine, a furniture stall, a
  // recycling machine or the floor of the own house
  // TVX_VendingmachineForm while it is shown: the machine's utensil id and
  // item, the window's screen top, and which of its rows 1..5 are filled.
  struct VendingMachine {
    uint16_t UtensilId = 0;
    uint16_t ItemId = 0;
    int32_t Top = 0;
    std::array<bool, 6> RowFilled = {};
  };
  virtual std::optional<VendingMachine> ShownVendingMachine() { return std::nullopt; }
  // TUtensilManage.HasCupboardRoom: fewer than 41 stored furniture records.
  virtual bool CupboardHasRoom() { return false; }
  // TVX_StallItemInFurForm takes an item for sale and shows itself; a mode
  // of 0 leaves its mode as it was.
  struct StallItemOffer {
    uint8_t Row = 0;  // 1..5; 0 none
    uint16_t UtensilId = 0;
    uint16_t ItemId = 0;
    int32_t Count = 0;
    uint8_t BagSlot = 0;
    uint8_t Mode = 0;
    bool operator==(const StallItemOffer&) const = default;
  };
  virtual void OfferStallItem(const StallItemOffer& /*offer*/) {}
  // A placed furniture stall whose last-row byte and full flag are both set.
  virtual bool UtensilStallFull(uint16_t /*utensilId*/) { return false; }
  // The utensil manager's recycle state: the machine, count 1 and whether the
  // item comes from the warehouse (its source 1) or the carried bag (0).
  virtual void BeginRecycle(uint16_t /*utensilId*/, bool /*fromWarehouse*/) {}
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

}  // namespace seams
