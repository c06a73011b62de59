#pragma once
// Alt+P and the story box's photo button: the screen as a 24-bit BMP under
// "photo\", with the date and the local address in its corner, and its check
// record beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "media/effects/check_bmp.h"

namespace media {
class TDrawFont;
class Twv_CheckBmp;
}  // namespace media
namespace platform {
class FileSystem;
class Surface;
}  // namespace platform

namespace shell {

// "mmddhhnnss" of a date-time (days since 1899-12-30).
std::string PhotoStamp(double Now);
// "dddd, mmmm d日, yyyy, hh:mm:ss AM/PM" in Big5.
std::string PhotoDateLine(double Now);

struct TScreenshotPlace {
  uint32_t PlayerId = 0;
  uint16_t Scene = 0;
  int32_t X = 0, Y = 0;
  std::string Address;  // dotted IPv4 text
  // The other players present, in the order of their table.
  std::vector<media::TCheckBmpPlayer> Others;
};

// Captures Screen; the picture is written first, and the record only when
// the picture is saved (a record that fails is logged, the picture kept). Waits (through the clock) for a second whose
// stamp no picture holds yet. Answers the picture's program path ("photo\....bmp"), or empty when a file cannot be
// written (logged).
std::string GetPicAndSave2(platform::FileSystem& Files, const platform::Surface& Screen, media::TDrawFont* Font,
                           const TScreenshotPlace& Place, media::Twv_CheckBmp& Record);

}  // namespace shell
