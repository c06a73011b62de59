/*
 * Walks the bag one slot at a time from a given slot, forwards or backwards, until one passes the
 * test both directions share, and answers the starting slot when none does.
 */
#include "items/role_window/large_item_slots.h"

#include "items/bag/thing_manage.h"
#include "items/item_catalog.h"
#include "items/items.h"

namespace items {
namespace {

constexpr uint16_t kNotTransferable = 0x02;

bool OffersLargeItem(TItems& items, int32_t slot) {
  const uint16_t id = items.Things.ItemIdAt(slot);
  if (id == 0) return false;
  const TItemCatalog catalog = items.Catalog();
  const TCellSize size = catalog.CellSize(id);
  if (size.W <= 1 && size.H <= 1) return false;
  if (catalog.Flags(id) & kNotTransferable) return false;
  return items.Things.CheckSlotBusy(slot, false, 0) == 0 && items.Things.IsBagSlotUsable(slot);
}

}  // namespace

int32_t NextLargeItemSlot(int32_t from) {
  TItems* items = CurrentItems();
  if (!items || from > kBagSlots - 1) return from;
  for (int32_t slot = from + 1; slot <= kBagSlots; ++slot)
    if (OffersLargeItem(*items, slot)) return slot;
  return from;
}

int32_t PrevLargeItemSlot(int32_t from) {
  TItems* items = CurrentItems();
  // From 0 the start is kBagSlots + 1, so the last slot is tested first; from 1 nothing lies
  // before, and 1 comes back.
  const int32_t start = from == 0 ? kBagSlots + 1 : from;
  if (!items || start < 2) return from;
  for (int32_t slot = start - 1; slot >= 1; --slot)
    if (OffersLargeItem(*items, slot)) return slot;
  return from;
}

}  // namespace items
