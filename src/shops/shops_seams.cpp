#include "shops/shops_seams.h"

#include <memory>

#include "shops/money_menu.h"

namespace shops {
namespace {

TShopsServices* g_installed = nullptr;

}  // namespace

TShopsServices::~TShopsServices() {
  if (g_installed == this) g_installed = nullptr;
}

void TShopsServices::ToggleMoneyMenu() {
  if (TNB_MoneyMenu* menu = MoneyMenu()) menu->Toggle();
}

TShopsServices& Services() {
  static TShopsServices uninstalled;
  return g_installed ? *g_installed : uninstalled;
}

TShopsServices& InstallShopsSeams(base::ServiceSet& seams, net::TFConnect& /*connect*/) {
  TShopsServices& services = seams.Own<seams::Shops>(std::make_unique<TShopsServices>());
  g_installed = &services;
  return services;
}

}  // namespace shops
