#pragma once
// The items as the folders above them call them: what the scene entry resets,
// what the main form's hot keys ask, and the carried bag as the
// automatic-play supply tick uses it. Each answers as an empty bag while the
// installer has made no item managers, and a window step does nothing before
// the window loading made its window.
#include <cstdint>
#include <optional>

#include "items/bag/carried_items.h"
#include "items/bag/item_grid.h"

namespace items {

// ---- what the scene entry resets
// The role window's figure mark set again (ShowHumanFigure); a shown window
// shows its person anew.
void MarkEquipmentRefresh();
// The grids of the equipment window, the garage and the small item window.
void EmptyItemGrids();
// The 50 bag slots of the equipment window become visible.
void ShowEquipmentSlots();
// The small item window (the 5 x 5 container) rebuilds its slots from the
// storeroom list.
void ResetSmallItemWindow();
// The express marks of the bag and the express window's choice.
void ClearExpress();
void ResetObtainedItems();
// The car park window's places emptied: the server fills them again when the
// window opens in the new scene.
void ClearCarPark();

// ---- what the main form's hot keys ask and hand on
void ToggleRoleWindow();  // Ctrl+I, TQo_EquipForm2
// One of the carried-bag slots 1..50 holds a task-record item (type 100).
bool CarriesTaskRecord();

// ---- the carried bag (TThingManage) as the automatic-play supply tick uses it
// What a slot holds: BagEntryAt (carried_items.h).
bool BagSlotBusy(int slot);  // CheckSlotBusy not 0
bool BagSlotUsable(int slot);
// UseItem (slot, 1, 1, 0, target), the automatic-play use (23/82): target 0
// the player, else the partner's number; DropItem on the ground. Both show
// their own refusals.
void UseItem(int slot, uint8_t target);
void DropItem(int slot, int count);
// A copy of the bag's 50-cell layout, to plan where items go; none while
// there are no managers.
std::optional<TWY_ItemGrid> CopyBagLayout();
// TEquipManage.Unequip (TakeOff) of the player's or the current partner's
// position 1..6 into a bag cell, the role window turned to that person
// first; nothing without the current partner.
void Unequip(bool partner, int position, int bagCell);

}  // namespace items
