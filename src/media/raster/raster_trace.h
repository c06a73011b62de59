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

// The noted call made again onto `dst` from the given sources (16-bit
// pixels, 8-bit indexes, the mask, the palette: those the operation reads),
// with the colour key it was made under.
void ReissueRasterCall(const TRasterCall& call, uint16_t* dst, const uint16_t* src16, const uint8_t* src8,
                       const uint8_t* mask, const uint16_t* palette);

}  // namespace media
