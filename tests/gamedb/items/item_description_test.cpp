// The parts every item description shares: which window labels which kind,
// the bonus split, the condition and the time-limit text in each window's form.
#include "gamedb/items/item_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"

namespace gamedb {
namespace {

// Turns a source literal into the Big5 bytes that the description functions return, so both sides
// compare in one encoding.
std::string U8(const char* text) { return base::Big5Text(text); }

TEST(ItemDescription, EachWindowLabelsItsOwnKinds) {
  struct Case {
    int32_t kind;
    const char* effects;  // the item effects' set
    const char* goods;    // the shop goods' column
    const char* popInfo;  // the hover box
  };
  // Kind 64 has an item-effects label and a hover label but no goods label, while 36 and 67 are
  // named in the hover box alone.
  const Case cases[] = {
      {25, "Hp", "Hp", "Hp"},
      {217, "射擊力", "射擊力", "射擊力"},
      {64, "友好度", "", "友好度"},
      {36, "", "", "經驗值"},
      {67, "", "", "疲勞度"},
      {1, "", "", ""},
      {250, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(AttributeName(c.kind), U8(c.effects));
    EXPECT_EQ(AttributeName(c.kind, kGoodsLabelKinds), U8(c.goods));
    EXPECT_EQ(AttributeName(c.kind, kPopInfoLabelKinds), U8(c.popInfo));
  }
}

TEST(ItemDescription, BonusesSplitOverTheEarningEffects) {
  EXPECT_TRUE(IsBonusStat(210, false));
  EXPECT_FALSE(IsBonusStat(217, false));
  EXPECT_TRUE(IsBonusStat(217, true));
  EXPECT_FALSE(IsBonusStat(100, true)) << "the percentage resistance earns nothing";
  // A bonus of 3 gives 6 to a single earning effect and 3 to each of two; with a count of 0 the
  // answer is 0.
  EXPECT_EQ(SharedBonus(3, 1), 6);
  EXPECT_EQ(SharedBonus(3, 2), 3);
  EXPECT_EQ(SharedBonus(3, 0), 0);
  // The full 24 goes to one effect, or 12 to each of two.
  EXPECT_EQ(SharedStrengthenBonus(StrengthenBonus(9), 1), 24);
  EXPECT_EQ(SharedStrengthenBonus(StrengthenBonus(9), 2), 12);
  EXPECT_EQ(StrengthenBonus(0), 0);
  // Ten is still accepted, while 11 raises a fault instead of giving a number.
  EXPECT_EQ(StrengthenBonus(10), 32);
  EXPECT_THROW(StrengthenBonus(11), RangeFault);
}

TEST(ItemDescription, ConditionByWear) {
  // Both ends of each band are listed: 0 to 149, 150 to 199, 200 to 249 and 250 to 255.
  const std::pair<int, const char*> cases[] = {{0, "狀況:完好"},   {149, "狀況:完好"}, {150, "狀況:堪用"},
                                               {199, "狀況:堪用"}, {200, "狀況:耗損"}, {249, "狀況:耗損"},
                                               {250, "狀況:毀壞"}, {255, "狀況:毀壞"}};
  for (const auto& [wear, text] : cases) EXPECT_EQ(ConditionText(static_cast<uint8_t>(wear)), U8(text)) << wear;
}

TEST(ItemDescription, TimeLimitInEachWindowsForm) {
  constexpr double kNow = 1000.0;
  // Times are in days, so one hour is 1/24. With 50 hours and a start 3 hours back, 47 remain,
  // which reads 1 day 23 hours.
  const double kHour = 1.0 / 24;
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int32_t hours;
    double start;
    TTimeLimitStyle style;
    const char* text;
  };
  // With a period of 5 hours, 4.5 used leave half an hour, shown as within one hour. After 6 hours
  // the period is over, and SaysBroken decides between the broken text and that same
  // within-one-hour text.
  const Case cases[] = {
      {50, kNow, {}, "(時效:2天2小時)"},
      {50, kNow - 3 * kHour, {}, "(時效:1天23小時)"},
      {50, kNow + 5, {}, "(時效:2天2小時)"},  // not begun: the whole period
      {5, kNow - 4.5 * kHour, {}, "(時效:1小時內)"},
      {5, kNow - 6 * kHour, {}, "(時效:已損壞)"},
      {5, kNow - 6 * kHour, {.SaysBroken = false}, "(時效:1小時內)"},
      {50, kNow - 3 * kHour, {.Parenthesised = false}, "時效: 1天23小時"},
      {5, kNow - 6 * kHour, {.Parenthesised = false}, "時效: 已損壞"},
      // Starts no clock holds: counted as far away, never an undefined cast.
      {5, 1e300, {}, "(時效:5小時)"},
      {5, -1e300, {}, "(時效:已損壞)"},
      {5, kNaN, {.SaysBroken = false}, "(時效:1小時內)"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeLimitText(c.hours, c.start, kNow, c.style), U8(c.text)) << c.text;
}

}  // namespace
}  // namespace gamedb
