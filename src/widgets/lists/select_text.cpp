/*
 * Keeps a scrolling list of text lines in four parallel vectors: text, colour, picture and data.
 * What is on the screen follows from TopIndex, the first visible item, and HoverRow, a row counted
 * from there; their sum is the item that mouse and key handlers report. Scrolling from code
 * changes TopIndex and passes it to the scroll bar, and the frame pass takes a moved bar's
 * position back. Positions are mostly computed in 64 bits and clamped, so extreme coordinates
 * cannot overflow. Derived lists build on these methods and keep their own vectors in step.
 */
#include "widgets/lists/select_text.h"

#include <algorithm>
#include <limits>

#include "base/fault.h"
#include "base/semantics.h"
#include "base/text_cut.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "platform/devices/input.h"
#include "seams/items.h"
#include "seams/shell.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace widgets {
namespace {

constexpr int32_t kLargeRowHeight = 24;

// Brings a 64-bit result back into 32 bits, stopping at the limits instead of wrapping round to
// the other sign.
int32_t SelectTextClamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The surface being drawn: the picture database's target.
media::TDrawTarget CurrentTarget() {
  media::TQo_CachePicDB* db = PictureDatabase();
  const media::TDrawTarget t = db ? db->DXDraw : base::Service<seams::MainForm>().MainSurface();
  // The raster fills are given a width but no pitch, so they need 16-bit rows without padding: a
  // surface 800 wide must have a pitch of 1600. Otherwise an empty target is returned, and callers
  // skip their fills on its missing Pixels.
  return t.Usable() && t.Pitch == t.Width * 2 ? t : media::TDrawTarget{};
}

}  // namespace

TQo_SelectText::TQo_SelectText(TQo_GrBasic* AParent) : TQo_Component(AParent) {
  Name = "TQo_SelectText";
  PressSound = 255;
}

// ---- layout

void TQo_SelectText::SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH) {
  X = AX;
  Y = AY;
  W = AW;
  H = AH;
  const int64_t step = int64_t{RowHeight} + RowGap;
  if (step <= 0) {
    VisibleRows = 0;
    return;
  }
  // The last row needs no gap beneath it. With rows of 20 and a gap of 2, a height of 64 holds two
  // full steps of 22 and a remainder of 20, so 3 rows; a height of 63 holds 2.
  VisibleRows = SelectTextClamp32(AH / step + (AH % step >= RowHeight ? 1 : 0));
}

void TQo_SelectText::SetHeight(int32_t AH) {
  if (LargeStyle) RowHeight = kLargeRowHeight;
  H = AH;
  // Counts by the row height alone; unlike in SetBounds, RowGap has no part in it.
  VisibleRows = RowHeight > 0 ? AH / RowHeight : 0;
  if (ScrollBar) {
    ScrollBar->SetRange(Count(), VisibleRows);
    // Quietly: the list is the one that moved.
    ScrollBar->Position = TopIndex;
    // Position was written directly and not through SetPosition, so the thumb is placed in a step
    // of its own.
    ScrollBar->PlaceThumb();
  }
}

// VisibleRows keeps its old value until SetBounds or SetHeight is called again.
void TQo_SelectText::SetRowHeight(int32_t N) { RowHeight = std::max(N, MinRowHeight); }

void TQo_SelectText::SetScrollBar(TQo_ScrollButton* Bar) {
  ScrollBar = Bar;
  if (!Bar) return;
  Bar->SetRange(Count(), VisibleRows);
  Bar->SetPosition(TopIndex);
}

void TQo_SelectText::BarFollows() {
  // FramePass copies the bar's position into TopIndex when the two differ. A change of TopIndex
  // that is not passed on here would be undone in the next frame.
  if (ScrollBar) ScrollBar->SetPosition(TopIndex);
}

void TQo_SelectText::UpdateBarTotal() {
  if (ScrollBar) ScrollBar->SetTotal(Count());
}

// ---- items

