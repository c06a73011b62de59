// The fish tank's windows: the tank's replies and what they open, the press
// that asks for food and the reports of eaten and sunk food, the drawing of
// the fish, food and counts, the buy and remove window beside the tank.
#include "housing/fish_tank/fish_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "media/text/text_writer.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/fish_tank_bodies.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

using testkit::Bytes;
using Replies = testkit::FishTankBodies;

constexpr uint16_t kBowl = 0x1111, kFixedFish = 0x3333, kBoughtFish = 0x5555, kFood = 0x7777, kIcon = 0x9999;
constexpr int32_t kBowlW = 580, kBowlH = 370;

class FishTank : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t) { notices.push_back(big5); }

 protected:
  FishTank() {
    platform::Randomize(7);
    h800.AddSolid("fishbow", kBowlW, kBowlH, kBowl);
    // Frames of 40 x 30.
    for (const char* name : {"fish_01", "fish_02"}) h800.AddSolid(name, 160, 60, kFixedFish);
    for (const char* name : {"fish_03", "fish_04", "fish_05", "fish_06", "fish_07"})
      h800.AddSolid(name, 160, 60, kBoughtFish);
    h800.AddSolid("FishFood", 6, 24, kFood);
    h800.AddSolid("2821", 30, 30, kIcon);
    h800.AddSolid("GdMoney2", 30, 30, kIcon);
    for (const char* name : {"FormBuyFish", "FormDelFish"}) h800.AddSolid(name, 243, 252, 0x2222);
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    SetHousing(&house);
    house.Utensils.HouseOwnerId = house.LocalId();
    box = std::make_unique<TFishBoxForm>();
    buy = std::make_unique<TFishBuyForm>();
    h800.UI.Register(box.get());
    h800.UI.Register(buy.get());
  }
  ~FishTank() override {
    h800.UI.Unregister(buy.get());
    h800.UI.Unregister(box.get());
    buy.reset();
    box.reset();
    SetHousing(nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  void Frame(uint32_t now) {
    widgets::SetFrameTime(now);
    h800.Frame();
  }
  uint16_t At(int32_t x, int32_t y) const { return h800.Main.At(x, y); }
  // Where a text was drawn, from the window's corner; (-1, -1) when it was not.
  std::pair<int32_t, int32_t> Drawn(const std::string& text, TPoint at) const {
    for (const media::TTextOutCall& t : h800.Texts)
      if (t.Text == text) return {t.X - at.X, t.Y - at.Y};
    return {-1, -1};
  }
  void TearDown() override { EXPECT_TRUE(h800.Faults.empty()) << h800.Faults.front(); }

  testkit::WidgetHarness h800{800, 600};
  testing::Sink sink;
  net::TFConnect connect;
  THousing house{THousingLinks{}};
  std::vector<std::string> notices;
  testkit::NoticeBoxes boxes{*this};
  std::unique_ptr<TFishBoxForm> box;
  std::unique_ptr<TFishBuyForm> buy;
};

// The signals a used utensil sends have senders and no direct line: the
// house's requests go through them.
TEST_F(FishTank, TheUtensilsBareSignalsReachTheServer) {
  net::RegisterUtensilMessages(connect);
  net::RegisterFurnitureMessages(connect);
  RegisterHousingMessages(connect, house);
  for (const std::string& body : {Bytes({62, 56}), Bytes({62, 60}), Bytes({23, 71}), Bytes({62, 51, 9, 0})})
    house.Utensils.Send(body);
  EXPECT_EQ(sink.Bodies,
            (std::vector<std::string>{Bytes({62, 56}), Bytes({62, 60}), Bytes({23, 71}), Bytes({62, 51, 9, 0})}));
}

TEST_F(FishTank, RepliesShowTheTankOpenTheChoiceAndFaultWhenCutShort) {
  ASSERT_FALSE(box->Visible);
  box->Reply(Replies::Opened(120, 7));
  EXPECT_TRUE(box->Visible);
  EXPECT_EQ(box->Tank().MoneyShown, 120);
  EXPECT_EQ(box->Tank().FoodCount, 7);
  box->Reply(Replies::FoodRefused());
  box->Reply(Replies::TankFull());
  EXPECT_EQ(notices, (std::vector<std::string>{base::Big5Text("無法使用魚飼料"), base::Big5Text("魚缸空間已滿")}));
  // An empty tank offers nothing to remove; the buy window opens on kind 3.
  box->Reply(Replies::OpenRemove());
  EXPECT_FALSE(buy->Visible);
  box->Reply(Replies::OpenBuy());
  EXPECT_TRUE(buy->Visible);
  EXPECT_EQ(buy->Choice.ShownKind, 3);
  // The list cut after fish 5 keeps fish 3..5 and faults.
  EXPECT_THROW(box->Reply(Replies::FishList({4, 6, 3, 7, 0, 0, 0, 0}, 3)), RangeFault);
  EXPECT_EQ(box->Tank().Fish.KindList, (std::vector<std::string>{"4", "6", "3"}));
  EXPECT_EQ(box->Tank().Fish.Fish[5].HasPicture, 1);
  EXPECT_EQ(box->Tank().Fish.Fish[6].HasPicture, 0);
  EXPECT_THROW(box->Reply(Bytes({23, 160, 11, 5})), RangeFault);
  EXPECT_THROW(box->Reply(Bytes({23, 160, 2})), RangeFault);
  // Not the tank's: ignored.
  for (uint8_t action : {0, 13, 99}) EXPECT_NO_THROW(box->Reply(Bytes({23, 160, action})));
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(FishTank, APressAsksForFoodOnlyWhileFeedingIsOnAndTheFoodIsReportedEatenOrSunk) {
  box->Reply(Replies::Opened(50, 3));
  const TPoint at = box->GetScreenPos();
  // The fixed fish far right, a bought fish under where the food falls.
  for (int32_t s : {1, 2}) box->Tank().Fish.Fish[s].X = box->Tank().Fish.Fish[s].TargetX = 500;
  h800.ClickAt(at.X + 100, at.Y + 100);
  EXPECT_TRUE(sink.Bodies.empty()) << "feeding off: the press only drags";
  box->Reply(Replies::FeedingOn());
  h800.ClickAt(at.X + 100, at.Y + 100);
  ASSERT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({23, 97, 2})}));
  EXPECT_EQ(box->Tank().Food.Food[0].Active, 0) << "no food before the reply";
  box->Reply(Replies::FoodDropped(2));
  ASSERT_EQ(box->Tank().Food.Food[0].Active, 1);
  EXPECT_EQ(box->Tank().Food.Food[0].X, 100);
  // A second particle that nobody eats.
  box->Tank().ClickX = at.X + 300;
  box->Reply(Replies::FoodDropped(1));
  TFish& fish = box->Tank().Fish.Fish[3];
  box->Reply(Replies::FishList({3, 0, 0, 0, 0, 0, 0, 0}));
  fish.X = fish.TargetX = 80;
  fish.Y = fish.TargetY = 120;
  // Only fish 3 eats.
  for (int32_t s : {1, 2}) box->Tank().Fish.Fish[s].HasPicture = 0;
  sink.Bodies.clear();
  uint32_t now = 1000;
  auto runUntilSent = [&](size_t count) {
    for (int32_t n = 0; sink.Bodies.size() < count && n < 400; ++n, now += 30) Frame(now);
  };
  runUntilSent(1);
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({23, 98, 1, 3})})) << "eaten by fish 3";
  fish.HasPicture = 0;
  runUntilSent(2);
  EXPECT_EQ(sink.Bodies.back(), Bytes({23, 98, 6, 3})) << "the other sinks past 250, the index left as it was";
  EXPECT_EQ(box->Tank().Food.Food[1].Active, 0);
}

