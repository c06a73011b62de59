#pragma once
// Clipping and row addressing shared by the blits, the clipped fills and the
// display conversion. Everything is computed in 64 bits so no coordinate,
// size or pitch can overflow an address computation.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/types.h"

namespace media::detail {

// The visible part of a rectangle drawn into a destination buffer.
struct ClippedBlock {
  int64_t SrcLeft = 0, SrcTop = 0;  // first visible source pixel
  int64_t DstX = 0, DstY = 0;       // where it lands
  int64_t Width = 0, Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

// SrcRect (exclusive Right/Bottom) placed with its top-left pixel on (X, Y) of
// a DstW x DstH buffer, cut to the buffer.
inline ClippedBlock ClipToDestination(int64_t DstW, int64_t DstH, int64_t X, int64_t Y, const TRect& SrcRect) {
  const int64_t left = SrcRect.Left, top = SrcRect.Top;
  const int64_t right = SrcRect.Right, bottom = SrcRect.Bottom;
  if (right <= left || bottom <= top || DstW <= 0 || DstH <= 0) return {};
  const int64_t winLeft = left - X, winTop = top - Y;
  const int64_t visLeft = left > winLeft ? left : winLeft;
  const int64_t visTop = top > winTop ? top : winTop;
  const int64_t visRight = right < winLeft + DstW ? right : winLeft + DstW;
  const int64_t visBottom = bottom < winTop + DstH ? bottom : winTop + DstH;
  if (visRight <= visLeft || visBottom <= visTop) return {};
  return {visLeft, visTop, visLeft - left + X, visTop - top + Y, visRight - visLeft, visBottom - visTop};
}

// p moved by a byte distance, keeping its pixel type and constness.
template <class T>
T* ByteOffset(T* p, int64_t bytes) {
  using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + static_cast<std::ptrdiff_t>(bytes));
}

// Address of pixel (x, y) of a buffer whose rows are pitch bytes apart.
template <class T>
T* PixelAt(T* base, int64_t pitch, int64_t x, int64_t y) {
  return ByteOffset(base, y * pitch) + x;
}

// Calls row(dstRow, srcRow) for each of height rows, stepping both by their pitches.
template <class D, class S, class RowFn>
void ForEachRow(D* dst, int64_t dstPitch, S* src, int64_t srcPitch, int64_t height, RowFn row) {
  for (int64_t y = 0; y < height; ++y) {
    row(ByteOffset(dst, y * dstPitch), ByteOffset(src, y * srcPitch));
  }
}

}  // namespace media::detail
