// The aquarium: sinking and eaten food, the fish's targets and steps, the
// sinking spell, the fish list, and the buy and remove choice.
#include "housing/fish_tank/fish_tank.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/random.h"

namespace housing {
namespace {

// Every kind 160 x 60: frames of 40 x 30, targets in 0..509 x 0..279.
constexpr std::array<TFishPictureSize, 8> kSizes = {
    {{0, 0}, {160, 60}, {160, 60}, {160, 60}, {160, 60}, {160, 60}, {160, 60}, {160, 60}}};
constexpr std::array<int32_t, 8> kPictures = {0, 11, 12, 13, 14, 15, 16, 17};

struct Event {
  uint8_t Action;
  int32_t Index;
  bool operator==(const Event&) const = default;
};

struct Tank {
  Tank() {
    platform::Randomize(5);
    // The fixed fish out of the way of any food the tests drop.
    for (int32_t s : {1, 2}) fish.Fish[s].X = fish.Fish[s].TargetX = 500;
  }
  TFishEvent Report() {
    return [this](uint8_t action, int32_t index) { events.push_back({action, index}); };
  }
  TFishManage fish{kPictures, kSizes};
  TFoodManage food;
  std::vector<Event> events;
};

TEST(FishTankTest, FoodDroppedAtTheLeftEdgeIsReportedSunkOnTheFrameItsYBecomes251) {
  Tank t;
  t.food.DropFood(120, 120);
  EXPECT_EQ(t.food.Food[0].X, 0);
  for (int i = 0; i < 250; ++i) t.food.FallAll(t.Report());
  EXPECT_TRUE(t.events.empty());
  EXPECT_EQ(t.food.Food[0].Y, 250);
  t.food.FallAll(t.Report());
  EXPECT_EQ(t.events, (std::vector<Event>{{kFoodSunk, -1}}));
  EXPECT_EQ(t.food.Food[0].Active, 0);
}

TEST(FishTankTest, AFullSetOfParticlesIgnoresAFurtherDrop) {
  Tank t;
  for (int i = 0; i < kFoodSlots; ++i) t.food.DropFood(100 + i, 0);
  t.food.DropFood(7, 0);
  for (const TFood& f : t.food.Food) EXPECT_NE(f.X, 7);
}

TEST(FishTankTest, TheLowerSlotEatsAParticleBothFishReach) {
  Tank t;
  for (int32_t s : {3, 4}) {
    t.fish.Fish[s].SetKind(13, kSizes[3]);
    t.fish.Fish[s].X = 50;
    t.fish.Fish[s].Y = 60;
  }
  t.food.DropFood(70, 0);
  t.food.Food[0].Y = 90;  // the fish's bottom edge still counts
  t.fish.CheckEaten(t.food, t.Report());
  EXPECT_EQ(t.events, (std::vector<Event>{{kFishAte, 3}}));
}

TEST(FishTankTest, NewTargetsAreClampedAndTheFixedFishStayBelow100) {
  struct Case {
    int32_t Slot, AnswerX, AnswerY, TargetX, TargetY;
  };
  for (const Case& c : std::vector<Case>{{1, 200, 50, 200, 100},
                                         {1, 200, 100, 200, 100},
                                         {1, 200, 101, 200, 101},
                                         {3, 3, 5, 10, 10},
                                         {3, 200, 270, 200, 250}}) {
    Tank t;
    t.fish.Fish[3].SetKind(13, kSizes[3]);
    TFish& f = t.fish.Fish[c.Slot];
    f.X = f.TargetX = 300;
    f.ChaseX = 2;
    platform::ScriptRandom({c.AnswerX, c.AnswerY});
    f.Move(0);
    EXPECT_EQ(std::pair(f.TargetX, f.TargetY), std::pair(c.TargetX, c.TargetY)) << "slot " << c.Slot;
    EXPECT_EQ(f.ChaseX, 0);
  }
}

TEST(FishTankTest, FixedFishIgnoreFoodAbove100AndOthersChaseItWithin150) {
  Tank t;
  t.fish.Fish[3].SetKind(13, kSizes[3]);
  for (int32_t s : {1, 3}) {
    t.fish.Fish[s].X = 100;
    t.fish.Fish[s].Y = 80;
    t.fish.Fish[s].TargetX = t.fish.Fish[s].TargetY = 300;
  }
  t.food.DropFood(100, 0);
  t.food.Food[0].Y = 90;
  t.fish.SeekFood(t.food);
  EXPECT_EQ(t.fish.Fish[1].TargetX, 300);
  const TFish& chaser = t.fish.Fish[3];
  EXPECT_EQ(std::pair(chaser.TargetX, chaser.TargetY), std::pair(100, 90));
  EXPECT_EQ(chaser.ChaseX, 2);
  EXPECT_EQ(chaser.Facing, 0);  // straight below
  // Below 100 the fixed fish chase too; 150 away is out of reach.
  for (const auto& [y, target] : std::vector<std::pair<int32_t, int32_t>>{{200, 100}, {80 + 150, 300}}) {
    t.food.Food[0].Y = y;
    for (int32_t s : {1, 3}) t.fish.Fish[s].TargetX = 300;
    t.fish.SeekFood(t.food);
    EXPECT_EQ(t.fish.Fish[1].TargetX, target) << y;
    EXPECT_EQ(t.fish.Fish[3].TargetX, target) << y;
  }
}

TEST(FishTankTest, StepsRoundHalvesToEvenAndAreCapped) {
  struct Case {
    int32_t Dx, Dy, StepX, StepY;
  };
  for (const Case& c : std::vector<Case>{{10, 1, 3, 0},    // 0.5 -> 0
                                         {2, 20, 0, 2},    // 0.5 -> 0
                                         {4, 8, 2, 2},     // 2.5 -> 2
                                         {6, 20, 2, 2},    // 1.5 -> 2
                                         {10, 7, 3, 2},    // capped
                                         {0, 0, 9, 9}}) {  // unchanged
    TFish f;
    f.StepX = f.StepY = 9;
    f.TargetX = c.Dx;
    f.TargetY = c.Dy;
    f.ComputeSteps();
    EXPECT_EQ(std::pair(f.StepX, f.StepY), std::pair(c.StepX, c.StepY)) << c.Dx << "," << c.Dy;
  }
}

TEST(FishTankTest, AFishAimingNearlyStraightDownMovesDownUntilItsSideStepRoundsAboveZero) {
  for (const auto& [chase, perFrame] : std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 4}}) {
    TFish f;
    f.X = 100;
    f.TargetX = 101;
    f.TargetY = 19;
    f.ChaseX = f.ChaseY = chase;
    while (f.X == 100) {
      const int32_t depth = f.TargetY - f.Y;
      f.Move(0);
      EXPECT_LE(f.Y - (f.TargetY - depth), perFrame);
      EXPECT_LE(f.Y, 19);
      if (depth >= 10) {
        EXPECT_EQ(f.X, 100) << depth;  // 5 x 1 / 10 rounds to 0
      }
    }
    EXPECT_EQ(f.X, 101);  // clamped on the target
  }
}

