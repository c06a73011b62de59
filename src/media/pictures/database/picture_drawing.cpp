/*
 * Pictures are drawn here onto the current target, or into another buffer laid out like it:
 * copied, keyed, blended, added or scaled. The software operations make the picture ready first,
 * then BlitPicture cuts the source rectangle, or StretchPicture checks it, before a raster
 * primitive touches the pixels. DrawClipped, DrawRepeated and DrawViaSurface choose at each call
 * between that path and the picture's cached surface, while DrawAlphaViaSurface uses the surface
 * alone. A picture that is not registered, has no pixels or gets no surface slot is passed over
 * without an error. Making one picture ready may evict another's pixels, so a pixel pointer should
 * not be held across calls.
 */
#include "media/pictures/database/picture_drawing.h"

#include <algorithm>
#include <vector>

#include "media/pictures/database/clipped_stretch.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"

namespace media {
namespace {

// How BlitPicture writes a pixel; its level argument is read for Alpha and Additive only.
enum class BlitKind { Copy, Keyed, Alpha, Additive };

// The picture, when it may be drawn and has pixels.
const Tqo_BmpMem* Drawable(TQo_CachePicDB& db, int32_t index) {
  if (!db.EnsurePixels(index)) return nullptr;
  const Tqo_BmpMem& record = db.Pics[static_cast<size_t>(index)];
  // EnsurePixels can answer true for a picture whose file could not be read, so the block is
  // tested as well.
  return record.Pixels ? &record : nullptr;
}

// The record of a picture that is registered, for the paths that make its
// pixels themselves.
const Tqo_BmpMem* Registered(const TQo_CachePicDB& db, int32_t index) {
  if (!db.ValidIndex(index)) return nullptr;
  const Tqo_BmpMem& record = db.Pics[static_cast<size_t>(index)];
  return record.Available ? &record : nullptr;
}

TDrawTarget Into(const TDrawTarget& target, uint16_t* destination) {
  TDrawTarget t = target;
  // Only the pixel pointer is replaced. Width, height and pitch stay the target's, so the buffer
  // must have the target's layout and be at least as large.
  if (destination) t.Pixels = destination;
  return t;
}

// Every source rectangle is cut to the picture before a primitive reads it;
// the cut rectangle's top-left goes to (x, y).
void BlitPicture(const TDrawTarget& t, const Tqo_BmpMem& p, int32_t x, int32_t y, const TRect& src, BlitKind kind,
                 uint16_t level = 0) {
  // On a 40 x 30 picture a source of (-5, 0, 50, 20) becomes (0, 0, 40, 20). The destination is
  // not moved by the 5 columns cut off, so column 0 lands at x and not at x + 5.
  const TRect r{std::max(src.Left, 0), std::max(src.Top, 0), std::min(src.Right, p.Width),
                std::min(src.Bottom, p.Height)};
  if (!t.Usable() || r.Left >= r.Right || r.Top >= r.Bottom) return;
  const uint16_t* s = p.Pixels.get();
  // Pitches are in bytes, two for each 16-bit pixel, and picture rows follow each other without
  // padding.
  const int32_t sp = p.Width * 2;
  switch (kind) {
    case BlitKind::Copy:
      BlitCopy16(t.Width, t.Height, t.Pixels, s, t.Pitch, sp, x, y, r);
      break;
    case BlitKind::Keyed:
      BlitKeyed16(t.Width, t.Height, t.Pixels, s, t.Pitch, sp, x, y, r);
      break;
    case BlitKind::Alpha:
      BlitAlpha16(t.Width, t.Height, t.Pixels, s, t.Pitch, sp, x, y, r, level);
      break;
    case BlitKind::Additive:
      BlitAdditive16(t.Width, t.Height, t.Pixels, s, t.Pitch, sp, x, y, r, level);
      break;
  }
}

// SrcRect scaled into DstRect, keyed; a source rectangle reaching outside the
// picture draws nothing.
void StretchPicture(const TDrawTarget& t, const Tqo_BmpMem& p, const TRect& dst, const TRect& src) {
  if (!RectInside(src, p.Width, p.Height)) return;
  // The key is read once, so one value holds for the whole stretch and the per-pixel function need
  // not read ColorKey again.
  const uint16_t key = ColorKey;
  StretchClipped(t, p.Pixels.get(), p.Width * 2, dst, src, [key](uint16_t& d, uint16_t s) {
    if (s != key) d = s;
  });
}

TPictureSurface* SurfaceFor(TQo_CachePicDB& db, int32_t index, uint16_t transparentColor) {
  // A negative slot means none could be had; the callers then draw nothing.
  const int32_t slot = db.AcquireSurfaceSlot(index);
  return slot < 0 ? nullptr : db.MakeSurface(index, slot, transparentColor);
}

TRect Whole(const Tqo_BmpMem& p) { return {0, 0, p.Width, p.Height}; }

// The picture scaled by percent about the centre of its unscaled place, then
// drawn keyed or added. Only the part that lands on the target is scaled, into
// a work block of that size.
void DrawScaledPicture(TQo_CachePicDB& db, int32_t index, int32_t x, int32_t y, const TRect& gate, uint16_t percent,
                       BlitKind kind, uint8_t level) {
  // A percentage of 0 draws at the picture's own size.
  if (percent == 0) percent = 100;
  const Tqo_BmpMem* p = Drawable(db, index);
  // The gate only switches the drawing on or off: one without width or height stops it, but its
  // position and size do not clip the result.
  if (!p || gate.Right == gate.Left || gate.Bottom == gate.Top) return;
  if (p->Width == 0 || p->Height == 0) return;
  // Multiplied in 64 bits and rounded down, so a picture 1 pixel wide at 50 percent has width 0
  // and is not drawn.
  const int64_t sw = int64_t{percent} * p->Width / 100, sh = int64_t{percent} * p->Height / 100;
  if (sw == 0 || sh == 0) return;
  const TDrawTarget& t = db.DXDraw;
  if (!t.Usable()) return;
  // Half of the growth goes to each side. A picture 100 wide at 150 percent is 150 wide and starts
  // at x - 25; at 50 percent it is 50 wide and starts at x + 25.
  const int64_t left = x - (sw - p->Width) / 2, top = y - (sh - p->Height) / 2;
  const int64_t visLeft = std::max<int64_t>(left, 0), visRight = std::min<int64_t>(left + sw, t.Width);
  const int64_t visTop = std::max<int64_t>(top, 0), visBottom = std::min<int64_t>(top + sh, t.Height);
  // Nothing of the scaled picture lands on the target; past this test w and h are at least 1 and
  // no larger than the target.
  if (visLeft >= visRight || visTop >= visBottom) return;
  const int32_t w = static_cast<int32_t>(visRight - visLeft), h = static_cast<int32_t>(visBottom - visTop);
  // The scaled block goes through one buffer that only ever grows, so effects
  // scaled every frame allocate nothing once it has reached their size.
  std::vector<uint16_t>& work = db.ScaleWork;
  if (work.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
    work.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  // The buffer still holds an earlier drawing, so the part used now is cleared; what lies beyond w
  // * h is not read.
  std::fill_n(work.begin(), static_cast<size_t>(w) * static_cast<size_t>(h), uint16_t{0});
  const TDrawTarget block{work.data(), w, h, w * 2, {}};
  // The full scaled rectangle as seen from the block's corner, so the scale stays right when part
  // is cut off. With left at -25, a width of 150 and the target's edge at 0, it runs from -25 to
  // 125 over a block 125 wide.
  const TRect into{static_cast<int32_t>(left - visLeft), static_cast<int32_t>(top - visTop),
                   static_cast<int32_t>(left - visLeft + sw), static_cast<int32_t>(top - visTop + sh)};
  // Key-coloured pixels are copied into the block like the others; the keyed blit below is what
  // leaves them out.
  StretchClipped(block, p->Pixels.get(), p->Width * 2, into, Whole(*p), [](uint16_t& d, uint16_t s) { d = s; });
  const TRect all{0, 0, w, h};
  const auto bx = static_cast<int32_t>(visLeft), by = static_cast<int32_t>(visTop);
  if (kind == BlitKind::Additive)
    BlitAdditive16(t.Width, t.Height, t.Pixels, work.data(), t.Pitch, w * 2, bx, by, all, level);
  else
    BlitKeyed16(t.Width, t.Height, t.Pixels, work.data(), t.Pitch, w * 2, bx, by, all);
}

}  // namespace

// ---- software or surface

void TQo_CachePicDB::DrawClipped(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Keyed,
                                 uint16_t TransparentColor) {
  if (!EnsureDrawPixels(*this, Index)) return;
  // TransparentColor plays no part in software drawing; it is handed on only when a surface is
  // used.
  if (ChkUseSoft && BackBuffer) {
    BlitPicture(DXDraw, Pics[static_cast<size_t>(Index)], X, Y, SrcRect, Keyed ? BlitKind::Keyed : BlitKind::Copy);
    return;
  }
  if (TPictureSurface* surface = SurfaceFor(*this, Index, TransparentColor))
    surface->DrawTo(DXDraw, X, Y, SrcRect, Keyed != 0);
}

void TQo_CachePicDB::Draw(int32_t Index, int32_t X, int32_t Y, uint8_t Keyed, uint16_t TransparentColor) {
  if (!ValidIndex(Index)) return;
  // The whole picture, whatever size its pixels turn out to have.
  DrawClipped(Index, X, Y, {0, 0, kMaxPictureSide, kMaxPictureSide}, Keyed, TransparentColor);
}

void TQo_CachePicDB::DrawRepeated(int32_t Index, int32_t X, int32_t Y, int32_t StepX, int32_t StepY, int32_t Count,
                                  uint8_t Keyed, uint16_t TransparentColor) {
  if (!ValidIndex(Index)) return;
  if (!(ChkUseSoft && BackBuffer)) {
    // Here each copy goes through Draw in full, so the surface is asked for anew each time.
    for (int32_t i = 0; i < Count; ++i) Draw(Index, X + i * StepX, Y + i * StepY, Keyed, TransparentColor);
    return;
  }
  // Made ready once: once it is, readying it again changes nothing.
  if (Count <= 0 || !EnsureDrawPixels(*this, Index)) return;
  const TRect whole{0, 0, kMaxPictureSide, kMaxPictureSide};
  const BlitKind kind = Keyed ? BlitKind::Keyed : BlitKind::Copy;
  // With X at 10, StepX at 16 and Count at 3 the copies start at 10, 26 and 42. Where copies
  // overlap the later one lies on top, so the order must be kept.
  for (int32_t i = 0; i < Count; ++i)
    BlitPicture(DXDraw, Pics[static_cast<size_t>(Index)], X + i * StepX, Y + i * StepY, whole, kind);
}

void TQo_CachePicDB::DrawViaSurface(int32_t Index, const TRect& DstRect, const TRect& SrcRect, uint8_t Keyed,
                                    uint16_t TransparentColor) {
  // Unlike DrawClipped this asks ChkUseSoft alone; BackBuffer need not be set for software
  // drawing.
  if (ChkUseSoft) {
    if (!EnsureDrawPixels(*this, Index)) return;
    const Tqo_BmpMem& p = Pics[static_cast<size_t>(Index)];
    if (Keyed == 0) {
      // The unkeyed software path does not scale: the source goes to DstRect's top-left corner at
      // its own size, and DstRect's right and bottom are not used.
      BlitPicture(DXDraw, p, DstRect.Left, DstRect.Top, SrcRect, BlitKind::Copy);
      return;
    }
    // One negative coordinate in either rectangle drops the whole drawing: a destination starting
    // at -1 is not clipped, it is left out.
    const bool placed = DstRect.Left >= 0 && DstRect.Top >= 0 && DstRect.Right >= 0 && DstRect.Bottom >= 0 &&
                        SrcRect.Left >= 0 && SrcRect.Top >= 0 && SrcRect.Right >= 0 && SrcRect.Bottom >= 0;
    if (placed) StretchPicture(DXDraw, p, DstRect, SrcRect);
    return;
  }
  // Only registration is asked for here; getting the pixels ready is left to the surface calls.
  if (!Registered(*this, Index)) return;
  TPictureSurface* surface = SurfaceFor(*this, Index, TransparentColor);
  if (!surface) return;
  // A picture whose corner pixel is 1 is keyed on 1 from now on.
  if (Keyed != 0 && surface->GetPixel(0, 0) == 1) surface->TransparentColor = 1;
  surface->StretchTo(DXDraw, DstRect, SrcRect, Keyed != 0);
}

// Draws through the surface whatever ChkUseSoft says, and reaches the target by the same StretchTo
// as DrawViaSurface, with the blend level added.
void DrawAlphaViaSurface(TQo_CachePicDB& Database, int32_t Index, const TRect& DstRect, const TRect& SrcRect,
                         uint8_t Alpha, uint8_t Keyed, uint16_t TransparentColor) {
  if (!Registered(Database, Index)) return;
  if (TPictureSurface* surface = SurfaceFor(Database, Index, TransparentColor))
    surface->StretchTo(Database.DXDraw, DstRect, SrcRect, Keyed != 0, Alpha);
}

// ---- software only

void TQo_CachePicDB::DrawRectTo(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint16_t* Destination) {
  if (const Tqo_BmpMem* p = Drawable(*this, Index))
    BlitPicture(Into(DXDraw, Destination), *p, X, Y, SrcRect, BlitKind::Keyed);
}

void TQo_CachePicDB::CopyRectTo(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint16_t* Destination) {
  if (const Tqo_BmpMem* p = Drawable(*this, Index))
    BlitPicture(Into(DXDraw, Destination), *p, X, Y, SrcRect, BlitKind::Copy);
}

void TQo_CachePicDB::DrawTo(int32_t Index, int32_t X, int32_t Y, uint16_t* Destination) {
  // Whole is worked out after Drawable has returned, so it sees the size the record has once its
  // pixels are ready.
  if (const Tqo_BmpMem* p = Drawable(*this, Index))
    BlitPicture(Into(DXDraw, Destination), *p, X, Y, Whole(*p), BlitKind::Keyed);
}

void TQo_CachePicDB::DrawAdditive(int32_t Index, int32_t X, int32_t Y, uint8_t Level) {
  if (const Tqo_BmpMem* p = Drawable(*this, Index)) BlitPicture(DXDraw, *p, X, Y, Whole(*p), BlitKind::Additive, Level);
}

void TQo_CachePicDB::DrawRectAdditive(int32_t Index, int32_t X, int32_t Y, uint8_t Level, const TRect& SrcRect) {
  if (const Tqo_BmpMem* p = Drawable(*this, Index)) BlitPicture(DXDraw, *p, X, Y, SrcRect, BlitKind::Additive, Level);
}

void TQo_CachePicDB::DrawRectAdditive2(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level) {
  // The same drawing with Level and SrcRect in the other order.
  DrawRectAdditive(Index, X, Y, Level, SrcRect);
}

void TQo_CachePicDB::DrawAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Level) {
  if (const Tqo_BmpMem* p = Drawable(*this, Index)) BlitPicture(DXDraw, *p, X, Y, Whole(*p), BlitKind::Alpha, Level);
}

void TQo_CachePicDB::DrawRectBlended(int32_t Index, const TRect& DstRect, const TRect& SrcRect, uint8_t Keyed,
                                     uint8_t Level) {
  // A surface first made by this call gets 0 as its transparent colour.
  DrawAlphaViaSurface(*this, Index, DstRect, SrcRect, Level, Keyed, 0);
}

void TQo_CachePicDB::DrawRectAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Level, const TRect& SrcRect) {
  if (const Tqo_BmpMem* p = Drawable(*this, Index)) BlitPicture(DXDraw, *p, X, Y, SrcRect, BlitKind::Alpha, Level);
}

