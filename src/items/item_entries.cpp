/*
 * Free functions through which the scene entry, the hot keys and the supply tick act on the
 * carried bag and the item windows without keeping a manager of their own. Each call looks up the
 * current managers or window afresh and tests the pointer, so a call made before they exist ends
 * quietly: nothing done, false, or an empty optional. Questions about the bag go on to
 * TThingManage and window steps to the window object, while Unequip needs the role window, the
 * equip engine and the player together.
 */
#include "items/item_entries.h"

#include "items/item_objects.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/windows/express_form.h"
#include "items/windows/garage_form.h"
#include "items/windows/obtained_items_form.h"
#include "items/windows/park_form.h"
#include "player/player.h"

namespace items {

void MarkEquipmentRefresh() {
  TQo_EquipForm2* role = CurrentRoleWindow();
  if (!role) return;
  // Set on a hidden window too, since FigureShown of the items seam tests this mark for 1 whenever
  // it is asked.
  role->ShowHumanFigure = 1;
  // A window left open shows its person of the new scene.
  if (role->Visible) role->SetPerson(role->PersonIndex);
}

void EmptyItemGrids() {
  if (TItems* items = CurrentItems()) items->Grid().Clear();
  if (TWy_GarageForm* garage = CurrentGarageWindow()) garage->Grid.Clear();
  if (TWy_ThingGrid25Form* small = CurrentSmallItemWindow()) small->Grid.Clear();
}

void ShowEquipmentSlots() {
  TQo_EquipForm2* role = CurrentRoleWindow();
  if (!role) return;
  for (int32_t i = 1; i <= kBagSlots; ++i)
    if (TNB_EquipImage* slot = role->Slots[static_cast<size_t>(i)]) slot->Visible = 1;
}

void ResetSmallItemWindow() {
  if (TWy_ThingGrid25Form* small = CurrentSmallItemWindow()) small->Refresh();
}

void ClearExpress() {
  // The bag's marks and the window's choice are cleared independently, as either may exist without
  // the other.
  if (TItems* items = CurrentItems())
    for (TBagSlotMarks& marks : items->Things.SlotMarks) marks.Express = 0;
  if (TVX_ExpressForm* express = CurrentExpressWindow()) express->ClearSelection();
}

void ResetObtainedItems() {
  if (TObtItemForm* obtained = CurrentObtainedWindow()) obtained->Clear();
}

void ClearCarPark() {
  if (TParkForm* park = ParkForm()) park->ClearSlots();
}

void ToggleRoleWindow() {
  if (TQo_EquipForm2* w = CurrentRoleWindow()) w->Toggle();
}

bool CarriesTaskRecord() {
  TItems* items = CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  if (!p) return false;
  const TItemCatalog catalog = items->Catalog();
  for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
    const actors::TThing& t = p->Bag[static_cast<size_t>(slot)];
    // The count is tested first: a slot with count 0 is passed over whatever item id it still
    // holds.
    if (t.Count > 0 && catalog.Type(t.ItemId) == 100) return true;
  }
  return false;
}

bool BagSlotBusy(int slot) {
  TItems* items = CurrentItems();
  return items && items->Things.CheckSlotBusy(slot, false, 0) != 0;
}

bool BagSlotUsable(int slot) {
  TItems* items = CurrentItems();
  return items && items->Things.IsBagSlotUsable(slot);
}

void UseItem(int slot, uint8_t target) {
  if (TItems* items = CurrentItems()) items->Things.UseItem(slot, 1, target, 0, true);
}

void DropItem(int slot, int count) {
  if (TItems* items = CurrentItems()) items->Things.DropItem(slot, count);
}

std::optional<TWY_ItemGrid> CopyBagLayout() {
  TItems* items = CurrentItems();
  if (!items) return std::nullopt;
  return items->Grid();
}

void Unequip(bool partner, int position, int bagCell) {
  TItemObjects* objects = CurrentItemObjects();
  TQo_EquipForm2* role = CurrentRoleWindow();
  TItems* items = CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  if (!objects || !role || !p) return;
  // 0 stands for the player, so a follower with PartnerNo 0 is refused below; it would otherwise
  // turn the window to the player and take off the wrong person's item.
  uint8_t number = 0;
  if (partner) {
    const actors::TFollowNpc* f = p->PartnerFollower(p->CurrentPartnerSlot());
    if (!f || !f->Present || f->PartnerNo == 0) return;
    number = f->PartnerNo;
  }
  // The engine works on the person the role window shows: turned to the
  // wearer first, the player included.
  if (role->PersonIndex != number) role->SetPerson(number);
  // Both indexes are read after SetPerson. If partner 2 is asked for while the window shows the
  // player (0), SetPerson(2) runs before the pair is built.
  objects->Equip().TakeOff({role->PersonIndex, role->FightPersonIndex}, position, bagCell);
}

}  // namespace items
