#pragma once
// The role window's stepping through the carried items larger than one cell
// (TQo_EquipForm2.NextLargeItemSlot and PrevLargeItemSlot), which the
// business menu and the utensil stall browse.
#include <cstdint>

namespace items {

// The next bag slot after `from` (0..50) whose item is larger than one
// cell, transferable, not busy and usable; `from` itself when none.
int32_t NextLargeItemSlot(int32_t from);
// The same backwards; from 0 the search starts at 50.
int32_t PrevLargeItemSlot(int32_t from);

}  // namespace items
