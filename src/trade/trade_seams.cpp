/*
 * Answers what the rest of the program asks about trades and stalls by reading the windows at that
 * moment, and installs the service that holds the three request managers. Hardly any state is kept
 * here: each call looks its window up again, and without one it does nothing or returns a neutral
 * value such as 0, -1, false or empty slot values. InstallTradeSeams first gives the service to
 * the set and then registers the receivers, two groups of which keep references into it.
 */
#include "trade/trade_seams.h"

#include <memory>

#include "items/role_window/large_item_slots.h"
#include "player/player.h"

#include "trade/buy_pet_stall_form.h"
#include "trade/buy_utensil_form.h"
#include "trade/item_stall_form.h"
#include "trade/pet_stall_form.h"
#include "trade/sale_menu.h"
#include "trade/stall_buy_form.h"
#include "trade/trade_fnpc_menu.h"
#include "trade/trade_item_form.h"
#include "trade/trade_utensil_form.h"
#include "trade/utensil_stall_form.h"

namespace trade {

bool TTradeServices::StallBuyShown() {
  const TWy_BuyItemStallForm* form = BuyItemStallForm();
  return form && form->Visible;
}

// StallBuyShown has already ruled out a null form, which is what allows the second lookup to be
// dereferenced. A hidden window gives 0 whatever SellerId it still holds.
uint32_t TTradeServices::StallBuyKeeper() { return StallBuyShown() ? BuyItemStallForm()->SellerId : 0; }

uint32_t TTradeServices::PartnerStallBuyKeeper() {
  const TVX_BuyPetSallForm* form = BuyPetStallForm();
  return form && form->Visible ? form->SellerId : 0;
}

uint32_t TTradeServices::UtensilStallBuyKeeper() {
  const TVX_BuyUtensilForm* form = BuyUtensilForm();
  return form && form->Visible ? form->SellerId : 0;
}

bool TTradeServices::TradeWindowOpen() { return TradeWindowShown(); }

// One visible window of the three is enough; a form that exists but is hidden does not count.
bool TradeWindowShown() {
  const TWy_TradeItemForm* items = TradeItemForm();
  const TNB_TradeFNpcMenu* partners = TradeFNpcMenu();
  const TWy_TradeUtensilForm* utensils = TradeUtensilForm();
  return (items && items->Visible) || (partners && partners->Visible) || (utensils && utensils->Visible);
}

int32_t TTradeServices::ItemStallSignPicture(uint8_t sign) {
  const TWy_ItemStallForm* form = ItemStallForm();
  return form ? form->SignPicture(sign) : -1;
}

int32_t TTradeServices::PartnerStallSignPicture(uint8_t sign) {
  const TVX_PetStallForm* form = PetStallForm();
  // Sign 0 is never looked up, and the upper bound is the size of the array: with six entries,
  // signs 1 to 5 have a picture and others give -1.
  return form && sign >= 1 && sign < form->SignPictures.size() ? form->SignPictures[sign] : -1;
}

// All three managers get the click, and each returns at once unless the pointer has its own
// cursor. As the kinds 9, 10 and 19 differ, one pointer mode can start at most one request.
void TTradeServices::OfferTradeTarget(uint32_t playerId) {
  Trades.RequestItemTrade(playerId);
  PartnerTrades.RequestPartnerTrade(playerId);
  UtensilTrades.RequestUtensilTrade(playerId);
}

int32_t TTradeServices::StallGoodsCount() {
  const TWy_BuyItemStallForm* form = BuyItemStallForm();
  return form ? form->QuantityRowCount() : 0;
}

void TTradeServices::StallBuy(int32_t count) {
  // The caller gives only the number; which goods it applies to comes from the row the window
  // holds in QuantityRow.
  if (TWy_BuyItemStallForm* form = BuyItemStallForm()) form->MoveToSelection(form->QuantityRow, count);
}

void TTradeServices::ClearPartnerStallSlots() {
  if (TVX_PetStallForm* form = PetStallForm()) form->ClearSlots();
}

void TTradeServices::ClearUtensilStallSlots() {
  if (TVX_UtensilStallForm* form = UtensilStallForm()) form->ClearSlots();
}

// ChosenPartner is a row in the player's partner list, with 0 for none, so PartnerId has to turn
// it into an id before the comparison. With row 2 chosen, the answer is true only for the id that
// PartnerId(2) returns.
bool TTradeServices::PartnerInTrade(uint32_t npcId) {
  const TNB_TradeFNpcMenu* menu = TradeFNpcMenu();
  const player::TPlayer* me = TradingPlayer();
  return menu && me && menu->Visible && menu->ChosenPartner != 0 && me->PartnerId(menu->ChosenPartner) == npcId;
}

// Visibility is not asked: a partner placed in a panel counts even while the stall window is
// hidden. Panels are used from index 1, and row 0 marks an empty one, which must not be taken for
// a partner.
bool TTradeServices::PartnerOnStall(uint32_t npcId) {
  const TVX_PetStallForm* stall = PetStallForm();
  const player::TPlayer* me = TradingPlayer();
  if (!stall || !me) return false;
  for (size_t slot = 1; slot < stall->Panels.size(); ++slot) {
    const int32_t row = stall->Panels[slot].Figure.PartnerRow;
    if (row != 0 && me->PartnerId(row) == npcId) return true;
  }
  return false;
}

void TTradeServices::RefreshUtensilBuyWindow() {
  TVX_BuyUtensilForm* form = BuyUtensilForm();
  if (!form || !form->Visible) return;
  form->ClearSlots();
  form->MarkBagCells();
}

bool TTradeServices::IsStallSpecialItem(const widgets::TQo_GrBasic& widget) {
  const TVX_UtensilStallForm* stall = UtensilStallForm();
  // Compares addresses, so only that very widget matches, not another one showing the same item. A
  // null SelectImage matches nothing, as a reference always has an address.
  return stall && stall->SelectImage == &widget;
}

bool RefreshArmedTradeSlots() {
  TWy_TradeItemForm* form = TradeItemForm();
  return form && form->RefreshAfterPress();
}

TTradeServices& InstallTradeSeams(base::ServiceSet& seams, net::TFConnect& connect) {
  // The set owns the service from here on and the reference stays valid through that ownership. It
  // must exist before the registrations below, which capture Trades and PartnerTrades by
  // reference.
  TTradeServices& services = seams.Own<seams::Trade>(std::make_unique<TTradeServices>());
  RegisterStallGoodsMessages(connect);
  RegisterTradeMessages(connect, services.Trades);
  RegisterPartnerTradeMessages(connect, services.PartnerTrades);
  RegisterSaleReports(connect);
  RegisterPartnerStallMessages(connect);
  RegisterPartnerStallGoods(connect);
  RegisterUtensilStallMessages(connect);
  RegisterUtensilStallGoods(connect);
  RegisterSaleMessages(connect);
  return services;
}

// ---- what the money menu and the scene entry ask

void ToggleItemStall() {
  if (TWy_ItemStallForm* stall = ItemStallForm()) stall->Toggle();
}

void TogglePartnerStall() {
  if (TVX_PetStallForm* stall = PetStallForm()) stall->Toggle();
}

// The window is shown first and hidden again only when nothing can be sold. The result tells the
// caller which case it met, and only Picking leaves a newly chosen slot in Selection.
UtensilStallStart StartUtensilStall() {
  TVX_UtensilStallForm* stall = UtensilStallForm();
  if (!stall) return UtensilStallStart::NoWindow;
  stall->Show();
  const player::TPlayer* me = TradingPlayer();
  if (me && me->UtensilStallOpen) {
    stall->Show();
    return UtensilStallStart::StallOpen;
  }
  // Slot 0 doubles as "none found": a result of 12 selects slot 12, while 0 hides the window
  // again.
  stall->Selection = items::NextLargeItemSlot(0);
  if (stall->Selection == 0) {
    stall->Hide();
    return UtensilStallStart::NothingToSell;
  }
  return UtensilStallStart::Picking;
}

void ShowUtensilStallSelection() {
  if (TVX_UtensilStallForm* stall = UtensilStallForm()) stall->ShowSelection();
}

void ClearUtensilStallSlots() {
  if (TVX_UtensilStallForm* form = UtensilStallForm()) form->ClearSlots();
}

// Covers both ends of the partner stall, the player's own and the one being browsed; each is
// emptied even if the other window does not exist.
void ResetPetStalls() {
  if (TVX_PetStallForm* own = PetStallForm()) own->ClearSlots();
  if (TVX_BuyPetSallForm* buy = BuyPetStallForm()) buy->ClearAll();
}

// Slots is indexed from 1, so tag 0 is turned away along with tags above kSlots before the array
// is touched. A refused tag or a null slot gives Value 0 and Charge 0, which a caller cannot tell
// from a slot that really holds zeros.
TStallSlotValues OfferedUtensilValues(int32_t tag) {
  const TVX_BuyUtensilForm* form = BuyUtensilForm();
  if (!form || tag < 1 || tag > TVX_BuyUtensilForm::kSlots) return {};
  const TStallUtensil* slot = form->Slots[static_cast<size_t>(tag)];
  return slot ? TStallSlotValues{slot->ExtInt, slot->ExtWordA} : TStallSlotValues{};
}

// The same bounds rule as for the purchase window, with kCells as the last valid cell; it reads
// the peer's images, not the player's own.
TStallSlotValues TradeLeftValues(int32_t cell) {
  const TWy_TradeUtensilForm* form = TradeUtensilForm();
  if (!form || cell < 1 || cell > TWy_TradeUtensilForm::kCells) return {};
  const items::TNB_EquipImage* peer = form->PeerImages[static_cast<size_t>(cell)];
  return peer ? TStallSlotValues{peer->ExtInt, peer->ExtWordA} : TStallSlotValues{};
}

TStallSlotValues StallSelectionValues() {
  const TVX_UtensilStallForm* form = UtensilStallForm();
  const items::TNB_EquipImage* picture = form ? form->SelectImage : nullptr;
  return picture ? TStallSlotValues{picture->ExtInt, picture->ExtWordA} : TStallSlotValues{};
}

// Returns a bag slot number, not an item id, so the caller still has to read the bag to learn what
// is offered.
int32_t StallSlotBagSlot(int32_t tag) {
  const TVX_UtensilStallForm* form = UtensilStallForm();
  if (!form || tag < 1 || tag > TVX_UtensilStallForm::kSlots) return 0;
  return form->SlotBag[static_cast<size_t>(tag)];
}

// The three windows are treated differently: the partner stall loses its slots and name, the item
// stall its name and sign, the utensil stall only its name. Slots of the last two are not touched
// here; ClearUtensilStallSlots empties the utensil ones.
void EndRoleStalls() {
  if (TVX_PetStallForm* form = PetStallForm()) {
    form->ClearSlots();
    form->RememberedName.clear();
  }
  if (TWy_ItemStallForm* form = ItemStallForm()) {
    form->RememberedName.clear();
    form->RememberedSign = 0;
  }
  if (TVX_UtensilStallForm* form = UtensilStallForm()) form->RememberedName.clear();
}

}  // namespace trade
