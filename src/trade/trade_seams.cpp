#include "trade/trade_seams.h"

#include <memory>

#include "trade/stall_buy_form.h"

namespace trade {

bool TTradeServices::StallBuyShown() {
  const TWy_BuyItemStallForm* form = BuyItemStallForm();
  return form && form->Visible;
}

uint32_t TTradeServices::StallBuyKeeper() { return StallBuyShown() ? BuyItemStallForm()->SellerId : 0; }

bool VendorBuyMenuShown() { return false; }

bool RefreshArmedTradeSlots() { return false; }

TTradeServices& InstallTradeSeams(base::ServiceSet& seams, net::TFConnect& connect) {
  TTradeServices& services = seams.Own<seams::Trade>(std::make_unique<TTradeServices>());
  RegisterStallGoodsMessages(connect);
  return services;
}

}  // namespace trade
