/*
 * Runs the hot-key bar: three pages of eight slots, each empty or holding an item (kind 1) or a
 * skill (kind 2). Model records all pages, while the slot widgets show the current page and are
 * filled again from Model when the page turns. Changes by the player go through setters that
 * update Model and the widget and then tell the server; the server's own list takes the same
 * setters with sending switched off. Each frame of a visible bar checks its slots against the bag
 * and the fight. Layout is 1 for vertical, 2 for horizontal and 3 for minimized.
 */
#include "hud/hot_keys/hot_key_bar.h"

#include <algorithm>
#include <optional>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "fight/fight_calls.h"
#include "fight/fight_windows.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_description.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "items/item_fields.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "net/messages/road/small_group_messages.h"
#include "player/fighting/fighter_reads.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace hud {

namespace {

// The bar built last; its destructor clears the pointer. Drop handlers reach the bar through it,
// so they find null once the bar is gone.
TQo_HotKeyForm* theBar = nullptr;

constexpr int32_t kSlotSize = 24;
constexpr uint16_t kNoUseScene = 10701;
constexpr uint16_t kFreeSkill = 10001, kCatchSkill = 10008, kPartnerSkill = 60021;
// The shared id for the default attacks 65501 to 65513: icon lookup and the usability check
// replace any of them with it.
constexpr uint16_t kWeaponAttack = 65535;

seams::MainForm& HotKeyBarShell() { return base::Service<seams::MainForm>(); }
int32_t HotKeyBarScreenW() { return HotKeyBarShell().ScreenWidth(); }
int32_t HotKeyBarScreenH() { return HotKeyBarShell().ScreenHeight(); }
media::TQo_CachePicDB* HotKeyBarDb() { return widgets::PictureDatabase(); }
int32_t HotKeyBarPic(const std::string& name) { return HotKeyBarDb() ? HotKeyBarDb()->GetPicIndex(name) : -1; }
using widgets::Notice;
const gamedb::TGameTables* Tables() { return actors::Tables(); }

// The shared id 65535 is outside this range, so it passes through such replacements unchanged.
bool DefaultAttack(uint16_t id) { return id >= 65501 && id <= 65513; }

// The first carried-bag slot 1..50 holding the item; 0 when none.
int32_t CarriedSlot(const player::TPlayer& me, uint16_t id) {
  for (int32_t slot = 1; slot <= player::kBagSlots; ++slot)
    if (me.Bag[static_cast<size_t>(slot)].ItemId == id) return slot;
  return 0;
}

// The hint's effect label: the item effects' attribute names, of which the
// bar's hint table leaves out friendship (64).
std::string EffectLabel(uint16_t kind) {
  constexpr uint16_t kFriendship = 64;
  return kind == kFriendship ? std::string() : gamedb::AttributeName(kind);
}

// Effect values are centred on 100, and the text shows the distance from it: 130 gives "+30" and
// 85 gives "-15". Values 0 and 100, and kind 250, add nothing to the hint.
std::string EffectSegment(uint16_t kind, int32_t value) {
  if (kind == 250 || value == 0 || value == 100) return {};
  std::string segment = " ";
  if (const std::string label = EffectLabel(kind); !label.empty()) segment += label + ": ";
  segment += value > 100 ? "+" + std::to_string(value - 100) : "-" + std::to_string(100 - value);
  if (kind == 100) segment += "%";
  return segment;
}

}  // namespace

TQo_HotKeyForm* HotKeyBar() { return theBar; }

// ---------------------------------------------------------------- the slot

THotKeyImage::THotKeyImage(TQo_HotKeyForm* bar, int32_t tag) : fight::Tqo_SkillButton(bar), bar_(bar) {
  Name = "THotKeyImage";
  PixelHitTest = 0;
  Tag = tag;
  ForbidPic = HotKeyBarPic("Icon_Forbid_2");
  SetPicture({}, 0, 0, kSlotSize, kSlotSize, 1, 0, 0, kSlotSize, kSlotSize);
  // A picture index of -1 marks a slot without an icon, which Paint tests before drawing.
  PicIndex = -1;
  SlotKind = 5;
}

