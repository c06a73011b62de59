/*
 * Keeps a 5 by 10 grid in which a stack is stored once, at its top-left cell, while the other
 * cells it covers stay empty in the array. Lookups by cell or item see only that owning cell;
 * whether goods can be laid somewhere is worked out from the footprints by Covered and Fits. Take
 * and Put do the changes for the larger operations, and Put checks no footprint, so its callers
 * choose a fitting cell first.
 */
#include "demo/demo_bag.h"

#include <algorithm>

#include "demo/demo_arcade.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_films.h"
#include "mkdata/sample_shops.h"
#include "mkdata/sample_star_books.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_worn_extras.h"

namespace testkit {
namespace {

// Counted from the stack's own cell to the right and down; a kind without an entry below covers
// just its own cell.
struct Footprint {
  uint8_t Width = 1, Height = 1;
};

// The cells a kind covers, for the kinds of the bag that cover more than one.
Footprint FootprintOf(uint16_t itemId) {
  if (itemId == mkdata::kDemoArmourId) return {mkdata::kDemoArmourWidth, mkdata::kDemoArmourHeight};
  if (itemId == mkdata::kDemoShieldId) return {mkdata::kDemoShieldWidth, mkdata::kDemoShieldHeight};
  return {};
}

// Cells count from 1, row by row: cell 7 gives column 1 and row 1. Cell 0 would give column -1, so
// callers pass real cells only.
int Column(uint8_t cell) { return (cell - 1) % DemoBag::kColumns; }
int Row(uint8_t cell) { return (cell - 1) / DemoBag::kColumns; }

}  // namespace

DemoBag DemoBag::Entry() {
  DemoBag bag;
  const std::vector<net::BagItem> entry{{kDemoPotionSlot, mkdata::kDemoPotionId, kDemoPotionCount, {}},
                                        {kDemoArmourSlot, mkdata::kDemoArmourId, 1, {}},
                                        {kDemoShieldSlot, mkdata::kDemoShieldId, 1, {}},
                                        {kDemoAmuletSlot, mkdata::kDemoAmuletId, 1, {}},
                                        {kDemoJadeSlot, mkdata::kDemoJadeId, 1, {}},
                                        {kDemoCarSlot, mkdata::kDemoCarId, 1, {}},
                                        {kDemoRemoteSlot, mkdata::kDemoRemoteId, 1, {}},
                                        {kDemoFireworksSlot, mkdata::kDemoFireworksId, kDemoFireworksCount, {}},
                                        {kDemoNotebookSlot, mkdata::kDemoNotebookId, 1, {}},
                                        {mkdata::kDemoPhotoBookSlot, mkdata::kDemoPhotoBookId, 1, {}},
                                        // The purse with 200 silver coins, and 120 more in the bag.
                                        {kDemoPurseSlot, mkdata::kPurseId, 1, {.ExtWordA = kDemoPurseCoins}},
                                        {kDemoCoinSlots[0], mkdata::kSilverCoinId, 50, {}},
                                        {kDemoCoinSlots[1], mkdata::kSilverCoinId, 50, {}},
                                        {kDemoCoinSlots[2], mkdata::kSilverCoinId, 20, {}},
                                        {kDemoNavigatorSlot, mkdata::kDemoToolId, 1, {}},
                                        {kDemoMagicMapSlot, mkdata::kMagicMapId, 1, {}},
                                        // The arcade machines' tokens.
                                        {kDemoToken1Slot, kDemoToken1, kDemoToken1Count, {}},
                                        {kDemoToken2Slot, kDemoToken2, kDemoToken2Count, {}}};
  // The stacks are stored without a fit check, so the slots listed above must be distinct, within
  // 1..50 and clear of each other's footprints.
  for (const net::BagItem& item : entry) bag.cells_[item.Slot] = item;
  return bag;
}

std::vector<net::BagItem> DemoBag::List() const {
  std::vector<net::BagItem> stacks;
  for (uint8_t cell = 1; cell <= kCells; ++cell)
    if (const net::BagItem* stack = At(cell)) stacks.push_back(*stack);
  return stacks;
}

// A count of 0 marks an empty cell. Null does not mean the cell is free, since a larger neighbour
// may cover it; ask Covered or Fits for that.
const net::BagItem* DemoBag::At(uint8_t cell) const {
  if (cell < 1 || cell > kCells || cells_[cell].Count == 0) return nullptr;
  return &cells_[cell];
}

bool DemoBag::Holds(uint8_t cell, uint16_t itemId) const {
  const net::BagItem* stack = At(cell);
  return stack && stack->ItemId == itemId;
}

uint8_t DemoBag::CellOf(uint16_t itemId) const {
  for (uint8_t cell = 1; cell <= kCells; ++cell)
    if (Holds(cell, itemId)) return cell;
  return 0;
}

uint32_t DemoBag::CountOf(uint16_t itemId) const {
  uint32_t count = 0;
  for (uint8_t cell = 1; cell <= kCells; ++cell)
    if (Holds(cell, itemId)) count += cells_[cell].Count;
  return count;
}

uint8_t DemoBag::Take(uint8_t cell, uint8_t count) {
  if (!At(cell)) return 0;
  net::BagItem& stack = cells_[cell];
  const uint8_t taken = std::min(stack.Count, count);
  stack.Count = static_cast<uint8_t>(stack.Count - taken);
  // The whole record is cleared, so no item id or attributes linger for the next stack laid here.
  if (stack.Count == 0) stack = {};
  return taken;
}

void DemoBag::Put(uint8_t cell, uint16_t itemId, uint8_t count, const net::ItemAttributes& attributes) {
  if (cell < 1 || cell > kCells || itemId == 0 || count == 0) return;
  net::BagItem& stack = cells_[cell];
  if (stack.Count > 0 && stack.ItemId == itemId) {
    // Merging keeps the attributes already there and caps at 255, what the byte can hold, not at
    // kStackLimit: 200 and 100 make 255.
    stack.Count = static_cast<uint8_t>(std::min<uint32_t>(255, uint32_t{stack.Count} + count));
    return;
  }
  stack = {cell, itemId, count, attributes};
}

net::BagItem DemoBag::Give(net::BagItem item) {
  const bool named = item.Slot >= 1 && item.Slot <= kCells &&
                     (Holds(item.Slot, item.ItemId) || (!At(item.Slot) && Fits(item.Slot, item.ItemId, 0)));
  // The cell is settled before Put and written into the returned item, so a message built from it
  // names the cell where the goods were laid.
  if (!named) {
    if (const uint8_t free = FirstFreeCell(item.ItemId)) item.Slot = free;
  }
  Put(item.Slot, item.ItemId, item.Count, item.Attributes);
  return item;
}

bool DemoBag::Followed(uint16_t itemId) {
  return itemId == mkdata::kDemoPotionId || itemId == mkdata::kDemoHerbId || itemId == mkdata::kSilverCoinId ||
         itemId == mkdata::kDemoFishId;
}

void DemoBag::Gain(uint16_t itemId, uint32_t count) {
  if (!Followed(itemId)) return;
  // Each pass fills one cell. With 45 held, a gain of 70 adds 5 there, then 50 and 15 in two free
  // cells. Only stacks below the limit are picked, so every pass adds at least one and the loop
  // ends.
  while (count > 0) {
    uint8_t cell = 0;
    for (uint8_t c = 1; c <= kCells && cell == 0; ++c)
      if (Holds(c, itemId) && cells_[c].Count < kStackLimit) cell = c;
    if (cell == 0) cell = FirstFreeCell(itemId);
    if (cell == 0) return;  // the client says the bag is full and keeps nothing more
    const uint8_t held = At(cell) ? cells_[cell].Count : 0;
    const auto added = static_cast<uint8_t>(std::min<uint32_t>(count, kStackLimit - held));
    Put(cell, itemId, added);
    count -= added;
  }
}

// Unlike Gain, this never splits the goods: 10 more do not go onto a stack of 45, and the search
// moves on to the next stack or a free cell.
uint8_t DemoBag::CellFor(uint16_t itemId, uint8_t count) const {
  if (Followed(itemId))
    for (uint8_t cell = 1; cell <= kCells; ++cell)
      if (Holds(cell, itemId) && uint32_t{cells_[cell].Count} + count <= kStackLimit) return cell;
  return FirstFreeCell(itemId);
}

// The count is capped at 255 before it is narrowed to a byte, as 300 would otherwise turn into 44.
// If the bag holds fewer than asked, all of them go and the rest is dropped.
void DemoBag::TakeById(uint16_t itemId, uint32_t count) {
  for (uint8_t cell = 1; cell <= kCells && count > 0; ++cell)
    if (Holds(cell, itemId)) count -= Take(cell, static_cast<uint8_t>(std::min<uint32_t>(count, 255)));
}

bool DemoBag::Move(uint8_t source, uint8_t count, uint8_t target) {
  if (source < 1 || source > kCells || target < 1 || target > kCells || target == source || count == 0) return false;
  const net::BagItem* from = At(source);
  // An empty source stands for a stack not followed here, so the move is allowed onto a free cell
  // but nothing is recorded.
  if (!from) return !At(target) && !Covered(target, 0);
  if (count > from->Count) return false;
  // A copy is needed because Take clears the record behind `from` when the whole stack leaves, and
  // Put still needs its item and attributes.
  const net::BagItem moved = *from;
  // For an empty target the source is left out of the fit check, so a large piece can shift onto
  // cells it covers itself.
  if (const net::BagItem* onto = At(target)) {
    if (onto->ItemId != moved.ItemId || uint32_t{onto->Count} + count > kStackLimit) return false;
  } else if (!Fits(target, moved.ItemId, source)) {
    return false;
  }
  Take(source, count);
  Put(target, moved.ItemId, count, moved.Attributes);
  return true;
}

// Whether a stack other than `except`'s covers the cell.
bool DemoBag::Covered(uint8_t cell, uint8_t except) const {
  for (uint8_t owner = 1; owner <= kCells; ++owner) {
    const net::BagItem* stack = At(owner);
    if (!stack || owner == except) continue;
    const Footprint size = FootprintOf(stack->ItemId);
    // Offsets from the owner's top-left cell. A 2 by 2 piece at cell 7 covers 7, 8, 12 and 13:
    // cell 13 gives 1 and 1, inside, while cell 11 gives column offset -1, outside.
    const int dc = Column(cell) - Column(owner), dr = Row(cell) - Row(owner);
    if (dc >= 0 && dc < size.Width && dr >= 0 && dr < size.Height) return true;
  }
  return false;
}

// Whether the kind placed at the cell lies inside the bag on cells no other
// stack covers.
bool DemoBag::Fits(uint8_t cell, uint16_t itemId, uint8_t except) const {
  const Footprint size = FootprintOf(itemId);
  // Tested before the loop, since cell numbers run on into the next row: a piece two wide at cell
  // 5 would otherwise claim cell 6, the start of row 1.
  if (Column(cell) + size.Width > kColumns || Row(cell) + size.Height > kCells / kColumns) return false;
  for (int dr = 0; dr < size.Height; ++dr)
    for (int dc = 0; dc < size.Width; ++dc)
      if (Covered(static_cast<uint8_t>(cell + dr * kColumns + dc), except)) return false;
  return true;
}

// Cells are tried in order, top row first. Passing 0 as the exception matches no owner, so every
// stack counts as an obstacle.
uint8_t DemoBag::FirstFreeCell(uint16_t itemId) const {
  for (uint8_t cell = 1; cell <= kCells; ++cell)
    if (Fits(cell, itemId, 0)) return cell;
  return 0;
}

}  // namespace testkit
