/*
 * Gathers up to three materials and a helper item from the carried bag, sends them as a compound
 * request and plays the cauldron until the made item flies to its bag slot. A grid click places an
 * item directly or through the amount dialog; its bag slot carries a busy mark until the material
 * is cleared. OkClick checks and encodes, and the reply handlers set a pending item whose
 * role-window icon stays hidden until PaintLights brings it home. Show loads the skill choices;
 * Hide saves them and undoes marks, hidden icon and lights.
 */
#include "crafting/compound/compound_form.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "base/user_settings.h"
#include "crafting/crafting_context.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/item_catalog.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

constexpr int32_t kCompoundFormW = 279, kCompoundFormH = 418;
constexpr int32_t kDialogW = 209, kDialogH = 115;
constexpr uint8_t kBagKind = 1;
// A run started after the inlaid-stone question holds each frame twice as long as a plain run.
constexpr int32_t kIdleMs = 200, kRunMs = 100, kConfirmedRunMs = 200;
constexpr uint8_t kPlayOnce = 2, kStraight = 3;
constexpr int32_t kLabelBytes = 24;
constexpr uint8_t kCloakType = 142, kEncyclopediaType = 141, kCriticalType = 137;
constexpr uint8_t kGunClass = 11, kCriticalCrystalClass = 54;
constexpr const char* kSection = "Compound";

TWy_CompoundForm* g_compoundForm = nullptr;

void CompoundFormNotice(std::string_view utf8, int32_t ms) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms);
}
using widgets::Notice;

items::TItems* CompoundFormItems() { return items::CurrentItems(); }
items::TItemCatalog Catalog() {
  items::TItems* items = CompoundFormItems();
  return items ? items->Catalog() : items::TItemCatalog();
}
// Bag slots count from 1, and 0 stands for no slot throughout this window. Such a slot, one past
// the grid or a missing player gives nullptr, so callers may pass an unset slot number.
const actors::TThing* BagThing(int32_t slot) {
  player::TPlayer* p = CraftingPlayer();
  return p && slot >= 1 && slot <= items::kGridSlots ? &p->Bag[static_cast<size_t>(slot)] : nullptr;
}

// A visible window above the compound window in the stack overlaps it. The
// role window is left out: its compound button raises it with the very click.
bool CompoundCoveredByWindowAbove(const widgets::TQo_Component& form) {
  const widgets::TQo_UIHandler* handler = form.Handler;
  if (!handler) return false;
  const widgets::TQo_GrBasic* role = items::CurrentRoleWindow();
  const int32_t at = handler->IndexOf(&form);
  if (at < 0) return false;
  // Later entries in the stack lie above earlier ones, so the search starts just past the window's
  // own place.
  for (size_t i = static_cast<size_t>(at) + 1; i < handler->ZOrder.size(); ++i) {
    const widgets::TQo_GrBasic* w = handler->ZOrder[i];
    if (w == role || !w->Visible) continue;
    // The comparisons are strict: a window that begins exactly at the other's right or bottom edge
    // only touches it and does not count as covering.
    if (w->X < form.Right() && form.X < w->Right() && w->Y < form.Bottom() && form.Y < w->Bottom()) return true;
  }
  return false;
}

items::TNB_EquipImage* RoleWidget(int32_t slot) {
  items::TWy_ItemGridForm* role = items::RoleGridWindow();
  return role && slot >= 1 && slot <= items::kGridSlots ? role->Slots[static_cast<size_t>(slot)] : nullptr;
}

// Gives 0 both without tables and for an item that has no table row; OkClick's sort then puts such
// an item first among the secondary materials.
uint16_t MainMaterialOf(uint16_t id) {
  const gamedb::TGameTables* t = CraftingTables();
  if (!t) return 0;
  const uint16_t index = t->Item.IndexOf(id);
  return index == 0 ? 0 : t->Item.Rows().U16(index, gamedb::ItemOffset::MainMaterial);
}

platform::FileSystem* Files() { return base::Service<seams::RoadShell>().Files(); }

// Accepts a text only when the whole of it is one number that fits. "12" gives 12, while "", "12a"
// and an overflowing number give nothing, so callers can tell a bad text from a real 0.
std::optional<int32_t> Decimal(const std::string& text) {
  int32_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Keeps a logic_error thrown while sending from escaping into the click handler. The failure is
// logged and the caller carries on with its animation and clearing.
template <class Fn>
void Send(Fn send) {
  try {
    send();
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("compound request not sent: ") + e.what());
  }
}

}  // namespace

TWy_CompoundForm* CompoundForm() { return g_compoundForm; }

// ---- the amount dialog

