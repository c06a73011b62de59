/*
 * Extends the text list with icons, a separate row height and up to two more text columns, kept in
 * vectors that run parallel to the base list's items. Adding and deleting goes through the base
 * first and then changes the vectors at the same index; readers check each vector's size, since it
 * may be shorter than the items. The frame pass works out the chosen and hovered rows from
 * TopIndex and the mouse, and Paint uses them for its fills. The derived lists paint their own
 * parts around the base Paint.
 */
#include "widgets/lists/img_list_box.h"

#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "seams/actors_people.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace widgets {

namespace {

// Reads four bytes with the lowest first: 01 02 00 00 gives 0x0201, or 513. The bytes are widened
// before the shift so that the top one cannot land in a sign bit. The read runs to at + 3, so at
// may be 6 at most in a ten-byte record.
uint32_t LookCode(const TLookRecord& look, size_t at) {
  return uint32_t{look[at]} | uint32_t{look[at + 1]} << 8 | uint32_t{look[at + 2]} << 16 | uint32_t{look[at + 3]} << 24;
}

}  // namespace

// ---- the icon list

TVH_ImgListBox::TVH_ImgListBox(TQo_GrBasic* AParent) : TQo_SelectText(AParent) {
  Name = "TVH_ImgListBox";
  // Rows start at the height of a text line, in place of the field's initial 20, until
  // SetIconRowHeight is called.
  iconRowHeight_ = static_cast<uint8_t>(MinRowHeight);
  HighlightColour = 0x2E32FF;  // RGB 255, 50, 46
  AltColour = 0xFFFF00;
}

void TVH_ImgListBox::AddIconLine(const std::string& Text, const std::string& PictureName) {
  TQo_SelectText::AddLine(Text, "", "0");
  // The base adds no item for an empty text, so no icon may be added either, or later icons would
  // sit one row too low.
  if (Text.empty()) return;
  media::TQo_CachePicDB* db = PictureDatabase();
  Icons.push_back({db && !PictureName.empty() ? db->GetPicIndex(PictureName) : -1, 0, 0, TextX, iconRowHeight_});
}

void TVH_ImgListBox::InsertIconLine(const std::string& Text, const std::string& PictureName, int32_t Index) {
  // The base InsertLine accepts an empty text, unlike AddLine, so it is turned away here. An index
  // outside the items makes the base throw before Icons is touched.
  if (Text.empty()) return;
  TQo_SelectText::InsertLine(Text, Index, "", "0");
  media::TQo_CachePicDB* db = PictureDatabase();
  const TIconRecord icon{db && !PictureName.empty() ? db->GetPicIndex(PictureName) : -1, 0, 0, TextX, iconRowHeight_};
  // Icons is shorter than the items when lines came in through plain AddLine; the limit keeps the
  // insert position inside the vector.
  Icons.insert(Icons.begin() + std::min<std::ptrdiff_t>(Index, static_cast<std::ptrdiff_t>(Icons.size())), icon);
}

void TVH_ImgListBox::DeleteLine(int32_t Index) {
  TQo_SelectText::DeleteLine(Index);
  if (Index >= 0 && static_cast<size_t>(Index) < Icons.size()) Icons.erase(Icons.begin() + Index);
}

void TVH_ImgListBox::Clear() {
  TQo_SelectText::Clear();
  Icons.clear();
}

void TVH_ImgListBox::SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH) {
  X = AX;
  Y = AY;
  W = AW;
  H = AH;
  // Counts whole rows of the icon height, without the base's RowGap: a height of 70 with rows of
  // 20 shows 3. A row height of zero shows none instead of dividing by zero.
  VisibleRows = iconRowHeight_ > 0 ? AH / iconRowHeight_ : 0;
}

void TVH_ImgListBox::SetIconRowHeight(uint8_t N) {
  iconRowHeight_ = N;
  VisibleRows = N > 0 ? H / N : 0;
  if (ScrollBar) ScrollBar->SetRange(Count(), VisibleRows);
}

void TVH_ImgListBox::SetChosen(int32_t N) {
  // An index outside the items, -1 included, keeps the former choice; ClearChosen is the way to
  // drop it.
  if (N >= 0 && N <= Count() - 1) ChosenIndex = N;
}

void TVH_ImgListBox::ClearChosen() {
  ChosenIndex = -1;
  ChosenRow = -1;
}

void TVH_ImgListBox::SetIconLayout(uint8_t APulseMax, uint8_t APulseStep, uint8_t APulse) {
  PulseMax = APulseMax;
  PulseStep = APulseStep;
  Pulse = APulse;
}