void TQo_CachePicDB::DrawScaled(int32_t Index, int32_t X, int32_t Y, const TRect& Gate, uint16_t Percent) {
  // The level of 0 is a filler, as the keyed kind does not read it.
  DrawScaledPicture(*this, Index, X, Y, Gate, Percent, BlitKind::Keyed, 0);
}

void TQo_CachePicDB::DrawScaledAdditive(int32_t Index, int32_t X, int32_t Y, const TRect& Gate, uint8_t Level,
                                        uint16_t Percent) {
  DrawScaledPicture(*this, Index, X, Y, Gate, Percent, BlitKind::Additive, Level);
}

void TQo_CachePicDB::DrawStretched(int32_t Index, const TRect& DstRect, uint16_t* Destination) {
  if (const Tqo_BmpMem* p = Drawable(*this, Index)) StretchPicture(Into(DXDraw, Destination), *p, DstRect, Whole(*p));
}

void TQo_CachePicDB::DrawRectStretchedTo(int32_t Index, const TRect& DstRect, const TRect& SrcRect,
                                         uint16_t* Destination) {
  if (const Tqo_BmpMem* p = Drawable(*this, Index)) StretchPicture(Into(DXDraw, Destination), *p, DstRect, SrcRect);
}

void TQo_CachePicDB::DrawTga(int32_t Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level) {
  // The index counts in TgaPics, not in Pics, so one from GetPicIndex does not belong here.
  if (Index < 0 || static_cast<size_t>(Index) >= TgaPics.size()) return;
  const Tqo_TgaMem& tga = TgaPics[static_cast<size_t>(Index)];
  // Records added by AddTga have no size and end here.
  if (tga.Width <= 0 || tga.Height <= 0) return;
  const size_t n = static_cast<size_t>(tga.Width) * static_cast<size_t>(tga.Height);
  // Both planes must cover the full width times height. The limit is 480016 pixels: 800 x 600
  // makes 480000 and passes, 1024 x 768 makes 786432 and is not drawn.
  if (tga.Pixels.size() < n || tga.Alpha.size() < n || n > kAlphaWorkBytes) return;
  // As large as the largest picture drawn so far: most sessions draw none.
  if (AlphaWork.size() < n) AlphaWork.resize(n);
  // The level works in 32nds: 32 keeps the picture's alpha, and 16 turns an alpha of 200 into 3200
  // >> 5 = 100. Levels up to 32 keep the result within a byte. The mask covers the whole picture,
  // so it has the same row length as the pixels.
  for (size_t i = 0; i < n; ++i) AlphaWork[i] = static_cast<uint8_t>((uint32_t{Level} * tga.Alpha[i]) >> 5);
  // Cut as in BlitPicture: the first column and row left after the cut go to X and Y.
  const TRect r{std::max(SrcRect.Left, 0), std::max(SrcRect.Top, 0), std::min(SrcRect.Right, tga.Width),
                std::min(SrcRect.Bottom, tga.Height)};
  const TDrawTarget& t = DXDraw;
  if (!t.Usable() || r.Left >= r.Right || r.Top >= r.Bottom) return;
  BlitMaskAlpha16(t.Width, t.Height, t.Pixels, tga.Pixels.data(), AlphaWork.data(), t.Pitch, tga.Width * 2, X, Y, r);
}

