/*
 * Draws a panel's nine-piece skin and its icon, and tells whether a point hits the skin. Paint
 * first tries DrawKeptSkin, which composes the pieces once into a buffer of the panel's own and
 * afterwards copies that buffer while its inputs stay equal; when it refuses, the same pieces go
 * straight to the target. The edges and the centre go through DrawTiled, which skips tiles off the
 * target. The buffers share one byte count, one list of holders and one paint counter, from which
 * TrimKeptSkins picks what to let go.
 */
#include "widgets/windows/panel.h"

#include <algorithm>
#include <limits>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "media/raster/raster_trace.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace widgets {

void DrawPicturePart(int32_t Index, int32_t X, int32_t Y, const TRect& Src) {
  if (media::TQo_CachePicDB* db = PictureDatabase()) db->DrawClipped(Index, X, Y, Src, 1, 0);
}

namespace {

// The tile positions along one axis that can reach the target: from the first
// tile ending after 0 to the last one starting before Limit.
struct TileRun {
  int64_t First = 0, End = 0;  // offsets from the span's start, in tile steps
};

// First is a whole number of tiles, so skipping does not shift the pattern. With start -25, tile
// 10, span 100 and limit 50, First is 20 and End 75: the first tile visited lies at -5, the last
// at 45. A start at or past the limit gives End 0 and so no tile.
TileRun RunOf(int64_t start, int64_t tile, int64_t span, int64_t limit) {
  TileRun run;
  if (start < 0) run.First = (-start) / tile * tile;
  run.End = std::min<int64_t>(span, std::max<int64_t>(limit - start, 0));
  return run;
}

}  // namespace

// The skin's edges and centre rely on the size test: borders that use up the panel or the skin
// give a span or tile of zero or less, which draws nothing.
void DrawTiled(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t TileW, int32_t TileH, int32_t X, int32_t Y,
               int32_t SpanW, int32_t SpanH) {
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!db || Index == -1 || TileW <= 0 || TileH <= 0 || SpanW <= 0 || SpanH <= 0) return;
  // One tile covers the span (a skin's edge or centre at the skin's own size):
  // the same single draw as below, without walking the runs.
  if (SpanW <= TileW && SpanH <= TileH) {
    // The same reach as the runs below: the tile must end after 0 and start before the target's
    // far side.
    if (X > -TileW && X < db->DXDraw.Width && Y > -TileH && Y < db->DXDraw.Height)
      db->DrawClipped(
          Index, X, Y,
          {SrcX, SrcY, static_cast<int32_t>(SrcX + int64_t{SpanW}), static_cast<int32_t>(SrcY + int64_t{SpanH})}, 1, 0);
    return;
  }
  // Tiles wholly off the target draw nothing; they are not visited.
  const TileRun cols = RunOf(X, TileW, SpanW, db->DXDraw.Width);
  const TileRun rows = RunOf(Y, TileH, SpanH, db->DXDraw.Height);
  for (int64_t dy = rows.First; dy < rows.End; dy += TileH) {
    // The last tile is cut to what is left of the span: a span of 25 with tiles of 10 draws 10, 10
    // and 5.
    const int64_t h = std::min<int64_t>(TileH, SpanH - dy);
    for (int64_t dx = cols.First; dx < cols.End; dx += TileW) {
      const int64_t w = std::min<int64_t>(TileW, SpanW - dx);
      db->DrawClipped(Index, static_cast<int32_t>(X + dx), static_cast<int32_t>(Y + dy),
                      {SrcX, SrcY, static_cast<int32_t>(SrcX + w), static_cast<int32_t>(SrcY + h)}, 1, 0);
    }
  }
}

TQo_panel::TQo_panel(TQo_GrBasic* AParent) : TQo_Component(AParent) {
  Name = "panel";
  Visible = 1;
  // A derived class's SetBorders does not run during this constructor; such a class sets its own
  // borders afterwards.
  TQo_panel::SetBorders(6, 6, 6, 6);
  IconPicIndex = -1;
  DefaultChild = 0;
  HoverHighlight = 1;
  StayOnTop = 0;
}

// The kept skin need not be dropped here: the borders are among its inputs, so the next kept draw
// makes it again.
void TQo_panel::SetBorders(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  BorderLeft = Left;
  BorderTop = Top;
  BorderRight = Right;
  BorderBottom = Bottom;
}

// The icon is not part of the kept skin, so changing it costs no new skin. Without a database the
// index is -1 and DrawIcon draws nothing.
void TQo_panel::SetIcon(const std::string& PicName, int32_t ASrcX, int32_t ASrcY, int32_t AW, int32_t AH) {
  media::TQo_CachePicDB* db = PictureDatabase();
  IconPicIndex = db ? db->GetPicIndex(PicName) : -1;
  IconSrcX = ASrcX;
  IconSrcY = ASrcY;
  IconW = AW;
  IconH = AH;
}

