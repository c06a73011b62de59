// The role window's making, pages, hint rectangles, showing and frame pass.
#include "items/role_window/role_window.h"

#include <algorithm>
#include <initializer_list>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/slots/drag_item.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/obtained_items_form.h"
#include "media/pictures/database/picture_database.h"
#include "player/player.h"
#include "seams/crafting.h"
#include "seams/crafting_tools.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/shell.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

// Holds the window without owning it. The constructor enters the window and the destructor takes
// it out again, so other code must expect null before and after.
TQo_EquipForm2*& Current() {
  static TQo_EquipForm2* window = nullptr;
  return window;
}

constexpr int32_t kRoleWindowFormW = 380, kRoleWindowFormH = 468;
constexpr uint8_t kRoleWindowBagKind = 1, kRoleWindowMainKind = 2, kRoleWindowExtraKind = 31,
                  kRoleWindowSpecialKind = 32, kNoSubKind = 255;
constexpr TColor kTipFrame = 0xFF0000, kRoleWindowTipShade = 0xF98B3D, kTipText = 0xFFFFFF;

// Indexed by hint rectangle as PlaceHintRects numbers them: 1 to 6 worn items, 7 to 11 attributes,
// 12 to 16 derived values, 18 to 23 mech parts and 24 to 28 special slots. The order here must
// follow that numbering.
constexpr const char* kHintTexts[kHintRectCount] = {
    "等級", "頭部", "身體",   "武器",   "腕部",       "腳",         "背部",   "力量",   "體質",  "智力",
    "智慧", "敏捷", "攻擊力", "防禦力", "魔法攻擊力", "魔法防禦力", "靈巧",   "機體",   "身體",  "手臂",
    "左手", "肩部", "背部",   "右手",   "特殊一",     "特殊二",     "特殊三", "特殊四", "特殊五"};

// Equipment widgets: kind, sub-kind and place; x < 0 is not placed.
struct TEquipSlotPlace {
  uint8_t Kind, Sub;
  int32_t X, Y;
  bool Visible;
};
// The index is the widget number used in EquipSlots and as its tag. Entries 0 and 7 are never
// placed; from 8 on the index is the sub-kind plus 7, so sub-kind 12, the mech body, is widget 19.
// LoadEquipSlots depends on this layout.
constexpr TEquipSlotPlace kEquipPlaces[kEquipSlotCount] = {
    {kRoleWindowMainKind, 0, -1, -1, false},      {kRoleWindowMainKind, 1, 18, 109, true},
    {kRoleWindowMainKind, 2, 161, 207, true},     {kRoleWindowMainKind, 3, 18, 158, true},
    {kRoleWindowMainKind, 4, 161, 158, true},     {kRoleWindowMainKind, 5, 18, 207, true},
    {kRoleWindowMainKind, 6, 161, 109, true},     {kRoleWindowExtraKind, 0, -1, -1, false},
    {kRoleWindowExtraKind, 1, 18, 126, false},    {kRoleWindowExtraKind, 2, 18, 77, false},
    {kRoleWindowExtraKind, 3, 161, 77, false},    {kRoleWindowExtraKind, 4, 161, 126, false},
    {kRoleWindowExtraKind, 5, 18, 175, false},    {kRoleWindowExtraKind, 6, 161, 175, false},
    {kRoleWindowSpecialKind, 7, 18, 256, true},   {kRoleWindowSpecialKind, 8, 54, 256, true},
    {kRoleWindowSpecialKind, 9, 90, 256, true},   {kRoleWindowSpecialKind, 10, 126, 256, true},
    {kRoleWindowSpecialKind, 11, 162, 256, true}, {kRoleWindowExtraKind, 12, 87, 136, true}};

widgets::TQo_FixedButton* MakeButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                                     int32_t h, bool visible, const char* hint = nullptr) {
  auto* b = widgets::PictureButton(parent, picture, x, y, w, h);
  b->Visible = visible ? 1 : 0;
  if (hint) b->SetHint(base::Big5Text(hint));
  return b;
}

void SetShown(widgets::TQo_GrBasic* w, bool shown) {
  if (w) w->Visible = shown ? 1 : 0;
}

