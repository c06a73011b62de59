#pragma once
// What every item object and item widget reads: the item table, and the one
// drag item of the main surface (a global of the start-up sequence). Both are
// none until the program's installer sets them; the widgets then find no
// item and start no drag.
namespace gamedb {
class TFItem;
}

namespace items {

class TQo_DragItem;

const gamedb::TFItem* ItemTable();
void SetItemTable(const gamedb::TFItem* table);

TQo_DragItem* DragItem();
void SetDragItem(TQo_DragItem* drag);

}  // namespace items
