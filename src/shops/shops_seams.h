#pragma once
// The shops owner's answers: the business menu (Ctrl+G and the main buttons'
// "商業") and its gold drop, the NPC store and the sale to NPCs, the point
// store, the bank money window, the city warehouse, the ATM windows and the
// points exchange, the piggy bank and the purse, and the item mall. The
// shell and the main screen, above this folder, ask the same object directly.
#include <string_view>
#include <vector>

#include "base/service.h"
#include "seams/shops.h"
#include "shops/mall/mall_manager.h"

namespace net {
class TFConnect;
}

namespace shops {

class TShopsServices : public seams::Shops {
 public:
  void ToggleMoneyMenu() override;  // TNB_MoneyMenu.Toggle
  void ResetEightTwelveCounter() override;
  void AskPointCost() override;
  void AskPartnerPointCost() override;
  void RevEventAnswer(std::string_view body) override;
  bool EightTwelveShown() override;
  int32_t EightTwelveBalance() override;
  void SetEightTwelveBalance(int32_t points) override;
  bool TakeEightTwelveQuiet() override;
  void RefreshMoneyAmounts() override;
  bool MoneyWindowShown() override;
  void ToggleWareMenu() override;
  void OpenPurse(uint8_t bagSlot) override;
  bool NpcStoreShown() override;
  void NpcStoreBuy(uint16_t itemKey, int32_t count) override;
  bool PointStoreShown() override;
  void PointStoreBuy(uint16_t itemKey, int32_t count, int32_t zero, int32_t extraValue) override;
  void OpenNpcStore(uint8_t mode, const std::vector<uint16_t>& items) override;
  // ---- the item mall
  void ResetItemMall() override;
  bool MallWaitingForBalance() override;
  // Also known as PayWithPoints: the fresh balance continues the purchase.
  void ContinuePurchase(int32_t points) override;
  bool MallShown() override;
  bool MallGoodsListed() override;
  void SetMallBalance(int32_t points) override;
  bool MallOrCartShown() override;
  void MallRelease() override;

  // The mall's state lives as long as the program.
  TZK_ShoppingManager Mall;
};

// The shops' answers as installed (a test's recording one included); the
// shell and the main screen, above this folder, ask them here.
seams::Shops& Services();

// The handlers of the shop and money windows' bodies.
void RegisterShopMessages(net::TFConnect& connect);

TShopsServices& InstallShopsSeams(base::ServiceSet& seams, net::TFConnect& connect);

}  // namespace shops
