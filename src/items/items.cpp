/*
 * Gives the item managers their tables, pictures and player, asking the context anew on each call
 * so that tables loaded later are found.
 */
#include "items/items.h"

#include "gamedb/game_tables.h"

namespace items {

namespace {
TItems* current = nullptr;
}

// Members are built before this body runs, so CurrentItems() does not yet answer this object while
// its managers are made.
TItems::TItems(TItemsContext context) : context_(std::move(context)) { current = this; }

TItems::~TItems() {
  if (current == this) current = nullptr;
}

TItemCatalog TItems::Catalog() const {
  const gamedb::TGameTables* tables = Tables();
  return TItemCatalog(tables ? &tables->Item : nullptr, context_.Pictures ? context_.Pictures() : nullptr);
}

TWY_ItemGrid& TItems::Grid() {
  const gamedb::TGameTables* tables = Tables();
  BagGrid.SetItemTable(tables ? &tables->Item : nullptr);
  return BagGrid;
}

TItems* CurrentItems() { return current; }

}  // namespace items
