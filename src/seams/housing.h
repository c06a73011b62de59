#pragma once
// Homes, furniture, pillars, cabins and inns. The utensils are in
// housing_utensils.h.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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
  // The cabins and towns of the scene left; the special-floor holder, made once.
  virtual void ClearCabinsAndTowns() {}
  virtual void CreateSpecialFloorHolder() {}
  // The pillar manager's mode byte (0 no edit, 2 confirm on right release).
  virtual uint8_t PillarMode() { return 0; }
  virtual void SetPillarMode(uint8_t /*mode*/) {}
  virtual void PillarRightPress(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void PillarConfirm() {}
  virtual std::optional<uint32_t> CampRecordId() { return std::nullopt; }
  virtual void PlaceFurnitureGrid(bool /*secondOrigin*/) {}
  virtual bool HomeOwnedByLocalPlayer() { return false; }
  // The item id of the home furniture record 1..130; 0 for none.
  virtual uint16_t FurnitureItem(uint16_t /*number*/) { return 0; }
  // The local player's furniture grid (the building grid with buildings)
  // searches from one map point to another: the waypoints in map pixels, at
  // most path.size(); the count, 0 when there is no path.
  virtual int32_t GridPath(bool /*buildings*/, TPoint /*from*/, TPoint /*to*/, std::span<TPoint> /*path*/) { return 0; }
  // The local player's placed building record 0..100: its current durability
  // and the building table's durability at its kind and level.
  virtual std::optional<std::pair<int32_t, int32_t>> BuildingDurability(int32_t /*record*/) { return std::nullopt; }
  virtual void HideFurnitureButton() {}
  // ---- the house's production (TUtensilManage): the item made in production
  // slot 1..5 (0 none), and the quick-finish question.
  virtual uint16_t ProductionItem(int32_t /*slot*/) { return 0; }
  virtual void AskQuickFinish() {}

  // The house's bed window, refreshed when it is shown.
  virtual void RefreshBedWindow() {}
  // The bed the bed window shows: the partner number (0..6 when well formed)
  // its entry for a panel slot keeps, and that partner's 120-byte stored
  // record; none without a bed.
  virtual std::optional<uint8_t> BedPartnerNumber(uint8_t /*slot*/) { return std::nullopt; }
  virtual std::optional<std::array<uint8_t, 120>> BedPartnerRecord(uint8_t /*number*/) { return std::nullopt; }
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
  // The input bar's new-mail icon: the house mailbox reading window opens its
  // first letter when it holds any (false otherwise); its unread letters; the
  // house mailbox window shown when its ready mark is set.
  virtual bool OpenHouseMailLetters() { return false; }
  virtual int32_t UnreadHouseMailCount() { return 0; }
  virtual void ShowReadyHouseMailbox() {}
  // ---- the inn
  // The night's rest begins: the answer window's two rest flags, which draw
  // the rest overlay each frame. True when the rest's screen change will run
  // and release the receive hold; without it the queue is not held.
  virtual bool StartInnRest() { return false; }

  // ---- what the maid requests carry: the maid menu's service choice and
  // its payload
  virtual uint8_t MaidServiceByte() { return 0; }
  virtual std::string MaidServiceText() { return {}; }

  // ---- what the main form's input routing asks and hands on
  virtual bool MaidBusy() { return false; }
  // The right click on a selected tent the player pitched, carries the item
  // of and owns: taken back (23-group camp request) or, while producing, the
  // question; true when it ran (the event ends).
  virtual bool TakeBackSelectedTent() { return false; }
  virtual void PillarRelease(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}  // TPillarManage.Release
  virtual bool IsHousePillar(const widgets::TQo_GrBasic* /*widget*/) { return false; }
  // The dragged furniture item (making code 0) previewed at the map point.
  virtual void PreviewDraggedFurniture(int32_t /*x*/, int32_t /*y*/) {}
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
  // The special-floor item list clears itself (the player's scene reset).
  virtual void ClearSpecialFloorItems() {}
  // The special-floor list shown or hidden, and its object given the value,
  // the spot's map point and the scene (the special-floor spot message).
  virtual void SetSpecialFloorShown(bool /*shown*/) {}
  virtual void PlaceSpecialFloorSpot(uint16_t /*value*/, TPoint /*spot*/, uint16_t /*scene*/) {}

  // ---- what the player's mark list resets
  // TZK_MaidManager.Reset: the maid menu forgets its state after a mark list.
  virtual void ResetMaid() {}
  // The developer panel's button: the furniture adjusting window (TWY_FurAdjust).
  virtual void ShowFurnitureAdjust() {}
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
  // The inn manager's current partner row, written by a partner joining.
  virtual void SetInnCurrentRow(uint8_t /*row*/) {}
  // TWy_InnForm.RefreshPartnerLists while the inn window is shown.
  virtual void RefreshInnPartnerLists() {}
};

}  // namespace seams
