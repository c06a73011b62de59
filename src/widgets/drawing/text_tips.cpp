/*
 * Places and draws shaded text boxes and picture gauges. The text procedures first turn the byte
 * count of the text into a box, shifting it to suit the surface, and then share one routine that
 * paints shade, frame and text in that order. Placement is kept in separate functions that draw
 * nothing and work in 64 bits until the final rectangle. The gauges take their pictures from the
 * shared picture database and cut the bar to a computed width.
 */
#include "widgets/drawing/text_tips.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "seams/shell.h"
#include "widgets/surface_scope.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

constexpr TColor kTipText = 0xFFFFFF;
constexpr TColor kTipFrame = 0xFF0000;
constexpr int64_t kTipLineBytes = 40;
constexpr int32_t kTipWrap = 320;
constexpr int32_t kTipLineHeight = 16;
constexpr int64_t kTipBottom = 570;
constexpr int64_t kBoxBottomMargin = 30;

int32_t TextTipsClamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Edges are held in 64 bits so that sums with extreme coordinates or long texts cannot overflow;
// Rect() clamps them to 32 bits at the end. The moves shift both opposite edges, so the size never
// changes.
struct Box64 {
  int64_t Left, Top, Right, Bottom;
  void MoveX(int64_t d) { Left += d, Right += d; }
  void MoveY(int64_t d) { Top += d, Bottom += d; }
  TRect Rect() const {
    return {TextTipsClamp32(Left), TextTipsClamp32(Top), TextTipsClamp32(Right), TextTipsClamp32(Bottom)};
  }
};

// Shade at the shared translucency level, a one-pixel frame on the box's edge
// pixels, the text inside.
void DrawShadedText(const media::TDrawTarget& Target, const TRect& B, const std::string& Text, TColor Shade,
                    int32_t Wrap, int32_t LineHeight) {
  if (!Target.Usable()) return;
  TSurfaceScope scope(Target);
  const uint8_t level = base::Service<seams::MainForm>().TranslucencyLevel();
  media::FillRectAlpha16(Target.Width, Target.Height, Target.Pixels, Target.Pitch, B.Left, B.Top, B.Right - B.Left,
                         B.Bottom - B.Top, media::ColorToARGB(level, Shade), false);
  // The frame routine is given no pitch, so it is called only when the rows of 16-bit pixels
  // follow each other without padding. On other surfaces the box has no frame.
  if (Target.Pitch == Target.Width * 2) {
    // The box's right and bottom are exclusive, but the frame is drawn on the last pixels inside,
    // hence the 1 taken off.
    TRect frame{B.Left, B.Top, B.Right - 1, B.Bottom - 1};
    media::DrawFrameRect16(Target.Width, Target.Height, Target.Pixels, frame, kTipFrame, 1);
  }
  media::TextWriter.TextOut(B.Left + 3, B.Top + 3, 2, kTipText, 0, Wrap, LineHeight, Text, Target.Pixels, 1, 0);
}

void DrawTipOn(const media::TDrawTarget& Target, int32_t X, int32_t Y, const std::string& Text, TColor Shade) {
  if (Text.empty()) return;
  const TRect box =
      PlaceTextTip(X, Y, static_cast<int64_t>(Text.size()), base::Service<seams::MainForm>().ScreenWidth());
  DrawShadedText(Target, box, Text, Shade, kTipWrap, kTipLineHeight);
}

void DrawGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos, int32_t BarPic, int32_t EmptyPic,
               const char* DefaultBar) {
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!db) return;
  // Only -1 selects a default picture. If either index is still -1 after the lookup, neither part
  // of the gauge is drawn.
  if (BarPic == -1) BarPic = db->GetPicIndex(DefaultBar);
  if (EmptyPic == -1) EmptyPic = db->GetPicIndex("Main_Empty");
  if (BarPic == -1 || EmptyPic == -1) return;
  db->Draw(EmptyPic, EmptyPos.X, EmptyPos.Y, 1, 0);
  const int32_t width = GaugeBarWidth(db->GetPicWidth(BarPic), Value, Max);
  if (width > 0) db->DrawClipped(BarPic, BarPos.X, BarPos.Y, {0, 0, width, db->GetPicHeight(BarPic)}, 1, 0);
}

}  // namespace

