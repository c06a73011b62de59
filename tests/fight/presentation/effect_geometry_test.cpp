// The direction and curve helpers: light names, the suffix tables, 8-way
// directions of slopes and Bezier curves rounded half to even.
#include "fight/presentation/effect_geometry.h"

#include <gtest/gtest.h>

#include "base/fault.h"
#include "world/grid_geometry.h"

namespace {

using fight::TQo_Points;

TEST(LightNames, NumberAndSuffix) {
  EXPECT_EQ(fight::MakeLightName(45, 0), "S45");
  EXPECT_EQ(fight::MakeLightName(100045, 7), "AJ45RU");
  EXPECT_EQ(fight::MakeLightName(99999, 10), "S99999LD");
  EXPECT_EQ(fight::MakeLightName(100000, 3), "AJ0F");
  std::string kept = "S7";
  fight::MakeLightName(8, 11, kept);  // a code above 10 names nothing
  EXPECT_EQ(kept, "S7");
}

TEST(LightNames, SuffixTablesAreInverseOnTheEightDirections) {
  for (int32_t d = 0; d < 8; ++d) EXPECT_EQ(fight::SuffixToDirection(fight::DirectionToSuffix(d)), d);
  for (int32_t code : {0, 3, 4, 11, -1}) EXPECT_EQ(fight::SuffixToDirection(code), 8) << code;
  for (int32_t d : {8, -1}) EXPECT_EQ(fight::DirectionToSuffix(d), 0) << d;
}

// Clockwise from up; the grid's own direction counts the other way (-1: its
// slope classes differ, not compared).
TEST(Direction8, SlopeClasses) {
  struct Case {
    TPoint to;
    int32_t clockwise, grid;
  };
  const Case cases[] = {
      {{0, 0}, 0, 0},        {{0, 5}, 4, 4},        {{0, -5}, 0, 0},       {{5, 0}, 2, 6},
      {{-5, 0}, 6, 2},       {{-10, -10}, 7, 1},    {{10, 10}, 3, 5},      {{100, -241}, 0, -1},
      {{1000, -414}, 1, -1}, {{1000, -413}, 2, -1}, {{-1000, 414}, 5, -1}, {{-100, 241}, 4, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fight::Direction8({0, 0}, c.to), c.clockwise) << c.to.X << "," << c.to.Y;
    if (c.grid >= 0) {
      EXPECT_EQ(world::ScreenFacing8(0, 0, c.to.X, c.to.Y), c.grid) << c.to.X << "," << c.to.Y;
    }
  }
}

TEST(Direction8, PathDirectionsRepeatTheLast) {
  TQo_Points points{{{0, 0}, {10, 0}, {10, 10}}};
  EXPECT_EQ(fight::PathDirections(points, 2).Dirs, (std::vector<uint8_t>{2, 4, 4}));
  EXPECT_THROW(fight::PathDirections(TQo_Points{{{0, 0}}}, 1), RangeFault);
}

TEST(Bezier, SampledCurvesRoundHalfToEven) {
  const TQo_Points control{{{0, 0}, {1, 0}, {2, 2}}};
  // t = 0.5: y = 0.25 * 2 = 0.5, rounded to 0.
  EXPECT_EQ(fight::BezierPoints(control, 3).Points, (std::vector<TPoint>{{0, 0}, {1, 0}, {2, 2}}));
  const TQo_Points steep{{{0, 0}, {1, 0}, {2, 10}}};
  // 2.5 goes to 2.
  EXPECT_EQ(fight::BezierPoint(steep, 2, 1, 2), (TPoint{1, 2}));
  EXPECT_EQ(fight::BezierPoints(control, 1).Points, (std::vector<TPoint>{{2, 2}}));
  EXPECT_EQ(fight::BezierPoints(steep, 20).Points.size(), 20u);
}

}  // namespace
