/*
 * Lists the stored pieces of the owner's furniture grid as rows and turns a press on a row into
 * the shared drag item. FillList copies slots out of the grid; each row's key is its slot number
 * as text, and BeginDrag reads that key back to find the record again. The grid stays the source
 * of truth, so rows are only as fresh as the last fill. Dropping hands over to the house's utensil
 * manager, and nothing here changes a record.
 */
#include "housing/furniture/retain_fur_form.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "items/slots/icon_fit.h"
#include "media/pictures/database/picture_database.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr int32_t kRetainFurFormW = 288, kRetainFurFormH = 449;

TWy_RetainFurForm* g_retainFurForm = nullptr;

}  // namespace

TWy_RetainFurForm* RetainFurForm() { return g_retainFurForm; }

// The window is refilled before the search, which stops at the first stored piece. Without a
// house, a grid or ownership nothing counts as stored, so the window hides and the HUD button goes
// off; the button is updated even when no window exists.
void RefreshStoredFurniture() {
  TWy_RetainFurForm* form = RetainFurForm();
  if (form) form->FillList();
  THousing* house = Housing();
  TWY_FurnitureMng* grid = house ? house->Furniture() : nullptr;
  bool stored = false;
  // Testing grid first also covers house, since grid is non-null only when house is.
  for (int32_t slot = 1; grid && house->Utensils.IsOwner() && slot <= kMaxFurniture && !stored; ++slot) {
    const RecFurniture& r = grid->Records[static_cast<size_t>(slot)];
    stored = r.ItemId() != 0 && r.Stored() == 1;
  }
  if (!stored && form) form->Hide();
  base::Service<seams::Hud>().SetFurnitureButtonShown(stored);
}

TWy_RetainFurForm::TWy_RetainFurForm() {
  Name = "TWy_RetainFurForm";
  widgets::SetUpForm(
      *this, {.Picture = "Form_MakeThing_1", .W = kRetainFurFormW, .H = kRetainFurFormH, .WholeRectangle = true},
      {base::Service<seams::MainForm>().ScreenWidth() - kRetainFurFormW, 50});
  CloseButton =
      widgets::PictureButton(this, "Btn_Close_1", (kRetainFurFormW - 88) / 2, kRetainFurFormH - 22 - 25, 88, 25);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 265, 24, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  List = new widgets::TWy_ImgListItem(this);
  List->SetBounds(22, 79, 225, 338);
  List->SetRowHeight(32);
  List->HighlightColour = 0xF0CAA6;
  List->SetMarkPicture("Icon_BlueNet32x32_1");
  List->OnMouseDown = [this] { BeginDrag(); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  // The rail fills the gap between the arrow buttons: 73 + 17 = 90 is its top and 90 + 310 = 400
  // is where the down arrow starts. Moving one means moving the others.
  ScrollBar->SetPicture("Rail_H5", 255, 90, 17, 310, 1, 0, 0, 17, 310);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 17);
  ScrollBar->SetCapSizes(7, 13);
  ScrollBar->SetVertical(1);
  List->SetScrollBar(ScrollBar);
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_3", 255, 73, 17, 17);
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_3", 255, 400, 17, 17);
  UpButton->OnClick = [this] { List->ScrollUp(); };
  DownButton->OnClick = [this] { List->ScrollDown(); };
  titlePicture_ = widgets::LoadedPicture("Icon_BringUpFurTitle_1");
  hintPicture_ = widgets::LoadedPicture("Icon_DepotHint");
  // The first window made stays the registered one; the destructor clears the pointer only for
  // that window, so destroying a second one leaves it in place.
  if (!g_retainFurForm) g_retainFurForm = this;
}

TWy_RetainFurForm::~TWy_RetainFurForm() {
  if (g_retainFurForm == this) g_retainFurForm = nullptr;
}

THousing* TWy_RetainFurForm::Target() const { return House ? House : Housing(); }

void TWy_RetainFurForm::Show() {
  widgets::TQo_FixedForm::Show();
  FillList();
}

void TWy_RetainFurForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  if (titlePicture_ >= 0) db->Draw(titlePicture_, X + 35, Y, 1, 0);
  if (hintPicture_ >= 0) db->Draw(hintPicture_, X + 15, Y + 45, 1, 0);
}

TPoint TWy_RetainFurForm::FitIcon(int32_t w, int32_t h) { return items::FitIconToSide(w, h, kIconSide); }

void TWy_RetainFurForm::FillList() {
  // Clearing first keeps the slot list 0-terminated when it gets shorter, and leaves both lists
  // empty on the early return.
  StoredSlots.fill(0);
  List->Clear();
  THousing* house = Target();
  TWY_FurnitureMng* grid = house ? house->Furniture() : nullptr;
  if (!grid || !house->Utensils.IsOwner()) return;
  size_t n = 0;
  for (int32_t slot = 1; slot <= kMaxFurniture; ++slot) {
    const RecFurniture& r = grid->Records[static_cast<size_t>(slot)];
    if (r.ItemId() == 0 || r.Stored() != 1) continue;
    // The slot is noted even if AddRow then skips an item the table does not know. With slots 3, 7
    // and 9 stored and 7 unknown, StoredSlots holds 3, 7, 9 but the rows are 3 and 9, so a row
    // index must not be used to index StoredSlots.
    StoredSlots[n++] = static_cast<uint8_t>(slot);
    AddRow(static_cast<uint8_t>(slot), r.ItemId());
  }
}

