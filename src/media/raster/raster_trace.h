#pragma once
// The raster calls a run makes, noted for measuring: a peer can issue the
// same calls again on its own buffers. Nothing is noted while no trace is set,
// and the calls cost one load and one branch for it.
#include <cstdint>

#include "base/types.h"

namespace media {

enum class TRasterOp : uint8_t {
  CopyRect,
  CopyRectKeyed,
  CopyRectKeyed555,
  BlitCopy,
  BlitKeyed,
  BlitAlpha,
  BlitAdditive,
  BlitMaskAlpha,
  StretchBlit,
  StretchBlitRect,
  StretchIndexed8,
  FillRaw,
  FillAlpha,
  // The text's glyphs, drawn by media/text, which also makes them again
  // (ReissueGlyphCall): ReissueRasterCall leaves them.
  PlotGlyphBits,
  BlendGlyphNibbles,
};

// One call's arguments as it was made (the rectangles before any clipping).
struct TRasterCall {
  TRasterOp Op{};
  uint8_t Mode = 0;   // the palette blit's mode
  bool Flag = false;  // the palette blit's Is565, the alpha fill's KeepKey
  uint16_t Key = 0;   // the colour key in force, or the fill value
  uint16_t Level = 0;
  uint32_t Color = 0;
  const void* Dst = nullptr;
  const void* Src = nullptr;  // what the operation reads; null for the fills
  int32_t DstW = 0, DstH = 0, DstPitch = 0, SrcPitch = 0;
  int32_t X = 0, Y = 0;  // the alpha fill's size is SrcRect's
  TRect SrcRect{}, DstRect{};
  int32_t SrcBytes = 0;  // the glyph ops: the record's length (its extent is SrcRect's)
};

class TRasterTrace {
 public:
  virtual ~TRasterTrace() = default;
  virtual void Note(const TRasterCall& call) = 0;
};

// The trace the raster calls report to; null: none.
extern TRasterTrace* RasterTrace;

// Set by a trace's Note when it takes the call over (it makes the call later
// itself, or stands for it otherwise): the plain blits (BlitCopy16,
// BlitKeyed16) then draw nothing. Every other call is made as noted.
extern bool RasterCallTaken;

// What a plain blit reads, when its owner can tell: a picture, a kept text
// line or a glyph cell, its changes' count (never the same twice for other
// pixels), and the pixels the blit is to read from; {} while the source is
// anything else. A blit made inside the scope from other pixels is not the
// named source's.
struct TRasterSource {
  const void* Owner = nullptr;
  uint64_t Version = 0;
  const void* Pixels = nullptr;
  bool operator==(const TRasterSource&) const = default;
};
extern TRasterSource RasterSource;

// Names the source of the blits made inside the scope.
class TRasterSourceScope {
 public:
  TRasterSourceScope(const void* owner, uint64_t version, const void* pixels) : saved_(RasterSource) {
    RasterSource = {owner, version, pixels};
  }
  ~TRasterSourceScope() { RasterSource = saved_; }
  TRasterSourceScope(const TRasterSourceScope&) = delete;
  TRasterSourceScope& operator=(const TRasterSourceScope&) = delete;

 private:
  TRasterSource saved_;
};

// Told before what the trace does not see: a named source's pixels changing
// or going (a picture decoded again or let go, a glyph cell made anew, a kept
// text line let go), given as the pixels the blits read, and pixels written
// outside the traced calls (the plain fills, lines and frames of fills.h, the
// still blit), given as null. A taker that holds calls still to be made from
// those pixels, or any call for null, makes them first.
class TRasterBreakWatch {
 public:
  virtual ~TRasterBreakWatch() = default;
  virtual void RasterBreak(const void* Pixels) = 0;
};
extern TRasterBreakWatch* RasterBreakWatch;
inline void NoteRasterBreak(const void* Pixels = nullptr) {
  if (RasterBreakWatch) [[unlikely]]
    RasterBreakWatch->RasterBreak(Pixels);
}

// The noted call made again onto `dst` from the given sources (16-bit
// pixels, 8-bit indexes, the mask, the palette: those the operation reads),
// with the colour key it was made under.
void ReissueRasterCall(const TRasterCall& call, uint16_t* dst, const uint16_t* src16, const uint8_t* src8,
                       const uint8_t* mask, const uint16_t* palette);

}  // namespace media
