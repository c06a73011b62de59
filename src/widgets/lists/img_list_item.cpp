/*
 * Draws rows made of picture and text cells on top of a plain text list. Rows and Selected run
 * parallel to the base list's items: the overrides that add, insert or delete let the base act
 * first and then compare the item count, so that a line the base refused gets no row. Paint lets
 * the base draw, then lays the selection fills and then the cells over it. The row drawing stands
 * apart from the class and takes its differences from a style, so another list can use it.
 */
#include "widgets/lists/img_list_item.h"

#include <algorithm>

#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "widgets/widget_state.h"

namespace widgets {

namespace {

constexpr int32_t kTextLine = 15;

void DrawPicCell(media::TQo_CachePicDB& db, const TImgListPicCell& c, int32_t X0, int32_t Y0, bool Marked,
                 const TRowStyle& Style) {
  if (!c.Visible || c.Picture == -1) return;
  int32_t x = X0 + c.OffsetX, y = Y0 + c.OffsetY;
  // A 40-wide picture in a 100-wide area moves 60 to the right. One wider than its area gets a
  // negative shift and sticks out on the left, while the centred case leaves such a picture at the
  // left edge.
  if (c.HAlign == 2) x += c.AreaWidth - c.PicWidth;
  if (c.HAlign == 3 && c.AreaWidth > c.PicWidth) x += (c.AreaWidth - c.PicWidth) / 2;
  if (c.VAlign == 2) y += c.AreaHeight - c.PicHeight;
  if (c.VAlign == 3 && c.AreaHeight > c.PicHeight) y += (c.AreaHeight - c.PicHeight) / 2;
  const TRect& s = c.SourceRect;
  // One non-zero edge is enough to select the stretched draw, and DestRect then gives the size.
  // The alignment above still goes by PicWidth and PicHeight, so these matter for a stretched
  // picture too.
  if (s.Left != 0 || s.Top != 0 || s.Right != 0 || s.Bottom != 0) {
    const TRect& d = c.DestRect;
    db.DrawViaSurface(c.Picture, {x + d.Left, y + d.Top, x + d.Right, y + d.Bottom}, s, 1, 0);
  } else {
    db.Draw(c.Picture, x, y, 1, 0);
  }
  if (c.ShowCount)
    media::TextWriter.TextOut(x + 2, y + 20, 0, Style.BadgeColour, 0, Style.BadgeWrap, kTextLine,
                              std::to_string(c.Count), nullptr, 1, 0);
  // Drawn last, so the check mark lies over the picture and its badge.
  if (Marked && Style.CheckPicture != -1) db.Draw(Style.CheckPicture, x + 5, y + 4, 1, 0);
}

void DrawTextCell(const TImgListTextCell& c, int32_t X0, int32_t Y0, const TRowStyle& Style) {
  if (!c.Visible || c.Text.empty()) return;
  int32_t x = X0 + c.OffsetX, y = Y0 + c.OffsetY;
  // The width is estimated at 8 pixels a byte, so a double-byte character counts as 16; nothing is
  // measured.
  const int32_t T = 8 * static_cast<int32_t>(c.Text.size());
  if (c.HAlign == 2 && T < c.Width) x += c.Width - T;
  if (c.HAlign == 3 && T < c.Width) x += (c.Width - T) / 2;
  if (c.VAlign == 2 && T < c.Width) y += c.Height - kTextLine;
  if (c.VAlign == 3 && c.Height > kTextLine) {
    // The tree leaves a text that fills or exceeds its width at the top; the list goes on to
    // centre it as a block of wrapped lines.
    if (Style.TreeMiddle) {
      if (T < c.Width) y += (c.Height - kTextLine) / 2;
    } else if (T <= c.Width) {
      y += (c.Height - kTextLine) / 2;
    } else if (c.Width > 0) {
      // Rounds up to whole lines: 20 bytes are 160 pixels, which in a width of 60 take (160 + 59)
      // / 60 = 3 lines. In a height of 60 the block then moves down by (60 - 45) / 2 = 7.
      const int32_t lines = (T + c.Width - 1) / c.Width;
      y += (c.Height - kTextLine * lines) / 2;
    }
  }
  if (Style.CellColours) {
    media::TextWriter.TextOut(x, y, 0, c.Colour, 0, c.Width, kTextLine, c.Text, nullptr, 1, 0);
  } else {
    media::TextWriter.TextOut(x, y, c.Effect, Style.TextColour, 0, c.Width, kTextLine, c.Text, nullptr, 1, 0);
  }
}

}  // namespace

bool InitListRow(TImgListRow& Row) {
  Row = TImgListRow{};
  return true;
}

void DrawImgListRow(const TImgListRow& Row, int32_t X0, int32_t Y0, const TRowStyle& Style) {
  media::TQo_CachePicDB* db = PictureDatabase();
  // Picture and text alternate, so a text lies over the picture of its own cell, and a later cell
  // over an earlier one. Texts are drawn even without a picture database.
  for (size_t k = 1; k <= 5; ++k) {
    if (db) DrawPicCell(*db, Row.PicCells[k], X0, Y0, Row.Marked != 0, Style);
    DrawTextCell(Row.TextCells[k], X0, Y0, Style);
  }
}

TWy_ImgListItem::TWy_ImgListItem(TQo_GrBasic* AParent) : TQo_SelectText(AParent) { Name = "TWy_ImgListItem"; }

void TWy_ImgListItem::RowsFollow(int32_t Before) {
  // Before is the count taken ahead of the base call. An equal count means that the base dropped
  // an empty text, and a row added then would shift those after it.
  if (Count() == Before) return;
  Rows.emplace_back();
  Selected.push_back(0);
}

void TWy_ImgListItem::AddLine(const std::string& Text, const std::string& PictureName, const std::string& Data) {
  const int32_t before = Count();
  TQo_SelectText::AddLine(Text, PictureName, Data);
  RowsFollow(before);
}

void TWy_ImgListItem::AddColoredLine(const std::string& Text, uint16_t Colour, const std::string& PictureName,
                                     const std::string& Data) {
  const int32_t before = Count();
  TQo_SelectText::AddColoredLine(Text, Colour, PictureName, Data);
  RowsFollow(before);
}

void TWy_ImgListItem::AddRow(const std::string& Text, const std::string& PictureName, const std::string& Data) {
  // AddLine already adds the row and its flag, so nothing more may be added here.
  AddLine(Text, PictureName, Data);
}

void TWy_ImgListItem::DeleteLine(int32_t Index) {
  const int32_t before = Count();
  TQo_SelectText::DeleteLine(Index);
  // The base ignores an index outside the items, and the unchanged count shows it. Past this test
  // Index is therefore not negative and the cast is sound.
  if (Count() == before || static_cast<size_t>(Index) >= Rows.size()) return;
  Rows.erase(Rows.begin() + Index);
  Selected.erase(Selected.begin() + Index);
}

void TWy_ImgListItem::InsertLine(const std::string& Text, int32_t Index, const std::string& PictureName,
                                 const std::string& Data) {
  const int32_t before = Count();
  TQo_SelectText::InsertLine(Text, Index, PictureName, Data);
  if (Count() == before) return;
  // Rows may be shorter than the items, for instance after SetText, which replaces the items
  // alone; the limit keeps the insert position valid.
  const auto at = static_cast<size_t>(std::min<int32_t>(Index, static_cast<int32_t>(Rows.size())));
  Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(at), TImgListRow{});
  Selected.insert(Selected.begin() + static_cast<std::ptrdiff_t>(at), 0);
}