TEST(FishTankTest, TheSinkingFishSinksOneSecondAfter100PixelsThenSwimsOn) {
  platform::TestClock clock(1000);
  platform::ScopedClock installed(clock);
  Tank t;
  t.fish.SetFishList(std::vector<uint8_t>{23, 160, 9, 6, 0, 0, 0, 0, 0, 0, 0});
  TFish& f = t.fish.Fish[3];
  ASSERT_EQ(f.SinksNow, 1);
  f.X = 0;
  f.Y = 50;
  f.TargetX = 400;
  f.TargetY = 50;
  int32_t frames = 0;
  while (f.Travel < 100) {
    f.Move(clock.TickCount());
    ++frames;
  }
  EXPECT_EQ(frames, 34);  // 3 a frame
  const int32_t x = f.X;
  f.Move(clock.TickCount());
  EXPECT_EQ(f.Sinking, 1);
  EXPECT_EQ(std::pair(f.X, f.Y), std::pair(x, 50));
  for (int i = 1; i <= 10; ++i) {
    clock.Advance(99);
    f.Move(clock.TickCount());
    EXPECT_EQ(std::pair(f.X, f.Y), std::pair(x, 50 + i));
  }
  clock.Advance(10);  // 1000 ms in
  f.Move(clock.TickCount());
  EXPECT_EQ(f.Sinking, 0);
  f.Move(clock.TickCount());
  EXPECT_EQ(f.X, x + 3);
}

