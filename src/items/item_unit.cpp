#include "items/item_unit.h"

namespace items {

TZK_ItemUnit::TZK_ItemUnit(widgets::TQo_GrBasic* parent) : TQo_ItemImage(parent) {
  Draggable = 0;
  HitMarginX = HitMarginY = 0;
}

// The component's press, not the item image's: no drag starts.
void TZK_ItemUnit::MouseDown(uint8_t shift, int32_t x, int32_t y) { widgets::TQo_Component::MouseDown(shift, x, y); }

}  // namespace items
