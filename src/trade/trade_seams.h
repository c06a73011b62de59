#pragma once
// The trade owner's answers to the rest of the program. Only the stall
// browsing and the item stall purchase window are built; every other trade
// question keeps the seam's empty answer until the trade windows exist.
#include <cstdint>

#include "base/service.h"
#include "seams/trade.h"

namespace net {
class TFConnect;
}

namespace trade {

class TTradeServices : public seams::Trade {
 public:
  // TVenderManage.BrowseOwner.
  uint32_t BrowseOwner() override { return browseOwner_; }
  void SetBrowseOwner(uint32_t keeperId) override { browseOwner_ = keeperId; }
  bool StallBuyShown() override;
  uint32_t StallBuyKeeper() override;

 private:
  uint32_t browseOwner_ = 0;
};

// ---- what the main form's input routing asks: false until the vendor menu
// and the trade item window are built
bool VendorBuyMenuShown();  // TNB_BuyVenderMenu
// The trade item window, while armed, refreshes its slots from the bag;
// true when it was armed.
bool RefreshArmedTradeSlots();

TTradeServices& InstallTradeSeams(base::ServiceSet& seams, net::TFConnect& connect);

}  // namespace trade
