/*
 * Draws numbers and words one cell at a time from vertical picture strips. The two load methods
 * fill the style tables with each strip's picture index and cell size, and have to run before
 * drawing, because a fresh style has index -1 and a zero-sized cell. The ByName methods turn a
 * picture name into a style number and pass on to the numbered ones. Those compute a destination
 * for each glyph, drop it if it is not wholly on screen, and hand the rest to DrawStripCell, which
 * picks the picture database call.
 */
#include "media/effects/number_sprites.h"

#include <cstdlib>
#include <string>

#include "base/semantics.h"
#include "media/pictures/database/picture_database.h"

namespace media {

namespace {

// Pixel sizes: Advance is the distance between the left edges of neighbouring digits, Width and
// Height the cell a digit is scaled into. JustifyPerDigit is the left shift per digit: half the
// advance (layouts 0 to 6) centres the number on X, the full advance (7 to 9) ends it at X.
struct TLayout {
  int32_t Advance, Width, Height;
  int32_t JustifyPerDigit;
};

// Layouts 0..10; layout 11 uses the style's own cell.
constexpr TLayout kLayouts[] = {{4, 4, 6, 2},     {8, 8, 10, 4},    {12, 12, 14, 6},  {16, 16, 17, 8},
                                {20, 20, 27, 10}, {26, 26, 35, 13}, {32, 32, 41, 16}, {12, 12, 15, 12},
                                {20, 20, 28, 20}, {10, 10, 12, 10}, {10, 14, 19, 7}};
// This is one past the last row of kLayouts and also the upper bound DrawNumber accepts, so a new
// row in the table means moving this number too.
constexpr int32_t kUnscaledLayout = 11;

// The position gives the style number: style n is entry n - 1. Reordering the names changes what
// numbered callers draw.
constexpr const char* kNumberPictures[] = {"Num_White3_1", "Num_Black1_1",      "Num_Blue1_1",   "Num_Red1_1",
                                           "Num_White1_1", "Num_White3_2",      "Num_Yellow3_1", "Num_YellowRed10_1",
                                           "Num_Blue10_1", "Num_YellowRed10_2", "Num_Blue10_2",  "Num_YellowRed10_3",
                                           "Num_White5_1", "Num_MainInfo",      "Num_white4_1",  "Num_YellowRed10_4"};
// The strip of this style has 12 rows instead of ten, so its height is divided by 12 to get the
// cell.
constexpr int32_t kMainInfoStyle = 14;

// Styles come in pairs, odd for lower case and the following even one for upper case. DrawBigWord
// steps by one between the two, so the pairs have to stay together.
constexpr const char* kWordPictures[] = {"Word_Red_64L",    "Word_Red_64U",  "Word_Orange_56L",
                                         "Word_Orange_56U", "Word_Pink_55L", "Word_Pink_55U"};

// Damage comes from the server: the magnitude of INT32_MIN needs 64 bits.
std::string MagnitudeDigits(int32_t Number) { return std::to_string(std::llabs(int64_t{Number})); }

}  // namespace

void DrawStripCell(TQo_CachePicDB& Pictures, int32_t Strip, int32_t CellWidth, int32_t CellHeight, int32_t Cell,
                   const TRect& Dst, TCellPath Path) {
  // Cell 3 of a strip with cells 20 high covers rows 60 up to, but not including, 80.
  const TRect src{0, Cell * CellHeight, CellWidth, (Cell + 1) * CellHeight};
  switch (Path) {
    case TCellPath::Stretched:
      Pictures.DrawRectStretchedTo(Strip, Dst, src, nullptr);
      break;
    case TCellPath::ViaSurface:
      Pictures.DrawViaSurface(Strip, Dst, src, 1, 0);
      break;
    // The two unscaled paths use just the top-left of Dst; its right and bottom have no effect
    // here.
    case TCellPath::Rect:
      Pictures.DrawRectTo(Strip, Dst.Left, Dst.Top, src, nullptr);
      break;
    case TCellPath::Clipped:
      Pictures.DrawClipped(Strip, Dst.Left, Dst.Top, src, 1, 0);
      break;
  }
}

void DrawDigitRun(TQo_CachePicDB& Pictures, int32_t Strip, int32_t CellWidth, int32_t CellHeight, int32_t X, int32_t Y,
                  int32_t Advance, std::string_view Digits, TCellPath Path) {
  // Digits may hold only '0' to '9', since the character code minus '0' is the strip row. With X
  // 100 and Advance 9 the third digit starts at 118. Unlike the TDrawNumber methods, this does no
  // screen test.
  for (size_t p = 0; p < Digits.size(); ++p) {
    const int32_t left = X + static_cast<int32_t>(p) * Advance;
    DrawStripCell(Pictures, Strip, CellWidth, CellHeight, Digits[p] - '0', {left, Y, left + CellWidth, Y + CellHeight},
                  Path);
  }
}

void TDrawNumber::LoadNumberSprites() {
  for (int32_t style = 1; style <= 16; ++style) {
    TNumberStyle& s = NumberStyles[static_cast<size_t>(style)];
    s.PicIndex = pictures_.GetPicIndex(kNumberPictures[style - 1]);
    const int32_t rows = style == kMainInfoStyle ? 12 : 10;
    // Cell sizes are stored in one byte, so they range up to 255 pixels.
    s.CellWidth = static_cast<uint8_t>(pictures_.GetPicWidth(s.PicIndex));
    s.CellHeight = static_cast<uint8_t>(pictures_.GetPicHeight(s.PicIndex) / rows);
  }
}

void TDrawNumber::LoadWordSprites() {
  for (int32_t style = 1; style <= 6; ++style) {
    TWordStyle& s = WordStyles[static_cast<size_t>(style)];
    s.PicIndex = pictures_.GetPicIndex(kWordPictures[style - 1]);
    s.CellWidth = static_cast<uint8_t>(pictures_.GetPicWidth(s.PicIndex));
    // A letter strip has one row for each of the 26 letters, so letter - 'A' or letter - 'a' is
    // the row.
    s.CellHeight = static_cast<uint8_t>(pictures_.GetPicHeight(s.PicIndex) / 26);
    s.UpperCase = style % 2 == 0 ? 1 : 0;
  }
}

// Numbers and words are kept inside the buffer drawn into, whatever its size.
bool TDrawNumber::OnScreen(const TRect& r) const {
  // Right and bottom are excluded edges, so a cell ending exactly at Width or Height still counts
  // as inside. A glyph that sticks out is left out whole, not cut.
  const TDrawTarget& screen = pictures_.DXDraw;
  return r.Left >= 0 && r.Top >= 0 && r.Right <= screen.Width && r.Bottom <= screen.Height;
}

void TDrawNumber::DrawNumber(int32_t X, int32_t Y, int32_t Number, int32_t Style, int32_t Layout, bool Justify,
                             bool Direct) {
  // An unknown style or layout draws nothing; DrawBigWord instead falls back to style 1.
  if (Style < 1 || Style > 16 || Layout < 0 || Layout > kUnscaledLayout) return;
  const TNumberStyle& style = NumberStyles[static_cast<size_t>(Style)];
  const std::string digits = MagnitudeDigits(Number);
  const int32_t n = static_cast<int32_t>(digits.size());
  for (int32_t i = 0; i < n; ++i) {
    const int32_t d = digits[static_cast<size_t>(i)] - '0';
    TRect dst;
    TCellPath path;
    if (Layout == kUnscaledLayout) {
      // The digits stand edge to edge at the strip's own size, and Justify has no effect in this
      // layout.
      dst = {X + i * style.CellWidth, Y, X + (i + 1) * style.CellWidth, Y + style.CellHeight};
      path = Direct ? TCellPath::Rect : TCellPath::Clipped;
    } else {
      const TLayout& l = kLayouts[Layout];
      // The shift depends on the digit count. For -125 in layout 1 at X 100, justified, the digits
      // are "125", the shift is 3 * 4 = 12 and the left edges are 88, 96 and 104.
      const int32_t left = X + i * l.Advance - (Justify ? l.JustifyPerDigit * n : 0);
      dst = {left, Y, left + l.Width, Y + l.Height};
      path = Direct ? TCellPath::Stretched : TCellPath::ViaSurface;
    }
    // Each digit is tested on its own, so a number crossing the edge loses only the digits
    // outside.
    if (OnScreen(dst)) DrawStripCell(pictures_, style.PicIndex, style.CellWidth, style.CellHeight, d, dst, path);
  }
}

void TDrawNumber::DrawNumberScaled(int32_t X, int32_t Y, int32_t Number, int32_t Style, uint16_t Scale, bool RightAlign,
                                   bool Direct) {
  if (Style < 1 || Style > 16) return;
  const TNumberStyle& style = NumberStyles[static_cast<size_t>(Style)];
  const std::string digits = MagnitudeDigits(Number);
  const int32_t n = static_cast<int32_t>(digits.size());
  const int32_t w = style.CellWidth, h = style.CellHeight, s = Scale;
  // Scale is a percentage. Three digits 20 wide at 150 give an offset of 90, so the number ends at
  // X.
  const int32_t offset = RightAlign ? n * w * s / 100 : 0;
  for (int32_t i = 0; i < n; ++i) {
    // The position is computed from the digit's index before dividing, so rounding does not add
    // up: 15 wide at 50 gives offsets 0, 7, 15, 22.
    const int32_t left = X + i * w * s / 100 - offset;
    const TRect dst{left, Y, left + w * s / 100, Y + h * s / 100};
    if (OnScreen(dst))
      DrawStripCell(pictures_, style.PicIndex, w, h, digits[static_cast<size_t>(i)] - '0', dst,
                    Direct ? TCellPath::Stretched : TCellPath::ViaSurface);
  }
}

int32_t TDrawNumber::FindNumberStyle(std::string_view Name) const {
  for (int32_t style = 1; style <= 16; ++style) {
    const int32_t index = NumberStyles[static_cast<size_t>(style)].PicIndex;
    // The index is checked before it is used on Pics. If two styles matched the name, the lower
    // number would win.
    if (pictures_.ValidIndex(index) && pictures_.Pics[static_cast<size_t>(index)].Name == Name) return style;
  }
  return 0;
}

int32_t TDrawNumber::FindWordStyle(std::string_view Name) const {
  for (int32_t style = 1; style <= 6; ++style) {
    const int32_t index = WordStyles[static_cast<size_t>(style)].PicIndex;
    if (pictures_.ValidIndex(index) && pictures_.Pics[static_cast<size_t>(index)].Name == Name) return style;
  }
  return 0;
}

void TDrawNumber::DrawNumberByName(int32_t X, int32_t Y, int32_t Number, std::string_view StyleName, int32_t Layout,
                                   bool Justify, bool Direct) {
  // Style 0 means no match, so an unknown name draws nothing.
  if (const int32_t style = FindNumberStyle(StyleName)) DrawNumber(X, Y, Number, style, Layout, Justify, Direct);
}

void TDrawNumber::DrawNumberByName2(int32_t X, int32_t Y, int32_t Number, std::string_view StyleName, uint16_t Scale,
                                    bool RightAlign, bool Direct) {
  if (const int32_t style = FindNumberStyle(StyleName))
    DrawNumberScaled(X, Y, Number, style, Scale, RightAlign, Direct);
}

void TDrawNumber::DrawBigWordByName(int32_t X, int32_t Y, std::string_view Text, std::string_view StyleName,
                                    float Scale, int32_t StepX, int32_t StepY, bool Centre, bool Direct) {
  if (const int32_t style = FindWordStyle(StyleName))
    DrawBigWord(X, Y, Text, style, Scale, StepX, StepY, Centre, Direct);
}

void TDrawNumber::DrawBigWord(int32_t X, int32_t Y, std::string_view Text, int32_t Style, float Scale, int32_t StepX,
                              int32_t StepY, bool Centre, bool Direct) {
  if (Style < 1 || Style > 6) Style = 1;
  const bool upperGiven = WordStyles[static_cast<size_t>(Style)].UpperCase != 0;
  const int32_t n = static_cast<int32_t>(Text.size());
  // Centring goes by the steps, not the glyph widths: four letters with StepX 40 move left by 80.
  const int32_t shiftX = Centre ? n * StepX / 2 : 0, shiftY = Centre ? n * StepY / 2 : 0;
  // Drawn from the last letter to the first, so the first ends up on top.
  for (int32_t i = n - 1; i >= 0; --i) {
    const unsigned char c = static_cast<unsigned char>(Text[static_cast<size_t>(i)]);
    int32_t style, letter;
    // A letter of the other case is taken from the partner strip: 'A' in style 1 uses style 2, 'b'
    // in style 4 uses style 3.
    if (c >= 'A' && c <= 'Z') {
      style = upperGiven ? Style : Style + 1;
      letter = c - 'A';
    } else if (c >= 'a' && c <= 'z') {
      style = upperGiven ? Style - 1 : Style;
      letter = c - 'a';
    } else {
      // Other characters are not drawn but keep their place, because positions follow the index i;
      // a space therefore leaves a gap of one step.
      continue;
    }
    const TWordStyle& s = WordStyles[static_cast<size_t>(style)];
    const int32_t left = X + i * StepX - shiftX, top = Y + i * StepY - shiftY;
    const TRect dst{left, top, left + static_cast<int32_t>(base::Trunc(s.CellWidth * double{Scale})),
                    top + static_cast<int32_t>(base::Trunc(s.CellHeight * double{Scale}))};
    if (OnScreen(dst))
      DrawStripCell(pictures_, s.PicIndex, s.CellWidth, s.CellHeight, letter, dst,
                    Direct ? TCellPath::Stretched : TCellPath::ViaSurface);
  }
}

}  // namespace media
