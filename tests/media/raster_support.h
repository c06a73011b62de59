#pragma once
// Buffers and reference pixel rules for the raster tests. The rules here are
// written straight from the channel formulas, one pixel at a time, so they
// share nothing with the grouped code under test.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/types.h"
#include "media/raster/blits.h"

namespace rastertest {

inline std::string Describe(const TRect& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + ")";
}

// A 16-bit buffer with padding at the end of every row and guard pixels before
// and after it. Tests compare whole stores, so a write to a guard or padding
// pixel shows up as a difference.
class PixelBuffer {
 public:
  PixelBuffer(int w, int h, int pitchPixels = -1, int guard = 8)
      : w_(w),
        h_(h),
        pitch_(pitchPixels < 0 ? w : pitchPixels),
        guard_(guard),
        store_(static_cast<size_t>(pitch_) * h + 2 * guard, 0xBEEF) {}

  int W() const { return w_; }
  int H() const { return h_; }
  int32_t Pitch() const { return pitch_ * 2; }  // bytes
  uint16_t* Pixels() { return store_.data() + guard_; }
  const uint16_t* Pixels() const { return store_.data() + guard_; }
  uint16_t& At(int x, int y) { return Pixels()[static_cast<size_t>(y) * pitch_ + x]; }
  uint16_t At(int x, int y) const { return Pixels()[static_cast<size_t>(y) * pitch_ + x]; }
  const std::vector<uint16_t>& Store() const { return store_; }

  void FillRandom(std::mt19937& rng) {
    for (auto& p : store_) p = static_cast<uint16_t>(rng());
  }
  // Random pixels with runs of key pixels, as in a sprite.
  void FillSprite(std::mt19937& rng, uint16_t key) {
    FillRandom(rng);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_;) {
        const int run = 1 + static_cast<int>(rng() % 11);
        const bool transparent = rng() % 2 == 0;
        for (int i = 0; i < run && x < w_; ++i, ++x) {
          if (transparent) At(x, y) = key;
        }
      }
    }
  }

 private:
  int w_, h_, pitch_, guard_;
  std::vector<uint16_t> store_;
};

// Sets the process-wide raster settings for one test and restores them.
class RasterSettings {
 public:
  RasterSettings(bool use565, uint16_t key) : use565_(media::Use565), key_(media::ColorKey) {
    media::Use565 = use565;
    media::ColorKey = key;
  }
  ~RasterSettings() {
    media::Use565 = use565_;
    media::ColorKey = key_;
  }

 private:
  bool use565_;
  uint16_t key_;
};

