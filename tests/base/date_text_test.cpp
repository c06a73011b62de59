// The boards' date texts, read off a fixed test clock: the 12-hour clock's
// ends (midnight and noon are 12), the rounding of a fraction just short of
// the next day, and values no calendar holds.
#include "base/date_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/big5_text.h"
#include "platform/system/clock.h"

namespace base {
namespace {

// 2026-01-05 is day 46027 after 1899-12-30.
constexpr double kDay = 46027.0;
constexpr double kMinute = 1.0 / 1440.0;

TEST(DateText, TheBoardsFormatsOfAFixedClock) {
  platform::TestClock clock{0, kDay};
  platform::ScopedClock installed{clock};
  const std::string am = Big5Text("上午"), pm = Big5Text("下午");
  struct Case {
    const char* Name;
    double MinutesAfterMidnight;
    std::string LeaveWord, Short, TimeOfDay;
  };
  const Case cases[] = {
      {"midnight is 12 in the morning", 0, "2026/1/5 " + am + "12:00", "2026/1/5 00:00", "00:00"},
      {"a morning minute", 9 * 60 + 7, "2026/1/5 " + am + "09:07", "2026/1/5 09:07", "09:07"},
      {"noon is 12 in the afternoon", 12 * 60, "2026/1/5 " + pm + "12:00", "2026/1/5 12:00", "12:00"},
      {"an evening minute", 23 * 60 + 59, "2026/1/5 " + pm + "11:59", "2026/1/5 23:59", "23:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    clock.SetNow(kDay + c.MinutesAfterMidnight * kMinute);
    const double now = platform::GetClock().Now();
    EXPECT_EQ(LeaveWordTimeText(now), c.LeaveWord);
    EXPECT_EQ(ShortDateTimeText(now), c.Short);
    EXPECT_EQ(TimeOfDayText(now), c.TimeOfDay);
  }
}

TEST(DateText, EdgesOfTheCalendar) {
  // Half a millisecond before midnight rounds into the next day, not 23:59.
  EXPECT_EQ(ShortDateTimeText(kDay + 1 - 0.4 / 86400000.0), "2026/1/6 00:00");
  EXPECT_EQ(ShortDateTimeText(0), "1899/12/30 00:00");
  EXPECT_EQ(ShortDateTimeText(60.5), "1900/2/28 12:00");
  // Before the epoch the time of day is the fraction's size.
  EXPECT_EQ(ShortDateTimeText(-1.25), "1899/12/29 06:00");
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, -1e9, 2958466.0}) {
    EXPECT_EQ(LeaveWordTimeText(bad), "") << bad;
    EXPECT_EQ(TimeOfDayText(bad), "") << bad;
  }
  EXPECT_EQ(ShortDateTimeText(2958465.5), "9999/12/31 12:00");
}

TEST(DateText, TheDateAndTimeCountsSeconds) {
  EXPECT_EQ(DateAndTimeText(kDay + (9 * 3600 + 7 * 60 + 5) / 86400.0), "2026/1/5 09:07:05");
  EXPECT_EQ(DateAndTimeText(kDay + 1 - 0.4 / 86400000.0), "2026/1/6 00:00:00");
  EXPECT_EQ(DateAndTimeText(kDay + 59.999 / 86400.0), "2026/1/5 00:00:59");
  EXPECT_EQ(DateAndTimeText(std::numeric_limits<double>::quiet_NaN()), "");
}

}  // namespace
}  // namespace base
