#pragma once
// House furniture for tests and the sample data: Item.Dat rows of pieces
// with a footprint, turning and placement flags, and the 57-byte placed
// record as the utensil messages carry it.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/item_rows.h"

namespace testkit {

struct FurnitureSpec {
  uint16_t Id = 0;
  std::string NameUtf8;
  uint16_t Picture = 0;
  uint8_t Columns = 1, Rows = 1, Layers = 1;
  bool Turnable = false;
  uint8_t PlaceFlags = 0;  // 1 carries, 2 needs a carrier, 4 hangs on a wall
  uint8_t Type = 0;
  uint16_t KindWord = 0;  // word 421
  uint16_t Word429 = 0;   // a covering's edge item
};

TableRow FurnitureRow(const FurnitureSpec& spec);
std::vector<uint8_t> FurnitureTableFile(const std::vector<FurnitureSpec>& specs,
                                        const std::vector<ItemSpec>& others = {});

// A placed piece's 57 bytes; the bytes no field names are filled with
// `opaque` so a test sees them carried unchanged.
struct FurnitureBytes {
  uint16_t ItemId = 0;
  int32_t X = 0, Y = 0, Z = 1;
  uint8_t Turned = 0;
  uint16_t AttachedTo = 0;
  std::vector<uint16_t> Children;
  uint8_t Zone = 0;
  uint8_t Stored = 0;
  uint8_t UseCount = 0;
  uint8_t Opaque = 0;
};
std::string RecFurnitureBody(const FurnitureBytes& spec);

}  // namespace testkit