// With SrcY 10 and SrcH 40, look 2 starts at row 90.
int32_t TQo_panel::RowY() const { return SrcY + LookRow() * SrcH; }

// The pieces come in the same order here and in DrawKeptSkin; a change to one must be made in the
// other, or the panel looks different depending on the path taken.
void TQo_panel::Paint() {
  const TPoint origin = GetParentOrigin();
  if (!DrawKeptSkin(origin)) {
    DrawCorners(origin);
    DrawTopEdge(origin);
    DrawBottomEdge(origin);
    DrawLeftEdge(origin);
    DrawRightEdge(origin);
    DrawCentre(origin);
  }
  DrawIcon(origin);
}

namespace {

// The database drawing into a kept picture, noting no call (the picture's one
// copy to the target is noted).
class TSkinCanvas {
 public:
  // The members save the present target, back buffer and trace before the body replaces them, so
  // the destructor can put all three back, also when a draw throws.
  TSkinCanvas(media::TQo_CachePicDB& Db, const media::TDrawTarget& Into)
      : db_(Db), target_(Db.DXDraw), backBuffer_(Db.BackBuffer), trace_(media::RasterTrace) {
    media::RasterTrace = nullptr;
    db_.SetDXDraw(Into);
    db_.SetBackBuffer(Into.Pixels);
  }
  ~TSkinCanvas() {
    db_.SetDXDraw(target_);
    db_.SetBackBuffer(backBuffer_);
    media::RasterTrace = trace_;
  }
  TSkinCanvas(const TSkinCanvas&) = delete;
  TSkinCanvas& operator=(const TSkinCanvas&) = delete;

 private:
  media::TQo_CachePicDB& db_;
  media::TDrawTarget target_;
  uint16_t* backBuffer_;
  media::TRasterTrace* trace_;
};

// Larger skins are drawn piece by piece rather than kept.
constexpr int64_t kLargestKeptSkin = 800 * 600;

// Pointers the list does not own. A panel is in it exactly while its KeptSkin is set, which lets
// TrimKeptSkins read p->KeptSkin without a test.
std::vector<TQo_panel*>& SkinHolders() {
  static std::vector<TQo_panel*> holders;
  return holders;
}
size_t g_keptSkinBytes = 0;
// Counts kept draws and serves as the clock for LastPainted: a larger value means painted later.
uint64_t g_skinPaints = 0;

}  // namespace

// Takes the panel off the holders' list, which would otherwise keep a pointer to a destroyed
// panel.
TQo_panel::~TQo_panel() { ForgetKeptSkin(); }

size_t TQo_panel::KeptSkinBytes() { return g_keptSkinBytes; }

void TQo_panel::ForgetKeptSkin() {
  if (!KeptSkin) return;
  // Subtracted before the reset, while the capacity can still be read. Capacity is counted rather
  // than size, as in DrawKeptSkin, so that the total returns to zero.
  g_keptSkinBytes -= KeptSkin->Pixels.capacity() * sizeof(uint16_t);
  KeptSkin.reset();
  std::erase(SkinHolders(), this);
}

// Keep must be left out: its skin has just been made but not yet stamped, so a new one still has
// LastPainted 0 and would go first. The last holder stays whatever its size. The pixels of the
// largest skin kept, 800 x 600, take 960,000 bytes of the 1,048,576 allowed.
void TQo_panel::TrimKeptSkins(const TQo_panel* Keep) {
  std::vector<TQo_panel*>& holders = SkinHolders();
  while (g_keptSkinBytes > kKeptSkinBudget && holders.size() > 1) {
    TQo_panel* oldest = nullptr;
    for (TQo_panel* p : holders)
      if (p != Keep && (!oldest || p->KeptSkin->LastPainted < oldest->KeptSkin->LastPainted)) oldest = p;
    if (!oldest) return;
    oldest->ForgetKeptSkin();
  }
}

