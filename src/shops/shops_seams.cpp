#include "shops/shops_seams.h"

#include <memory>

#include "shops/atm/atm_forms.h"
#include "shops/atm/exchange_form.h"
#include "shops/atm/silver_coin_forms.h"
#include "shops/business/money_menu.h"
#include "shops/deposits/money_account_form.h"
#include "shops/deposits/space_contracts.h"
#include "shops/deposits/ware_menu.h"
#include "shops/mall/mall_cart_form.h"
#include "shops/mall/mall_form.h"
#include "shops/mall/mall_package_form.h"
#include "shops/stores/eight_twelve_form.h"
#include "shops/stores/inter_form.h"
#include "shops/stores/npc_store_form.h"
#include "shops/stores/sale_to_npc_form.h"

namespace shops {
namespace {

bool Shown(const widgets::TQo_GrBasic* window) { return window && window->Visible; }

}  // namespace

void TShopsServices::ToggleMoneyMenu() {
  if (TNB_MoneyMenu* menu = MoneyMenu()) menu->Toggle();
}

// The scene entry clears the point store's one-time quiet flag.
void TShopsServices::ResetEightTwelveCounter() {
  if (TEightTwelveForm* form = EightTwelveForm()) form->QuietPoints = 0;
}

void TShopsServices::AskPointCost() {
  if (TEightTwelveForm* form = EightTwelveForm()) form->AskPointCost();
}

void TShopsServices::AskPartnerPointCost() {
  if (TEightTwelveForm* form = EightTwelveForm()) form->AskPartnerPointCost();
}

void TShopsServices::RevEventAnswer(std::string_view body) {
  if (TEightTwelveForm* form = EightTwelveForm()) form->RevEventAnswer(body);
}

bool TShopsServices::EightTwelveShown() { return Shown(EightTwelveForm()); }

int32_t TShopsServices::EightTwelveBalance() {
  const TEightTwelveForm* form = EightTwelveForm();
  return form ? form->Points : 0;
}

void TShopsServices::SetEightTwelveBalance(int32_t points) {
  if (TEightTwelveForm* form = EightTwelveForm()) form->Points = points;
}

bool TShopsServices::TakeEightTwelveQuiet() {
  TEightTwelveForm* form = EightTwelveForm();
  if (!form || !form->QuietPoints) return false;
  form->QuietPoints = 0;
  return true;
}

void TShopsServices::RefreshMoneyAmounts() {
  if (TMoneyAccountForm* form = MoneyAccountForm()) form->RefreshAmounts();
}

bool TShopsServices::MoneyWindowShown() { return Shown(MoneyAccountForm()) || Shown(InterForm()); }

void TShopsServices::ToggleWareMenu() {
  if (TNB_WareMenu* menu = WareMenu()) menu->Toggle();
}

void TShopsServices::OpenPurse(uint8_t bagSlot) {
  if (TPurseForm* form = PurseForm()) form->Open(bagSlot);
}

bool TShopsServices::NpcStoreShown() { return Shown(NpcStoreForm()); }

void TShopsServices::NpcStoreBuy(uint16_t itemKey, int32_t count) {
  if (TWy_NpcStoreForm* form = NpcStoreForm()) form->AddToCart(itemKey, count);
}

bool TShopsServices::PointStoreShown() { return Shown(EightTwelveForm()); }

void TShopsServices::PointStoreBuy(uint16_t itemKey, int32_t count, int32_t /*zero*/, int32_t extraValue) {
  if (TEightTwelveForm* form = EightTwelveForm()) form->AddToCart(itemKey, count, false, extraValue);
}

void TShopsServices::OpenNpcStore(uint8_t mode, const std::vector<uint16_t>& items) {
  shops::OpenNpcStore(mode, items);
}

// A scene entry ends a points payment and a forge request that wait, and
// the forge selection.
void TShopsServices::ResetItemMall() {
  Mall.PointsPending = 0;
  if (TZK_ShoppingForm* form = ShoppingForm()) {
    form->ForgePending = 0;
    form->ClearForgeItem();
  }
}

bool TShopsServices::MallWaitingForBalance() { return Mall.PointsPending != 0; }

void TShopsServices::ContinuePurchase(int32_t points) {
  Mall.PointsCopy = points;
  Mall.PayWithPoints();
}

bool TShopsServices::MallShown() { return Shown(ShoppingForm()); }
bool TShopsServices::MallGoodsListed() { return Mall.Loaded != 0; }
void TShopsServices::SetMallBalance(int32_t points) { Mall.PointsCopy = points; }
bool TShopsServices::MallOrCartShown() { return Shown(ShoppingForm()) || Shown(ShoppingCartForm()); }

void TShopsServices::MallRelease() {
  if (TZK_ShoppingForm* form = ShoppingForm()) form->Release();
}

seams::Shops& Services() { return base::Service<seams::Shops>(); }

void RegisterShopMessages(net::TFConnect& connect) {
  RegisterNpcSaleMessages(connect);
  RegisterBankMoneyMessages(connect);
  RegisterWarehouseMessages(connect);
  RegisterAtmMessages(connect);
  RegisterExchangeMessages(connect);
  RegisterSilverCoinMessages(connect);
  RegisterPointStoreMessages(connect);
  RegisterMallManagerMessages(connect);
  RegisterMallFormMessages(connect);
  RegisterPackageMessages(connect);
  RegisterSpaceContractMessages(connect);
}

TShopsServices& InstallShopsSeams(base::ServiceSet& seams, net::TFConnect& connect) {
  TShopsServices& services = seams.Own<seams::Shops>(std::make_unique<TShopsServices>());
  RegisterShopMessages(connect);
  return services;
}

}  // namespace shops
