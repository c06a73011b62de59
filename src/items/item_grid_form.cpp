/*
 * Builds the slot widgets common to the item-grid windows and ties the shared drag item to the
 * window a drag starts from. The constructor makes all 50 slots whatever the grid's capacity, and
 * a derived window then lays them out with PlaceSlots and overrides Drop.
 */
#include "items/item_grid_form.h"

#include <string>

#include "items/drag_item.h"
#include "items/item_state.h"
#include "media/pictures/picture_database.h"
#include "widgets/widget_state.h"

namespace items {

TWy_ItemGridForm::TWy_ItemGridForm(int32_t capacity) : Grid(capacity) {
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    auto* slot = new TQo_ItemImage(this);
    slot->Tag = i;
    slot->SlotNo = i;
    // The window takes back whatever is dropped from its slots.
    slot->OnMouseDownTag = [this](int32_t) {
      // The drag item is shared by all windows, so each press binds its drop to this window anew.
      if (TQo_DragItem* drag = DragItem()) {
        drag->OnDrop = [this](TQo_DragItem& sender, widgets::TQo_GrBasic* target) { Drop(sender, target); };
        drag->OverlayMode = 0;
      }
    };
    slots_[static_cast<size_t>(i)] = slot;
  }
}

void TWy_ItemGridForm::PlaceSlots(int32_t x, int32_t y) {
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    TQo_ItemImage& slot = Slot(i);
    // With the origin at (10, 20), slot 7 lands in column 1, row 1, at (44, 54).
    slot.SetPos(x + ((i - 1) % TWY_ItemGrid::kColumns) * kCellPitch, y + ((i - 1) / TWY_ItemGrid::kColumns) * kCellPitch);
    slot.SetSize(32, 32);
    slot.SrcW = slot.SrcH = 32;
  }
}

int32_t TWy_ItemGridForm::FramePicture(int32_t width, int32_t height) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || width < 1 || width > 5 || height < 1 || height > 5) return -1;
  // A size of 2 by 3 looks for the picture "2x3Grid".
  return db->GetPicIndex(std::to_string(width) + "x" + std::to_string(height) + "Grid");
}

}  // namespace items
