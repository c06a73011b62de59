// The farmers: one for each group of farms that reach each other, working
// only where nobody works, for 30 s; a step straight back refused once.
#include "city/residents/farmer_manage.h"

#include <gtest/gtest.h>

#include "city_fixture.h"
#include "platform/system/random.h"

namespace city {
namespace {

class Farmers : public ::testing::Test {
 protected:
  Farmers() {
    farmers.FrameClock = [this] { return now; };
  }
  uint8_t SlotOf(uint8_t record) const { return static_cast<uint8_t>(f.m.SlotOfRecord(record)); }
  int32_t ActiveCount() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= TFarmerManage::kFarmers; ++i) n += farmers.Farmers[static_cast<size_t>(i)]->Active;
    return n;
  }
  CityFixture f;
  TFarmerManage farmers{f.m};
  double now = 1000;
};

TEST_F(Farmers, OneFarmerForEachConnectedGroupRegroupedOnlyWhenFarmsChange) {
  // A farm shut in by four walls, and two farms in the open.
  const uint8_t shut = f.Place(kFarm, 30, 35);
  for (const TPoint w : {TPoint{29, 35}, TPoint{31, 35}, TPoint{30, 34}, TPoint{30, 36}})
    f.Place(kWall, static_cast<uint8_t>(w.X), static_cast<uint8_t>(w.Y));
  const uint8_t a = f.Place(kFarm, 36, 40);
  f.Place(kFarm, 40, 40);
  farmers.Rebuild();
  EXPECT_EQ(farmers.List[1].Slot, 0) << "the rebuild ends with the list emptied";
  EXPECT_EQ(ActiveCount(), 2);
  EXPECT_EQ(farmers.Farmers[1]->Farm, SlotOf(shut));
  EXPECT_EQ(farmers.Farmers[2]->Farm, SlotOf(a)) << "the open group's first farm in list order";
  farmers.SyncFields();
  EXPECT_EQ(ActiveCount(), 2);
  // The farmer stands at its farm's point.
  const TFarmer& first = *farmers.Farmers[1];
  EXPECT_EQ(first.MapX, first.TargetX);
  EXPECT_NE(first.MapX, 0);
  // Opening the corner changes no group until a farm changes.
  f.m.RemoveBuilding(f.m.BuildingAt({31, 35}), false);
  farmers.SyncFields();
  EXPECT_EQ(ActiveCount(), 2);
  f.m.RemoveBuilding(a, false);
  farmers.SyncFields();
  EXPECT_EQ(ActiveCount(), 1) << "one group now";
  EXPECT_EQ(farmers.FieldOfStruct(SlotOf(a)), 0);
}

TEST_F(Farmers, MoreThanFifteenFarmsIgnoreTheRest) {
  for (uint8_t k = 0; k < 16; ++k)
    f.Place(kFarm, static_cast<uint8_t>(24 + 2 * (k % 8)), static_cast<uint8_t>(33 + 2 * (k / 8)));
  farmers.SyncFields();
  EXPECT_EQ(farmers.FirstFreeField(), 0);
  EXPECT_EQ(ActiveCount(), 1) << "all in the open: one group";
}

TEST_F(Farmers, WorksOnlyAtAFreeFarmFor30SecondsAndRefusesOneStepBack) {
  const uint8_t left = f.Place(kFarm, 30, 35);
  const uint8_t right = f.Place(kFarm, 31, 35);
  farmers.SyncFields();
  TFarmer& farmer = *farmers.Farmers[1];
  ASSERT_EQ(farmer.Farm, SlotOf(left));
  const int32_t here = farmers.FieldOfStruct(SlotOf(left)), there = farmers.FieldOfStruct(SlotOf(right));
  // Busy farm: no work; directions left, down, up skipped, right taken.
  farmers.Entries[static_cast<size_t>(here)].Busy = 1;
  platform::ScriptRandom({0, 51, 51, 51, 0});
  farmers.TickAll();
  EXPECT_FALSE(farmer.Working);
  EXPECT_EQ(farmer.Current, there);
  EXPECT_EQ(farmer.Previous, here);
  EXPECT_EQ(farmer.BackDirection, 1);
  farmers.Entries[static_cast<size_t>(here)].Busy = 0;
  // Walk there.
  for (int32_t k = 0; k < 200 && (farmer.MapX != farmer.TargetX || farmer.MapY != farmer.TargetY); ++k) {
    platform::ScriptRandom({99, 99, 99, 99, 99});
    f.clock_.Advance(50);
    farmers.TickAll();
  }
  ASSERT_EQ(farmer.MapX, farmer.TargetX);
  // Back to the farm it came from: refused once (nothing else to take) ...
  platform::ScriptRandom({99, 0, 51, 51, 51});
  farmers.TickAll();
  EXPECT_EQ(farmer.Current, there);
  EXPECT_EQ(farmer.Refusals, 1);
  // ... and taken the next time.
  platform::ScriptRandom({99, 0, 51, 51, 51});
  farmers.TickAll();
  EXPECT_EQ(farmer.Current, here);
  EXPECT_EQ(farmer.Refusals, 0);
  // Arrived at once when the target did not move; now it works 30 s.
  farmer.TargetX = farmer.MapX;
  farmer.TargetY = farmer.MapY;
  farmer.Farm = SlotOf(left);
  platform::ScriptRandom({0});
  farmers.TickAll();
  ASSERT_TRUE(farmer.Working);
  EXPECT_EQ(farmers.Entries[static_cast<size_t>(farmers.FieldOfStruct(farmer.Farm))].Busy, 1);
  now += 29999;
  farmers.Draw(1);
  EXPECT_TRUE(farmer.Working);
  now += 1;
  farmers.Draw(1);
  EXPECT_FALSE(farmer.Working);
  EXPECT_EQ(farmers.Entries[static_cast<size_t>(farmers.FieldOfStruct(farmer.Farm))].Busy, 0);
}

}  // namespace
}  // namespace city
