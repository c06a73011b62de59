/*
 * Carries out housing requests from the rest of the program by passing them to the managers, grids
 * and windows that hang on one shared House object. Most methods look up a grid, record or window,
 * and answer with an empty value or do nothing when it is absent, so callers need not know which
 * windows exist. InstallHousingSeams creates the services, publishes the house and then has
 * RegisterHousingMessages connect network messages to the managers. From then on replies change
 * the managers' state, and the methods here read that same state.
 */
#include "housing/housing_seams.h"

#include <algorithm>
#include <utility>

#include "actors/persons/human.h"
#include "events/event_entry.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/fish_tank/fish_forms.h"
#include "housing/furniture/retain_fur_form.h"
#include "housing/inns/bed_partner.h"
#include "housing/inns/inn_forms.h"
#include "housing/music/piano_form.h"
#include "housing/stalls/capsule_forms.h"
#include "housing/stalls/sale_forms.h"
#include "housing/utensils/actor_utensil_messages.h"
#include "housing/utensils/case_forms.h"
#include "housing/utensils/home_windows.h"
#include "housing/utensils/special_floor.h"
#include "housing/utensils/storage_forms.h"
#include "housing/utensils/training_reports.h"
#include "housing/utensils/vehicle_case_forms.h"
#include "items/item_objects.h"
#include "items/windows/garage_form.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/input_device.h"

