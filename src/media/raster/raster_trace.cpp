/*
 * Holds the current trace pointer and turns a noted call back into a real one. ReissueRasterCall
 * puts the noted colour key into the global ColorKey, picks the function by Op, passes it the
 * noted arguments with the caller's buffers, and then restores the key.
 */
#include "media/raster/raster_trace.h"

#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/raster/stretch_blits.h"

namespace media {

// Nothing here creates or deletes the trace, so its object must outlive its time in this pointer.
// A fill reissued while it is set is noted again.
TRasterTrace* RasterTrace = nullptr;

void ReissueRasterCall(const TRasterCall& c, uint16_t* dst, const uint16_t* src16, const uint8_t* src8,
                       const uint8_t* mask, const uint16_t* palette) {
  using O = TRasterOp;
  const uint16_t keptKey = ColorKey;
  // FillRectAlpha16 reads its key from this global, not from an argument. For FillRaw the field
  // holds the fill value, which is harmless here because FillRectRaw16 does not read ColorKey.
  ColorKey = c.Key;
  // Working copies, so the noted call keeps its own rectangles.
  TRect srcRect = c.SrcRect, dstRect = c.DstRect;
  switch (c.Op) {
    case O::CopyRect:
      CopyRect16(dst, src16, c.DstPitch, c.SrcPitch, c.X, c.Y, srcRect);
      break;
    case O::CopyRectKeyed:
      CopyRectKeyed16(src16, dst, srcRect, c.X, c.Y, c.Key, c.SrcPitch, c.DstPitch);
      break;
    case O::CopyRectKeyed555:
      CopyRectKeyed555(src16, dst, srcRect, c.X, c.Y, c.Key, c.SrcPitch, c.DstPitch);
      break;
    case O::BlitCopy:
      BlitCopy16(c.DstW, c.DstH, dst, src16, c.DstPitch, c.SrcPitch, c.X, c.Y, srcRect);
      break;
    case O::BlitKeyed:
      BlitKeyed16(c.DstW, c.DstH, dst, src16, c.DstPitch, c.SrcPitch, c.X, c.Y, srcRect);
      break;
    case O::BlitAlpha:
      BlitAlpha16(c.DstW, c.DstH, dst, src16, c.DstPitch, c.SrcPitch, c.X, c.Y, srcRect, c.Level);
      break;
    case O::BlitAdditive:
      BlitAdditive16(c.DstW, c.DstH, dst, src16, c.DstPitch, c.SrcPitch, c.X, c.Y, srcRect, c.Level);
      break;
    case O::BlitMaskAlpha:
      BlitMaskAlpha16(c.DstW, c.DstH, dst, src16, mask, c.DstPitch, c.SrcPitch, c.X, c.Y, srcRect);
      break;
    case O::StretchBlit:
      StretchBlit16(dst, src16, c.DstPitch, c.SrcPitch, dstRect, srcRect);
      break;
    case O::StretchBlitRect:
      StretchBlitRect16(dst, src16, c.DstPitch, c.SrcPitch, dstRect, srcRect);
      break;
    case O::StretchIndexed8:
      StretchBlitIndexed8(c.DstW, c.DstH, dst, src8, palette, c.DstPitch, c.SrcPitch, dstRect, srcRect, c.Mode, c.Color,
                          c.Flag);
      break;
    case O::FillRaw:
      FillRectRaw16(c.DstW, c.DstH, dst, c.DstPitch, c.Key, c.X, c.Y, srcRect);
      break;
    case O::FillAlpha:
      // The noted rectangle starts at 0, 0, so Right and Bottom are the width and height.
      FillRectAlpha16(c.DstW, c.DstH, dst, c.DstPitch, c.X, c.Y, srcRect.Right, srcRect.Bottom, c.Color, c.Flag);
      break;
    // Listed so that the switch names every TRasterOp; they draw nothing here.
    case O::PlotGlyphBits:
    case O::BlendGlyphNibbles:
      break;
  }
  ColorKey = keptKey;
}

}  // namespace media
