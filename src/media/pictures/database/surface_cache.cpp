/*
 * Gives a picture its own 16-bit copy and draws that copy onto a target. The order is
 * AcquireSurfaceSlot for a slot, MakeSurface to fill it from the picture's pixels, then DrawTo or
 * StretchTo on the result. Record and slot name each other, SurfaceSlot one way and PicIndex the
 * other, and SurfaceBytes counts a surface from its making until it is freed. Each acquire raises
 * a slot's Life and AgeSurfaces lowers it, so unused surfaces can go when the next picture would
 * pass SurfaceBudget.
 */
#include "media/pictures/database/surface_cache.h"

#include <algorithm>
#include <limits>

#include "media/pictures/database/clipped_stretch.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"

namespace media {
namespace {

// The picture rectangle cut to what lands inside a W x H destination when the
// picture's (0, 0) goes to (x, y); false when nothing does.
bool VisiblePart(int32_t picW, int32_t picH, int32_t x, int32_t y, int32_t w, int32_t h, TRect& part) {
  // Worked in 64 bits because -x and w - x can leave the 32-bit range. A picture 100 wide at x =
  // -30 in a destination 50 wide keeps columns 30 to 79: left is 30 and right is min(100, 80).
  const int64_t left = std::max<int64_t>(0, -int64_t{x}), top = std::max<int64_t>(0, -int64_t{y});
  const int64_t right = std::min<int64_t>(picW, int64_t{w} - x), bottom = std::min<int64_t>(picH, int64_t{h} - y);
  if (left >= right || top >= bottom) return false;
  part = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
          static_cast<int32_t>(bottom)};
  return true;
}

// Channel blend of the surface alpha draws: 255 gives the source exactly.
uint16_t BlendPixel(uint16_t s, uint16_t d, uint32_t a) {
  // Adding 127 before dividing rounds to the nearest step: source 31 over 0 at alpha 128 gives
  // (3968 + 127) / 255 = 16.
  const auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
  const uint32_t r = mix(s >> 11, d >> 11), g = mix(s >> 5 & 63, d >> 5 & 63), b = mix(s & 31, d & 31);
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

}  // namespace

// The shift by 6 drops green's lowest bit, and the shift back by 5 leaves red and green directly
// above the five blue bits, so 0xFFFF becomes 0x7FFF.
uint16_t Rgb565To555(uint16_t v) { return static_cast<uint16_t>(((v >> 6) << 5 | (v & 31)) & 0x7FFF); }

// ---- the surface

TPictureSurface::TPictureSurface(int32_t Width, int32_t Height, uint16_t TransparentColor)
    : TransparentColor(TransparentColor),
      width_(std::max(Width, 0)),
      height_(std::max(Height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

uint16_t TPictureSurface::GetPixel(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return 0;
  return pixels_[static_cast<size_t>(Y) * static_cast<size_t>(width_) + static_cast<size_t>(X)];
}

void TPictureSurface::DrawTo(const TDrawTarget& Target, int32_t X, int32_t Y, const TRect& SrcRect,
                             bool Transparent) const {
  if (!Target.Usable()) return;
  // The source is cut to the surface first, so the row pointers below stay inside pixels_ even for
  // a rectangle that reaches past it.
  const TRect src{std::max(SrcRect.Left, 0), std::max(SrcRect.Top, 0), std::min(SrcRect.Right, width_),
                  std::min(SrcRect.Bottom, height_)};
  if (src.Left >= src.Right || src.Top >= src.Bottom) return;
  // The cut source keeps its place relative to (X, Y).
  const int64_t x = int64_t{X} + (src.Left - SrcRect.Left), y = int64_t{Y} + (src.Top - SrcRect.Top);
  TRect part;
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // VisiblePart takes 32-bit positions, so a place beyond that range is refused before the casts
  // could change it.
  if (x < lo || y < lo || x > hi || y > hi) return;
  if (!VisiblePart(src.Right - src.Left, src.Bottom - src.Top, static_cast<int32_t>(x), static_cast<int32_t>(y),
                   Target.Width, Target.Height, part))
    return;
  const uint16_t key = TransparentColor;
  for (int32_t row = part.Top; row < part.Bottom; ++row) {
    const uint16_t* s = pixels_.data() + static_cast<size_t>(src.Top + row) * width_ + src.Left;
    // The pointer is set off by x and then indexed by col, which counts from the cut source's left
    // edge. With x = -3 the first col is 3, which lands in target column 0.
    auto* d = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Target.Pixels) + (y + row) * Target.Pitch) + x;
    for (int32_t col = part.Left; col < part.Right; ++col) {
      if (!Transparent || s[col] != key) d[col] = s[col];
    }
  }
}

void TPictureSurface::StretchTo(const TDrawTarget& Target, const TRect& DstRect, const TRect& SrcRect, bool Transparent,
                                uint8_t Alpha) const {
  if (Alpha == 0 || !RectInside(SrcRect, width_, height_)) return;
  const uint16_t key = TransparentColor;
  StretchClipped(Target, pixels_.data(), Pitch(), DstRect, SrcRect, [&](uint16_t& d, uint16_t s) {
    // The key is tested on the source pixel before blending, so a transparent pixel leaves the
    // target as it was at every alpha.
    if (Transparent && s == key) return;
    d = Alpha == 255 ? s : BlendPixel(s, d, Alpha);
  });
}

// ---- slots

int32_t TQo_CachePicDB::TakeFreeSlot() {
  // Freed slots below SurfaceSlotCount are used again before the count grows. The count marks how
  // far the loops over the slots have to look, and -1 means that all kSurfaceSlots are held.
  for (int32_t s = 0; s < SurfaceSlotCount; ++s)
    if (SurfaceSlots[static_cast<size_t>(s)].PicIndex == -1) return s;
  if (SurfaceSlotCount >= kSurfaceSlots) return -1;
  return SurfaceSlotCount++;
}

int32_t TQo_CachePicDB::AcquireSurfaceSlot(int32_t Index) {
  if (!ValidIndex(Index)) return -1;
  Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  // The record's number alone is not enough: the slot must also name this picture, otherwise it
  // may have passed to another one.
  const bool held = record.SurfaceSlot >= 0 && record.SurfaceSlot < kSurfaceSlots &&
                    SurfaceSlots[static_cast<size_t>(record.SurfaceSlot)].PicIndex == Index;
  if (!held) {
    record.SurfaceSlot = -1;
    // The budget is not a hard limit. Idle surfaces are freed to make room, but a slot is taken
    // even if the total still goes over.
    if (SurfaceBytes + int64_t{record.Width} * record.Height * 2 > SurfaceBudget) FreeIdleSurfaces();
    const int32_t slot = TakeFreeSlot();
    if (slot < 0) return -1;
    Tqo_SurfaceSlot& taken = SurfaceSlots[static_cast<size_t>(slot)];
    taken.PicIndex = Index;
    taken.Surface.reset();
    taken.Life = 2;
    record.SurfaceSlot = slot;
  }
  Tqo_SurfaceSlot& slot = SurfaceSlots[static_cast<size_t>(record.SurfaceSlot)];
  // A newly taken slot comes here with 2 and leaves with 3, so three agings without another use
  // bring it to 0, where it counts as idle. A slot already at 0 or below starts again at 2.
  slot.Life = slot.Life > 0 ? slot.Life + 1 : 2;
  return record.SurfaceSlot;
}

// The slot must be the one AcquireSurfaceSlot gave for this Index, since FreeSurfaceOf finds the
// surface only through that pairing. TransparentColor matters only when the surface is made; an
// existing one is returned unchanged.
TPictureSurface* TQo_CachePicDB::MakeSurface(int32_t Index, int32_t Slot, uint16_t TransparentColor) {
  if (!ValidIndex(Index) || Slot < 0 || Slot >= kSurfaceSlots) return nullptr;
  Tqo_SurfaceSlot& slot = SurfaceSlots[static_cast<size_t>(Slot)];
  if (slot.Surface) return slot.Surface.get();
  const Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  auto surface = std::make_unique<TPictureSurface>(record.Width, record.Height, TransparentColor);
  // Both copies run unkeyed, so pixels of the transparent colour are stored too and are left out
  // only when the surface is drawn.
  if (PicDisplayIs555)
    CopyToSurface555(Index, surface->Pixels(), 0, 0, surface->Width(), surface->Height(), surface->Pitch(), 0);
  else
    CopyToSurface(Index, surface->Pixels(), 0, 0, surface->Width(), surface->Height(), surface->Pitch(), 0);
  SurfaceBytes += surface->Bytes();
  slot.Surface = std::move(surface);
  return slot.Surface.get();
}

void TQo_CachePicDB::CopyToSurface(int32_t Index, uint16_t* Dest, int32_t X, int32_t Y, int32_t W, int32_t H,
                                   int32_t Pitch, uint8_t Keyed) {
  TRect part;
  // A pitch shorter than a row of W pixels is refused, since rows would overlap. The record is
  // read only after EnsurePixels, and its Pixels are tested once more before the copy.
  if (!Dest || int64_t{Pitch} < int64_t{W} * 2 || !EnsurePixels(Index)) return;
  const Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  if (!record.Pixels || !VisiblePart(record.Width, record.Height, X, Y, W, H, part)) return;
  const int32_t srcPitch = record.Width * 2;
  if (Keyed == 0)
    CopyRect16(Dest, record.Pixels.get(), Pitch, srcPitch, part.Left + X, part.Top + Y, part);
  else
    CopyRectKeyed16(record.Pixels.get(), Dest, part, part.Left + X, part.Top + Y, 0, srcPitch, Pitch);
}

void TQo_CachePicDB::CopyToSurface555(int32_t Index, uint16_t* Dest, int32_t X, int32_t Y, int32_t W, int32_t H,
                                      int32_t Pitch, uint8_t Keyed) {
  TRect part;
  if (!Dest || int64_t{Pitch} < int64_t{W} * 2 || !EnsurePixels(Index)) return;
  const Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  if (!record.Pixels || !VisiblePart(record.Width, record.Height, X, Y, W, H, part)) return;
  const int32_t srcPitch = record.Width * 2;
  if (Keyed != 0) {
    CopyRectKeyed555(record.Pixels.get(), Dest, part, part.Left + X, part.Top + Y, 0, srcPitch, Pitch);
    return;
  }
  for (int32_t row = part.Top; row < part.Bottom; ++row) {
    const uint16_t* s = record.Pixels.get() + static_cast<size_t>(row) * record.Width;
    // The row offset is multiplied in 64 bits, and X is added in pixels after the byte offset,
    // because Pitch counts bytes.
    auto* d = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Dest) + int64_t{row + Y} * Pitch) + X;
    for (int32_t col = part.Left; col < part.Right; ++col) d[col] = Rgb565To555(s[col]);
  }
}