void THotKeyImage::Paint() {
  const player::TPlayer* me = player::LocalPlayer();
  // The minimized bar paints no slots unless the player is in a fight state.
  if ((!me || me->FightState == 0) && bar_->Layout == 3) return;
  media::TQo_CachePicDB* db = HotKeyBarDb();
  if (!db) return;
  const TPoint at = GetScreenPos();
  if (PicIndex != -1) {
    if (UseSrc) {
      // Item icons are cut from 4 pixels right and 3 down of the stored source corner, skill icons
      // from the corner itself. StartIconDrag applies the same shift, so the two must change
      // together.
      if (Kind == 1)
        db->DrawClipped(PicIndex, at.X, at.Y, TRect{SrcX + 4, SrcY + 3, SrcX + 4 + SrcW, SrcY + 3 + SrcH}, 1, 0);
      else if (Kind == 2)
        db->DrawClipped(PicIndex, at.X, at.Y, TRect{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH}, 1, 0);
    } else {
      db->Draw(PicIndex, at.X, at.Y, 1, 0);
    }
  }
  PaintStripAndCount(at);
  // Drawn last so that the mark lies over the icon, the strip and the count.
  if (Forbidden && ForbidPic != -1) db->Draw(ForbidPic, at.X + 4, at.Y + 4, 1, 0);
}

void THotKeyImage::Click() {
  // MouseUp moves the press flag into ReleasedPressed, so testing both finds the press whether the
  // click is handled before or after the release.
  const bool pressed = SlotPressed || ReleasedPressed;
  ReleasedPressed = 0;
  // Only a press that began on this slot is a use: a drag that started here
  // and ended elsewhere leaves the flag behind, and a later drop onto the
  // slot would use it.
  const widgets::TQo_HInputDevice* device = Handler ? Handler->Device : nullptr;
  if (device && device->FFocusedObject != this) {
    SlotPressed = 0;
    return;
  }
  if (pressed) Fire();
}

void THotKeyImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  fight::Tqo_SkillButton::MouseUp(shift, x, y);
  ReleasedPressed = SlotPressed;
  SlotPressed = 0;
}

void THotKeyImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  fight::Tqo_SkillButton::MouseDown(shift, x, y);
  SlotPressed = 1;
}

// Goes straight to the component's handler, so the right-press handling of Tqo_SkillButton is
// passed over.
void THotKeyImage::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_Component::RightMouseDown(shift, x, y);
}

// Copies the slot's look into the shared drag item and then blanks the icon and hint. Kind, Skill
// and Model stay as they are, because DropOnBar still reads the slot's content from them to swap,
// remove or restore it.
void THotKeyImage::StartIconDrag(int32_t x, int32_t y) {
  items::TQo_DragItem* drag = items::DragItem();
  if (!drag || !Visible) return;
  const TPoint at = GetScreenPos();
  drag->Source = this;
  drag->PicIndex = PicIndex;
  drag->ItemId = Skill;
  drag->SetHint(Hint);
  drag->Tag = Tag;
  drag->X = at.X;
  drag->Y = at.Y;
  drag->W = W;
  drag->H = H;
  drag->SrcX = Kind == 1 ? SrcX + 4 : SrcX;
  drag->SrcY = Kind == 1 ? SrcY + 3 : SrcY;
  drag->SrcW = SrcW;
  drag->SrcH = SrcH;
  // The pointer's offset inside the icon, so the dragged picture stays under the same point of the
  // cursor.
  drag->GrabX = x - at.X;
  drag->GrabY = y - at.Y;
  drag->Count = Count;
  drag->OverlayPic = StripPic;
  drag->Dragging = 1;
  drag->Show();
  // A release in this same frame must end the drag too: left waiting for
  // the drag's first frame, the next click anywhere would drop it off the bar.
  if (Handler && Handler->Device) Handler->Device->DragObject = drag;
  // Must come after the copy above: from here on the drag item holds the picture that DropOnBar
  // puts back or moves.
  PicIndex = -1;
  SetHint({});
}

// ---------------------------------------------------------------- the bar