TQK_Compound_2Menu::TQK_Compound_2Menu() {
  Name = "TQK_Compound_2Menu";
  widgets::SetUpForm(*this, {.Picture = "Form_Compound_2", .W = kDialogW, .H = kDialogH}, {0, 0});
  OkButton = widgets::PictureButton(this, "btn_ok_2", 34, 86, 67, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CloseButton = widgets::PictureButton(this, "btn_Close_2", 109, 86, 67, 25);
  CloseButton->OnClick = [this] { Hide(); };
  MinButton = widgets::PictureButton(this, "Mix", 7, 62, 34, 19);
  // Slider positions count from 0 and amounts from 1, so the smallest amount sits at position 0
  // and the largest at Total - 1.
  MinButton->OnClick = [this] { Slider->SetPosition(0); };
  MaxButton = widgets::PictureButton(this, "Max", 169, 62, 34, 19);
  MaxButton->OnClick = [this] { Slider->SetPosition(Slider->Total - 1); };
  Slider = new widgets::TQo_ScrollButton(this);
  Slider->SetPicture("rail_w4", 56, 69, 96, 4, 1, 0, 0, 143, 4);
  Slider->SetThumbPicture("bar_w3", 0, 0, 130, 12);
  Slider->SetCapSizes(10, 12);
  Slider->SetTotal(50);
  Slider->SetRange(20, 1);
  Slider->SetVertical(0);
  AmountText = widgets::PlainEditor(this, 152, 26, 30, 20, 0xFFFFFF);
  AmountText->SetAlignment(2);
  AmountText->SetInputKind(1);
  AmountText->ReadOnly = 1;
  AmountText->SetText("1");
  Icon = new items::TZK_ItemUnit(this);
  Icon->Name = "Compound_Item";
  Icon->SetPos(11, 13);
  Icon->SetSize(30, 30);
  PlusButton = widgets::PictureButton(this, "btn_Add_1", 154, 60, 13, 23);
  PlusButton->OnClick = [this] {
    // Stops one short of Total, as the maximum button does; the minus button likewise stops at 0.
    if (Slider->Position < Slider->Total - 1) Slider->SetPosition(Slider->Position + 1);
  };
  MinusButton = widgets::PictureButton(this, "btn_Dec_1", 41, 60, 13, 23);
  MinusButton->OnClick = [this] {
    if (Slider->Position >= 1) Slider->SetPosition(Slider->Position - 1);
  };
}

int32_t TQK_Compound_2Menu::Amount() const { return Slider->Position + 1; }

void TQK_Compound_2Menu::Open(int32_t bagSlot) {
  const actors::TThing* thing = BagThing(bagSlot);
  if (!thing) return;
  const items::TItemCatalog catalog = Catalog();
  // The icon is copied when the dialog opens, while BagSlot remembers only the position. OkClick
  // therefore looks the item up again.
  Icon->ItemId = thing->ItemId;
  Icon->PicIndex = catalog.Icon(thing->ItemId, true);
  Icon->SecondPic = -1;
  Icon->SetHint(catalog.Name(thing->ItemId));
  BagSlot = bagSlot;
  Slider->SetRange(thing->Count, 1);
  // Centres the dialog on the pointer: with a width of 209 and the pointer at x 500, the left edge
  // goes to 500 - 104 = 396. Without a pointer object it keeps its last position.
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) SetPos(mouse->X - W / 2, mouse->Y - H / 2);
  Show();
}

void TQK_Compound_2Menu::Show() {
  widgets::TQo_Form::Show();
  // Each opening starts at amount 1 instead of the amount chosen for the item before.
  Slider->SetPosition(0);
}

void TQK_Compound_2Menu::Paint() {
  widgets::TQo_Form::Paint();
  // The text follows the slider, never the other way round. It is rewritten only when its number
  // differs, so an unchanged amount costs no new text.
  const std::optional<int32_t> shown = Decimal(AmountText->Text);
  if (!shown || *shown != Amount()) AmountText->SetText(std::to_string(Amount()));
}

void TQK_Compound_2Menu::OkClick() {
  const actors::TThing* thing = BagThing(BagSlot);
  // The stack may have shrunk while the dialog was open. If 6 are chosen and only 4 remain,
  // nothing is placed and the dialog just closes.
  if (thing && thing->Count >= Amount() && Place) Place(BagSlot, static_cast<uint8_t>(Amount()));
  Hide();
}

// ---- the compound window

TWy_CompoundForm::TWy_CompoundForm() {
  Name = "TWy_CompoundForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Compound_1", .W = kCompoundFormW, .H = kCompoundFormH});
  PlaceSlots(17, 47);
  for (int32_t n = 1; n <= items::kGridSlots; ++n) {
    items::TNB_EquipImage& slot = Slot(n);
    slot.SetColor(0);
    slot.OnClickTag = [this](int32_t tag) { BagSlotClick(tag); };
    slot.OnMouseDownTag = [this](int32_t tag) { BagSlotMouseDown(tag); };
    slot.OnRightMouseDownTag = [this](int32_t tag) { BagSlotRightClick(tag); };
  }
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_S_1", 257, 24, 18, 18);
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 150, 389, 67, 25);
  for (widgets::TQo_FixedButton* b : {SmallCloseButton, CloseButton}) b->OnClick = [this] { Hide(); };
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 68, 389, 67, 25);
  OkButton->OnClick = [this] { OkClick(); };
  // Entry 0 is filler, so that material slots 1 to 3 match their index in this table, in Materials
  // and in MaterialBagSlots. The image made for index 0 stays hidden and gets no handler.
  static constexpr int32_t kMaterialY[] = {0, 218, 283, 349};
  for (int32_t i = 0; i <= 3; ++i) {
    auto* m = new items::TComImage(this);
    m->Name = i == 1 ? "CompoundItem_Main" : "CompoundItem_Sub";
    m->SetSlotKind(0, 0);
    m->Tag = i;
    if (i == 0) {
      m->Visible = 0;
    } else {
      m->SetPos(198, kMaterialY[i]);
      m->SetSize(66, 32);
      m->SrcW = 64;
      m->SrcH = 31;
      m->OnRightMouseDownTag = [this](int32_t tag) { ClearMaterialSlot(tag); };
    }
    m->PicIndex = -1;
    Materials[static_cast<size_t>(i)] = m;
  }
  Extra = new items::TComImage(this);
  Extra->Name = "ItemImage";
  Extra->SetPos(233, 159);
  Extra->SetSize(32, 32);
  Extra->SrcW = Extra->SrcH = 32;
  Extra->PicIndex = -1;
  Extra->OnRightMouseDown = [this] { ClearExtraSlot(); };

  LevelSelector = widgets::PictureButton(this, "Btn_CompSk_1", 56, 47, 43, 20);
  LevelSelector->OnClick = [this] { SelectorClick(); };
  static constexpr int32_t kLevelY[] = {0, 25, 5, -15};
  for (int32_t level = 1; level <= 3; ++level) {
    auto* b = widgets::PictureButton(this, "Btn_CompSk_" + std::to_string(level), 56, kLevelY[level], 43, 20);
    b->Tag = level;
    b->OnClick = [this, level] { LevelClick(level); };
    // The level buttons start hidden; PaintSkillControls shows them while the list is open.
    b->Visible = 0;
    LevelButtons[static_cast<size_t>(level)] = b;
  }
  LevelSelector->Visible = 0;
  CheckBox = widgets::PictureButton(this, "btn_UnCheck_1", 21, 50, 16, 16);
  CheckBox->OnClick = [this] { CheckBoxClick(); };
  CheckBox->Visible = 0;
  CheckLabel = new widgets::TQo_Editor(this);
  CheckLabel->SetPos(38, 53);
  CheckLabel->SetSize(150, 10);
  CheckLabel->ReadOnly = 1;
  CheckLabel->Visible = 0;
  // Both lights are made together or not at all. PaintLights relies on this: once it has found a
  // cauldron, it starts the result light without a further test.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    FramePicture = db->GetPicIndex("Icon_RoleSelectFrame");
    SkillIcon = db->GetPicIndex("Icon_UseCompoundSkill");
    Cauldron = std::make_unique<media::TLight>(*db);
    ResultLight = std::make_unique<media::TLight>(*db);
  }
  // The form owns the dialog until the first Show that finds a handler passes it on. AmountDialog
  // stays as the plain pointer for use before and after that.
  ownDialog_ = std::make_unique<TQK_Compound_2Menu>();
  AmountDialog = ownDialog_.get();
  AmountDialog->Place = [this](int32_t bagSlot, uint8_t amount) { return PlaceMaterial(bagSlot, amount); };
  StartIdle();
  if (!g_compoundForm) g_compoundForm = this;
}

