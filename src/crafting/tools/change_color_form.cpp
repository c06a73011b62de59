/*
 * Lets the player choose three colour digits for one part of a look and sends them in one request.
 * UseDye takes a bag slot, has the item table test the dye, which answers through SetColorChange,
 * and then toggles the window. Show copies a look into both previews and reads the part's digits
 * from it, so Part and PartnerMode must be set before it runs. The arrow buttons change Levels and
 * write them into the previews, which Paint draws; the person copied from is not touched. Apply
 * sends the slot, the digits and the partner row, then hides the window.
 */
#include "crafting/tools/change_color_form.h"

#include <stdexcept>
#include <string>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "crafting/crafting_context.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/slots/equip_image.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/log.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

constexpr int32_t kChangeColorFormW = 259, kChangeColorFormH = 323;
constexpr int32_t kPartnerRows = 10;
constexpr int32_t kBarHeight = 15;
// Indexed by Part 1..3, so entry 0 is only a filler; the constructor loads the other three and
// Show picks one of them.
constexpr const char* kPartIcons[] = {"", "Icon_hair", "Icon_Skin", "icon_eye"};
constexpr const char* kBars[] = {"Color_R", "Color_G", "Color_B"};
// The colour-change window's entry among the windows a bag slot raises.
constexpr size_t kRaisedEntry = 0;

TVX_ChangeColorForm* g_changeColorForm = nullptr;

// Gives the follower only when the row is 1..10, its Present is exactly 1 and the partner table
// knows its id; otherwise null, also without a local player. The range is tested before the row is
// narrowed to a byte, since 257 would turn into row 1.
actors::TFollowNpc* SpecialPartner(int32_t row) {
  player::TPlayer* me = CraftingPlayer();
  actors::TFollowNpc* f = me && row >= 1 && row <= kPartnerRows ? me->FollowerRow(static_cast<uint8_t>(row)) : nullptr;
  return f && f->Present == 1 && gamedb::PartnerIndexOf(static_cast<uint16_t>(f->Id)) != 0 ? f : nullptr;
}

}  // namespace

TVX_ChangeColorForm* ChangeColorForm() { return g_changeColorForm; }

// Part 1 takes bytes 3..5, part 2 bytes 6..8, and every other value bytes 39..41.
int32_t TVX_ChangeColorForm::PartByte(int32_t part) { return part == 1 ? 3 : part == 2 ? 6 : 39; }

TVX_ChangeColorForm::TVX_ChangeColorForm() {
  Name = "TVX_ChangeColorForm";
  widgets::SetUpForm(
      *this, {.Picture = "Form_ChangeColor_1", .W = kChangeColorFormW, .H = kChangeColorFormH, .WholeRectangle = true},
      {150, 100});
  // The tag carries the digit's number, so one handler serves three buttons. The rows stand at y
  // 177, 212 and 247, seven pixels above the bars that Paint draws for them.
  for (int32_t c = 1; c <= 3; ++c) {
    widgets::TQo_FixedButton* lower = widgets::PictureButton(this, "Btn_ArrowL_4", 60, 142 + 35 * c, 17, 27);
    lower->Tag = c;
    lower->OnClickTag = [this](int32_t tag) { Lower(tag); };
    LowerButtons[static_cast<size_t>(c)] = lower;
    widgets::TQo_FixedButton* raise = widgets::PictureButton(this, "Btn_ArrowR_4", 212, 142 + 35 * c, 17, 27);
    raise->Tag = c;
    raise->OnClickTag = [this](int32_t tag) { Raise(tag); };
    RaiseButtons[static_cast<size_t>(c)] = raise;
  }
  RestoreButton = widgets::PictureButton(this, "Btn_primal_1", 33, 148, 75, 25);
  RestoreButton->OnClick = [this] { Restore(); };
  OkButton = widgets::PictureButton(this, "btn_ok_2", 60, 294, 67, 25);
  OkButton->OnClick = [this] { Apply(); };
  CloseButton = widgets::PictureButton(this, "btn_close_2", 135, 294, 67, 25);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 237, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  PrevButton = widgets::PictureButton(this, "Btn_ArrowL_1", 130, 97, 17, 27);
  PrevButton->OnClick = [this] { PreviousPartner(); };
  NextButton = widgets::PictureButton(this, "Btn_ArrowR_1", 216, 97, 17, 27);
  NextButton->OnClick = [this] { NextPartner(); };
  for (std::unique_ptr<actors::THuman>& preview : Previews)
    preview = std::make_unique<actors::THuman>(-2, widgets::PictureDatabase());
  // Without a picture database the bar indices stay -1, and Paint leaves out bars with a negative
  // index.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    for (int32_t c = 0; c < 3; ++c) BarPictures[static_cast<size_t>(c)] = db->GetPicIndex(kBars[c]);
    for (int32_t part = 1; part <= 3; ++part)
      media::LoadPictureFile(*db, "Menu\\Skins\\default\\", kPartIcons[part], 0, 1);
  }
  items::DropRaisedWindows()[kRaisedEntry].Window = this;
  // The first window built becomes the shared one; a later one does not replace it.
  if (!g_changeColorForm) g_changeColorForm = this;
}

