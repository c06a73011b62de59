#include "media/raster/row_kernels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using media::ActiveRasterPath;
using media::AvailableRasterPaths;
using media::RasterPath;
namespace detail = media::detail;

// The per-path runs of this program force a path through the environment:
// it must be the one the kernels use, or the processor must lack it.
TEST(RasterPaths, TheForcedPathIsTheOneInUse) {
  const std::vector<RasterPath> available = AvailableRasterPaths();
  ASSERT_FALSE(available.empty());
  EXPECT_EQ(available.front(), RasterPath::Scalar);
  const char* forced = std::getenv("GAME_RASTER_PATH");
  if (!forced || !*forced) {
    EXPECT_EQ(ActiveRasterPath(), available.back()) << "the widest path is the default";
    return;
  }
  for (RasterPath p : available)
    if (RasterPathName(p) == forced) {
      EXPECT_EQ(ActiveRasterPath(), p);
      return;
    }
  GTEST_SKIP() << "this processor lacks the " << forced << " path";
}

TEST(RasterPaths, TheForcedPaletteLookUpIsTheOneInUse) {
  const char* forced = std::getenv("GAME_PALETTE_LOOKUP");
  if (!forced || !*forced) GTEST_SKIP() << "no look-up forced";
  EXPECT_EQ(media::ActivePaletteLookup(),
            std::string(forced) == "gather" ? media::PaletteLookup::Gather : media::PaletteLookup::Shuffle);
}

TEST(RasterPaths, SwitchingKeepsToPathsTheProcessorRuns) {
  const RasterPath before = ActiveRasterPath();
  for (RasterPath p : AvailableRasterPaths()) {
    EXPECT_TRUE(UseRasterPath(p));
    EXPECT_EQ(ActiveRasterPath(), p);
  }
  EXPECT_TRUE(UseRasterPath(before));
}

// Three-byte pixels packed to RGB565 in exactly sized rows of every width past
// three groups of sixteen: the sanitiser sees any read or write past a row.
TEST(PackBgr565, EveryWidthPacksTheTopBitsOfEachChannel) {
  std::mt19937 rng(5);
  for (int w = 1; w <= 50; ++w) {
    SCOPED_TRACE("width " + std::to_string(w));
    std::vector<uint8_t> bgr(static_cast<size_t>(w) * 3);
    for (auto& b : bgr) b = static_cast<uint8_t>(rng());
    std::vector<uint16_t> out(static_cast<size_t>(w)), want(out.size());
    for (int i = 0; i < w; ++i) {
      const int b = bgr[3 * i], g = bgr[3 * i + 1], r = bgr[3 * i + 2];
      want[i] = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    }
    detail::Rows().PackBgr565(bgr.data(), out.data(), w);
    ASSERT_EQ(out, want);
  }
}

// The picture files' packing on the same exact rows, with the colours its
// rule singles out (the key, the dark colours and their neighbours) spread
// over every lane of a group.
TEST(PackBmp24, EveryWidthKeepsTheKeyAndLiftsTheDarkColours) {
  const uint8_t special[][3] = {{0, 255, 0}, {0, 254, 0}, {1, 255, 0}, {0, 255, 1}, {0, 0, 0}, {7, 7, 7},
                                {3, 5, 7},   {7, 7, 8},   {8, 0, 0},   {0, 8, 0},   {4, 4, 4}, {255, 255, 255}};
  std::mt19937 rng(7);
  for (int w = 1; w <= 50; ++w) {
    SCOPED_TRACE("width " + std::to_string(w));
    std::vector<uint8_t> bgr(static_cast<size_t>(w) * 3);
    for (int i = 0; i < w; ++i) {
      const size_t pick = rng() % (std::size(special) + 4);
      for (int c = 0; c < 3; ++c)
        bgr[3 * i + c] = pick < std::size(special) ? special[pick][c] : static_cast<uint8_t>(rng());
    }
    std::vector<uint16_t> out(static_cast<size_t>(w)), want(out.size());
    for (int i = 0; i < w; ++i) {
      const int b = bgr[3 * i], g = bgr[3 * i + 1], r = bgr[3 * i + 2];
      const bool key = r == 0 && g == 255 && b == 0, dark = r < 8 && g < 8 && b < 8;
      want[i] = key ? 0 : static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (dark ? 1 : b >> 3));
    }
    detail::Rows().PackBmp24(bgr.data(), out.data(), w);
    ASSERT_EQ(out, want);
  }
}

}  // namespace