TQo_HotKeyForm::TQo_HotKeyForm() {
  Name = "TQo_HotKeyForm";
  Visible = 0;
  MessageWindow = 1;
  EscClosable = 0;
  PixelHitTest = 0;
  KeepOnScreen = 0;
  // SetLayout(1) below moves the bar 27 pixels left, and it is 47 wide: on a screen 1024 wide,
  // 1004 becomes 977 and the bar ends exactly at the right edge.
  SetPos(HotKeyBarScreenW() - 20, 220);
  SetSize(44, 262);
  SetHint(base::Big5Text("快捷列"));
  MinimizeButton = widgets::PictureButton(this, "Btn_Minimize_1", 20, 5, 19, 18);
  MinimizeButton->SetHint(base::Big5Text("介面縮放"));
  MinimizeButton->OnClick = [this] { MinimizeClick(); };
  // Slot 0 is built but hidden, so that the array index, the tag and the slot number sent to the
  // server are the same number 1 to 8.
  for (int32_t n = 0; n <= 8; ++n) {
    auto* slot = new THotKeyImage(this, n);
    Slots[static_cast<size_t>(n)] = slot;
    if (n == 0) {
      slot->Visible = 0;
      continue;
    }
    slot->SetPos(2, 27 * n - 2);
    // The drag item is shared, so each press on a slot installs the bar's drop handler again. It
    // looks the bar up at the time of the drop instead of holding a pointer to it.
    slot->OnMouseDown = [] {
      if (items::TQo_DragItem* drag = items::DragItem())
        drag->OnDrop = [](items::TQo_DragItem& sender, widgets::TQo_GrBasic* target) {
          if (TQo_HotKeyForm* bar = HotKeyBar()) bar->DropOnBar(sender, target);
        };
    };
    slot->OnRightClickTag = [this](int32_t tag) { SlotRightClick(tag); };
  }
  PrevButton = widgets::PictureButton(this, "Btn_ArrowL_3", 6, 245, 13, 13);
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton = widgets::PictureButton(this, "Btn_ArrowR_3", 31, 245, 13, 13);
  NextButton->OnClick = [this] { NextPage(); };
  for (int32_t page = 1; page <= 3; ++page)
    PagePics[static_cast<size_t>(page)] = HotKeyBarPic("HotKeyPage_" + std::to_string(page));
  Page = 1;
  // Needs all slots in place, just as SetLayout needs the three buttons; both run after the
  // widgets are built.
  ShowPage(1);
  SetLayout(1);
  theBar = this;
  // A skill dragged out of a skill list onto a slot is kept there, on the
  // page shown, and the server is told.
  fight::SetHotKeySkillDrop(
      [this](const widgets::TQo_GrBasic* w) {
        const auto* slot = dynamic_cast<const THotKeyImage*>(w);
        return slot && slot->TopForm() == this ? slot->Tag : -1;
      },
      [this](int32_t slot, uint16_t skill) { SetSkillSlot(slot, skill, 255, true); });
}

TQo_HotKeyForm::~TQo_HotKeyForm() {
  if (theBar == this) {
    theBar = nullptr;
    // The callbacks hold a pointer to this bar and must go with it. A bar that is no longer the
    // current one leaves them alone, since they belong to the newer bar.
    fight::SetHotKeySkillDrop({}, {});
  }
}

void TQo_HotKeyForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  if ((Layout == 1 || Layout == 2) && Page >= 1 && Page <= 3) {
    const int32_t picture = PagePics[Page];
    if (media::TQo_CachePicDB* db = HotKeyBarDb(); db && picture != -1) {
      const TPoint at = GetScreenPos();
      db->Draw(picture, at.X + PageNumberPos.X, at.Y + PageNumberPos.Y, 1, 0);
    }
  }
}

void TQo_HotKeyForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // While dragged, the bar is held inside the screen, with the bottom 50 pixels kept free.
  if (Dragging) {
    X = std::max(X, 0);
    if (X + W > HotKeyBarScreenW()) X = HotKeyBarScreenW() - W;
    Y = std::max(Y, 0);
    if (Y + H > HotKeyBarScreenH() - 50) Y = HotKeyBarScreenH() - 50 - H;
  }
  RefreshSlots();
  widgets::TQo_FixedForm::FramePass(device);
}

