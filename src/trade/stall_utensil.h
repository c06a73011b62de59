#pragma once
// TStallUtensil: a utensil shown on a stall, the own one or a browsed one.
// It is an item slot with a mark of its own: a marked utensil is tinted
// gold over its icon's footprint (over its cells when the icon is missing).
#include <cstdint>

#include "items/slots/equip_image.h"

namespace trade {

class TStallUtensil : public items::TNB_EquipImage {
 public:
  using items::TNB_EquipImage::TNB_EquipImage;
  void Paint() override;
  // The screen rectangle the mark tints.
  TRect MarkRect() const;

  uint8_t Marked = 0;
};

}  // namespace trade
