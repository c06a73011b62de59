#pragma once
// The city's resource trade with the server: buying ore and food with gold,
// selling them for gold. The two amounts the player asks for are kept within
// what the city can pay and store, recomputed every frame from the loaded
// city's stocks and caps; OK sends the request (93/1, 93/2) and the answer
// comes as 92/33.
#include <cstdint>
#include <functional>
#include <string>

namespace net {
class BodyReader;
}

namespace city {

class TStructManage;

class TResourceExchange {
 public:
  static constexpr int32_t kOrePrice = 50, kFoodPrice = 30, kOreLot = 5, kFoodLot = 50, kGoldCeiling = 65535;

  explicit TResourceExchange(const TStructManage& city) : city_(city) {}

  // Amounts back to 0 (the window opens).
  void Open();
  // The per-frame recompute of the buy and the sale side.
  void RecomputeBuy();
  void RecomputeSale();
  void BuyOreUp(), BuyOreDown(), BuyFoodUp(), BuyFoodDown();
  void SaleOreUp(), SaleOreDown(), SaleFoodUp(), SaleFoodDown();
  // OK: true when the request was sent (the window hides).
  bool ConfirmBuy();
  bool ConfirmSale();
  // 92/33 selectors 2 and 3.
  void RevBuyResult(const net::BodyReader& body);
  void RevSaleResult(const net::BodyReader& body);

  // What the buy side shows: its cost and the gold left; the sale side's gain.
  int64_t BuyCost() const { return int64_t{OreInput} * kOrePrice + int64_t{FoodInput} * kFoodPrice; }
  int64_t SaleGain() const { return OreInput / kOreLot + FoodInput / kFoodLot; }

  // The typed amounts and the amounts as they stood after the last recompute.
  int32_t OreInput = 0, FoodInput = 0;
  int32_t OreAmount = 0, FoodAmount = 0;
  std::string RequestText;
  // The whole request for the server.
  std::function<void(const std::string& body)> Send;

 private:
  int64_t Cap() const;
  int64_t OreStock() const;
  int64_t FoodStock() const;
  int64_t GoldStock() const;
  void SendRequest(uint8_t sub);

  const TStructManage& city_;
};

}  // namespace city
