#pragma once
// Field reads of the item table's records by item id, as the item objects and
// widgets make them: 0 for an id the table does not hold, or with no table.
#include <cstdint>
#include <string>

namespace items {

bool ItemKnown(uint16_t id);
uint8_t ItemByte(uint16_t id, uint16_t offset);
uint16_t ItemWord(uint16_t id, uint16_t offset);
std::string ItemName(uint16_t id);
// The icon picture (the picture named by the item's picture number; "1000"
// when the database lacks it); -1 without a table or a database.
int32_t ItemIcon(uint16_t id);
// The picture named by the item's picture number, -1 when the database lacks it.
int32_t ItemPicture(uint16_t id);

}  // namespace items
