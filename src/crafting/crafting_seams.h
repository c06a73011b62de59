#pragma once
// The crafting owner's answers to the folders below it.
#include <functional>

#include "base/service.h"
#include "crafting/screen_effect.h"
#include "seams/crafting.h"
#include "seams/crafting_item_windows.h"

namespace media {
class TQo_CachePicDB;
}
namespace net {
class TFConnect;
}

namespace crafting {

class TCraftingServices : public seams::Crafting {
 public:
  explicit TCraftingServices(std::function<media::TQo_CachePicDB*()> pictures);
  void PlayScreenEffect(const std::string& picture, int32_t value) override;
  void StopScreenEffect() override;
  void ToggleCompoundWindow() override;

  TScreenEffect ScreenEffect;
};

// Of the windows that take a dropped bag item, the brewing window (9); the
// repair, material query, plier and forage windows (5..8) are bag tools not
// built yet.
class TCraftingItemWindows : public seams::CraftingItemWindows {
 public:
  void WindowTakeDroppedItem(uint8_t window, uint8_t bagSlot, uint16_t itemId) override;
};

// Also registers the crafting windows' message handlers.
TCraftingServices& InstallCraftingSeams(base::ServiceSet& seams, net::TFConnect& connect,
                                        std::function<media::TQo_CachePicDB*()> pictures);

}  // namespace crafting