// ---- queries

bool TQo_CachePicDB::IsOpaqueAt(int32_t Index, int32_t X, int32_t Y, uint32_t Color) {
  // A hit-test counts as a use: it may decode an on-demand picture and makes it the most recently
  // drawn.
  const Tqo_BmpMem* p = Drawable(*this, Index);
  if (!p || X < 0 || Y < 0 || X >= p->Width || Y >= p->Height) return false;
  // Rows lie one after another, so (3, 2) in a picture 10 wide is pixel 23. The pixel is widened
  // to 32 bits for the comparison, so a Color above 65535 matches none and each point inside the
  // picture counts as opaque.
  return p->Pixels.get()[static_cast<size_t>(Y) * static_cast<size_t>(p->Width) + static_cast<size_t>(X)] != Color;
}

uint16_t TQo_CachePicDB::GetPixel(int32_t Index, int32_t X, int32_t Y) {
  const Tqo_BmpMem* p = Drawable(*this, Index);
  // The 0 given for a point outside, or for a picture without pixels, cannot be told from a pixel
  // whose value is 0.
  if (!p || X < 0 || Y < 0 || X >= p->Width || Y >= p->Height) return 0;
  return p->Pixels.get()[static_cast<size_t>(Y) * static_cast<size_t>(p->Width) + static_cast<size_t>(X)];
}

}  // namespace media
