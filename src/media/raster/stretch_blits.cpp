#include "media/raster/stretch_blits.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/fault.h"
#include "media/raster/blit_clip.h"
#include "media/raster/blits.h"
#include "media/raster/raster_trace.h"
#include "media/raster/row_kernels.h"

namespace media {

using namespace detail;

namespace {

// Out of line: the calls pay only the test of the pointer while no one traces.
[[gnu::cold, gnu::noinline]] void StretchBlitsNote(const TRasterCall& call) { RasterTrace->Note(call); }

// Walks the source positions under the centres of the destination pixels,
// floor((2i + 1) * source / (2 * dest)), with additions only.
class CentreStepper {
 public:
  CentreStepper(int64_t source, int64_t dest)
      : twoDest_(2 * dest),
        position_(source / twoDest_),
        error_(source % twoDest_),
        step_(source / dest),
        errorStep_((2 * source) % twoDest_) {}

  int64_t Position() const { return position_; }
  void Next() {
    position_ += step_;
    error_ += errorStep_;
    if (error_ >= twoDest_) {
      error_ -= twoDest_;
      ++position_;
    }
  }

 private:
  int64_t twoDest_, position_, error_, step_, errorStep_;
};

int64_t Width(const TRect& r) { return int64_t{r.Right} - r.Left; }
int64_t Height(const TRect& r) { return int64_t{r.Bottom} - r.Top; }

// Samples SrcRect onto DstRect; sizes are checked by the callers. Source
// pixels for which keep() is false leave the destination unchanged.
template <class KeepFn>
void StretchRows(uint16_t* Dst, const uint16_t* Src, int64_t DstPitch, int64_t SrcPitch, const TRect& DstRect,
                 const TRect& SrcRect, KeepFn keep) {
  const int64_t sw = Width(SrcRect), sh = Height(SrcRect);
  const int64_t dw = Width(DstRect), dh = Height(DstRect);
  CentreStepper row(sh, dh);
  for (int64_t j = 0; j < dh; ++j, row.Next()) {
    const uint16_t* s = PixelAt(Src, SrcPitch, SrcRect.Left, SrcRect.Top + row.Position());
    uint16_t* d = PixelAt(Dst, DstPitch, DstRect.Left, DstRect.Top + j);
    CentreStepper column(sw, dw);
    for (int64_t i = 0; i < dw; ++i, column.Next()) {
      const uint16_t v = s[column.Position()];
      if (keep(v)) d[i] = v;
    }
  }
}

// Kept out of line so that the checks below stay small enough to inline into
// every blit.
[[noreturn, gnu::cold, gnu::noinline]] void OutOfRange(const char* what, int64_t v) {
  throw RangeFault(std::string("StretchBlitIndexed8: ") + what + " " + std::to_string(v) + " out of range");
}

bool Outside32(int64_t v) { return v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max(); }

// A clipped edge written back into the caller's 32-bit rectangle.
int32_t Edge(int64_t v) {
  if (Outside32(v)) OutOfRange("edge", v);
  return static_cast<int32_t>(v);
}

// Scale factors in percent, 32-bit as the caller's rectangles.
int64_t Percent(int64_t source, int64_t dest) {
  const int64_t v = source * 100 / dest;
  if (Outside32(v)) OutOfRange("scale", v);
  return v;
}

// The blend colour of the palette blit: weight and channels in place.
struct IndexedBlend {
  uint32_t A;
  uint32_t Mask[3];    // red, green, blue
  uint32_t Colour[3];  // the colour's channel values in place
};

IndexedBlend MakeBlend(uint32_t color, bool is565) {
  IndexedBlend b{};
  b.A = color >> 27;
  const uint32_t blue = (color & 0xFF) >> 3;
  if (is565) {
    b.Mask[0] = 0xF800, b.Mask[1] = 0x07E0, b.Mask[2] = 0x001F;
    b.Colour[0] = ((color >> 19) & 31) << 11;
    b.Colour[1] = ((color >> 10) & 63) << 5;
  } else {
    b.Mask[0] = 0x7C00, b.Mask[1] = 0x03E0, b.Mask[2] = 0x001F;
    b.Colour[0] = ((color >> 19) & 31) << 10;
    b.Colour[1] = ((color >> 11) & 31) << 5;
  }
  b.Colour[2] = blue;
  return b;
}

// Builds a pixel channel by channel from channel(mask, colourInPlace), each
// result limited to and masked by its channel mask.
template <class ChannelFn>
uint16_t ByChannel(const IndexedBlend& b, ChannelFn channel) {
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    out |= std::min(channel(b.Mask[c], b.Colour[c]), b.Mask[c]) & b.Mask[c];
  }
  return static_cast<uint16_t>(out);
}

// The destination pixel for palette value v over d in the given mode.
uint16_t IndexedPixel(uint8_t mode, uint16_t v, uint16_t d, const IndexedBlend& b) {
  if (mode == 0) return v;
  if (v == 0) return d;
  const uint32_t a = b.A, inv = 31 - b.A;
  switch (mode) {
    case 1:
      return v;
    case 2:
      return ByChannel(b, [&](uint32_t m, uint32_t) { return (d & m) * inv / 32 + (v & m) * a / 32; });
    case 3:
      return ByChannel(b, [&](uint32_t m, uint32_t) { return (v & m) * a / 32 + (d & m); });
    default:
      return ByChannel(b, [&](uint32_t m, uint32_t c) { return (v & m) * inv / 32 + (c & m) * a / 32; });
  }
}

// A clipped palette blit: rows of the destination and the source, the
// scales in percent and the blend.
struct IndexedBlock {
  uint16_t* Dst;
  int64_t DstPitchPixels;
  const uint8_t* Src;
  int64_t SrcPitch;
  int64_t XScale, YScale;
  int64_t Width, Height;
  const uint16_t* Palette;
  IndexedBlend Blend;
};

// Source column i of a row, floor(XScale * i / 100).
template <uint8_t Mode, bool Unscaled>
void IndexedRow(const IndexedBlock& b, uint16_t* d, const uint8_t* s, const int64_t* columns) {
  for (int64_t i = 0; i < b.Width; ++i) {
    const uint16_t v = b.Palette[s[Unscaled ? i : columns[i]]];
    if constexpr (Mode == 0) {
      d[i] = v;
    } else if constexpr (Mode == 1) {
      if (v != 0) d[i] = v;
    } else {
      d[i] = IndexedPixel(Mode, v, d[i], b.Blend);
    }
  }
}

// The mode is fixed per blit and the source columns the same for every row:
// both are settled once, outside the pixel loop.
template <uint8_t Mode>
void IndexedRows(const IndexedBlock& b) {
  const bool unscaled = b.XScale == 100;
  if constexpr (Mode <= 1) {
    if (unscaled) {
      Rows().Palette[Mode](b.Dst, b.DstPitchPixels, b.Src, b.SrcPitch, b.YScale, b.Width, b.Height, b.Palette);
      return;
    }
  }
  // Kept between calls and screen-wide from the start: scaled figures are
  // drawn every frame and must not allocate.
  thread_local std::vector<int64_t> columns(1024);
  if (!unscaled) {
    columns.resize(static_cast<size_t>(b.Width));
    for (int64_t i = 0; i < b.Width; ++i) columns[static_cast<size_t>(i)] = (b.XScale * i) / 100;
  }
  for (int64_t j = 0; j < b.Height; ++j) {
    const uint8_t* s = b.Src + (b.YScale * j) / 100 * b.SrcPitch;
    uint16_t* d = b.Dst + b.DstPitchPixels * j;
    if (unscaled)
      IndexedRow<Mode, true>(b, d, s, nullptr);
    else
      IndexedRow<Mode, false>(b, d, s, columns.data());
  }
}

}  // namespace

