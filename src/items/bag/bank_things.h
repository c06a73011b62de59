#pragma once
// TBankThingManage: the item bank's 50 cells (the player's TBankThing
// records, 5 columns x 10 rows), its searches and the group-30 messages.
#include <cstdint>

#include "actors/thing.h"
#include "items/bag/thing_ops.h"

namespace items {

class TItems;

class TBankThingManage {
 public:
  static constexpr int32_t kCells = 50;
  static constexpr int32_t kMaxRounds = 2500;

  explicit TBankThingManage(TItems& owner) : owner_(owner) {}

  uint8_t FindItemSlot(uint16_t itemId, bool needRoom);
  uint8_t FindFreeCell(uint16_t itemId);
  void EmptyAll();

  // 30/1 records, 30/4: into that cell; true when the whole count went in.
  bool AddAt(uint8_t cell, uint16_t itemId, uint8_t count, const TBankBlock& block);
  // THuman.AddBankItem (30/2): stacks with room, then free cells.
  void AddBankItem(uint16_t itemId, int32_t count, const TBankBlock& block);
  // THuman.TakeBankItem (30/3). A partial take keeps the covered cells
  // marked: only an emptied stack frees them, as 30/5 does.
  void TakeBankItem(uint16_t itemId, int32_t count);
  // 30/5: true when all of it was taken (the covered cells are then freed).
  bool TakeAt(uint8_t cell, uint8_t count);
  // The covered cells of the item whose top-left cell is `cell`.
  void MarkCovered(uint8_t cell, uint16_t itemId, uint8_t owner);

 private:
  actors::TBankThing* Cell(int32_t cell);

  TItems& owner_;
};

}  // namespace items
