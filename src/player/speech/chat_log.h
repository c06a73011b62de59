#pragma once
// The chat log's file name and block layout.
#include <string>
#include <string_view>

namespace player {

// user\chat\<name>_<yyyymmdd>.txt for the day of the date-time. Path and
// control characters of the name (read as Big5, so a trail byte is never
// one) become "_", so the file always lands in user\chat.
std::string ChatLogPath(std::string_view name, double now);
// "yyyy/mm/dd hh:nn:ss" of a date-time.
std::string ChatLogStamp(double now);
// The line without its CR and LF bytes.
std::string ChatLogLine(std::string_view big5);

}  // namespace player
