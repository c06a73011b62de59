/*
 * Paints solid colours, blends, half tints, outlines and lines into 16-bit pixel buffers. Each
 * entry point limits its area to the buffer, turns the colour into a pixel or channels, and then
 * writes directly or through a row kernel taken from Rows(). The globals Use565 and ColorKey are
 * read at the time of the call, so they must already match the buffer. Only FillRectRaw16 and
 * FillRectAlpha16 report to RasterTrace, and they do so before clipping.
 */
#include "media/raster/fills.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "media/raster/blit_clip.h"
#include "media/raster/blits.h"
#include "media/raster/pixel_rules.h"
#include "media/raster/raster_trace.h"
#include "media/raster/row_kernels.h"

namespace media {

using detail::ByteOffset;
using detail::Channels;
using detail::ClippedBlock;
using detail::ClipToDestination;
using detail::PixelAt;
using detail::Rows;

namespace {

// Out of line: the calls pay only the test of the pointer while no one traces.
[[gnu::cold, gnu::noinline]] void FillsNote(const TRasterCall& call) { RasterTrace->Note(call); }

// The widest row FillRectRaw16 addresses.
constexpr int64_t MaxRawRow = 16384;

// Channels must be 0..255, since a larger value would spill into its neighbour. For example 255,
// 128, 8 gives 31, 32, 1, packed as 0xFC01.
uint16_t Pixel565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

uint16_t Pixel555(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// A TColor as a pixel of the current format; the RGB555 form is derived from
// the RGB565 one.
uint16_t ColorPixel(TColor color) {
  // TColor keeps red in its lowest byte, so 0x0000FF is pure red and becomes 0xF800.
  const uint16_t p = Pixel565(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  // The mask drops the lowest green bit, then red and the other five green bits move down by one
  // while blue stays: 0xF800 becomes 0x7C00.
  return Use565 ? p : static_cast<uint16_t>(((p & 0xFFC0) >> 1) | (p & 0x1F));
}

void Normalise(TRect& r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
}

// Inclusive pixel ranges of a packed W x H buffer.
struct Span {
  int64_t First, Last;
  // First equal to Last is one pixel, not an empty range.
  bool Empty() const { return Last < First; }
};

// A range wholly outside comes back empty instead of being moved to the edge: 12..20 in a size of
// 10 gives 12..9, and -8..-1 gives 0..-1.
Span Clamp(int64_t first, int64_t last, int64_t size) {
  return {std::max<int64_t>(first, 0), std::min<int64_t>(last, size - 1)};
}

uint16_t* PackedRow(uint16_t* buffer, int32_t w, int64_t y) { return buffer + y * int64_t{w}; }

// Writes p into the block cols x rows of a packed buffer; both already clamped.
void FillBlock(uint16_t* buffer, int32_t w, Span cols, Span rows, uint16_t p) {
  // An empty range is reversed, and std::fill must not be given an end before its start.
  if (cols.Empty() || rows.Empty()) return;
  for (int64_t y = rows.First; y <= rows.Last; ++y) {
    std::fill(PackedRow(buffer, w, y) + cols.First, PackedRow(buffer, w, y) + cols.Last + 1, p);
  }
}

// Tints each row halfway toward c, so tinting the same area twice moves it further. Green in c has
// six bits in both formats; the kernel for RGB555 allows for that. With a tint green of 40, an
// RGB565 green of 20 becomes 30 and an RGB555 green of 10 becomes 15.
void FillHalf(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, Channels c) {
  Normalise(Rect);
  const Span cols = Clamp(Rect.Left, Rect.Right, W), rows = Clamp(Rect.Top, Rect.Bottom, H);
  if (cols.Empty() || rows.Empty()) return;
  const auto half = Rows().Half[Use565];
  for (int64_t y = rows.First; y <= rows.Last; ++y) {
    half(PackedRow(Buffer, W, y) + cols.First, cols.Last - cols.First + 1, c.R, c.G, c.B);
  }
}

}  // namespace

// Value is stored as it stands, so the caller must have packed it for the buffer's format.
void FillRectRaw16(int32_t DstW, int32_t DstH, uint16_t* Dst, int32_t DstPitch, uint16_t Value, int32_t X, int32_t Y,
                   const TRect& Area) {
  if (RasterTrace) [[unlikely]]
    FillsNote({.Op = TRasterOp::FillRaw,
               .Key = Value,
               .Dst = Dst,
               .DstW = DstW,
               .DstH = DstH,
               .DstPitch = DstPitch,
               .X = X,
               .Y = Y,
               .SrcRect = Area});
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, Area);
  if (b.Empty()) return;
  uint16_t* row = PixelAt(Dst, DstPitch, b.DstX, b.DstY);
  // The limit applies to the clipped width. A wider row gets its first 16384 pixels written before
  // the throw, and the rows below it stay untouched.
  if (b.Width > MaxRawRow) {
    std::fill_n(row, MaxRawRow, Value);
    throw RangeFault("FillRectRaw16: row of " + std::to_string(b.Width) + " pixels");
  }
  for (int64_t y = 0; y < b.Height; ++y) {
    // The pitch counts bytes, hence ByteOffset rather than pointer arithmetic on pixels.
    std::fill_n(ByteOffset(row, y * DstPitch), b.Width, Value);
  }
}

void FillRectAlpha16(int32_t DstW, int32_t DstH, uint16_t* Dst, int32_t DstPitch, int32_t X, int32_t Y, int32_t W,
                     int32_t H, uint32_t Color, bool KeepKey) {
  if (RasterTrace) [[unlikely]]
    FillsNote({.Op = TRasterOp::FillAlpha,
               .Flag = KeepKey,
               .Key = ColorKey,
               .Color = Color,
               .Dst = Dst,
               .DstW = DstW,
               .DstH = DstH,
               .DstPitch = DstPitch,
               .X = X,
               .Y = Y,
               .SrcRect = TRect{0, 0, W, H}});
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, TRect{0, 0, W, H});
  if (b.Empty()) return;
  // Color is laid out as level, red, green, blue from the top byte down, the reverse channel order
  // of TColor. 0x80FF0000 means red at level 128; the level never exceeds 255.
  const int level = static_cast<int>(Color >> 24);
  const uint32_t r = (Color >> 16) & 0xFF, g = (Color >> 8) & 0xFF, bl = Color & 0xFF;
  const uint16_t key = ColorKey;
  const uint16_t color = Use565 ? Pixel565(r, g, bl) : Pixel555(r, g, bl);
  const auto fill = Rows().AlphaFill[Use565];
  uint16_t* row = PixelAt(Dst, DstPitch, b.DstX, b.DstY);
  for (int64_t y = 0; y < b.Height; ++y) fill(ByteOffset(row, y * DstPitch), b.Width, color, level, KeepKey, key);
}

void FillRect16(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, TColor Color) {
  Normalise(Rect);
  // A rejected rectangle has still been normalised for the caller.
  if (Rect.Left >= W || Rect.Right < 0 || Rect.Top >= H || Rect.Bottom < 0) return;
  FillBlock(Buffer, W, Clamp(Rect.Left, Rect.Right, W), Clamp(Rect.Top, Rect.Bottom, H), ColorPixel(Color));
}

// The colour is cut to five, six and five bits whatever Use565 says, as FillHalf expects: a green
// of 255 becomes 63.
void FillRectHalf16(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, TColor Color) {
  FillHalf(W, H, Buffer, Rect,
           {static_cast<int>((Color & 0xFF) >> 3), static_cast<int>(((Color >> 8) & 0xFF) >> 2),
            static_cast<int>(((Color >> 16) & 0xFF) >> 3)});
}

// Color is read as RGB565 even when the buffer holds RGB555.
void FillRectHalfRaw16(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, uint16_t Color) {
  FillHalf(W, H, Buffer, Rect, {Color >> 11, (Color >> 5) & 63, Color & 31});
}

void DrawFrameRect16(int32_t W, int32_t H, uint16_t* Buffer, TRect& Rect, TColor Color, uint16_t Thickness) {
  // The rejection test looks at the rectangle as passed, before it is normalised.
  if (Rect.Right < 0 || Rect.Left >= W || Rect.Bottom < 0 || Rect.Top >= H) return;
  Normalise(Rect);
  const uint16_t p = ColorPixel(Color);
  // Widened to 64 bits so that adding the thickness to an edge near the 32-bit limit cannot
  // overflow.
  const int64_t t = Thickness, left = Rect.Left, top = Rect.Top, right = Rect.Right, bottom = Rect.Bottom;
  const auto band = [&](Span rows, Span cols) {
    // A thickness of 0 ends here, since each band then stops one pixel before it starts.
    if (rows.Empty() || cols.Empty()) return;
    if (rows.Last < 0 || rows.First >= H || cols.First >= W || cols.Last < 0) return;
    FillBlock(Buffer, W, Clamp(cols.First, cols.Last, W), Clamp(rows.First, rows.Last, H), p);
  };
  // Each band is held inside the rectangle, so a thick frame becomes a solid block: top 10, bottom
  // 12 and thickness 5 give rows 10..12. Corners are written twice with the same pixel.
  band({top, std::min(top + t - 1, bottom)}, {left, right});
  band({std::max(bottom - t + 1, top), bottom}, {left, right});
  band({top, bottom}, {left, std::min(left + t - 1, right)});
  band({top, bottom}, {std::max(right - t + 1, left), right});
}

void DrawHLine16(int32_t W, int32_t H, uint16_t* Buffer, int32_t X, int32_t Y, int32_t Length, TColor Color) {
  if (Y < 0 || Y >= H) return;
  // Length counts pixels, so X -3 with Length 5 covers -3..1 and paints 0..1. Zero or negative
  // lengths paint nothing.
  FillBlock(Buffer, W, Clamp(X, int64_t{X} + Length - 1, W), {Y, Y}, ColorPixel(Color));
}

void DrawVLine16(int32_t W, int32_t H, uint16_t* Buffer, int32_t X, int32_t Y, int32_t Length, TColor Color) {
  // The column is not clamped below, and one outside the width would land in a neighbouring row.
  if (X < 0 || X >= W) return;
  FillBlock(Buffer, W, {X, X}, Clamp(Y, int64_t{Y} + Length - 1, H), ColorPixel(Color));
}

// A pen line as the canvas draws it: every pixel from the first point on, the
// last point left out. Pixels off the buffer are skipped; a line longer than
// any map is not drawn at all rather than walked pixel by pixel.
void DrawLine16(int32_t W, int32_t H, uint16_t* Buffer, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor Color) {
  constexpr int64_t kLongest = 32768;
  const int64_t dx = std::llabs(int64_t{X2} - X1), dy = std::llabs(int64_t{Y2} - Y1);
  if (dx > kLongest || dy > kLongest) return;
  // This compares bounding boxes only. A slanted line can pass it and still miss the buffer, so
  // the loop tests each pixel too.
  if (std::max(X1, X2) < 0 || std::min(X1, X2) >= W || std::max(Y1, Y2) < 0 || std::min(Y1, Y2) >= H) return;
  const uint16_t pixel = ColorPixel(Color);
  const int64_t sx = X1 < X2 ? 1 : -1, sy = Y1 < Y2 ? 1 : -1;
  // err weighs steps in x against steps in y. From (0, 0) to (3, 1) it starts at 2 and the loop
  // paints (0, 0), (1, 0) and (2, 1). Equal end points paint nothing.
  int64_t x = X1, y = Y1, err = dx - dy;
  while (x != X2 || y != Y2) {
    if (x >= 0 && x < W && y >= 0 && y < H) Buffer[y * W + x] = pixel;
    // Taken once before either step, so both tests judge the same error and a diagonal step can
    // move x and y together.
    const int64_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

void DrawPenLine16(int32_t W, int32_t H, uint16_t* Buffer, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor Color,
                   int32_t Width) {
  DrawLine16(W, H, Buffer, X1, Y1, X2, Y2, Color);
  // Any width from 2 up adds just one line. A coordinate at INT32_MAX could not be moved by one
  // without overflow, so only the first line is drawn then.
  if (Width < 2 || std::max({X1, X2, Y1, Y2}) == INT32_MAX) return;
  // An exact diagonal counts as flat, so its second line goes below.
  const bool flat = std::llabs(int64_t{X2} - X1) >= std::llabs(int64_t{Y2} - Y1);
  const int32_t ox = flat ? 0 : 1, oy = flat ? 1 : 0;
  DrawLine16(W, H, Buffer, X1 + ox, Y1 + oy, X2 + ox, Y2 + oy, Color);
}

}  // namespace media
