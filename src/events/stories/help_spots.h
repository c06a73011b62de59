#pragma once
// The help mode's hot spots, read once from "data\CgEve.dat": records of a
// scene key, a help page, the help window's leave-button marker, what the
// spots link to (a map NPC or a door), then the spots themselves.
#include <array>
#include <cstdint>
#include <string_view>

namespace platform {
class FileSystem;
}

namespace events {

inline constexpr char kHelpSpotsPath[] = "data\\CgEve.dat";
inline constexpr int kHelpSpotSlots = 600;
// The background is drawn this far left of and above the screen origin; the
// file gives picture pixels.
inline constexpr int32_t kHelpShiftX = 32, kHelpShiftY = 40;

struct T_CgEve {
  uint16_t Key = 0;  // scene id
  uint8_t Page = 0;
  int32_t X = 0, Y = 0;  // screen pixels
  uint16_t Width = 0, Height = 0;
  int32_t LinkKind = 0;  // 0 a map NPC, 1 a door
  int32_t LinkIndex = 0;
  uint8_t Code = 0;  // sent with 88/9
  int32_t MarkerX = 0, MarkerY = 0;

  // X < x < X + Width and Y < y < Y + Height.
  bool Contains(uint16_t x, uint16_t y) const;
};

using THotSpots = std::array<T_CgEve, kHelpSpotSlots + 1>;  // slot 0 unused

// Fills slots 1.. in file order; the number filled. A value past its width, a
// line that is no number, or a 601st spot ends the read with a log line, the
// spots before it kept.
int ParseHelpSpots(std::string_view text, THotSpots& spots);
// The same from the file under the program directory; a missing file fills none.
int LoadHelpSpots(const platform::FileSystem& files, THotSpots& spots);

}  // namespace events
