/*
 * Draws an item slot with its highlight and filters the presses on it, and keeps the tables behind
 * both: frame picture indices, busy answers and the windows to raise. Paint lets RefreshPicture
 * settle PicIndex first, because the picture's size, SourceFor and the base paint all depend on
 * it. The frame table and the window list are single objects shared by all slots. A press passes
 * the window and scene refusals before the base slot may start a drag, and only then are the
 * listed windows raised.
 */
#include "items/slots/equip_image.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "actors/dress/equip.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/items/item_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/item_fields.h"
#include "items/item_state.h"
#include "items/windows/item_grid_form.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

constexpr const char* kEquipImageLocked = "物品鎖定中,無法執行操作";
constexpr uint16_t kClosedScene = 10701;
constexpr int32_t kCaseWindow = 167;  // the vehicle, car-park and repair slots' view

}  // namespace

// ---- the frame pictures ----------------------------------------------------

std::string GridPictureName(int32_t kind, int32_t width, int32_t height) {
  // Kind 2 at 3 by 1 cells gives "3x1Grid_2"; other kinds get the plain "3x1Grid".
  std::string name = std::to_string(width) + "x" + std::to_string(height) + "Grid";
  if (kind == 2) name += "_2";
  return name;
}

std::array<int32_t, 2 * 5 * 5> TGridPictures::Missing() {
  std::array<int32_t, 2 * 5 * 5> none{};
  // A value-initialised array would hold 0, which At would hand out as a real index; -1 is what
  // Paint takes for no frame.
  none.fill(-1);
  return none;
}

void TGridPictures::Load(media::TQo_CachePicDB& pictures) {
  loadedFrom_ = pictures.Generation();
  // The flat order here must match the formula in At: kind 2, width 3, height 1 lands at 25 + 10 +
  // 0 = 35.
  for (int32_t kind = 1; kind <= 2; ++kind)
    for (int32_t w = 1; w <= 5; ++w)
      for (int32_t h = 1; h <= 5; ++h)
        pictures_[static_cast<size_t>((kind - 1) * 25 + (w - 1) * 5 + h - 1)] =
            pictures.GetPicIndex(GridPictureName(kind, w, h));
}

int32_t TGridPictures::At(const media::TQo_CachePicDB* Pictures, int32_t kind, int32_t width, int32_t height) const {
  // Indices mean something only in the database they were looked up in, so after a change of
  // database the answer is -1 until Load runs again.
  if (!Pictures || Pictures->Generation() != loadedFrom_) return -1;
  // Must come before the array access: Paint passes whatever size the item has, and one outside
  // 1..5 then simply gets no highlight.
  if (kind < 1 || kind > 2 || width < 1 || width > 5 || height < 1 || height > 5) return -1;
  return pictures_[static_cast<size_t>((kind - 1) * 25 + (width - 1) * 5 + height - 1)];
}

TGridPictures& GridPictures() {
  static TGridPictures pictures;
  return pictures;
}

// ---- the busy check's answers ----------------------------------------------

TBusyAnswer BusyAnswer(uint8_t state) {
  switch (state) {
    case 0:
      return {0, "", 0};
    case 1:
      return {1, "物品合成選取中，無法執行這個動作", 2000};
    case 2:
      return {2, "物品交易選取中，無法執行這個動作", 2000};
    case 3:
      return {3, kEquipImageLocked, 2000};
    case 4:
      return {4, "物品擺攤選取中，無法執行這個動作", 2000};
    case 5:
      return {5, "物品銀行選取中，無法執行這個動作", 2000};
    case 6:
      return {6, "物品快遞選取中，無法執行這個動作", 2000};
    case 7:
      return {7, kEquipImageLocked, 2000};
    case 8:
      return {8, kEquipImageLocked, 2000};
    // The rod and the remote in use answer as the forging lock does.
    case 9:
      return {8, "釣桿使用中，無法執行這個動作", 2000};
    case 10:
      return {8, "自動遙控器使用中，無法執行這個動作", 2000};
    case 11:
      return {11, "物品修復選取中，無法執行這個動作", 1000};
    case 13:
      return {13, "物品拆卸選取中，無法執行這個動作", 1000};
    // State 12 has no case of its own and lands here with 14 and above: the state is returned as
    // the answer, with the general lock text for 1000 ms.
    default:
      return {state, kEquipImageLocked, 1000};
  }
}

