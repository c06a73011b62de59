/*
 * Passes calls from outside the folder on to the crafting windows. The window functions ask an
 * accessor for the current form at the moment of the call and keep no pointer, so a form may come
 * and go between two calls. Two functions need no form: ClearMakingReply writes to the player, and
 * MakingExtraCount is a static calculation.
 */
#include "crafting/crafting_entry.h"

#include "crafting/compound/compound_form.h"
#include "crafting/item_windows/forage_form.h"
#include "crafting/item_windows/pack_form.h"
#include "crafting/making/making_form.h"
#include "crafting/making/making_info_form.h"
#include "crafting/making/npc_make_form.h"
#include "crafting/tools/fix_traffic_form.h"
#include "crafting/tools/material_query_form.h"
#include "crafting/tools/plier_form.h"
#include "crafting/tools/repair_form.h"
#include "crafting/tools/sewing_kit_form.h"
#include "items/items.h"
#include "player/player.h"

namespace crafting {

void RefreshCompoundWindow() {
  if (TWy_CompoundForm* form = CompoundForm()) form->Reset();
}
void ClearPackWindow() {
  if (TWy_MiniThingGridForm* form = PackForm()) form->ClearAll();
}
void ResetForage() {
  if (TForageForm* form = ForageForm()) form->Reset();
}
void ResetTrafficRepair() {
  if (TZK_FixTrafficForm* form = FixTrafficForm()) form->ResetForScene();
}

// Tests Visible first, so Hide does not run on a window that is already hidden;
// TCraftingTools::HideRepairWindows calls it regardless.
void HideRepairWindows() {
  if (TKV_RepairForm* form = RepairForm(); form && form->Visible) form->Hide();
  if (TBQ_plierForm* form = PlierForm(); form && form->Visible) form->Hide();
}
void ClearSewingKit() {
  if (TZK_SewingKitForm* form = SewingKitForm()) form->ResetForScene();
}

void ShowMaterialReference() {
  if (TReferToMaterial* form = MaterialQueryForm()) form->Show();
}
void ShowMakingRecipes(uint16_t productId) {
  TWy_MakeThingForm* form = MakeThingForm();
  if (!form) return;
  form->Show();
  // The id sits at element 1, as in the lists given to ShowRecipeTree: product 1200 goes in as {0,
  // 1200}.
  const uint16_t ids[] = {0, productId};
  form->FillRecipeTree(ids);
}

void ClearMakingReply() {
  items::TItems* items = items::CurrentItems();
  if (player::TPlayer* me = items ? items->Player() : nullptr) me->MakingReplyPending = 0;
}
void ShowSewingKit() {
  if (TZK_SewingKitForm* form = SewingKitForm()) form->Show();
}

void ShowForageWindow() {
  if (TForageForm* form = ForageForm()) form->Show();
}
void RecallForager() {
  if (TForageForm* form = ForageForm()) form->CancelClick();
}

// PartnerPreview can be null while the window exists, so it is tested before its Id is read.
bool ForagePreviews(uint32_t npcId) {
  const TForageForm* forage = ForageForm();
  return npcId != 0 && forage && forage->PartnerPreview && static_cast<uint32_t>(forage->PartnerPreview->Id) == npcId;
}
void FitPackToSize() {
  if (TWy_MiniThingGridForm* pack = PackForm()) pack->FitToPackSize();
}
void CancelMaterialQueryIfShown() {
  if (TReferToMaterial* query = MaterialQueryForm(); query && query->Visible) query->CancelClick();
}

void ShowRecipeTree(std::span<const uint16_t> utensils) {
  TWy_MakeThingForm* making = MakeThingForm();
  if (!making) return;
  making->Show();
  making->FillRecipeTree(utensils);
}
// Just stores the choice in the form; without a form it is lost, not kept for later.
void SetMakingTool(uint8_t place, uint8_t index) {
  if (TWy_MakeThingForm* making = MakeThingForm()) {
    making->ToolPlace = place;
    making->ToolIndex = index;
  }
}
void ShowPartnerMaking() {
  if (TFNPC_MakeForm* partners = NpcMakeForm()) partners->Show();
}
// RecipeRow 0 counts as no recipe, so such a window is left as it is.
void RefreshMakingInformation() {
  TWy_MakeThingInfoForm* info = MakeThingInfoForm();
  if (info && info->Visible && info->RecipeRow != 0) info->ShowRecipe(info->RecipeRow);
}
int32_t MakingExtraCount(uint16_t id, bool byUtensil) { return TWy_MakeThingInfoForm::ExtraCount(id, byUtensil); }

}  // namespace crafting
