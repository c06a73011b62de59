#pragma once
// The item records of the local player's lists (TThing, one slot of the bag or
// another item list; TBankThing, one cell of the item bank). They are shared
// by every owner of item lists, so they are declared here once; the item
// managers build their operations (Create, Clear, Add, Take, the names).
#include <cstdint>

namespace actors {

struct TThing {
  TThing() = default;
  explicit TThing(uint8_t slotNo) : SlotNo(slotNo) {}

  uint16_t ItemId = 0;  // 0: empty
  uint8_t Wear = 0;     // damage degree 0..250; 250 broken
  uint8_t ExtByteA = 0;
  uint8_t ExtByteB = 0;  // strengthening level
  uint8_t SlotNo = 0;    // fixed at creation
  uint8_t OnStall = 0;
  int32_t StallPrice = 0;
  uint8_t OnStall2 = 0;
  uint8_t Count = 0;  // 0: empty slot; stacks up to 50
  int32_t PicIndex = -1;
  int32_t PicIndex2 = -1;
  uint8_t ExtFlag = 0;
  int32_t ExtInt = 0;
  int16_t ExtWordA = 0;
  int16_t ExtWordB = 0;
  double ExpireTime = 0;  // date-time
  uint8_t PlusLevel = 0;
  uint8_t ExtByteC = 0;
  uint16_t ExtWordC = 0;  // look item id
  // Kept by the client: set (not 0) while the item is taken out and must be
  // put away first; a vehicle item's 0 stored, 1 placed, 2 ridden. (A
  // vehicle's wear, VehicleWear, is the 32-bit value ExtInt.)
  uint8_t InUse = 0;
  uint8_t VehicleState = 0;
};

struct TBankThing {
  TBankThing() = default;
  explicit TBankThing(uint8_t slotNo) : SlotNo(slotNo) {}

  uint8_t OwnerCell = 0;  // top-left cell of the item covering this one; 0 free
  uint16_t ItemId = 0;
  uint8_t SlotNo = 0;
  uint8_t Count = 0;
  uint8_t Wear = 0;
  uint8_t ExtByteA = 0;
  uint8_t ExtByteB = 0;
  int16_t BankWordA = 0;
  double ExpireTime = 0;
  uint8_t BankByteA = 0;
  uint8_t BankByteB = 0;
  int16_t BankWordB = 0;
  int32_t BankInt = 0;
  int16_t BankWordC = 0;
  int32_t PicIndex = -1;
};

}  // namespace actors