// Both shared pointers are cleared only when they still point at this window, so another window's
// registration survives.
TVX_ChangeColorForm::~TVX_ChangeColorForm() {
  if (items::DropRaisedWindows()[kRaisedEntry].Window == this)
    items::DropRaisedWindows()[kRaisedEntry].Window = nullptr;
  if (g_changeColorForm == this) g_changeColorForm = nullptr;
}

// A mode outside 1..3 keeps the previous part, while the partner mode is set in either case.
void TVX_ChangeColorForm::SetColorChange(uint8_t Mode, bool SpecialItem) {
  if (Mode >= 1 && Mode <= 3) Part = Mode;
  PartnerMode = SpecialItem ? 1 : 0;
}

// The slot is checked before it indexes the bag, and an item that fails the dye test changes
// neither ItemSlot nor the window's visibility. ItemSlot is kept because Request sends the slot,
// not the item id.
void TVX_ChangeColorForm::UseDye(uint8_t bagSlot) {
  const gamedb::TGameTables* tables = CraftingTables();
  const player::TPlayer* me = CraftingPlayer();
  if (!tables || !me || bagSlot < 1 || bagSlot > items::kBagSlots) return;
  if (!tables->Item.IsColorChangeItem(me->Bag[bagSlot].ItemId, *this)) return;
  ItemSlot = bagSlot;
  Toggle();
}

// Both previews take over the partner's look before LoadDigits, which reads the digits back from
// the first preview. A row without a special partner leaves the previous choice as it was.
void TVX_ChangeColorForm::CopyPartner(int32_t row) {
  const actors::TFollowNpc* f = SpecialPartner(row);
  if (!f) return;
  PartnerRow = row;
  for (std::unique_ptr<actors::THuman>& preview : Previews) preview->Assign(*f);
  LoadDigits();
}

// Fills the working digits and the ones Restore returns to with the same values. For part 2 the
// pattern bytes 6, 7 and 8 go to entries 1, 2 and 3.
void TVX_ChangeColorForm::LoadDigits() {
  const int32_t first = PartByte(Part);
  for (int32_t c = 1; c <= 3; ++c)
    StartDigits[static_cast<size_t>(c)] = Levels[static_cast<size_t>(c)] =
        Previews[0]->LookPattern[static_cast<size_t>(first + c - 1)];
}

void TVX_ChangeColorForm::Show() {
  if (PartnerMode) {
    // Starting from 0 with step 1 tries row 1 first. A result of 0 returns before the base Show,
    // so the window does not open.
    const int32_t row = SpecialRowFrom(0, 1);
    if (row == 0) {
      widgets::NoticeBoxes().ShowText(base::Big5Text("沒有可改變顏色的夥伴!"), 1500);
      return;
    }
    PrevButton->Visible = NextButton->Visible = 1;
    CopyPartner(row);
  } else {
    PrevButton->Visible = NextButton->Visible = 0;
    PartnerRow = 0;
    for (std::unique_ptr<actors::THuman>& preview : Previews) preview->CopyLocalPlayerLook();
    LoadDigits();
  }
  PartIcon = widgets::LoadedPicture(kPartIcons[Part >= 1 && Part <= 3 ? Part : 1]);
  items::DropRaisedWindows()[kRaisedEntry].Raised = false;
  widgets::TQo_FixedForm::Show();
}

