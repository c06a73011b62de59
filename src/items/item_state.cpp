/*
 * Holds two borrowed pointers for the item widgets; the setters neither copy nor free, so whoever
 * sets one must clear it.
 */
#include "items/item_state.h"

namespace items {
namespace {

const gamedb::TFItem* table_ = nullptr;
TQo_DragItem* drag_ = nullptr;

}  // namespace

const gamedb::TFItem* ItemTable() { return table_; }
void SetItemTable(const gamedb::TFItem* table) { table_ = table; }

TQo_DragItem* DragItem() { return drag_; }
void SetDragItem(TQo_DragItem* drag) { drag_ = drag; }

}  // namespace items
