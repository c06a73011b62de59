#include "crafting/crafting_seams.h"

#include <memory>

namespace crafting {

TCraftingServices::TCraftingServices(std::function<media::TQo_CachePicDB*()> pictures)
    : ScreenEffect(std::move(pictures)) {}

void TCraftingServices::PlayScreenEffect(const std::string& picture, int32_t value) {
  crafting::PlayScreenEffect(picture, value);
}

void TCraftingServices::StopScreenEffect() { crafting::StopScreenEffect(); }

TCraftingServices& InstallCraftingSeams(base::ServiceSet& seams, std::function<media::TQo_CachePicDB*()> pictures) {
  return seams.Own<seams::Crafting>(std::make_unique<TCraftingServices>(std::move(pictures)));
}

}  // namespace crafting