TWy_CompoundForm::~TWy_CompoundForm() {
  if (g_compoundForm == this) g_compoundForm = nullptr;
}

void TWy_CompoundForm::StartIdle() {
  if (!Cauldron) return;
  // First and last frame are the same and the light loops, so the cauldron stands still on frame 1
  // until a run replaces it.
  media::TLightSettings s;
  s.Interval = kIdleMs;
  s.FirstFrame = s.LastFrame = 1;
  s.FrameRows = kCauldronFrames;
  s.Loop = 1;
  const TPoint at = GetScreenPos();
  s.X = at.X + IdlePoint.X;
  s.Y = at.Y + IdlePoint.Y;
  Cauldron->Start("Compounding", s);
}

void TWy_CompoundForm::StartRun(int32_t msPerFrame) {
  if (!Cauldron) return;
  media::TLightSettings s;
  s.Interval = msPerFrame;
  s.FirstFrame = 1;
  s.LastFrame = kCauldronFrames;
  s.FrameRows = kCauldronFrames;
  // PaintLights recognises a run by this mode; the idle light is started without it.
  s.Mode = kPlayOnce;
  const TPoint at = GetScreenPos();
  s.X = at.X + IdlePoint.X;
  s.Y = at.Y + IdlePoint.Y;
  Cauldron->Start("Compounding", s);
}

void TWy_CompoundForm::Toggle() {
  if (!Visible) return Show();
  // Open but covered: the player asks to see it, so it comes to the top.
  if (CompoundCoveredByWindowAbove(*this)) return SetActive(true);
  Hide();
}

void TWy_CompoundForm::Show() {
  // The dialog joins the window manager the first time the window is shown.
  if (ownDialog_ && OkButton->Handler) OkButton->Handler->Register(ownDialog_.release());
  items::TWy_ItemGridForm::Show();
  // The saved choices must be in place before the check box picture is set, since UseMiddle
  // decides which picture it gets.
  LoadChoices();
  ReadLearnedSkills();
  CheckBox->SetPicture(UseMiddle ? "btn_Check_1" : "btn_UnCheck_1", CheckBox->X, CheckBox->Y, 16, 16, 0, 0, 0, 0, 0);
  Reset();
}

void TWy_CompoundForm::Hide() {
  SaveChoices();
  // Its OK would place a material in the hidden window and leave the bag
  // slot marked busy.
  if (AmountDialog) AmountDialog->Hide();
  ClearAllMaterials();
  ClearExtraSlot();
  // Sweeps the whole grid after the slots are cleared, so that a mark of this window with no
  // material slot pointing at it is released as well.
  ClearAllMarks();
  StartIdle();
  // Must run before PendingSlot is zeroed, because that number tells which role-window icon to
  // show again. Otherwise a window closed in mid-flight would leave the icon hidden.
  ShowPendingWidget();
  StopResultLight();
  PendingSlot = 0;
  items::TWy_ItemGridForm::Hide();
}

void TWy_CompoundForm::Reset() {
  PendingItem = 0;
  PendingSlot = 0;
  ClearAllMaterials();
  ResultShown = false;
}

void TWy_CompoundForm::ReadLearnedSkills() {
  const player::TPlayer* p = CraftingPlayer();
  const gamedb::TGameTables* t = CraftingTables();
  // A skill counts as learned only when the player and tables exist, the skill has a table row,
  // and the player knows the value which that row gives. If any of these is missing, the skill's
  // controls stay away.
  const auto learned = [&](uint16_t skill) {
    return p && t && t->Skill.IndexOf(skill) != 0 && p->LearnedSkill(t->Skill.Word97Of(skill));
  };
  MiddleLearned = learned(kMiddleCompoundSkill);
  HighLearned = learned(kHighCompoundSkill);
}

uint8_t TWy_CompoundForm::RequestSub() const {
  // The level list decides only when both skills are known: level 3 sends 101, level 2 sends 87
  // and any other 14. With the middle skill alone the check box chooses between 87 and 14. The
  // high skill without the middle one still gives 14.
  if (HighLearned && MiddleLearned) return ChosenLevel == 3 ? 101 : ChosenLevel == 2 ? 87 : 14;
  if (MiddleLearned && UseMiddle) return 87;
  return 14;
}