struct Rgb {
  int R, G, B;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline Rgb SplitPixel(uint16_t p, bool is565) {
  if (is565) return {p >> 11, (p >> 5) & 63, p & 31};
  return {(p >> 10) & 31, (p >> 5) & 31, p & 31};
}

inline uint16_t JoinPixel(Rgb c, bool is565) {
  return static_cast<uint16_t>((c.R << (is565 ? 11 : 10)) | (c.G << 5) | c.B);
}

inline int Floor(int num, int den) {  // floor division for a positive divisor
  return num >= 0 ? num / den : -((-num + den - 1) / den);
}

inline uint16_t RefAlpha(uint16_t s, uint16_t d, int level, bool is565) {
  const int l = std::min(level, 256);
  const Rgb sc = SplitPixel(s, is565), dc = SplitPixel(d, is565);
  const auto ch = [l](int sv, int dv) { return dv + Floor((sv - dv + 64) * l, 256) - Floor(l, 4); };
  return JoinPixel({ch(sc.R, dc.R), ch(sc.G, dc.G), ch(sc.B, dc.B)}, is565);
}

inline uint16_t RefAdditive(uint16_t s, uint16_t d, int level, bool is565) {
  const int l = std::min(level, 256);
  const Rgb sc = SplitPixel(s, is565), dc = SplitPixel(d, is565);
  const int mr = std::min(sc.R * l, 1023), mb = std::min(sc.B * l, 1023);
  const int mg = std::min(sc.G * l, is565 ? 2047 : 1023);
  if (is565) {
    return JoinPixel({std::min(31, dc.R + Floor(2 * mr + dc.G, 64)), std::min(63, dc.G + Floor(mg + dc.B, 32)),
                      std::min(31, dc.B + Floor(mb, 32))},
                     true);
  }
  return JoinPixel({std::min(31, dc.R + Floor(mr + dc.G, 32)), std::min(31, dc.G + Floor(mg + dc.B, 32)),
                    std::min(31, dc.B + Floor(mb, 32))},
                   false);
}

inline uint16_t RefMask(uint16_t s, uint16_t d, int a, bool is565) {
  const Rgb sc = SplitPixel(s, is565), dc = SplitPixel(d, is565);
  const auto ch5 = [a](int sv, int dv) { return Floor((sv * a + dv * (31 - a)) * 17, 512); };
  const int g = is565 ? Floor(((sc.G >> 1) * a + (dc.G >> 1) * (31 - a)) * 17, 256) : ch5(sc.G, dc.G);
  return JoinPixel({ch5(sc.R, dc.R), g, ch5(sc.B, dc.B)}, is565);
}

// The 50 per cent tint toward c, whose green has six bits.
inline uint16_t RefHalf(uint16_t d, Rgb c, bool is565) {
  const Rgb dc = SplitPixel(d, is565);
  const int g = is565 ? (dc.G + c.G) >> 1 : (2 * dc.G + c.G) >> 2;
  return JoinPixel({(dc.R + c.R) >> 1, g, (dc.B + c.B) >> 1}, is565);
}

inline uint16_t Ref565To555(uint16_t p) { return static_cast<uint16_t>((p & 0x1F) | ((p >> 6) << 5)); }

struct ClipCase {
  const char* name;
  int32_t x, y;
  TRect src;
};

// Placements of a source rectangle in a 29 x 9 destination, for a 24 x 12
// source: every edge, fully outside, empty and inverted rectangles, far
// coordinates and short rows.
inline const ClipCase kClipCases[] = {
    {"inside", 3, 2, {2, 1, 12, 6}},
    {"negative x cuts the left", -4, 1, {0, 0, 10, 5}},
    {"negative y cuts the top", 2, -3, {1, 2, 11, 9}},
    {"overhang right", 24, 1, {0, 0, 10, 4}},
    {"overhang bottom", 1, 6, {0, 0, 6, 8}},
    {"overhang left top bottom", -3, -2, {0, 0, 24, 12}},
    {"overhang right top", 10, -1, {3, 0, 24, 12}},
    {"reaches the last column", 16, 0, {0, 0, 13, 9}},
    {"outside left", -10, 0, {0, 0, 10, 5}},
    {"outside right", 29, 0, {0, 0, 10, 5}},
    {"outside top", 0, -5, {0, 0, 5, 5}},
    {"outside bottom", 0, 9, {0, 0, 5, 5}},
    {"zero width", 3, 3, {3, 3, 3, 8}},
    {"zero height", 3, 3, {3, 3, 9, 3}},
    {"inverted", 3, 3, {8, 2, 3, 6}},
    {"far right", INT32_MAX, 0, {0, 0, 10, 5}},
    {"far left", INT32_MIN, 0, {0, 0, 10, 5}},
    {"far below", 0, INT32_MAX, {0, 0, 10, 5}},
    {"width 1", 7, 3, {4, 2, 5, 5}},
    {"width 2", 7, 3, {4, 2, 6, 5}},
    {"width 3", 7, 3, {4, 2, 7, 5}},
    {"width 4", 7, 3, {4, 2, 8, 5}},
    {"width 5", 7, 3, {4, 2, 9, 5}},
    {"width 8", 7, 3, {4, 2, 12, 5}},
    {"width 9", 7, 3, {4, 2, 13, 5}},
    {"width 17", 1, 3, {2, 2, 19, 5}},
    {"width 24", 2, 0, {0, 0, 24, 9}},
};

}  // namespace rastertest
