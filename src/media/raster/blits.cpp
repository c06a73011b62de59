/*
 * Copies, keys and blends rectangles of 16-bit pixels between buffers, and finds the block of a
 * picture that differs from its key. The CopyRect functions use the coordinates as given, while
 * the Blit functions first cut the rectangle to the destination; neither checks it against the
 * source, so callers must keep it inside. What remains goes to a memory copy or to the row and
 * block kernels that Rows() supplies. ColorKey, Use565 and RasterTrace are process-wide and read
 * during each call that uses them, so they must be set beforehand. InkedBounds yields the kind of
 * block that BlitKeyedInked16 takes, letting a picture be stored and drawn without its blank
 * margins.
 */
#include "media/raster/blits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "media/raster/blit_clip.h"
#include "media/raster/pixel_rules.h"
#include "media/raster/raster_trace.h"
#include "media/raster/row_kernels.h"

#if defined(__x86_64__)
#include <emmintrin.h>
// SSE2 belongs to the x86-64 baseline, so no run-time check of the processor is needed.
#define MEDIA_INKED_SSE2 1
#else
#define MEDIA_INKED_SSE2 0
#endif

namespace media {

bool Use565 = true;
uint16_t ColorKey = 0;

using detail::ClippedBlock;
using detail::ClipToDestination;
using detail::ForEachRow;
using detail::PixelAt;
using detail::Rows;
using detail::To555;

uint32_t MakeARGB(uint8_t A, uint8_t R, uint8_t G, uint8_t B) {
  // Widened before shifting, because a uint8_t promotes to int and an A of 128 or more would reach
  // its sign bit. A = 0x80, R = 0x12, G = 0x34, B = 0x56 gives 0x80123456.
  return (uint32_t{A} << 24) | (uint32_t{R} << 16) | (uint32_t{G} << 8) | B;
}

uint32_t ColorToARGB(uint8_t A, TColor Color) {
  // Red is the lowest byte of a TColor, so the order is reversed: A = 0xFF with 0x112233 gives
  // 0xFF332211.
  return MakeARGB(A, Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

namespace {

// Out of line: the calls pay only the test of the pointer while no one traces.
[[gnu::cold, gnu::noinline]] void Note(const TRasterCall& call) { RasterTrace->Note(call); }

// The kernels get a level of at most 256: 300 becomes 256.
int LimitLevel(uint16_t level) { return std::min<int>(level, 256); }

void CopyRow(uint16_t* d, const uint16_t* s, int64_t n) {
  // memmove, since source and destination may overlap within a row.
  std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
}

// ---- drivers --------------------------------------------------------------

// Copies a block row by row, or with one move when both sides are whole
// packed rows of the same pitch that do not overlap (an overlapping copy keeps
// its row order).
void CopyBlock(uint16_t* d, int64_t dstPitch, const uint16_t* s, int64_t srcPitch, int64_t width, int64_t height) {
  const int64_t rowBytes = width * int64_t{sizeof(uint16_t)};
  // Addresses are compared as integers, because ordering pointers into unrelated buffers with < is
  // unspecified.
  const auto at = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  const uint64_t bytes = static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height);
  // Four pixels by three rows with both pitches 8 go as one 24-byte move. With a larger pitch the
  // bytes between rows are not part of the block, so it is copied by rows and they stay untouched.
  if (dstPitch == rowBytes && srcPitch == rowBytes && (at(d) + bytes <= at(s) || at(s) + bytes <= at(d))) {
    std::memcpy(d, s, bytes);
    return;
  }
  ForEachRow(d, dstPitch, s, srcPitch, height, [&](uint16_t* dr, const uint16_t* sr) { CopyRow(dr, sr, width); });
}

// Runs row(dstRow, srcRow, width) over the unclipped block of SrcRect at (DstX, DstY).
template <class RowFn>
void UnclippedRows(uint16_t* Dst, const uint16_t* Src, int64_t DstPitch, int64_t SrcPitch, int64_t DstX, int64_t DstY,
                   const TRect& SrcRect, RowFn row) {
  // Widened before subtracting, so extreme rectangle edges cannot overflow.
  const int64_t width = int64_t{SrcRect.Right} - SrcRect.Left;
  const int64_t height = int64_t{SrcRect.Bottom} - SrcRect.Top;
  if (width <= 0 || height <= 0) return;
  ForEachRow(PixelAt(Dst, DstPitch, DstX, DstY), DstPitch, PixelAt(Src, SrcPitch, SrcRect.Left, SrcRect.Top), SrcPitch,
             height, [&](uint16_t* d, const uint16_t* s) { row(d, s, width); });
}

// Runs row(dstRow, srcRow, width) over the part of SrcRect that lands
// inside the DstW x DstH destination.
template <class RowFn>
void ClippedRows(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int64_t DstPitch, int64_t SrcPitch,
                 int32_t X, int32_t Y, const TRect& SrcRect, RowFn row) {
  // Clipping moves the source start along with the destination start, so the visible pixels keep
  // their places.
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, SrcRect);
  if (b.Empty()) return;
  ForEachRow(PixelAt(Dst, DstPitch, b.DstX, b.DstY), DstPitch, PixelAt(Src, SrcPitch, b.SrcLeft, b.SrcTop), SrcPitch,
             b.Height, [&](uint16_t* d, const uint16_t* s) { row(d, s, b.Width); });
}

}  // namespace

void CopyRect16(uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch, int32_t DstX, int32_t DstY,
                const TRect& SrcRect) {
  // Noted before the size test, here and in the other traced functions, so a trace also holds
  // calls that draw nothing.
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::CopyRect,
          .Dst = Dst,
          .Src = Src,
          .DstPitch = DstPitch,
          .SrcPitch = SrcPitch,
          .X = DstX,
          .Y = DstY,
          .SrcRect = SrcRect});
  const int64_t width = int64_t{SrcRect.Right} - SrcRect.Left;
  const int64_t height = int64_t{SrcRect.Bottom} - SrcRect.Top;
  if (width <= 0 || height <= 0) return;
  // Nothing is clipped: the caller must ensure the block lies inside both buffers.
  CopyBlock(PixelAt(Dst, DstPitch, DstX, DstY), DstPitch, PixelAt(Src, SrcPitch, SrcRect.Left, SrcRect.Top), SrcPitch,
            width, height);
}

