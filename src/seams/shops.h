#pragma once
// Shops, money and storage.
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/service.h"

namespace seams {

class Shops {
 public:
  static constexpr std::string_view kOwner = "shops";
  virtual ~Shops() = default;
  virtual void ResetEightTwelveCounter() {}
  // The item mall and its cart flag.
  virtual void ResetItemMall() {}
  // The 8/12 window's answers to group 20's sub-code 58.
  virtual void AskPointCost() {}
  virtual void AskPartnerPointCost() {}
  virtual void RevEventAnswer(std::string_view /*body*/) {}
  // The 8/12 game window: shown, the balance it shows (0 none yet), and its
  // one-time quiet flag, cleared when taken.
  virtual bool EightTwelveShown() { return false; }
  virtual int32_t EightTwelveBalance() { return 0; }
  virtual void SetEightTwelveBalance(int32_t /*points*/) {}
  virtual bool TakeEightTwelveQuiet() { return false; }
  // The item mall manager: waiting for the balance to finish a purchase, or
  // its window shown.
  virtual bool MallWaitingForBalance() { return false; }
  virtual void ContinuePurchase(int32_t /*points*/) {}
  virtual bool MallShown() { return false; }
  // The mall's goods list has arrived (TZK_ShoppingManager).
  virtual bool MallGoodsListed() { return false; }
  virtual void SetMallBalance(int32_t /*points*/) {}

  // ---- what the main form's input routing asks and hands on
  // The mall window or its cart is visible.
  virtual bool MallOrCartShown() { return false; }
  // The mall's release handling while its list is armed.
  virtual void MallRelease() {}
  virtual void ToggleMoneyMenu() {}  // Ctrl+G, TNB_MoneyMenu

  // ---- what the player's gold reaches
  // TMoneyAccountForm.RefreshAmounts: the bank money window shows both amounts again.
  virtual void RefreshMoneyAmounts() {}
  // The bank money window or the keypad buy window (TInterForm) is shown:
  // the gold notices keep quiet (THuman.MoneyNoticeAllowed is its opposite).
  virtual bool MoneyWindowShown() { return false; }
  // The developer panel's button: the warehouse menu (TNB_WareMenu) shown or hidden.
  virtual void ToggleWareMenu() {}
  // TPurseForm: takes the bag slot of a purse item and shows itself.
  virtual void OpenPurse(uint8_t /*bagSlot*/) {}
  // What the quantity dialog buys with: the NPC shop (TWy_NpcStoreForm.Buy)
  // and the point store (TEightTwelveForm.Buy), each while shown.
  virtual bool NpcStoreShown() { return false; }
  virtual void NpcStoreBuy(uint16_t /*itemKey*/, int32_t /*count*/) {}
  virtual bool PointStoreShown() { return false; }
  virtual void PointStoreBuy(uint16_t /*itemKey*/, int32_t /*count*/, int32_t /*zero*/, int32_t /*extraValue*/) {}
  // An event script's store list (TWy_NpcStoreForm): its mode (1 buying, 2
  // selling), the item ids of its list, then shown.
  virtual void OpenNpcStore(uint8_t /*mode*/, const std::vector<uint16_t>& /*items*/) {}
};

using ShopSeams = base::ServiceList<Shops>;

}  // namespace seams
