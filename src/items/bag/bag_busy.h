#pragma once
// The busy state of a carried-bag cell as the windows that pick bag items
// write it: on the role window's cell (what every grid copy shows) and in
// the item manager's copy of the marks (what the busy check reads).
#include <cstdint>

namespace items {

uint8_t BagBusy(int32_t cell);
void SetBagBusy(int32_t cell, uint8_t state);
// The role window's cell's select mark (2: an express item).
void SetBagSelectMark(int32_t cell, uint8_t mark);
// The role window's cell's forage lock mark, which makes the cell unusable
// (the fourth of the lock marks the usable check reads).
void SetBagForageMark(int32_t cell, uint8_t mark);

}  // namespace items
