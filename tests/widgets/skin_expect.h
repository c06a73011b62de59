#pragma once
// The nine-piece composition as the tests expect it, computed from the skin
// pictures of the widget harness rather than from the drawing code.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testkit/widget_harness.h"

namespace widgets_test {

// A skin look's size and borders.
struct Skin {
  int32_t SrcW, SrcH, L, T, R, B;
};
// Tiles of 14 x 12: under 16 pixels, so the skin colours tell every tile
// column apart.
constexpr Skin kSkin{24, 20, 6, 5, 4, 3};

inline testkit::SyntheticPicture SkinPicture(const Skin& s, int32_t Rows) {
  return testkit::MakeSkin(s.SrcW, s.SrcH, Rows, s.L, s.T, s.R, s.B);
}

// What the composition puts at (DX, DY) of a W x H widget drawn with look
// Row: the border pieces as they are, the middle folded onto its tile. False
// where a tile size of zero or less leaves the middle undrawn.
inline bool ExpectedSkinPixel(const Skin& s, int32_t W, int32_t H, int32_t Row, int32_t DX, int32_t DY,
                              uint16_t& Pixel) {
  const int32_t tileW = s.SrcW - s.L - s.R, tileH = s.SrcH - s.T - s.B;
  const int col = DX < s.L ? 0 : DX >= W - s.R ? 2 : 1;
  const int row = DY < s.T ? 0 : DY >= H - s.B ? 2 : 1;
  if ((col == 1 && tileW <= 0) || (row == 1 && tileH <= 0)) return false;
  const int32_t lx = col == 0 ? DX : col == 1 ? (DX - s.L) % tileW : DX - (W - s.R);
  const int32_t ly = row == 0 ? DY : row == 1 ? (DY - s.T) % tileH : DY - (H - s.B);
  Pixel = testkit::SkinPixel(Row, static_cast<testkit::SkinPiece>(row * 3 + col), lx, ly);
  return true;
}

// A skinned widget's place on the surface and the look it is drawn with.
struct Placed {
  int32_t X, Y, W, H, Row = 0;
};

// Every pixel of the surface: the widgets' compositions, later ones on top,
// and the background elsewhere.
inline void ExpectComposition(const testkit::Canvas16& c, const Skin& s, const std::vector<Placed>& bottomToTop,
                              uint16_t Background) {
  int mismatches = 0;
  for (int32_t y = 0; y < c.Height(); ++y) {
    for (int32_t x = 0; x < c.Width(); ++x) {
      uint16_t want = Background;
      for (const Placed& p : bottomToTop) {
        uint16_t pixel = 0;
        if (x >= p.X && x < p.X + p.W && y >= p.Y && y < p.Y + p.H &&
            ExpectedSkinPixel(s, p.W, p.H, p.Row, x - p.X, y - p.Y, pixel))
          want = pixel;
      }
      if (c.At(x, y) != want && ++mismatches <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << c.At(x, y) << " instead of " << want;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace widgets_test
