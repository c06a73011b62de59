// The resource trade: amounts kept within the stocks, caps and gold every
// frame, OK sending the request byte-exact or correcting a sale to its lots,
// and the answers' notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/structures/resource_exchange.h"
#include "city_fixture.h"

namespace city {
namespace {

class Exchange : public ::testing::Test {
 protected:
  Exchange() {
    x.Send = [this](const std::string& body) { sent.push_back(body); };
    f.m.CityFigures[3] = 1000;
    f.m.Gold = 60;
    f.m.Ore = 0;
    f.m.Food = 0;
  }
  CityFixture f;
  TResourceExchange x{f.m};
  std::vector<std::string> sent;
};

TEST_F(Exchange, BuyingKeepsTheAmountsWithinRoomAndGold) {
  f.m.Ore = 950;
  f.m.Gold = 10000;
  x.OreInput = 80;
  x.RecomputeBuy();
  EXPECT_EQ(x.OreInput, 50);
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("礦資源已滿")});

  f.m.Ore = 0;
  f.m.Gold = 100;
  x.Open();
  x.OreInput = 1;
  x.RecomputeBuy();
  x.OreInput = 3;
  x.RecomputeBuy();
  EXPECT_EQ(x.OreInput, 2) << "150 > 100: (100 - 0) div 50";
  EXPECT_EQ(x.BuyCost(), 100);

  // A stock past its cap never asks for a negative amount.
  f.m.Ore = 1200;
  x.OreInput = 5;
  x.RecomputeBuy();
  EXPECT_EQ(x.OreInput, 0);
}

TEST_F(Exchange, BuyOkSendsTheAmounts) {
  x.Open();
  EXPECT_FALSE(x.ConfirmBuy()) << "nothing asked";
  x.OreInput = 1;
  x.RecomputeBuy();
  EXPECT_TRUE(x.ConfirmBuy());
  const std::string expected{93, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(sent, std::vector<std::string>{expected});
}

TEST_F(Exchange, SaleCorrectionsSendNothingTheNextOkSends) {
  f.m.Ore = 200;
  f.m.Food = 500;
  x.Open();
  x.OreInput = 3;
  EXPECT_FALSE(x.ConfirmSale());
  EXPECT_EQ(x.OreInput, 5);
  x.OreInput = 12;
  x.FoodInput = 120;
  EXPECT_FALSE(x.ConfirmSale());
  EXPECT_EQ(x.OreInput, 10);
  EXPECT_EQ(x.FoodInput, 100);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(f.Notices(), (std::vector<std::string>{B5("礦石的販賣兌換單位為") + "5", B5("礦石的販賣兌換單位為") + "5",
                                                   B5("稻米的販賣兌換單位為") + "50"}));
  EXPECT_TRUE(x.ConfirmSale());
  const std::string expected{93, 2, 10, 0, 0, 0, 100, 0, 0, 0};
  EXPECT_EQ(sent, std::vector<std::string>{expected});

  // A gain lifting the gold past 65535 sends nothing and shows nothing.
  f.m.Gold = 65535;
  x.OreInput = 5;
  x.FoodInput = 0;
  EXPECT_FALSE(x.ConfirmSale());
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(Exchange, SaleArrowsAndTheGoldRoom) {
  f.m.Ore = 7;
  x.SaleOreUp();
  x.SaleOreUp();
  x.RecomputeSale();
  EXPECT_EQ(x.OreInput, 5) << "7 ore: one lot of 5";
  x.OreInput = 0;
  f.m.Ore = 0;
  x.SaleOreUp();
  EXPECT_EQ(x.OreInput, 0) << "nothing left to sell";
  // Gold 1999 of a room of 2000: one lot more, the changed amount gives way.
  f.m.Gold = 1999;
  f.m.Ore = 100;
  f.m.Food = 500;
  x.Open();
  x.FoodInput = 100;
  x.RecomputeSale();
  EXPECT_EQ(x.FoodInput, 50);
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("黃金資源已滿")});
}

TEST_F(Exchange, AnswersShowWhatMoved) {
  f.m.Exchange = &x;
  f.Receive(Body(33).U8(2).U32(0).U32(10).U32(0).Take());
  EXPECT_TRUE(f.Notices().empty()) << "gold 0: nothing at all";
  f.Receive(Body(33).U8(2).U32(150).U32(3).U32(0).Take());
  f.Receive(Body(33).U8(3).U32(3).U32(10).U32(50).Take());
  EXPECT_EQ(f.Notices(), (std::vector<std::string>{B5("減少 150黃金"), B5("增加3 個 礦"), B5("增加3黃金"),
                                                   B5("減少 10 個 礦"), B5("減少 50 個 糧食")}));
}

}  // namespace
}  // namespace city
