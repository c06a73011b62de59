#include "sample_cursors.h"

#include <iterator>
#include <set>
#include <string>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/cursor_writer.h"
#include "widgets/pointer/pointer.h"

namespace mkdata {

namespace {

constexpr int32_t kSide = 32;

// The file's place among the distinct pointer files picks its colours.
Rgb Hue(int32_t n) {
  static constexpr Rgb kHues[] = {{250, 214, 90},  {120, 220, 120}, {240, 90, 80},  {110, 170, 250},
                                  {230, 140, 240}, {250, 160, 60},  {90, 220, 220}, {200, 200, 200},
                                  {250, 120, 160}, {160, 130, 250}, {180, 230, 90}, {250, 240, 160}};
  return kHues[size_t(n) % std::size(kHues)];
}

// An arrow with its tip at (0, 0): a dark rim around the colour, and a
// badge of n dots (1..3) at the lower right; frame 1 brightens the badge.
testkit::CursorImage Pointer(int32_t n, int32_t frame) {
  Canvas c(kSide, kSide);
  const Rgb rim{24, 20, 16}, fill = Hue(n);
  for (int32_t y = 0; y < 18; ++y) c.Fill(0, y, y * 2 / 3 + 2, 1, rim);
  for (int32_t y = 12; y < 24; ++y) c.Fill(4 + (y - 12) / 3, y, 5, 1, rim);
  for (int32_t y = 2; y < 16; ++y) c.Fill(1, y, y * 2 / 3 - 1, 1, fill);
  for (int32_t y = 13; y < 23; ++y) c.Fill(5 + (y - 12) / 3, y, 3, 1, fill);
  const Rgb badge = frame == 0 ? Mix(fill, rim, 1, 3) : Mix(fill, Rgb{255, 255, 255}, 1, 2);
  for (int32_t dot = 0; dot <= n / 12; ++dot) c.Disc(20 + dot * 4, 24 + dot % 2 * 3, 3, badge);
  testkit::CursorImage image{kSide, kSide, 0, 0, {}, 32, true};
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      const uint16_t p = c.At(x, y);
      if (p == 0) {
        image.Pixels.push_back(0);
        continue;
      }
      const uint32_t r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
      image.Pixels.push_back(0xFF000000u | r << 16 | g << 8 | b);
    }
  }
  return image;
}

}  // namespace

int WriteSampleCursors(const std::filesystem::path& dataDir) {
  testkit::AniOptions options;
  options.Jiffies = 20;  // the badge blinks three times a second
  std::set<std::string_view> done;
  int written = 0;
  for (const widgets::TCursorFile& entry : widgets::kCursorFiles) {
    if (!done.insert(entry.Path).second) continue;  // one file serves two numbers
    const std::string path(entry.Path);
    const std::string name = path.substr(path.find('\\') + 1);
    const int32_t n = written;
    SaveFile(dataDir / "cursor" / name, testkit::WriteCursorFile({Pointer(n, 0), Pointer(n, 1)}, options));
    ++written;
  }
  return written;
}

}  // namespace mkdata
