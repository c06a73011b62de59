/*
 * Turns a day number with a fractional time of day into the boards' date and time texts. Each
 * public function has Split break the value into calendar parts, returns an empty string if that
 * fails, and otherwise joins the pieces from DateText and Clock. The parts live on the caller's
 * stack, so nothing is shared between calls.
 */
#include "base/date_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/big5_text.h"

namespace base {
namespace {

struct TDateParts {
  int Year = 0;
  unsigned Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0;
};

// Days from 1899-12-30 to 1970-01-01.
constexpr int kUnixDay = 25569;

// The time of day comes from the fraction's size whatever the sign, as the
// old platform reads a date before 1899-12-30; minutes are rounded to the
// millisecond first so that 0.999999999 of a day does not show 23:59.
bool Split(double dateTime, TDateParts& out) {
  // The bounds are 0001-01-01 and the day after 9999-12-31. The finite test comes first because
  // NaN would pass both comparisons.
  if (!std::isfinite(dateTime) || dateTime < -693593.0 || dateTime >= 2958466.0) return false;
  double days = std::trunc(dateTime);
  // -1.25 gives day -1, 1899-12-29, and a fraction of 0.25, which is 06:00.
  int64_t ms = std::llround(std::fabs(dateTime - days) * 86400000.0);
  // Rounding can fill the whole day: 1.9999999999 becomes 86400000 ms and carries to day 2 at
  // 00:00. Below zero the carry goes away from zero, matching how the fraction is read there.
  if (ms >= 86400000) {
    ms -= 86400000;
    days += dateTime < 0 ? -1 : 1;
  }
  const std::chrono::sys_days day{std::chrono::days{static_cast<int64_t>(days) - kUnixDay}};
  const std::chrono::year_month_day ymd{day};
  out.Year = static_cast<int>(ymd.year());
  out.Month = static_cast<unsigned>(ymd.month());
  out.Day = static_cast<unsigned>(ymd.day());
  out.Hour = static_cast<int>(ms / 3600000);
  out.Minute = static_cast<int>(ms / 60000 % 60);
  out.Second = static_cast<int>(ms / 1000 % 60);
  // Tested again because the carry can push the last moment of 9999 into year 10000.
  return out.Year >= 1 && out.Year <= 9999;
}

std::string DateText(const TDateParts& p) {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%u/%u", p.Year, p.Month, p.Day);
  return text;
}

std::string Clock(int hour, int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

}  // namespace

std::string LeaveWordTimeText(double dateTime) {
  TDateParts p;
  if (!Split(dateTime, p)) return {};
  const int hour12 = p.Hour % 12 == 0 ? 12 : p.Hour % 12;
  return DateText(p) + " " + Big5Text(p.Hour < 12 ? "上午" : "下午") + Clock(hour12, p.Minute);
}

std::string ShortDateTimeText(double dateTime) {
  TDateParts p;
  if (!Split(dateTime, p)) return {};
  return DateText(p) + " " + Clock(p.Hour, p.Minute);
}

std::string TimeOfDayText(double dateTime) {
  TDateParts p;
  if (!Split(dateTime, p)) return {};
  return Clock(p.Hour, p.Minute);
}

std::string DateAndTimeText(double dateTime) {
  TDateParts p;
  if (!Split(dateTime, p)) return {};
  char seconds[8];
  std::snprintf(seconds, sizeof seconds, ":%02d", p.Second);
  return DateText(p) + " " + Clock(p.Hour, p.Minute) + seconds;
}

}  // namespace base
