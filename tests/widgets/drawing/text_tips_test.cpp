#include "widgets/drawing/text_tips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "seams/shell.h"
#include "testkit/widget_harness.h"

namespace widgets {
namespace {

using testkit::Rgb565;

constexpr uint16_t kTextTipsBackground = Rgb565(4, 8, 4);
constexpr uint16_t kFrame = Rgb565(0, 0, 31);  // 0xFF0000 is blue as a Windows colour
constexpr TColor kShade = 0xF98B3D;

std::string Bytes(size_t n) { return std::string(n, 'x'); }

// The background blended with the shade at the shared level of 200.
uint16_t Shaded(TColor Shade) {
  uint16_t p = kTextTipsBackground;
  media::FillRectAlpha16(1, 1, &p, 2, 0, 0, 1, 1, media::ColorToARGB(200, Shade), false);
  return p;
}

// Every pixel of the canvas: the shaded box with its frame on its edge
// pixels, the background elsewhere.
void ExpectBox(const testkit::Canvas16& c, const TRect& b, TColor Shade) {
  int bad = 0;
  for (int32_t y = 0; y < c.Height(); ++y) {
    for (int32_t x = 0; x < c.Width(); ++x) {
      uint16_t want = kTextTipsBackground;
      if (x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom) {
        const bool edge = x == b.Left || x == b.Right - 1 || y == b.Top || y == b.Bottom - 1;
        want = edge ? kFrame : Shaded(Shade);
      }
      if (c.At(x, y) != want && ++bad <= 5) ADD_FAILURE() << "(" << x << ", " << y << "): " << c.At(x, y);
    }
  }
  EXPECT_EQ(bad, 0);
}

class TextTipsTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.Main.Fill(kTextTipsBackground);
    h.Side.Fill(kTextTipsBackground);
  }
  bool Untouched(const testkit::Canvas16& c) {
    for (int32_t y = 0; y < c.Height(); ++y)
      for (int32_t x = 0; x < c.Width(); ++x)
        if (c.At(x, y) != kTextTipsBackground) return false;
    return true;
  }
};

