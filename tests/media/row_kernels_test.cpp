#include "media/raster/row_kernels.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "raster_support.h"

namespace {

using rastertest::Ref565To555;
using rastertest::RefAdditive;
using rastertest::RefAlpha;
using rastertest::RefHalf;
using rastertest::RefMask;
using rastertest::Rgb;
namespace detail = media::detail;

constexpr uint16_t kKey = 0x0841;

// What a kernel sees at one pixel: the 16-bit source, the palette index and
// the mask weight at the same place, and the target before the call.
struct At {
  uint16_t Src;
  uint8_t Index, Weight;
  uint16_t Dst;
};

// One kernel: Run draws `rows` rows of n pixels, pitches in pixels; Rule is
// the plain per-pixel result.
struct Kernel {
  std::string Name;
  std::function<void(uint16_t* d, int64_t dPitch, const uint16_t* s, const uint8_t* index, const uint8_t* weight,
                     int64_t sPitch, int64_t n, int64_t rows)>
      Run;
  std::function<uint16_t(const At&)> Rule;
};

template <class RowFn>
void EachRow(uint16_t* d, int64_t dPitch, int64_t rows, RowFn row) {
  for (int64_t y = 0; y < rows; ++y) row(d + y * dPitch, y);
}

std::vector<Kernel> Kernels() {
  std::vector<Kernel> k;
  // A palette whose value 0 (the keyed palette's transparent value) sits at
  // a few indices.
  static const std::vector<uint16_t> palette = [] {
    std::vector<uint16_t> p(256);
    std::mt19937 rng(3);
    for (auto& v : p) v = static_cast<uint16_t>(rng() | 1);
    for (const int i : {0, 7, 130, 255}) p[i] = 0;
    return p;
  }();
  k.push_back({"keyed block",
               [](uint16_t* d, int64_t dp, const uint16_t* s, const uint8_t*, const uint8_t*, int64_t sp, int64_t n,
                  int64_t rows) { detail::Rows().KeyedBlock(d, 2 * dp, s, 2 * sp, n, rows, kKey); },
               [](const At& a) { return a.Src == kKey ? a.Dst : a.Src; }});
  k.push_back({"keyed row",
               [](uint16_t* d, int64_t dp, const uint16_t* s, const uint8_t*, const uint8_t*, int64_t sp, int64_t n,
                  int64_t rows) {
                 EachRow(d, dp, rows, [&](uint16_t* r, int64_t y) { detail::Rows().Keyed(r, s + y * sp, n, kKey); });
               },
               [](const At& a) { return a.Src == kKey ? a.Dst : a.Src; }});
  k.push_back({"keyed to 555",
               [](uint16_t* d, int64_t dp, const uint16_t* s, const uint8_t*, const uint8_t*, int64_t sp, int64_t n,
                  int64_t rows) {
                 EachRow(d, dp, rows,
                         [&](uint16_t* r, int64_t y) { detail::Rows().Keyed555(r, s + y * sp, n, Ref565To555(kKey)); });
               },
               [](const At& a) {
                 const uint16_t t = Ref565To555(a.Src);
                 return t == Ref565To555(kKey) ? a.Dst : t;
               }});
  for (const int keyed : {0, 1}) {
    for (const int64_t yScale : {100, 50}) {
      k.push_back({std::string(keyed ? "keyed " : "") + "palette, rows at " + std::to_string(yScale) + "%",
                   [keyed, yScale](uint16_t* d, int64_t dp, const uint16_t*, const uint8_t* index, const uint8_t*,
                                   int64_t sp, int64_t n, int64_t rows) {
                     detail::Rows().Palette[keyed](d, dp, index, sp, yScale, n, rows, palette.data());
                   },
                   [keyed](const At& a) {
                     const uint16_t v = palette[a.Index];
                     return keyed && v == 0 ? a.Dst : v;
                   }});
    }
  }
  for (const bool is565 : {true, false}) {
    const std::string format = is565 ? ", 565" : ", 555";
    for (const int level : {0, 1, 100, 255, 256}) {
      const std::string at = " at " + std::to_string(level) + format;
      k.push_back({"alpha" + at,
                   [=](uint16_t* d, int64_t dp, const uint16_t* s, const uint8_t*, const uint8_t*, int64_t sp,
                       int64_t n, int64_t rows) {
                     EachRow(d, dp, rows, [&](uint16_t* r, int64_t y) {
                       detail::Rows().Alpha[is565](r, s + y * sp, n, kKey, level);
                     });
                   },
                   [=](const At& a) { return a.Src == kKey ? a.Dst : RefAlpha(a.Src, a.Dst, level, is565); }});
      for (const bool keepKey : {false, true}) {
        const uint16_t colour = is565 ? 0xC3A5 : 0x61A5;
        k.push_back(
            {std::string("alpha fill") + (keepKey ? " keeping the key" : "") + at,
             [=](uint16_t* d, int64_t dp, const uint16_t*, const uint8_t*, const uint8_t*, int64_t, int64_t n,
                 int64_t rows) {
               EachRow(d, dp, rows, [&](uint16_t* r, int64_t) {
                 detail::Rows().AlphaFill[is565](r, n, colour, level, keepKey, kKey);
               });
             },
             [=](const At& a) { return keepKey && a.Dst == kKey ? a.Dst : RefAlpha(colour, a.Dst, level, is565); }});
      }
    }
    for (const int level : {1, 17, 32, 256}) {
      k.push_back({"additive at " + std::to_string(level) + format,
                   [=](uint16_t* d, int64_t dp, const uint16_t* s, const uint8_t*, const uint8_t*, int64_t sp,
                       int64_t n, int64_t rows) {
                     EachRow(d, dp, rows, [&](uint16_t* r, int64_t y) {
                       detail::Rows().Additive[is565](r, s + y * sp, n, kKey, level);
                     });
                   },
                   [=](const At& a) { return a.Src == kKey ? a.Dst : RefAdditive(a.Src, a.Dst, level, is565); }});
    }
    k.push_back({"mask" + format,
                 [=](uint16_t* d, int64_t dp, const uint16_t* s, const uint8_t*, const uint8_t* weight, int64_t sp,
                     int64_t n, int64_t rows) {
                   EachRow(d, dp, rows, [&](uint16_t* r, int64_t y) {
                     detail::Rows().Mask[is565](r, s + y * sp, weight + y * sp, n);
                   });
                 },
                 [=](const At& a) { return RefMask(a.Src, a.Dst, std::min<int>(a.Weight, 31), is565); }});
    const Rgb tint{0x1B, 0x2D, 0x06};
    k.push_back({"half" + format,
                 [=](uint16_t* d, int64_t dp, const uint16_t*, const uint8_t*, const uint8_t*, int64_t, int64_t n,
                     int64_t rows) {
                   EachRow(d, dp, rows,
                           [&](uint16_t* r, int64_t) { detail::Rows().Half[is565](r, n, tint.R, tint.G, tint.B); });
                 },
                 [=](const At& a) { return RefHalf(a.Dst, tint, is565); }});
  }
  return k;
}

// Every way a row meets the groups of 4, 8, 16 and 32 pixels (N - 1, N,
// N + 1, 2N - 1, 2N + 1, ...), the narrow sets included.
constexpr int kWidths[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,  11, 12, 13, 15, 16, 17, 20,  23, 24,
                           25, 31, 32, 33, 40, 47, 48, 49, 60, 63, 64, 65, 95, 96, 97, 100, 129};

// Three rows of every width at odd offsets, the target's rows 9 pixels
// longer than the source's, with guard pixels on both sides of each target
// row: each kernel on each path matches its rule, and neither a row's first
// pixel nor its last is ever passed. The source ends with its last row, so
// the sanitiser sees a read past it. (The program runs once per path.)
TEST(RowKernels, EveryWidthMatchesTheRuleAndStaysInsideTheRow) {
  constexpr int64_t kRows = 3, kGuard = 11, kDstAt = 3 + kGuard, kSrcAt = 5;
  for (const Kernel& kernel : Kernels()) {
    for (const int n : kWidths) {
      SCOPED_TRACE(kernel.Name + ", width " + std::to_string(n));
      const int64_t sPitch = n + 7, dPitch = sPitch + 9;
      const size_t sSize = static_cast<size_t>(kSrcAt + (kRows - 1) * sPitch + n);
      std::mt19937 rng(static_cast<unsigned>(n));
      std::vector<uint16_t> src(sSize);
      std::vector<uint8_t> index(sSize), weight(sSize);
      for (size_t i = 0; i < sSize; ++i) {
        // Runs of the key among the pixels, as in a sprite.
        src[i] = rng() % 3 == 0 ? kKey : static_cast<uint16_t>(rng());
        index[i] = static_cast<uint8_t>(rng() % 5 == 0 ? 7 : rng());
        weight[i] = static_cast<uint8_t>(rng() % 40);
      }
      std::vector<uint16_t> dst(static_cast<size_t>(kDstAt + kRows * dPitch + kGuard));
      for (auto& p : dst) p = rng() % 4 == 0 ? kKey : static_cast<uint16_t>(rng());
      std::vector<uint16_t> want = dst;
      const bool halfRows = kernel.Name.find("50%") != std::string::npos;
      for (int64_t y = 0; y < kRows; ++y) {
        const int64_t sy = halfRows ? y / 2 : y;
        for (int64_t x = 0; x < n; ++x) {
          const size_t si = static_cast<size_t>(kSrcAt + sy * sPitch + x);
          uint16_t& d = want[static_cast<size_t>(kDstAt + y * dPitch + x)];
          d = kernel.Rule({src[si], index[si], weight[si], d});
        }
      }
      kernel.Run(dst.data() + kDstAt, dPitch, src.data() + kSrcAt, index.data() + kSrcAt, weight.data() + kSrcAt,
                 sPitch, n, kRows);
      ASSERT_EQ(dst, want);
    }
  }
}

// The fill's blend is folded per colour and level: every channel value of
// the colour against every channel value of the target, at every level,
// in both formats (the channels are independent, so 64 colours over a row
// of 64 pixels cover them all).
TEST(RowKernels, AlphaFillMatchesTheBlendForEveryColourAndLevel) {
  for (const bool is565 : {true, false}) {
    const auto pixel = [is565](int v) { return rastertest::JoinPixel({v & 31, v & (is565 ? 63 : 31), v & 31}, is565); };
    std::vector<uint16_t> row(64), want(64);
    for (int c = 0; c < 64; ++c) {
      for (int level = 0; level <= 256; ++level) {
        SCOPED_TRACE("colour channels " + std::to_string(c) + ", level " + std::to_string(level) +
                     (is565 ? ", 565" : ", 555"));
        for (int i = 0; i < 64; ++i) {
          row[i] = static_cast<uint16_t>(pixel(i) | (is565 ? 0 : (i & 1) << 15));
          want[i] = RefAlpha(pixel(c), row[i], level, is565);
        }
        detail::Rows().AlphaFill[is565](row.data(), 64, pixel(c), level, false, 0);
        ASSERT_EQ(row, want);
      }
    }
  }
}

}  // namespace
