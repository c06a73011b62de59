#pragma once
// Channel arithmetic on 16-bit pixels, one pixel at a time and eight at a time
// in SSE2 lanes. Both forms give the same bits; the lane form carries whole
// groups of a row and the pixel form the rest, so nothing past a row's last
// pixel is ever read or written.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define MEDIA_RASTER_LANES 1
#else
#define MEDIA_RASTER_LANES 0
#endif

namespace media::detail {

struct Rgb565 {
  static constexpr int RedShift = 11;
  static constexpr int GreenMax = 63;
};
struct Rgb555 {
  static constexpr int RedShift = 10;
  static constexpr int GreenMax = 31;
};

struct Channels {
  int R, G, B;
};

template <class F>
inline Channels Split(uint16_t p) {
  return {(p >> F::RedShift) & 31, (p >> 5) & F::GreenMax, p & 31};
}

template <class F>
inline uint16_t Join(int r, int g, int b) {
  return static_cast<uint16_t>((r << F::RedShift) | (g << 5) | b);
}

// The blend of a source channel over a destination channel at level 0..256.
// The bias 64 keeps the product positive and inside 16 bits.
inline int AlphaChannel(int s, int d, int level) {
  return d + (((s - d + 64) * level) >> 8) - (level >> 2);
}

template <class F>
inline uint16_t AlphaPixel(uint16_t s, uint16_t d, int level) {
  const Channels sc = Split<F>(s), dc = Split<F>(d);
  return Join<F>(AlphaChannel(sc.R, dc.R, level), AlphaChannel(sc.G, dc.G, level),
                 AlphaChannel(sc.B, dc.B, level));
}

// Processes n pixels: group(i) for each whole group of eight starting at i,
// then pixel(i) for the remaining ones.
template <class GroupFn, class PixelFn>
inline void RunRow(int64_t n, GroupFn group, PixelFn pixel) {
  int64_t i = 0;
#if MEDIA_RASTER_LANES
  for (; i + 8 <= n; i += 8) group(i);
#else
  (void)group;
#endif
  for (; i < n; ++i) pixel(i);
}

#if MEDIA_RASTER_LANES

inline __m128i Load8(const uint16_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store8(uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Splat(int v) { return _mm_set1_epi16(static_cast<short>(v)); }

// Lanes where keep is all ones take old, the others take fresh.
inline __m128i Select(__m128i keep, __m128i old, __m128i fresh) {
  return _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, fresh));
}

// Bit mask over the eight lanes (two bits per lane) of lanes equal to key.
inline int KeyLanes(__m128i pixels, __m128i key, __m128i& isKey) {
  isKey = _mm_cmpeq_epi16(pixels, key);
  return _mm_movemask_epi8(isKey);
}
constexpr int AllLanes = 0xFFFF;

struct ChannelLanes {
  __m128i R, G, B;
};

template <class F>
inline ChannelLanes SplitLanes(__m128i p) {
  const __m128i five = Splat(31);
  // The RGB565 red needs no mask: it is the top of the word.
  const __m128i red = _mm_srli_epi16(p, F::RedShift);
  return {F::RedShift == 11 ? red : _mm_and_si128(red, five),
          _mm_and_si128(_mm_srli_epi16(p, 5), Splat(F::GreenMax)), _mm_and_si128(p, five)};
}

template <class F>
inline __m128i JoinLanes(__m128i r, __m128i g, __m128i b) {
  return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, F::RedShift), _mm_slli_epi16(g, 5)), b);
}

// (s - d + 64) x level / 256 for one channel; the bias 64 keeps the product
// positive and inside 16 bits.
inline __m128i AlphaStepLanes(__m128i s, __m128i d, __m128i level) {
  const __m128i biased = _mm_sub_epi16(_mm_add_epi16(s, Splat(64)), d);
  return _mm_srli_epi16(_mm_mullo_epi16(biased, level), 8);
}

// level holds the level in every lane, quarters the level / 4 at the bottom of
// each channel. Every channel's result lies inside its range, so the channels
// can be summed in place without masking: d + step - level / 4 per channel.
template <class F>
inline __m128i AlphaLanes(__m128i s, __m128i d, __m128i level, __m128i quarters) {
  const ChannelLanes sc = SplitLanes<F>(s), dc = SplitLanes<F>(d);
  const __m128i r = _mm_slli_epi16(AlphaStepLanes(sc.R, dc.R, level), F::RedShift);
  const __m128i g = _mm_slli_epi16(AlphaStepLanes(sc.G, dc.G, level), 5);
  const __m128i b = AlphaStepLanes(sc.B, dc.B, level);
  const __m128i base = F::RedShift == 11 ? d : _mm_and_si128(d, Splat(0x7FFF));
  return _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(base, r), _mm_add_epi16(g, b)), quarters);
}

// level / 4 at the bottom of each channel of a pixel.
template <class F>
inline __m128i AlphaQuarters(int level) {
  const int q = level >> 2;
  return Splat((q << F::RedShift) + (q << 5) + q);
}

#endif  // MEDIA_RASTER_LANES

// Runs body<Rgb565>() or body<Rgb555>() for the chosen format.
template <class Body>
inline void WithFormat(bool is565, Body body) {
  if (is565) {
    body(Rgb565{});
  } else {
    body(Rgb555{});
  }
}

}  // namespace media::detail
