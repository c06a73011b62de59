// The HP and SP bars: the background, then the bar cut to its share of the
// maximum, rounded up, on the headless surface.
#include "widgets/drawing/value_bars.h"

#include <gtest/gtest.h>

#include "testkit/widget_harness.h"

namespace widgets {
namespace {

constexpr uint16_t kBack = 0x1111, kHp = 0xF800, kSp = 0x001F;

class ValueBarsTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.AddSolid("Main_Empty", 12, 4, kBack);
    h.AddSolid("Main_Hp", 10, 2, kHp);
    h.AddSolid("Main_Sp", 10, 2, kSp);
  }
  // The bar colour's run from the bar point along its first row.
  int32_t Run(uint16_t colour) const {
    int32_t n = 0;
    while (n < 12 && h.Main.At(1 + n, 1) == colour) ++n;
    return n;
  }
};

TEST_F(ValueBarsTest, TheBarIsCutToItsShareRoundedUp) {
  struct Case {
    int32_t value, maximum;
    bool sp;
    int32_t width;
  } cases[] = {
      {1, 3, false, 4},     // 10/3 rounded up
      {50, 100, false, 5},  // exactly half
      {99, 100, true, 10},  // any rest fills a column
      {7, 5, true, 10},     // above the maximum: the whole bar
      {0, 5, false, 0},    {5, 0, false, 0}, {-3, 5, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.maximum));
    h.Main.Fill(0);
    if (c.sp)
      DrawSpBar(c.value, c.maximum, {0, 0}, -1, -1, {1, 1});
    else
      DrawHpBar(c.value, c.maximum, {0, 0}, -1, -1, {1, 1});
    EXPECT_EQ(Run(c.sp ? kSp : kHp), c.width);
    EXPECT_EQ(h.Main.At(0, 0), kBack);
    EXPECT_EQ(h.Main.At(11, 3), kBack);
    if (c.width < 10) {
      EXPECT_EQ(h.Main.At(1 + c.width, 1), kBack);
    }
  }
}

}  // namespace
}  // namespace widgets
