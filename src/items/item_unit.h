#pragma once
// TZK_ItemUnit: an item icon that never starts a drag and is hit by its
// rectangle; the compound amount dialog shows its item in one, and the
// automatic-play window's item cells derive from it.
#include <cstdint>

#include "items/slots/item_image.h"

namespace items {

class TZK_ItemUnit : public TQo_ItemImage {
 public:
  explicit TZK_ItemUnit(widgets::TQo_GrBasic* parent = nullptr);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  uint8_t SetSlotKind(uint8_t kind) { return SlotKind = kind; }
};

}  // namespace items
