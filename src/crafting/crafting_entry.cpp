#include "crafting/crafting_entry.h"

// Empty until the crafting windows are built; they fill these.
namespace crafting {

void RefreshCompoundWindow() {}
void ResetForage() {}
void ResetTrafficRepair() {}
void ClearSewingKit() {}

void ShowMaterialReference() {}
void ShowMakingRecipes(uint16_t /*productId*/) {}
void ShowSewingKit() {}

void ShowForageWindow() {}
void RecallForager() {}

}  // namespace crafting
