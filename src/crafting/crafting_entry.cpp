#include "crafting/crafting_entry.h"

#include "crafting/compound_form.h"

// The entries whose windows are not built yet stay empty.
namespace crafting {

void RefreshCompoundWindow() {
  if (TWy_CompoundForm* form = CompoundForm()) form->Reset();
}
void ResetForage() {}
void ResetTrafficRepair() {}
void ClearSewingKit() {}

void ShowMaterialReference() {}
void ShowMakingRecipes(uint16_t /*productId*/) {}
void ShowSewingKit() {}

void ShowForageWindow() {}
void RecallForager() {}

}  // namespace crafting