TEST_F(FishTank, TheTankDrawsFishFoodAndCountsAndAVisitorSeesNoButtons) {
  box->Reply(Replies::Opened(75, 4));
  box->Reply(Replies::FishList({5, 0, 0, 0, 0, 0, 0, 0}));
  TFish& fish = box->Tank().Fish.Fish[3];
  fish.X = fish.TargetX = 560;  // 20 past the right edge: drawn shifted back
  fish.Y = fish.TargetY = 200;
  for (int32_t s : {1, 2}) {
    TFish& fixed = box->Tank().Fish.Fish[s];
    fixed.X = fixed.TargetX = 20 + 60 * s;
    fixed.Y = fixed.TargetY = 150;
  }
  Frame(1000);
  const TPoint at = box->GetScreenPos();
  EXPECT_EQ(At(at.X + 200, at.Y + 50), kBowl);
  EXPECT_EQ(At(at.X + 81, at.Y + 151), kFixedFish);
  EXPECT_EQ(At(at.X + kBowlW - 1, at.Y + 201), kBoughtFish) << "the fish's right edge at the tank's";
  EXPECT_EQ(At(at.X + kBowlW - 40, at.Y + 201), kBoughtFish);
  EXPECT_EQ(At(at.X + kBowlW - 41, at.Y + 201), kBowl);
  EXPECT_EQ(At(at.X + 452, at.Y + 320), kIcon);
  EXPECT_EQ(At(at.X + 494, at.Y + 321), kIcon);
  auto drawn = [&](const std::string& text) { return Drawn(text, at); };
  EXPECT_EQ(drawn("75"), std::pair(480, 340));
  EXPECT_EQ(drawn("4"), std::pair(515, 340));
  EXPECT_TRUE(box->BuyButton->Visible);
  // A visitor's tank: no buttons, no counts.
  house.Utensils.HouseOwnerId = house.LocalId() + 1;
  h800.Texts.clear();
  Frame(1030);
  EXPECT_FALSE(box->BuyButton->Visible);
  EXPECT_FALSE(box->RemoveButton->Visible);
  EXPECT_EQ(drawn("75"), std::pair(-1, -1));
  EXPECT_EQ(At(at.X + 452, at.Y + 320), kBowl);
}

