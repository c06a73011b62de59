/*
 * Reads and writes the marks of the carried-bag cells, which live both on the role window's cells
 * and in the item manager's SlotMarks. A setter writes whichever of the two exists, so they stay
 * equal while both do; BagBusy asks the window first and the manager only without one. Cell
 * numbers start at 1, and one out of range reads as 0 and is not written.
 */
#include "items/bag/bag_busy.h"

#include "items/items.h"
#include "items/role_window/role_window.h"

namespace items {

uint8_t BagBusy(int32_t cell) {
  if (cell < 1 || cell > kBagSlots) return 0;
  if (const TQo_EquipForm2* role = CurrentRoleWindow()) return role->Slots[static_cast<size_t>(cell)]->BusyState;
  const TItems* items = CurrentItems();
  return items ? items->Things.SlotMarks[static_cast<size_t>(cell)].Busy : 0;
}

void SetBagBusy(int32_t cell, uint8_t state) {
  if (cell < 1 || cell > kBagSlots) return;
  if (TQo_EquipForm2* role = CurrentRoleWindow()) role->Slots[static_cast<size_t>(cell)]->BusyState = state;
  if (TItems* items = CurrentItems()) items->Things.SlotMarks[static_cast<size_t>(cell)].Busy = state;
}

void SetBagSelectMark(int32_t cell, uint8_t mark) {
  if (cell < 1 || cell > kBagSlots) return;
  if (TQo_EquipForm2* role = CurrentRoleWindow()) role->Slots[static_cast<size_t>(cell)]->SelectMark = mark;
  // The manager keeps only a yes or no: mark 2 stores 1, any other mark stores 0.
  if (TItems* items = CurrentItems()) items->Things.SlotMarks[static_cast<size_t>(cell)].Express = mark == 2 ? 1 : 0;
}

void SetBagForageMark(int32_t cell, uint8_t mark) {
  if (cell < 1 || cell > kBagSlots) return;
  if (TQo_EquipForm2* role = CurrentRoleWindow()) role->Slots[static_cast<size_t>(cell)]->ForageMark = mark;
  if (TItems* items = CurrentItems()) items->Things.SlotMarks[static_cast<size_t>(cell)].Locks[3] = mark;
}

}  // namespace items
