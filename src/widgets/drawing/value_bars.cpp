/*
 * Draws a background picture and over it a bar cut to the share that the value has of its maximum.
 * Both public procedures differ only in the default name of the bar picture.
 */
#include "widgets/drawing/value_bars.h"

#include <algorithm>

#include "media/pictures/database/picture_database.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

void DrawBar(int32_t value, int32_t maximum, TPoint background, int32_t backgroundPic, int32_t barPic, TPoint bar,
             const char* barName) {
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!db) return;
  // Any negative index selects the default picture, and each picture is resolved on its own: the
  // background is still drawn when the bar is missing.
  const int32_t back = backgroundPic >= 0 ? backgroundPic : db->GetPicIndex("Main_Empty");
  const int32_t fill = barPic >= 0 ? barPic : db->GetPicIndex(barName);
  if (back >= 0) db->Draw(back, background.X, background.Y, 1, 0);
  if (fill < 0) return;
  const int32_t width = BarWidth(value, maximum, db->GetPicWidth(fill));
  if (width > 0) db->DrawClipped(fill, bar.X, bar.Y, TRect{0, 0, width, db->GetPicHeight(fill)}, 1, 0);
}

}  // namespace

int32_t BarWidth(int32_t Value, int32_t Maximum, int32_t Full) {
  if (Maximum <= 0 || Value <= 0 || Full <= 0) return 0;
  // Adding Maximum - 1 before dividing rounds up: 1 of 300 on a bar 100 wide gives 399 / 300 = 1.
  // The 64-bit product keeps large values from overflowing.
  const int64_t shown = (static_cast<int64_t>(Full) * std::min(Value, Maximum) + Maximum - 1) / Maximum;
  return static_cast<int32_t>(shown);
}

void DrawHpBar(int32_t Value, int32_t Maximum, TPoint Background, int32_t BackgroundPic, int32_t BarPic, TPoint Bar) {
  DrawBar(Value, Maximum, Background, BackgroundPic, BarPic, Bar, "Main_Hp");
}

void DrawSpBar(int32_t Value, int32_t Maximum, TPoint Background, int32_t BackgroundPic, int32_t BarPic, TPoint Bar) {
  DrawBar(Value, Maximum, Background, BackgroundPic, BarPic, Bar, "Main_Sp");
}

}  // namespace widgets