void TQo_SelectText::Append(const std::string& Text, TColor Colour, const std::string& PictureName,
                            const std::string& Data) {
  // An empty text adds nothing to any of the four vectors. Derived lists rely on this when they
  // decide whether to add a record of their own.
  if (Text.empty()) return;
  media::TQo_CachePicDB* db = PictureDatabase();
  Items.push_back(Text);
  Colours.push_back(Colour);
  Pictures.push_back(!PictureName.empty() && db ? db->GetPicIndex(PictureName) : -1);
  ItemData.push_back(Data);
  UpdateBarTotal();
}

void TQo_SelectText::AddLine(const std::string& Text, const std::string& PictureName, const std::string& Data) {
  Append(Text, Color, PictureName, Data);
}

void TQo_SelectText::AddColoredLine(const std::string& Text, uint16_t Colour, const std::string& PictureName,
                                    const std::string& Data) {
  // The 16-bit value fills the two low bytes of the colour, red and green, so blue is 0.
  Append(Text, TColor{Colour}, PictureName, Data);
}

void TQo_SelectText::InsertLine(const std::string& Text, int32_t Index, const std::string& PictureName,
                                const std::string& Data) {
  // Checked before the first insert, so a failure leaves the four vectors aligned. Index may equal
  // the count, which appends. An empty text is accepted here, unlike in Append.
  if (Index < 0 || Index > Count()) throw RangeFault("list index " + std::to_string(Index) + " out of range");
  media::TQo_CachePicDB* db = PictureDatabase();
  const auto at = static_cast<size_t>(Index);
  Items.insert(Items.begin() + at, Text);
  Colours.insert(Colours.begin() + at, Color);
  Pictures.insert(Pictures.begin() + at, !PictureName.empty() && db ? db->GetPicIndex(PictureName) : -1);
  ItemData.insert(ItemData.begin() + at, Data);
  UpdateBarTotal();
}

void TQo_SelectText::DeleteLine(int32_t Index) {
  // An index outside the items is ignored, and derived lists detect that by the unchanged count.
  // TopIndex, HoverRow and Chosen are not moved along with the items.
  if (Index < 0 || Index >= Count()) return;
  const auto at = static_cast<size_t>(Index);
  Items.erase(Items.begin() + at);
  Colours.erase(Colours.begin() + at);
  Pictures.erase(Pictures.begin() + at);
  ItemData.erase(ItemData.begin() + at);
  UpdateBarTotal();
}

void TQo_SelectText::Clear() {
  Items.clear();
  Colours.clear();
  Pictures.clear();
  ItemData.clear();
  Chosen = -1;
  SetTopIndex(0);
  if (ScrollBar) ScrollBar->SetTotal(0);
}

void TQo_SelectText::GetItem(int32_t Index, std::string& Text) const { Text = base::CheckedAt(Items, Index); }

std::string TQo_SelectText::GetText() const {
  std::string all;
  // The last line gets its line break too, so a text with three items ends in a break, and an
  // empty list gives an empty string.
  for (const std::string& item : Items) all += item + "\r\n";
  return all;
}

int32_t TQo_SelectText::IndexOf(const std::string& Text) const {
  const auto it = std::find(Items.begin(), Items.end(), Text);
  return it == Items.end() ? -1 : static_cast<int32_t>(it - Items.begin());
}

void TQo_SelectText::SetText(std::string_view Lines) {
  // Lines must not view the list's own strings, since they are destroyed before it is read.
  Items.clear();
  size_t i = 0;
  while (i < Lines.size()) {
    // Without a further break the search returns the largest size, and the minimum turns that into
    // the end of the text.
    const size_t end = std::min(Lines.find_first_of("\r\n", i), Lines.size());
    Items.emplace_back(Lines.substr(i, end - i));
    i = end;
    // CR LF counts as one break, and CR or LF alone as one each: "a\r\nb\n\nc" gives a, b, an
    // empty line and c. A break at the very end adds no further line.
    if (i < Lines.size() && Lines[i] == '\r') ++i;
    if (i < Lines.size() && Lines[i] == '\n') ++i;
  }
  // Pictures and data go with the old items, so that the four lists stay aligned.
  Colours.assign(Items.size(), Color);
  Pictures.assign(Items.size(), -1);
  ItemData.assign(Items.size(), std::string());
  UpdateBarTotal();
}

