#pragma once
// Homes and furniture: the utensil manager (TUtensilManage) and its
// windows, the placed utensils, their making jobs and the requests of group
// 62 they prepare.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class HousingUtensils {
 public:
  static constexpr std::string_view kOwner = "housing";
  virtual ~HousingUtensils() = default;
  // The utensil manager names a player other than the local one and that
  // player's entry in the table of other players uses this utensil.
  virtual bool NamedPlayerUsesUtensil(uint16_t /*utensilId*/) { return false; }
  // TUtensilManage: the house owner id; a job of the player runs
  // (FindMakingJob (0) non-zero); the question that walking pauses the job,
  // unless the manager already asks.
  virtual uint32_t HouseOwnerId() { return 0; }
  // A scene change into a home: each of the utensil manager's three lists
  // still empty is built again.
  virtual void RebuildEmptyUtensilLists() {}
  // The kind word of the utensil the player uses (39100 and 39105 train
  // partners); 0 none.
  virtual uint16_t UsedUtensilKind() { return 0; }
  // When the manager asks nothing: its selected job := FindMakingJob (0) and
  // the four-answer question whether to pause the making, with the
  // manager's four handlers and "btn_Abort_1" on its close button.
  virtual void AskPauseMaking() {}
  virtual bool PlayerJobRunning() { return false; }
  virtual void AskWalkPausesJob() {}

  // ---- what the scene draw list reads of the utensils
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
  // TUtensilManage.IndexOfUtensil of a utensil id: the placed utensil's map
  // point and size, where a seated player keeps its seat; an id that is not
  // placed answers the manager's spare record 0.
  struct UtensilArea {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    uint16_t ItemId = 0;  // the item the utensil is
  };
  virtual UtensilArea UtensilAreaOf(uint16_t /*utensilId*/) { return {}; }

  // ---- what the player's making panel reads
  // The utensil manager's making job 1..5; none for another number.
  struct MakingJob {
    uint8_t Active = 0;
    uint32_t MakerId = 0;
    uint16_t ProductId = 0;
    uint16_t Variant = 0;  // the formula variant; jobs keep none, so 0
    uint32_t DoneMs = 0;   // milliseconds already done
    uint8_t Quantity = 0;  // the job's mode: products per batch
    uint16_t Workbench = 0;
  };
  virtual std::optional<MakingJob> MakingJobAt(int32_t /*job*/) { return std::nullopt; }

  // ---- what the item windows and their drops ask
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
};

}  // namespace seams
