#include "crafting/crafting_seams.h"

#include <memory>

#include "crafting/compound_form.h"

namespace crafting {

TCraftingServices::TCraftingServices(std::function<media::TQo_CachePicDB*()> pictures)
    : ScreenEffect(std::move(pictures)) {}

void TCraftingServices::PlayScreenEffect(const std::string& picture, int32_t value) {
  crafting::PlayScreenEffect(picture, value);
}

void TCraftingServices::StopScreenEffect() { crafting::StopScreenEffect(); }

void TCraftingServices::ToggleCompoundWindow() {
  if (TWy_CompoundForm* form = CompoundForm()) form->Toggle();
}

TCraftingServices& InstallCraftingSeams(base::ServiceSet& seams, net::TFConnect& connect,
                                        std::function<media::TQo_CachePicDB*()> pictures) {
  RegisterCompoundHandlers(connect);
  return seams.Own<seams::Crafting>(std::make_unique<TCraftingServices>(std::move(pictures)));
}

}  // namespace crafting