void TQo_SelectText::SetColorAll(uint16_t Colour) {
  SetColor(Colour);
  // Lines carry the colour they were added with, so the existing ones have to be refilled as well.
  std::fill(Colours.begin(), Colours.end(), TColor{Colour});
}

void TQo_SelectText::SetMarkPicture(const std::string& Name) {
  // An empty name keeps the current mark picture. While MarkPicture is -1, FillRow uses the
  // highlight colour.
  if (Name.empty()) return;
  media::TQo_CachePicDB* db = PictureDatabase();
  MarkPicture = db ? db->GetPicIndex(Name) : -1;
}

int32_t TQo_SelectText::FitBytes(std::string_view Text, int32_t N) {
  return static_cast<int32_t>(base::CutForDisplay(Text, N).size());
}

// ---- scrolling and selection

int32_t TQo_SelectText::SelectedIndex() const {
  if (HoverRow == -1) return -1;
  // A row below the last item counts as the last one: TopIndex 4 and HoverRow 5 in a list of 8
  // give min(9, 7) = 7. An empty list gives -1, so callers need only test for a negative index.
  return SelectTextClamp32(std::min<int64_t>(int64_t{TopIndex} + HoverRow, int64_t{Count()} - 1));
}

void TQo_SelectText::SetTopIndex(int32_t N) {
  N = std::max(N, 0);
  if (Count() == 0) {
    TopIndex = 0;
    BarFollows();
  } else if (N <= Count() - 1) {
    TopIndex = N;
    BarFollows();
  }
}

void TQo_SelectText::ScrollToTop() {
  TopIndex = 0;
  BarFollows();
}

void TQo_SelectText::ScrollToEnd() {
  // Ten items in 4 rows give a top index of 6; fewer items than rows give 0.
  TopIndex = SelectTextClamp32(std::max<int64_t>(int64_t{Count()} - VisibleRows, 0));
  BarFollows();
}

void TQo_SelectText::ShowFrom(int32_t N) {
  // Unlike SetTopIndex this limits N, so that the view stays filled: asking for 9 of ten items
  // with 4 rows gives 6.
  TopIndex = SelectTextClamp32(std::max<int64_t>(std::min<int64_t>(N, int64_t{Count()} - VisibleRows), 0));
  BarFollows();
}

void TQo_SelectText::ScrollUp() {
  if (IsBlockedByModal() || TopIndex <= 0) return;
  --TopIndex;
  BarFollows();
}

void TQo_SelectText::ScrollDown() {
  // Stops once the last item is in view: with ten items and 4 rows, TopIndex 6 gives 10 > 9 and
  // stays.
  if (IsBlockedByModal() || int64_t{TopIndex} + VisibleRows > int64_t{Count()} - 1) return;
  ++TopIndex;
  BarFollows();
}

void TQo_SelectText::PageUp() {
  // With a scroll bar attached, paging by these two methods does nothing.
  if (ScrollBar) return;
  if (Count() < VisibleRows) {
    SetTopIndex(0);
    return;
  }
  SetTopIndex(SelectTextClamp32(int64_t{TopIndex} - VisibleRows));
}

void TQo_SelectText::PageDown() {
  if (ScrollBar) return;
  if (Count() < VisibleRows) {
    SetTopIndex(0);
    return;
  }
  SetTopIndex(SelectTextClamp32(int64_t{TopIndex} + VisibleRows));
  // The step may overshoot and is then pulled back to a full view: ten items, 4 rows and TopIndex
  // 4 go to 8, and 8 + 4 > 10 brings them to 6. From 6 the step to 10 is refused above and the
  // view stays.
  if (int64_t{TopIndex} + VisibleRows > Count()) SetTopIndex(Count() - VisibleRows);
}

