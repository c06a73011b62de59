#pragma once
// Items and equipment: the stall signs (TVenderItem), one per keeper id, as
// the persons' label pass reaches them.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class ItemObjects {
 public:
  static constexpr std::string_view kOwner = "items";
  virtual ~ItemObjects() = default;
  // A slot 7, 8 or 9 close of the keeper frees the sign.
  virtual void CloseStallSign(int32_t /*keeperId*/) {}
  // TBasePlayer.DrawStallGoods: the keeper's sign and stall name over him.
  virtual void DrawStallSign(int32_t /*keeperId*/) {}
  // The item a map NPC of the slot (0..100) shows in place of its figure
  // (TGdItemNpc.FramePass); nothing when it shows none.
  virtual void DrawNpcItem(int32_t /*slot*/) {}
};

using ItemObjectSeams = base::ServiceList<ItemObjects>;

}  // namespace seams