// Left and top belong to the rectangle, right and bottom do not, so two that touch never both
// claim the same pixel.
bool InRect(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

TQo_EquipForm2* CurrentRoleWindow() { return Current(); }

// Null while there are no items or they have no player; callers test for it.
player::TPlayer* LocalPlayer() {
  TItems* items = CurrentItems();
  return items ? items->Player() : nullptr;
}

// Fight states 0 and 4 both count as not fighting, and so does having no player. The allocation of
// points and the choice of the shown person depend on this answer.
bool LocalPlayerFights() {
  const player::TPlayer* p = LocalPlayer();
  return p && p->FightState != 0 && p->FightState != 4;
}

// Builds the window in its full page layout. The controls, slots and both person copies exist
// before the window is entered as the current one, because the other methods use them without null
// checks.
TQo_EquipForm2::TQo_EquipForm2() : TWy_ItemGridForm(kGridSlots) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db) {
    PetStatusPicture = db->GetPicIndex("Form_PetStatus_1");
    EmptySpecialPicture = db->GetPicIndex("Icon_EmptySpec");
    TransitionPictures = {db->GetPicIndex("icon_transition1"), db->GetPicIndex("icon_transition2")};
  }
  widgets::SetUpCentredForm(*this, {.Picture = "Form_RoleStatus_1_1", .W = kRoleWindowFormW, .H = kRoleWindowFormH});
  Name = "Form_RoleStatus";
  SetHint(base::Big5Text("物品 [Ctrl+I]"));
  MakeControls();
  MakeEquipSlots();
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    TNB_EquipImage& slot = Slot(i);
    slot.Name = "EquipItemImage";
    slot.OnRightClickTag = [this](int32_t tag) { SlotRightClick(tag); };
  }
  Slots[0]->SetSlotKind(kRoleWindowBagKind, kNoSubKind);
  PlaceSlots(200, 65);
  PersonCopy = std::make_unique<actors::THuman>(-1);
  FigureCopy = std::make_unique<actors::THuman>(-1);
  // Drags from widgets that install no handler of their own end here too.
  BeginEquipDrag();
  Current() = this;
  SetRoleGridWindow(this);
}

TQo_EquipForm2::~TQo_EquipForm2() {
  // Only its own entry is removed, so a window that has meanwhile become the current one stays
  // registered.
  if (Current() == this) Current() = nullptr;
}