TEST(TextTipPlacement, SizesAndScreenClamps) {
  struct Case {
    int32_t X, Y;
    size_t Bytes;
    TRect Box;
  };
  const std::vector<Case> cases = {
      {400, 300, 10, {314, 276, 400, 300}},                                 // 86 x 24, ending at the point
      {400, 300, 50, {74, 256, 400, 300}},                                  // 326 x 44: two lines
      {400, 300, 40, {74, 256, 400, 300}},                                  // L div 40 + 1 lines
      {400, 300, 39, {82, 276, 400, 300}},  {20, 10, 10, {2, 36, 88, 60}},  // moved right to 2, then down by 50
      {400, 590, 10, {314, 546, 400, 570}},                                 // bottom held at 570
      {900, 300, 10, {712, 276, 798, 300}},                                 // right edge held 2 inside the screen
      {400, 300, 0, {394, 276, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y << ": " << c.Bytes << " bytes");
    EXPECT_EQ(PlaceTextTip(c.X, c.Y, static_cast<int64_t>(c.Bytes), 800), c.Box);
  }
}

TEST(TextBoxPlacement, SizesAndClampsInsideTheDrawingControl) {
  struct Case {
    int32_t X, Y;
    size_t Bytes;
    uint8_t PerLine;
    int32_t LineHeight;
    TRect Box;
  };
  const std::vector<Case> cases = {
      {100, 100, 4, 4, 8, {100, 100, 138, 120}},     // a two-byte name on one line: 38 x 20
      {100, 100, 40, 16, 16, {100, 100, 234, 152}},  // 3 lines of 16
      {100, -5, 4, 4, 8, {100, 2, 138, 22}},         // top held at 2
      {790, 100, 4, 4, 8, {760, 100, 798, 120}},    {-10, 100, 4, 4, 8, {2, 100, 40, 120}},
      {100, 560, 4, 4, 8, {100, 550, 138, 570}},  // bottom held 30 above the control's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
    TRect box;
    ASSERT_TRUE(PlaceTextBox(c.X, c.Y, static_cast<int64_t>(c.Bytes), c.PerLine, c.LineHeight, 800, 600, box));
    EXPECT_EQ(box, c.Box);
  }
  TRect box;
  EXPECT_FALSE(PlaceTextBox(0, 0, 4, 0, 8, 800, 600, box));
}

TEST_F(TextTipsTest, TipIsShadedFramedAndWritten) {
  DrawTextTip(150, 100, Bytes(10), 0x123456, kShade, 0x00FF00);  // only the shade is taken
  ExpectBox(h.Main, {64, 76, 150, 100}, kShade);
  ASSERT_EQ(h.Texts.size(), 1u);
  const media::TTextOutCall& t = h.Texts[0];
  EXPECT_EQ(t.Size, 16);
  EXPECT_EQ(t.X, 67);
  EXPECT_EQ(t.Y, 79);
  EXPECT_EQ(t.Effect, 2);
  EXPECT_EQ(t.TextColor, 0xFFFFFFu);
  EXPECT_EQ(t.EffectColor, 0u);
  EXPECT_EQ(t.WrapWidth, 320);
  EXPECT_EQ(t.LineHeight, 16);
  EXPECT_TRUE(Untouched(h.Side));

  h.Main.Fill(kTextTipsBackground);
  h.Texts.clear();
  DrawTextTip(150, 100, "", 0xFFFFFF, kShade, 0xFF0000);
  EXPECT_TRUE(Untouched(h.Main));
  EXPECT_TRUE(h.Texts.empty());
}

TEST_F(TextTipsTest, SideTipDrawsOnTheSideFormOnlyWhileItIsShown) {
  DrawSideTextTip(100, 60, Bytes(4), 0xFFFFFF, 0x00FF00, 0xFF0000);
  EXPECT_TRUE(Untouched(h.Side));
  EXPECT_TRUE(h.Texts.empty());
  h.Shell.SideVisible = true;
  DrawSideTextTip(100, 60, Bytes(4), 0xFFFFFF, 0x00FF00, 0xFF0000);
  ExpectBox(h.Side, {62, 36, 100, 60}, 0x00FF00);
  EXPECT_TRUE(Untouched(h.Main));
  ASSERT_EQ(h.Texts.size(), 1u);
  EXPECT_EQ(h.Texts[0].X, 65);
}

TEST_F(TextTipsTest, TextBoxUsesTheCallersLineLength) {
  DrawTextBox(20, 30, Bytes(20), 16, 16, 0xFFFFFF, kShade, 0xFF0000);
  // 16 x 8 + 6 = 134 wide, two lines of 16 + 4 = 36 high.
  ExpectBox(h.Main, {20, 30, 154, 66}, kShade);
  ASSERT_EQ(h.Texts.size(), 1u);
  EXPECT_EQ(h.Texts[0].X, 23);
  EXPECT_EQ(h.Texts[0].Y, 33);
  EXPECT_EQ(h.Texts[0].WrapWidth, 128);
  EXPECT_EQ(h.Texts[0].LineHeight, 16);

  h.Main.Fill(kTextTipsBackground);
  h.Texts.clear();
  DrawTextBox(20, 30, Bytes(20), 0, 16, 0xFFFFFF, kShade, 0xFF0000);  // no line length
  DrawTextBox(20, 30, "", 16, 16, 0xFFFFFF, kShade, 0xFF0000);
  EXPECT_TRUE(Untouched(h.Main));
  EXPECT_TRUE(h.Texts.empty());
}

// Gauge pictures: an empty frame of 104 x 6 and bars of 100 x 4 whose columns
// differ, so the drawn width shows.
class GaugeTest : public TextTipsTest {
 protected:
  void SetUp() override {
    TextTipsTest::SetUp();
    h.AddSolid("Main_Empty", 104, 6, kEmpty);
    h.AddPicture("Main_Hp", Bar(1));
  }
  static testkit::SyntheticPicture Bar(uint16_t Kind) {
    testkit::SyntheticPicture p{100, 4, {}};
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 100; ++x) p.Pixels.push_back(BarPixel(Kind, x));
    return p;
  }
  static uint16_t BarPixel(uint16_t Kind, int32_t x) {
    return Rgb565(Kind, static_cast<uint16_t>(x % 64), static_cast<uint16_t>(1 + x / 64));
  }
  // Columns of the bar drawn at (BarX, BarY), the empty picture at (10, 20).
  int32_t DrawnWidth(uint16_t Kind, int32_t BarX, int32_t BarY) {
    int32_t w = 0;
    while (w < 100 && h.Main.At(BarX + w, BarY) == BarPixel(Kind, w)) ++w;
    return w;
  }
  static constexpr uint16_t kEmpty = Rgb565(9, 9, 9);
};

TEST_F(GaugeTest, BarWidthIsRoundedUpAndHeldToTheMaximum) {
  struct Case {
    int32_t Value, Max, Width;
  };
  const std::vector<Case> cases = {
      {0, 1000, 0},    {1000, 1000, 100}, {1, 1000, 1},  // 0.1 pixel rounds up
      {333, 1000, 34}, {1500, 1000, 100},                // above the maximum: full
      {-5, 100, 0},    {50, 0, 0},        {50, -3, 0},   // a maximum below 1 draws empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << " / " << c.Max);
    EXPECT_EQ(GaugeBarWidth(100, c.Value, c.Max), c.Width);
    h.Main.Fill(kTextTipsBackground);
    DrawHpGauge(c.Value, c.Max, {10, 20}, {11, 21});
    EXPECT_EQ(DrawnWidth(1, 11, 21), c.Width);
    EXPECT_EQ(h.Main.At(11 + c.Width, 21), kEmpty);  // the empty picture beyond the bar
    EXPECT_EQ(h.Main.At(10, 20), kEmpty);
    EXPECT_EQ(h.Main.At(113, 25), kEmpty);
    EXPECT_EQ(h.Main.At(114, 25), kTextTipsBackground);
  }
}

TEST_F(GaugeTest, DefaultPicturesAndExplicitOnes) {
  DrawSpGauge(50, 100, {10, 20}, {11, 21});  // no "Main_Sp": nothing at all
  EXPECT_TRUE(Untouched(h.Main));
  h.AddPicture("Main_Sp", Bar(2));
  DrawSpGauge(50, 100, {10, 20}, {11, 21});
  EXPECT_EQ(DrawnWidth(2, 11, 21), 50);
  const int32_t other = h.AddPicture("Other", Bar(3));
  DrawHpGauge(100, 100, {10, 40}, {11, 41}, other);
  EXPECT_EQ(DrawnWidth(3, 11, 41), 100);
  EXPECT_EQ(h.Main.At(10, 40), kEmpty);
}

}  // namespace
}  // namespace widgets
