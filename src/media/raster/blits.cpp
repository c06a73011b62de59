#include "media/raster/blits.h"

#include <algorithm>
#include <cstring>

#include "media/raster/blit_clip.h"
#include "media/raster/pixel_lanes.h"

namespace media {

bool Use565 = true;
uint16_t ColorKey = 0;

using namespace detail;

uint32_t MakeARGB(uint8_t A, uint8_t R, uint8_t G, uint8_t B) {
  return (uint32_t{A} << 24) | (uint32_t{R} << 16) | (uint32_t{G} << 8) | B;
}

uint32_t ColorToARGB(uint8_t A, TColor Color) {
  return MakeARGB(A, Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

namespace {

int LimitLevel(uint16_t level) { return std::min<int>(level, 256); }

// ---- per-row kernels ------------------------------------------------------

void CopyRow(uint16_t* d, const uint16_t* s, int64_t n) {
  std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
}

// Every group is merged through a select, key pixels or not: a branch that
// skips all-key groups mispredicts along sprite edges and costs more than the
// store of unchanged pixels it saves.
void KeyedRow(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key) {
#if MEDIA_RASTER_LANES
  const __m128i keyLanes = Splat(key);
#endif
  RunRow(
      n,
      [&]([[maybe_unused]] int64_t i) {
#if MEDIA_RASTER_LANES
        const __m128i sv = Load8(s + i);
        const __m128i isKey = _mm_cmpeq_epi16(sv, keyLanes);
        Store8(d + i, Select(isKey, Load8(d + i), sv));
#endif
      },
      [&](int64_t i) {
        if (s[i] != key) d[i] = s[i];
      });
}

// RGB565 to RGB555, dropping the lowest green bit.
inline uint16_t To555(uint16_t p) { return static_cast<uint16_t>((p & 0x1F) | ((p >> 6) << 5)); }

void Keyed555Row(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key555) {
#if MEDIA_RASTER_LANES
  const __m128i keyLanes = Splat(key555);
  const __m128i blue = Splat(0x1F);
#endif
  RunRow(
      n,
      [&]([[maybe_unused]] int64_t i) {
#if MEDIA_RASTER_LANES
        const __m128i sv = Load8(s + i);
        const __m128i t =
            _mm_or_si128(_mm_and_si128(sv, blue), _mm_slli_epi16(_mm_srli_epi16(sv, 6), 5));
        Store8(d + i, Select(_mm_cmpeq_epi16(t, keyLanes), Load8(d + i), t));
#endif
      },
      [&](int64_t i) {
        const uint16_t t = To555(s[i]);
        if (t != key555) d[i] = t;
      });
}

// Here a group of key pixels does skip the blend: the arithmetic outweighs a
// mispredicted branch.
template <class F>
void AlphaRow(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key, int level) {
#if MEDIA_RASTER_LANES
  const __m128i keyLanes = Splat(key), levelLanes = Splat(level), quarter = AlphaQuarters<F>(level);
#endif
  RunRow(
      n,
      [&]([[maybe_unused]] int64_t i) {
#if MEDIA_RASTER_LANES
        const __m128i sv = Load8(s + i);
        __m128i isKey;
        if (KeyLanes(sv, keyLanes, isKey) == AllLanes) return;
        const __m128i dv = Load8(d + i);
        Store8(d + i, Select(isKey, dv, AlphaLanes<F>(sv, dv, levelLanes, quarter)));
#endif
      },
      [&](int64_t i) {
        if (s[i] != key) d[i] = AlphaPixel<F>(s[i], d[i], level);
      });
}

// The additive rule: the source channel scaled by level / 32, saturated to
// its cap, added to the destination with the next lower destination channel
// entering as a carry.
template <class F>
uint16_t AdditivePixel(uint16_t s, uint16_t d, int level) {
  constexpr int greenCap = F::GreenMax == 63 ? 2047 : 1023;
  const Channels sc = Split<F>(s), dc = Split<F>(d);
  const int mr = std::min(sc.R * level, 1023);
  const int mg = std::min(sc.G * level, greenCap);
  const int mb = std::min(sc.B * level, 1023);
  const int r = F::GreenMax == 63 ? dc.R + ((2 * mr + dc.G) >> 6) : dc.R + ((mr + dc.G) >> 5);
  return Join<F>(std::min(31, r), std::min(F::GreenMax, dc.G + ((mg + dc.B) >> 5)),
                 std::min(31, dc.B + (mb >> 5)));
}

#if MEDIA_RASTER_LANES
template <class F>
__m128i AdditiveLanes(__m128i s, __m128i d, __m128i level) {
  constexpr int greenCap = F::GreenMax == 63 ? 2047 : 1023;
  const ChannelLanes sc = SplitLanes<F>(s), dc = SplitLanes<F>(d);
  const __m128i cap5 = Splat(1023), max5 = Splat(31);
  const __m128i mr = _mm_min_epi16(_mm_mullo_epi16(sc.R, level), cap5);
  const __m128i mg = _mm_min_epi16(_mm_mullo_epi16(sc.G, level), Splat(greenCap));
  const __m128i mb = _mm_min_epi16(_mm_mullo_epi16(sc.B, level), cap5);
  __m128i r;
  if constexpr (F::GreenMax == 63) {
    r = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(mr, mr), dc.G), 6);
  } else {
    r = _mm_srli_epi16(_mm_add_epi16(mr, dc.G), 5);
  }
  r = _mm_min_epi16(_mm_add_epi16(dc.R, r), max5);
  const __m128i g = _mm_min_epi16(
      _mm_add_epi16(dc.G, _mm_srli_epi16(_mm_add_epi16(mg, dc.B), 5)), Splat(F::GreenMax));
  const __m128i b = _mm_min_epi16(_mm_add_epi16(dc.B, _mm_srli_epi16(mb, 5)), max5);
  return JoinLanes<F>(r, g, b);
}
#endif

template <class F>
void AdditiveRow(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key, int level) {
#if MEDIA_RASTER_LANES
  const __m128i keyLanes = Splat(key), levelLanes = Splat(level);
#endif
  RunRow(
      n,
      [&]([[maybe_unused]] int64_t i) {
#if MEDIA_RASTER_LANES
        const __m128i sv = Load8(s + i);
        __m128i isKey;
        if (KeyLanes(sv, keyLanes, isKey) == AllLanes) return;
        const __m128i dv = Load8(d + i);
        Store8(d + i, Select(isKey, dv, AdditiveLanes<F>(sv, dv, levelLanes)));
#endif
      },
      [&](int64_t i) {
        if (s[i] != key) d[i] = AdditivePixel<F>(s[i], d[i], level);
      });
}

// Weights above 31 lie outside the contract; they count as 31.
inline int MaskWeight(uint8_t a) { return std::min<int>(a, 31); }

// 17/512 stands for 1/31 on five bits; the RGB565 green is blended on its
// top five bits and comes back with six (17/256).
template <class F>
uint16_t MaskPixel(uint16_t s, uint16_t d, int a) {
  const Channels sc = Split<F>(s), dc = Split<F>(d);
  const auto mix5 = [a](int sv, int dv) { return ((sv * a + dv * (31 - a)) * 17) >> 9; };
  const int g = F::GreenMax == 63 ? (((sc.G >> 1) * a + (dc.G >> 1) * (31 - a)) * 17) >> 8
                                  : mix5(sc.G, dc.G);
  return Join<F>(mix5(sc.R, dc.R), g, mix5(sc.B, dc.B));
}

#if MEDIA_RASTER_LANES
template <class F>
__m128i MaskLanes(__m128i s, __m128i d, __m128i a) {
  const ChannelLanes sc = SplitLanes<F>(s), dc = SplitLanes<F>(d);
  const __m128i inv = _mm_sub_epi16(Splat(31), a), seventeen = Splat(17);
  const auto weighted = [&](__m128i sv, __m128i dv) {
    return _mm_mullo_epi16(_mm_add_epi16(_mm_mullo_epi16(sv, a), _mm_mullo_epi16(dv, inv)),
                           seventeen);
  };
  __m128i g;
  if constexpr (F::GreenMax == 63) {
    g = _mm_srli_epi16(weighted(_mm_srli_epi16(sc.G, 1), _mm_srli_epi16(dc.G, 1)), 8);
  } else {
    g = _mm_srli_epi16(weighted(sc.G, dc.G), 9);
  }
  return JoinLanes<F>(_mm_srli_epi16(weighted(sc.R, dc.R), 9), g,
                      _mm_srli_epi16(weighted(sc.B, dc.B), 9));
}
#endif

template <class F>
void MaskRow(uint16_t* d, const uint16_t* s, const uint8_t* mask, int64_t n) {
  RunRow(
      n,
      [&]([[maybe_unused]] int64_t i) {
#if MEDIA_RASTER_LANES
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + i));
        const __m128i a = _mm_min_epi16(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()), Splat(31));
        Store8(d + i, MaskLanes<F>(Load8(s + i), Load8(d + i), a));
#endif
      },
      [&](int64_t i) { d[i] = MaskPixel<F>(s[i], d[i], MaskWeight(mask[i])); });
}