TEST_F(FishTank, TheChoiceStandsBesideTheTankAndSendsTheChosenKind) {
  struct Case {
    int32_t TankX;
    int32_t BuyX, TankAfter;
  };
  for (const Case& c : {Case{300, 300 - 243, 300}, Case{100, 537, -43}}) {
    box->X = c.TankX;
    box->Reply(Replies::OpenBuy());
    EXPECT_EQ(std::pair(buy->X, box->X), std::pair(c.BuyX, c.TankAfter)) << c.TankX;
    EXPECT_EQ(buy->Y, box->Y);
  }
  // The buttons ask the server; the buy arrows cycle 3..7 at their prices.
  box->BuyClick();
  box->RemoveClick();
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({23, 98, 3, 0}), Bytes({23, 98, 4, 0})}));
  buy->Previous();
  EXPECT_EQ(buy->Choice.ShownKind, 7);
  buy->Next();
  buy->Next();
  sink.Bodies.clear();
  buy->Confirm();
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({23, 98, 2, 4})}));
  EXPECT_TRUE(buy->Visible) << "buying keeps the window";
  h800.Texts.clear();
  Frame(2000);
  EXPECT_EQ(Drawn("60", buy->GetScreenPos()), std::pair(120, 170)) << "the price of kind 4";
  // Removal: the tank's kinds, the chosen one sent and dropped from the list.
  box->Reply(Replies::FishList({5, 6, 5, 0, 0, 0, 0, 0}));
  box->Reply(Replies::OpenRemove());
  EXPECT_EQ(buy->Choice.ShownKind, 5);
  buy->Next();
  sink.Bodies.clear();
  buy->Confirm();
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({23, 98, 5, 6})}));
  EXPECT_EQ(box->Tank().Fish.KindList, (std::vector<std::string>{"5"}));
  EXPECT_FALSE(buy->Visible);
}

}  // namespace
}  // namespace housing