void StretchBlit16(uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch, const TRect& DstRect,
                   const TRect& SrcRect) {
  if (RasterTrace) [[unlikely]]
    StretchBlitsNote({.Op = TRasterOp::StretchBlit,
                      .Dst = Dst,
                      .Src = Src,
                      .DstPitch = DstPitch,
                      .SrcPitch = SrcPitch,
                      .SrcRect = SrcRect,
                      .DstRect = DstRect});
  if (Width(SrcRect) <= 0 || Height(SrcRect) <= 0) return;
  if (Width(DstRect) <= 0 || Height(DstRect) <= 0) return;
  StretchRows(Dst, Src, DstPitch, SrcPitch, DstRect, SrcRect, [](uint16_t) { return true; });
}

void StretchBlitRect16(uint16_t* Dst, const uint16_t* Src, int32_t DstPitch, int32_t SrcPitch, const TRect& DstRect,
                       const TRect& SrcRect) {
  if (RasterTrace) [[unlikely]]
    StretchBlitsNote({.Op = TRasterOp::StretchBlitRect,
                      .Key = ColorKey,
                      .Dst = Dst,
                      .Src = Src,
                      .DstPitch = DstPitch,
                      .SrcPitch = SrcPitch,
                      .SrcRect = SrcRect,
                      .DstRect = DstRect});
  // A source of zero width or height samples its single column or row.
  if (Width(SrcRect) < 0 || Height(SrcRect) < 0) return;
  if (Width(DstRect) <= 0 || Height(DstRect) <= 0) return;
  const uint16_t key = ColorKey;
  StretchRows(Dst, Src, DstPitch, SrcPitch, DstRect, SrcRect, [key](uint16_t v) { return v != key; });
}