// ---- drivers --------------------------------------------------------------

// Runs row(dstRow, srcRow, width) over the unclipped block of SrcRect at (DstX, DstY).
template <class RowFn>
void UnclippedRows(uint16_t* Dst, const uint16_t* Src, int64_t DstPitch, int64_t SrcPitch,
                   int64_t DstX, int64_t DstY, const TRect& SrcRect, RowFn row) {
  const int64_t width = int64_t{SrcRect.Right} - SrcRect.Left;
  const int64_t height = int64_t{SrcRect.Bottom} - SrcRect.Top;
  if (width <= 0 || height <= 0) return;
  ForEachRow(PixelAt(Dst, DstPitch, DstX, DstY), DstPitch,
             PixelAt(Src, SrcPitch, SrcRect.Left, SrcRect.Top), SrcPitch, height,
             [&](uint16_t* d, const uint16_t* s) { row(d, s, width); });
}

// Runs row(dstRow, srcRow, width) over the part of SrcRect that lands
// inside the DstW x DstH destination.
template <class RowFn>
void ClippedRows(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src,
                 int64_t DstPitch, int64_t SrcPitch, int32_t X, int32_t Y,
                 const TRect& SrcRect, RowFn row) {
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, SrcRect);
  if (b.Empty()) return;
  ForEachRow(PixelAt(Dst, DstPitch, b.DstX, b.DstY), DstPitch,
             PixelAt(Src, SrcPitch, b.SrcLeft, b.SrcTop), SrcPitch, b.Height,
             [&](uint16_t* d, const uint16_t* s) { row(d, s, b.Width); });
}

}  // namespace

