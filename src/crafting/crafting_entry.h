#pragma once
// The crafting windows as the folders above crafting call them; each entry
// does nothing while its window is not made.
#include <cstdint>
#include <span>
#include <string>

namespace player {
class TPlayer;
}

namespace crafting {

// ---- the scene entry's resets
void RefreshCompoundWindow();
void ClearPackWindow();
void ResetForage();
void ResetTrafficRepair();
void ClearSewingKit();
// The repair and pliers windows, where shown (the end of a fight round's
// command input).
void HideRepairWindows();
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
// The forage window previews this partner (npcId 0: never).
bool ForagePreviews(uint32_t npcId);
void FitPackToSize();
void CancelMaterialQueryIfShown();

// ---- the making windows
// The making window shown, then its recipe tree filled for these utensil
// ids (element 0 unused): Show clears the tree, so it must come first.
void ShowRecipeTree(std::span<const uint16_t> utensils);
// Where the computer's making takes its tool from (bag, bank, ...) and its slot.
void SetMakingTool(uint8_t place, uint8_t index);
// Hides the making window, the information window and the partner making
// window where they are shown.
void HideMakingWindows();
void ShowPartnerMaking();
// The shown information window's recipe again.
void RefreshMakingInformation();
// The products a making of `id` adds beyond its count (byUtensil: at a
// utensil rather than by the player).
int32_t MakingExtraCount(uint16_t id, bool byUtensil);
// TPlayer.HomeFurnitureBits: once per home, the bits of 39053 (1), 39007
// (2), 39045 (4) and 37202 (8) placed in it; then the cached value.
uint8_t HomeFurnitureBits();
uint8_t HomeFurnitureBits(player::TPlayer& me);
// A click on a placed utensil of that number whose item is the barrel
// (TUtensilManage.UtensilClicked).
void OpenBrewing(uint16_t utensilNo);

// The procedures over the screen effect made last (nothing while none
// exists). The value's low byte is the alpha.
void PlayScreenEffect(const std::string& picture, int32_t value);

}  // namespace crafting