// ---- slots

void TWy_CompoundForm::FillSlot(items::TComImage& slot, int32_t bagSlot, uint8_t amount) {
  const actors::TThing* thing = BagThing(bagSlot);
  const items::TNB_EquipImage* widget = RoleWidget(bagSlot);
  // A bag slot with nothing to read leaves the target as it was; emptying is left to the clear
  // methods.
  if (!thing) return;
  slot.ItemId = thing->ItemId;
  // Prefers the picture of the role window's icon and falls back on this window's own grid when
  // there is no such icon.
  slot.PicIndex = widget ? widget->PicIndex : Slot(bagSlot).PicIndex;
  slot.SetHint(Catalog().Name(thing->ItemId));
  slot.Count = amount;
  // The item's own values are copied along with its id, so the slot shows this very piece and not
  // just its type. SyncMaterials repeats the copy at each paint.
  slot.Wear = thing->Wear;
  slot.ExtByteA = thing->ExtByteA;
  slot.ExtByteB = thing->ExtByteB;
  slot.ExtWordA = thing->ExtWordA;
  slot.ExtWordB = static_cast<uint16_t>(thing->ExtWordB);
  slot.ExtInt = thing->ExtInt;
  slot.ExpireTime = thing->ExpireTime;
  slot.PlusLevel = thing->PlusLevel;
  slot.ExtByteC = thing->ExtByteC;
  slot.ExtWordC = thing->ExtWordC;
}

bool TWy_CompoundForm::PlaceMaterial(int32_t bagSlot, uint8_t amount) {
  if (!BagThing(bagSlot)) return false;
  for (int32_t i = 1; i <= 3; ++i) {
    // A bag slot number of 0 marks a free material slot. With slots 5, 0 and 9 the new item goes
    // into the second; with three filled the method returns false and sets no busy mark.
    if (MaterialBagSlots[static_cast<size_t>(i)] != 0) continue;
    MaterialBagSlots[static_cast<size_t>(i)] = bagSlot;
    FillSlot(*Materials[static_cast<size_t>(i)], bagSlot, amount);
    items::SetBagBusy(bagSlot, kCompoundBusy);
    return true;
  }
  return false;
}

void TWy_CompoundForm::BagSlotMouseDown(int32_t bagSlot) {
  BeginDrag();
  // Remembered so that BagSlotClick can tell a click from a press that began on another slot.
  LastPressedSlot = bagSlot;
}

void TWy_CompoundForm::BagSlotClick(int32_t s) {
  PickTarget(s);
  // Picking the target happens for any click, but placing needs press and release on the same
  // slot, so the end of a drag does not place a material.
  if (s != LastPressedSlot) return;
  const items::TNB_EquipImage* widget = RoleWidget(s);
  const actors::TThing* thing = BagThing(s);
  items::TItems* items = CompoundFormItems();
  if (!widget || !thing || !items || widget->ItemId == 0 || widget->SlotKind != kBagKind) return;
  const items::TItemCatalog catalog = Catalog();
  if (!catalog.Known(thing->ItemId)) return;
  // Called only after the item has passed its own test, so the player reads why an item cannot be
  // compounded before hearing that it is locked. The busy test comes before the lock test.
  const auto usable = [&] {
    if (items->Things.CheckSlotBusy(s, true, 0) != 0) return false;
    if (!items->Things.IsBagSlotUsable(s)) {
      CompoundFormNotice("物品鎖定中,無法執行操作", 2000);
      return false;
    }
    return true;
  };
  // The helper item goes to the extra slot and never through the compound code test or the amount
  // dialog. It always counts as one, whatever the stack holds.
  if (thing->ItemId == kCompoundHelperItem) {
    if (!usable()) return;
    ExtraBagSlot = s;
    FillSlot(*Extra, s, 1);
    items::SetBagBusy(s, kCompoundBusy);
    return;
  }
  static constexpr const char* kRefusals[] = {"", "此物品不可以合成", "大尺寸物品, 不可以合成",
                                              "不是物品類, 不可以合成", "主材質為0 , 不可以合成"};
  // Code 0 means the item may be compounded. Without an item table the code becomes 255, and codes
  // outside 1 to 4 take the first refusal text, so the text array is never read past its end.
  const uint8_t code = catalog.Items() ? catalog.Items()->CompoundCode(thing->ItemId) : 255;
  if (code != 0) {
    CompoundFormNotice(code >= 1 && code <= 4 ? kRefusals[code] : kRefusals[1], 2000);
    return;
  }
  if (!usable()) return;
  // A single item needs no question about the amount. A stack opens the dialog, whose OK comes
  // back to PlaceMaterial through the Place callback.
  if (thing->Count < 2)
    PlaceMaterial(s, thing->Count);
  else
    AmountDialog->Open(s);
}

void TWy_CompoundForm::BagSlotRightClick(int32_t s) {
  const items::TNB_EquipImage* widget = RoleWidget(s);
  // Takes back only items this window has marked; a slot held busy by something else is ignored.
  if (!widget || widget->ItemId == 0 || widget->BusyState != kCompoundBusy) return;
  for (int32_t i = 1; i <= 3; ++i)
    if (MaterialBagSlots[static_cast<size_t>(i)] == s) ClearMaterialSlot(i);
  if (ExtraBagSlot == s) ClearExtraSlot();
}

namespace {

void ReleaseMark(int32_t bagSlot) {
  // Releases a mark only when its value is this window's own, so a sweep over the grid leaves
  // other windows' marks alone.
  if (items::BagBusy(bagSlot) == kCompoundBusy) items::SetBagBusy(bagSlot, 0);
}

}  // namespace

