// The ice-cream shop: the stations' stock and fill pictures, the rules of
// what goes on the ice cream, the pop-up's glyphs, the orders as the random
// source draws them, serving and the trash, the customers, and the game's
// end: closing time, the third heart lost and the exit button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "minigames/action/ice_cream/ice_cream_game.h"
#include "testkit/bytes.h"

namespace minigames::icecream {
namespace {

using testkit::Bytes;

// The form is made before the game starts and belongs to this class, so it is destroyed before the
// manager and pictures held by the base fixture.
class IceCreamTest : public ActionFixture {
 protected:
  IceCreamTest() {
    const char* coneStates[] = {"MCone_1", "MCone_2", "MCone_3", "MCone_4", "MCone_5", "MEmpty"};
    // Each fill state gets its own red value, 40 * k + 20, so a single pixel tells which picture
    // was drawn: 140 is MCone_4 and 220 is MEmpty.
    for (uint8_t k = 0; k < 6; ++k) AddPicture(coneStates[k], 152, 73, {uint8_t(40 * k + 20), 120, 60});
    form_ = std::make_unique<TIceCreamGameForm>();
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
  }
  TIceCreamGame& Game() { return *dynamic_cast<TIceCreamGame*>(manager_.Game(kGameId)); }
  // Start, then the count-down until the shop opens.
  TIceCreamGame& Open() {
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    EXPECT_TRUE(form_->Visible);
    // Frames run until the count-down gives way to the open shop, with a bound so that a shop that
    // never opens fails the check below.
    for (int i = 0; i < 200 && Game().State != kOpen; ++i) Frame();
    EXPECT_EQ(Game().State, kOpen);
    return Game();
  }
  void PressAt(int32_t x, int32_t y) {
    // The pointer is moved before the form gets the event, so that both give the same place.
    PointAt(x, y);
    form_->MouseDown(0, x, y);
  }
  void ReleaseAt(int32_t x, int32_t y) {
    PointAt(x, y);
    form_->MouseUp(0, x, y);
  }
  static TPoint Inside(const TMaterial& m) { return {m.Box.X + 10, m.Box.Y + 10}; }
  std::unique_ptr<TIceCreamGameForm> form_;
};

TEST_F(IceCreamTest, TheConeStationEmptiesInSixFillStatesAndRefillsForTenTimesItsValue) {
  TIceCreamGame& game = Open();
  TMaterial& cone = game.Stations.Stations[kConeStation];
  const auto use = [&] {
    // The model must be emptied before each press, because a second cone is refused and would use
    // no stock.
    game.Model.Clear();
    PressAt(Inside(cone).X, Inside(cone).Y);
  };
  for (int k = 0; k < 6; ++k) use();
  EXPECT_EQ(cone.Stock, 4);
  ClearScreen();
  game.Stations.Draw();
  EXPECT_EQ(Pixel(480, 420), testkit::Pack565({140, 120, 60})) << "MCone_4";
  for (int k = 0; k < 4; ++k) use();
  EXPECT_EQ(cone.Stock, 0);
  ClearScreen();
  game.Stations.Draw();
  EXPECT_EQ(Pixel(480, 420), testkit::Pack565({220, 120, 60})) << "MEmpty";
  // Clear empties the values but not Total, so ten cones at 12 each add up to 120.
  EXPECT_EQ(game.Model.Total, 120);
  const int32_t score = game.Score;
  // With the stock at 0 the press only refills the station: the score pays 10 * 12 = 120 and the
  // model stays empty.
  use();
  EXPECT_EQ(game.Model.Values[kCone], 0) << "the refill adds no cone";
  EXPECT_EQ(cone.Stock, kFullStock);
  EXPECT_EQ(cone.State, 1);
  EXPECT_EQ(game.Score, score - 120);
  EXPECT_EQ(game.Popup.Value, -120);
  EXPECT_NE(game.Popup.Visible, 0);
}

TEST_F(IceCreamTest, WhatEachStationMayAdd) {
  struct Case {
    const char* Name;
    TIceCream Before;
    int32_t Station;
    TIceCream After;
  };
  // An ice cream is ten values: the cone, then scoop, jam and candy for each of three scoops, with
  // those left out being 0. Scoops are 1 for red, 2 for yellow and 3 for brown, so {1, 2, 0, 0, 3,
  // 1} is a cone with yellow below and brown with jam on top.
  const std::vector<Case> cases = {
      {"a cone on nothing", {}, kConeStation, {1}},
      {"no second cone", {1, 2}, kConeStation, {1, 2}},
      {"no scoop without a cone", {}, kRed, {}},
      {"the first empty scoop", {1, 2, 1, 0}, kBrown, {1, 2, 1, 0, 3}},
      {"no fourth scoop", {1, 1, 0, 0, 2, 0, 0, 3}, kYellow, {1, 1, 0, 0, 2, 0, 0, 3}},
      {"jam on the only scoop", {1, 2}, kJam, {1, 2, 1}},
      {"jam on scoop 2 only, with two scoops", {1, 2, 0, 0, 3}, kJam, {1, 2, 0, 0, 3, 1}},
      {"no jam over candy on scoop 2", {1, 2, 0, 0, 3, 0, 1}, kJam, {1, 2, 0, 0, 3, 0, 1}},
      {"candy after jam on scoop 2", {1, 2, 0, 0, 3, 1, 0}, kCandy, {1, 2, 0, 0, 3, 1, 1}},
      {"candy on the top scoop 3", {1, 1, 0, 0, 2, 0, 0, 3}, kCandy, {1, 1, 0, 0, 2, 0, 0, 3, 0, 1}},
      {"no topping without a scoop", {1}, kCandy, {1}},
  };
  TIceCreamGame& game = Open();
  for (const Case& c : cases) {
    TMaterial& station = game.Stations.Stations[static_cast<size_t>(c.Station)];
    // The stock is filled for each row, so that no press turns into a refill.
    station.Stock = kFullStock;
    game.Model.Values = c.Before;
    game.Model.Total = 0;
    PressAt(Inside(station).X, Inside(station).Y);
    EXPECT_EQ(game.Model.Values, c.After) << c.Name;
    // A refused press must leave the stock and the total alone as well as the ice cream.
    const bool added = c.After != c.Before;
    EXPECT_EQ(station.Stock, added ? kFullStock - 1 : kFullStock) << "stock used only when added: " << c.Name;
    EXPECT_EQ(game.Model.Total, added ? station.Value : 0) << c.Name;
  }
}

// The sign is followed by at least two digits and at most the last three: 5 gives 0 5, -60 gives 6
// 0, and 1234 loses its thousands and gives 2 3 4.
TEST_F(IceCreamTest, ThePopUpDrawsItsSignAndThreeDigitsAtMost) {
  TScoreImage popup;
  for (const auto& [value, glyphs] : {std::pair{-240, std::vector<int32_t>{TScoreImage::kMinus, 2, 4, 0}},
                                      std::pair{1234, std::vector<int32_t>{TScoreImage::kPlus, 2, 3, 4}},
                                      std::pair{5, std::vector<int32_t>{TScoreImage::kPlus, 0, 5}},
                                      std::pair{-60, std::vector<int32_t>{TScoreImage::kMinus, 6, 0}}}) {
    popup.Value = value;
    EXPECT_EQ(popup.Glyphs(), glyphs) << value;
  }
  popup.Show(5, 100, 300);
  popup.Visible = -1;
  // Each draw moves the pop-up, with no regard to the clock, so two draws take it from 300 to 296.
  popup.Draw();
  popup.Draw();
  EXPECT_EQ(popup.Y, 296) << "it rises 2 pixels a frame";
}

// A scoop's value is the random answer plus 1. In the early order {0, 1, 2}, 0 makes the first
// scoop red, 1 grants a second scoop and 2 makes that one brown. In the first row the answer 5
// grants none, so the order ends at one scoop.
TEST_F(IceCreamTest, OrdersAsTheRandomSourceDrawsThem) {
  struct Case {
    const char* Name;
    int32_t HandedOut, SecondsLeft;
    std::vector<int32_t> Draws;
    TIceCream Order;
  };
  const std::vector<Case> cases = {
      {"an early order with one scoop", 0, 60, {1, 5}, {1, 2}},
      {"an early order with two", 4, 60, {0, 1, 2}, {1, 1, 0, 0, 3}},
      {"candy ends a late order", 5, 40, {2, 7}, {1, 3, 0, 1}},
      {"jam, a second scoop with candy", 5, 40, {0, 3, 4, 1, 9}, {1, 1, 1, 0, 2, 0, 1}},
      {"three scoops, jam all the way", 5, 40, {0, 0, 5, 2, 0, 0, 2, 1}, {1, 1, 1, 0, 3, 1, 0, 3, 1}},
      {"near closing: no topping, two scoops, candy", 9, 15, {0, 8, 0, 1, 4, 7}, {1, 1, 0, 0, 2, 0, 1}},
      {"near closing: jam, then the order ends", 9, 10, {2, 3, 10, 9}, {1, 3, 1}},
  };
  for (const Case& c : cases) {
    platform::ScriptRandom(c.Draws);
    TIceCreamPattern pattern;
    pattern.Generate(c.HandedOut, c.SecondsLeft);
    EXPECT_EQ(pattern.Values, c.Order) << c.Name;
  }
  // The script is emptied so that no answers left from the last row reach another test.
  platform::ScriptRandom({});
}

TEST_F(IceCreamTest, AnOrderIsDrawnUpToItsFirstMissingScoop) {
  AddPicture("pattern_cone", 10, 10, {200, 150, 60});
  AddPicture("pattern_red", 10, 10, {230, 40, 40});
  AddPicture("pattern_yellow", 10, 10, {230, 230, 40});
  AddPicture("pattern_jam", 4, 4, {120, 20, 120});
  TIceCreamPattern pattern;
  // Scoop 3 is set at index 7 while index 4, scoop 2, is 0, a gap at which the drawing must stop.
  pattern.Values = {1, 1, 1, 0, 0, 0, 0, 2, 0, 0};
  ClearScreen();
  pattern.Draw(100, 100);
  EXPECT_EQ(Pixel(225, 146), testkit::Pack565({200, 150, 60})) << "the cone";
  EXPECT_EQ(Pixel(222, 131), testkit::Pack565({230, 40, 40})) << "scoop 1";
  EXPECT_EQ(Pixel(225, 130), testkit::Pack565({120, 20, 120})) << "its jam";
  EXPECT_EQ(Pixel(222, 101), 0) << "scoop 3 above a missing scoop 2 is not drawn";
}

// A wrong ice cream only ends the carrying and shows the cross, so the player can go on with it.
// The right one pays the model's Total into the score and empties the model.
TEST_F(IceCreamTest, ServingTheRightIceCreamPaysAndAWrongOneShowsTheCross) {
  TIceCreamGame& game = Open();
  TNPC& c = *game.CustomersMgr.Customers[1];
  // The customer is put in place by hand, waiting and ready to be served, so the test does not
  // depend on when one walks in.
  c.State = kWaiting;
  c.Servable = -1;
  c.X = 346;
  c.Order.Pattern.Values = {1, 2};
  game.Model.Values = {1, 3};
  game.Model.Total = 27;
  game.Model.Dragging = -1;
  ReleaseAt(c.X + 20, c.Y + 20);
  EXPECT_EQ(game.Cross, -1) << "a wrong ice cream";
  EXPECT_EQ(game.Model.Values, (TIceCream{1, 3})) << "the model is kept";
  EXPECT_EQ(game.Model.Dragging, 0);
  Frame(500);
  EXPECT_EQ(game.Cross, 0) << "the cross clears after 500 ms";
  game.Model.Values = {1, 2};
  const int32_t score = game.Score;
  // The release lies exactly on the far corner of the customer's box, which still counts as on the
  // customer.
  ReleaseAt(c.X + c.W, c.Y + c.H);
  EXPECT_EQ(c.State, kHappy) << "served, the model not even carried";
  EXPECT_EQ(game.Score, score + 27);
  EXPECT_EQ(game.Popup.Value, 27);
  EXPECT_EQ(game.Model.Values, TIceCream{});
  EXPECT_EQ(game.Model.Total, 0);
  // The trash takes a carried ice cream and gives nothing back.
  game.Model.Values = {1, 1};
  game.Model.Total = 27;
  game.Model.Dragging = -1;
  ReleaseAt(20, 400);
  EXPECT_EQ(game.Model.Values, TIceCream{});
  EXPECT_EQ(game.Model.Total, 0);
  EXPECT_EQ(game.Score, score + 27);
  EXPECT_NE(game.Trash.InUse, 0);
}

// Customers are numbered from 1, and each is compared with the one before. The seed is set before
// the manager is made because the looks are chosen while it is built.
TEST_F(IceCreamTest, NeighbouringCustomersDifferAndAtMostThreeComeOnStage) {
  for (int32_t seed = 1; seed <= 20; ++seed) {
    platform::Randomize(static_cast<uint64_t>(seed));
    TNPCMgr customers;
    for (int32_t n = 2; n <= kCustomers; ++n)
      EXPECT_NE(customers.Customers[n]->Look, customers.Customers[n - 1]->Look) << seed << " " << n;
  }
  TIceCreamGame& game = Open();
  for (int i = 0; i < 600; ++i) {
    Frame();
    int32_t onStage = 0;
    for (int32_t n = 1; n <= kCustomers; ++n) onStage += game.CustomersMgr.Customers[n]->State != kOffStage ? 1 : 0;
    // The limit is checked after each frame, not only at the end, since customers come and go all
    // the time.
    ASSERT_LE(onStage, kPlaces) << i;
  }
}

// The heart left decides the result, not the score, which may be below 0 after refills. One second
// takes TimeLeft from 1 to 0 and closes the shop, and the frame after that sets WinFlag.
TEST_F(IceCreamTest, ClosingWithOneHeartReportsOneEvenWithANegativeScore) {
  TIceCreamGame& game = Open();
  game.Hearts = 1;
  game.Score = -240;
  game.TimeLeft = 1;
  Frame(1000);
  EXPECT_EQ(game.State, kClosed);
  Frame();
  EXPECT_EQ(game.WinFlag, 1);
  Taken();
  // The win sound waits 50 ms after the stamp.
  Frames(163);
  EXPECT_TRUE(Taken().empty()) << "4.94 s";
  // Frames of 30 ms make 165 * 30 = 4950 ms, and with the 50 ms of the sound the report comes at
  // 5000 ms.
  Frames(2);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 1})});
  EXPECT_FALSE(form_->Visible);
}