void TVH_ImgListBox::MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) {
  if (WheelEnabled) TQo_SelectText::MouseWheelDown(Shift, MousePos, Handled);
}

void TVH_ImgListBox::MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) {
  if (WheelEnabled) TQo_SelectText::MouseWheelUp(Shift, MousePos, Handled);
}

void TVH_ImgListBox::FramePass(TQo_HInputDevice& Device) {
  if (ChosenIndex >= 0) {
    // The chosen item's place on the screen is worked out anew from the scroll position: item 7
    // with TopIndex 5 is row 2, and with TopIndex 8 it is out of view and becomes -1.
    ChosenRow = ChosenIndex - TopIndex;
    if (ChosenRow < 0 || ChosenRow > VisibleRows - 1) ChosenRow = -1;
  }
  TQo_SelectText::FramePass(Device);
  if (!Visible) return;
  if (HitTest(Device.MouseX, Device.MouseY) && Device.FStopObject == this && iconRowHeight_ > 0) {
    // The base pass has just set HoverRow from RowHeight and RowGap, so this must follow it to put
    // the icon row height in force. With rows of 20, a mouse 45 below the top is on row 2.
    HoverRow = (Device.MouseY - GetScreenPos().Y) / iconRowHeight_;
    Hovered = 1;
  } else {
    Hovered = 0;
  }
}

int32_t TVH_ImgListBox::TextOffset(uint8_t Align) const {
  switch (Align) {
    case 1:
      return 0;
    case 2:
      // For a row of 60 and a MinRowHeight of 16, the centre is 30 - 8 = 22 and the bottom 60 - 16
      // = 44.
      return iconRowHeight_ / 2 - MinRowHeight / 2;
    case 3:
      return iconRowHeight_ - MinRowHeight;
    default:
      return 0;
  }
}

TRect TVH_ImgListBox::FillRect(int32_t Row) const {
  const TPoint o = GetParentOrigin();
  const int32_t top = o.Y + Y - 2;
  // The fill starts two pixels above the list's top and neighbouring rows meet without a gap: with
  // the list at 100 and rows of 20, row 1 runs from 118 to 138.
  return {o.X + X, top + Row * iconRowHeight_, o.X + X + W - 3, top + (Row + 1) * iconRowHeight_};
}

bool TVH_ImgListBox::RowHasText(int32_t Index) const {
  return Index >= 0 && Index < Count() && !Items[static_cast<size_t>(Index)].empty();
}

void TVH_ImgListBox::Paint() {
  const auto fillHalf = [](TRect r, TColor colour) {
    media::TQo_CachePicDB* db = PictureDatabase();
    if (db && db->DXDraw.Pixels)
      media::FillRectHalf16(db->DXDraw.Width, db->DXDraw.Height, db->DXDraw.Pixels, r, colour);
  };
  // Filled ahead of the modal test, so a blocked list still gets its chosen bar, but no hover bar,
  // texts or icons.
  if (ChosenIndex >= 0 && ChosenRow >= 0 && RowHasText(ChosenIndex)) fillHalf(FillRect(ChosenRow), ChosenColour);
  if (IsBlockedByModal()) return;
  if (Hovered && Handler && Handler->Device && Handler->Device->FStopObject == this && HoverRow >= 0 &&
      RowHasText(TopIndex + HoverRow))
    fillHalf(FillRect(HoverRow), HighlightColour);
  const TPoint o = GetParentOrigin(), s = GetScreenPos();
  media::TQo_CachePicDB* db = PictureDatabase();
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const int32_t i = TopIndex + r;
    if (i < 0) continue;
    if (i >= Count()) break;
    if (!RowHasText(i)) continue;
    const auto at = static_cast<size_t>(i);
    // Overwrites the colour the line was added with, so in this list the list's own colour wins.
    Colours[at] = Color;
    media::TextWriter.TextOut(o.X + X + TextX + 2, o.Y + Y + TextOffset(TextVAlign) + r * iconRowHeight_,
                              Outlined ? 2 : 0, Color, Color2, W - TextX, MinRowHeight, Items[at], nullptr, 1, 0);
    // A line without an icon record, or whose icon has no picture, shows its text alone.
    if (at < Icons.size() && Icons[at].Picture >= 0 && !HideIcons && db)
      db->Draw(Icons[at].Picture, s.X + Icons[at].OffsetX, s.Y + Icons[at].OffsetY + r * iconRowHeight_, 1, 0);
  }
}

// ---- the list with a second column

TVH_BiImgList::TVH_BiImgList(TQo_GrBasic* AParent) : TVH_ImgListBox(AParent) { Name = "TVH_BiImgList"; }