void TWy_CompoundForm::ClearMaterialSlot(int32_t i) {
  if (i < 1 || i > 3) return;
  // A reference, so that zeroing it below frees the material slot itself. The mark has to be
  // released first, while the bag slot number is still known.
  int32_t& bag = MaterialBagSlots[static_cast<size_t>(i)];
  ReleaseMark(bag);
  bag = 0;
  Materials[static_cast<size_t>(i)]->EmptyItem();
}

void TWy_CompoundForm::ClearExtraSlot() {
  if (ExtraBagSlot == 0) return;
  ReleaseMark(ExtraBagSlot);
  ExtraBagSlot = 0;
  Extra->EmptyItem();
}

void TWy_CompoundForm::ClearAllMaterials() {
  for (int32_t i = 1; i <= 3; ++i) ClearMaterialSlot(i);
}

void TWy_CompoundForm::ClearAllMarks() {
  for (int32_t n = 1; n <= items::kGridSlots; ++n) ReleaseMark(n);
}

// ---- the request

void TWy_CompoundForm::OkClick() {
  // The checks run from cheap to detailed, and each refusal returns with the materials still in
  // place, so the player can correct the choice. Slots and marks are cleared only once a request
  // goes out.
  player::TPlayer* p = CraftingPlayer();
  items::TItems* items = CompoundFormItems();
  const gamedb::TGameTables* t = CraftingTables();
  if (!p || !items || !t) return;
  const gamedb::TFItem& table = t->Item;
  const items::TItemCatalog catalog = Catalog();
  if (p->SceneNo == kJailScene) return CompoundFormNotice("關監中, 不得合成", 1500);
  if (items->Things.FindFreeBagCell(kFreeCellProbe) == 0) return CompoundFormNotice("物品欄已滿", 1000);

  // n counts filled material slots, not single items: a stack of five in one slot adds one.
  int32_t n = 0, encyclopedias = 0, cloaks = 0, crystals = 0;
  int32_t crystalBag = 0;
  std::vector<int32_t> equipment;
  int32_t main = 0;
  std::vector<int32_t> secondary;  // material slots
  for (int32_t i = 1; i <= 3; ++i) {
    const int32_t bag = MaterialBagSlots[static_cast<size_t>(i)];
    if (bag == 0) continue;
    ++n;
    const actors::TThing& thing = p->Bag[static_cast<size_t>(bag)];
    const uint16_t id = thing.ItemId;
    if (!catalog.Known(id)) return;
    // Tested again although the click already did so, because the bag slot may hold another item
    // by now.
    if (table.CompoundCode(id) != 0)
      return Notice(base::CutForDisplay(catalog.Name(id) + base::Big5Text("不可以合成"), kLabelBytes), 2000);
    if (catalog.Type(id) == kCloakType) ++cloaks;
    if (catalog.Type(id) == kEncyclopediaType && table.LevelIfType141(id) != 0) {
      if (i == 1) return CompoundFormNotice("主材質不可是鍊金百科", 2000);
      if (thing.Count != 1) return CompoundFormNotice("只能搭配一個鍊金百科使用", 2000);
      ++encyclopedias;
    }
    const uint8_t kind = catalog.Kind(id);
    // Item kinds 1 to 6 count as equipment. Stones are looked for only among the other kinds, so
    // one material never counts as both.
    if (kind >= 1 && kind <= 6) {
      equipment.push_back(bag);
    } else if (table.IsClass52Or54(id)) {
      crystals += thing.Count;
      if (crystals < 3) crystalBag = bag;
    }
    // The first filled slot becomes the main material, the later ones are secondary and may be
    // reordered below.
    if (main == 0)
      main = i;
    else
      secondary.push_back(i);
  }
  if (n < 2) return CompoundFormNotice("至少要兩種以上的原料", 2000);
  if (encyclopedias >= 2) return CompoundFormNotice("只能搭配一個鍊金百科使用", 2000);
  // Three materials with one encyclopedia leave two and pass; two materials with one encyclopedia
  // leave one and are refused.
  if (n - encyclopedias < 2) return CompoundFormNotice("除鍊金百科之外，原料至少要兩個以上", 2000);

  // The sort key is the main material number from the item table. If slots 2 and 3 hold materials
  // 30 and 12, the request lists slot 1, then 3, then 2.
  const auto materialOf = [&](int32_t i) {
    return MainMaterialOf(p->Bag[static_cast<size_t>(MaterialBagSlots[static_cast<size_t>(i)])].ItemId);
  };
  // Equal values keep their slot order.
  std::stable_sort(secondary.begin(), secondary.end(),
                   [&](int32_t a, int32_t b) { return materialOf(a) < materialOf(b); });

  const bool helper =
      ExtraBagSlot != 0 && BagThing(ExtraBagSlot) && BagThing(ExtraBagSlot)->ItemId == kCompoundHelperItem;
  // Encoded before the remaining checks because the question box may send it later from
  // ConfirmCompound. A refusal further down leaves these bytes unsent, and the next OK that gets
  // this far replaces them.
  net::CompoundRequest request{RequestSub(), helper, static_cast<uint8_t>(ExtraBagSlot), {}};
  const auto material = [&](int32_t i) {
    request.Materials.push_back({static_cast<uint8_t>(MaterialBagSlots[static_cast<size_t>(i)]),
                                 static_cast<uint8_t>(Materials[static_cast<size_t>(i)]->Count)});
  };
  material(main);
  for (int32_t i : secondary) material(i);
  CompoundBody = request.Encode();

  if (crystals > 0) {
    // An inlay takes exactly two filled slots, one piece of equipment and one stone.
    if (crystals > 1 || equipment.size() != 1 || n != 2)
      return CompoundFormNotice("魔晶石鑲嵌條件為一件未鑲嵌的裝備與一顆魔晶石喔! ", 3000);
    const actors::TThing& e = p->Bag[static_cast<size_t>(equipment[0])];
    const std::string named = "[ " + catalog.Name(e.ItemId) + " ]";
    const uint8_t kind = catalog.Kind(e.ItemId), type = catalog.Type(e.ItemId);
    const bool critical = catalog.Class(p->Bag[static_cast<size_t>(crystalBag)].ItemId) == kCriticalCrystalClass;
    // The first matching case supplies the text: a stone already inlaid, a kind 6 item other than
    // a cloak, the gun class, a critical stone on a kind other than 3, and last a kind 3 item
    // whose type already has the critical effect.
    const char* refusal = nullptr;
    if (e.ExtWordB != 0)
      refusal = "已經鑲嵌過了";
    else if (kind == 6 && type != kCloakType)
      refusal = "為特殊物品, 不得鑲嵌";
    else if (kind != 6 && catalog.Class(e.ItemId) == kGunClass)
      refusal = "為槍類物品, 不得鑲嵌";
    else if (kind != 6 && critical && kind != 3)
      refusal = "非武器類, 不得鑲嵌爆擊水晶";
    else if (kind == 3 && critical && type == kCriticalType)
      refusal = "含有爆擊功能, 不得鑲嵌";
    if (refusal) return Notice(named + base::Big5Text(refusal), 2000);
  }
  // Two cloaks are refused outright, and a single one passes only together with exactly one stone.
  if (cloaks >= 2 || (cloaks == 1 && crystals != 1)) return CompoundFormNotice("職業披風只能與魔晶石進行合成", 2000);
  for (int32_t bag : equipment) {
    // A value other than 0 here means the piece already carries a stone. Inlays of such a piece
    // were refused above, so the question comes up only for compounds without a loose stone.
    if (p->Bag[static_cast<size_t>(bag)].ExtWordB == 0) continue;
    widgets::TalkBoxes().Ask(
        base::Big5Text("有合成原料鑲有魔晶石, 要繼續嗎? "), [this] { ConfirmCompound(); }, [] {});
    // Materials and marks stay as they are while the question is open; declining changes nothing.
    return;
  }
  // Slots and marks are cleared at once, without waiting for the reply. The run therefore plays
  // with empty slots, and the reply only supplies the item that flies out.
  Send([this] { net::SendCompoundRequest(CompoundBody); });
  StartRun(kRunMs);
  ClearAllMaterials();
  ClearAllMarks();
  ClearExtraSlot();
}