// A second uses up the last of the customer's patience. The same frame takes the last heart,
// closes the shop and sends the customer off to the right; the message with Result 2 comes a frame
// later and the report 0 after the wait of 5000 ms.
TEST_F(IceCreamTest, TheThirdImpatientCustomerEndsTheGameThatFrame) {
  TIceCreamGame& game = Open();
  game.Hearts = 1;
  TNPC& c = *game.CustomersMgr.Customers[2];
  c.State = kAngry;
  c.Patience = 1;
  c.TargetX = 800;
  Frame(1000);
  EXPECT_EQ(game.Hearts, 0);
  EXPECT_EQ(game.State, kClosed);
  EXPECT_EQ(c.State, kWalkingRight);
  Frame();
  EXPECT_EQ(game.Message.Result, 2);
  Taken();
  Frame(5000);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
}

// One click sends result 0 two times and hides the form, before any frame runs. The exact list is
// compared, so a change in the number of messages fails here. Ending the game afterwards must
// still work and leave no game behind.
TEST_F(IceCreamTest, TheExitButtonReportsTwice) {
  Open();
  form_->ExitButton->OnClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{Bytes({57, 1, 0}), Bytes({57, 1, 0})}));
  EXPECT_FALSE(form_->Visible);
  manager_.EndGame();
  EXPECT_EQ(manager_.Game(kGameId), nullptr);
}

}  // namespace
}  // namespace minigames::icecream