// Creates the buttons at their full page places; the ShowPage methods later move them by X alone,
// so the Y given here holds on every page. The handlers capture this, so no control may outlive
// the window.
void TQo_EquipForm2::MakeControls() {
  SmallCloseButton = MakeButton(this, "Btn_Close_s_1", 358, 23, 17, 17, true);
  CloseButton = MakeButton(this, "Btn_Close_1", 146, 454, 88, 25, true, "[ESC]");
  for (widgets::TQo_FixedButton* b : {SmallCloseButton, CloseButton}) b->OnClick = [this] { Hide(); };
  ResizeButton = MakeButton(this, "Btn_Minimize_1", 337, 23, 17, 17, true, "介面縮放");
  ResizeButton->OnClick = [this] { ResizeClicked(); };
  PrevButton = MakeButton(this, "Btn_ArrowL_SH", 64, 230, 43, 21, true, "切換至上一位");
  PrevButton->OnClick = [this] { PrevPerson(); };
  NextButton = MakeButton(this, "Btn_ArrowR_SH", 108, 230, 43, 21, true, "切換至下一位");
  NextButton->OnClick = [this] { NextPerson(); };
  SpareArrow = MakeButton(this, "btn_ArrowR_6", 186, 336, 14, 13, false);
  ElementIcon = new widgets::TWy_ElementIconPanel(this);
  ElementIcon->SetElement(0, 20, 46, 25, 25, {}, 2, 0);
  for (int32_t n = 1; n <= 5; ++n) {
    // The arrows stand level with the attribute rows: n = 1 gives Y 372, and DrawAttributes starts
    // its first row at 374. The handler takes n by value, so each button keeps its own number.
    PlusButtons[n] = MakeButton(this, "Btn_ArrowUp_5_1", 150, 358 + 14 * n, 13, 13, false);
    PlusButtons[n]->OnClick = [this, n] { AddPoint(n); };
    MinusButtons[n] = MakeButton(this, "Btn_ArrowDn_5_1", 178, 358 + 14 * n, 13, 13, false);
    MinusButtons[n]->OnClick = [this, n] { RemovePoint(n); };
  }
  OkButton = MakeButton(this, "Btn_Ok_s", 87, 447, 67, 25, false);
  OkButton->OnClick = [this] { ConfirmPoints(); };
  CancelButton = MakeButton(this, "Btn_Cancel_s", 227, 447, 67, 25, false);
  CancelButton->OnClick = [this] { CancelPoints(); };
  ExpressButton = MakeButton(this, "Btn_Express_1", 75, 108, 67, 25, false);
  ExpressButton->OnClick = [this] { ExpressClicked(); };
  RideButtons[1] = MakeButton(this, "Btn_Await", 217, 194, 56, 25, true);
  RideButtons[2] = MakeButton(this, "Btn_AssignRide_1", 217, 164, 56, 25, false);
  for (int32_t tag = 1; tag <= 2; ++tag) {
    // Both buttons share one handler and are told apart by this tag. The array is used from 1, so
    // its index and the tag agree.
    RideButtons[tag]->Tag = tag;
    RideButtons[tag]->OnClickTag = [this](int32_t t) { RideButtonClicked(t); };
  }
  // Two buttons lie on the same spot. Show puts the flashing on the second one, so a click on
  // either stops the animation there.
  for (auto& depot : DepotButtons) depot = MakeButton(this, "Btn_Depot", 325, 408, 40, 41, true, "提領區");
  for (auto* depot : DepotButtons)
    depot->OnClick = [this] {
      if (TObtItemForm* obtained = CurrentObtainedWindow()) obtained->Toggle();
      DepotButtons[1]->StopAnimation();
    };
  DiscardButton = MakeButton(this, "Btn_DropCan", 245, 408, 40, 41, true, "丟棄物品");
  CompoundButton = MakeButton(this, "btn_Compound", 285, 408, 40, 41, true, "合成物品");
  CompoundButton->OnClick = [] { base::Service<seams::Crafting>().ToggleCompoundWindow(); };
  PackButton = MakeButton(this, "btn_pack", 205, 408, 40, 41, true, "背包");
  PackButton->OnClick = [] { base::Service<seams::CraftingTools>().TogglePackWindow(); };
  EnhanceButton = MakeButton(this, "btn_EnhanceEquip", 135, 76, 56, 21, true);
  PotentialButton = MakeButton(this, "btn_potential", 135, 55, 56, 21, false);
  EnhanceEquipButton = MakeButton(this, "btn_equip", 135, 34, 56, 21, false);
  // Opens and closes a small menu of two buttons. The flip with 1 relies on Visible holding only 0
  // or 1. Each choice calls this handler again after its work, which closes the menu.
  EnhanceButton->OnClick = [this] {
    PotentialButton->Visible ^= 1;
    EnhanceEquipButton->Visible ^= 1;
  };
  PotentialButton->OnClick = [this] {
    OpenPotential();
    EnhanceButton->OnClick();
  };
  EnhanceEquipButton->OnClick = [this] {
    base::Service<seams::CraftingTools>().OpenEnhanceEquip(1);
    EnhanceButton->OnClick();
  };
  ExpressionButton = MakeButton(this, "Btn_expression_1", 115, 76, 56, 21, false);
  ExpressionButton->OnClick = [this] { ExpressionClicked(); };
  constexpr const char* kTabs[] = {"Gifticon", "Toolicon", "Oriicon", "Belicon"};
  for (int32_t i = 0; i < 4; ++i) BagTabs[i] = MakeButton(this, kTabs[i], 213 + 36 * i, 44, 44, 18, true);
  // The first tab hides the three extra bags; the others toggle their own
  // bag and hide the other two.
  for (int32_t i = 0; i < 4; ++i)
    BagTabs[i]->OnClick = [i] {
      // i runs from 0 and the bags from 1, so tab 0 matches no bag and all of them are hidden. A
      // bag that does not exist is passed over.
      for (int32_t kind = 1; kind <= 3; ++kind) {
        TRW_Form* bag = ExtraBagWindow(kind);
        if (!bag) continue;
        if (kind == i)
          bag->Toggle();
        else
          bag->Hide();
      }
    };
}

