#include "crafting/crafting_seams.h"

#include <memory>

#include "crafting/beer_form.h"
#include "crafting/compound_form.h"
#include "crafting/making_info_form.h"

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

void TCraftingItemWindows::WindowTakeDroppedItem(uint8_t window, uint8_t bagSlot, uint16_t /*itemId*/) {
  constexpr uint8_t kBeerWindow = 9;
  if (window == kBeerWindow)
    if (TBeerForm* form = BeerForm(); form && form->Visible) form->DropItem(bagSlot);
}

TCraftingServices& InstallCraftingSeams(base::ServiceSet& seams, net::TFConnect& connect,
                                        std::function<media::TQo_CachePicDB*()> pictures) {
  RegisterCompoundHandlers(connect);
  RegisterMakingHandlers(connect);
  seams.Own<seams::CraftingItemWindows>(std::make_unique<TCraftingItemWindows>());
  return seams.Own<seams::Crafting>(std::make_unique<TCraftingServices>(std::move(pictures)));
}

}  // namespace crafting
