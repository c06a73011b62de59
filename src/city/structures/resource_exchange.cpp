/*
 * Keeps the ore and food amounts of a trade within what gold, stock and storage allow, turns them
 * into a buy or sale request and reports the answer. Edits change the Input pair; a recompute
 * limits it and copies it to the Amount pair, and the difference between the two tells the next
 * recompute which amount was just edited. ConfirmBuy sends the Amount pair, so a recompute has to
 * run between an edit and the confirm, while ConfirmSale takes over the inputs itself. The city is
 * only read here: the result handlers show notices and change no stock.
 */
#include "city/structures/resource_exchange.h"

#include <algorithm>
#include <cmath>

#include "base/big5_text.h"
#include "city/structures/struct_manage.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "widgets/boxes/notice_box.h"

namespace city {

namespace {

constexpr size_t kStorageCap = 3;

using widgets::Notice;

// An amount kept within 0..cap: a stock already past its cap, or a gold room
// smaller than the other gain, would otherwise ask for a negative amount.
int32_t Clamped(int64_t amount, int64_t cap) {
  // std::clamp needs its lower bound not above the upper one, hence a negative cap is raised to 0
  // first.
  return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, std::max<int64_t>(cap, 0)));
}

}  // namespace

int64_t TResourceExchange::Cap() const { return city_.CityFigures[kStorageCap]; }
// The fraction is dropped, so 99.9 ore counts as 99 and a part unit cannot be traded.
int64_t TResourceExchange::OreStock() const { return static_cast<int64_t>(std::trunc(city_.Ore)); }
int64_t TResourceExchange::FoodStock() const { return city_.AvailableFood(); }
int64_t TResourceExchange::GoldStock() const { return static_cast<int64_t>(std::trunc(city_.Gold)); }

// Both pairs are zeroed together, so the first recompute sees no edited amount.
void TResourceExchange::Open() { OreInput = FoodInput = OreAmount = FoodAmount = 0; }

void TResourceExchange::RecomputeBuy() {
  const int64_t cap = Cap(), gold = GoldStock(), ore = OreStock(), food = FoodStock();
  // Storage is checked before gold. With a cap of 1000 and 980 ore in stock, an input of 50
  // becomes 20.
  if (ore + OreInput > cap) {
    OreInput = Clamped(cap - ore, cap);
    Notice(base::Big5Text("礦資源已滿"), 2000);
  }
  if (food + FoodInput > cap) {
    FoodInput = Clamped(cap - food, cap);
    Notice(base::Big5Text("糧食資源已滿"), 2000);
  }
  // With 1000 gold, 10 ore (500) and food just raised to 20 (600), the cost is 1100; ore is
  // unchanged and stays, food becomes (1000 - 500) / 30 = 16.
  if (BuyCost() > gold) {
    // Only the amount the player just changed gives way.
    if (OreInput != OreAmount)
      OreInput = OreAmount = Clamped((gold - int64_t{kFoodPrice} * FoodAmount) / kOrePrice, cap);
    if (FoodInput != FoodAmount)
      FoodInput = FoodAmount = Clamped((gold - int64_t{kOrePrice} * OreAmount) / kFoodPrice, cap);
  }
  OreAmount = OreInput;
  FoodAmount = FoodInput;
}

void TResourceExchange::RecomputeSale() {
  const int64_t cap = Cap(), ore = OreStock(), food = FoodStock();
  // Gold may fill up to twice the storage cap. Past that the room is negative, and Clamped turns
  // the resulting amount into 0.
  const int64_t room = 2 * cap - GoldStock();
  // Asking for the whole stock or more gives the whole lots in it: 23 ore become 20. A smaller
  // amount off its lot is left for ConfirmSale to correct.
  if (OreInput >= ore) OreInput = Clamped(ore - ore % kOreLot, cap);
  if (FoodInput >= food) FoodInput = Clamped(food - food % kFoodLot, cap);
  const int64_t oreGain = OreInput / kOreLot, foodGain = FoodInput / kFoodLot;
  if (oreGain + foodGain > room) {
    // The edited side gives way, and food does when neither was edited. With room for 10 gold and
    // 20 ore (4 gold), 400 food is cut to 50 * 6 = 300.
    if (OreInput == OreAmount)
      FoodInput = Clamped(int64_t{kFoodLot} * (room - oreGain), cap);
    else
      OreInput = Clamped(int64_t{kOreLot} * (room - foodGain), cap);
    Notice(base::Big5Text("黃金資源已滿"), 2000);
  }
  OreAmount = OreInput;
  FoodAmount = FoodInput;
}