// Source comes before destination here, for the pointers and the pitches alike, the reverse of
// CopyRect16. The key is the caller's, not ColorKey.
void CopyRectKeyed16(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY, uint16_t Key,
                     int32_t SrcPitch, int32_t DstPitch) {
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::CopyRectKeyed,
          .Key = Key,
          .Dst = Dst,
          .Src = Src,
          .DstPitch = DstPitch,
          .SrcPitch = SrcPitch,
          .X = DstX,
          .Y = DstY,
          .SrcRect = SrcRect});
  const int64_t width = int64_t{SrcRect.Right} - SrcRect.Left;
  const int64_t height = int64_t{SrcRect.Bottom} - SrcRect.Top;
  if (width <= 0 || height <= 0) return;
  Rows().KeyedBlock(PixelAt(Dst, DstPitch, DstX, DstY), DstPitch, PixelAt(Src, SrcPitch, SrcRect.Left, SrcRect.Top),
                    SrcPitch, width, height, Key);
}

void CopyRectKeyed555(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                      uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::CopyRectKeyed555,
          .Key = Key,
          .Dst = Dst,
          .Src = Src,
          .DstPitch = DstPitch,
          .SrcPitch = SrcPitch,
          .X = DstX,
          .Y = DstY,
          .SrcRect = SrcRect});
  // The key is converted once per call, and each row gets the 555 form.
  const uint16_t key555 = To555(Key);
  UnclippedRows(
      Dst, Src, DstPitch, SrcPitch, DstX, DstY, SrcRect,
      [key555, keyed = Rows().Keyed555](uint16_t* d, const uint16_t* s, int64_t n) { keyed(d, s, n, key555); });
}

void BlitCopy16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                int32_t X, int32_t Y, const TRect& SrcRect) {
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::BlitCopy,
          .Dst = Dst,
          .Src = Src,
          .DstW = DstW,
          .DstH = DstH,
          .DstPitch = DstPitch,
          .SrcPitch = SrcPitch,
          .X = X,
          .Y = Y,
          .SrcRect = SrcRect});
  // A 30 x 20 rectangle from source (0, 0) at X = -10, Y = 5 on a 100 x 100 destination becomes
  // source column 10, destination (0, 5), size 20 x 20.
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, SrcRect);
  if (b.Empty()) return;
  CopyBlock(PixelAt(Dst, DstPitch, b.DstX, b.DstY), DstPitch, PixelAt(Src, SrcPitch, b.SrcLeft, b.SrcTop), SrcPitch,
            b.Width, b.Height);
}

