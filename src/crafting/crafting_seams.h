#pragma once
// The crafting owner's answers to the folders below it.
#include <functional>

#include "base/service.h"
#include "crafting/screen_effect.h"
#include "seams/crafting.h"
#include "seams/crafting_item_windows.h"
#include "seams/crafting_tools.h"

namespace media {
class TQo_CachePicDB;
}
namespace net {
class TFConnect;
}

namespace media {
class TFrameSteps;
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

// The windows that take a dropped bag item: repair (5), material query (6),
// pliers (7), forage (8) and brewing (9), each while shown.
class TCraftingItemWindows : public seams::CraftingItemWindows {
 public:
  void WindowTakeDroppedItem(uint8_t window, uint8_t bagSlot, uint16_t itemId) override;
};

// The bag tools: the item pack, foraging, the charm magnet, vehicle repair,
// the sewing kit, the collection and blueprint viewers and recolouring.
class TCraftingTools : public seams::CraftingTools {
 public:
  void StartForageWith(uint8_t bagSlot) override;
  void FitPackWindow() override;
  void TogglePackWindow() override;
  void PackTakeOut(uint8_t entry, uint8_t bagCell, uint8_t count) override;
  void PackPutIn(uint8_t bagCell, uint8_t packCell, uint8_t count, bool searchNear) override;
  void PackMoveInside(uint8_t from, uint8_t to, uint8_t count) override;
  // The enhancement, potential, repair and plier windows.
  void OpenPotentialWindow(uint8_t mode) override;
  void ResetPotential() override;
  void HidePotentialWindow() override;
  void OpenEnhanceEquip(uint8_t mode) override;
  void HideRepairWindows() override;
  void OpenRepairWithTool(uint8_t bagSlot) override;
  void OpenPlierWith(uint8_t bagSlot, uint8_t plierKind) override;
  void CloseRepairWindow() override;
  void ClosePlierWindow() override;
  // The magnet, vehicle repair, sewing kit, viewers and recolouring.
  net::ColorRequest ColorRequest() override;
  void OpenDyeWindow(uint8_t bagSlot, uint8_t mode) override;
  void OpenCollection() override;
  bool CollectionShown() override;
  void HideCollection() override;
  void SetCollectionEntries(const std::vector<uint16_t>& npcIndexes) override;
  void OpenBlueprint(uint16_t itemId) override;
  void OpenSewingKitWith(uint8_t bagSlot) override;
  void OpenMagnet(uint8_t bagSlot) override;
  void FixTrafficPutIn(uint8_t bagSlot) override;
  void SewingKitPutIn(uint8_t bagSlot, uint8_t slot) override;
  void ItemRemoved(uint8_t bagSlot, uint16_t itemId) override;
  void WithdrawMagnetPull(uint8_t bagSlot) override;
};

// Also registers the crafting windows' message handlers.
TCraftingServices& InstallCraftingSeams(base::ServiceSet& seams, net::TFConnect& connect,
                                        std::function<media::TQo_CachePicDB*()> pictures);

// The frame steps and answers this folder does.
void AddCraftingFrameSteps(media::TFrameSteps& steps);

}  // namespace crafting
