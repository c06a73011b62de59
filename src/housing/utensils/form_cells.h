#pragma once
// What the house's item windows share: a cell showing an item, the carried
// bag's room for one, and a word as the bytes a request carries.
#include <cstdint>
#include <string>

namespace items {
class TNB_EquipImage;
}

namespace housing {

class THousing;

// The cell shows the item's icon and count; item 0 empties it.
void ShowItemIn(items::TNB_EquipImage& cell, uint16_t itemId, int32_t count);
bool BagHasRoomFor(const THousing* house, uint16_t itemId);
std::string Word(uint16_t v);
std::string Dword(uint32_t v);

}  // namespace housing
