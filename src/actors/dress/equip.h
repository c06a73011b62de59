#pragma once
// One equipment slot of a person (TEquip). The managers, rules and windows
// that change it live with the items; the record itself is shared by every
// person, so it is declared here once.
#include <cstdint>

namespace actors {

// Without padding: a person's equipment is compared as bytes (a kept
// figure's inputs), so the spare bytes are fields, always 0.
struct TEquip {
  uint16_t ItemId = 0;  // 0: empty
  uint8_t Kind = 0;     // the item's Item.Dat kind byte
  uint8_t Wear = 0;     // damage degree 0..250
  uint8_t ExtByteA = 0;
  uint8_t ExtByteB = 0;   // shown as the "+強" level
  uint8_t ExtSmallA = 0;  // narrow copy of the item's ExtInt
  uint8_t ExtSmallB = 0;  // narrow copy of the item's ExtWordA
  uint16_t ExtWordB = 0;  // ids above 32767 travel here
  uint8_t Spare1[6]{};
  double ExpireTime = 0;  // date-time
  uint8_t PlusLevel = 0;
  uint8_t ExtByteC = 0;
  uint16_t ExtWordC = 0;  // look item id: non-zero shows that item's picture and look; also LookItemId
  uint8_t SlotNo = 0;     // fixed at creation: main 0..6, extra 0..12
  uint8_t Spare2[3]{};
  int32_t PicIndex = -1;
  uint8_t Spare3[4]{};
};
static_assert(sizeof(TEquip) == 40 && alignof(TEquip) == 8, "no padding: every byte is a field");

}  // namespace actors