// Turns the bar while it is dragged: a horizontal one becomes vertical within 20 pixels of the
// left or right edge, a vertical one becomes horizontal within 20 of the top or 60 of the bottom.
// The position is set after the turn because it depends on the new width or height.
void TQo_HotKeyForm::MouseMove(uint8_t shift, int32_t mx, int32_t my) {
  widgets::TQo_FixedForm::MouseMove(shift, mx, my);
  if (!Dragging || (Layout != 1 && Layout != 2)) return;
  const int32_t sw = HotKeyBarScreenW(), sh = HotKeyBarScreenH();
  const bool corner = mx <= 20 || mx >= sw - 20;
  auto turn = [this](uint8_t layout) {
    SetLayout(layout);
    // Width and height trade places in a turn, so the grab offsets do too; otherwise the pointer
    // could end up outside the turned bar.
    std::swap(GrabX, GrabY);
  };
  if (Layout == 2) {
    if (mx <= 20) {
      turn(1);
      X = 0;
    } else if (mx >= sw - 20) {
      turn(1);
      X = sw - W;
    }
    return;
  }
  // In a corner both edge rules apply. A bar just turned from horizontal to vertical stays so
  // there; without this test each further mouse move would turn it back and forth.
  if (corner && PreviousLayout == 2) return;
  if (my <= 20) {
    turn(2);
    Y = 0;
  } else if (my >= sh - 60) {
    turn(2);
    Y = sh - 50 - H;
  }
}

void TQo_HotKeyForm::SetLayout(uint8_t layout) {
  // The minimized layout 3 is set by ToggleMini alone; this method builds the two full layouts.
  if (layout != 1 && layout != 2) return;
  MinimizeButton->Visible = 1;
  PrevButton->Visible = 1;
  NextButton->Visible = 1;
  for (int32_t n = 1; n <= 8; ++n) Slots[static_cast<size_t>(n)]->Visible = 1;
  const TPoint at = GetScreenPos();
  if (layout == 1) {
    // Coming from the minimized form, the bar is placed by its button so that the button hardly
    // moves on the screen. The mini button sits at 9,9; 9 - 27 + 25 = 7 across and 9 - 6 + 5 = 8
    // down, a shift of two pixels and one.
    if (Layout == 3) {
      X = at.X + MinimizeButton->X;
      Y = at.Y + MinimizeButton->Y;
    }
    X -= 27;
    Y -= 6;
    SetPicture("Form_HotKey_V", X, Y, 47, 261, 1, 0, 0, 47, 261);
    for (int32_t n = 1; n <= 8; ++n) Slots[static_cast<size_t>(n)]->SetPos(5, 27 * n - 1);
    MinimizeButton->SetPicture("Btn_Minimize_1", 25, 5, 17, 17, 1, 0, 0, 17, 17);
    PrevButton->SetPicture("Btn_ArrowL_3", 6, 245, 13, 13, 1, 0, 0, 13, 13);
    NextButton->SetPicture("Btn_ArrowR_3", 31, 245, 13, 13, 1, 0, 0, 13, 13);
    PageNumberPos = {18, 245};
  } else {
    if (Layout == 3) {
      X = at.X + MinimizeButton->X - 4;
      Y = at.Y + MinimizeButton->Y - 5;
    }
    SetPicture("Form_HotKey_H", X, Y, 274, 56, 1, 0, 0, 274, 56);
    for (int32_t n = 1; n <= 8; ++n) Slots[static_cast<size_t>(n)]->SetPos(27 * n - 2, 15);
    MinimizeButton->SetPicture("Btn_Minimize_1", 5, 5, 17, 17, 1, 0, 0, 17, 17);
    PrevButton->SetPicture("Btn_ArrowUp_2", 246, 3, 12, 12, 1, 0, 0, 12, 12);
    NextButton->SetPicture("Btn_ArrowDn_2", 246, 29, 12, 12, 1, 0, 0, 12, 12);
    PageNumberPos = {246, 15};
  }
  // Stored before Layout changes; MouseMove's corner test reads it.
  PreviousLayout = Layout;
  Layout = layout;
}

void TQo_HotKeyForm::KeepOnScreenEdges() {
  X = std::max(X, 0);
  Y = std::max(Y, 0);
  if (X + W > HotKeyBarScreenW()) X = HotKeyBarScreenW() - W;
  if (Y + H > HotKeyBarScreenH() - 50) Y = HotKeyBarScreenH() - 50 - H;
}