void TQo_SelectText::SelectIndex(int32_t N) {
  // Keeps the value as asked for, before it is limited, -1 included.
  LastIndex = N;
  if (N == -1) return;
  N = std::min(N, Count() - 1);
  if (N < 0) return;               // an empty list, or no item before the first
  if (HoverRow < 0) HoverRow = 0;  // no hovered row counts as the top one
  // Scrolls no more than needed. With TopIndex 10 and HoverRow 3, item 5 becomes the top row, item
  // 12 moves the highlight to row 2 without scrolling, and item 20 sets TopIndex to 17 and keeps
  // row 3.
  if (N < TopIndex) {
    TopIndex = N;
    HoverRow = 0;
  } else if (int64_t{N} <= int64_t{TopIndex} + HoverRow) {
    HoverRow = N - TopIndex;
  } else {
    TopIndex = N - HoverRow;
  }
  BarFollows();
}

// ---- drawing

bool TQo_SelectText::Hovered() const { return Handler && Handler->Device && Handler->Device->FStopObject == this; }

bool TQo_SelectText::ItemShown(int32_t Index) const {
  return Index >= 0 && Index < Count() && !Items[static_cast<size_t>(Index)].empty();
}

TRect TQo_SelectText::RowRect(int32_t R, bool Large) const {
  const TPoint o = GetParentOrigin();
  const int64_t left = int64_t{o.X} + X;
  // The bar starts a pixel or two above the row's text line. It is RowHeight tall, so the gap
  // between rows stays unfilled.
  const int64_t top = int64_t{o.Y} + Y - (Large ? 1 : 2) + (int64_t{RowHeight} + RowGap) * R;
  return {SelectTextClamp32(left), SelectTextClamp32(top), SelectTextClamp32(left + W),
          SelectTextClamp32(top + RowHeight)};
}

void TQo_SelectText::FillRow(const TRect& Row, bool Half) {
  // A mark picture takes the place of the colour fill, and Half then has no effect.
  if (MarkPicture != -1) {
    media::TQo_CachePicDB* db = PictureDatabase();
    if (!db) return;
    // The rectangle's right and bottom edges are covered too.
    DrawTiled(MarkPicture, 0, 0, db->GetPicWidth(MarkPicture), db->GetPicHeight(MarkPicture), Row.Left, Row.Top,
              SelectTextClamp32(int64_t{Row.Right} - Row.Left + 1),
              SelectTextClamp32(int64_t{Row.Bottom} - Row.Top + 1));
    return;
  }
  media::TDrawTarget t = CurrentTarget();
  if (!t.Pixels) return;
  TRect r = Row;
  if (Half) {
    media::FillRectHalf16(t.Width, t.Height, t.Pixels, r, HighlightColour);
  } else {
    media::FillRect16(t.Width, t.Height, t.Pixels, r, HighlightColour);
  }
}