void CopyRect16(uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch,
                int32_t DstX, int32_t DstY, const TRect& SrcRect) {
  UnclippedRows(Dst, Src, DstPitch, SrcPitch, DstX, DstY, SrcRect, CopyRow);
}

void CopyRectKeyed16(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                     int32_t DstY, uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  UnclippedRows(Dst, Src, DstPitch, SrcPitch, DstX, DstY, SrcRect,
                [Key](uint16_t* d, const uint16_t* s, int64_t n) { KeyedRow(d, s, n, Key); });
}

void CopyRectKeyed555(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                      int32_t DstY, uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  const uint16_t key555 = To555(Key);
  UnclippedRows(Dst, Src, DstPitch, SrcPitch, DstX, DstY, SrcRect,
                [key555](uint16_t* d, const uint16_t* s, int64_t n) {
                  Keyed555Row(d, s, n, key555);
                });
}

void BlitCopy16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch,
                int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect) {
  ClippedRows(DstW, DstH, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect, CopyRow);
}

void BlitKeyed16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch,
                 int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect) {
  const uint16_t key = ColorKey;
  ClippedRows(DstW, DstH, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect,
              [key](uint16_t* d, const uint16_t* s, int64_t n) { KeyedRow(d, s, n, key); });
}

void BlitAlpha16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src, int32_t DstPitch,
                 int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect, uint16_t Level) {
  const uint16_t key = ColorKey;
  const int level = LimitLevel(Level);
  WithFormat(Use565, [&](auto format) {
    using F = decltype(format);
    ClippedRows(DstW, DstH, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect,
                [&](uint16_t* d, const uint16_t* s, int64_t n) {
                  AlphaRow<F>(d, s, n, key, level);
                });
  });
}

void BlitAdditive16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src,
                    int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                    uint16_t Level) {
  const uint16_t key = ColorKey;
  const int level = LimitLevel(Level);
  WithFormat(Use565, [&](auto format) {
    using F = decltype(format);
    ClippedRows(DstW, DstH, Dst, Src, DstPitch, SrcPitch, X, Y, SrcRect,
                [&](uint16_t* d, const uint16_t* s, int64_t n) {
                  AdditiveRow<F>(d, s, n, key, level);
                });
  });
}

void BlitMaskAlpha16(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint16_t* Src,
                     const uint8_t* Mask, int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y,
                     const TRect& SrcRect) {
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, SrcRect);
  if (b.Empty()) return;
  // The mask has one byte per source pixel: its rows are half as long in bytes.
  const int64_t maskPitch = SrcPitch / 2;
  const uint8_t* maskRow = Mask + b.SrcTop * maskPitch + b.SrcLeft;
  WithFormat(Use565, [&](auto format) {
    using F = decltype(format);
    int64_t y = 0;
    ForEachRow(PixelAt(Dst, DstPitch, b.DstX, b.DstY), DstPitch,
               PixelAt(Src, SrcPitch, b.SrcLeft, b.SrcTop), SrcPitch, b.Height,
               [&](uint16_t* d, const uint16_t* s) {
                 MaskRow<F>(d, s, maskRow + y++ * maskPitch, b.Width);
               });
  });
}

}  // namespace media
