#include "crafting/crafting_entry.h"

#include "crafting/compound/compound_form.h"
#include "crafting/item_windows/forage_form.h"
#include "crafting/item_windows/pack_form.h"
#include "crafting/making/making_form.h"
#include "crafting/tools/fix_traffic_form.h"
#include "crafting/tools/material_query_form.h"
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

}  // namespace crafting
