#pragma once
// The crafting owner's answers to the folders below it. Only the screen
// effect is built: every other crafting question keeps the seam's empty
// answer until its window exists.
#include <functional>

#include "base/service.h"
#include "crafting/screen_effect.h"
#include "seams/crafting.h"

namespace media {
class TQo_CachePicDB;
}

namespace crafting {

class TCraftingServices : public seams::Crafting {
 public:
  explicit TCraftingServices(std::function<media::TQo_CachePicDB*()> pictures);
  void PlayScreenEffect(const std::string& picture, int32_t value) override;
  void StopScreenEffect() override;

  TScreenEffect ScreenEffect;
};

TCraftingServices& InstallCraftingSeams(base::ServiceSet& seams, std::function<media::TQo_CachePicDB*()> pictures);

}  // namespace crafting
