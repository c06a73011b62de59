#pragma once
// Homes, furniture, pillars, utensils and inns.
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
  // The utensil manager names a player other than the local one and that
  // player's entry in the table of other players uses this utensil.
  virtual bool NamedPlayerUsesUtensil(uint16_t /*utensilId*/) { return false; }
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

  // The house's bed window, refreshed when it is shown.
  virtual void RefreshBedWindow() {}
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
  // The night's rest begins: the answer window's two rest flags, which draw
  // the rest overlay each frame. True when the rest's screen change will run
  // and release the receive hold; without it the queue is not held.
  virtual bool StartInnRest() { return false; }

  // ---- what the utensil requests (group 62) carry: the utensil manager's
  // pending request and the values the utensil windows set before they send
  struct UtensilRequest {
    uint16_t Target = 0;                      // ReqTarget: a utensil or slot number
    int32_t CellX = 0, CellY = 0, CellZ = 0;  // ReqCell
    uint8_t Turn = 0;                         // ReqTurn
    uint16_t Value = 0;                       // ReqValue: an item id or an amount
    uint8_t Count = 0;                        // ReqCount
    uint8_t Service = 0, ServiceArg = 0;      // ReqService, ReqServiceArg
    // The utensil id of CurrentUtensil's slot, the television near the
    // player (0 none) and the television's service code.
    uint16_t CurrentUtensilId = 0;
    uint16_t NearTv = 0;
    uint8_t TvService = 0;
    uint32_t HouseOwnerId = 0;
    uint16_t ClickedUtensilId = 0;  // the utensil clicked (14, 51, 55)
    uint16_t Entry = 0;             // the stall (22) or vending-machine (25) entry chosen
    uint16_t RetainedNumber = 0;    // the retained-furniture window's number (13)
    // The garage window's action (7..9, 12): bag slot, grid cell, garage.
    uint8_t GarageBagSlot = 0, GarageColumn = 0, GarageRow = 0;
    uint16_t GarageNumber = 0;
    // A furniture stall purchase (23, 26, 59; 59 carries the entry's value
    // in Price and no item id).
    uint16_t StallSlot = 0;
    uint8_t StallCount = 0;
    uint16_t StallItemId = 0;
    uint32_t StallPrice = 0;
    uint8_t RoleWindowSlot = 0;          // the role window's selected slot (34)
    std::string DoorPlate;               // empty: the plate is cleared (45)
    std::array<uint8_t, 3> IceBox = {};  // the ice box window's bytes (52)
    uint8_t PianoKey = 0;
    uint32_t Track = 0;  // the music centre's track and its title (61)
    std::string TrackTitle;
    // What the stall, capsule machine, cupboard, bed, car case, apron and
    // stall case windows prepared just before they asked.
    std::string WindowText;
  };
  virtual UtensilRequest PendingUtensilRequest() { return {}; }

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
  // TUtensilManage: the house owner id; a job of the player runs
  // (FindMakingJob (0) non-zero); the question that walking pauses the job,
  // unless the manager already asks.
  virtual uint32_t HouseOwnerId() { return 0; }
  // The kind word of the utensil the player uses (39100 and 39105 train
  // partners); 0 none.
  virtual uint16_t UsedUtensilKind() { return 0; }
  // When the manager asks nothing: its selected job := FindMakingJob (0) and
  // the four-answer question whether to pause the making, with the
  // manager's four handlers and "btn_Abort_1" on its close button.
  virtual void AskPauseMaking() {}
  virtual bool PlayerJobRunning() { return false; }
  virtual void AskWalkPausesJob() {}
  // The piano window: visible; a key played (codes below 256); the window as
  // a widget to focus; the key-held flag cleared.
  virtual bool PianoShown() { return false; }
  virtual void PianoKeyDown(uint16_t /*key*/) {}
  virtual widgets::TQo_GrBasic* PianoWidget() { return nullptr; }
  virtual void PianoKeyUp() {}
  // The piano stops playing when the player walks away or leaves the piano
  // (his PlayingPiano flag is the player's own).
  virtual void StopPiano() {}
  // ---- what the scene draw list reads of the utensils and cabins
  // A placed utensil slot 1..130: its map y, state byte, item id and the
  // floor of its furniture record.
  struct UtensilPlace {
    int32_t MapY = 0;
    uint8_t State = 0;
    uint16_t ItemId = 0;
    uint8_t Floor = 1;
    int32_t MapX = 0;
    // The number its picture is named by; its parity picks a seat's side.
    int32_t PictureNumber = 0;
  };
  // The vehicle case (TUseCarCaseForm): its first free place (0 full) and
  // the request that stores the bag slot's vehicle there.
  virtual int32_t UtensilCount() { return 0; }
  // TUtensilManage.NthUtensilSlot and IndexOfUtensil; 0 none.
  virtual int32_t NthUtensilSlot(int32_t /*n*/) { return 0; }
  virtual int32_t UtensilSlotOf(int32_t /*furnitureIndex*/) { return 0; }
  virtual std::optional<UtensilPlace> Utensil(int32_t /*slot*/) { return std::nullopt; }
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
  // TUtensilManage.IndexOfUtensil of a utensil id: the placed utensil's map
  // point and size, where a seated player keeps its seat; an id that is not
  // placed answers the manager's spare record 0.
  struct UtensilArea {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    uint16_t ItemId = 0;  // the item the utensil is
  };
  virtual UtensilArea UtensilAreaOf(uint16_t /*utensilId*/) { return {}; }

  // ---- what the player's making panel and mark list read and reset
  // The utensil manager's making job 1..5; none for another number.
  struct MakingJob {
    uint8_t Active = 0;
    uint32_t MakerId = 0;
    uint16_t ProductId = 0;
    uint16_t Variant = 0;  // the formula variant
    uint32_t DoneMs = 0;   // milliseconds already done
    uint8_t Quantity = 0;
  };
  virtual std::optional<MakingJob> MakingJobAt(int32_t /*job*/) { return std::nullopt; }
  // TZK_MaidManager.Reset: the maid menu forgets its state after a mark list.
  virtual void ResetMaid() {}
  // The developer panel's button: the furniture adjusting window (TWY_FurAdjust).
  virtual void ShowFurnitureAdjust() {}
  // The inn manager's current partner row, written by a partner joining.
  virtual void SetInnCurrentRow(uint8_t /*row*/) {}
  // TWy_InnForm.RefreshPartnerLists while the inn window is shown.
  virtual void RefreshInnPartnerLists() {}
  // TUtensilManage: the player is busy with a placed utensil (a click on
  // one started its use); requests of the manager wait for answers; the
  // pending job := its first running making job (the tent question).
  virtual bool PlayerUtensilBusy() { return false; }
  virtual bool UtensilRequestPending() { return false; }
  virtual void HoldRunningMakingJob() {}
  // The utensil manager's recycle: its source (0 carried bag, 1 warehouse),
  // the pending count, and the confirmation's yes handler.
  virtual uint8_t RecycleSource() { return 0; }
  virtual void SetRecycleCount(uint16_t /*count*/) {}
  virtual void ConfirmRecycle() {}
  // The warehouse window belongs to a placed utensil of another house zone
  // than the player's.
  virtual bool WarehouseInOtherZone() { return false; }
  // TVX_SellEggMachineForm: the first free machine slot 1..10 (0 full), a
  // machine slot filled, the machine's utensil selling, PutIn (62/31).
  virtual int32_t CapsuleFreeSlot() { return 0; }
  virtual bool CapsuleSlotFilled(int32_t /*slot*/) { return false; }
  virtual bool CapsuleSelling() { return false; }
  virtual void CapsulePutIn(uint8_t /*bagSlot*/, uint8_t /*machineSlot*/) {}
};

}  // namespace seams
