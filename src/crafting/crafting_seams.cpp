/*
 * Answers the crafting interfaces of the lower folders by looking up the window concerned at the
 * time of each call and passing the arguments on. A command for a window that does not exist is
 * dropped without a report, while the two queries fall back to a default: false for
 * CollectionShown and an empty request for ColorRequest. InstallCraftingSeams ties it together: it
 * registers the message handlers, then gives the three service objects to the service set.
 */
#include "crafting/crafting_seams.h"

#include <memory>

#include "crafting/compound/compound_form.h"
#include "crafting/item_windows/blueprint_form.h"
#include "crafting/item_windows/collection_form.h"
#include "crafting/item_windows/forage_form.h"
#include "crafting/item_windows/magnet_form.h"
#include "crafting/item_windows/pack_form.h"
#include "crafting/making/beer_form.h"
#include "crafting/making/making_info_form.h"
#include "crafting/tools/change_color_form.h"
#include "crafting/tools/enhance_equip_form.h"
#include "crafting/tools/fix_traffic_form.h"
#include "crafting/tools/material_query_form.h"
#include "crafting/tools/plier_form.h"
#include "crafting/tools/potential_form.h"
#include "crafting/tools/repair_form.h"
#include "crafting/tools/sewing_kit_form.h"
#include "items/role_window/role_window.h"
#include "player/player.h"

