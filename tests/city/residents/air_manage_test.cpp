// The flying residents: two airports kept at most, the choice between them,
// the start 3500 ms apart, and a loop of eight legs of three steps ending
// back on the start.
#include "city/residents/air_manage.h"

#include <gtest/gtest.h>

#include "city_fixture.h"
#include "platform/system/random.h"
#include "world/grid_geometry.h"

namespace city {
namespace {

class Flyers : public ::testing::Test {
 protected:
  Flyers() {
    air.FrameClock = [this] { return now; };
  }
  CityFixture f;
  TAirManage air{f.m};
  double now = 1000;
};

TEST_F(Flyers, AtMostTwoAirportsAndAChoiceByHalves) {
  for (int32_t r : {5, 7, 9}) air.RegisterAirport(r);
  air.RegisterAirport(5);
  EXPECT_EQ(air.Airports[1], 5);
  EXPECT_EQ(air.Airports[2], 7) << "a third is not kept";
  platform::ScriptRandom({49, 49});
  EXPECT_EQ(air.RandomAirport(), 7) << "neither draw above 50: the last kept";
  platform::ScriptRandom({50});
  EXPECT_EQ(air.RandomAirport(), 5);
  air.UnregisterAirport(5);
  EXPECT_EQ(air.Airports[1], 0);
}

TEST_F(Flyers, BothStartFromOneAirport3500MsApartAndLoopBack) {
  const uint8_t airport = f.Place(kAirTower, 30, 40);
  air.TickAll();
  TAirHum& first = *air.Planes[1];
  TAirHum& second = *air.Planes[2];
  EXPECT_EQ(first.StartTime, now + 3500);
  EXPECT_EQ(second.StartTime, now + 7000);
  now += 3500;
  air.TickAll();
  EXPECT_TRUE(first.Started);
  EXPECT_FALSE(second.Started);
  EXPECT_EQ(first.Airport, airport);
  const std::optional<TPoint> home = air.AirportCell(airport);
  ASSERT_TRUE(home);
  const TPoint start = air.WaypointPoint(airport, *home);
  EXPECT_EQ((TPoint{first.MapX, first.MapY}), start);
  // Arrived at once, it begins a loop. Orientation 0: legs towards left-top,
  // left, ... top; 24 steps close the loop.
  EXPECT_TRUE(first.Flying);
  EXPECT_EQ(first.Leg, 0);
  int32_t steps = 0;
  while (first.Flying && steps < 40) {
    air.NextWaypoint(first);
    if (first.Flying) ++steps;
    if (steps == 1) {
      EXPECT_EQ(first.Direction, 8);
    }
  }
  EXPECT_EQ(steps, 24);
  EXPECT_EQ(first.Cell, *home) << "the loop ends where it began";
  // Flying residents sit on top of the depth list.
  first.Flying = true;
  EXPECT_EQ(air.Plane(1), (std::optional<std::pair<int32_t, bool>>{{first.MapY, true}}));
  EXPECT_FALSE(air.Plane(2)) << "not started";
  // The airport torn down: the resident drops it.
  f.m.RemoveBuilding(airport, false);
  EXPECT_FALSE(air.Plane(1));
}

// The city reset (a scene entry, 92/200) starts the flying residents again,
// as the city data does: their places freed, the full reset asked for.
TEST_F(Flyers, TheCityResetStartsThemAgain) {
  SetAirManage(&air);
  f.Place(kAirTower, 30, 40);
  air.TickAll();
  ASSERT_NE(air.Airports[1], 0);
  ASSERT_FALSE(air.FullReset);
  f.m.ResetCity();
  EXPECT_EQ(air.Airports[1], 0);
  EXPECT_TRUE(air.FullReset);
  EXPECT_TRUE(air.Refresh);
  SetAirManage(nullptr);
}

}  // namespace
}  // namespace city