// ---- aging and freeing

void TQo_CachePicDB::AgeSurfaces() {
  for (int32_t s = 0; s < SurfaceSlotCount; ++s) {
    Tqo_SurfaceSlot& slot = SurfaceSlots[static_cast<size_t>(s)];
    // Life stops falling at -1, so a long idle time does not keep counting down.
    if (slot.Life >= 0) --slot.Life;
  }
}

void TQo_CachePicDB::FreeSurfaceOf(int32_t Index) {
  if (!ValidIndex(Index)) return;
  Tqo_BmpMem& record = Pics[static_cast<size_t>(Index)];
  const int32_t s = record.SurfaceSlot;
  // The record lets go of its number first, even when the slot turns out to belong to another
  // picture, which then keeps its surface.
  record.SurfaceSlot = -1;
  if (s < 0 || s >= kSurfaceSlots) return;
  Tqo_SurfaceSlot& slot = SurfaceSlots[static_cast<size_t>(s)];
  if (slot.PicIndex != Index) return;
  // The surface's own size: the picture may have changed size since it was made.
  if (slot.Surface) SurfaceBytes -= slot.Surface->Bytes();
  slot.Surface.reset();
  slot.PicIndex = -1;
}

void TQo_CachePicDB::FreeIdleSurfaces() {
  for (int32_t s = 0; s < SurfaceSlotCount; ++s) {
    const Tqo_SurfaceSlot& slot = SurfaceSlots[static_cast<size_t>(s)];
    // Slots that are held but have no surface yet are passed over, as freeing them would give back
    // no bytes.
    if (slot.Surface && slot.Life <= 0) FreeSurfaceOf(slot.PicIndex);
  }
}