void TWy_ImgListItem::Clear() {
  TQo_SelectText::Clear();
  Rows.clear();
  Selected.clear();
}

bool TWy_ImgListItem::SetRow(const TImgListRow& Row, int32_t Index) {
  if (Index < 0 || Index >= Count() || static_cast<size_t>(Index) >= Rows.size()) return false;
  Rows[static_cast<size_t>(Index)] = Row;
  return true;
}

void TWy_ImgListItem::SetMode(uint8_t AMode) {
  if (AMode <= 2) Mode = AMode;
}

TPoint TWy_ImgListItem::RowOrigin(int32_t Index) const {
  const TPoint o = GetParentOrigin();
  // Index counts from the first item, not from the first visible row: with TopIndex 2 and a step
  // of 26, item 5 starts 78 below the list's top, and item 1 starts 26 above it.
  return {X + o.X, (Index - TopIndex) * (RowHeight + RowGap) + Y + o.Y};
}

void TWy_ImgListItem::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_SelectText::MouseUp(Shift, AX, AY);
  const int32_t index = SelectedIndex();
  // The base release has already called OnSelect, so that handler still sees the old flag. The
  // index is read afterwards and checked again, because the handler may have changed the list.
  if (Mode == 1 && index >= 0 && static_cast<size_t>(index) < Selected.size())
    Selected[static_cast<size_t>(index)] ^= 1;
}

void TWy_ImgListItem::Paint() {
  TQo_SelectText::Paint();
  if (Count() == 0) return;
  const TPoint o = GetParentOrigin();
  const int32_t step = RowHeight + RowGap;
  // The last row drawn is bounded by the view and by the records: TopIndex 3 with 5 visible rows
  // and 6 records gives min(7, 5) = 5.
  const int32_t last = std::min<int32_t>(TopIndex + VisibleRows - 1, static_cast<int32_t>(Rows.size()) - 1);
  if (Mode == 1 || Mode == 2) {
    for (int32_t i = std::max(TopIndex, 0); i <= last; ++i) {
      if (!Selected[static_cast<size_t>(i)]) continue;
      const int32_t top = (i - TopIndex) * step + Y + o.Y - 2;
      // Blended over the base's text, and before the cells, which stay untinted.
      FillRow({X + o.X, top, X + o.X + W, top + RowHeight}, true);
    }
  }
  TRowStyle style;
  style.TextColour = Color;
  style.BadgeColour = Color;
  style.BadgeWrap = W;
  style.CheckPicture = CheckPicture;
  const int32_t x0 = GetScreenPos().X;
  for (int32_t j = std::max(TopIndex, 0); j <= last; ++j) {
    const TImgListRow& row = Rows[static_cast<size_t>(j)];
    // A row that is not shown loses its cells here, while the base has still painted its item
    // text.
    if (row.Shown) DrawImgListRow(row, x0, (j - TopIndex) * step + Y + o.Y - 2, style);
  }
}

}  // namespace widgets
