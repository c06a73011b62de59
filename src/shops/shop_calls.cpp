#include "shops/shop_calls.h"

#include "seams/shops.h"
#include "shops/atm/silver_coin_forms.h"
#include "shops/deposits/money_account_form.h"
#include "shops/deposits/ware_menu.h"
#include "shops/mall/mall_form.h"
#include "shops/shops_seams.h"
#include "shops/stores/inter_form.h"
#include "shops/stores/thing_sale_form.h"

namespace shops {

widgets::TQo_GrBasic* InterWindow() { return InterForm(); }
widgets::TQo_GrBasic* MoneyAccountWindow() { return MoneyAccountForm(); }
widgets::TQo_GrBasic* WareMenuWindow() { return WareMenu(); }
widgets::TQo_GrBasic* ThingSaleWindow() { return ThingSaleForm(); }

void ToggleMoneyMenu() { Services().ToggleMoneyMenu(); }
void ToggleWareMenu() { Services().ToggleWareMenu(); }
void OpenPiggyBank(uint16_t utensilId) {
  if (TPiggyForm* piggy = PiggyForm()) piggy->Open(utensilId);
}

void ResetEightTwelveCounter() { Services().ResetEightTwelveCounter(); }
void ResetItemMall() { Services().ResetItemMall(); }
bool MallGoodsListed() { return Services().MallGoodsListed(); }
void ResetMallTryOn() {
  if (TZK_ShoppingForm* mall = ShoppingForm()) mall->ResetTryOn();
}
bool MallOrCartShown() { return Services().MallOrCartShown(); }
void MallRelease() { Services().MallRelease(); }
bool MallStartedGame() {
  const TZK_ShoppingForm* mall = ShoppingForm();
  return mall && mall->StartedFromMall;
}
bool EightTwelveShown() { return Services().EightTwelveShown(); }
bool TakeEightTwelveQuiet() { return Services().TakeEightTwelveQuiet(); }
bool TakePointBalance(int32_t balance) {
  seams::Shops& shops = Services();
  if (shops.EightTwelveShown() && shops.EightTwelveBalance() == 0) shops.SetEightTwelveBalance(balance);
  if (shops.MallWaitingForBalance()) {
    shops.ContinuePurchase(balance);
    return true;
  }
  if (shops.MallShown()) {
    shops.SetMallBalance(balance);
    return true;
  }
  return false;
}

}  // namespace shops
