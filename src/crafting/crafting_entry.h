#pragma once
// The crafting windows as the folders above crafting call them; each entry
// does nothing while its window is not made.
#include <cstdint>

namespace crafting {

// ---- the scene entry's resets
void RefreshCompoundWindow();
void ClearPackWindow();
void ResetForage();
void ResetTrafficRepair();
void ClearSewingKit();
// The making request's wait for its reply ends (scene entry, session reset).
void ClearMakingReply();

// ---- the developer panel's buttons
void ShowMaterialReference();  // TReferToMaterial
// The making window shown, its recipe tree filled for the products 0 and this one.
void ShowMakingRecipes(uint16_t productId);
void ShowSewingKit();  // TZK_SewingKitForm

// ---- the timed-effect strip's dog-bone icon (TForageForm)
void ShowForageWindow();
void RecallForager();

}  // namespace crafting