// Needs a non-null Target, which FillList has checked. The new row is edited as a copy and takes
// effect only through SetRow at the end.
void TWy_RetainFurForm::AddRow(uint8_t slot, uint16_t itemId) {
  const THousing* house = Target();
  const gamedb::TFItem* items = house->Items();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!items || items->IndexOf(itemId) == 0) return;
  List->AddLine(std::to_string(slot));
  widgets::TImgListRow row = List->Rows.back();
  widgets::TImgListTextCell& name = row.TextCells[1];
  name.Text = base::CutForDisplay(items->NameOf(itemId), 66);
  name.OffsetX = 75, name.OffsetY = 3, name.Width = 115, name.Height = 30;
  widgets::TImgListPicCell& icon = row.PicCells[1];
  icon.Picture = db ? items->IconOf(itemId, *db) : -1;
  int32_t w = db && icon.Picture >= 0 ? db->GetPicWidth(icon.Picture) : 0;
  int32_t h = db && icon.Picture >= 0 ? db->GetPicHeight(icon.Picture) : 0;
  TRect foot{};
  // For a multi-cell item only the foot rectangle of the picture is shown, scaled to the fitted
  // size; other icons keep their full picture size.
  if (items->IsMultiCell(itemId) && db &&
      gamedb::TDrawHelpers(*db).ItemIconRect(*items, static_cast<uint16_t>(itemId), foot, icon.Picture)) {
    const TPoint fitted = FitIcon(foot.Right - foot.Left, foot.Bottom - foot.Top);
    w = fitted.X, h = fitted.Y;
    icon.SourceRect = foot;
    icon.DestRect = {0, 0, w, h};
  }
  icon.PicWidth = w, icon.PicHeight = h;
  icon.AreaWidth = kIconSide, icon.AreaHeight = kIconSide;
  List->SetRow(row, List->Count() - 1);
}

// Outside a home scene or for a non-owner the press closes the window instead of dragging. The
// record is looked up afresh, as it may have been emptied since the list was filled.
void TWy_RetainFurForm::BeginDrag() {
  THousing* house = Target();
  if (!house) return;
  const uint16_t scene = house->Scene();
  if (!gamedb::IsHomeScene(scene) || !house->Utensils.IsOwner()) return Hide();
  const int32_t index = List->SelectedIndex();
  TWY_FurnitureMng* grid = house->Furniture();
  items::TQo_DragItem* drag = items::DragItem();
  if (index < 0 || !grid || !drag) return;
  std::string key;
  List->GetItem(index, key);
  const int32_t slot = std::atoi(key.c_str());
  const RecFurniture* record = grid->Record(slot);
  if (!record || record->ItemId() == 0) return;
  const gamedb::TFItem* items = house->Items();
  const uint16_t item = record->ItemId();
  // A non-zero make code selects the item's Picture word whichever way the piece is turned. With
  // make code 0 the turn decides: 0 takes MakingWord1, anything else MakingWord2.
  const uint16_t number =
      items && items->MakeCode(item) != 0
          ? ItemWord(items, item, ItemOff::Picture)
          : ItemWord(items, item, record->Turned() == 0 ? ItemOff::MakingWord1 : ItemOff::MakingWord2);
  if (!DragUtensil) DragUtensil = std::make_unique<TGdUtensil>();
  TGdUtensil& carried = *DragUtensil;
  carried.Reset();
  carried.ItemId = item;
  carried.UtensilId = static_cast<uint16_t>(slot);
  carried.Picture = house->Utensils.PictureOf(number);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t w = db && carried.Picture >= 0 ? db->GetPicWidth(carried.Picture) : 0;
  const int32_t h = db && carried.Picture >= 0 ? db->GetPicHeight(carried.Picture) : 0;
  widgets::TQo_HInputDevice* device = house->Device();
  const TPoint mouse = device ? device->GetMousePos() : TPoint{};
  // The drag holds a plain pointer to the utensil this window owns, so the window must outlive the
  // drag.
  drag->Source = &carried;
  drag->ItemId = item;
  drag->Tag = slot;
  drag->PicIndex = carried.Picture;
  // Centres the picture on the pointer: 64 x 48 with the mouse at (200, 150) gives X 168, Y 126
  // and a grab point of (32, 24).
  drag->X = mouse.X - w / 2, drag->Y = mouse.Y - h / 2, drag->W = w, drag->H = h;
  drag->SrcX = 0, drag->SrcY = 0, drag->SrcW = w, drag->SrcH = h;
  drag->GrabX = w / 2, drag->GrabY = h / 2;
  drag->Dragging = 1;
  drag->TargetCell = {};
  drag->WallFace = record->Turned();
  // Captures the house rather than the window, so the drop goes to the house the piece was taken
  // from.
  drag->OnDrop = [house](items::TQo_DragItem& sender, widgets::TQo_GrBasic* target) {
    house->Utensils.UtensilClicked(sender, target);
  };
  // Handed to the device last, once the drag is completely filled in.
  if (device) device->DragObject = drag;
}

}  // namespace housing
