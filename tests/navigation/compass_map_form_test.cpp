// The compass viewer's figure: the band of 2000 map pixels a position falls
// in gives its centre and offset in the picture, rounded half up.
#include "navigation/compass_map_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace navigation {
namespace {

TEST(CompassMapForm, EachBandHasItsOwnCentreAndOffset) {
  struct Case {
    int32_t x, y;
    std::optional<TPoint> spot;
  };
  // Scale 100 map pixels a picture pixel both ways.
  const std::vector<Case> cases = {
      {6000, 6000, TPoint{81, 85}},  // band 3: centre 5000, offsets 71 and 75
      {6001, 6001, TPoint{90, 95}},  // band 4: centre 7000, offsets 100 and 105
      {1050, 1050, TPoint{15, 16}},  // 14.5 and 15.5 round up, never to even
      {1, 12000, TPoint{4, 175}},    // the first and the last pixel
      {0, 5000, std::nullopt},       // outside 1..12000 nothing is drawn
      {5000, 12001, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const std::optional<TPoint> spot = TZK_WorldMapForm::FigureSpot(c.x, c.y, 100, 100);
    ASSERT_EQ(spot.has_value(), c.spot.has_value());
    if (spot) {
      EXPECT_EQ(*spot, *c.spot);
    }
  }
}

// The figure is drawn only for a body type and look the role table knows:
// body types 3 and 4 with their looks, nothing past either table's end.
TEST(CompassMapForm, OnlyARoleOfTheTableHasAFigure) {
  struct Case {
    uint8_t body;
    int32_t look;
    bool shown;
  };
  const std::vector<Case> cases = {
      {3, 0, true},    {3, 3, true},   {3, 4, false},  // body type 3 has four looks
      {4, 0, true},    {4, 6, true},   {4, 7, false},  // body type 4 seven
      {5, 0, false},   {1, 2, false},                  // other body types have no small figure
      {3, 256, false}, {4, -1, false},                 // a look out of byte range is no look of the table
  };
  for (const Case& c : cases)
    EXPECT_EQ(TZK_WorldMapForm::FigureShown(c.body, c.look), c.shown) << int(c.body) << ", " << c.look;
}

}  // namespace
}  // namespace navigation
