#pragma once
// Shops, money and storage.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/service.h"
#include "net/messages/purse_messages.h"

namespace seams {

class Shops {
 public:
  static constexpr std::string_view kOwner = "shops";
  virtual ~Shops() = default;
  virtual void ResetEightTwelveCounter() {}
  // The item mall and its cart flag.
  virtual void ResetItemMall() {}
  // TNB_WareMenu.WareRequest: the marked slots, to store (23/34) or take (23/35).
  virtual std::string WareRequest() { return {}; }
  // The 8/12 window's answers to group 20's sub-code 58.
  virtual void AskPointCost() {}
  virtual void AskPartnerPointCost() {}
  virtual void RevEventAnswer(std::string_view /*body*/) {}
  // Bodies the shop windows prepare whole and the sender queues unchanged:
  // the NPC store's purchase list behind 27/1's sub-code, the sell window's
  // whole 27/2 body.
  virtual std::string PreparedPurchase() { return {}; }
  virtual std::string PreparedSale() { return {}; }
  // The amounts the bank money window (29/1 take out, 29/2 put in) and the ATM
  // windows (29/3 put in, 29/4 take out, 29/5 transfer) hold once checked.
  virtual int32_t BankMoneyAmount() { return 0; }
  virtual int32_t AtmAmount() { return 0; }
  virtual uint32_t AtmReceiverId() { return 0; }
  // The flower window's receiving player (25/31).
  virtual uint32_t FlowerReceiverId() { return 0; }
  // Gold typed into the drop-money window (23/16), points into the exchange
  // window (23/109), once checked.
  virtual int32_t DropMoneyAmount() { return 0; }
  virtual int32_t ExchangeAmount() { return 0; }
  virtual net::PiggyRequest PiggyRequest() { return {}; }
  // The purse's operation and its operands, prepared by the purse window or
  // the carried bag (23/140).
  virtual std::string PurseRequest() { return {}; }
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
  virtual void SetMallBalance(int32_t /*points*/) {}

  // ---- what the mall and 8/12 requests carry, set by their windows
  struct CartEntry {
    uint16_t ItemId = 0;
    uint8_t First = 0;
    uint8_t Quantity = 0;  // 0: counted, not sent
    uint8_t Second = 0;
  };
  virtual std::vector<CartEntry> MallCart() { return {}; }
  virtual uint8_t MallChosenTab() { return 0; }
  virtual uint16_t MallEnhanceItem() { return 0; }
  // The gift window's receiver and gift entry.
  struct Gift {
    uint32_t Receiver = 0;
    uint16_t ItemId = 0;
    uint8_t First = 0;
    uint8_t Second = 0;
  };
  virtual Gift MallGift() { return {}; }
  // The point store's cart: (list row, quantity) pairs.
  virtual std::vector<std::pair<uint8_t, uint8_t>> EightTwelveCart() { return {}; }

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
};

}  // namespace seams