void TQo_SelectText::Paint() {
  if (LargeStyle) RowHeight = kLargeRowHeight;
  const TPoint o = GetParentOrigin();
  const bool large = LargeStyle != 0;
  const bool hovered = Hovered();
  const media::TDrawTarget t = CurrentTarget();
  // The frame is drawn around the list, outside its bounds, and the large style pushes it out by 2
  // more on each side.
  if (!IsBlockedByModal() && ((FrameOnHover && hovered) || FrameAlways) && t.Pixels) {
    const int64_t l = int64_t{o.X} + X, tp = int64_t{o.Y} + Y;
    const int32_t grow = large ? 2 : 0;
    TRect frame{SelectTextClamp32(l - 1 - grow), SelectTextClamp32(tp - 3 - grow), SelectTextClamp32(l + W + 2 + grow),
                SelectTextClamp32(tp + H + grow)};
    media::DrawFrameRect16(t.Width, t.Height, t.Pixels, frame, HighlightColour, 2);
  }
  const int64_t hoverItem = int64_t{TopIndex} + HoverRow;
  // Both fills come before the rows, so pictures and texts stay on top. With KeepHover the
  // highlight remains after the pointer has left the list.
  if (HoverHighlight && (KeepHover || hovered) && HoverRow >= 0 && HoverRow < VisibleRows && hoverItem < Count() &&
      ItemShown(SelectTextClamp32(hoverItem)))
    FillRow(RowRect(HoverRow, large), HalfHover);
  if (ShowChosen && Chosen >= 0 && Chosen < Count() && Chosen >= TopIndex &&
      int64_t{Chosen} < int64_t{TopIndex} + VisibleRows)
    FillRow(RowRect(Chosen - TopIndex, false), HalfChosen);
  media::TQo_CachePicDB* db = PictureDatabase();
  const int64_t step = int64_t{RowHeight} + RowGap;
  // A top index before the first item (a bar moved by hand) skips the rows above it.
  const int32_t first = TopIndex < 0 ? SelectTextClamp32(std::min<int64_t>(-int64_t{TopIndex}, VisibleRows)) : 0;
  for (int32_t r = first; r < VisibleRows; ++r) {
    const int64_t i = int64_t{TopIndex} + r;
    if (i >= Count()) break;
    // An empty line keeps its row on the screen but gets neither picture nor text.
    if (!ItemShown(static_cast<int32_t>(i))) continue;
    const auto at = static_cast<size_t>(i);
    const int64_t rowY = int64_t{o.Y} + Y + step * r;
    if (ShowPictures && db && at < Pictures.size() && Pictures[at] != -1)
      db->Draw(Pictures[at], SelectTextClamp32(int64_t{o.X} + X + 2), SelectTextClamp32(rowY - 2 + PictureOffsetY), 1,
               0);
    const int32_t tx = SelectTextClamp32(int64_t{o.X} + X + 2 + TextOffsetX),
                  ty = SelectTextClamp32(rowY + TextOffsetY);
    const TColor colour = at < Colours.size() ? Colours[at] : Color;
    if (large) {
      media::TextWriter.TextOutLarge(tx, ty, 1, colour, Color2, W, MinRowHeight, Items[at], nullptr, 1);
    } else {
      media::TextWriter.TextOut(tx, ty, Outlined ? 2 : 0, colour, Color2, W, MinRowHeight, Items[at], nullptr, 1, 0);
    }
  }
  TQo_GrBasic::Paint();
}

// ---- the frame

void TQo_SelectText::UpdateHover(TQo_HInputDevice& Device) {
  const bool under = HitTest(Device.MouseX, Device.MouseY) && Device.FStopObject == this;
  if (!under) {
    if (!KeepHover) HoverRow = -1;
    return;
  }
  const int64_t step = int64_t{RowHeight} + RowGap;
  if (step <= 0) {
    HoverRow = -1;
    return;
  }
  const int64_t dy = int64_t{Device.MouseY} - GetScreenPos().Y;
  int64_t row = dy / step;
  // Finds whether the mouse is in the gap beneath the row. With rows of 20 and a gap of 4, 19
  // pixels down leaves 24 - 19 = 5 and is on row 0, while 20 leaves 4 and is in the gap. Without a
  // gap the remainder is at least 1, so no row is lost.
  if (RowGap >= (row + 1) * step - dy) row = -1;  // in the gap under the row
  if (row >= VisibleRows) row = -1;
  if (row >= 0 && int64_t{TopIndex} + row > int64_t{Count()} - 1) row = HoverRowPastLines(SelectTextClamp32(row));
  HoverRow = SelectTextClamp32(row);
}

int32_t TQo_SelectText::HoverRowPastLines(int32_t) const {
  // Below the last line the highlight either goes out or, with KeepHover, rests on the last item:
  // 3 items from TopIndex 0 give row 2.
  return KeepHover ? SelectTextClamp32(int64_t{Count()} - TopIndex - 1) : -1;
}

void TQo_SelectText::FramePass(TQo_HInputDevice& Device) {
  // Set again in each pass and in Paint, so a row height set from outside does not last in the
  // large style.
  if (LargeStyle) RowHeight = kLargeRowHeight;
  TQo_Component::FramePass(Device);
  if (!Visible) return;
  UpdateHover(Device);
  // A bar that stands elsewhere than TopIndex has been moved and wins, and OnScroll reports it.
  // Hover was worked out just before, so the row stays under the mouse while its item changes. A
  // hidden list returns earlier and does not follow its bar.
  if (ScrollBar && ScrollBar->Position != TopIndex) {
    TopIndex = ScrollBar->Position;
    if (OnScroll) OnScroll();
  }
}

