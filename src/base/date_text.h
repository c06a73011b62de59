#pragma once
// Date-times (days since 1899-12-30, the time of day in the fraction) as the
// boards write them. A value outside years 1..9999, or not a number, gives "".
#include <string>

namespace base {

// "yyyy/m/d ampmhh:mm": the hour on the 12-hour clock (0 and 12 are 12),
// after 上午 or 下午 (Big5). The leave-word board's times.
std::string LeaveWordTimeText(double dateTime);
// "yyyy/m/d hh:mm", 24-hour: the notice board's rows.
std::string ShortDateTimeText(double dateTime);
// "yyyy/m/d hh:mm:ss", 24-hour: the town messages' dates.
std::string DateAndTimeText(double dateTime);
// "hh:mm", 24-hour: the organisation board's rows.
std::string TimeOfDayText(double dateTime);

}  // namespace base
