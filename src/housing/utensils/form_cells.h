#pragma once
// What the house's item windows share: a cell showing an item, the carried
// bag's room for one, and a word as the bytes a request carries.
#include <cstdint>
#include <span>
#include <string>

namespace items {
class TNB_EquipImage;
}

namespace housing {

class THousing;

// The cell shows the item's icon and count; item 0 empties it.
void ShowItemIn(items::TNB_EquipImage& cell, uint16_t itemId, int32_t count);
// The cell shows a stored item block (48 bytes and the word after them): its
// item, count and icon and the state fields the bag slots keep.
void ShowStoredItemIn(items::TNB_EquipImage& cell, std::span<const uint8_t> block);
bool BagHasRoomFor(const THousing* house, uint16_t itemId);
std::string Word(uint16_t v);
std::string Dword(uint32_t v);

}  // namespace housing