// Leaves for the minimized form or returns from it. PreviousLayout remembers which full layout to
// restore, and the slots are merely hidden, so their content survives.
void TQo_HotKeyForm::ToggleMini() {
  if (Layout < 1 || Layout > 3) return;
  if (Layout == 3) {
    SetLayout(PreviousLayout);
  } else {
    const TPoint at = GetScreenPos();
    // Centres the 31 by 33 mini form on the minimize button: for a button 17 wide and high the
    // form starts 7 pixels left of it and 8 above.
    const int32_t x = at.X + MinimizeButton->X - (31 - MinimizeButton->W) / 2;
    const int32_t y = at.Y + MinimizeButton->Y - (33 - MinimizeButton->H) / 2;
    SetPicture("Form_HotKey_Mini", x, y, 31, 33, 0, 0, 0, 31, 33);
    MinimizeButton->SetPicture("Btn_Window_1", 9, 9, 17, 17, 1, 0, 0, 17, 17);
    PrevButton->Visible = 0;
    NextButton->Visible = 0;
    for (int32_t n = 1; n <= 8; ++n) Slots[static_cast<size_t>(n)]->Visible = 0;
    PreviousLayout = Layout;
    Layout = 3;
  }
  // Either change gives the form a new size and place, which can push it over an edge.
  KeepOnScreenEdges();
}

void TQo_HotKeyForm::MinimizeClick() {
  if (Layout >= 1 && Layout <= 3) ToggleMini();
}

void TQo_HotKeyForm::PrevPage() {
  Page = Page <= 1 ? 3 : Page - 1;
  ShowPage(Page);
}

void TQo_HotKeyForm::NextPage() {
  Page = Page >= 3 ? 1 : Page + 1;
  ShowPage(Page);
}

void TQo_HotKeyForm::SlotRightClick(int32_t slot) {
  const player::TPlayer* me = player::LocalPlayer();
  // In this scene the slot is kept and the player gets a notice instead.
  if (me && me->SceneNo == kNoUseScene) return Notice("在此地本功能暫時無法使用", 1200);
  ClearSlot(slot, Page);
  // Kind 0 with id 0 tells the server that the slot is empty.
  SendSlot(0, 0, Page, slot);
}

// The widget is cleared whatever page is given, since the widgets have no page of their own, while
// Model is cleared on that page. Nothing is sent; the caller does that where the server must know.
void TQo_HotKeyForm::ClearSlot(int32_t slot, uint8_t page) {
  SetSlotWidget(slot, 0, 0, -1, 0);
  SetModelSlot(0, slot, 0, page);
}

void TQo_HotKeyForm::ClearAllSlots() {
  for (uint8_t page = 1; page <= 3; ++page)
    for (int32_t slot = 1; slot <= 8; ++slot) ClearSlot(slot, page);
}

void TQo_HotKeyForm::SetModelSlot(uint16_t id, int32_t slot, uint8_t kind, uint8_t page) {
  // Checked before the array is indexed. Page 0 and slot 0 are accepted, although the bar shows
  // pages and slots from 1.
  if (page > 3 || slot < 0 || slot > 8) throw RangeFault("hot-key page or slot out of range");
  Model[page][static_cast<size_t>(slot)] = {id, kind};
}

void TQo_HotKeyForm::SetSlotWidget(int32_t slot, uint8_t kind, uint16_t id, int32_t picture, uint8_t value) {
  if (slot < 0 || slot > 8) return;
  THotKeyImage& w = *Slots[static_cast<size_t>(slot)];
  w.Kind = kind;
  w.Skill = id;
  w.PicIndex = picture;
  w.Value = value;
  // Id 0 means an empty slot: hint and click handler are removed together.
  if (id == 0) {
    w.SetHint({});
    w.OnClickTag = nullptr;
  } else {
    w.SetHint(SlotHint(kind, id));
    w.OnClickTag = [](int32_t) {};
  }
}

void TQo_HotKeyForm::SetSlotAndModel(int32_t slot, uint8_t page, uint8_t kind, uint16_t id, int32_t picture,
                                     uint8_t value) {
  SetSlotWidget(slot, kind, id, picture, value);
  SetModelSlot(id, slot, kind, page);
}