TEST(FishTankTest, TheFishListFillsSlots3To10AndAShortBodyKeepsWhatWasSet) {
  Tank t;
  t.fish.AddFish(4);
  ASSERT_TRUE(t.fish.SetFishList(std::vector<uint8_t>{23, 160, 9, 3, 0, 6, 9, 3, 7, 0, 5}));
  const std::vector<uint8_t> pictures = {13, 0, 16, 0, 13, 17, 0, 15};
  for (int32_t s = 3; s <= 10; ++s) {
    EXPECT_EQ(t.fish.Fish[s].HasPicture, pictures[s - 3] != 0 ? 1 : 0) << s;
    if (pictures[s - 3] != 0) {
      EXPECT_EQ(t.fish.Fish[s].Picture, pictures[s - 3]) << s;
    }
  }
  EXPECT_EQ(t.fish.Fish[5].SinksNow, 1);
  EXPECT_EQ(t.fish.KindList, (std::vector<std::string>{"3", "6", "7", "5"}));
  EXPECT_EQ(t.fish.Fish[1].HasPicture, 1);

  EXPECT_FALSE(t.fish.SetFishList(std::vector<uint8_t>{23, 160, 9, 4, 4}));
  EXPECT_EQ(t.fish.Fish[4].HasPicture, 1);
  EXPECT_EQ(t.fish.Fish[5].HasPicture, 0);
  EXPECT_EQ(t.fish.KindList, (std::vector<std::string>{"4"}));
}

TEST(FishTankTest, ABoughtFishTakesTheNextEmptySlotUntil10) {
  Tank t;
  t.fish.SetFishList(std::vector<uint8_t>{23, 160, 9, 0, 5, 0, 0, 0, 0, 0, 0});
  for (int32_t kind : {0, 8}) t.fish.AddFish(kind);
  EXPECT_EQ(t.fish.NextSlot, 3);
  t.fish.AddFish(3);
  t.fish.AddFish(7);
  EXPECT_EQ(t.fish.Fish[3].Picture, 13);
  EXPECT_EQ(t.fish.Fish[5].Picture, 17);  // 4 is taken
  EXPECT_EQ(t.fish.KindList, (std::vector<std::string>{"5", "3", "7"}));
  for (int i = 0; i < 8; ++i) t.fish.AddFish(4);
  EXPECT_EQ(t.fish.Fish[11].HasPicture, 0);
}

TEST(FishTankTest, BubblesStartByChanceAtTheirSpawnAndRiseToTheTop) {
  platform::ScriptRandom({0, 1});
  TBubbleManage b;
  b.StepAll();
  EXPECT_EQ(b.Bubbles[1].Active, 1);
  EXPECT_EQ(std::pair(b.Bubbles[1].X, b.Bubbles[1].Y), std::pair(100, 210));
  EXPECT_EQ(b.Bubbles[2].Active, 0);
  platform::ScriptRandom({1});
  b.StepAll();
  EXPECT_EQ(b.Bubbles[1].Y, 208);
  b.Bubbles[1].Y = 10;
  platform::ScriptRandom({1});
  b.StepAll();
  EXPECT_EQ(b.Bubbles[1].Active, 0);
}

