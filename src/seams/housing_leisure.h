#pragma once
// Homes: selling and leisure (stalls, cases, the piano, the maid, the house
// mailbox, camps and cabins on field maps), as the folders below the
// housing reach them.
#include <cstdint>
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
  virtual std::optional<uint32_t> CampRecordId() { return std::nullopt; }
  // ---- what the scene entry resets
  virtual void ClearUtensilStall() {}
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
  virtual void DrawCabin(int32_t /*slot*/) {}
  virtual void DrawCabinLabel(int32_t /*slot*/) {}
  // A click on a cabin: Picked on the cabins, and the cabin manager's entry.
  virtual void ClearCabinPicks() {}
  virtual void MarkCabinPicked(int32_t /*slot*/) {}
  virtual void EnterCabin(uint32_t /*ownerId*/, uint16_t /*cabinId*/) {}
};

}  // namespace seams
