// The world frame's marks: where signs, door icons, their labels and the
// player's figure go, and when each is left out.
#include "navigation/map_marks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace navigation {
namespace {

// A frame at (600, 40), 150 wide, showing 144 x 128 of a large map from (100, 50).
TMarkView LargeMap() {
  TMarkView v;
  v.X = 600, v.Y = 40, v.W = 150;
  v.ViewX = 100, v.ViewY = 50, v.ViewW = 144, v.ViewH = 128;
  v.BufW = v.ContentW = 400;
  v.BufH = v.ContentH = 300;
  return v;
}

TEST(MapMarks, NpcSignsStayInsideTheViewWhileDoorsMayPassItsEdgeByFivePixels) {
  struct Case {
    int32_t sx, sy;
    bool npc, door;
  };
  // A 10 x 10 icon; the view spans x 100..244 and y 50..178.
  const std::vector<Case> cases = {
      {150, 100, true, true},                                                     // well inside
      {100, 100, false, true},                                                    // touching the left edge
      {96, 100, false, true},                                                     // 4 pixels out
      {95, 100, false, false},                                                    // 5 pixels out
      {234, 100, false, true},                                                    // touching the right edge
      {238, 100, false, true}, {239, 100, false, false}, {150, 50, false, true},  // the top edge
      {150, 168, false, true}, {150, 173, false, false},
  };
  const TMarkView v = LargeMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sy);
    EXPECT_EQ(MarkWhollyInView(v, c.sx, c.sy, 10, 10), c.npc);
    EXPECT_EQ(MarkNearView(v, c.sx, c.sy, 10, 10), c.door);
  }
}

TEST(MapMarks, OnlyMapsUnderOneHundredPixelsAreCentred) {
  TMarkView v = LargeMap();
  v.ViewX = v.ViewY = 0;
  v.BufW = 150, v.ContentW = 120;  // under the frame, not under 100
  v.BufH = 90, v.ContentH = 60;
  EXPECT_EQ(MarkScreenPoint(v, 10, 10), (TPoint{610, 65}));
  v.ContentW = 99;
  EXPECT_EQ(MarkScreenPoint(v, 10, 10), (TPoint{635, 65}));
}

TEST(MapMarks, DoorLabelsTurnLeftAtTheRightEdgeAndDropBelowTheTop) {
  const TMarkView v = LargeMap();  // right edge 750, top 40
  struct Case {
    TPoint icon;
    int32_t bytes;
    TPoint label;
  };
  const std::vector<Case> cases = {
      {{620, 80}, 8, {632, 80}},  // 48 pixels fit right of the icon
      {{690, 80}, 8, {702, 80}},  // ends at 750 exactly
      {{691, 80}, 8, {643, 80}},  // would pass it: left of the icon
      {{620, 43}, 4, {632, 49}},  // in the top 4 pixels
      {{620, 44}, 4, {632, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.icon.X << ", " << c.icon.Y);
    EXPECT_EQ(DoorLabelPoint(v, c.icon, 12, c.bytes), c.label);
  }
}

TEST(MapMarks, ThePlayerFigureVanishesOnceItsBoxLeavesTheView) {
  const TMarkView v = LargeMap();
  struct Case {
    int32_t px, py;
    std::optional<TPoint> at;
  };
  // The box is (px - 104, py - 60) relative to the view, 9 x 10.
  const std::vector<Case> cases = {
      {104, 60, TPoint{607, 51}}, {103, 60, std::nullopt},
      {104, 59, std::nullopt},    {239, 178, TPoint{742, 169}},  // the box's right and bottom on the view's edges
      {240, 178, std::nullopt},   {239, 179, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
    const std::optional<TPoint> at = PlayerFigurePoint(v, c.px, c.py);
    ASSERT_EQ(at.has_value(), c.at.has_value());
    if (at) {
      EXPECT_EQ(*at, *c.at);
    }
  }
}

}  // namespace
}  // namespace navigation
