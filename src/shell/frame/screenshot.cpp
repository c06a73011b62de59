/*
 * Turns a copy of the screen into a stamped picture file and fills a check record from the same
 * pixels. The date and address lines are painted on the copy before it is converted to BGR, so the
 * file and the record's sums both include them. The stamp is taken once a free one is found and
 * then serves as the name of both files and as a field of the record.
 */
#include "shell/frame/screenshot.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/big5_text.h"
#include "media/effects/check_bmp.h"
#include "media/pictures/formats/bmp_writer.h"
#include "media/text/draw_font.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"

namespace shell {
namespace {

// Month and Day count from 1, Hour runs 0 to 23.
struct TLocalTime {
  int Year, Month, Day, Weekday, Hour, Minute, Second;  // Weekday 0 = Sunday
};

// The whole part counts days and the fraction is the time of day: 1.5 gives Sunday, 1899-12-31,
// 12:00:00.
TLocalTime Split(double Now) {
  using namespace std::chrono;
  const double whole = std::floor(Now);
  const sys_days day = sys_days(year{1899} / December / 30) + days(static_cast<int64_t>(whole));
  const year_month_day date(day);
  // Rounded to the millisecond first, so 0.9999999 of a second is not the second before.
  const int64_t ms = static_cast<int64_t>(std::llround((Now - whole) * 86400000.0));
  // A fraction just below 1 can round up to 86400000 ms, which would read as hour 24. The cap
  // holds it at 23:59:59 of the same day.
  const int64_t s = std::min<int64_t>(ms / 1000, 86399);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(weekday(day).c_encoding()),
          static_cast<int>(s / 3600),
          static_cast<int>(s / 60 % 60),
          static_cast<int>(s % 60)};
}

constexpr uint16_t kWhite = 0xFFFF;

// Default canvas text: black on a white box.
void DrawCornerLine(platform::Surface& Picture, media::TDrawFont* Font, int32_t Y, const std::string& Text) {
  // Six pixels for each byte, so a two-byte character gets twelve. The cap keeps the fill from
  // running into the next row of pixels.
  const int32_t width = std::min<int32_t>(static_cast<int32_t>(Text.size()) * 6, Picture.Width());
  for (int32_t y = Y; y < std::min(Y + 14, Picture.Height()); ++y)
    std::fill_n(Picture.Pixels() + static_cast<size_t>(y) * Picture.Width(), width, kWhite);
  // The text starts one pixel below the top of its box; without a font the white box stays empty.
  if (Font) Font->DrawText12(0, Y + 1, Text, 0, 0, 0);
}

}  // namespace

// March 7, 09:05:02 gives "0307090502". The year is not part of it, so the same stamp can come up
// again a year later.
std::string PhotoStamp(double Now) {
  const TLocalTime t = Split(Now);
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d", t.Month, t.Day, t.Hour, t.Minute, t.Second);
  return text;
}

std::string PhotoDateLine(double Now) {
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  const TLocalTime t = Split(Now);
  char time[32];
  // Maps 0 to 23 onto a 12-hour clock: hour 0 gives 11 % 12 + 1 = 12 AM, and 13 gives 24 % 12 + 1
  // = 1 PM.
  std::snprintf(time, sizeof time, ", %04d, %02d:%02d:%02d %s", t.Year, (t.Hour + 11) % 12 + 1, t.Minute, t.Second,
                t.Hour < 12 ? "AM" : "PM");
  return std::string(kDays[t.Weekday]) + ", " + kMonths[t.Month - 1] + " " + std::to_string(t.Day) +
         base::Big5Text("日") + time;
}

std::string GetPicAndSave2(platform::FileSystem& Files, const platform::Surface& Screen, media::TDrawFont* Font,
                           const TScreenshotPlace& Place, media::Twv_CheckBmp& Record) {
  platform::Clock& clock = platform::GetClock();
  std::string stamp = PhotoStamp(clock.Now());
  // A second capture in the same second waits for the next one.
  for (int waits = 0; Files.Exists("photo\\" + stamp + ".bmp") && waits < 200; ++waits) {
    // At most 200 sleeps of 10 ms, about two seconds, which is enough to reach the next stamp.
    clock.Sleep(10);
    stamp = PhotoStamp(clock.Now());
  }
  const std::string base = "photo\\" + stamp;
  // Still taken after the wait: give up rather than overwrite the earlier picture.
  if (Files.Exists(base + ".bmp")) return {};

  // The corner lines go onto a copy, so the screen itself stays unmarked.
  platform::Surface picture(Screen.Width(), Screen.Height());
  std::copy(Screen.Span().begin(), Screen.Span().end(), picture.Span().begin());
  if (Font) Font->SetTarget(picture.Width(), picture.Height(), picture.Pixels());
  DrawCornerLine(picture, Font, 0, PhotoDateLine(clock.Now()));
  // The first box covers rows 0 to 13 and this one starts at 15, so one row of the screen shows
  // between them.
  DrawCornerLine(picture, Font, 15, Place.Address);

  std::vector<uint8_t> bgr(picture.Span().size() * 3);
  for (size_t i = 0; i < picture.Span().size(); ++i) media::Rgb565ToBgr(picture.Span()[i], &bgr[i * 3]);

  Record.PlayerId = Place.PlayerId;
  Record.Scene = Place.Scene;
  Record.PlayerX = static_cast<uint32_t>(Place.X);
  Record.PlayerY = static_cast<uint32_t>(Place.Y);
  Record.Address = Place.Address;
  Record.Stamp = stamp;
  Record.Sums = media::CheckBmpSums(picture.Width(), picture.Height(), bgr);
  // Entry 0 stays zero; the record has room for 1500 others.
  Record.Count = 0;
  for (const media::TCheckBmpPlayer& other : Place.Others) {
    // Count is both the number stored and the last index used: the first player goes to
    // Players[1], and players beyond the room are dropped.
    if (Record.Count >= media::kCheckBmpSavedPlayers - 1) break;
    Record.Players[static_cast<size_t>(++Record.Count)] = other;
  }

  // The picture first: a record is never left without its picture.
  if (!Files.WriteAll(base + ".bmp", media::EncodeBmp24(picture.Width(), picture.Height(), bgr))) {
    platform::LogError("Error: GetPicAndSave2: cannot write " + base + ".bmp");
    return {};
  }
  Record.SaveScrambled(Files, base + ".bft");  // a failure is logged; the picture stays the player's
  return base + ".bmp";
}

}  // namespace shell