// Clears the extra slot as the plain OK does: its busy mark is gone with the
// others, so a filled slot would hold an item any window could take.
void TWy_CompoundForm::ConfirmCompound() {
  // Sends the bytes OkClick stored; the slots are not read or checked again here.
  Send([this] { net::SendCompoundRequest(CompoundBody); });
  StartRun(kConfirmedRunMs);
  ClearAllMaterials();
  ClearAllMarks();
  ClearExtraSlot();
}

// ---- replies

void TWy_CompoundForm::ShowPendingWidget() {
  if (items::TNB_EquipImage* w = RoleWidget(PendingSlot)) w->Visible = 1;
}

void TWy_CompoundForm::StopResultLight() {
  if (ResultLight) {
    ResultLight->Id = 0;
    ResultLight->Mode = 0;
  }
}

void TWy_CompoundForm::RevCompoundResult(const net::CompoundResult& result) {
  // A result that is still waiting or flying is finished first: its icon shows again and its light
  // stops. Otherwise the new result would overwrite PendingSlot and the old icon would stay
  // hidden.
  if (PendingSlot != 0) {
    ShowPendingWidget();
    StopResultLight();
    PendingItem = 0;
    PendingSlot = 0;
    ResultShown = false;
  }
  for (const net::CompoundResult::Made& made : result.Items) {
    // A slot number outside the grid is skipped, as it names no icon to hide or to fly to.
    if (made.Slot < 1 || made.Slot > items::kGridSlots) continue;
    // A later record replaces this one: its icon comes back first.
    ShowPendingWidget();
    PendingItem = made.ItemId;
    PendingSlot = made.Slot;
    // Hiding the icon is only right while this window paints, because PaintLights is what brings
    // it back. With the window closed the pending item is dropped and the icon stays visible.
    if (Visible) {
      if (items::TNB_EquipImage* w = RoleWidget(PendingSlot)) w->Visible = 0;
    } else {
      PendingItem = 0;
      PendingSlot = 0;
    }
  }
  ClearAllMaterials();
}

void TWy_CompoundForm::RevInlayResult(const net::CrystalInlaid& inlaid) {
  player::TPlayer* p = CraftingPlayer();
  if (!p || inlaid.Slot < 1 || inlaid.Slot > items::kGridSlots) return;
  actors::TThing& thing = p->Bag[inlaid.Slot];
  // Written straight into the carried bag. OkClick reads this same field to tell that a piece
  // already holds a stone.
  thing.ExtWordB = static_cast<int16_t>(inlaid.CrystalId);
  const items::TItemCatalog catalog = Catalog();
  Notice(catalog.Name(inlaid.CrystalId) + base::Big5Text("已經鑲嵌到") + "[ " + catalog.Name(thing.ItemId) + " ]",
         2000);
  // Brings back an icon still hidden by an earlier result before PendingSlot takes the new number.
  ShowPendingWidget();
  StopResultLight();
  // As with a compound result, the piece waits for its flight only while the
  // window shows the cauldron: hidden, nothing would bring its icon back.
  if (Visible) {
    items::TNB_EquipImage* w = RoleWidget(inlaid.Slot);
    // Without a role-window icon the item number comes from the bag entry instead.
    PendingItem = w ? static_cast<uint16_t>(w->ItemId) : thing.ItemId;
    PendingSlot = inlaid.Slot;
    if (w) w->Visible = 0;
  } else {
    PendingItem = 0;
    PendingSlot = 0;
  }
  ClearAllMaterials();
}

// ---- choices

void TWy_CompoundForm::SelectorClick() { LevelListOpen = !LevelListOpen; }