void TQo_HotKeyForm::ShowPage(uint8_t page) {
  for (int32_t slot = 1; slot <= 8; ++slot) {
    Slots[static_cast<size_t>(slot)]->PageShown = page;
    const TCell cell = page <= 3 ? Model[page][static_cast<size_t>(slot)] : TCell{};
    // The value starts at 0 on a page turn; for item 34164 the next RefreshSlots puts the bag
    // slot's Wear back.
    if (cell.Kind == 1)
      SetSlotWidget(slot, 1, cell.Id, ItemSlotPicture(cell.Id), 0);
    else if (cell.Kind == 2)
      SetSlotWidget(slot, 2, cell.Id, SkillSlotPicture(cell.Id, false), 0);
    else
      ClearSlot(slot, page);
  }
}

int32_t TQo_HotKeyForm::ItemSlotPicture(uint16_t id) { return items::ItemPicture(id); }

int32_t TQo_HotKeyForm::SkillSlotPicture(uint16_t id, bool grey) {
  const gamedb::TGameTables* t = Tables();
  const uint16_t shown = DefaultAttack(id) ? kWeaponAttack : id;
  // Record 0 means not found, and the icon number then falls to 0. The name is built from that
  // number: 12 gives "icon_sk12s", or "icon_sk12s_g" in grey.
  const uint16_t record = t ? t->Skill.IndexOf(shown) : 0;
  const uint16_t icon = record ? t->Skill.Rows().U16(record, gamedb::SkillOffset::Word100) : 0;
  return HotKeyBarPic("icon_sk" + std::to_string(icon) + (grey ? "s_g" : "s"));
}

std::string TQo_HotKeyForm::SlotHint(uint8_t kind, uint16_t id) {
  const gamedb::TGameTables* t = Tables();
  if (!t) return {};
  if (kind == 1) {
    const uint16_t record = t->Item.IndexOf(id);
    if (record == 0) return {};
    namespace ItemOff = gamedb::ItemOffset;
    const gamedb::TTableFile& rows = t->Item.Rows();
    return t->Item.NameOf(id) +
           EffectSegment(rows.U16(record, ItemOff::EffectKind1), rows.I32(record, ItemOff::EffectValue1)) +
           EffectSegment(rows.U16(record, ItemOff::EffectKind2), rows.I32(record, ItemOff::EffectValue2));
  }
  // These two skills have fixed texts and need no table record.
  if (id == kFreeSkill) return base::Big5Text("普通攻擊");
  if (id == kCatchSkill) return base::Big5Text("捕捉");
  const uint16_t record = t->Skill.IndexOf(id);
  if (id == kPartnerSkill) return record ? t->Skill.NameOf(id) : std::string();
  if (record == 0) return {};
  namespace SkillOff = gamedb::SkillOffset;
  const gamedb::TTableFile& rows = t->Skill.Rows();
  const std::string name = t->Skill.NameOf(id);
  const uint8_t pct = rows.U8(record, SkillOff::CostPercent);
  const uint16_t fixed = rows.U16(record, SkillOff::FixedCost), pow = rows.U16(record, SkillOff::Word122);
  if (pct != 0) {
    std::string hint = base::CutForDisplay(name + " ", 21) + std::to_string(pct) + "%MaxSP";
    const player::TPlayer* me = player::LocalPlayer();
    const bool fighting = me && me->FightState != 0 && me->FightState != 4;
    if (fighting && fight::FightFieldExists()) {
      const std::optional<fight::FighterValues> f = fight::CostFighter();
      // A cost in percent is also shown in points during a fight, worked out from the fighter's
      // MaxSp, or from 0 when no fighter is found. RefreshSlots rebuilds the hint each frame, so
      // the figure follows the fight.
      hint += " (SP:" + std::to_string(t->Skill.CostOf(id, f ? f->MaxSp : 0)) + ")";
    }
    return hint + " Pow:" + std::to_string(pow);
  }
  std::string hint = base::CutForDisplay(name + " SP:", 24) + std::to_string(fixed);
  if (pow != 0) hint += " Pow:" + std::to_string(pow);
  return hint;
}

