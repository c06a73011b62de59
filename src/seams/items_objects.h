#pragma once
// Items and equipment: the scene's item objects as the frame and the persons'
// label pass reach them: the one drag item (TQo_DragItem) and the stall signs
// (TVenderItem), one per keeper id.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class ItemObjects {
 public:
  static constexpr std::string_view kOwner = "items";
  virtual ~ItemObjects() = default;
  // TQo_DragItem.FramePass with the main input device, once per frame over
  // the windows.
  virtual void DragItemPass() {}
  // A slot 7, 8 or 9 close of the keeper frees the sign.
  virtual void CloseStallSign(int32_t /*keeperId*/) {}
  // TBasePlayer.DrawStallGoods: the keeper's sign and stall name over him.
  virtual void DrawStallSign(int32_t /*keeperId*/) {}
};

using ItemObjectSeams = base::ServiceList<ItemObjects>;

}  // namespace seams
