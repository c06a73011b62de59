/*
 * Runs the item bank as a grid five cells wide over the player's BankItems, numbered from 1. An
 * item's record sits in its top-left cell, and every cell it covers, that one included, holds the
 * top-left number in OwnerCell. Adding looks for a stack or a free area, changes the record and
 * then marks the area; taking unmarks it once the stack is empty. FindFreeCell relies on those
 * marks to keep items from overlapping.
 */
#include "items/bag/bank_things.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "items/items.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"

namespace items {

// Cell 0, the searches' answer for nothing found, gives null like any number outside the grid, so
// callers need only the one test.
actors::TBankThing* TBankThingManage::Cell(int32_t cell) {
  player::TPlayer* p = owner_.Player();
  if (!p || cell < 1 || cell > kCells) return nullptr;
  return &p->BankItems[static_cast<size_t>(cell)];
}

uint8_t TBankThingManage::FindItemSlot(uint16_t itemId, bool needRoom) {
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const actors::TBankThing* c = Cell(cell);
    if (c && c->Count > 0 && c->ItemId == itemId && (!needRoom || c->Count < kStackLimit))
      return static_cast<uint8_t>(cell);
  }
  return 0;
}

uint8_t TBankThingManage::FindFreeCell(uint16_t itemId) {
  const TCellSize size = owner_.Catalog().CellSize(itemId);
  for (int32_t s = 1; s <= kCells; ++s) {
    // Cell 7 gives column 2, row 2, but a fifth-column cell gives column 0 and the row after its
    // own: cell 10 gives 0 and 3. The special cases below exist because of this.
    const int32_t c0 = s % 5, r0 = s / 5 + 1;
    // The fifth column takes only items one cell wide, cells 45..49 only
    // items one cell tall; cell 50 passes the bounds with a 1 x 1 item.
    if ((c0 == 0 && size.W != 1) || (s / 5 == 9 && size.H != 1)) continue;
    const bool lastCell = s == 50 && size.W == 1 && size.H == 1;
    bool fits = true;
    for (int32_t r = 0; r < size.H && fits; ++r) {
      for (int32_t c = 0; c < size.W && fits; ++c) {
        if (!lastCell && (c0 + c > 5 || r0 + r > 10)) {
          fits = false;
          break;
        }
        // A 2 x 2 item tried at cell 7 tests cells 7, 8, 12 and 13.
        const actors::TBankThing* covered = Cell((s / 5 + r) * 5 + s % 5 + c);
        // Both fields matter: a cell under a larger item has no item id of its own, only an owner.
        fits = covered && covered->ItemId == 0 && covered->OwnerCell == 0;
      }
    }
    if (fits) return static_cast<uint8_t>(s);
  }
  return 0;
}

// An ownerCell of 0 frees the area. The item id must be the one that was stored there, because the
// size of the area comes from it.
void TBankThingManage::MarkCovered(uint8_t cell, uint16_t itemId, uint8_t ownerCell) {
  const TCellSize size = owner_.Catalog().CellSize(itemId);
  for (int32_t r = 0; r < size.H; ++r)
    for (int32_t c = 0; c < size.W; ++c)
      if (actors::TBankThing* covered = Cell((cell / 5 + r) * 5 + cell % 5 + c)) covered->OwnerCell = ownerCell;
}

void TBankThingManage::EmptyAll() {
  for (int32_t cell = 1; cell <= kCells; ++cell)
    if (actors::TBankThing* c = Cell(cell)) BankTake(*c, kStackLimit);
}

bool TBankThingManage::AddAt(uint8_t cell, uint16_t itemId, uint8_t count, const TBankBlock& block) {
  actors::TBankThing* c = Cell(cell);
  if (!c) return false;
  const uint8_t added = BankAdd(*c, itemId, count, block, owner_.Catalog());
  if (added != count) return false;
  MarkCovered(cell, itemId, cell);
  return true;
}

void TBankThingManage::AddBankItem(uint16_t itemId, int32_t count, const TBankBlock& block) {
  const TItemCatalog catalog = owner_.Catalog();
  for (int32_t rounds = 0; count > 0 && rounds < kMaxRounds; ++rounds) {
    uint8_t cell = catalog.Stackable(itemId) ? FindItemSlot(itemId, true) : 0;
    if (cell == 0) cell = FindFreeCell(itemId);
    actors::TBankThing* c = Cell(cell);
    if (!c) {
      widgets::NoticeBoxes().ShowText(base::Big5Text("錢莊物品己達上限,無法再新增"), 2000);
      return;
    }
    const uint8_t added = BankAdd(*c, itemId, count, block, catalog);
    // Without progress the next round would choose the same cell again, so the loop ends here.
    if (added == 0) return;
    MarkCovered(cell, itemId, cell);
    count -= added;
  }
}

void TBankThingManage::TakeBankItem(uint16_t itemId, int32_t count) {
  for (int32_t rounds = 0; count > 0 && rounds < kMaxRounds; ++rounds) {
    const uint8_t cell = FindItemSlot(itemId, false);
    actors::TBankThing* c = Cell(cell);
    if (!c) return;
    const uint8_t taken = BankTake(*c, count);
    if (c->Count == 0) MarkCovered(cell, itemId, 0);
    count -= taken;
  }
}

bool TBankThingManage::TakeAt(uint8_t cell, uint8_t count) {
  actors::TBankThing* c = Cell(cell);
  if (!c) return false;
  // Read before the take, so that freeing the area does not depend on what BankTake leaves in the
  // record.
  const uint16_t id = c->ItemId;
  BankTake(*c, count);
  if (c->Count != 0) return false;
  MarkCovered(cell, id, 0);
  return true;
}

}  // namespace items
