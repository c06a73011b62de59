/*
 * Fills item cells for the housing windows, checks the bag for room and packs numbers into the
 * little-endian byte strings that requests carry.
 */
#include "housing/utensils/form_cells.h"

#include <cstring>

#include "housing/housing_owner.h"
#include "items/bag/item_grid.h"
#include "items/items.h"
#include "items/slots/equip_image.h"

namespace housing {

// Item 0 empties the cell: count 0 and picture -1, whatever count is passed.
void ShowItemIn(items::TNB_EquipImage& cell, uint16_t itemId, int32_t count) {
  items::TItems* items = items::CurrentItems();
  cell.ItemId = itemId;
  cell.Count = itemId != 0 ? count : 0;
  cell.PicIndex = itemId != 0 && items ? items->Catalog().Icon(itemId, true) : -1;
}

// A block under 40 bytes shows as empty. Offset 27 may be misaligned for ExpireTime, hence the
// memcpy.
void ShowStoredItemIn(items::TNB_EquipImage& cell, std::span<const uint8_t> block) {
  if (block.size() < 40) return ShowItemIn(cell, 0, 0);
  const auto word = [block](size_t n) { return static_cast<uint16_t>(block[n] | (block[n + 1] << 8)); };
  ShowItemIn(cell, word(0), block[2]);
  cell.Wear = block[3];
  cell.ExtWordB = word(25);
  std::memcpy(&cell.ExpireTime, block.data() + 27, sizeof cell.ExpireTime);
  cell.PlusLevel = block[35];
  cell.ExtByteC = block[36];
  cell.ExtWordC = word(37);
}

bool BagHasRoomFor(const THousing* house, uint16_t itemId) {
  const items::TWY_ItemGrid* bag = house ? house->Bag() : nullptr;
  return bag && bag->FindFreeCell(itemId) != 0;
}

std::string Word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// Low word first: 70000 becomes 0x70, 0x11, 0x01, 0x00.
std::string Dword(uint32_t v) { return Word(static_cast<uint16_t>(v & 0xFFFF)) + Word(static_cast<uint16_t>(v >> 16)); }

}  // namespace housing
