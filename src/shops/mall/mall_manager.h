#pragma once
// The item mall's state (TZK_ShoppingManager): the catalogue the server
// sends (one list of offers per currency and tab), the cart about to be
// bought, a copy of the points balance and the flags of the purchase
// exchange. The server decides prices and stock: every purchase is a
// request, and its answers (group 75) update the balances and the bag.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "items/item_catalog.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace shops {

// A catalogue offer; the same record is a cart entry and the entry the gift
// and quantity dialogs hold.
struct TMallEntry {
  uint16_t ItemId = 0;
  uint8_t Category = 0;      // 1..5
  int32_t Icon = 0;          // the item's icon picture
  int32_t LargePicture = 0;  // 0 none
  int32_t SrcLeft = 0, SrcTop = 0;
  int32_t Width = 0, Height = 0;  // of the large picture, else of the icon
  uint8_t Valid = 0;
  uint8_t Pack = 0;  // items delivered per unit bought
  uint16_t PointsPrice = 0;
  uint8_t Percent = 0;   // 100 full price, below 100 on sale
  uint8_t Featured = 0;  // 1 new, 2 hot: also in the featured list
  uint16_t BonusPrice = 0;
  uint16_t GoldPrice = 0;
  uint8_t Tag = 0;  // echoed in purchase and gift requests
  bool operator==(const TMallEntry&) const = default;
};

// The mall window's currency modes.
enum TMallMode : uint8_t { kMallGameCorner = 1, kMallPoints = 2, kMallBonus = 3, kMallGold = 4, kMallForge = 5 };

// The price of the mode (0 for another mode), and one unit of it charged:
// RoundHalfUp(price x percent / 100), worked in 64 bits.
int32_t PriceIn(const TMallEntry& entry, uint8_t mode);
int32_t UnitPrice(int64_t price, int64_t percent);
// RoundHalfUp(price x quantity x percent / 100): the product rounded once.
int32_t ProductPrice(int64_t price, int64_t quantity, int64_t percent);

class TZK_ShoppingManager {
 public:
  static constexpr int32_t kCartMost = 7;
  static constexpr int32_t kTabs = 6;
  // Tab 1 the featured list, tabs 2..6 categories 1, 2, 3, 4, 5.
  static constexpr std::array<int32_t, kTabs + 1> kTabCapacity = {0, 60, 40, 40, 80, 20, 20};
  // The tab that lists a category's offers: categories 1..5 on tabs 2..6.
  static int32_t TabOfCategory(uint8_t category);

  TZK_ShoppingManager();
  // One that is not the program's (ShoppingManager() does not answer it).
  struct TDetached {};
  explicit TZK_ShoppingManager(TDetached);
  ~TZK_ShoppingManager();

  void ClearLists();
  void ClearCart();
  // The lists, cart, total and points copy emptied after a failed parse.
  void ClearAll();
  // The rows of a 75/1 or 75/2 body (the group byte first); false when the
  // body is cut, and then everything is emptied.
  bool LoadCatalogue(const net::BodyReader& body);

  // Group 75 received.
  void ReceiveCatalogue(const net::BodyReader& body);
  void ReceiveCatalogueUpdate(const net::BodyReader& body);
  void ReceivePurchaseDone(const net::BodyReader& body);
  void ReceiveEntryResult(const net::BodyReader& body);
  void ReceiveRefusal(const net::BodyReader& body);
  void ReceiveGiftNotice(const net::BodyReader& body);
  void ReceiveGiftNoRoom(const net::BodyReader& body);

  // The list of a mode (2..4) and tab (1..6); rows from 1. Empty for others.
  const std::vector<TMallEntry>& List(uint8_t mode, int32_t tab) const;
  // Row `row` (from 1) of that list; nullptr past its end.
  const TMallEntry* Row(uint8_t mode, int32_t tab, int32_t row) const;

  bool IsOffered(uint8_t mode, uint16_t itemId, uint8_t category, uint8_t tag, uint8_t pack) const;
  // 0 everything fits, 1 the bag is short of room, 2 no furniture record free.
  uint8_t CheckRoom() const;
  // Also known as ContinuePurchase.
  void PayWithPoints();
  void PayWithGoldCoins();
  void PayWithBonus();
  // 1 points, 2 gold coins, 3 bonus.
  void SendPurchase(uint8_t currency);
  // Also known as RequestList: the request has no body, so nothing goes out.
  void RequestCatalogue() {}

  // The cart, entries 1..CartLength.
  void AddToCart(const TMallEntry& entry, uint8_t quantity);
  void RemoveCartEntry(int32_t index);

  std::array<TMallEntry, kCartMost + 1> Cart{};
  std::array<uint8_t, kCartMost + 1> Quantity{};
  int32_t CartTotal = 0;
  int32_t PointsCopy = 0;
  uint8_t CartScroll = 0;
  uint8_t CartLength = 0;
  int32_t Page = 0;
  uint8_t CartChanged = 0;
  uint8_t PointsPending = 0;
  uint8_t Loaded = 0;
  // The item table and pictures the catalogue is read against.
  std::function<items::TItemCatalog()> Catalog;

 private:
  void Pay(int64_t balance, const char* shortText, uint8_t currency);
  void RetestCart();
  // Per currency (points, bonus, gold coins) and tab 1..6.
  std::array<std::array<std::vector<TMallEntry>, kTabs + 1>, 3> lists_{};
};

TZK_ShoppingManager* ShoppingManager();

// 75/1..5, 8, 9 received on the manager; 6, 7 and 10 on the windows.
void RegisterMallManagerMessages(net::TFConnect& connect);

}  // namespace shops