void BlitKeyed16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                 int32_t X, int32_t Y, const TRect& SrcRect) {
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::BlitKeyed,
          .Key = ColorKey,
          .Dst = Dst,
          .Src = Src,
          .DstW = DstW,
          .DstH = DstH,
          .DstPitch = DstPitch,
          .SrcPitch = SrcPitch,
          .X = X,
          .Y = Y,
          .SrcRect = SrcRect});
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, SrcRect);
  if (b.Empty()) return;
  // The key is the global one at the time of the call, unlike CopyRectKeyed16.
  Rows().KeyedBlock(PixelAt(Dst, DstPitch, b.DstX, b.DstY), DstPitch, PixelAt(Src, SrcPitch, b.SrcLeft, b.SrcTop),
                    SrcPitch, b.Width, b.Height, ColorKey);
}

namespace {

// Four pixels at p, each the key's bits flipped: 0 where all four are the
// key; pixel i in bits 16i to 16i + 15.
static_assert(std::endian::native == std::endian::little);
uint64_t InkOfFour(const uint16_t* p, uint16_t key) {
  uint64_t v;
  // memcpy, because p need not be aligned to 8 bytes.
  std::memcpy(&v, p, sizeof v);
  // The product repeats the key in all four lanes, without carries: 0x1234 becomes
  // 0x1234123412341234.
  return v ^ (0x0001000100010001ull * key);
}

// The first pixel of row[from, to) other than key, else to.
int32_t FirstInked(const uint16_t* row, int32_t from, int32_t to, uint16_t key) {
  int32_t x = from;
  for (; x + 4 <= to; x += 4) {
    // The lowest set bit lies in the first inked pixel. With key 0 and pixels 0, 0, 5, 0 it is bit
    // 32, and 32 / 16 gives pixel 2.
    if (const uint64_t v = InkOfFour(row + x, key)) return x + std::countr_zero(v) / 16;
  }
  // Up to three pixels are left; testing them singly avoids reading past to.
  for (; x < to; ++x) {
    if (row[x] != key) return x;
  }
  return to;
}

// One past the last pixel of row[from, to) other than key, else from.
int32_t LastInked(const uint16_t* row, int32_t from, int32_t to, uint16_t key) {
  int32_t x = to;
  for (; x - 4 >= from; x -= 4) {
    // Counted from the top, the first set bit lies in the last inked pixel. Pixels 0, 0, 5, 0 with
    // key 0 have 29 leading zeros, 29 / 16 = 1, so the result is x - 1, one past pixel 2.
    if (const uint64_t v = InkOfFour(row + x - 4, key)) return x - std::countl_zero(v) / 16;
  }
  // The leftover pixels are at the low end here, since the groups were taken from the right.
  for (; x > from; --x) {
    if (row[x - 1] != key) return x;
  }
  return from;
}

#if MEDIA_INKED_SSE2
// The inked block of a picture G x 8 pixels wide or, with Tail, G - 1 groups
// and a last one overlapping them that ends at W, found in one pass: a row's
// pixels (the key's bits flipped) ORed together tell whether it holds ink,
// and the same ORed down the rows, in registers, tell which columns do.
template <int G, bool Tail>
TRect InkedGroups(const uint16_t* Pixels, int32_t W, int32_t H, int32_t Pitch, uint16_t Key) {
  const __m128i key = _mm_set1_epi16(static_cast<short>(Key)), zero = _mm_setzero_si128();
  __m128i columns[G];
  for (int g = 0; g < G; ++g) columns[g] = zero;
  int32_t top = -1, bottom = 0;
  for (int32_t y = 0; y < H; ++y) {
    const uint16_t* row = PixelAt(Pixels, Pitch, 0, y);
    __m128i any = zero;
    for (int g = 0; g < G; ++g) {
      // For W = 20 the groups start at 0, 8 and 12. Starting the last at 16 would read four pixels
      // past the row; the columns read twice do no harm, as ORing the same ink again changes
      // nothing.
      const int32_t at = Tail && g == G - 1 ? W - 8 : 8 * g;
      const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at)), key);
      any = _mm_or_si128(any, v);
      columns[g] = _mm_or_si128(columns[g], v);
    }
    // The mask is 0xFFFF only when all eight lanes are zero, that is, when the row is nothing but
    // key.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, zero)) != 0xFFFF) {
      // top is set once, by the first row with ink, while bottom moves on with each later one.
      if (top < 0) top = y;
      bottom = y + 1;
    }
  }
  if (top < 0) return {};
  int32_t left = W, right = 0;
  for (int g = 0; g < G; ++g) {
    const int32_t at = Tail && g == G - 1 ? W - 8 : 8 * g;
    // One bit a byte where a column holds ink; two bytes a column.
    const auto inked = static_cast<uint32_t>(~_mm_movemask_epi8(_mm_cmpeq_epi16(columns[g], zero)) & 0xFFFF);
    // A group without ink must be skipped: countr_zero of 0 is 32, which would put left at column
    // 16 of the group even if the ink starts further right.
    if (inked == 0) continue;
    // Ink in columns 2 and 5 of a group gives 0x0C30: four trailing zero bits, halved, make the
    // left edge at + 2.
    left = std::min(left, at + std::countr_zero(inked) / 2);
    // The shift brings the 16 mask bits to the top of the word. 0x0C30 then has four leading
    // zeros, so right is at + 8 - 2 = at + 6, one past column 5.
    right = std::max(right, at + 8 - std::countl_zero(inked << 16) / 2);
  }
  return {left, top, right, bottom};
}