TEST(FishTankTest, TheBuyArrowsCycleThePricedKindsAndAnEmptyTankOffersNoRemoval) {
  TFishChoice c;
  ASSERT_TRUE(c.Open(1, {}));
  std::vector<std::pair<int32_t, int32_t>> seen;
  for (int i = 0; i < 6; ++i) {
    seen.emplace_back(c.ShownKind, kFishPrices[c.ShownKind]);
    c.Next({});
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{3, 50}, {4, 60}, {5, 10}, {6, 100}, {7, 150}, {3, 50}}));
  c.Open(1, {});
  c.Previous({});
  EXPECT_EQ(c.ShownKind, 7);

  EXPECT_FALSE(c.Open(2, {}));
  const std::vector<std::string> kinds = {"5", "3"};
  ASSERT_TRUE(c.Open(2, kinds));
  EXPECT_EQ(c.ShownKind, 5);
  c.Previous(kinds);
  EXPECT_EQ(std::pair(c.ListPos, c.ShownKind), std::pair(1, 3));
  c.Next(kinds);
  EXPECT_EQ(std::pair(c.ListPos, c.ShownKind), std::pair(0, 5));
}

TEST(FishTankTest, RepliesSetTheServerOwnedStateAndSayWhatToOpen) {
  using Then = TFishTankReply::Then;
  struct Case {
    std::vector<uint8_t> Body;
    std::optional<TFishTankReply> Reply;
    uint8_t FeedingOn;
    int32_t FoodCount, MoneyShown;
  };
  for (const Case& c : std::vector<Case>{
           {{23, 160, 1}, TFishTankReply{}, 1, 0, 0},
           {{23, 160, 3}, TFishTankReply{}, 0, 0, 0},
           {{23, 160, 4}, TFishTankReply{Then::None, "無法使用魚飼料"}, 0, 0, 0},
           {{23, 160, 5, 9}, TFishTankReply{Then::None, "魚飼料已放置於魚缸"}, 1, 9, 0},
           {{23, 160, 7, 40}, TFishTankReply{}, 0, 0, 40},
           {{23, 160, 8}, TFishTankReply{Then::OpenBuy}, 0, 0, 0},
           {{23, 160, 10}, TFishTankReply{Then::OpenRemove}, 0, 0, 0},
           {{23, 160, 11, 30, 4}, TFishTankReply{Then::ShowTank}, 0, 4, 30},
           {{23, 160, 12}, TFishTankReply{Then::None, "魚缸空間已滿"}, 0, 0, 0},
           {{23, 160, 11, 30}, std::nullopt, 0, 0, 0},  // cut short: nothing set
           {{23, 160, 13, 1, 1}, std::nullopt, 0, 0, 0},
       }) {
    TFishTank tank(kPictures, kSizes);
    EXPECT_EQ(tank.Reply(c.Body, 0), c.Reply) << int{c.Body[2]};
    EXPECT_EQ(std::tuple(tank.FeedingOn, tank.FoodCount, tank.MoneyShown),
              std::tuple(c.FeedingOn, c.FoodCount, c.MoneyShown))
        << int{c.Body[2]};
  }
}

TEST(FishTankTest, FoodFallsWhereThePressWasOnlyAfterTheServerAllowsIt) {
  TFishTank tank(kPictures, kSizes);
  EXPECT_FALSE(tank.Press(300));  // feeding off: the press only drags
  tank.Reply(std::vector<uint8_t>{23, 160, 1}, 200);
  ASSERT_TRUE(tank.Press(300));
  EXPECT_EQ(tank.Action, 2);
  EXPECT_EQ(tank.Food.Food[0].Active, 0);  // nothing before the reply
  EXPECT_EQ(tank.Reply(std::vector<uint8_t>{23, 160, 2, 6}, 200), TFishTankReply{TFishTankReply::Then::PlayDrop});
  EXPECT_EQ(tank.FoodCount, 6);
  EXPECT_EQ(std::pair(tank.Food.Food[0].Active, tank.Food.Food[0].X), std::pair(uint8_t{1}, 100));
  // A bought fish shows with the money left.
  tank.Reply(std::vector<uint8_t>{23, 160, 6, 7, 20}, 200);
  EXPECT_EQ(tank.MoneyShown, 20);
  EXPECT_EQ(tank.Fish.Fish[3].Picture, 17);
}

}  // namespace
}  // namespace housing
