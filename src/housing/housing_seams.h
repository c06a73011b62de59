/*
 * Answers six housing interfaces with one object by passing their calls on to a single THousing.
 * The inline answers read or change the house's parts, such as utensils, pillars, jobs, maid and
 * camps, and keep nothing of their own, so what is changed through one interface is seen through
 * the others at once. Some requests are spread over setters and a closing call without arguments,
 * and there the setters have to run first. After the class come the functions that install the
 * object, hook message handlers to a connection and add the frame steps.
 */
#pragma once
// The housing owner's answers to the folders below it: the local player's
// grids and the utensils of the house he is in.
#include <functional>
#include <memory>

#include "base/service.h"
#include "housing/housing_owner.h"
#include "seams/housing.h"
#include "seams/housing_goods.h"
#include "seams/housing_item_windows.h"
#include "seams/housing_leisure.h"
#include "seams/housing_room.h"
#include "seams/housing_utensils.h"

namespace net {
// Named only, because this header takes it by reference; code that calls its methods needs the
// full definition.
class TFConnect;
}

namespace media {
class TFrameSteps;
}
namespace widgets {
class TQo_HInputDevice;
}

namespace housing {

// The six bases share one House member. PendingJob shows the effect: the making windows write it
// through seams::Housing, and HoldRunningMakingJob writes the same field through
// seams::HousingUtensils.
class THousingServices : public seams::Housing,
                         public seams::HouseRoom,
                         public seams::HousingUtensils,
                         public seams::HousingGoods,
                         public seams::HousingItemWindows,
                         public seams::HousingLeisure {
 public:
  // Explicit, so that a bare THousingLinks is never turned into a whole second house by an
  // implicit conversion.
  explicit THousingServices(THousingLinks links);

  // ---- seams::Housing
  void RenewFurnitureGrid(const seams::TFurnitureGridPlan& plan) override { House.RenewFurnitureGrid(plan); }
  void PlaceFurnitureGrid(bool secondOrigin) override { House.PlaceFurnitureGrid(secondOrigin); }
  // The path is written into the caller's own buffer, whose length travels with the span; the
  // buffer has to stay alive for the call.
  int32_t GridPath(bool buildings, TPoint from, TPoint to, std::span<TPoint> path) override {
    return House.GridPath(buildings, from, to, path);
  }
  uint16_t FurnitureItem(uint16_t number) override;
  bool HomeOwnedByLocalPlayer() override { return House.Utensils.IsOwner(); }
  void ResetUtensils(uint32_t ownerId) override { House.Utensils.ResetForGameEntry(ownerId); }
  uint8_t PillarMode() override { return House.Pillars.EditMode; }
  void SetPillarMode(uint8_t mode) override { House.Pillars.SetEditMode(mode); }
  void ClearPillars() override { House.Pillars.ClearAll(); }
  // The building grid's projection of a city cell 0..1000; (-1, -1) else.
  TPoint CityCellToMap(int32_t x, int32_t y) override;
  // Where the press landed and the shift state play no part: a right press puts the pillars into
  // edit mode 2 through the same setter that SetPillarMode uses, so PillarMode reads the change
  // back.
  void PillarRightPress(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) override { House.Pillars.SetEditMode(2); }
  // Unlike the right press, the release needs its position, which goes on unchanged; only the
  // shift state is dropped.
  void PillarRelease(uint8_t /*shift*/, int32_t x, int32_t y) override { House.Pillars.WorldLeftUp(x, y); }
  bool IsHousePillar(const widgets::TQo_GrBasic* widget) override { return House.Pillars.IsPillar(widget); }
  // ---- what the making windows ask
  uint16_t CurrentUtensilItem() override;
  uint16_t CurrentUtensilRecord() override;
  int32_t FreeJobSlot() override { return House.Jobs.FreeJobIndex(); }
  int32_t SelectedMakingJob() override { return House.Jobs.PendingJob; }
  // Only the low byte is kept: job 3 stays 3, while 256 becomes 0 and -1 becomes 255. Callers have
  // to pass a job index that fits a byte if SelectedMakingJob is to return the same number.
  void SelectMakingJob(int32_t job) override { House.Jobs.PendingJob = static_cast<uint8_t>(job & 0xFF); }
  // Reads the same counter as UtensilRequestPending, so the two interfaces cannot disagree about
  // an open question.
  bool AbandonQuestionOpen() override { return House.Jobs.GiveUpCount != 0; }
  void ContinueMaking() override { House.Jobs.OpenMakingWindow(); }
  void AskAbandonMaking() override { House.Jobs.AskGiveUpMaking(); }
  uint16_t FindFurniture(uint16_t itemId) override;
  // A piece of that item within the Manhattan distance of the record's piece.
  bool FurnitureNear(uint16_t record, uint16_t itemId, int32_t cells) override;
  bool FurnitureHasThingOnTop(uint16_t record) override;
  int32_t MakingPieces(std::span<MakingPiece> records) override;
  // The partner making window's pick while the computer schedules: its next
  // job starts with that maker, and the computer window closes.
  void StartComputerMaking(uint8_t makerRow, uint32_t makerNpcId) override;
  void HideComputerWindow() override;

  // ---- seams::HouseRoom
  std::optional<Furniture> FurnitureRecord(int32_t index) override;
  int32_t FurnitureAt(int32_t x, int32_t y, int32_t z, uint8_t room) override;
  TPoint ScreenToCell(int32_t mapX, int32_t mapY, int32_t layer) override;
  TPoint CellToScreen(int32_t x, int32_t y, int32_t layer) override;
  TPoint LocalHouseCell() override;
  TRect RoomRect(uint8_t room) override;
  void SetRoomRect(uint8_t room, TRect rect) override;
  TRect ZoneRect(int32_t zone) override { return FurnitureZoneRect(zone); }
  // The argument order changes here: the interface takes the room first and the cell second, the
  // helper wants x, y and then the room. All are plain integers there, so a swap would compile.
  int32_t ZoneOfCell(uint8_t room, TPoint cell) override { return ZoneKindOfCell(cell.X, cell.Y, room); }
  // An empty optional means there is no room to report, which differs from a room numbered 0; test
  // it before reading the value.
  std::optional<uint8_t> UtensilRoom(int32_t slot) override;
  // The drawn marks belong to the utensil manager. This query and MarkUtensilDrawn work on the
  // same slot number, and this object holds no copy that could go stale.
  bool UtensilDrawn(int32_t slot) override { return House.Utensils.Drawn(slot); }
  void MarkUtensilDrawn(int32_t slot) override { House.Utensils.MarkDrawn(slot); }
  void DrawUtensilPart(int32_t slot, int32_t i, int32_t j) override { House.Utensils.DrawUtensil(slot, i, j); }
  TPoint UtensilMapPoint(int32_t slot) override;
  void DrawUtensilSecondPicture(int32_t slot, int32_t x, int32_t y, TRect source) override;
  void DrawExhibit(int32_t x, int32_t y, uint8_t percent) override {
    House.Utensils.Exhibit().DrawProgress(x, y, percent);
  }
  // Returned by value: changing the five items in the result leaves the house's own array as it
  // was.
  std::array<uint16_t, 5> WallItems() override { return House.Utensils.WallEdgeItems; }
  void SetWallPictures(int32_t first, int32_t second) override;
  bool PillarPresent(uint8_t room, int32_t px, int32_t py) override;
  // Sets the flag directly and touches no single pillar; SetSeeThrough is the call that names one
  // by room and position.
  void ClearSeeThrough() override { House.Pillars.SeeThroughOn = 0; }
  // A pillar is addressed by room, px and py throughout this group, so these three have to be
  // passed in the same meaning to the hit, hover, see-through and draw calls.
  void PlacePillar(uint8_t room, int32_t px, int32_t py, TPoint viewOrigin) override;
  bool PillarHit(uint8_t room, int32_t px, int32_t py, TPoint point) override;
  bool PillarHovered(uint8_t room, int32_t px, int32_t py) override;
  void SetPillarHovered(uint8_t room, int32_t px, int32_t py, bool on) override;
  bool PillarFramePass(uint8_t room, int32_t px, int32_t py) override {
    return House.Pillars.PillarFramePass(room, px, py);
  }
  void SetSeeThrough(uint8_t room, int32_t px, int32_t py, bool on) override;
  void DrawPillar(uint8_t room, int32_t px, int32_t py) override;
  bool HasWallOpening(int32_t zone) override { return House.Pillars.HasWallOpening(zone); }
  // Three coordinates or nothing. DrawPlacingPreview takes no cell, so a caller that needs to know
  // where the preview stands has to ask here.
  std::optional<std::array<int32_t, 3>> PlacingPreviewCell() override;
  void DrawPlacingPreview() override { House.Pillars.DrawGhost(); }
  std::optional<DraggedUtensil> DraggedUtensilCell() override;
  void DrawDraggedPart(int32_t i, int32_t j) override;
  void UpdateRoomUtensils() override;
  void DrawHoverInfo() override;

  // ---- seams::HousingUtensils
  uint32_t HouseOwnerId() override { return House.Utensils.HouseOwnerId; }
  // The utensil manager names the house's owner: another player, in view.
  bool NamedPlayerUsesUtensil(uint16_t utensilId) override;
  // The give-up question is the one a second question must not stack on.
  bool UtensilRequestPending() override { return House.Jobs.GiveUpCount != 0; }
  int32_t UtensilCount() override { return House.Utensils.PlacedCount; }
  // Turns an ordinal among the placed utensils into a slot number. The two are different numbers:
  // an ordinal must not be handed to calls that expect a slot, such as Utensil or UtensilDrawn.
  int32_t NthUtensilSlot(int32_t n) override { return House.Utensils.NthPlacedSlot(n); }
  int32_t UtensilSlotOf(int32_t furnitureIndex) override;
  std::optional<UtensilPlace> Utensil(int32_t slot) override;
  UtensilArea UtensilAreaOf(uint16_t utensilId) override;
  UtensilRequest PendingUtensilRequest() override;
  // FindMakingJob(0) answers with a job index, and 0 stands for no job found.
  bool PlayerJobRunning() override { return House.Jobs.FindMakingJob(0) != 0; }
  void AskPauseMaking() override { House.Jobs.AskPauseMaking(); }
  void AskWalkPausesJob() override { House.Jobs.AskWalkPausesMaking(); }
  // Copies the running job's index into PendingJob, where SelectedMakingJob finds it. With no job
  // running this stores 0 and so clears an earlier selection.
  void HoldRunningMakingJob() override { House.Jobs.PendingJob = static_cast<uint8_t>(House.Jobs.FindMakingJob(0)); }
  std::optional<MakingJob> MakingJobAt(int32_t job) override;
  int32_t CapsuleFreeSlot() override;
  bool CapsuleSlotFilled(int32_t slot) override;
  bool CapsuleSelling() override;
  void CapsulePutIn(uint8_t bagSlot, uint8_t machineSlot) override;
  // Reduces the pending target to a yes or no: 1 gives 1, and other values, 2 for instance, give
  // 0.
  uint8_t RecycleSource() override { return static_cast<uint8_t>(House.Utensils.PendingTarget == 1 ? 1 : 0); }
  // Only stores the count. ConfirmRecycle passes no arguments, so the count has to be set before
  // it is called.
  void SetRecycleCount(uint16_t count) override { House.Utensils.PendingCount = count; }
  void ConfirmRecycle() override { House.Utensils.RecycleToGrid(); }
  bool WarehouseInOtherZone() override;
  uint16_t UsedUtensilKind() override;

  // ---- seams::HousingGoods
  uint16_t ProductionItem(int32_t slot) override;
  void AskQuickFinish() override { House.Jobs.AskFinishNow(); }
  void ShowFurnitureAdjust() override;
  void CreateFurnitureDrawing(const std::string& gridPicture) override;
  void PointDrawingAtFurniture() override;
  void PointDrawingAtBuildings() override;
  void CreateSpecialFloorHolder() override { CreateSpecialFloorItem(House); }
  void HideFurnitureButton() override;
  void RefreshBedWindow() override;
  std::optional<uint8_t> BedPartnerNumber(uint8_t slot) override;
  // The 120 bytes are a copy, so edits to them do not reach the bed. An empty optional is a
  // different answer from a record full of zeros.
  std::optional<std::array<uint8_t, 120>> BedPartnerRecord(uint8_t number) override;
  void ClearInnFlag() override;
  bool StartInnRest() override;
  bool InnResting() override;
  void ClearSpecialFloorItems() override;
  void SetSpecialFloorShown(bool shown) override;
  void PlaceSpecialFloorSpot(uint16_t value, TPoint spot, uint16_t scene) override;
  // The small lodging window reads this row while its take button blinks and leaves that carried
  // row unpainted; opening the window sets it back to 0.
  void SetInnCurrentRow(uint8_t row) override { House.Inn.CurrentRow = row; }
  void RefreshInnPartnerLists() override;
  std::string StoredPartnerName(uint8_t row) override;
  uint16_t StoredPartnerEquip(uint8_t row, uint8_t slot) override;
  void SetStoredPartnerEquip(uint8_t row, uint8_t slot, uint16_t id) override;

  // ---- seams::HousingItemWindows
  bool FurnitureRecordFree() override;
  int32_t FreeFurnitureRecords() override;
  void BookPutIn(bool desk, uint8_t bagSlot, uint8_t slot) override;
  int32_t CupboardFreeSlot() override;
  void CupboardPutIn(uint8_t bagSlot, uint8_t slot) override;
  void ShowBookSlot(bool desk, uint8_t slot, uint16_t itemId) override;
  bool CupboardHasRoom() override;
  void BeginRecycle(uint16_t utensilId, bool fromWarehouse, uint8_t cell) override;
  void ResetPendingPlacement(uint8_t bagSlot) override;
  std::array<int32_t, 3> PlacementCell() override;
  void SetPlacementCell(int32_t x, int32_t y, int32_t layer) override;
  // The interface calls the value a kind, but it is stored as the pending record's turned value.
  // Like the placement cell it belongs to the pending placement, not to a piece already standing.
  void SetPlacementKind(uint8_t kind) override { House.Utensils.PendingRecord.SetTurned(kind); }
  TPoint FurnitureCursorCell() override;
  int32_t FreeFurnitureRecord() override;
  bool FurnitureBlocked(std::array<int32_t, 3> cell, uint16_t itemId, uint8_t zone, uint8_t kind) override;
  void ClearPillarHighlights() override;

  // ---- seams::HousingLeisure: selling from the furniture and the cases
  void ClearStallCase() override;
  void IceBoxPutIn(uint8_t bagSlot, uint8_t slot) override;
  void StallCasePutIn(uint8_t bagSlot) override;
  std::optional<VendingMachine> ShownVendingMachine() override;
  void OfferStallItem(const StallItemOffer& offer) override;
  bool UtensilStallFull(uint16_t utensilId) override;
  int32_t CarCaseFreeSlot() override;
  void CarCasePutIn(uint8_t bagSlot, uint8_t slot) override;
  void SetCarCaseState(uint8_t state) override;
  // ---- seams::HousingLeisure: the piano
  bool PianoShown() override;
  void PianoKeyDown(uint16_t key) override;
  widgets::TQo_GrBasic* PianoWidget() override;
  void PianoKeyUp() override;
  void StopPiano() override;
  // ---- seams::HousingLeisure: the maid
  uint8_t MaidServiceByte() override { return House.Maid.ServiceByte(); }
  std::string MaidServiceText() override { return House.Maid.CostumeRequest; }
  bool MaidBusy() override { return House.Maid.Busy(); }
  void ResetMaid() override { House.Maid.Reset(); }
  // The same flag decides in TWy_InnForm::Hide whether closing the inn window answers the maid or
  // finishes a script step.
  bool BankOpenedByMaid() override { return House.Maid.FromMaid == 1; }
  // ---- seams::HousingLeisure: the cabins on field maps
  // A tent's item used while a job runs: its question first.
  void AskRecallTent() override { House.Jobs.AskTentPausesMaking(); }
  void ClearCabinsAndTowns() override { House.Camps.Clear(); }
  std::optional<uint32_t> CampRecordId() override;
  std::optional<CabinPlace> Cabin(int32_t slot) override;
  // Answers the highest slot, which is a loop bound and not a count: with slots 1 and 4 taken it
  // would be 4. Test each Cabin(slot) in such a loop, since its optional can be empty.
  int32_t CabinSlotsInUse() override { return House.Camps.HighestSlot(); }
  void DrawCabin(int32_t slot) override { House.Camps.Draw(slot); }
  void DrawCabinLabel(int32_t slot) override { House.Camps.DrawLabel(slot); }
  void ClearCabinPicks() override;
  void MarkCabinPicked(int32_t slot) override;
  void EnterCabin(uint32_t ownerId, uint16_t cabinId) override { House.Camps.RequestEnter(ownerId, cabinId); }
  // Uses the camp item straight away. AskRecallTent is the separate call that puts the question
  // first, so a caller with a running job has to choose between them.
  void RecallCamp(uint8_t sharedSlot) override { House.Camps.UseCampItem(sharedSlot); }
  bool TakeBackSelectedTent() override;
  void RequestCabinStyle(uint8_t bagSlot, uint8_t set) override;
  void FishTankAction(std::string_view body) override;

  // Held by value, so the house lives exactly as long as this object. The registration functions
  // below take a THousing by reference, and handlers that keep it depend on that lifetime.
  THousing House;
};

// Installs the housing seams and registers the utensil and house-zone
// handlers; the services live as long as the set.
THousingServices& InstallHousingSeams(base::ServiceSet& seams, net::TFConnect& connect, THousingLinks links);
// The handlers alone (tests drive them on a connection of their own).
void RegisterHousingMessages(net::TFConnect& connect, THousing& house);
// The cabins' answers of group 65 and the style window's 23/159.
void RegisterCampMessages(net::TFConnect& connect, THousing& house);

// The frame steps and answers this folder does.
void AddHousingFrameSteps(media::TFrameSteps& steps, std::function<widgets::TQo_HInputDevice&()> device);

}  // namespace housing