// ---- the windows a drag raises --------------------------------------------

std::array<TRaisedWindow, 3>& DropRaisedWindows() {
  static std::array<TRaisedWindow, 3> windows{};
  return windows;
}

// ---- the slot widget ---------------------------------------------------------

TNB_EquipImage::TNB_EquipImage(widgets::TQo_GrBasic* parent) : TQo_ItemImage(parent) { ClearMarks(); }

// The marks and the slot kind survive this; ClearMarks resets the marks separately.
void TNB_EquipImage::EmptyItem() {
  ItemId = 0;
  Count = 0;
  PicIndex = -1;
  if (!Hint.empty()) SetHint({});
  Wear = ExtByteA = ExtByteB = ExtByteC = PlusLevel = 0;
  ExtWordA = 0;
  ExtWordB = ExtWordC = 0;
  ExtInt = 0;
}

void TNB_EquipImage::ClearMarks() {
  ItemFlagMark = UtensilMark = UtensilStallMark = ForageMark = VehicleMark = SelectMark = BusyState = 0;
}

void TNB_EquipImage::SetSlotKind(uint8_t kind, uint8_t subKind) {
  SlotKind = kind;
  SubKind = subKind;
}

void TNB_EquipImage::LoadFromEquip(const actors::TEquip& equip) {
  PicIndex = equip.PicIndex;
  SetHint(ItemName(equip.ItemId));
  ItemId = equip.ItemId;
  Wear = equip.Wear;
  ExtByteA = equip.ExtByteA;
  ExtByteB = equip.ExtByteB;
  // The names do not line up across the two types: ExtSmallA goes to ExtInt and ExtSmallB to
  // ExtWordA.
  ExtInt = equip.ExtSmallA;
  ExtWordA = equip.ExtSmallB;
  ExtWordB = equip.ExtWordB;
  ExpireTime = equip.ExpireTime;
  PlusLevel = equip.PlusLevel;
  ExtByteC = equip.ExtByteC;
  ExtWordC = equip.ExtWordC;
}

void TNB_EquipImage::RaiseDropWindows() {
  for (TRaisedWindow& entry : DropRaisedWindows()) {
    // Raised keeps later presses from reordering the windows again; an entry no window has
    // registered in is null and skipped.
    if (!entry.Window || entry.Raised) continue;
    if (Handler) Handler->Activate(entry.Window, true);
    entry.Raised = true;
  }
}

TSourceRect TNB_EquipImage::SourceFor(int32_t cellsW, int32_t cellsH, int32_t picW, int32_t picH) const {
  TSourceRect r;
  // These named slots take a fixed piece of the picture, whatever the item's size.
  if (Name == "CompoundItem_Sub" || Name == "Express" || Name == "CompoundItem_Main") return {0, 0, 64, 31};
  if (SlotKind == 34 || (cellsW == 1 && cellsH == 1) || PicIndex == -1) return r;
  // Centres the cells' area on the picture, and the clamp to 0 keeps a picture smaller than that
  // area from giving a negative origin.
  const int32_t cx = (picW - 2) / 2, cy = (picH - 2) / 2;
  r.Width = kCellPitch * cellsW - 2;
  r.Height = kCellPitch * cellsH - 2;
  r.Left = std::max(0, cx - r.Width / 2);
  r.Top = std::max(0, cy - r.Height / 2);
  if (SlotKind == 16 || SlotKind == 19 || SlotKind == 21) {
    // Widens the rectangle to the larger view around the same centre: a width of 100 at Left 50
    // becomes 167 at 50 - 33 = 17. The clamp has already run, so Left and Top can go below 0 here.
    r.Left -= (kCaseWindow - r.Width) / 2;
    r.Top -= (kCaseWindow - r.Height) / 2;
    r.Width = r.Height = kCaseWindow;
  }
  return r;
}

