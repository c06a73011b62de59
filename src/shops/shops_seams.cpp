#include "shops/shops_seams.h"

#include <memory>

#include "shops/money_menu.h"

namespace shops {
void TShopsServices::ToggleMoneyMenu() {
  if (TNB_MoneyMenu* menu = MoneyMenu()) menu->Toggle();
}

seams::Shops& Services() { return base::Service<seams::Shops>(); }

TShopsServices& InstallShopsSeams(base::ServiceSet& seams, net::TFConnect& /*connect*/) {
  TShopsServices& services = seams.Own<seams::Shops>(std::make_unique<TShopsServices>());
  return services;
}

}  // namespace shops
