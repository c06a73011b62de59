#pragma once
// TGdItemNpc: a map NPC that shows an item instead of its figure, drawn as
// the item lying on the ground where the NPC stands; clicking it counts as
// clicking the NPC.
#include <cstdint>

#include "items/ground/item_object.h"

namespace items {

class TItemCatalog;

class TGdItemNpc final : public TQo_itemObject {
 public:
  // slotCode: the map NPC's (1500 + its event object).
  explicit TGdItemNpc(int32_t slotCode);

  // The item's picture at the map point; false for an item the table does
  // not hold (nothing changes). A large item shows its icon's part of the
  // picture, any other the whole 32 x 32 picture.
  bool Setup(const TItemCatalog& catalog, uint16_t itemId, int32_t x, int32_t y);
  // Placed at the ground point less the view origin (through the tilted view
  // where the scene has one), hover and focus, then Paint.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override;
  // The actor manager's pointed person becomes the map NPC, clicked.
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

  int32_t NpcSlot = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  int32_t GroundX = 0, GroundY = 0;
  uint8_t HalfWidth = 0, HalfHeight = 0;
  uint8_t Large = 0;
  int32_t ScalePercent = 100;
};

}  // namespace items
