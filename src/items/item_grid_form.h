#pragma once
// TWy_ItemGridForm: the base of the item-grid windows: slot widgets 1..50
// (tag = slot number) on a five-column grid of 34 px cells, the window's cell
// grid, the drag start from a slot (the drag item's drop comes back to the
// window) and the frames around items of several cells.
#include <array>
#include <cstdint>

#include "items/item_grid.h"
#include "items/item_image.h"
#include "widgets/form.h"

namespace items {

class TQo_DragItem;

inline constexpr int32_t kGridSlots = 50;

class TWy_ItemGridForm : public widgets::TQo_FixedForm {
 public:
  explicit TWy_ItemGridForm(int32_t capacity);

  // Slot widgets 1..50 from (X, Y), five to a row, 34 px apart.
  void PlaceSlots(int32_t x, int32_t y);
  TQo_ItemImage& Slot(int32_t slot) { return *slots_.at(static_cast<size_t>(slot)); }

  TWY_ItemGrid Grid;

 protected:
  // The multi-cell frame picture of an item of that size ("<w>x<h>Grid"), or
  // -1 outside 1..5 or when absent.
  static int32_t FramePicture(int32_t width, int32_t height);
  // What a drop started from one of this window's slots does.
  virtual void Drop(TQo_DragItem& /*sender*/, widgets::TQo_GrBasic* /*target*/) {}

 private:
  std::array<TQo_ItemImage*, kGridSlots + 1> slots_{};  // children, 1..50
};

}  // namespace items