// Returns false, with nothing drawn, when the skin has to be drawn piece by piece; true once the
// copy to the target has been made. The buffer is made only after every refusal has been passed,
// so a panel that is always refused holds none.
bool TQo_panel::DrawKeptSkin(TPoint Origin) {
  media::TQo_CachePicDB* db = PictureDatabase();
  // Only the software draws are keyed copies that compose in order.
  if (!db || !db->ChkUseSoft || !db->BackBuffer || !db->DXDraw.Usable() || !KeepsSkin()) return false;
  // The area is worked out in 64 bits. The smallest int32_t is refused for X and Y because they
  // are negated below, and its negative does not fit.
  if (W <= 0 || H <= 0 || int64_t{W} * H > kLargestKeptSkin || X == std::numeric_limits<int32_t>::min() ||
      Y == std::numeric_limits<int32_t>::min())
    return false;
  // A panel smaller than a border draws that border's pieces past its own
  // edges, where the kept picture does not reach.
  if (BorderLeft < 0 || BorderTop < 0 || BorderRight < 0 || BorderBottom < 0 || BorderLeft > W || BorderRight > W ||
      BorderTop > H || BorderBottom > H)
    return false;
  // Readied as the pieces' draws would; a picture that cannot be drawn is
  // left to them.
  if (!media::EnsureDrawPixels(*db, PicIndex)) return false;
  const media::Tqo_BmpMem& pic = db->Pics[static_cast<size_t>(PicIndex)];
  // Everything the pieces' pixels depend on. X, Y and Origin are left out, so moving a panel keeps
  // its skin, while a change of look changes RowY and makes it again. A new value that affects the
  // pieces has to be added here, and the array's size raised in TKeptSkin too.
  const std::array<int64_t, 15> inputs{static_cast<int64_t>(db->Generation()),
                                       PicIndex,
                                       pic.PixelChanges,
                                       reinterpret_cast<intptr_t>(pic.Pixels.get()),
                                       media::ColorKey,
                                       SrcX,
                                       RowY(),
                                       SrcW,
                                       SrcH,
                                       BorderLeft,
                                       BorderTop,
                                       BorderRight,
                                       BorderBottom,
                                       W,
                                       H};
  if (!KeptSkin) {
    KeptSkin = std::make_unique<TKeptSkin>();
    SkinHolders().push_back(this);
  }
  TKeptSkin& k = *KeptSkin;
  if (!k.Kept || k.Inputs != inputs) {
    // Cleared first, so that if the drawing throws, the half-made picture is not taken for a
    // finished one at the next paint.
    k.Kept = false;
    // assign reuses the buffer when it is large enough and then adds nothing to the total. It does
    // not shrink the capacity, so the unsigned difference below cannot wrap.
    const size_t held = k.Pixels.capacity();
    // Filled with the colour key, so pixels no piece covers stay transparent in the keyed copy.
    k.Pixels.assign(static_cast<size_t>(W) * static_cast<size_t>(H), media::ColorKey);
    g_keptSkinBytes += (k.Pixels.capacity() - held) * sizeof(uint16_t);
    {
      // The inner block ends the canvas before the copy below, which needs the real target back in
      // DXDraw. The pitch is in bytes, two to a pixel.
      TSkinCanvas canvas(*db, {k.Pixels.data(), W, H, W * 2, {}});
      // Each piece adds X and Y to the origin it is given, so this puts the panel's corner at (0,
      // 0) of the buffer.
      const TPoint corner{-X, -Y};
      DrawCorners(corner);
      DrawTopEdge(corner);
      DrawBottomEdge(corner);
      DrawLeftEdge(corner);
      DrawRightEdge(corner);
      DrawCentre(corner);
    }
    k.Inputs = inputs;
    k.Kept = true;
    TrimKeptSkins(this);
  }
  // Stamped at every kept draw, whether the skin was made again or only copied.
  k.LastPainted = ++g_skinPaints;
  const media::TDrawTarget& t = db->DXDraw;
  media::BlitKeyed16(t.Width, t.Height, t.Pixels, k.Pixels.data(), t.Pitch, W * 2, Origin.X + X, Origin.Y + Y,
                     {0, 0, W, H});
  return true;
}

// Corners keep their size whatever the panel's. With borders of 6, a panel 10 wide has its right
// corners at 4, over the left ones, and the corner drawn later wins.
void TQo_panel::DrawCorners(TPoint Origin) {
  const int32_t px = Origin.X + X, py = Origin.Y + Y, row = RowY();
  const int32_t L = BorderLeft, T = BorderTop, R = BorderRight, B = BorderBottom;
  const int32_t rightX = SrcX + SrcW - R, bottomY = row + SrcH - B;
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!db) return;
  db->DrawClipped(PicIndex, px, py, {SrcX, row, SrcX + L, row + T}, 1, 0);
  db->DrawClipped(PicIndex, px + W - R, py, {rightX, row, rightX + R, row + T}, 1, 0);
  db->DrawClipped(PicIndex, px + W - R, py + H - B, {rightX, bottomY, rightX + R, bottomY + B}, 1, 0);
  db->DrawClipped(PicIndex, px, py + H - B, {SrcX, bottomY, SrcX + L, bottomY + B}, 1, 0);
}

// A skin 30 wide with borders of 6 has an 18 pixel tile; a panel 100 wide has 88 to cover, which
// takes four whole tiles and one of 16.
void TQo_panel::DrawTopEdge(TPoint Origin) {
  DrawTiled(PicIndex, SrcX + BorderLeft, RowY(), SrcW - BorderLeft - BorderRight, BorderTop, Origin.X + X + BorderLeft,
            Origin.Y + Y, W - BorderLeft - BorderRight, BorderTop);
}