void StretchBlitIndexed8(int32_t DstW, int32_t DstH, uint16_t* Dst, const uint8_t* Src, const uint16_t* Palette,
                         int32_t DstPitch, int32_t SrcPitch, TRect& DstRect, TRect& SrcRect, uint8_t Mode,
                         uint32_t Color, bool Is565) {
  if (RasterTrace) [[unlikely]]
    StretchBlitsNote({.Op = TRasterOp::StretchIndexed8,
                      .Mode = Mode,
                      .Flag = Is565,
                      .Color = Color,
                      .Dst = Dst,
                      .Src = Src,
                      .DstW = DstW,
                      .DstH = DstH,
                      .DstPitch = DstPitch,
                      .SrcPitch = SrcPitch,
                      .SrcRect = SrcRect,
                      .DstRect = DstRect});
  const int64_t sw = Width(SrcRect), sh = Height(SrcRect);
  int64_t dw = Width(DstRect), dh = Height(DstRect);
  if (dw == 0 || dh == 0) return;
  const int64_t xs = Percent(sw, dw), ys = Percent(sh, dh);
  const IndexedBlend blend = MakeBlend(Color, Is565);
  if (!Src || !Dst || !Palette) return;

  // Clip the destination to the buffer, moving the source edges in proportion.
  if (DstRect.Left < 0) {
    SrcRect.Left = Edge(SrcRect.Left + (-int64_t{DstRect.Left}) * sw / dw);
    DstRect.Left = 0;
  }
  if (DstRect.Top < 0) {
    SrcRect.Top = Edge(SrcRect.Top + (-int64_t{DstRect.Top}) * sh / dh);
    DstRect.Top = 0;
  }
  if (DstRect.Right > DstW) {
    SrcRect.Right = Edge(SrcRect.Right - (int64_t{DstRect.Right} - DstW) * sw / dw);
    DstRect.Right = DstW;
  }
  if (DstRect.Bottom > DstH) {
    SrcRect.Bottom = Edge(SrcRect.Bottom - (int64_t{DstRect.Bottom} - DstH) * sh / dh);
    DstRect.Bottom = DstH;
  }
  if (DstRect.Right <= DstRect.Left || DstRect.Bottom <= DstRect.Top) return;
  if (SrcRect.Right <= SrcRect.Left || SrcRect.Bottom <= SrcRect.Top) return;
  if (Mode > 4) return;

  const IndexedBlock block{Dst + ((int64_t{DstPitch} / 2) * DstRect.Top + DstRect.Left),
                           int64_t{DstPitch} / 2,
                           Src + int64_t{SrcRect.Top} * SrcPitch + SrcRect.Left,
                           SrcPitch,
                           xs,
                           ys,
                           Width(DstRect),
                           Height(DstRect),
                           Palette,
                           blend};
  switch (Mode) {
    case 0:
      return IndexedRows<0>(block);
    case 1:
      return IndexedRows<1>(block);
    case 2:
      return IndexedRows<2>(block);
    case 3:
      return IndexedRows<3>(block);
    default:
      return IndexedRows<4>(block);
  }
}

}  // namespace media
