#include "shell/frame/screen_size.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "main_form_fixture.h"
#include "navigation_calls.h"

namespace shelltest {
namespace {

using shell::HotKeyBarPlace;
using shell::MapFramePlace;
using shell::ScreenSizesOf;

TRect At(TPoint p, int32_t w, int32_t h) { return {p.X, p.Y, p.X + w, p.Y + h}; }

// To 1024 x 748 and back: every window within a pixel of where it was; the
// ones at the right edge stay there, 3 pixels in (map frames) or flush (the bar).
TEST(ScreenSizeSwitch, PlacesComeBackWithinAPixel) {
  struct Case {
    TRect rect;
    bool mapFrame;
  };
  const Case cases[] = {
      {{10, 20, 210, 170}, true},    {{333, 101, 533, 251}, true}, {{597, 0, 797, 150}, true},
      {{150, 480, 450, 520}, false}, {{499, 99, 799, 139}, false}, {{7, 3, 307, 43}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rect.Left) + "," + std::to_string(c.rect.Top));
    const int32_t w = c.rect.Right - c.rect.Left, h = c.rect.Bottom - c.rect.Top;
    auto place = [&](const TRect& r, int32_t mode) {
      return c.mapFrame ? MapFramePlace(r, ScreenSizesOf(mode)) : HotKeyBarPlace(r, ScreenSizesOf(mode));
    };
    const TPoint large = place(c.rect, 1);
    const TPoint back = place(At(large, w, h), 0);
    EXPECT_LE(std::abs(back.X - c.rect.Left), 1);
    EXPECT_LE(std::abs(back.Y - c.rect.Top), 1);
  }
}

TEST(ScreenSizeSwitch, EdgesStayGlued) {
  // A map frame touching the right edge stays 3 pixels in; its y is kept.
  EXPECT_EQ(MapFramePlace({597, 40, 797, 190}, ScreenSizesOf(1)), (TPoint{821, 40}));
  // Scaled to the nearest pixel: 10 * 1024 / 800 = 12.8, 50 * 748 / 600 = 62.33.
  EXPECT_EQ(MapFramePlace({10, 50, 100, 100}, ScreenSizesOf(1)), (TPoint{13, 62}));
  EXPECT_EQ(MapFramePlace({25, 0, 100, 100}, ScreenSizesOf(0)), (TPoint{20, 0}));  // 19.53
  // A hot-key bar within 50 pixels of the old bottom ends 50 above the new one.
  EXPECT_EQ(HotKeyBarPlace({100, 520, 400, 560}, ScreenSizesOf(1)), (TPoint{128, 658}));
  // Flush right stays flush right.
  EXPECT_EQ(HotKeyBarPlace({500, 100, 800, 140}, ScreenSizesOf(1)), (TPoint{724, 125}));
}

TEST_F(MainFormTest, TheScreenSizeSwitchResizesAndMovesTheFixedWindows) {
  CreateInWorld();
  navtest::NavigationCalls maps{[](const std::string&) {}};
  maps.Bounds[0] = TRect{597, 40, 797, 190};
  ASSERT_TRUE(form_->SetScreenSize(1));
  EXPECT_EQ(form_->ScreenWidth, 1024);
  EXPECT_EQ(form_->HalfScreenHeight, 374);
  EXPECT_EQ(loop_.BackBuffer().Width(), 1024);
  EXPECT_EQ(loop_.BackBuffer().Height(), 748);
  EXPECT_EQ(maps.Moved[0], (TPoint{821, 40}));
  ASSERT_TRUE(form_->SetScreenSize(0));
  EXPECT_EQ(form_->ScreenWidth, 800);
  EXPECT_EQ(loop_.BackBuffer().Height(), 600);
}

}  // namespace
}  // namespace shelltest