void TQo_EquipForm2::MakeEquipSlots() {
  for (int32_t i = 0; i < kEquipSlotCount; ++i) {
    const TEquipSlotPlace& place = kEquipPlaces[i];
    auto* slot = new TNB_EquipImage(this);
    slot->Name = "ExtraItemImage";
    slot->Tag = i;
    slot->SetSlotKind(place.Kind, place.Sub);
    // An entry with no place goes to the corner at 0, 0; its table row also keeps it invisible.
    slot->SetPos(place.X < 0 ? 0 : place.X, place.Y < 0 ? 0 : place.Y);
    slot->SetSize(32, 32);
    slot->SrcW = slot->SrcH = 32;
    slot->Visible = place.Visible ? 1 : 0;
    slot->Draggable = 0;
    slot->OnRightClickTag = [this](int32_t tag) { EquipSlotRightClick(tag); };
    // Widget 19, the mech body, gets neither drag nor double click and answers to the right click
    // alone. For the others a double click does the same as a right click.
    if (i <= 18) {
      slot->OnMouseDownTag = [this](int32_t) { BeginEquipDrag(); };
      slot->OnDblClickTag = [this](int32_t tag) { EquipSlotRightClick(tag); };
    }
    EquipSlots[static_cast<size_t>(i)] = slot;
  }
}

void TQo_EquipForm2::SetColor(TColor colour) {
  TWy_ItemGridForm::SetColor(colour);
  for (int32_t i = 1; i <= kGridSlots; ++i) Slot(i).SetColor(colour);
  for (int32_t i = 0; i <= 6; ++i) EquipSlots[static_cast<size_t>(i)]->SetColor(colour);
}

void TQo_EquipForm2::Toggle() {
  ExpressionButton->Visible = 0;
  if (Visible)
    Hide();
  else
    Show();
}

void TQo_EquipForm2::Show() {
  TWy_ItemGridForm::Show();
  const TObtItemForm* obtained = CurrentObtainedWindow();
  // DepotFlashing lets the animation start once: after that, opening the window again does not
  // restart it until ResetWindow sets the mark back to 0. It needs at least one obtained item
  // waiting.
  if (DepotFlashing == 0 && obtained && obtained->List->Count() > 0) {
    DepotFlashing = 1;
    DepotButtons[1]->SetAnimation("Icon_MainBtnFlash", 0, 0, 40, 42, 100, 0, 0);
    DepotButtons[1]->StartAnimation();
  }
  base::Service<seams::Hud>().SetStatusButtonFlash(true);
  // The fight names the fighter it moves to; outside one the window follows
  // the partner the status-info window shows while that is open.
  SetPerson(LocalPlayerFights() ? FightPersonIndex : base::Service<seams::HudHotKeys>().StatusPartnerShown());
  // Starts with no allocation open. This drops the pending counts without returning them, which is
  // why Hide cancels first.
  ClearPoints();
}

void TQo_EquipForm2::Hide() {
  TWy_ItemGridForm::Hide();
  MechHintActive = 0;
  base::Service<seams::Hud>().SetStatusButtonFlash(true);
  // The OK button is visible exactly while placed points are unconfirmed, so closing the window
  // gives them back to Attr38.
  if (OkButton->Visible) CancelPoints();
  for (int32_t kind = 1; kind <= 3; ++kind)
    if (TRW_Form* bag = ExtraBagWindow(kind)) bag->Hide();
  base::Service<seams::MainForm>().HideWindow("TPiggyForm");
}

// Goes round in a fixed circle: full, status only, bag only, then full again.
void TQo_EquipForm2::ResizeClicked() {
  if (Page == kPageFull)
    SetPage(kPageStatus);
  else if (Page == kPageStatus)
    SetPage(kPageBag);
  else
    SetPage(kPageFull);
}