void TWy_CompoundForm::LevelClick(int32_t level) {
  if (level < 1 || level > 3) return;
  const std::string picture = "Btn_CompSk_" + std::to_string(level);
  LevelSelector->SetPicture(picture, LevelSelector->X, LevelSelector->Y, 43, 20, 0, 0, 0, 0, 0);
  LevelListOpen = false;
  // Kept in memory only; the file gets it when the window hides.
  ChosenLevel = static_cast<uint8_t>(level);
}

void TWy_CompoundForm::CheckBoxClick() {
  UseMiddle = !UseMiddle;
  CheckBox->SetPicture(UseMiddle ? "btn_Check_1" : "btn_UnCheck_1", CheckBox->X, CheckBox->Y, 16, 16, 0, 0, 0, 0, 0);
}

void TWy_CompoundForm::LoadChoices() {
  platform::FileSystem* files = Files();
  const player::TPlayer* p = CraftingPlayer();
  if (!files || !p) return;
  const uint32_t id = static_cast<uint32_t>(p->Id);
  base::TUserSettings settings;
  // The file counts only when its User entry equals this player's id. In any other case the
  // choices in memory stay as they are.
  if (!settings.Load(*files, id) || settings.Value(kSection, "User") != std::to_string(id)) return;
  if (const std::optional<std::string> middle = settings.Value(kSection, "MiddleCompoundUse")) {
    UseMiddle = Decimal(*middle).value_or(0) > 0;
    const std::optional<std::string> high = settings.Value(kSection, "HighCompoundUse");
    // With the middle skill switched on and no high level stored, the list starts at level 2,
    // which sends the same request number as the check box.
    if ((!high || *high == "0") && UseMiddle) ChosenLevel = 2;
  }
  // Read last so that a stored level wins over the 2 set above. A stored "3" gives level 3, while
  // "300" is ignored and the earlier value stays.
  if (const std::optional<std::string> high = settings.Value(kSection, "HighCompoundUse"); high && *high != "0") {
    // A level no byte holds is no choice.
    if (const std::optional<int32_t> level = Decimal(*high); level && *level >= 0 && *level <= 255)
      ChosenLevel = static_cast<uint8_t>(*level);
  }
}

void TWy_CompoundForm::SaveChoices() {
  platform::FileSystem* files = Files();
  const player::TPlayer* p = CraftingPlayer();
  if (!files || !p) return;
  const uint32_t id = static_cast<uint32_t>(p->Id);
  base::TUserSettings settings;
  if (!settings.Load(*files, id)) {
    // A new file names its player and stores no choice yet: LoadChoices
    // reads only a file that names him, so an empty one would never be read.
    settings.SetValue(kSection, "User", std::to_string(id));
    settings.Save(*files, id);
    return;
  }
  settings.SetValue(kSection, "MiddleCompoundUse", UseMiddle ? "1" : "0");
  // Level 0, which PaintSkillControls sets while the list is not in use, is stored as "0", and
  // LoadChoices treats that as no high choice.
  settings.SetValue(kSection, "HighCompoundUse", std::to_string(ChosenLevel));
  settings.Save(*files, id);
}

// ---- the frame

void TWy_CompoundForm::SyncMaterials() {
  for (int32_t i = 1; i <= 3; ++i) {
    const int32_t bag = MaterialBagSlots[static_cast<size_t>(i)];
    if (bag == 0) continue;
    const actors::TThing* thing = BagThing(bag);
    // The bag can change under the window, for instance when the server takes an item. A material
    // whose item is gone gives up its slot and mark before it is drawn.
    if (!thing || thing->ItemId == 0 || thing->Count == 0) {
      ClearMaterialSlot(i);
      continue;
    }
    // Passing the slot's own Count back keeps the chosen amount: 3 taken from a stack of 10 stay 3
    // while the other values are refreshed.
    FillSlot(*Materials[static_cast<size_t>(i)], bag, static_cast<uint8_t>(Materials[static_cast<size_t>(i)]->Count));
  }
  if (ExtraBagSlot != 0) {
    const actors::TThing* thing = BagThing(ExtraBagSlot);
    if (!thing || thing->ItemId == 0 || thing->Count == 0)
      ClearExtraSlot();
    else
      FillSlot(*Extra, ExtraBagSlot, 1);
  }
}

void TWy_CompoundForm::PaintSkillControls() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TPoint at = GetScreenPos();
  if (MiddleLearned && HighLearned) {
    LevelSelector->Visible = 1;
    CheckBox->Visible = CheckLabel->Visible = 0;
    // With both skills known RequestSub goes by the level alone, so the check box choice is
    // switched off together with its picture.
    UseMiddle = false;
    if (db && SkillIcon >= 0) db->Draw(SkillIcon, at.X + LevelSelector->X - 38, at.Y + LevelSelector->Y + 1, 1, 0);
    // Whatever was loaded or left over, the level is now 1, 2 or 3, the only numbers that have a
    // selector picture.
    if (ChosenLevel != 2 && ChosenLevel != 3) ChosenLevel = 1;
    LevelSelector->SetPicture("Btn_CompSk_" + std::to_string(ChosenLevel), LevelSelector->X, LevelSelector->Y, 43, 20,
                              0, 0, 0, 0, 0);
    if (LevelListOpen) {
      const widgets::TQo_FixedButton& first = *LevelButtons[1];
      if (db && FramePicture >= 0) db->Draw(FramePicture, at.X + first.X - 3, at.Y + first.Y - 43, 1, 0);
      for (int32_t level = 1; level <= 3; ++level) LevelButtons[static_cast<size_t>(level)]->Visible = 1;
      if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) {
        const int32_t x = mouse->X - at.X, y = mouse->Y - at.Y;
        // The list closes as soon as the pointer leaves its area. Left and top edges belong to the
        // area, right and bottom do not. The buttons were already shown for this frame and vanish
        // at the next paint.
        if (x < LevelListArea.Left || x >= LevelListArea.Right || y < LevelListArea.Top || y >= LevelListArea.Bottom)
          LevelListOpen = false;
      }
    } else {
      for (int32_t level = 1; level <= 3; ++level) LevelButtons[static_cast<size_t>(level)]->Visible = 0;
    }
    return;
  }
  LevelSelector->Visible = 0;
  // Without both skills there is no level to choose. The 0 also makes the level start again at 1
  // should the second skill be learned later.
  ChosenLevel = 0;
  LevelListOpen = false;
  for (int32_t level = 1; level <= 3; ++level) LevelButtons[static_cast<size_t>(level)]->Visible = 0;
  CheckBox->Visible = CheckLabel->Visible = MiddleLearned ? 1 : 0;
  if (!MiddleLearned) return;
  std::string label = base::Big5Text("使用使用中階鍊金術");
  // The skill's name comes from the table; the fixed text serves only when the table or its row is
  // absent.
  if (const gamedb::TGameTables* t = CraftingTables(); t && t->Skill.IndexOf(kMiddleCompoundSkill) != 0)
    label = base::Big5Text("使用") + t->Skill.NameOf(kMiddleCompoundSkill);
  label = base::CutForDisplay(label, kLabelBytes);
  // Compared first because this runs at each paint and the label rarely changes.
  if (CheckLabel->Text != label) CheckLabel->SetText(label);
}

