#pragma once
// TQo_DonateItem: a bag slot of the donation window and the weapon bank. It
// shows bag slot Tag (1..50) when the window's rule offers the item, flips
// its selection on a click, and is tinted green while selected. It never
// starts a drag: the item stays in the bag until the server takes it.
#include <cstdint>
#include <functional>

#include "items/slots/equip_image.h"

namespace guild {

class TQo_DonateItem : public items::TComImage {
 public:
  static constexpr int32_t kSide = 36;

  TQo_DonateItem(widgets::TQo_GrBasic* parent, int32_t slot, int32_t x, int32_t y);

  // Bag slot Tag when offered (the picture, count, name, id and the three
  // display bytes); otherwise empty and unselected.
  void LoadBagSlot(bool offered);
  bool HoldsItem() const { return ItemId != 0; }
  void Paint() override;

  bool Selected = false;
};

// The bag item of a slot as the donation rules read it.
struct TBagItemFacts {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  uint8_t Class = 0;
  uint8_t MaterialKind = 0;
  uint8_t MaterialValue = 0;
  bool Busy = false;
};
TBagItemFacts BagItemFacts(int32_t slot);

}  // namespace guild
