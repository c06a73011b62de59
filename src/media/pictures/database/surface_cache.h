#pragma once
// Pictures drawn through surfaces: each drawn picture gets a 16-bit surface of
// its own size, filled once from its pixels and then drawn onto the current
// target. Surfaces live in memory and are drawn in software into the target's
// buffer, so whatever they draw is part of the frame that is presented.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/types.h"

namespace media {

class TQo_CachePicDB;

// Where drawing goes: the buffer of the window being drawn (the frame loop
// switches between the main and the side window) and its size.
struct TDrawTarget {
  uint16_t* Pixels = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;  // bytes, at least Width x 2
  // What the display reports as free for surfaces; nullopt when it cannot say.
  std::optional<uint32_t> FreeVideoMemory;

  bool Usable() const { return Pixels && Width > 0 && Height > 0 && int64_t{Pitch} >= int64_t{Width} * 2; }
};

// RGB565 to RGB555: red and the five high bits of green move down one bit.
uint16_t Rgb565To555(uint16_t v);

class TPictureSurface {
 public:
  TPictureSurface(int32_t Width, int32_t Height, uint16_t TransparentColor);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Pitch() const { return width_ * 2; }
  uint16_t* Pixels() { return pixels_.data(); }
  uint16_t GetPixel(int32_t X, int32_t Y) const;  // 0 outside
  uint32_t Bytes() const { return static_cast<uint32_t>(pixels_.size()) * 2u; }

  // Pixels equal to it are not drawn by the transparent draws.
  uint16_t TransparentColor;

  // SrcRect (exclusive Right/Bottom) is cut to the surface, the result to the target.
  void DrawTo(const TDrawTarget& Target, int32_t X, int32_t Y, const TRect& SrcRect, bool Transparent) const;
  // SrcRect scaled into DstRect, cut to the target. Alpha 255 writes the
  // source, 0 draws nothing, between blends each channel. A source rectangle
  // not wholly inside the surface draws nothing.
  void StretchTo(const TDrawTarget& Target, const TRect& DstRect, const TRect& SrcRect, bool Transparent,
                 uint8_t Alpha = 255) const;

 private:
  int32_t width_, height_;
  std::vector<uint16_t> pixels_;
};

inline constexpr int32_t kSurfaceSlots = 2500;

struct Tqo_SurfaceSlot {
  std::unique_ptr<TPictureSurface> Surface;  // empty until made
  int32_t PicIndex = -1;                     // picture holding the slot; -1: free
  int32_t Life = 0;                          // 2 when taken, +1 per use, -1 per aging
};

// Frees every surface and slot; the pictures get new surfaces at their next
// surface draw.
void FreeSurfaceCache(TQo_CachePicDB& Database);

}  // namespace media