void TWy_CompoundForm::PaintLights() {
  if (!Cauldron) return;
  const TPoint at = GetScreenPos();
  // The window can be dragged during an animation, so the light's position is taken from the
  // window again at each frame.
  Cauldron->X = Cauldron->GroundX = at.X + IdlePoint.X;
  Cauldron->Y = Cauldron->GroundY = at.Y + IdlePoint.Y;
  // The frame drawn now: the draw steps the offset on for the next one.
  const bool running = Cauldron->Mode == kPlayOnce && Cauldron->Id != 0;
  // Saved before the draw, because the draw moves the offset on and may end the run.
  const uint8_t shown = Cauldron->FrameOffset;
  Cauldron->TickAndDraw(true);
  if (Cauldron->Id == 0) StartIdle();  // a run ended
  // This is the moment the item leaves the cauldron. If the reply has already come, its picture
  // starts flying; if not, the cauldron goes back to idle and ResultShown records that the moment
  // has passed.
  if (running && shown == kFlyFrameOffset) {
    if (PendingItem != 0) {
      const gamedb::TGameTables* t = CraftingTables();
      const uint16_t index = t ? t->Item.IndexOf(PendingItem) : 0;
      if (index == 0) return;
      const std::string picture = std::to_string(t->Item.Rows().U16(index, gamedb::ItemOffset::Picture));
      media::TLightSettings s;
      s.Interval = kIdleMs;
      s.FirstFrame = s.LastFrame = s.FrameRows = 1;
      s.Loop = 1;
      s.Mode = kStraight;
      s.X = at.X + 260;
      s.Y = at.Y + 70;
      // The flight ends at the role-window icon's screen position, moved 16 to the right and 32
      // down.
      if (const items::TNB_EquipImage* w = RoleWidget(PendingSlot)) {
        const TPoint target = w->GetScreenPos();
        s.TargetX = target.X + 16;
        s.TargetY = target.Y + 32;
      }
      s.Speed = kFlySpeed;
      ResultLight->Start(picture, s);
      // When the item's own picture cannot be found, the flight uses picture "1000" instead, so
      // something still travels and the arrival below still happens.
      if (ResultLight->PicIndex < 0) ResultLight->Start("1000", s);
      // Cleared so that the same item does not fly twice. PendingSlot stays, since the arrival
      // needs it to show the icon again.
      PendingItem = 0;
    }
    StartIdle();
    ResultShown = true;
  }
  if (ResultLight && ResultLight->Id != 0 && ResultLight->Mode == kStraight) {
    ResultLight->TickAndDraw(true);
    // The light drops its Id when the flight ends. Only then does the real icon appear in the bag,
    // in place of the flying picture.
    if (ResultLight->Id == 0) {
      ShowPendingWidget();
      StopResultLight();
      PendingSlot = 0;
      ResultShown = false;
    }
  }
  const bool resultIdle = !ResultLight || ResultLight->Id == 0;
  // ResultShown with an item still pending can only mean a reply that missed the flight moment. A
  // late reply does not reset the flag, because PendingSlot was still 0 when it came.
  if (ResultShown && Cauldron->FrameOffset == 0 && Cauldron->Mode != kPlayOnce && resultIdle && PendingItem != 0) {
    // The reply came after the 6th frame: its icon simply shows again.
    ShowPendingWidget();
    PendingItem = 0;
    ResultShown = false;
  }
}

void TWy_CompoundForm::Paint() {
  // Runs before the base paint so that a vanished item is not drawn for one more frame. The lights
  // come last and so lie on top of the window.
  SyncMaterials();
  items::TWy_ItemGridForm::Paint();
  PaintSkillControls();
  PaintLights();
}

// ---- handlers

void RegisterCompoundHandlers(net::TFConnect& connect) {
  // The form is looked up when a message arrives, not when the handler is registered. The handlers
  // may thus be set up before the window exists; until then replies are dropped.
  connect.RegisterReceiver(net::MsgItem, 13, [](const net::BodyReader& body) {
    if (TWy_CompoundForm* form = CompoundForm()) form->RevCompoundResult(net::CompoundResult::Decode(body));
  });
  connect.RegisterReceiver(net::MsgItem, 77, [](const net::BodyReader& body) {
    if (TWy_CompoundForm* form = CompoundForm()) form->RevInlayResult(net::CrystalInlaid::Decode(body));
  });
}

}  // namespace crafting