template <int G>
TRect InkedGroupsOf(const uint16_t* Pixels, int32_t W, int32_t H, int32_t Pitch, uint16_t Key) {
  // G must be W / 8 rounded up. A width that is a multiple of 8 needs no overlapping last group.
  return W % 8 == 0 ? InkedGroups<G, false>(Pixels, W, H, Pitch, Key) : InkedGroups<G, true>(Pixels, W, H, Pitch, Key);
}

using TInkedScan = TRect (*)(const uint16_t*, int32_t, int32_t, int32_t, uint16_t);
template <std::size_t... G>
constexpr std::array<TInkedScan, sizeof...(G)> InkedScans(std::index_sequence<G...>) {
  // Entry i holds the scan for i + 1 groups, so the index is the group count less one.
  return {&InkedGroupsOf<static_cast<int>(G) + 1>...};
}
// By the groups of 8 pixels a row needs, 1 to 8.
constexpr auto kInkedScans = InkedScans(std::make_index_sequence<8>{});
#endif

}  // namespace

// Where SSE2 is built in, widths 8 to 64 use the table: W = 20 gives (20 + 7) / 8 - 1 = 2, the
// scan for three groups. Narrower pictures cannot fill one 8-pixel load, and wider ones have no
// table entry, so both take the row search below, as does an H of 0 or less, which yields the
// empty block.
TRect InkedBounds(const uint16_t* Pixels, int32_t W, int32_t H, int32_t Pitch, uint16_t Key) {
#if MEDIA_INKED_SSE2
  // A figure's width: its columns' ink fits in registers.
  if (W >= 8 && W <= 64 && H > 0)
    return kInkedScans[static_cast<std::size_t>((W + 7) / 8 - 1)](Pixels, W, H, Pitch, Key);
#endif
  // left starts at W and right at 0, so the first row with ink sets both.
  int32_t top = -1, bottom = 0, left = W, right = 0;
  for (int32_t y = 0; y < H; ++y) {
    const uint16_t* row = PixelAt(Pixels, Pitch, 0, y);
    const int32_t first = FirstInked(row, 0, W, Key);
    // W means the row holds no ink, and it must not move any edge.
    if (first == W) continue;
    if (top < 0) top = y;
    bottom = y + 1;
    // With right = 10 and first = 3, the search for the last ink looks at columns 10 and up, and
    // returns 10 if it finds none, so right never shrinks.
    left = std::min(left, first);
    // Only ink past the block found so far widens it.
    right = LastInked(row, std::max(right, first), W, Key);
  }
  if (top < 0) return {};
  return {left, top, right, bottom};
}

