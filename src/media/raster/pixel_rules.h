#pragma once
// Channel arithmetic on 16-bit pixels, one pixel at a time: the rules every
// wide kernel of row_kernels.cpp reproduces bit for bit.
#include <algorithm>
#include <cstdint>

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
inline int AlphaChannel(int s, int d, int level) { return d + (((s - d + 64) * level) >> 8) - (level >> 2); }

template <class F>
inline uint16_t AlphaPixel(uint16_t s, uint16_t d, int level) {
  const Channels sc = Split<F>(s), dc = Split<F>(d);
  return Join<F>(AlphaChannel(sc.R, dc.R, level), AlphaChannel(sc.G, dc.G, level), AlphaChannel(sc.B, dc.B, level));
}

// The additive rule: the source channel scaled by level / 32, saturated to
// its cap, added to the destination with the next lower destination channel
// entering as a carry.
template <class F>
inline uint16_t AdditivePixel(uint16_t s, uint16_t d, int level) {
  constexpr int greenCap = F::GreenMax == 63 ? 2047 : 1023;
  const Channels sc = Split<F>(s), dc = Split<F>(d);
  const int mr = std::min(sc.R * level, 1023);
  const int mg = std::min(sc.G * level, greenCap);
  const int mb = std::min(sc.B * level, 1023);
  const int r = F::GreenMax == 63 ? dc.R + ((2 * mr + dc.G) >> 6) : dc.R + ((mr + dc.G) >> 5);
  return Join<F>(std::min(31, r), std::min(F::GreenMax, dc.G + ((mg + dc.B) >> 5)), std::min(31, dc.B + (mb >> 5)));
}

// Weights above 31 lie outside the contract; they count as 31.
inline int MaskWeight(uint8_t a) { return std::min<int>(a, 31); }

// 17/512 stands for 1/31 on five bits; the RGB565 green is blended on its
// top five bits and comes back with six (17/256).
template <class F>
inline uint16_t MaskPixel(uint16_t s, uint16_t d, int a) {
  const Channels sc = Split<F>(s), dc = Split<F>(d);
  const auto mix5 = [a](int sv, int dv) { return ((sv * a + dv * (31 - a)) * 17) >> 9; };
  const int g = F::GreenMax == 63 ? (((sc.G >> 1) * a + (dc.G >> 1) * (31 - a)) * 17) >> 8 : mix5(sc.G, dc.G);
  return Join<F>(mix5(sc.R, dc.R), g, mix5(sc.B, dc.B));
}

// The 50 per cent tint toward a colour whose green has six bits.
template <class F>
inline uint16_t HalfPixel(uint16_t d, Channels c) {
  const Channels dc = Split<F>(d);
  const int g = F::GreenMax == 63 ? (dc.G + c.G) >> 1 : (2 * dc.G + c.G) >> 2;
  return Join<F>((dc.R + c.R) >> 1, g, (dc.B + c.B) >> 1);
}

// Eight-bit channels packed to RGB565 by dropping their low bits.
inline uint16_t PackBgr(uint8_t b, uint8_t g, uint8_t r) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// The picture files' rule without tint: pure green is 0, the key; a colour
// darker than 8 in every channel has blue lifted to 8, so it never reads as
// the key.
inline uint16_t PackBmp(uint8_t b, uint8_t g, uint8_t r) {
  if (r == 0 && g == 255 && b == 0) return 0;
  if (r < 8 && g < 8 && b < 8) b = 8;
  return PackBgr(b, g, r);
}

// RGB565 to RGB555, dropping the lowest green bit.
inline uint16_t To555(uint16_t p) { return static_cast<uint16_t>((p & 0x1F) | ((p >> 6) << 5)); }

}  // namespace media::detail