// Only the cap limits this step; RecomputeBuy then trims the amount to the free storage and the
// gold.
void TResourceExchange::BuyOreUp() { OreInput = Clamped(int64_t{OreInput} + 1, Cap()); }
void TResourceExchange::BuyOreDown() { OreInput = std::max(OreInput - 1, 0); }
void TResourceExchange::BuyFoodUp() { FoodInput = Clamped(int64_t{FoodInput} + 1, Cap()); }
void TResourceExchange::BuyFoodDown() { FoodInput = std::max(FoodInput - 1, 0); }

void TResourceExchange::SaleOreUp() {
  if (OreStock() - OreInput <= 0) return;
  const int64_t cap = Cap();
  // May pass the stock for a moment: with 23 ore, 20 steps to 25 and RecomputeSale brings it back
  // to 20. Near the cap it stops at the last whole lot.
  OreInput = OreInput + kOreLot > cap ? Clamped(cap - cap % kOreLot, cap) : OreInput + kOreLot;
}
void TResourceExchange::SaleFoodUp() {
  if (FoodStock() - FoodInput <= 0) return;
  const int64_t cap = Cap();
  FoodInput = FoodInput + kFoodLot > cap ? Clamped(cap - cap % kFoodLot, cap) : FoodInput + kFoodLot;
}
void TResourceExchange::SaleOreDown() { OreInput = std::max(OreInput - kOreLot, 0); }
void TResourceExchange::SaleFoodDown() { FoodInput = std::max(FoodInput - kFoodLot, 0); }

void TResourceExchange::SendRequest(uint8_t sub) {
  RequestText = net::ResourceAmounts{static_cast<uint32_t>(OreAmount), static_cast<uint32_t>(FoodAmount)}.Payload();
  if (Send) Send(net::ResourceShopBody{net::MsgResourceShop, sub, RequestText}.Encode());
}

bool TResourceExchange::ConfirmBuy() {
  // Cleared first, so a refused confirm leaves no text of an earlier request.
  RequestText.clear();
  if (OreAmount == 0 && FoodAmount == 0) return false;
  if (int64_t{OreAmount} + FoodAmount > GoldStock()) return false;
  SendRequest(1);
  return true;
}

bool TResourceExchange::ConfirmSale() {
  RequestText.clear();
  // An amount off its lot is corrected and shown; the player presses OK again.
  const auto toLot = [](int32_t& input, int32_t& amount, int32_t lot, const char* unitText) {
    if (input % lot == 0) {
      amount = input;
      return false;
    }
    // Below one lot the amount rises to it, otherwise it drops to whole lots: 3 ore become 5, 73
    // food become 50. Zero counts as a whole lot and passes above.
    input = input < lot ? lot : input - input % lot;
    amount = input;
    Notice(base::Big5Text(unitText) + std::to_string(lot), 2000);
    return true;
  };
  // Both corrections run before the test, so one press fixes both amounts.
  const bool oreCorrected = toLot(OreInput, OreAmount, kOreLot, "礦石的販賣兌換單位為");
  const bool foodCorrected = toLot(FoodInput, FoodAmount, kFoodLot, "稻米的販賣兌換單位為");
  if (oreCorrected || foodCorrected) return false;
  if (OreAmount == 0 && FoodAmount == 0) return false;
  if (GoldStock() + OreAmount / kOreLot + FoodAmount / kFoodLot > kGoldCeiling) return false;
  SendRequest(2);
  return true;
}

void TResourceExchange::RevBuyResult(const net::BodyReader& body) {
  const uint32_t gold = body.U32(3), ore = body.U32(7), food = body.U32(11);
  // An answer with zero gold shows nothing, whatever the other two fields hold.
  if (gold == 0) return;
  Notice(base::Big5Text("減少 ") + std::to_string(gold) + base::Big5Text("黃金"), 2000);
  if (ore) Notice(base::Big5Text("增加") + std::to_string(ore) + base::Big5Text(" 個 ") + base::Big5Text("礦"), 2000);
  if (food)
    Notice(base::Big5Text("增加") + std::to_string(food) + base::Big5Text(" 個 ") + base::Big5Text("糧食"), 2000);
}

void TResourceExchange::RevSaleResult(const net::BodyReader& body) {
  const uint32_t gold = body.U32(3), ore = body.U32(7), food = body.U32(11);
  if (gold == 0) return;
  Notice(base::Big5Text("增加") + std::to_string(gold) + base::Big5Text("黃金"), 2000);
  if (ore) Notice(base::Big5Text("減少 ") + std::to_string(ore) + base::Big5Text(" 個 ") + base::Big5Text("礦"), 2000);
  if (food)
    Notice(base::Big5Text("減少 ") + std::to_string(food) + base::Big5Text(" 個 ") + base::Big5Text("糧食"), 2000);
}

}  // namespace city