// InkedPixels starts at the block's top-left pixel, not the picture's. W and H serve only the
// trace record; the drawing depends on Inked alone.
void BlitKeyedInked16(int32_t DstW, int32_t DstH, uint16_t* Dst, int32_t DstPitch, const uint16_t* InkedPixels,
                      int32_t InkedPitch, int32_t X, int32_t Y, int32_t W, int32_t H, const TRect& Inked) {
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::BlitKeyed,
          .Key = ColorKey,
          .Dst = Dst,
          .Src = InkedPixels,
          .DstW = DstW,
          .DstH = DstH,
          .DstPitch = DstPitch,
          .SrcPitch = 2 * W,
          .X = X,
          .Y = Y,
          .SrcRect = {0, 0, W, H}});
  const int64_t inkedW = int64_t{Inked.Right} - Inked.Left, inkedH = int64_t{Inked.Bottom} - Inked.Top;
  // The {0, 0, 0, 0} that InkedBounds returns for a blank picture ends here.
  if (inkedW <= 0 || inkedH <= 0) return;
  // The block's offset goes into the destination position and the source rectangle starts at 0. A
  // picture at (100, 50) with Inked {4, 2, 10, 8} draws 6 x 6 pixels at (104, 52).
  const ClippedBlock b = ClipToDestination(DstW, DstH, int64_t{X} + Inked.Left, int64_t{Y} + Inked.Top,
                                           TRect{0, 0, int32_t(inkedW), int32_t(inkedH)});
  if (b.Empty()) return;
  Rows().KeyedBlock(PixelAt(Dst, DstPitch, b.DstX, b.DstY), DstPitch,
                    PixelAt(InkedPixels, InkedPitch, b.SrcLeft, b.SrcTop), InkedPitch, b.Width, b.Height, ColorKey);
}

void BlitAlpha16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                 int32_t X, int32_t Y, const TRect& SrcRect, uint16_t Level) {
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::BlitAlpha,
          .Key = ColorKey,
          .Level = Level,
          .Dst = Dst,
          .Src = Src,
          .DstW = DstW,
          .DstH = DstH,
          .DstPitch = DstPitch,
          .SrcPitch = SrcPitch,
          .X = X,
          .Y = Y,
          .SrcRect = SrcRect});
  // Key, level and kernel are fetched once, so every row of the call uses the same ones.
  const uint16_t key = ColorKey;
  const int level = LimitLevel(Level);
  // The flag serves as index: entry 0 is for RGB555, entry 1 for RGB565.
  const auto alpha = Rows().Alpha[Use565];
  ClippedRows(DstW, DstH, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect,
              [&](uint16_t* d, const uint16_t* s, int64_t n) { alpha(d, s, n, key, level); });
}

// Clips and limits the level as BlitAlpha16 does; the difference is the row kernel.
void BlitAdditive16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                    int32_t X, int32_t Y, const TRect& SrcRect, uint16_t Level) {
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::BlitAdditive,
          .Key = ColorKey,
          .Level = Level,
          .Dst = Dst,
          .Src = Src,
          .DstW = DstW,
          .DstH = DstH,
          .DstPitch = DstPitch,
          .SrcPitch = SrcPitch,
          .X = X,
          .Y = Y,
          .SrcRect = SrcRect});
  const uint16_t key = ColorKey;
  const int level = LimitLevel(Level);
  const auto additive = Rows().Additive[Use565];
  ClippedRows(DstW, DstH, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect,
              [&](uint16_t* d, const uint16_t* s, int64_t n) { additive(d, s, n, key, level); });
}

void BlitMaskAlpha16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, const uint8_t* Mask,
                     int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect) {
  if (RasterTrace) [[unlikely]]
    Note({.Op = TRasterOp::BlitMaskAlpha,
          .Dst = Dst,
          .Src = Src,
          .DstW = DstW,
          .DstH = DstH,
          .DstPitch = DstPitch,
          .SrcPitch = SrcPitch,
          .X = X,
          .Y = Y,
          .SrcRect = SrcRect});
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, SrcRect);
  if (b.Empty()) return;
  // The mask has one byte per source pixel: its rows are half as long in bytes.
  const int64_t maskPitch = SrcPitch / 2;
  // The mask is laid out like the whole source, including any padding at the row ends, so it
  // starts at the same clipped pixel. With SrcPitch 128, SrcTop 2 and SrcLeft 5 the offset is 2 *
  // 64 + 5 = 133.
  const uint8_t* maskRow = Mask + b.SrcTop * maskPitch + b.SrcLeft;
  const auto mask = Rows().Mask[Use565];
  // ForEachRow hands over just the two pixel rows, so the mask row is counted here. That relies on
  // the rows being visited once each, from the top down.
  int64_t y = 0;
  ForEachRow(PixelAt(Dst, DstPitch, b.DstX, b.DstY), DstPitch, PixelAt(Src, SrcPitch, b.SrcLeft, b.SrcTop), SrcPitch,
             b.Height, [&](uint16_t* d, const uint16_t* s) { mask(d, s, maskRow + y++ * maskPitch, b.Width); });
}

}  // namespace media
