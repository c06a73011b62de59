// TPlayer's chat log: the lines of the chat window collected while logging
// is on, appended as one block (a header with the name and the time, then
// the lines) to the day's file every 15 minutes of the frame clock, after
// more than 20,000 characters, at a scene change, at logout and when the
// player goes. A block after the first is set off by a line of five blanks.
#include "player/speech/chat_log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "base/time_utils.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/player.h"

namespace player {
namespace {

// Counted from the last written block, and the limit must be passed: 20000 waiting characters
// stay, 20001 are written.
constexpr int64_t kCharsPerWrite = 20000;
constexpr uint32_t kWriteEveryMs = 900000;
constexpr int32_t kDaysBefore1970 = 25569;  // 1899-12-30 to 1970-01-01
constexpr double kMsPerDay = 86400000.0;
constexpr std::string_view kFolder = "user\\chat";
constexpr std::string_view kSeparator = "     ";
constexpr std::string_view kHeaderGap = "    ";
constexpr std::string_view kLineEnd = "\r\n";

struct TStamp {
  int32_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// Splits a date-time, whole days since 1899-12-30 plus the fraction of a day, into calendar
// fields. For example 25569.5 gives 1970-01-01 12:00:00.
TStamp Decode(double now) {
  const double days = std::floor(now);
  int64_t ms = std::llround((now - days) * kMsPerDay);
  int64_t whole = static_cast<int64_t>(days);
  // Rounding can lift a time just before midnight to a full 86400000 ms. It is carried into the
  // next day, since otherwise the hour would come out as 24.
  if (ms >= static_cast<int64_t>(kMsPerDay)) {
    ms -= static_cast<int64_t>(kMsPerDay);
    ++whole;
  }
  const std::chrono::sys_days day{std::chrono::days{whole - kDaysBefore1970}};
  const std::chrono::year_month_day ymd{day};
  const int64_t seconds = ms / 1000;
  return {static_cast<int32_t>(ymd.year()),
          static_cast<int32_t>(static_cast<unsigned>(ymd.month())),
          static_cast<int32_t>(static_cast<unsigned>(ymd.day())),
          static_cast<int32_t>(seconds / 3600),
          static_cast<int32_t>(seconds / 60 % 60),
          static_cast<int32_t>(seconds % 60)};
}

bool PathCharacter(uint8_t c) {
  return c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
         c == '>' || c == '|';
}

}  // namespace

std::string ChatLogPath(std::string_view name, double now) {
  std::string file;
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(name[i]);
    // A lead byte takes the next byte along unread. A Big5 trail byte may be 0x5C, the code of the
    // backslash, and replacing it would break the character.
    if (c >= 0x81 && i + 1 < name.size()) {
      file.append(name.substr(i, 2));
      ++i;
    } else {
      // A lead byte that ends the name has no partner and becomes an underscore as well.
      file.push_back(c >= 0x81 || PathCharacter(c) ? '_' : static_cast<char>(c));
    }
  }
  const TStamp t = Decode(now);
  char date[48];
  std::snprintf(date, sizeof date, "%04d%02d%02d", t.Year % 10000, t.Month, t.Day);
  return std::string(kFolder) + "\\" + file + "_" + date + ".txt";
}

std::string ChatLogStamp(double now) {
  const TStamp t = Decode(now);
  char text[96];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year % 10000, t.Month, t.Day, t.Hour, t.Minute,
                t.Second);
  return text;
}

std::string ChatLogLine(std::string_view big5) {
  std::string line;
  line.reserve(big5.size());
  for (char c : big5)
    if (c != '\r' && c != '\n') line.push_back(c);
  return line;
}

void TPlayer::AddChatLine(const std::string& big5) {
  if (!SaveChatMessage) return;
  // The line is appended before it is counted, because the counting may write the block and this
  // line must be in it.
  ChatLog.append(ChatLogLine(big5)).append(kLineEnd);
  AddChatChars(static_cast<int32_t>(big5.size()));
}

// The total stops at INT32_MAX instead of overflowing, and the difference below is taken in 64
// bits.
void TPlayer::AddChatChars(int32_t n) {
  if (n <= 0) return;
  ChatLogChars = static_cast<int32_t>(std::min<int64_t>(int64_t{ChatLogChars} + n, INT32_MAX));
  if (int64_t{ChatLogChars} - ChatLogSavedChars > kCharsPerWrite) WriteChatLog();
}

void TPlayer::CheckChatLogTime(uint32_t frameClock) {
  if (!base::TickCountElapsed(kWriteEveryMs, static_cast<uint32_t>(ChatLogSaveTime), frameClock)) return;
  WriteChatLog();
  // The time moves on even when the write failed, so the timed retry comes a full interval later;
  // the text stays in ChatLog until then.
  ChatLogSaveTime = frameClock;
}

// The block is written while its text is still there. Both counters then return to 0 together, as
// only their difference says how much is unsaved.
void TPlayer::ResetChatLog() {
  WriteChatLog();
  ChatLog.clear();
  ChatLogSavedChars = 0;
  ChatLogChars = 0;
  ChatLogSaveTime = platform::GetClock().TickCount();
}

// True means that nothing is left to write, which includes an empty log. False means logging is
// off, the player has no name or id, there is no file access, or the append failed.
bool TPlayer::WriteChatLog() {
  if (!SaveChatMessage || Name.empty() || Id == 0 || !ChatLogFiles) return false;
  // Nothing collected since the last block: no empty block.
  if (ChatLog.empty()) return true;
  const double now = platform::GetClock().Now();
  const std::string path = ChatLogPath(Name, now);
  std::string block;
  block.reserve(ChatLog.size() + Name.size() + 64);
  // The remembered path covers a file already written by this player; the file check covers one
  // left from an earlier run.
  if (path == ChatLogWrittenPath || ChatLogFiles->Exists(path)) block.append(kSeparator).append(kLineEnd);
  block.append(Name).append(kHeaderGap).append(ChatLogStamp(now)).append(kLineEnd);
  block.append(ChatLog);
  const auto* data = reinterpret_cast<const uint8_t*>(block.data());
  // On failure the text and the saved count stay as they are, so the next call tries the same
  // lines again with any newer ones.
  if (!ChatLogFiles->Append(path, std::span<const uint8_t>(data, block.size()))) {
    platform::LogWarning("chat log: cannot write " + path);
    return false;
  }
  ChatLogWrittenPath = path;
  ChatLog.clear();
  // ChatLogChars keeps running; noting its present value makes the unsaved amount 0.
  ChatLogSavedChars = ChatLogChars;
  return true;
}

}  // namespace player