namespace crafting {

TCraftingServices::TCraftingServices(std::function<media::TQo_CachePicDB*()> pictures)
    : ScreenEffect(std::move(pictures)) {}

// The crafting:: qualifier is needed: the bare name would find this member first and call itself
// without end.
void TCraftingServices::PlayScreenEffect(const std::string& picture, int32_t value) {
  crafting::PlayScreenEffect(picture, value);
}

// Qualified for the same reason as PlayScreenEffect above.
void TCraftingServices::StopScreenEffect() { crafting::StopScreenEffect(); }

void TCraftingServices::ToggleCompoundWindow() {
  if (TWy_CompoundForm* form = CompoundForm()) form->Toggle();
}

// The window numbers differ, so at most one branch acts: window 7 with bag slot 12 reaches the
// pliers alone. Another number, or a window that is hidden, leaves the drop without effect.
void TCraftingItemWindows::WindowTakeDroppedItem(uint8_t window, uint8_t bagSlot, uint16_t itemId) {
  constexpr uint8_t kRepairWindow = 5, kQueryWindow = 6, kPlierWindow = 7, kForageWindow = 8, kBeerWindow = 9;
  if (window == kRepairWindow)
    if (TKV_RepairForm* form = RepairForm(); form && form->Visible) form->DropItem(bagSlot, itemId);
  if (window == kQueryWindow)
    if (TReferToMaterial* form = MaterialQueryForm(); form && form->Visible) form->DropItem(bagSlot, itemId);
  if (window == kPlierWindow)
    if (TBQ_plierForm* form = PlierForm(); form && form->Visible) form->DropItem(bagSlot, itemId);
  if (window == kForageWindow)
    if (TForageForm* form = ForageForm(); form && form->Visible) form->DropItem(bagSlot, itemId);
  // Brewing is handed the slot alone; the item id is not passed on as it is for the other four.
  if (window == kBeerWindow)
    if (TBeerForm* form = BeerForm(); form && form->Visible) form->DropItem(bagSlot);
}

void TCraftingTools::StartForageWith(uint8_t bagSlot) {
  if (TForageForm* form = ForageForm()) form->Open(bagSlot);
}
void TCraftingTools::FitPackWindow() {
  if (TWy_MiniThingGridForm* form = PackForm()) form->FitToPackSize();
}
void TCraftingTools::TogglePackWindow() {
  if (TWy_MiniThingGridForm* form = PackForm()) form->PackButtonClick();
}
// The last argument is fixed to false here and in PackMoveInside; PackPutIn leaves its own to the
// caller.
void TCraftingTools::PackTakeOut(uint8_t entry, uint8_t bagCell, uint8_t count) {
  if (TWy_MiniThingGridForm* form = PackForm()) form->PackToBag(entry, bagCell, count, false);
}
void TCraftingTools::PackPutIn(uint8_t bagCell, uint8_t packCell, uint8_t count, bool searchNear) {
  if (TWy_MiniThingGridForm* form = PackForm()) form->BagToPack(bagCell, packCell, count, searchNear);
}
void TCraftingTools::PackMoveInside(uint8_t from, uint8_t to, uint8_t count) {
  if (TWy_MiniThingGridForm* form = PackForm()) form->PackToPack(from, to, count, false);
}

// Opens the window for whoever the role window shows. With no role window, or one without a
// person, it falls back to the player.
void TCraftingTools::OpenPotentialWindow(uint8_t mode) {
  TPotentialForm* form = PotentialForm();
  if (!form) return;
  const items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  const actors::THuman* shown = role ? role->Person : nullptr;
  // Both sides are compared as THuman pointers, so this asks whether it is the same object, not
  // whether the ids match.
  const bool player = !shown || shown == static_cast<const actors::THuman*>(items::LocalPlayer());
  // The player goes in with id 0, a partner with its own: a shown partner with Id 7 gives
  // OpenFor(mode, false, 7). Shown is read here just when player is false, which implies it is not
  // null.
  form->OpenFor(mode, player, player ? 0 : static_cast<uint32_t>(shown->Id));
}
// Reset runs even if the window is hidden, so no earlier state waits for the next opening;
// HidePotentialWindow hides without calling Reset.
void TCraftingTools::ResetPotential() {
  if (TPotentialForm* form = PotentialForm()) {
    form->Reset();
    form->Hide();
  }
}
void TCraftingTools::HidePotentialWindow() {
  if (TPotentialForm* form = PotentialForm(); form && form->Visible) form->Hide();
}
void TCraftingTools::OpenEnhanceEquip(uint8_t mode) {
  if (TEnhanceEquipForm* form = EnhanceEquipForm()) {
    // Show comes before SetPillMode, so nothing that Show sets up can replace the requested mode.
    form->Show();
    form->SetPillMode(mode);
  }
}
// Calls Hide without looking at Visible, unlike the free function of the same name in
// crafting_entry.cpp.
void TCraftingTools::HideRepairWindows() {
  if (TKV_RepairForm* form = RepairForm()) form->Hide();
  if (TBQ_plierForm* form = PlierForm()) form->Hide();
}
void TCraftingTools::OpenRepairWithTool(uint8_t bagSlot) {
  if (TKV_RepairForm* form = RepairForm()) form->OpenWithTool(bagSlot);
}
void TCraftingTools::OpenPlierWith(uint8_t bagSlot, uint8_t plierKind) {
  if (TBQ_plierForm* form = PlierForm()) {
    form->OpenWithPlier(bagSlot);
    // Written after OpenWithPlier so that the caller's kind stands whatever the opening did to the
    // field.
    form->PlierKind = plierKind;
  }
}
void TCraftingTools::CloseRepairWindow() {
  if (TKV_RepairForm* form = RepairForm()) form->Close();
}
void TCraftingTools::ClosePlierWindow() {
  if (TBQ_plierForm* form = PlierForm()) form->Close();
}
// Returns by value, so a caller gets a default-constructed request when the window is not made and
// has no null to test for.
net::ColorRequest TCraftingTools::ColorRequest() {
  const TVX_ChangeColorForm* form = ChangeColorForm();
  return form ? form->Request() : net::ColorRequest{};
}
// The item table's dye test (IsColorChangeItem) gives the part and whether
// the dye is a partner's; the rule's part by type agrees with it.
void TCraftingTools::OpenDyeWindow(uint8_t bagSlot, uint8_t /*mode*/) {
  if (TVX_ChangeColorForm* form = ChangeColorForm()) form->UseDye(bagSlot);
}
// Goes through Toggle rather than Show; a caller that needs a particular state has to ask
// CollectionShown first.
void TCraftingTools::OpenCollection() {
  if (TVX_CellectionForm* form = CollectionForm()) form->Toggle();
}
bool TCraftingTools::CollectionShown() {
  const TVX_CellectionForm* form = CollectionForm();
  return form && form->Visible;
}
void TCraftingTools::HideCollection() {
  if (TVX_CellectionForm* form = CollectionForm()) form->Hide();
}
// The list is not kept here: if the form is not made yet, the entries have to be sent again later.
void TCraftingTools::SetCollectionEntries(const std::vector<uint16_t>& npcIndexes) {
  if (TVX_CellectionForm* form = CollectionForm()) form->SetEntries(npcIndexes);
}
void TCraftingTools::OpenBlueprint(uint16_t itemId) {
  TVX_blueprintForm* form = BlueprintForm();
  if (!form) return;
  // Set before Toggle because the form's Paint works out the whole recipe from BlueprintItem.
  form->BlueprintItem = itemId;
  form->Toggle();
}
void TCraftingTools::OpenSewingKitWith(uint8_t bagSlot) {
  if (TZK_SewingKitForm* form = SewingKitForm()) form->Open(bagSlot);
}
void TCraftingTools::OpenMagnet(uint8_t bagSlot) {
  if (TZK_MagnetForm* form = MagnetForm()) form->Open(bagSlot);
}
// Takes the vehicle only while the window is shown. SewingKitPutIn has the same condition, whereas
// OpenSewingKitWith and OpenMagnet act on a hidden form too.
void TCraftingTools::FixTrafficPutIn(uint8_t bagSlot) {
  if (TZK_FixTrafficForm* form = FixTrafficForm(); form && form->Visible) form->DropVehicle(bagSlot);
}
void TCraftingTools::SewingKitPutIn(uint8_t bagSlot, uint8_t slot) {
  if (TZK_SewingKitForm* form = SewingKitForm(); form && form->Visible) form->DropIntoSlot(bagSlot, slot);
}
void TCraftingTools::WithdrawMagnetPull(uint8_t bagSlot) {
  if (TZK_MagnetForm* form = MagnetForm()) form->WithdrawPull(bagSlot);
}
// No test of Visible, so the magnet form hears of a removed item even while hidden. The same holds
// for WithdrawMagnetPull.
void TCraftingTools::ItemRemoved(uint8_t bagSlot, uint16_t itemId) {
  if (TZK_MagnetForm* form = MagnetForm()) form->ItemRemoved(bagSlot, itemId);
}

TCraftingServices& InstallCraftingSeams(base::ServiceSet& seams, net::TFConnect& connect,
                                        std::function<media::TQo_CachePicDB*()> pictures) {
  // The handlers are registered on the connection and do not receive the service set, so they
  // depend on none of the objects made below.
  RegisterCompoundHandlers(connect);
  RegisterMakingHandlers(connect);
  RegisterPackHandlers(connect);
  RegisterForageHandlers(connect);
  RegisterPotentialHandlers(connect);
  RegisterPlierHandlers(connect);
  RegisterMaterialQueryHandlers(connect);
  RegisterMagnetHandlers(connect);
  RegisterFixTrafficHandlers(connect);
  RegisterSewingKitHandlers(connect);
  seams.Own<seams::CraftingTools>(std::make_unique<TCraftingTools>());
  seams.Own<seams::CraftingItemWindows>(std::make_unique<TCraftingItemWindows>());
  // The object is filed under its interface but returned as the concrete type, which lets the
  // caller reach ScreenEffect. The set owns it, so the reference must not outlive the set or be
  // deleted. The picture function is moved away here and must not be used after this line.
  return seams.Own<seams::Crafting>(std::make_unique<TCraftingServices>(std::move(pictures)));
}

}  // namespace crafting
