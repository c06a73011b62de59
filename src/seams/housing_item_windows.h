#pragma once
// Homes, furniture and inns: what the item windows ask of the house's
// windows and managers (camps recalled from an extra bag, the maid's bank,
// the furniture store, the storage pieces that take dropped bag items and
// the bookcase and book desk).
#include <cstdint>
#include <string_view>

#include "base/service.h"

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
};

}  // namespace seams
