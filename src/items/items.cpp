#include "items/items.h"

#include "gamedb/game_tables.h"

namespace items {

namespace {
TItems* current = nullptr;
}

TItems::TItems(TItemsContext context) : context_(std::move(context)) { current = this; }

TItems::~TItems() {
  if (current == this) current = nullptr;
}

TItemCatalog TItems::Catalog() const {
  const gamedb::TGameTables* tables = Tables();
  return TItemCatalog(tables ? &tables->Item : nullptr, context_.Pictures ? context_.Pictures() : nullptr);
}

TItems* CurrentItems() { return current; }

}  // namespace items
