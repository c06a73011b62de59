/*
 * Carries out the arrange panel's actions on the selected piece and the decoration mode. Rotating
 * and gathering find the piece's record, run their refusals in order, then note the piece as
 * pending in the utensil manager and send a request; the grid itself is not changed here. The
 * outcome they return tells ArrangePanelAfter whether to close the panel.
 */
#include "housing/furniture/furniture_arrange.h"

#include "actors/hum_manage.h"
#include "actors/scene/scene_list.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/items/item_table.h"
#include "housing/furniture/fur_adjust_form.h"
#include "housing/housing_owner.h"
#include "items/bag/item_grid.h"
#include "net/message_groups.h"
#include "net/messages/housing/utensil_messages.h"
#include "seams/hud.h"
#include "widgets/boxes/notice_box.h"

namespace housing {
namespace {

constexpr uint16_t kCarrier = 38049;
constexpr uint8_t kMoveMode = 3;

using widgets::Notice;

// The selected piece's record, for the owner standing on a house floor; the
// visitor is told so.
const RecFurniture* SelectedRecord(THousing& house, int32_t& utensilId) {
  // A null result covers a wrong floor, a visitor, no selection and a missing grid alike, and just
  // the visitor gets a notice. utensilId is set only once both piece and grid are found, and the
  // record may still be null.
  if (!house.OnHouseFloor()) return nullptr;
  if (!house.Utensils.IsOwner()) {
    Notice("不在自己家裡，不能執行此功能", 2000);
    return nullptr;
  }
  const TGdUtensil* u = house.Utensils.Utensil(house.Utensils.SelectedSlot);
  TWY_FurnitureMng* grid = house.Furniture();
  if (!u || !grid) return nullptr;
  utensilId = u->UtensilId;
  return grid->Record(utensilId);
}

// The piece and, for the carrier, the pieces standing on it all fit into a
// copy of the bag.
bool BagTakes(const THousing& house, const TWY_FurnitureMng& grid, const RecFurniture& record) {
  const items::TWY_ItemGrid* bag = house.Bag();
  if (!bag) return false;
  // The pieces are added one after another to the same copy, so they compete for its space as they
  // would in the real bag, which stays untouched.
  items::TWY_ItemGrid copy = *bag;
  uint8_t cell = 0;
  if (copy.AddItem(record.ItemId(), 1, cell) == 0) return false;
  if (record.ItemId() != kCarrier) return true;
  for (size_t entry = 1; entry <= RecFurniture::kChildren; ++entry) {
    // Child entries count from 1, and 0 marks an empty place.
    const RecFurniture* child = record.Child(entry) ? grid.Record(record.Child(entry)) : nullptr;
    if (!child || child->ItemId() == 0) continue;
    // AddItem takes cell by reference, so it is reset before each call.
    cell = 0;
    if (copy.AddItem(child->ItemId(), 1, cell) == 0) return false;
  }
  return true;
}

}  // namespace

bool PassageWouldClose(const THousing& house, int32_t kind) {
  // Two passage doors or a wall opening keep the way free without this piece.
  if (house.Pillars.CountPassageDoors(kind) >= 2 || house.Pillars.HasWallOpening(kind)) return false;
  const RecFurnitureCell at = house.LocalCell();
  // Otherwise the passage counts as closed unless the player already stands in a zone of that
  // kind.
  return ZoneKindOfCell(at.X, at.Y, house.HomeZone()) != kind;
}

TArrangeOutcome RotateSelected(THousing& house) {
  int32_t id = 0;
  const RecFurniture* record = SelectedRecord(house, id);
  if (!record || record->ItemId() == 0) return TArrangeOutcome::KeepPanel;
  TWY_FurnitureMng& grid = *house.Furniture();
  if (grid.HasItemOnTop(id) != 0) {
    Notice("請先將上面的器具取下", 2000);
    return TArrangeOutcome::KeepPanel;
  }
  // The turn is tried on a copy, so a refused move leaves the stored record as it was.
  RecFurniture turned = *record;
  turned.SetTurned(record->Turned() == 0 ? 1 : 0);
  if (grid.CheckMove(id, turned) != 0) return TArrangeOutcome::KeepPanel;
  TUtensilManage& m = house.Utensils;
  // Old pending values are cleared first, so that the ones set next belong to this piece alone.
  m.ClearPending();
  m.PendingId1 = static_cast<uint16_t>(id);
  m.PendingRecord.SetCell(turned.Cell());
  m.PendingRecord.SetTurned(turned.Turned());
  if (m.Send) m.Send(net::UtensilPlace{3, m.PendingId1, turned.X(), turned.Y(), turned.Z(), turned.Turned()}.Encode());
  return TArrangeOutcome::HidePanel;
}

TArrangeOutcome GatherSelected(THousing& house) {
  int32_t id = 0;
  const RecFurniture* record = SelectedRecord(house, id);
  if (!record) return TArrangeOutcome::KeepPanel;
  if (house.Jobs.FindMakingJob(0) != 0) {
    Notice("物品製作中，不能收回", 1500);
    return TArrangeOutcome::KeepPanel;
  }
  // An emptied record has nothing to take back, so the panel just closes.
  if (record->ItemId() == 0) return TArrangeOutcome::HidePanel;
  const gamedb::TFItem* items = house.Items();
  TWY_FurnitureMng& grid = *house.Furniture();
  // Y 27 and 39 are the first rows of two cabin rooms, where they meet the room before; a piece of
  // this group there may be the passage between them.
  if (items && items->IsId39218Group(record->ItemId()) && (record->Y() == 27 || record->Y() == 39) &&
      PassageWouldClose(house, ZoneKindOfCell(record->X(), record->Y(), record->Zone()))) {
    Notice("請保留可行走的通道", 1000);
    return TArrangeOutcome::KeepPanel;
  }
  if (grid.HasItemOnTop(id) != 0) {
    Notice("請先將上面的器具取下", 2000);
    return TArrangeOutcome::KeepPanel;
  }
  if (BagTakes(house, grid, *record)) {
    base::Service<seams::Hud>().HideAllFloating();
    TUtensilManage& m = house.Utensils;
    m.ClearPending();
    m.PendingId1 = static_cast<uint16_t>(id);
    if (m.Send) m.Send(net::UtensilWord{net::MsgUtensil, 2, m.PendingId1}.Encode());
  } else {
    // With a full bag nothing is sent or made pending, yet the panel closes as it does after a
    // successful request.
    Notice("身上物己滿,無法放置", 1000);
  }
  // The grid keeps no chosen piece of its own (the selection is the utensil
  // manager's SelectedSlot, which the next use sets): only the panel closes.
  return TArrangeOutcome::HidePanel;
}

void ArrangePanelAfter(TArrangeOutcome outcome) {
  if (outcome == TArrangeOutcome::HidePanel)
    if (TWY_FurAdjust* panel = FurAdjustForm()) panel->Hide();
}

void ToggleDecorMode(THousing& house) {
  TUtensilManage& m = house.Utensils;
  m.DecorMode = m.DecorMode == 0 ? 1 : 0;
  if (m.DecorMode == 0) return Notice("一般模式", 1500);
  // Entering decoration mode puts the pillar editor in move mode; leaving it returned above, so
  // the editor keeps whatever mode it has.
  house.Pillars.SetEditMode(kMoveMode);
  Notice("裝潢模式", 1500);
}

uint8_t CycleCounter(THousing& house) {
  TUtensilManage& m = house.Utensils;
  m.CounterUsed = 1;
  // Runs 1, 2, 3, 4 and back to 1; a counter still at 0 becomes 1.
  m.ModeCounter = m.ModeCounter >= 4 ? 1 : static_cast<uint8_t>(m.ModeCounter + 1);
  return m.ModeCounter;
}

// Readies zone 5 in three independent steps, each skipped when its object is missing: the player's
// room byte, the zone's rectangle on the furniture grid and the background picture. DrawCoverings
// looks at the background to choose the cabin rooms it covers.
void SetupCabinFloor(THousing& house) {
  constexpr uint8_t kCabinZone = 5, kCabinRoomKind = 4;
  constexpr int32_t kCabinFloorPicture = 10191;
  if (actors::THuman* me = house.LocalPlayer()) me->RoomByte = kCabinZone;
  if (TWY_FurnitureMng* grid = house.Furniture()) grid->SetZoneRect(FurnitureZoneRect(kCabinRoomKind), kCabinZone);
  if (actors::THumManage* people = actors::HumManage()) people->SceneDrawer().SwitchBackground(kCabinFloorPicture);
}

}  // namespace housing