void TQo_panel::DrawBottomEdge(TPoint Origin) {
  DrawTiled(PicIndex, SrcX + BorderLeft, RowY() + SrcH - BorderBottom, SrcW - BorderLeft - BorderRight, BorderBottom,
            Origin.X + X + BorderLeft, Origin.Y + Y + H - BorderBottom, W - BorderLeft - BorderRight, BorderBottom);
}

// Tiled downwards only, as the tile and the span are both one border wide.
void TQo_panel::DrawLeftEdge(TPoint Origin) {
  DrawTiled(PicIndex, SrcX, RowY() + BorderTop, BorderLeft, SrcH - BorderTop - BorderBottom, Origin.X + X,
            Origin.Y + Y + BorderTop, BorderLeft, H - BorderTop - BorderBottom);
}

void TQo_panel::DrawRightEdge(TPoint Origin) {
  DrawTiled(PicIndex, SrcX + SrcW - BorderRight, RowY() + BorderTop, BorderRight, SrcH - BorderTop - BorderBottom,
            Origin.X + X + W - BorderRight, Origin.Y + Y + BorderTop, BorderRight, H - BorderTop - BorderBottom);
}

// Tiled both ways, from the inner corner of the top and left borders.
void TQo_panel::DrawCentre(TPoint Origin) {
  DrawTiled(PicIndex, SrcX + BorderLeft, RowY() + BorderTop, SrcW - BorderLeft - BorderRight,
            SrcH - BorderTop - BorderBottom, Origin.X + X + BorderLeft, Origin.Y + Y + BorderTop,
            W - BorderLeft - BorderRight, H - BorderTop - BorderBottom);
}

// An icon of odd size has its extra pixel right of and below the centre, since the halves are
// rounded down: 15 wide starts 7 to the left.
void TQo_panel::DrawIcon(TPoint Origin) {
  if (IconPicIndex == -1) return;
  const int32_t top = IconTop();
  DrawPicturePart(IconPicIndex, Origin.X + CenterX() - IconW / 2, Origin.Y + CenterY() - IconH / 2,
                  {IconSrcX, top, IconSrcX + IconW, top + IconH});
}

namespace {

// A point of the panel along one axis, folded into the skin: the near border
// as it is, the middle onto the first tile, the far border onto the skin's end.
// False where the middle has no tile to fold onto.
bool FoldIntoSkin(int32_t d, int32_t nearBorder, int32_t farBorder, int32_t size, int32_t skinSize, int32_t& s) {
  // With borders of 6, a panel 100 wide and a skin 30 wide, point 50 gives 44 % 18 + 6 = 14, and
  // point 97 gives 97 - 100 + 30 = 27.
  if (d <= nearBorder) {
    s = d;
  } else if (d <= size - farBorder) {
    const int32_t tile = skinSize - nearBorder - farBorder;
    // Also keeps the remainder below from dividing by zero.
    if (tile <= 0) return false;
    s = (d - nearBorder) % tile + nearBorder;
  } else {
    s = d - size + skinSize;
  }
  return true;
}

}  // namespace

bool TQo_panel::HitTest(int32_t PX, int32_t PY) {
  const TPoint at = GetScreenPos();
  // Taken in 64 bits, so far-apart values cannot overflow; after the rectangle test both fit
  // int32_t again for the folding.
  const int64_t dx = int64_t{PX} - at.X, dy = int64_t{PY} - at.Y;
  if (dx < 0 || dy < 0 || dx >= W || dy >= H) return false;
  // With PixelHitTest off the whole rectangle counts, even without a picture; with it on, a panel
  // without a picture is never hit.
  if (!PixelHitTest) return true;
  media::TQo_CachePicDB* db = PictureDatabase();
  if (PicIndex == -1 || !db) return false;
  int32_t sx = 0, sy = 0;
  if (!FoldIntoSkin(static_cast<int32_t>(dx), BorderLeft, BorderRight, W, SrcW, sx) ||
      !FoldIntoSkin(static_cast<int32_t>(dy), BorderTop, BorderBottom, H, SrcH, sy))
    return false;
  return db->IsOpaqueAt(PicIndex, sx, sy, media::ColorKey);
}

void TQo_panel::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  ComponentPass(Device);
  // A panel that is disabled or does not highlight keeps its VisualState and Dragging as they are.
  if (!Enabled || !HoverHighlight) return;
  // Losing the hover, or a modal block, also drops a pressed look. While hovered, state 2 is left
  // alone, so the hover look does not replace it.
  if (Device.FStopObject != this || IsBlockedByModal()) {
    VisualState = 0;
    Dragging = 0;
  } else if (VisualState != 2) {
    VisualState = 1;
  }
}

}  // namespace widgets