namespace housing {

THousingServices::THousingServices(THousingLinks links) : House(std::move(links)) {}

bool THousingServices::NamedPlayerUsesUtensil(uint16_t utensilId) {
  const TUtensilManage& u = House.Utensils;
  // Id 0 is refused first, since it would otherwise match an owner whose work utensil number is 0.
  if (utensilId == 0 || u.HouseOwnerId == 0 || u.IsOwner()) return false;
  const actors::THuman* owner = u.HouseOwnerInView();
  return owner && owner->WorkUtensilNo == utensilId;
}

uint16_t THousingServices::FurnitureItem(uint16_t number) {
  TWY_FurnitureMng* grid = House.Furniture();
  const RecFurniture* record = grid ? grid->Record(number) : nullptr;
  // The result 0 stands for a missing grid, an unknown number and an empty record alike.
  return record ? record->ItemId() : 0;
}

TPoint THousingServices::CityCellToMap(int32_t x, int32_t y) {
  const TArchitectureMng* grid = House.Buildings();
  // Cells from 0 to 1000 inclusive are converted. {-1, -1} marks a refusal, because {0, 0} could
  // be a real point.
  if (!grid || x < 0 || x > 1000 || y < 0 || y > 1000) return {-1, -1};
  return grid->CellToScreen(x, y);
}

std::optional<seams::HouseRoom::Furniture> THousingServices::FurnitureRecord(int32_t index) {
  TWY_FurnitureMng* grid = House.Furniture();
  const RecFurniture* r = grid ? grid->Record(index) : nullptr;
  // A record with item id 0 is an empty place in the grid, so it is reported like a missing one.
  if (!r || r->ItemId() == 0) return std::nullopt;
  return Furniture{r->ItemId(), r->X(), r->Y(), static_cast<uint8_t>(r->Z()), r->Turned() != 0, r->Zone()};
}

int32_t THousingServices::FurnitureAt(int32_t x, int32_t y, int32_t z, uint8_t room) {
  TWY_FurnitureMng* grid = House.Furniture();
  return grid ? grid->FurnitureAtPoint({x, y, z}, room) : 0;
}

// The layer has no influence on the result; the cell follows from the map point alone, and its Z
// is dropped.
TPoint THousingServices::ScreenToCell(int32_t mapX, int32_t mapY, int32_t layer) {
  TWY_FurnitureMng* grid = House.Furniture();
  if (!grid) return {};
  const RecFurnitureCell c = grid->ScreenToCell({mapX, mapY});
  (void)layer;
  return {c.X, c.Y};
}

TPoint THousingServices::CellToScreen(int32_t x, int32_t y, int32_t layer) {
  TWY_FurnitureMng* grid = House.Furniture();
  return grid ? grid->CellToScreen({x, y, layer}) : TPoint{};
}

TPoint THousingServices::LocalHouseCell() {
  const RecFurnitureCell c = House.LocalCell();
  return {c.X, c.Y};
}

TRect THousingServices::RoomRect(uint8_t room) {
  TWY_FurnitureMng* grid = House.Furniture();
  return grid ? grid->ZoneRect(room) : TRect{};
}

void THousingServices::SetRoomRect(uint8_t room, TRect rect) {
  if (TWY_FurnitureMng* grid = House.Furniture()) grid->SetZoneRect(rect, room);
}

std::optional<uint8_t> THousingServices::UtensilRoom(int32_t slot) {
  // The slot leads to the utensil, whose UtensilId is the number of its furniture record; the room
  // is stored in that record. A break anywhere in the chain gives no value.
  const TGdUtensil* u = House.Utensils.Utensil(slot);
  TWY_FurnitureMng* grid = House.Furniture();
  if (!u || u->ItemId == 0 || !grid) return std::nullopt;
  const RecFurniture* r = grid->Record(u->UtensilId);
  return r ? std::optional<uint8_t>(r->Zone()) : std::nullopt;
}

TPoint THousingServices::UtensilMapPoint(int32_t slot) {
  const TGdUtensil* u = House.Utensils.Utensil(slot);
  return u ? TPoint{u->WorldX, u->WorldY} : TPoint{};
}

void THousingServices::DrawUtensilSecondPicture(int32_t slot, int32_t x, int32_t y, TRect source) {
  const TGdUtensil* u = House.Utensils.Utensil(slot);
  media::TQo_CachePicDB* pictures = House.Pictures();
  // A negative picture index means there is no second picture to draw.
  if (u && pictures && u->SecondPicture >= 0) pictures->DrawClipped(u->SecondPicture, x, y, source, 1, 0);
}

// Before the room is walked: the cabin's partition line and the coverings
// under everything, then the hover and the dragged piece's place (the
// coverings light the wall it found the frame before).
void THousingServices::UpdateRoomUtensils() {
  House.Pillars.DrawPartitionPillars();
  House.Utensils.DrawCoverings();
  House.Pillars.TrackMouse();
  House.Utensils.HoverPass();
  if (items::TItemObjects* objects = items::CurrentItemObjects()) objects->HouseDragPass();
}

std::optional<std::array<int32_t, 3>> THousingServices::PlacingPreviewCell() {
  const std::optional<RecFurnitureCell> cell = House.Pillars.GhostCell();
  if (!cell) return std::nullopt;
  return std::array<int32_t, 3>{cell->X, cell->Y, cell->Z};
}

std::optional<seams::HouseRoom::DraggedUtensil> THousingServices::DraggedUtensilCell() {
  const items::TQo_DragItem* drag = items::DragItem();
  // The source is asked for its ground utensil id just when it is one; a drag from another kind of
  // place counts as no dragged utensil.
  if (!drag || !drag->Visible || !drag->Source || drag->Source->GroundKind() != widgets::TGroundKind::GroundUtensil)
    return std::nullopt;
  return DraggedUtensil{drag->Source->GroundUtensilId(), drag->TargetCell.X, drag->TargetCell.Y,
                        drag->TargetCell.Layer};
}

void THousingServices::DrawDraggedPart(int32_t i, int32_t j) {
  if (items::TQo_DragItem* drag = items::DragItem()) drag->DrawDragged(i, j);
}

void THousingServices::DrawHoverInfo() {
  // Slots are counted from 1, because 0 is the answer for "no slot" in the lookups.
  for (int32_t s = 1; s <= kMaxFurniture; ++s)
    if (House.Utensils.Utensils[static_cast<size_t>(s)].Hovered) House.Utensils.DrawUtensilLabel(s);
  House.Utensils.DrawGoodsLabels();
  if (House.Drawing && House.OnHouseFloor())
    House.Drawing->Frame(House.ViewOrigin(), base::Service<seams::MainForm>().MainSurface());
}

void THousingServices::CreateFurnitureDrawing(const std::string& gridPicture) {
  // This replaces an earlier drawing. The new one receives the item table here but no grid, so
  // PointDrawingAtFurniture and PointDrawingAtBuildings have to follow.
  House.Drawing = std::make_unique<TWY_DrawFurniture>(House.Items());
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  // What is passed is whether the picture file exists; without a file system that is false.
  House.Drawing->LoadGridPicture(files && files->Exists(gridPicture));
}

void THousingServices::PointDrawingAtBuildings() {
  if (House.Drawing) House.Drawing->SetBuildingGrid(House.Buildings());
}

void THousingServices::HideFurnitureButton() {
  base::Service<seams::Hud>().SetFurnitureButtonShown(false);
  // The button is hidden in any case, the window just when it is showing.
  if (TWy_RetainFurForm* form = RetainFurForm(); form && form->Visible) form->Hide();
}

void THousingServices::RefreshBedWindow() {
  if (TVX_UseBedForm* bed = UseBedForm(); bed && bed->Visible) bed->Refresh();
}

std::optional<uint8_t> THousingServices::BedPartnerNumber(uint8_t slot) {
  const TVX_UseBedForm* bed = UseBedForm();
  // The bed is the one its window was last set to, so without that window there is no partner to
  // name. An index of 0 means the utensil is not known.
  const int32_t index = bed ? House.Utensils.IndexOfUtensil(bed->UtensilId) : 0;
  // Slots above 10 are refused before they can index the bed's cells.
  if (index == 0 || slot > 10) return std::nullopt;
  return House.Utensils.Utensils[static_cast<size_t>(index)].Cells[slot];
}

std::optional<std::array<uint8_t, 120>> THousingServices::BedPartnerRecord(uint8_t number) {
  // Records are numbered from 1 up to and including kBedRecords; one whose NPC id is 0 is empty
  // and gives no value.
  if (number < 1 || number > TUtensilManage::kBedRecords) return std::nullopt;
  const TUtensilManage::TBedRecord& r = House.Utensils.BedPartners[number];
  if (r.NpcId() == 0) return std::nullopt;
  return BedPartnerAsStored(r);
}

void THousingServices::ClearInnFlag() {
  if (TINNAnsForm* answer = InnAnsForm()) answer->EndRest();
}

bool THousingServices::StartInnRest() {
  TINNAnsForm* answer = InnAnsForm();
  return answer && answer->StartRest();
}

// The namespace qualifier is needed: the bare name would find this method again and recurse
// without end.
bool THousingServices::InnResting() { return housing::InnResting(); }

void THousingServices::ClearSpecialFloorItems() {
  if (House.SpecialFloor) House.SpecialFloor->ClearShown();
}

// The special-floor spot message speaks of the slot the player sees there.
void THousingServices::SetSpecialFloorShown(bool shown) {
  // The item exists from the first game entry on; before that the message has nothing to act on.
  TGdThingInSpecFloor* item = House.SpecialFloor.get();
  if (!item) return;
  (House.Utensils.HouseOwnerId == House.LocalId() ? item->OwnShown : item->OtherShown) = shown ? 1 : 0;
}

void THousingServices::PlaceSpecialFloorSpot(uint16_t value, TPoint spot, uint16_t /*scene*/) {
  TGdThingInSpecFloor* item = House.SpecialFloor.get();
  if (!item) return;
  // This is the same test as in SetSpecialFloorShown, so a spot and its shown flag land on the
  // same side, own or other, as long as the house owner stays the same between the two calls.
  if (House.Utensils.HouseOwnerId == House.LocalId()) {
    item->OwnItem = value, item->OwnX = spot.X, item->OwnY = spot.Y;
  } else {
    item->OtherItem = value, item->OtherX = spot.X, item->OtherY = spot.Y;
  }
}

void THousingServices::RefreshInnPartnerLists() {
  if (TWy_InnForm* inn = InnForm(); inn && inn->Visible) inn->RefreshPartnerLists();
}

namespace {
TStoredPartnerBytes* StoredRecord(player::TPlayer* me, uint8_t row) {
  // Row 0 is refused although the array has that element. The pointer leads into the player's own
  // list and is good just as long as the player object is.
  return me && row >= 1 && row < me->InnPartners.size() ? &me->InnPartners[row] : nullptr;
}
}  // namespace

std::string THousingServices::StoredPartnerName(uint8_t row) {
  TStoredPartnerBytes* r = StoredRecord(House.Player(), row);
  return r ? RecStoredPartner(*r).Name() : std::string();
}
uint16_t THousingServices::StoredPartnerEquip(uint8_t row, uint8_t slot) {
  TStoredPartnerBytes* r = StoredRecord(House.Player(), row);
  // Equipment is stored as two-byte words and slots count from 1, so slot 1 is read 2 bytes past
  // kEquip and slot 6 is read 12 bytes past it.
  return r && slot >= 1 && slot <= 6 ? RecStoredPartner(*r).U16(RecStoredPartner::kEquip + 2u * slot) : 0;
}
void THousingServices::SetStoredPartnerEquip(uint8_t row, uint8_t slot, uint16_t id) {
  // A bad row or slot is ignored without notice, so a write cannot reach the bytes around the six
  // equipment words.
  if (TStoredPartnerBytes* r = StoredRecord(House.Player(), row); r && slot >= 1 && slot <= 6)
    RecStoredPartner(*r).SetU16(RecStoredPartner::kEquip + 2u * slot, id);
}

// ---- seams::HousingItemWindows

bool THousingServices::FurnitureRecordFree() {
  TWY_FurnitureMng* grid = House.Furniture();
  // FindFreeSlot gives 0 when there is no free record, which is why records count from 1.
  return grid && grid->FindFreeSlot() != 0;
}

int32_t THousingServices::FreeFurnitureRecords() {
  const TWY_FurnitureMng* grid = House.Furniture();
  int32_t free = 0;
  // The grid is tested in the loop condition, so without one the loop does not start and the count
  // stays 0.
  for (int32_t slot = 1; grid && slot <= kMaxFurniture; ++slot)
    if (grid->Records[static_cast<size_t>(slot)].ItemId() == 0) ++free;
  return free;
}

void THousingServices::BookPutIn(bool desk, uint8_t bagSlot, uint8_t slot) {
  if (TVX_UseBookForm* form = UseBookForm(desk)) form->PutItem(bagSlot, slot);
}

int32_t THousingServices::CupboardFreeSlot() {
  TVX_UseCupboardForm* form = UseCupboardForm();
  // The result 0 means no free cell or no cupboard window; callers cannot tell the two apart.
  return form ? form->FirstFreeCell() : 0;
}

void THousingServices::CupboardPutIn(uint8_t bagSlot, uint8_t slot) {
  if (TVX_UseCupboardForm* form = UseCupboardForm()) form->PutItem(bagSlot, slot);
}

void THousingServices::ShowBookSlot(bool desk, uint8_t slot, uint16_t itemId) {
  if (TVX_UseBookForm* form = UseBookForm(desk)) form->SetCell(slot, itemId);
}

bool THousingServices::CupboardHasRoom() {
  // The cupboard table's records in use, not the stored furniture.
  constexpr int32_t kCupboardLimit = 41;
  int32_t used = 0;
  // Counting starts at element 1 and takes records with a utensil id. With 40 in use there is room
  // for one more; with 41 the answer is false.
  for (size_t n = 1; n < House.Utensils.CupboardItems.size(); ++n)
    if (House.Utensils.CupboardItems[n].UtensilId != 0) ++used;
  return used < kCupboardLimit;
}

void THousingServices::StartComputerMaking(uint8_t makerRow, uint32_t makerNpcId) {
  if (VX_ComputerForm* computer = ComputerForm()) computer->StartNextJob(makerRow, makerNpcId);
}

void THousingServices::HideComputerWindow() {
  if (VX_ComputerForm* computer = ComputerForm()) computer->Hide();
}

void THousingServices::BeginRecycle(uint16_t utensilId, bool fromWarehouse, uint8_t cell) {
  TUtensilManage& m = House.Utensils;
  // The general pending fields are borrowed here: the first id holds the cell, the second the
  // utensil, and the target tells warehouse (1) from elsewhere (0). PendingUtensilRequest later
  // hands out the two ids as Target and Value.
  m.PendingId1 = cell;
  m.PendingId2 = utensilId;
  m.PendingCount = 1;
  m.PendingTarget = fromWarehouse ? 1 : 0;
}

void THousingServices::ResetPendingPlacement(uint8_t bagSlot) {
  // The bag slot is written after the clearing so that it is not lost with the rest of the pending
  // state.
  House.Utensils.ClearPending();
  House.Utensils.PendingId1 = bagSlot;
}

std::array<int32_t, 3> THousingServices::PlacementCell() {
  // This is the cell that SetPlacementCell writes and that PendingUtensilRequest copies into the
  // request, so the three must keep using the same record.
  const RecFurniture& r = House.Utensils.PendingRecord;
  return {r.X(), r.Y(), r.Z()};
}

void THousingServices::SetPlacementCell(int32_t x, int32_t y, int32_t layer) {
  House.Utensils.PendingRecord.SetCell({x, y, layer});
}

TPoint THousingServices::FurnitureCursorCell() {
  TWY_FurnitureMng* grid = House.Furniture();
  widgets::TQo_HInputDevice* device = House.Device();
  if (!grid || !device) return {};
  // The mouse is measured from the window's corner and the grid works in map points, so the view
  // origin is added: a mouse at 300 with the view at 1200 asks for the cell at 1500.
  const TPoint m = device->GetMousePos(), view = House.ViewOrigin();
  const RecFurnitureCell c = grid->ScreenToCell({m.X + view.X, m.Y + view.Y});
  return {c.X, c.Y};
}

int32_t THousingServices::FreeFurnitureRecord() {
  TWY_FurnitureMng* grid = House.Furniture();
  return grid ? grid->FindFreeSlot() : 0;
}

bool THousingServices::FurnitureBlocked(std::array<int32_t, 3> cell, uint16_t itemId, uint8_t zone, uint8_t kind) {
  TWY_FurnitureMng* grid = House.Furniture();
  // Without a grid nothing can be placed, so the answer is blocked.
  if (!grid) return true;
  // A temporary record describes the piece as if it stood there. It is handed to the check and
  // then thrown away, so the grid's own records are not filled by asking.
  RecFurniture r;
  r.SetItemId(itemId);
  r.SetCell({cell[0], cell[1], cell[2]});
  r.SetZone(zone);
  r.SetTurned(kind);
  return grid->CheckPlacement(r, 0, true) != 0;
}

void THousingServices::ClearPillarHighlights() { House.Pillars.ClearHovered(House.HomeZone()); }

void THousingServices::PointDrawingAtFurniture() {
  if (!House.Drawing) return;
  // The drawing is handed the grid as a plain pointer. After RenewFurnitureGrid has replaced the
  // grid this must be called again, or the drawing would go on with a destroyed one.
  House.Drawing->SetGrid(House.Furniture());
  House.Drawing->SetItemTable(House.Items());
}

int32_t THousingServices::UtensilSlotOf(int32_t furnitureIndex) {
  // The bounds are checked because the number comes from the caller and indexes the table
  // directly; an out-of-range number gives slot 0, meaning none.
  return furnitureIndex >= 1 && furnitureIndex <= kMaxFurniture
             ? House.Utensils.SlotOfId[static_cast<size_t>(furnitureIndex)]
             : 0;
}

std::optional<seams::HousingUtensils::UtensilPlace> THousingServices::Utensil(int32_t slot) {
  const TGdUtensil* u = House.Utensils.Utensil(slot);
  TWY_FurnitureMng* grid = House.Furniture();
  // An empty slot gives no value, but a missing grid does not: the place is then filled from the
  // utensil alone.
  if (!u || u->ItemId == 0) return std::nullopt;
  const RecFurniture* r = grid ? grid->Record(u->UtensilId) : nullptr;
  UtensilPlace place;
  place.MapY = u->WorldY;
  place.MapX = u->WorldX;
  place.State = u->StackCount;
  place.ItemId = static_cast<uint16_t>(u->ItemId);
  // Floor 1 is assumed when the furniture record cannot be found.
  place.Floor = r ? static_cast<uint8_t>(r->Z()) : 1;
  const gamedb::TFItem* items = House.Items();
  // Row 0 means the item is not in the table, and the picture number is then 0. For a known item
  // the turned picture is in the second word and the other in the first.
  const uint16_t row = items ? items->IndexOf(place.ItemId) : 0;
  place.PictureNumber =
      row ? items->Rows().U16(row, u->TurnedPicture ? gamedb::ItemOffset::MakingWord2 : gamedb::ItemOffset::MakingWord1)
          : 0;
  return place;
}

seams::HousingUtensils::UtensilArea THousingServices::UtensilAreaOf(uint16_t utensilId) {
  const int32_t slot = House.Utensils.IndexOfUtensil(utensilId);
  // An unknown utensil has slot 0, which is a real element of the array, so the reference is valid
  // even before the test below returns an empty area.
  const TGdUtensil& u = House.Utensils.Utensils[static_cast<size_t>(slot)];
  if (slot == 0) return {};
  // The map point: the seat's area around it is the caller's to take.
  return {u.WorldX, u.WorldY, u.Width, u.Height, static_cast<uint16_t>(u.ItemId)};
}

seams::HousingUtensils::UtensilRequest THousingServices::PendingUtensilRequest() {
  const TUtensilManage& m = House.Utensils;
  // The request is a copy of the pending state at this moment; later changes to the manager do not
  // reach it.
  UtensilRequest r;
  r.Target = m.PendingId1;
  r.CellX = m.PendingRecord.X();
  r.CellY = m.PendingRecord.Y();
  r.CellZ = m.PendingRecord.Z();
  r.Turn = m.PendingRecord.Turned();
  r.Value = m.PendingId2;
  r.Count = static_cast<uint8_t>(m.PendingCount);
  r.HouseOwnerId = m.HouseOwnerId;
  // The selected utensil is read separately from the pending ids, so the request can carry one
  // utensil in Value and another as the current one. With nothing selected the current id is 0.
  const TGdUtensil* selected = m.Utensil(m.SelectedSlot);
  r.CurrentUtensilId = selected ? selected->UtensilId : 0;
  return r;
}

void THousingServices::SetWallPictures(int32_t first, int32_t second) {
  TUtensilManage& m = House.Utensils;
  // EdgePic also gives PillarHit its size and shape, so changing the wall picture changes where
  // the mouse meets a pillar.
  m.EdgePic = m.PictureOf(static_cast<uint16_t>(first));
  m.EdgeSeeThroughPic = m.PictureOf(static_cast<uint16_t>(second));
}

bool THousingServices::PillarPresent(uint8_t room, int32_t px, int32_t py) {
  const THomePillar* p = House.Pillars.Pillar(room, px, py);
  return p && p->ItemId != 0;
}

void THousingServices::PlacePillar(uint8_t room, int32_t px, int32_t py, TPoint viewOrigin) {
  // The map position is turned into a drawing position: a pillar at 900 with the view at 640 is
  // drawn at 260. PillarHit tests against Draw, so this has to run again after the view has moved
  // and before the hit test.
  if (THomePillar* p = House.Pillars.Pillar(room, px, py); p && p->Placed)
    p->Draw = {p->Screen.X - viewOrigin.X, p->Screen.Y - viewOrigin.Y};
}

bool THousingServices::PillarHit(uint8_t room, int32_t px, int32_t py, TPoint point) {
  const THomePillar* p = House.Pillars.Pillar(room, px, py);
  media::TQo_CachePicDB* pictures = House.Pictures();
  const int32_t pic = House.Utensils.EdgePic;
  // A pillar that is not placed has no position worth testing, and a negative picture index has no
  // size to measure.
  if (!p || !p->Placed || !pictures || pic < 0) return false;
  const int32_t w = pictures->GetPicWidth(pic), h = pictures->GetPicHeight(pic);
  // The box is centred on the drawing point and lowered by 15 pixels. A 40 by 100 picture drawn at
  // (200, 300) starts at (180, 265) and covers x 180 to 219 and y 265 to 364.
  const int32_t left = p->Draw.X - w / 2, top = p->Draw.Y - h / 2 + 15;
  if (point.X < left || point.X >= left + w || point.Y < top || point.Y >= top + h) return false;
  // Inside the box the pixel itself decides, so the clear parts of the picture let the mouse
  // through. The point is made relative to the picture's corner first.
  return pictures->IsOpaqueAt(pic, point.X - left, point.Y - top, 0);
}

bool THousingServices::PillarHovered(uint8_t room, int32_t px, int32_t py) {
  const THomePillar* p = House.Pillars.Pillar(room, px, py);
  return p && p->Hovered;
}

void THousingServices::SetPillarHovered(uint8_t room, int32_t px, int32_t py, bool on) {
  if (THomePillar* p = House.Pillars.Pillar(room, px, py)) p->Hovered = on;
}

void THousingServices::SetSeeThrough(uint8_t room, int32_t px, int32_t py, bool on) {
  THomePillar* p = House.Pillars.Pillar(room, px, py);
  if (!p) return;
  p->SeeThrough = on ? 1 : 0;
  // The flag for the whole set follows the latest call, whichever pillar it was for. Switching on
  // also spreads from this pillar, while switching off here resets just the one pillar.
  House.Pillars.SeeThroughOn = on ? 1 : 0;
  if (on) House.Pillars.SpreadPillarSeeThrough(room, px, py);
}

void THousingServices::DrawPillar(uint8_t room, int32_t px, int32_t py) { House.Pillars.DrawPillar(room, px, py); }

bool THousingServices::WarehouseInOtherZone() {
  const items::TWy_GarageForm* garage = items::CurrentGarageWindow();
  const TWY_FurnitureMng* grid = House.Furniture();
  // The container must still be a known utensil; otherwise its id could lead to a record that has
  // nothing to do with the window.
  if (!garage || !grid || House.Utensils.IndexOfUtensil(garage->ContainerId) == 0) return false;
  const RecFurniture* record = grid->Record(garage->ContainerId);
  // An empty record is left out before its zone is compared with the player's.
  return record && record->ItemId() != 0 && record->Zone() != House.HomeZone();
}

// The utensil in use is the player's work utensil: the training machines
// among them keep his partner from being swapped.
uint16_t THousingServices::UsedUtensilKind() {
  const player::TPlayer* me = House.Player();
  // The player's work utensil number is turned into a slot first, since Utensil takes slots and
  // not ids.
  const TGdUtensil* u = me ? House.Utensils.Utensil(House.Utensils.IndexOfUtensil(me->WorkUtensilNo)) : nullptr;
  return u ? static_cast<uint16_t>(u->ItemId) : 0;
}

uint16_t THousingServices::CurrentUtensilItem() {
  const TGdUtensil* u = House.Utensils.Utensil(House.Utensils.SelectedSlot);
  return u ? static_cast<uint16_t>(u->ItemId) : 0;
}

uint16_t THousingServices::CurrentUtensilRecord() {
  const TGdUtensil* u = House.Utensils.Utensil(House.Utensils.SelectedSlot);
  // An emptied slot may still carry an old utensil id, so the item is checked before the id is
  // given out.
  return u && u->ItemId != 0 ? u->UtensilId : 0;
}

bool THousingServices::FurnitureNear(uint16_t record, uint16_t itemId, int32_t cells) {
  const TWY_FurnitureMng* grid = House.Furniture();
  return grid && grid->FindFurnitureNear(record, itemId, cells) != 0;
}

uint16_t THousingServices::FindFurniture(uint16_t itemId) {
  TWY_FurnitureMng* grid = House.Furniture();
  // The lowest matching number wins. Item id 0 is turned away because it would match the first
  // empty record.
  for (int32_t n = 1; grid && itemId != 0 && n <= kMaxFurniture; ++n)
    if (const RecFurniture* r = grid->Record(n); r && r->ItemId() == itemId) return static_cast<uint16_t>(n);
  return 0;
}

bool THousingServices::FurnitureHasThingOnTop(uint16_t record) {
  const int32_t slot = House.Utensils.IndexOfUtensil(record);
  const TGdUtensil* u = House.Utensils.Utensil(slot);
  // Counts from 1 to 199 mean that something lies on the piece; 0 and values from 200 upward do
  // not.
  return u && u->StackCount > 0 && u->StackCount < 200;
}

// What the making window's material pass reads of each placed piece: a
// piece kept inside another or flagged is passed over, one with something on
// it is not taken, nor a furniture store that holds anything.
int32_t THousingServices::MakingPieces(std::span<MakingPiece> records) {
  const TWY_FurnitureMng* grid = House.Furniture();
  if (!grid) return 0;
  // Entry n describes furniture record n, so entry 0 is left as the caller passed it, and the
  // length of the span sets how many records are looked at.
  for (size_t n = 1; n < records.size(); ++n) {
    const RecFurniture* r = grid->Record(static_cast<int32_t>(n));
    if (!r || r->ItemId() == 0) {
      // Empty places are blanked as well, so that a reused buffer does not keep pieces from an
      // earlier call.
      records[n] = {};
      continue;
    }
    const TGdUtensil* u = House.Utensils.Utensil(House.Utensils.IndexOfUtensil(static_cast<int32_t>(n)));
    // The first cell is skipped; a nonzero value in a later one means the store holds something. A
    // record without a utensil counts as holding nothing.
    const bool stores = u && std::any_of(u->Cells.begin() + 1, u->Cells.end(), [](uint8_t c) { return c != 0; });
    records[n] = {r->ItemId(), r->AttachedTo() != 0, r->Stored() != 0, grid->HasItemOnTop(static_cast<int32_t>(n)) != 0,
                  stores};
  }
  // This is the grid's own count and not the number of entries filled above; it can differ from
  // the span's length.
  return grid->Count;
}

std::optional<seams::HousingUtensils::MakingJob> THousingServices::MakingJobAt(int32_t job) {
  const TMakingJobRecord* r = House.Jobs.Job(job);
  if (!r) return std::nullopt;
  MakingJob out;
  out.Active = r->Active;
  out.MakerId = r->MakerId;
  out.ProductId = r->Product;
  // A negative time is raised to 0 before the cast, because as an unsigned number -5 would turn
  // into 4294967295 minus 4, a wait of weeks.
  out.DoneMs = static_cast<uint32_t>(std::max(r->Time, 0));
  out.Quantity = r->Mode;
  out.Workbench = r->Workbench;
  return out;
}

void THousingServices::ShowFurnitureAdjust() { base::Service<seams::MainForm>().ShowWindow("TWY_FurAdjust"); }

uint16_t THousingServices::ProductionItem(int32_t slot) {
  const TMakingJobRecord* r = House.Jobs.Job(slot);
  return r ? r->Product : 0;
}

namespace {

// The replies after which the stored furniture list is read again.
bool ChangesStoredFurniture(uint8_t sub) { return sub == 2 || sub == 4 || sub == 16 || sub == 17 || sub == 52; }

}  // namespace

namespace {

// A bare signal (62/56, 62/60, 23/71, 23/100) has a sender of its own and no
// direct line: queued as a finished body it would be dropped.
void SendHouseBody(net::TFConnect& connect, const std::string& body) {
  // The two bytes are the message's group and sub number. A longer body, or a pair with no sender
  // of its own, goes on to the queue.
  if (body.size() == 2 && connect.HasSender(static_cast<uint8_t>(body[0]), static_cast<uint8_t>(body[1])))
    return connect.SendMsg(static_cast<uint8_t>(body[0]), static_cast<uint8_t>(body[1]), 0);
  connect.QueueDirect(body);
}

}  // namespace

// The receivers and callbacks set here hold references to the connection and to the house's
// managers, so both must outlive their use. It has to run before the managers can send through
// their Send callbacks.
void RegisterHousingMessages(net::TFConnect& connect, THousing& house) {
  TUtensilManage& utensils = house.Utensils;
  TPillarManage& pillars = house.Pillars;
  // Pillar messages go straight to the queue, without the test for bare signals that utensil
  // messages pass through.
  pillars.Send = [&connect](const std::string& body) { connect.QueueDirect(body); };
  utensils.Send = [&connect](const std::string& body) { SendHouseBody(connect, body); };
  connect.RegisterReceiver(net::MsgCamp, 11, [&pillars](const net::BodyReader& body) { pillars.RevPillarData(body); });
  connect.RegisterReceiver(net::MsgCamp, 13, [&pillars](const net::BodyReader& body) { pillars.RevPillarState(body); });
  connect.RegisterReceiver(net::MsgUtensil, [&utensils](const net::BodyReader& body) {
    // The reply is applied first, so that the refresh of the stored furniture that may follow
    // works from the new state.
    utensils.RevUtensilReply(body);
    if (ChangesStoredFurniture(body.Sub())) RefreshStoredFurniture();
  });
  connect.RegisterReceiver(net::MsgCamp, 7,
                           [&utensils](const net::BodyReader& body) { utensils.RevHouseOpenState(body); });
  connect.RegisterReceiver(net::MsgCamp, 12, [&utensils](const net::BodyReader& body) { utensils.RevHouseZone(body); });
  connect.RegisterReceiver(net::MsgMakeThing,
                           [&jobs = house.Jobs](const net::BodyReader& body) { jobs.RevMakingReply(body); });
  utensils.OnCupboardChanged = [&utensils](uint16_t utensilId, uint8_t cell) {
    TVX_UseCupboardForm* form = UseCupboardForm();
    // The change may concern a cupboard other than the one in the window, and the window must then
    // stay as it is.
    if (!form || form->UtensilId != utensilId) return;
    const TGdUtensil* u = utensils.Utensil(utensils.IndexOfUtensil(utensilId));
    // The callback brings just the cell number and the content is read from the manager, so the
    // manager must have stored the new value before it calls. A 0, or a utensil no longer known,
    // empties the cell on screen.
    if (u && u->Cells[cell] != 0)
      form->SetCell(cell, u->Cells[cell]);
    else
      form->EmptyCell(cell);
  };
  utensils.OnBedChanged = [] {
    if (TVX_UseBedForm* bed = UseBedForm(); bed && bed->Visible) bed->Refresh();
  };
  // The body of this message is not read; its arrival alone makes the utensil manager ask for the
  // coin.
  connect.RegisterReceiver(net::MsgItem, 72, [&utensils](const net::BodyReader&) { utensils.AskCoin(); });
  RegisterInnMessages(connect, house);
  RegisterBlackboardMessages(connect);
  RegisterSpecialFloorMessages(connect, house);
  RegisterPianoMessages(connect);
  RegisterTrainingReports(connect);
  RegisterActorUtensilMessages(connect);
  connect.RegisterReceiver(net::MsgMaid,
                           [&maid = house.Maid](const net::BodyReader& body) { maid.HandleMessage(body); });
  RegisterCampMessages(connect, house);
}

void THousingServices::ClearStallCase() {
  // With no stall case window there is nothing to reset, and the call passes without effect.
  if (TZK_StallCaseForm* form = StallCaseForm()) form->Reset();
}

void THousingServices::IceBoxPutIn(uint8_t bagSlot, uint8_t slot) {
  if (TZK_IceBoxForm* form = IceBoxForm()) form->PutIn(bagSlot, slot);
}

void THousingServices::StallCasePutIn(uint8_t bagSlot) {
  if (TZK_StallCaseForm* form = StallCaseForm()) form->PutIn(bagSlot, 0, 0);
}

std::optional<seams::HousingLeisure::VendingMachine> THousingServices::ShownVendingMachine() {
  TVX_VendingmachineForm* form = VendingmachineForm();
  return form ? form->Shown() : std::nullopt;
}

void THousingServices::OfferStallItem(const StallItemOffer& offer) {
  if (TVX_StallItemInFurForm* form = StallItemInFurForm()) form->Offer(offer);
}

bool THousingServices::UtensilStallFull(uint16_t utensilId) { return StallFull(House, utensilId); }

int32_t THousingServices::CapsuleFreeSlot() {
  TVX_SellEggMachineForm* form = SellEggMachineForm();
  // As with the cupboard, 0 covers both a full machine and a missing window.
  return form ? form->FirstFreeCell() : 0;
}

bool THousingServices::CapsuleSlotFilled(int32_t slot) {
  TVX_SellEggMachineForm* form = SellEggMachineForm();
  return form && form->CellFilled(slot);
}

bool THousingServices::CapsuleSelling() {
  TVX_SellEggMachineForm* form = SellEggMachineForm();
  return form && form->Selling();
}

void THousingServices::CapsulePutIn(uint8_t bagSlot, uint8_t machineSlot) {
  // Just the bag slot and the target cell are handed over here; what follows from them is up to
  // the window.
  if (TVX_SellEggMachineForm* form = SellEggMachineForm()) form->SetPutTarget(bagSlot, machineSlot);
}

int32_t THousingServices::CarCaseFreeSlot() {
  TUseCarCaseForm* form = UseCarCaseForm();
  return form ? form->FirstFreeSlot() : 0;
}

void THousingServices::CarCasePutIn(uint8_t bagSlot, uint8_t slot) {
  if (TUseCarCaseForm* form = UseCarCaseForm()) form->PutIn(bagSlot, slot);
}

void THousingServices::SetCarCaseState(uint8_t state) {
  // A hidden window is passed over, so a state that arrives while it is closed is not kept for the
  // next opening.
  if (TUseCarCaseForm* form = UseCarCaseForm(); form && form->Visible) form->Restricted = state;
}

bool THousingServices::PianoShown() {
  const TPianoForm* piano = PianoForm();
  return piano && piano->Visible;
}

void THousingServices::PianoKeyDown(uint16_t key) {
  if (TPianoForm* piano = PianoForm()) piano->PlayKey(key);
}

widgets::TQo_GrBasic* THousingServices::PianoWidget() { return PianoForm(); }

void THousingServices::PianoKeyUp() {
  // Releasing a key clears the held key whichever one it was, as the caller names none.
  if (TPianoForm* piano = PianoForm()) piano->KeyHeld = 0;
}

void THousingServices::StopPiano() {
  // The player's mark is cleared even when no piano window exists, so that he is not left marked
  // as playing.
  if (player::TPlayer* me = House.Player()) me->PlayingPiano = false;
  if (TPianoForm* piano = PianoForm()) piano->StopAndClose();
}

void THousingServices::FishTankAction(std::string_view body) {
  if (TFishBoxForm* tank = FishBoxForm()) return tank->Reply(body);
  // The static flag outlives the call: exchange returns the old value, so the first message
  // without a window finds false and logs, and later ones find true and stay silent.
  static bool logged = false;
  if (!std::exchange(logged, true)) platform::LogWarning("23/160: no fish tank window");
}

THousingServices& InstallHousingSeams(base::ServiceSet& seams, net::TFConnect& connect, THousingLinks links) {
  // The default has to be filled in before the links are moved into the services below. A link the
  // caller has set is kept.
  if (!links.ZoneKinds) links.ZoneKinds = [] { return events::EventZoneKinds(); };
  // The service set takes ownership and serves one object under six interfaces, so the returned
  // reference is good as long as the set keeps it.
  THousingServices& services =
      seams.Own<seams::Housing, seams::HouseRoom, seams::HousingUtensils, seams::HousingGoods,
                seams::HousingItemWindows, seams::HousingLeisure>(std::make_unique<THousingServices>(std::move(links)));
  // The house is published before the messages are registered, so that Housing() already answers
  // when the registration code or a first message asks for it.
  SetHousing(&services.House);
  RegisterHousingMessages(connect, services.House);
  return services;
}

}  // namespace housing