void TVH_BiImgList::Paint() {
  TVH_ImgListBox::Paint();
  if (IsBlockedByModal()) return;
  const TPoint s = GetScreenPos();
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const int32_t i = TopIndex + r;
    // The owner fills SecondTexts and may supply fewer entries than there are items; rows beyond
    // them get no second text.
    if (i < 0 || i >= Count() || static_cast<size_t>(i) >= SecondTexts.size()) continue;
    const std::string& text = SecondTexts[static_cast<size_t>(i)];
    if (text.empty()) continue;
    const TColor colour = SecondColour != 0 ? SecondColour : Color;
    Colours[static_cast<size_t>(i)] = colour;
    // The wrap width is what remains right of the column's start: W 200, TextX 60 and SecondX 50
    // leave 90, before the owner's adjustment.
    media::TextWriter.TextOut(s.X + TextX + 2 + SecondX, s.Y + TextOffset(SecondVAlign) + r * IconRowHeight(),
                              Outlined ? 2 : 0, colour, Color2, W - TextX - SecondX + SecondWidthAdjust, MinRowHeight,
                              text, nullptr, 1, 0);
  }
}

// ---- the role list

TVH_RoleImgList::TVH_RoleImgList(TQo_GrBasic* AParent) : TVH_BiImgList(AParent) { Name = "TVH_RoleImgList"; }

void TVH_RoleImgList::AddRole(const std::string& Text, const std::string& PictureName, const TLookRecord& Look) {
  AddIconLine(Text, PictureName);
  // Follows the same empty-text rule as AddIconLine, so that a look keeps the index of its item.
  if (!Text.empty()) Looks.push_back(Look);
}

void TVH_RoleImgList::DeleteLine(int32_t Index) {
  TVH_ImgListBox::DeleteLine(Index);
  if (Index >= 0 && static_cast<size_t>(Index) < SecondTexts.size()) {
    SecondTexts.erase(SecondTexts.begin() + Index);
    if (static_cast<size_t>(Index) < ThirdTexts.size()) ThirdTexts.erase(ThirdTexts.begin() + Index);
  }
  if (Index >= 0 && static_cast<size_t>(Index) < Looks.size()) Looks.erase(Looks.begin() + Index);
  if (ChosenIndex == Index) {
    ChosenIndex = -1;
  } else if (Index >= 0 && ChosenIndex > Index) {
    --ChosenIndex;
  }
}

void TVH_RoleImgList::Clear() {
  TVH_ImgListBox::Clear();
  // The second and third texts belong to the owner's filling and stay as they are.
  Looks.clear();
  ChosenIndex = -1;
}

void TVH_RoleImgList::Paint() {
  // The third column and the figures go first, so the chosen and hover fills of the base Paint are
  // blended over them. The modal test covers the third texts but not the figures.
  const TPoint s = GetScreenPos();
  if (!IsBlockedByModal()) {
    for (int32_t r = 0; r < VisibleRows; ++r) {
      const int32_t i = TopIndex + r;
      if (i < 0 || i >= Count() || static_cast<size_t>(i) >= ThirdTexts.size()) continue;
      const std::string& text = ThirdTexts[static_cast<size_t>(i)];
      if (text.empty()) continue;
      const TColor colour = ThirdColour != 0 ? ThirdColour : Color;
      Colours[static_cast<size_t>(i)] = colour;
      media::TextWriter.TextOut(s.X + TextX + 2 + ThirdX, s.Y + r * IconRowHeight(), Outlined ? 2 : 0, colour, Color2,
                                W - TextX - ThirdX + ThirdWidthAdjust, MinRowHeight, text, nullptr, 1, 0);
    }
  }
  seams::People& persons = base::Service<seams::People>();
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const int32_t i = TopIndex + r;
    if (i < 0 || i >= Count() || static_cast<size_t>(i) >= Looks.size()) continue;
    const TLookRecord& look = Looks[static_cast<size_t>(i)];
    // Only the two player bodies have a figure.
    if (look[0] != 3 && look[0] != 4) continue;
    // Figures step by PreviewH and not by the icon row height, so the two must be equal for
    // figures and texts to line up. With the default 52 by 60, the figure of row 1 is placed at 52
    // / 2 + 2 = 28 across and 60 + 30 - 6 = 84 down.
    persons.DrawListFigure(look[0], look[1], LookCode(look, 2), LookCode(look, 6), s.X + PreviewW / 2 + 2,
                           s.Y + r * PreviewH + PreviewH / 2 - 6);
  }
  TVH_BiImgList::Paint();
}

}  // namespace widgets