void TQo_HotKeyForm::SetItemSlot(int32_t slot, uint16_t id, uint8_t page, bool send) {
  if (page == kCurrentPage) page = Page;
  const player::TPlayer* me = player::LocalPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!me || !t) return;
  const int32_t bagSlot = CarriedSlot(*me, id);
  // An item that is not in the bag is ignored without a notice, also when it comes from the
  // server's list, so the bag must be filled before that list arrives.
  if (bagSlot == 0) return;
  const gamedb::TFItem& items = t->Item;
  if (id != 34164 &&
      (!items.CanBePlaced(id) || items.CodeOfId34089Group(id) != 0 ||
       items::ItemByte(id, gamedb::ItemOffset::Type) == 139 || items.Word425IfClass17(id) != 0 || id == 34169))
    return Notice("此物無法放置", 1000);
  SetModelSlot(id, slot, 1, page);
  // The widgets show the current page, so an entry for another page goes into Model alone and
  // appears when that page is turned to.
  if (page == Page) SetSlotWidget(slot, 1, id, ItemSlotPicture(id), me->Bag[static_cast<size_t>(bagSlot)].Wear);
  if (send) SendSlot(1, id, page, slot);
}

void TQo_HotKeyForm::SetSkillSlot(int32_t slot, uint16_t id, uint8_t page, bool send) {
  if (page == kCurrentPage) page = Page;
  player::TPlayer* me = player::LocalPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!me || !t) return;
  // The player is tested with the shared id; below, it is replaced by the id for the player's own
  // body and look, which the partner test, Model and the server get. The order matters for that
  // reason.
  if (DefaultAttack(id)) id = kWeaponAttack;
  bool playerLacks = false;
  if (id != kFreeSkill)
    playerLacks = player::EquipSkillLevel(*me, 0, id) == 0 && me->LearnedSkillLevel(t->Skill.Word97Of(id)) == 0;
  // A player without a role kind keeps the weapon attack's own id.
  if (id == kWeaponAttack)
    if (const uint16_t own = gamedb::DefaultAttackSkillId(me->BodyKind, static_cast<uint8_t>(me->LookNo))) id = own;
  // The partners lack it when every one of their six skills differs; the
  // waiting and catching skills skip the partners, so only a player with no
  // partner lacks them.
  int32_t mismatches = 0;
  if (id != kFreeSkill && id != kPartnerSkill && id != kCatchSkill) {
    for (uint8_t number = 1; number <= me->PartnerCount; ++number) {
      const uint8_t row = me->FindPartnerByNo(number);
      if (row != 0 && player::EquipSkillLevel(*me, row, id) != 0) break;
      const uint32_t npc = row != 0 ? me->PartnerId(row) : 0;
      // Each partner that has the skill adds 5, each that lacks it 6. With two partners, 5 + 6 =
      // 11 falls short of 12, so one of them has it. An equipped skill ends the loop early, which
      // also leaves the sum short.
      mismatches += npc != 0 && t->Npc.SkillSlotOf(static_cast<int32_t>(npc), id) != 0 ? 5 : 6;
    }
  }
  const bool partnersLack = mismatches == me->PartnerCount * 6;
  // Refused without a notice, and only when neither the player nor a partner can use the skill.
  if (playerLacks && partnersLack) return;
  SetModelSlot(id, slot, 2, page);
  if (page == Page) SetSlotWidget(slot, 2, id, SkillSlotPicture(id, false), 0);
  if (send) SendSlot(2, id, page, slot);
}

void TQo_HotKeyForm::SendSlot(uint8_t kind, uint16_t id, uint8_t page, int32_t slot) {
  net::SendHotKeyEntry({kind, id, page, static_cast<uint8_t>(slot)});
}

// Entries are stored with sending off, so the server's list is not echoed back to it. The faults
// are raised after the loop, which keeps the entries already taken.
void TQo_HotKeyForm::RevHotKeys(const net::BodyReader& body) {
  const net::HotKeyList list = net::HotKeyList::Decode(body);
  for (const net::HotKeyEntry& e : list.Entries) {
    if (e.Kind == 1)
      SetItemSlot(e.Slot, e.Id, e.Page, false);
    else if (e.Kind == 2)
      SetSkillSlot(e.Slot, e.Id, e.Page, false);
  }
  if (list.OutOfRange) throw RangeFault("hot-key page or slot out of range");
  if (list.Truncated) throw RangeFault("hot-key record cut short");
}

