/*
 * Lays out the two kinds of list, draws mission icons over the rows, and hands releases and double
 * clicks to callbacks set by the owner. The mouse handlers take the row from SelectedIndex and do
 * nothing when it is negative.
 */
#include "missions/stage_select_text.h"

#include <algorithm>

#include "media/pictures/database/picture_database.h"
#include "widgets/widget_state.h"

namespace missions {

TPF_SelectText::TPF_SelectText(widgets::TQo_GrBasic* parent, uint8_t kind) : TQo_SelectText(parent), Kind(kind) {
  Name = "TPF_SelectText";
  RowIcons.fill(-1);
  Color = 0xFFFFFF;
  HighlightColour = 0xF0CAA6;
  ShowChosen = 1;
  ToggleChosen = 1;
  if (kind == kTeleportList) {
    SetRowHeight(29);
    RowGap = 8;
    SetBounds(28, 54, 345, 177);
  } else {
    SetRowHeight(21);
    RowGap = 6;
    SetBounds(26, 76, 190, 264);
    // 4 + 20, so names start 24 pixels in.
    TextOffsetX = kIconX + kIconWidth;  // the names stand right of the icons
  }
}

void TPF_SelectText::Paint() {
  TQo_SelectText::Paint();
  // The status icons over the rows: a row without one leaves no gap.
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || Kind != kMissionList) return;
  const TPoint at = GetScreenPos();
  int32_t drawn = 0;
  for (int32_t row = 0; row < Count() && row < static_cast<int32_t>(RowIcons.size()); ++row) {
    const int32_t icon = RowIcons[static_cast<size_t>(row)];
    if (icon == -1 || !db->ValidIndex(icon)) continue;
    // Icons step by 21 + 6 = 27 pixels, the same as the rows.
    db->Draw(icon, at.X + kIconX, at.Y + kIconY + (RowHeight + RowGap) * drawn++, 1, 0);
  }
}

void TPF_SelectText::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  // Read before the base handler runs, so the callback gets the row as it was on release.
  const int32_t row = SelectedIndex();
  if (row < 0) return;
  TQo_SelectText::MouseUp(Shift, AX, AY);
  if (OnRowUp) OnRowUp(row);
}

void TPF_SelectText::DblClick() {
  const int32_t row = SelectedIndex();
  if (row < 0) return;
  SelectIndex(row);
  if (OnRowDouble) OnRowDouble(row);
}

void TPF_SelectText::SelectRow(int32_t Index) {
  SelectIndex(Index);
  if (Index == -1) return;
  const int32_t index = std::min(Index, Count() - 1);
  if (index < 0) return;
  // Choosing the marked row again unmarks it, yet OnSelect still receives the index.
  Chosen = index == Chosen ? -1 : index;
  if (OnSelect) OnSelect(index);
}

}  // namespace missions