void FreeSurfaceCache(TQo_CachePicDB& Database) {
  for (int32_t s = 0; s < Database.SurfaceSlotCount; ++s) {
    Tqo_SurfaceSlot& slot = Database.SurfaceSlots[static_cast<size_t>(s)];
    // The picture's link is cleared while PicIndex still names it; the slot forgets the picture
    // two lines on.
    if (Database.ValidIndex(slot.PicIndex)) Database.Pics[static_cast<size_t>(slot.PicIndex)].SurfaceSlot = -1;
    slot.Surface.reset();
    slot.PicIndex = -1;
  }
  Database.SurfaceBytes = 0;
  Database.SurfaceSlotCount = 0;
}

void TQo_CachePicDB::SetSurfaceBudget(const TDrawTarget& Target, int32_t Minimum) {
  SurfaceBudget = Minimum;
  // Minimum is checked for a negative value before the cast to unsigned, which would turn it into
  // a huge number. Without a reported figure, or with no more free than Minimum, the budget stays
  // at Minimum.
  if (!Target.FreeVideoMemory || Minimum < 0 || static_cast<uint32_t>(Minimum) >= *Target.FreeVideoMemory) return;
  const uint32_t free = *Target.FreeVideoMemory;
  // Whole megabytes are compared, so 16.9 MB counts as 16 and gets the 6291456 step. From 3 MB up
  // to below 5 MB the budget is half of what is free: 3145728 bytes give 3072 x 512 = 1572864.
  // Below 3 MB Minimum stands.
  const uint32_t megabytes = free / 1048576;
  int64_t budget = Minimum;
  if (megabytes > 16)
    budget = 8388608;
  else if (megabytes > 12)
    budget = 6291456;
  else if (megabytes > 8)
    budget = 4194304;
  else if (megabytes > 4)
    budget = 2097152;
  else if (megabytes > 2)
    budget = int64_t{free / 1024} * 512;
  SurfaceBudget = static_cast<int32_t>(std::max<int64_t>(budget, Minimum));
}

}  // namespace media
