/*
 * Joins an editor field, an arrow button, a text list and a scroll bar into one drop-down control.
 * The arrow toggles the list and gives it the focus, a pick copies the line into the field and
 * hides the list, and the frame pass hides it once the focus is on none of the three parts.
 * SetArrowPicture and LayoutList both place their parts by the arrow's width.
 */
#include "widgets/lists/combo_box.h"

#include "media/pictures/database/picture_database.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace widgets {

namespace {
constexpr int32_t kRowHeight = 20;
}  // namespace

THJ_ComboBox::THJ_ComboBox(TQo_GrBasic* AParent) : TQo_Editor(AParent) {
  ReadOnly = 1;
  List = new TQo_SelectText(this);
  Arrow = new TQo_FixedButton(this);
  ListBar = new TQo_ScrollButton(this);
  Arrow->SetVisible(0);
  List->SetScrollBar(ListBar);
  media::TQo_CachePicDB* db = PictureDatabase();
  // Without a picture database the index is -1, and Paint then draws no panel behind the list.
  ListBack = db ? db->GetPicIndex("panel44") : -1;
}

void THJ_ComboBox::SetArrowPicture(const std::string& PictureName) {
  const std::string name = PictureName.empty() ? "Btn_ArrowDn_3" : PictureName;
  media::TQo_CachePicDB* db = PictureDatabase();
  const int32_t index = db ? db->GetPicIndex(name) : -1;
  const int32_t pw = db ? db->GetPicWidth(index) : 0, ph = db ? db->GetPicHeight(index) : 0;
  Arrow->SetPicture(name, W - pw, 0, pw, ph / 3, 1, 0, 0, pw, ph / 3);
  Arrow->OnClick = [this] { ArrowClick(); };
  ListBar->SetPicture("rail_H4", W - Arrow->W, H + 3, 13, ListHeight, 1, 0, 0, 13, 152);
  ListBar->SetThumbPicture("bar_H4", 0, 0, 11, 17);
  ListBar->SetCapSizes(7, 16);
  ListBar->CanBeDefault = 0;
  ListBar->SetVisible(0);
}

void THJ_ComboBox::LayoutList() {
  List->SetBounds(0, H + 3, W - Arrow->W, ListHeight);
  List->OnSelect = [this](int32_t Index) { PickItem(Index); };
  List->FrameAlways = 1;
  List->SetColor(0x00FFFF);
  List->SetVisible(0);
  List->AltColour = 0xFF0000;
}

void THJ_ComboBox::AddItem(const std::string& Text) {
  if (List->IndexOf(Text) >= 0) return;
  List->AddLine(Text, "", "0");
  // With the defaults, three texts give a height of 60 and four give 80; from the fifth on the
  // height stays at ListHeight, 100, and the rest is reached by scrolling.
  const int32_t height = List->Count() > MaxRows ? ListHeight : List->Count() * kRowHeight;
  List->SetHeight(height);
  List->ScrollToTop();
  ListBar->SetRailHeight(height);
  Arrow->SetVisible(1);
}

void THJ_ComboBox::ArrowClick() {
  List->SetVisible(List->Visible ? 0 : 1);
  // The focus has to move to the list here, or the next FramePass would find it elsewhere and hide
  // the list again.
  if (Handler && Handler->Device) Handler->Device->FFocusedObject = List;
  ListBar->SetVisible(List->Visible && List->Count() > MaxRows ? 1 : 0);
}

void THJ_ComboBox::PickItem(int32_t Index) {
  if (Index < 0 || Index >= List->Count()) return;
  SetText(List->Items[static_cast<size_t>(Index)]);
  List->SetVisible(0);
  ListBar->SetVisible(0);
}

void THJ_ComboBox::Paint() {
  media::TQo_CachePicDB* db = PictureDatabase();
  if (List->Visible && db && db->ValidIndex(ListBack)) {
    // Behind the open list, at its place on the screen.
    const TRect list = List->GetScreenRect();
    db->DrawViaSurface(ListBack, {list.Left, list.Top, list.Right, list.Bottom - 1},
                       {0, 0, db->GetPicWidth(ListBack), db->GetPicHeight(ListBack)}, 1, 0);
  }
  // The base paint comes after the panel, so what it draws lies on top.
  TQo_Editor::Paint();
}

void THJ_ComboBox::FramePass(TQo_HInputDevice& Device) {
  ListBar->SetVisible(List->Visible);
  TQo_Editor::FramePass(Device);
  TQo_GrBasic* focused = Device.FFocusedObject;
  // Focus on the field itself, or on nothing, also closes the list.
  if (focused != Arrow && focused != List && focused != ListBar) List->Hide();
}

}  // namespace widgets
