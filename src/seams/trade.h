#pragma once
// Trade and stalls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "net/messages/stall_messages.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class Trade {
 public:
  static constexpr std::string_view kOwner = "trade";
  virtual ~Trade() = default;
  // TWy_BuyItemStallForm: shown, the count of its selected goods, and Buy
  // of the selected goods (the quantity dialog's mode 7).
  virtual bool StallBuyShown() { return false; }
  virtual int32_t StallGoodsCount() { return 0; }
  virtual void StallBuy(int32_t /*count*/) {}
  // The seller whose goods the item stall purchase window shows; 0 when none.
  virtual uint32_t StallBuyKeeper() { return 0; }
  // The item image the utensil stall set-up window names as its special slot.
  virtual bool IsStallSpecialItem(const widgets::TQo_GrBasic& /*widget*/) { return false; }
  // The player asked to trade items (25/1), partners (25/10) or utensils (25/40).
  virtual uint32_t TradeTargetId() { return 0; }
  // The item trade window's money box as typed ("" counts as "0") and the bag
  // slot of each filled offer slot, in offer-slot order.
  virtual std::string TradeMoneyText() { return {}; }
  virtual std::vector<uint8_t> TradeOfferSlots() { return {}; }
  // The partner trade window's money box as typed and the partner slot offered (25/11).
  virtual std::string PartnerTradeMoneyText() { return {}; }
  virtual uint8_t PartnerTradeSlot() { return 0; }
  // The consignment sale window's first (26/3) and second (26/4) amount.
  virtual int32_t SaleAmount(uint8_t /*sub*/) { return 0; }
  // The decision of the window asking for 25/3, 25/12 or 25/42: 1 confirm, 2 cancel.
  virtual uint8_t TradeDecision() { return 0; }
  // Bodies the buying windows (23/33 items, 23/63 partners, 23/68 utensils)
  // and the utensil trade window (25/41) prepare whole; empty when nothing is.
  virtual std::string PreparedBuyRequest(uint8_t /*sub*/) { return {}; }
  virtual std::string PreparedUtensilTrade() { return {}; }
  // The stall window of that sub-code as its open button sends it: the item
  // stall (23/30: name, StallStyle, StallGoods), the partner stall (23/60)
  // and the utensil stall (23/65: name, StallCount, StallGoods).
  virtual net::StallOpening StallOpening(uint8_t /*sub*/) { return {}; }
  // TVenderManage.BrowseOwner: the owner of the stall sign clicked (23/32, 62, 67).
  virtual uint32_t BrowseOwner() { return 0; }
  // TNB_SaleMenu.SaleRequest: the marked slots (23/40, 23/41); and
  // TNB_SaleNetMenu.SaleRequest: the price, then the marked slots (23/43).
  virtual std::string SaleRequest() { return {}; }
  virtual std::string SaleNetRequest() { return {}; }
  // Any of the three trade windows (items, partners, utensils) is open.
  virtual bool TradeWindowOpen() { return false; }

  // ---- what the main form's input routing hands on
  // A click on another player: the item, partner and utensil trade requests,
  // in that order, each only when its own choice is pending.
  virtual void OfferTradeTarget(uint32_t /*playerId*/) {}
  // TVenderManage.BrowseOwner := the keeper of the stall sign double-clicked.
  virtual void SetBrowseOwner(uint32_t /*keeperId*/) {}
  // TVX_UtensilStallForm.ClearSlots: the own utensil stall closed.
  virtual void ClearUtensilStallSlots() {}
  // TVX_PetStallForm.ClearSlots: the own partner stall closed.
  virtual void ClearPartnerStallSlots() {}
  // The utensil-stall purchase window (TVX_BuyUtensilForm), when shown,
  // follows the bag: ClearSlots, then MarkBagCells.
  virtual void RefreshUtensilBuyWindow() {}
};

using TradeSeams = base::ServiceList<Trade>;

}  // namespace seams
