#pragma once
// Homes: selling and leisure (stalls, cases, the piano, the maid, the house
// mailbox, camps and cabins on field maps), as the folders below the
// housing reach them.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class HousingLeisure {
 public:
  static constexpr std::string_view kOwner = "housing";
  virtual ~HousingLeisure() = default;
  // The cabins and towns of the scene left.
  virtual void ClearCabinsAndTowns() {}
  // The item of the cabin the player last asked to enter (65/1); none before.
  virtual std::optional<uint32_t> CampRecordId() { return std::nullopt; }
  // ---- what the scene entry resets (the utensil stall's slots are the
  // trade window's, which the scene entry clears itself)
  virtual void ClearStallCase() {}

  // ---- what the maid requests carry: the maid menu's service choice and
  // its payload
  virtual uint8_t MaidServiceByte() { return 0; }
  virtual std::string MaidServiceText() { return {}; }
  // ---- what the main form's input routing asks and hands on
  virtual bool MaidBusy() { return false; }
  // TZK_MaidManager.Reset: the maid menu forgets its state after a mark list.
  virtual void ResetMaid() {}
  // The right click on a selected tent the player pitched, carries the item
  // of and owns: taken back (23-group camp request) or, while producing, the
  // question; true when it ran (the event ends).
  virtual bool TakeBackSelectedTent() { return false; }
  // The piano window: visible; a key played (codes below 256); the window as
  // a widget to focus; the key-held flag cleared.
  virtual bool PianoShown() { return false; }
  virtual void PianoKeyDown(uint16_t /*key*/) {}
  virtual widgets::TQo_GrBasic* PianoWidget() { return nullptr; }
  virtual void PianoKeyUp() {}
  // The piano stops playing when the player walks away or leaves the piano
  // (his PlayingPiano flag is the player's own).
  virtual void StopPiano() {}
  // ---- what the scene draw list reads of the cabins
  // A cabin slot 1..300: its id (36002, 36003) and map y; TWy_Camp.Draw and DrawLabel.
  struct CabinPlace {
    uint16_t Id = 0;
    int32_t MapY = 0;
    uint32_t OwnerId = 0;
  };
  virtual std::optional<CabinPlace> Cabin(int32_t /*slot*/) { return std::nullopt; }
  // No cabin sits past this slot, so a walk over the slots may stop there.
  virtual int32_t CabinSlotsInUse() { return std::numeric_limits<int32_t>::max(); }
  virtual void DrawCabin(int32_t /*slot*/) {}
  virtual void DrawCabinLabel(int32_t /*slot*/) {}
  // A click on a cabin: Picked on the cabins, and the cabin manager's entry.
  virtual void ClearCabinPicks() {}
  virtual void MarkCabinPicked(int32_t /*slot*/) {}
  virtual void EnterCabin(uint32_t /*ownerId*/, uint16_t /*cabinId*/) {}
  // A cabin style item used from the carried bag: the style window asks the
  // server for set 1 (item 34022) or 2 (34160).
  virtual void RequestCabinStyle(uint8_t /*bagSlot*/, uint8_t /*set*/) {}

  // ---- what the item windows ask of the camps, the maid, the cases, the
  // stalls and the vending machine
  // A placed camp recalled from an extra bag: the camp manager keeps the
  // item's shared slot as its pending slot and sends 65/2; while a making job
  // runs, the tent question with the utensil manager's handlers instead.
  virtual void RecallCamp(uint8_t /*sharedSlot*/) {}
  virtual void AskRecallTent() {}
  // TZK_MaidManager: the item bank was opened by the maid.
  virtual bool BankOpenedByMaid() { return false; }
  virtual int32_t CarCaseFreeSlot() { return 0; }  // TUseCarCaseForm
  // The item pack's contract reply: the car case window's state byte while
  // it is shown.
  virtual void SetCarCaseState(uint8_t /*state*/) {}
  virtual void CarCasePutIn(uint8_t /*bagSlot*/, uint8_t /*slot*/) {}
  virtual void IceBoxPutIn(uint8_t /*bagSlot*/, uint8_t /*slot*/) {}
  virtual void StallCasePutIn(uint8_t /*bagSlot*/) {}
  // TVX_VendingmachineForm while it is shown: the machine's utensil id and
  // item, the window's screen top, and which of its rows 1..5 are filled.
  struct VendingMachine {
    uint16_t UtensilId = 0;
    uint16_t ItemId = 0;
    int32_t Top = 0;
    std::array<bool, 6> RowFilled = {};
  };
  virtual std::optional<VendingMachine> ShownVendingMachine() { return std::nullopt; }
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
  // ---- what the player's 23/160 handler hands on: the fish tank's replies
  // (every action but the special-floor spot), the whole body; a reply cut
  // short faults.
  virtual void FishTankAction(std::string_view /*body*/) {}
};

}  // namespace seams