// ---- mouse and keys

bool TQo_SelectText::FireItem(const TIndexEvent& Event) {
  const int32_t index = SelectedIndex();
  // Nothing is reported while a modal window blocks the list, when no row is hovered, or when no
  // handler is set.
  if (IsBlockedByModal() || index < 0 || !Event) return false;
  Event(index);
  return true;
}

void TQo_SelectText::Click() { FireItem(OnClickItem); }
void TQo_SelectText::DblClick() { FireItem(OnDblClickItem); }
void TQo_SelectText::MouseMove(uint8_t, int32_t, int32_t) { FireItem(OnHoverItem); }

void TQo_SelectText::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  if (IsBlockedByModal()) return;
  TQo_Component::MouseUp(Shift, AX, AY);
  const int32_t index = SelectedIndex();
  if (index < 0) return;
  // With ToggleChosen a release on the chosen item clears the choice, yet OnSelect still gets its
  // index. Chosen is updated first, so the handler sees the new state.
  Chosen = index == Chosen && ToggleChosen ? -1 : index;
  if (OnSelect) OnSelect(index);
}

void TQo_SelectText::RightMouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  if (IsBlockedByModal()) return;
  TQo_Component::RightMouseUp(Shift, AX, AY);
  FireItem(OnRightClickItem);
}

void TQo_SelectText::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  if (IsBlockedByModal()) return;
  TQo_Component::MouseDown(Shift, AX, AY);
  const int32_t index = SelectedIndex();
  // A drag needs DragPictures, a row under the mouse and a picture on it; DragIndex is changed
  // only when a drag really starts.
  if (!DragPictures || index < 0 || static_cast<size_t>(index) >= Pictures.size()) return;
  const int32_t picture = Pictures[static_cast<size_t>(index)];
  if (picture == -1) return;
  int32_t data = 0;
  try {
    data = base::StrToInt(ItemData[static_cast<size_t>(index)]);
  } catch (const RangeFault&) {
    return;  // an item whose data is not a number is not dragged
  }
  DragIndex = index;
  // The 12-pixel shift puts the dragged picture's position up and to the left of the pointer.
  base::Service<seams::Items>().StartListDrag(*this, picture, data, AX - 12, AY - 12);
}

// One wheel event moves one row, and Handled is left as it came.
void TQo_SelectText::MouseWheelDown(uint8_t, TPoint, bool&) { ScrollDown(); }
void TQo_SelectText::MouseWheelUp(uint8_t, TPoint, bool&) { ScrollUp(); }

void TQo_SelectText::KeyDown(uint16_t& Key, uint8_t) {
  if (IsBlockedByModal()) return;
  switch (Key) {
    case platform::VK_UP:
      // The highlight moves first, and the list scrolls only when it is already on the top row or
      // no row is highlighted.
      if (HoverRow >= 1) {
        --HoverRow;
      } else if (TopIndex >= 1) {
        --TopIndex;
        BarFollows();
      }
      return;
    case platform::VK_DOWN:
      // From no highlight, -1, the first press goes to row 0. With 4 rows and ten items, a press
      // on row 3 raises TopIndex instead. In a short list the row may pass the last item, and
      // SelectedIndex then answers with the last one.
      if (int64_t{HoverRow} + 1 <= int64_t{VisibleRows} - 1) {
        ++HoverRow;
      } else if (int64_t{TopIndex} + VisibleRows <= int64_t{Count()} - 1) {
        ++TopIndex;
        BarFollows();
      }
      return;
    // The two page keys move by a single row and work with a scroll bar attached, unlike PageUp
    // and PageDown.
    case platform::VK_PRIOR:
      ScrollUp();
      return;
    case platform::VK_NEXT:
      ScrollDown();
      return;
    case platform::VK_RETURN: {
      const int32_t index = SelectedIndex();
      // Enter reports the highlighted item but leaves Chosen alone, whereas a mouse release
      // changes it.
      if (index >= 0 && OnSelect) OnSelect(index);
      return;
    }
    default:
      return;
  }
}

}  // namespace widgets