// Changes the picture and width first and then lets one ShowPage method arrange the controls.
// Asking for the present page, or a number above kPageBag, does nothing.
void TQo_EquipForm2::SetPage(uint8_t page) {
  if (page > kPageBag || page == Page) return;
  static constexpr const char* kPictures[] = {"Form_RoleStatus_1_1", "Form_RoleStatus_2_1", nullptr,
                                              "Form_RoleStatus_4_1"};
  // The bag page has no room for worn items or attributes, so an open allocation is cancelled
  // instead of staying behind with its buttons hidden. Slots 1 to 6 are hidden later, in
  // ShowPage3.
  if (page == kPageBag) {
    for (int32_t i = 8; i < kEquipSlotCount; ++i) EquipSlots[static_cast<size_t>(i)]->Visible = 0;
    CancelPoints();
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const char* name = kPictures[page];
  PicIndex = db && name ? db->GetPicIndex(name) : -1;
  if (PicIndex == -1) return;
  const int32_t width = db->GetPicWidth(PicIndex);
  // Taken before W changes, so the right edge stays put and the window shrinks or grows on its
  // left. At X 300 and width 380 the edge is 680; a new width of 200 puts X at 480, and going back
  // returns it to 300. If that leaves the screen, X is held between 0 and the room.
  const int32_t right = X + W;
  W = SrcW = width;
  const int32_t room = base::Service<seams::MainForm>().ScreenWidth() - width;
  X = std::max(0, std::min(right - width, room));
  Page = page;
  if (page == kPageFull)
    ShowPage0();
  else if (page == kPageStatus)
    ShowPage1();
  else
    ShowPage3();
}

// Puts back every place the narrower pages may have changed, so these numbers must match the ones
// in MakeControls and the constructor.
void TQo_EquipForm2::ShowPage0() {
  CloseButton->X = 146;
  SmallCloseButton->X = 358;
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{
           PrevButton, NextButton, ElementIcon, DepotButtons[0], DepotButtons[1], CompoundButton, DiscardButton,
           PackButton, ExpressionButton, EnhanceButton})
    SetShown(w, true);
  for (int32_t i = 0; i < 4; ++i) {
    BagTabs[i]->SetPos(213 + 36 * i, 44);
    BagTabs[i]->Visible = 1;
  }
  for (int32_t i : {1, 2, 3, 4, 5, 6, 14, 15, 16, 17, 18}) EquipSlots[static_cast<size_t>(i)]->Visible = 1;
  for (auto* depot : DepotButtons) depot->X = 325;
  CompoundButton->X = 285;
  DiscardButton->X = 245;
  PackButton->X = 205;
  OkButton->X = 87;
  CancelButton->X = 227;
  PlaceSlots(200, 65);
  ResizeButton->X = 337;
  ResizeButton->SetPicture("Btn_Minimize_1", ResizeButton->X, ResizeButton->Y, 17, 17, 0, 0, 0, 17, 17);
  // Comes after the loop that shows all the controls, so that it has the last word on
  // ExpressionButton.
  UpdateExpressionButton();
}

void TQo_EquipForm2::ShowPage1() {
  CloseButton->X = 59;
  SmallCloseButton->X = 184;
  for (widgets::TQo_GrBasic* w :
       {static_cast<widgets::TQo_GrBasic*>(PrevButton), static_cast<widgets::TQo_GrBasic*>(NextButton),
        static_cast<widgets::TQo_GrBasic*>(ElementIcon), static_cast<widgets::TQo_GrBasic*>(ExpressionButton)})
    SetShown(w, true);
  if (OkButton->Visible) {
    OkButton->X = 0;
    CancelButton->X = 140;
  }
  for (auto* tab : BagTabs) tab->Visible = 0;
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{
           DepotButtons[0], DepotButtons[1], CompoundButton, DiscardButton, PackButton})
    SetShown(w, false);
  ResizeButton->X = 163;
  ResizeButton->SetPicture("Btn_Minimize_1", ResizeButton->X, ResizeButton->Y, 17, 17, 0, 0, 0, 17, 17);
  UpdateExpressionButton();
}

// The bag half moved to the left edge of a narrow window. Grid and lower buttons stand 178 pixels
// left of their full page places (200 becomes 22, 325 becomes 147), the tabs 180.
void TQo_EquipForm2::ShowPage3() {
  CloseButton->X = 59;
  SmallCloseButton->X = 184;
  PlaceSlots(22, 65);
  for (int32_t i = 0; i < 4; ++i) {
    BagTabs[i]->X = 33 + 36 * i;
    BagTabs[i]->Visible = 1;
  }
  for (auto* depot : DepotButtons) {
    depot->X = 147;
    // The status page before this one hid these buttons, so they must be shown again and not just
    // moved.
    depot->Visible = 1;
  }
  CompoundButton->X = 107;
  DiscardButton->X = 67;
  PackButton->X = 27;
  for (widgets::TQo_GrBasic* w :
       {static_cast<widgets::TQo_GrBasic*>(CompoundButton), static_cast<widgets::TQo_GrBasic*>(DiscardButton),
        static_cast<widgets::TQo_GrBasic*>(PackButton)})
    SetShown(w, true);
  for (int32_t i = 1; i <= 6; ++i) EquipSlots[static_cast<size_t>(i)]->Visible = 0;
  for (int32_t n = 1; n <= 5; ++n) {
    PlusButtons[n]->Visible = 0;
    MinusButtons[n]->Visible = 0;
  }
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{PrevButton, NextButton, ElementIcon,
                                                                              EnhanceButton, ExpressionButton})
    SetShown(w, false);
  ResizeButton->X = 163;
  ResizeButton->SetPicture("Btn_Window_1", ResizeButton->X, ResizeButton->Y, 17, 17, 0, 0, 0, 17, 17);
}