TRect PlaceTextTip(int32_t X, int32_t Y, int64_t Bytes, int32_t ScreenWidth) {
  // An exact multiple counts one line more: 39 bytes give 1 line, 40 give 2.
  const int64_t lines = Bytes / kTipLineBytes + 1;
  // Eight pixels per byte plus 3 on each side: 10 bytes are 86 wide, and 40 or more are 326, which
  // leaves the wrap width of 320 inside.
  const int64_t width = std::min(Bytes, kTipLineBytes) * 8 + 6;
  const int64_t height = lines * 20 + 4;
  Box64 b{int64_t{X} - width, int64_t{Y} - height, X, Y};
  // The right edge is handled before the left, so the left one wins for a tip wider than the
  // screen. On a screen 800 wide, a right edge at 810 moves to 798.
  if (b.Right > ScreenWidth) b.MoveX(ScreenWidth - 2 - b.Right);
  if (b.Left < 0) b.MoveX(2 - b.Left);
  // A one-line tip is 24 high: at Y = 10 it would span -14 to 10 and is moved to 36 to 60.
  if (b.Top < 0) b.MoveY(50);  // below the pointer, not to the screen top
  // This limit is a constant, not taken from the screen height. It comes last, so it overrides the
  // shift above.
  if (b.Bottom > kTipBottom) b.MoveY(kTipBottom - b.Bottom);
  return b.Rect();
}

bool PlaceTextBox(int32_t X, int32_t Y, int64_t Bytes, uint8_t CharsPerLine, int32_t LineHeight, int32_t SurfaceW,
                  int32_t SurfaceH, TRect& Box) {
  if (CharsPerLine == 0) return false;
  const int64_t lines = Bytes / CharsPerLine + 1;
  Box64 b{X, Y, int64_t{X} + int64_t{CharsPerLine} * 8 + 6, int64_t{Y} + int64_t{LineHeight} * lines + 4};
  if (b.Right > SurfaceW) b.MoveX(SurfaceW - 2 - b.Right);
  if (b.Left < 0) b.MoveX(2 - b.Left);
  if (b.Top < 0) b.MoveY(2 - b.Top);
  // Applied last, so a box taller than the room available keeps its bottom edge in bounds and may
  // run off the top. On a surface 600 high the bottom stays at 570 or above.
  if (b.Bottom > SurfaceH - kBoxBottomMargin) b.MoveY(SurfaceH - kBoxBottomMargin - b.Bottom);
  Box = b.Rect();
  return true;
}

int32_t GaugeBarWidth(int32_t BarWidth, int32_t Value, int32_t Max) {
  if (Max < 1) return 0;
  const int32_t value = std::clamp(Value, 0, Max);
  // Rounding up keeps at least one pixel for any value above 0: a bar 100 wide at 1 of 300 gives
  // 1. The product is formed in double, so it cannot overflow an integer.
  return TextTipsClamp32(static_cast<int64_t>(std::ceil(static_cast<double>(BarWidth) * value / Max)));
}

void DrawTextTip(int32_t X, int32_t Y, const std::string& Text, TColor, TColor ShadeColour, TColor) {
  DrawTipOn(base::Service<seams::MainForm>().MainSurface(), X, Y, Text, ShadeColour);
}

void DrawSideTextTip(int32_t X, int32_t Y, const std::string& Text, TColor, TColor ShadeColour, TColor) {
  if (!base::Service<seams::MainForm>().SideFormVisible()) return;
  DrawTipOn(base::Service<seams::MainForm>().SideSurface(), X, Y, Text, ShadeColour);
}

void DrawTextBox(int32_t X, int32_t Y, const std::string& Text, uint8_t CharsPerLine, int32_t LineHeight, TColor,
                 TColor ShadeColour, TColor) {
  if (Text.empty()) return;
  const media::TDrawTarget target = base::Service<seams::MainForm>().MainSurface();
  TRect box;
  if (!PlaceTextBox(X, Y, static_cast<int64_t>(Text.size()), CharsPerLine, LineHeight, target.Width, target.Height,
                    box))
    return;
  try {
    DrawShadedText(target, box, Text, ShadeColour, CharsPerLine * 8, LineHeight);
  } catch (const std::exception&) {
    // A fault while drawing leaves the rest of the box undrawn.
  }
}

void DrawHpGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos, int32_t BarPic, int32_t EmptyPic) {
  DrawGauge(Value, Max, EmptyPos, BarPos, BarPic, EmptyPic, "Main_Hp");
}

void DrawSpGauge(int32_t Value, int32_t Max, TPoint EmptyPos, TPoint BarPos, int32_t BarPic, int32_t EmptyPic) {
  DrawGauge(Value, Max, EmptyPos, BarPos, BarPic, EmptyPic, "Main_Sp");
}

}  // namespace widgets