// Ends a drag that began on a slot. On another slot the two contents are swapped, with no target
// the slot is emptied, and on anything else, its own slot included, the content is offered to the
// fight window and the slot gets its icon back.
void TQo_HotKeyForm::DropOnBar(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target) {
  auto* source = dynamic_cast<THotKeyImage*>(drag.Source);
  if (!drag.Visible || !source) {
    drag.Source = nullptr;
    return;
  }
  auto* other = dynamic_cast<THotKeyImage*>(target);
  if (other && other != source && other->Tag != source->Tag) {
    const uint8_t kind = source->Kind, value = source->Value;
    const uint16_t id = static_cast<uint16_t>(source->Skill);
    // Taken from the drag item because StartIconDrag blanked the slot's own picture. All of the
    // source's values are copied before the first SetSlotAndModel overwrites them.
    const int32_t picture = drag.PicIndex;
    const int32_t sourceSlot = source->Tag, targetSlot = other->Tag;
    const uint8_t sourcePage = source->PageShown;
    SetSlotAndModel(sourceSlot, sourcePage, other->Kind, static_cast<uint16_t>(other->Skill), other->PicIndex,
                    other->Value);
    SetSlotAndModel(targetSlot, Page, kind, id, picture, value);
    const TCell a = Model[sourcePage][static_cast<size_t>(sourceSlot)],
                b = Model[Page][static_cast<size_t>(targetSlot)];
    // Both ends are sent, read back from Model. Moving an item from slot 2 to an empty slot 5
    // sends slot 2 as kind 0 with id 0 and slot 5 with the item.
    SendSlot(a.Kind, a.Id, sourcePage, sourceSlot);
    SendSlot(b.Kind, b.Id, Page, targetSlot);
  } else if (!target) {
    ClearSlot(source->Tag, Page);
    SendSlot(0, 0, Page, source->Tag);
  } else {
    const uint16_t id = static_cast<uint16_t>(source->Skill);
    fight::DropSkillOnFightWindow(target, id);
    // The slot keeps its content, its icon back at once.
    source->PicIndex = drag.PicIndex;
    source->SetHint(drag.Hint);
    source->Skill = drag.ItemId;
  }
  drag.Source = nullptr;
}

// Called each frame from FramePass while the bar is visible, and works on the current page alone.
void TQo_HotKeyForm::RefreshSlots() {
  player::TPlayer* me = player::LocalPlayer();
  items::TItems* carried = items::CurrentItems();
  const gamedb::TGameTables* t = Tables();
  if (!me || !t || Page < 1 || Page > 3) return;
  for (int32_t slot = 1; slot <= 8; ++slot) {
    THotKeyImage& w = *Slots[static_cast<size_t>(slot)];
    w.Forbidden = 0;
    const TCell cell = Model[Page][static_cast<size_t>(slot)];
    if (cell.Kind == 1) {
      // Without the carried items nothing can be looked up, so the slot is kept rather than
      // cleared.
      if (!carried) continue;
      const int32_t found = items::NextItemSlot(*carried, cell.Id, 0);
      // The item is used up or gone: the slot is emptied here and in Model, without a message to
      // the server.
      if (found == 0)
        ClearSlot(slot, Page);
      else if (found <= player::kBagSlots && cell.Id == 34164)
        w.Value = me->Bag[static_cast<size_t>(found)].Wear;
      continue;
    }
    if (cell.Kind != 2) continue;
    bool usable = true;
    // Fight states 0 and 4 skip the check, so skills there keep the coloured icon and no forbid
    // mark.
    if (me->FightState != 0 && me->FightState != 4) {
      const uint16_t skill = DefaultAttack(cell.Id) ? kWeaponAttack : cell.Id;
      const fight::SkillSlotUse use = fight::HotKeySkillUse(*t, skill);
      usable = use.Usable;
      if (use.Forbidden) w.Forbidden = 1;
    }
    // Sets the whole widget again, so the icon turns grey or coloured and the hint's cost is
    // renewed in one step.
    SetSlotWidget(slot, 2, cell.Id, SkillSlotPicture(cell.Id, !usable), 0);
  }
}

}  // namespace hud