void TQo_EquipForm2::ResetWindow() {
  // The vehicle mark stays: a placed vehicle is still out.
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    TNB_EquipImage& slot = Slot(i);
    slot.BusyState = slot.ItemFlagMark = slot.UtensilMark = slot.UtensilStallMark = slot.ForageMark = 0;
    slot.SelectMark = 0;
  }
  if (TItems* items = CurrentItems()) {
    // The item rules still read their own copy of the marks.
    for (TBagSlotMarks& marks : items->Things.SlotMarks) {
      marks.Busy = marks.Express = 0;
      marks.Locks = {};
    }
    items->Grid().Clear();
  }
  Grid.Clear();
  // Lets the next Show start the depot flash again.
  DepotFlashing = 0;
  // The logout renews the player (and frees the partners) it may show: the
  // next Show picks the person again.
  Person = nullptr;
}

// The rectangles are in screen coordinates and go stale when the window moves, so FramePass places
// them anew before it asks HintAt. With the window at (100, 50), rectangle 9 covers X 195 to 228
// and Y 451 to 464.
void TQo_EquipForm2::PlaceHintRects() {
  const TPoint at = GetScreenPos();
  auto place = [&](int32_t index, int32_t x, int32_t y, int32_t w, int32_t h) {
    HintRects[static_cast<size_t>(index)] = {at.X + x, at.Y + y, at.X + x + w, at.Y + y + h};
  };
  for (int32_t i = 1; i <= 6; ++i)
    place(i, EquipSlots[static_cast<size_t>(i)]->X, EquipSlots[static_cast<size_t>(i)]->Y, 33, 41);
  for (int32_t k = 0; k < 5; ++k) {
    place(7 + k, 95, 373 + 14 * k, 33, 13);
    place(12 + k, 22, 373 + 14 * k, 25, 13);
  }
  // Listed down the left column and then down the right, which is not the widget order of
  // kEquipPlaces. Each lies one pixel out from its slot.
  static constexpr TPoint kMech[] = {{17, 76}, {17, 125}, {17, 174}, {160, 76}, {160, 125}, {160, 174}};
  for (int32_t k = 0; k < 6; ++k) place(18 + k, kMech[k].X, kMech[k].Y, 33, 41);
  for (int32_t k = 0; k < 5; ++k) place(24 + k, 18 + 36 * k, 253, 33, 35);
}

// Answers the first rectangle under the pointer, or 255 for none. Rectangles 18 to 23 are passed
// over; they overlap those of the worn items, whose texts are the ones shown.
uint8_t TQo_EquipForm2::HintAt(int32_t x, int32_t y) const {
  if (Page == kPageBag) return 255;
  for (int32_t i = 1; i <= 17; ++i)
    if (InRect(HintRects[static_cast<size_t>(i)], x, y)) return static_cast<uint8_t>(i);
  for (int32_t i = 24; i <= 28; ++i)
    if (InRect(HintRects[static_cast<size_t>(i)], x, y)) return static_cast<uint8_t>(i);
  return 255;
}

void TQo_EquipForm2::FramePass(widgets::TQo_HInputDevice& device) {
  // Runs before the test for visibility, so the grid copy stays current while the window is
  // closed.
  CopyFromRoleWindow();
  if (!Visible) {
    MechHintActive = 0;
    return;
  }
  // The grid window's pass without its copy, which is this window's own.
  widgets::TQo_FixedForm::FramePass(device);
  DrawFrames();
  const TPoint at = GetScreenPos();
  // Tips are drawn after the form's own pass so that they lie on top of it, with the figure's tag
  // last of all. The bag page has no bars and so no bar tips.
  if (Page != kPageBag) DrawBarTips(at, device.MouseX, device.MouseY);
  DrawLoveDetail(at, device.MouseX, device.MouseY);
  if (device.FStopObject == this) {
    PlaceHintRects();
    const uint8_t hint = HintAt(device.MouseX, device.MouseY);
    if (hint != 255) {
      const TRect& r = HintRects[hint];
      widgets::DrawTextTip(r.Right, r.Top, base::Big5Text(kHintTexts[hint]), kTipText, kRoleWindowTipShade, kTipFrame);
    }
  }
  DrawFigureTag(device.MouseX, device.MouseY);
}

}  // namespace items