// Writes to both previews so that they keep showing the same colours. For part 1 and digit 2 the
// byte is 3 + 2 - 1 = 4.
void TVX_ChangeColorForm::StoreDigit(int32_t c) {
  const size_t at = static_cast<size_t>(PartByte(Part) + c - 1);
  for (std::unique_ptr<actors::THuman>& preview : Previews)
    preview->LookPattern[at] = static_cast<uint8_t>(Levels[static_cast<size_t>(c)]);
}

void TVX_ChangeColorForm::Lower(int32_t c) {
  if (c < 1 || c > 3 || Levels[static_cast<size_t>(c)] <= 0) return;
  --Levels[static_cast<size_t>(c)];
  StoreDigit(c);
}

// Stops at 9 as Lower stops at 0, which keeps a digit in one decimal place and a bar at 126 pixels
// or less.
void TVX_ChangeColorForm::Raise(int32_t c) {
  if (c < 1 || c > 3 || Levels[static_cast<size_t>(c)] >= 9) return;
  ++Levels[static_cast<size_t>(c)];
  StoreDigit(c);
}

// Copying the start digits is not enough: the previews hold their own bytes, so each digit is
// stored again.
void TVX_ChangeColorForm::Restore() {
  Levels = StartDigits;
  for (int32_t c = 1; c <= 3; ++c) StoreDigit(c);
}

net::ColorRequest TVX_ChangeColorForm::Request() const {
  net::ColorRequest request;
  request.Sub = PartnerMode ? 150 : 38;
  // The order is bag slot, red, green, blue; entry 0 of Levels is unused and not sent.
  request.Values = {static_cast<uint8_t>(ItemSlot), static_cast<uint8_t>(Levels[1]), static_cast<uint8_t>(Levels[2]),
                    static_cast<uint8_t>(Levels[3])};
  request.Target = PartnerMode ? static_cast<uint8_t>(PartnerRow) : 0;
  return request;
}

// A request refused with a logic_error is logged instead of leaving the click handler, and the
// window closes either way.
void TVX_ChangeColorForm::Apply() {
  try {
    net::SendColorRequest(Request());
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("colour change not sent: ") + e.what());
  }
  Hide();
}

// Steps first and tests afterwards, so `from` itself is tried last when it is 1..10. From row 10
// with step 1 the row becomes 11, wraps to 1 and goes on to 10. With a single special partner the
// search therefore comes back to him.
int32_t TVX_ChangeColorForm::SpecialRowFrom(int32_t from, int32_t step) const {
  int32_t row = from;
  for (int32_t tries = 0; tries < kPartnerRows; ++tries) {
    row += step;
    if (row < 1) row = kPartnerRows;
    if (row > kPartnerRows) row = 1;
    if (SpecialPartner(row)) return row;
  }
  return 0;
}

// Copying a partner reloads the digits, so changes not yet sent are dropped, even when the search
// ends on the same row.
void TVX_ChangeColorForm::PreviousPartner() {
  if (const int32_t row = SpecialRowFrom(PartnerRow, -1)) CopyPartner(row);
}

void TVX_ChangeColorForm::NextPartner() {
  if (const int32_t row = SpecialRowFrom(PartnerRow, 1)) CopyPartner(row);
}

void TVX_ChangeColorForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  actors::THuman& first = *Previews[0];
  first.SetAction(PartnerMode ? 2 : 1);
  first.ScreenX = at.X + 69;
  first.ScreenY = at.Y + (PartnerMode ? 120 : 100);
  first.DrawFigure(actors::TDrawArgs{.FrameOverride = 0});
  actors::THuman& second = *Previews[1];
  second.SetAction(11);
  second.ScreenX = at.X + 185;
  second.ScreenY = at.Y + 140;
  second.DrawFigure(actors::TDrawArgs{.Alpha = 255});
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  if (PartIcon >= 0) db->Draw(PartIcon, at.X + 49, at.Y + 45, 1, 0);
  for (int32_t c = 1; c <= 3; ++c) {
    const int32_t bar = BarPictures[static_cast<size_t>(c - 1)];
    // Level 5 shows the left 70 pixels of the bar picture; level 0 has no width and is skipped.
    const int32_t width = BarWidth(Levels[static_cast<size_t>(c)]);
    if (bar >= 0 && width > 0)
      db->DrawClipped(bar, at.X + 82, at.Y + 184 + 35 * (c - 1), TRect{0, 0, width, kBarHeight}, 1, 0);
  }
}

}  // namespace crafting