void TNB_EquipImage::RefreshPicture() {
  if (ExtWordC != 0) {
    PicIndex = ItemIcon(ExtWordC);
    return;
  }
  const gamedb::TFItem* table = ItemTable();
  const uint16_t record = table ? table->IndexOf(static_cast<uint16_t>(ItemId)) : 0;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // On this path -1 stays -1, so a slot whose picture StartDrag took away does not get it back
  // from the lookup.
  if (!db || PicIndex == -1 || record == 0 || db->MemoryMode == media::FullMemory) return;
  const std::string own = std::to_string(gamedb::ItemPicNo(*table, record, 0));
  // The picture's name is compared with the item's picture number as text, so the lookup by name
  // runs only when the index no longer fits.
  if (media::GetPicName(*db, PicIndex) != own) PicIndex = db->GetPicIndex(own);
}

void TNB_EquipImage::Paint() {
  if (ItemId == 0) return;
  const uint16_t id = static_cast<uint16_t>(ItemId);
  const gamedb::TFItem* table = ItemTable();
  const uint16_t record = table ? table->IndexOf(id) : 0;
  // An id without a table record is drawn with the default cell size.
  const TCellSize size = record != 0 ? TItemCatalog(table, nullptr).CellSize(id) : TCellSize{};
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  RefreshPicture();
  const int32_t picW = db && PicIndex != -1 ? db->GetPicWidth(PicIndex) : 0;
  const int32_t picH = db && PicIndex != -1 ? db->GetPicHeight(PicIndex) : 0;
  const TSourceRect src = SourceFor(size.W, size.H, picW, picH);
  SrcX = src.Left;
  SrcY = src.Top;
  SrcW = src.Width;
  SrcH = src.Height;
  const int32_t highlight = GridPictures().At(db, 2, size.W, size.H);
  // ForageMark and VehicleMark are left out: they do not light the highlight.
  const bool marked = UtensilMark || UtensilStallMark || ItemFlagMark || SelectMark || BusyState;
  if (db && marked && highlight != -1) {
    const TPoint at = GetScreenPos();
    // Drawn before the base paint so that the icon covers it.
    db->Draw(highlight, at.X, at.Y, 1, 0);
  }
  TQo_ItemImage::Paint();
}

void TNB_EquipImage::FramePass(widgets::TQo_HInputDevice& device) {
  if (Name == "EquipItemImage" || Name == "ExtraItemImage") {
    const TWy_ItemGridForm* role = RoleGridWindow();
    // The base pass does both the hit test and the painting, so returning ahead of it drops both.
    if (role && role->StatusPageShown()) return;
  }
  TQo_ItemImage::FramePass(device);
}

bool TNB_EquipImage::InRefusingWindow() const {
  // Climbs to the outermost parent, since the slot may sit several widgets deep and only the
  // window's name is compared.
  const widgets::TQo_GrBasic* window = Parent;
  while (window && window->Parent) window = window->Parent;
  if (!window) return false;
  static constexpr std::string_view kRefusing[] = {"TNB_TradeFNpcMenu", "TVX_PetStallForm", "TVX_BuyPetSallForm"};
  for (std::string_view name : kRefusing)
    if (window->Name == name) return true;
  return false;
}

// Shows the notice as a side effect, so call it once per press and not as a plain query.
bool TNB_EquipImage::RefusedHere() const {
  if (player::LocalPlayerScene() != kClosedScene) return false;
  widgets::NoticeBoxes().ShowText(base::Big5Text("在此地本功能暫時無法使用"), 1200);
  return true;
}

void TNB_EquipImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // The window test goes first and is silent, so a press in a refusing window shows no notice even
  // in the closed scene.
  if (InRefusingWindow() || RefusedHere()) return;
  TQo_ItemImage::MouseDown(shift, x, y);
  RaiseDropWindows();
}

void TNB_EquipImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  // The scene is not tested here, or the release would show the notice a second time after the
  // press.
  if (InRefusingWindow()) return;
  widgets::TQo_Component::MouseUp(shift, x, y);
}

void TNB_EquipImage::DblClick() {
  if (RefusedHere()) return;
  widgets::TQo_GrBasic::DblClick();
}

}  // namespace items
