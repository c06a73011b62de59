/*
 * Shows the worn equipment of the player and his partners in pages of five lines, lets one piece
 * be chosen and asks the server to enhance it with a pill from the bag. The choice is kept in
 * EnhanceSlot as an owner row and equipment slot together with a copy of the piece's values. While
 * the window is visible, FramePass rebuilds the page, rereads the chosen piece, counts the pills,
 * decides which OK button shows and then draws. A click goes through OkClick, which finds the
 * pill's bag slot, to SendEnhance, which checks everything again before sending. The flame ring
 * and the attribute lines are drawn from the values in EnhanceSlot.
 */
#include "crafting/tools/enhance_equip_form.h"

#include <algorithm>
#include <stdexcept>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "crafting/crafting_context.h"
#include "crafting/tools/bag_tool_slots.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_description.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/messages/items/crafting_messages.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

constexpr int32_t kEnhanceEquipFormW = 364, kEnhanceEquipFormH = 512;
constexpr int32_t kRowTop = 67, kEnhanceEquipFormRowPitch = 34, kNumbersPerPage = 5;
constexpr uint16_t kEnhanceEquipFormGunClass = 11;
constexpr uint16_t kNoEnhanceFlag = 0x200;
// The attribute kinds an enhancement raises.
constexpr uint16_t kRaisedKinds[] = {25, 26, 207, 208, 210, 211, 214, 215, 216};
// The lines of the attribute block: ATK, DEF, MATK, MDEF, SPD, MaxHp, MaxSp.
constexpr int32_t kShownKinds[] = {210, 211, 215, 216, 214, 207, 208};
// Window points of the level marks, clockwise from the upper right; entry 0 belongs to level 1.
constexpr std::array<TPoint, 10> kMarks{{{245, 272},
                                         {273, 298},
                                         {286, 333},
                                         {273, 368},
                                         {245, 394},
                                         {203, 394},
                                         {174, 369},
                                         {162, 333},
                                         {174, 298},
                                         {203, 272}}};
// Pill icons and the frames behind them, by kind 1..3.
constexpr std::array<TPoint, 3> kPillAt{{{70, 372}, {110, 372}, {28, 372}}};
// Each frame starts a little left of its icon: 5 pixels for kinds 1 and 2, 3 pixels for kind 3,
// which stands leftmost.
constexpr std::array<TPoint, 3> kPillFrameAt{{{65, 372}, {105, 372}, {25, 372}}};

TEnhanceEquipForm* g_enhanceEquipForm = nullptr;

items::TItems* EnhanceEquipFormItems() { return items::CurrentItems(); }

void Text(int32_t x, int32_t y, TColor colour, const std::string& big5, int32_t wrap = 400) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, wrap, 16, big5, nullptr, 0, 0);
}

// The person that owns an equipment row: the player for 0, the present
// partner of rows 1..10, else none.
actors::THuman* Owner(uint8_t row) {
  player::TPlayer* p = CraftingPlayer();
  if (!p) return nullptr;
  if (row == 0) return p;
  // The row is checked before the lookup, so a row above the partner limit gives no owner.
  actors::TFollowNpc* f = row <= player::kPartnerRows ? p->PartnerFollower(row) : nullptr;
  return f && f->Present ? f : nullptr;
}

// Index 0 means the table has no such entry; without tables, or for an id of 0 or less, the answer
// is also false.
bool NpcKnown(int32_t npcId) {
  const gamedb::TGameTables* t = CraftingTables();
  return t && npcId > 0 && t->Npc.IndexOf(npcId) != 0;
}

// The row of a listed partner of that number: present, in the NPC table and
// no mercenary. 0 for a number nobody holds or a mercenary; -1 when the
// partner's NPC is not in the table (the listing stops there).
int32_t ListedRow(player::TPlayer& p, int32_t number) {
  if (number < 1 || number > player::kPartnerRows) return 0;
  // The number is the partner's place in the listing and the row is where his follower is stored;
  // the two can differ, so callers must not swap them.
  const uint8_t row = p.FindPartnerByNo(static_cast<uint8_t>(number));
  const actors::TFollowNpc* f = row ? p.PartnerFollower(row) : nullptr;
  if (!f) return 0;
  if (!NpcKnown(f->Id)) return -1;
  const gamedb::TGameTables* t = CraftingTables();
  return t->Npc.Word116Of(f->Id) != 0 ? 0 : row;
}

// The image shows the worn record as LoadFromEquip would leave it.
bool SameItem(const items::TNB_EquipImage& image, const actors::TEquip& e) {
  // The record and the image name some values differently: ExtSmallA is compared with ExtInt and
  // ExtSmallB with ExtWordA. Count is left out because RefreshPage sets it every frame. A value
  // missing from this test would not refresh the image when it changes alone.
  return image.ItemId == e.ItemId && image.PicIndex == e.PicIndex && image.Wear == e.Wear &&
         image.ExtByteA == e.ExtByteA && image.ExtByteB == e.ExtByteB && image.ExtInt == e.ExtSmallA &&
         image.ExtWordA == e.ExtSmallB && image.ExtWordB == e.ExtWordB && image.ExpireTime == e.ExpireTime &&
         image.PlusLevel == e.PlusLevel && image.ExtByteC == e.ExtByteC && image.ExtWordC == e.ExtWordC;
}

}  // namespace

TEnhanceEquipForm* EnhanceEquipForm() { return g_enhanceEquipForm; }

// ---- the flame ring ---------------------------------------------------------

TFlameRing::TFlameRing(const std::array<TPoint, 10>& marks) {
  // Shifts the points by one so that a level is its own index: level 1 uses MarkPos[1], and entry
  // 0 stays unused.
  for (size_t k = 1; k <= 10; ++k) MarkPos[k] = marks[k - 1];
}

void TFlameRing::LoadPictures() {
  BigFlame = widgets::LoadedPicture("PotentialFire1");
  SmallFlame = widgets::LoadedPicture("PotentialFire2");
  MarkPicture = widgets::LoadedPicture("Icon_PotentialMark_1");
}

// Gives each mark its own start in the twelve-step cycle, so that the flames need not flicker in
// step.
void TFlameRing::Scatter() {
  for (size_t k = 1; k <= 10; ++k) FlameFrame[k] = static_cast<uint8_t>(platform::Random(12));
}

// Draws a mark with a big flame for each level reached, and one with a small flame for the next.
// At level 4 marks 1..4 burn big and mark 5 small; at the top level there is no next one. The
// counters advance once per call, so the speed of the flames follows the frame rate.
void TFlameRing::Draw(media::TQo_CachePicDB& db, TPoint origin, int32_t level) {
  level = std::clamp(level, 0, int32_t{kTopLevel});
  // The counter runs 0..11 and starts again; divided by 3 it gives pictures 0..3, each held for
  // three calls.
  const auto step = [](uint8_t& counter) { counter = counter >= 11 ? 0 : static_cast<uint8_t>(counter + 1); };
  const auto mark = [&](int32_t k) {
    const TPoint at{origin.X + MarkPos[static_cast<size_t>(k)].X, origin.Y + MarkPos[static_cast<size_t>(k)].Y};
    if (MarkPicture >= 0) db.Draw(MarkPicture, at.X, at.Y, 1, 0);
    return at;
  };
  for (int32_t k = 1; k <= level; ++k) {
    const TPoint at = mark(k);
    uint8_t& counter = FlameFrame[static_cast<size_t>(k)];
    // The four flame pictures lie one under another, 26 pixels high. Counter 7 gives picture 2, so
    // the strip from 52 to 78 is drawn.
    const int32_t top = counter / 3 * 26;
    if (BigFlame >= 0) db.DrawClipped(BigFlame, at.X + 2, at.Y - 11, {0, top, 16, top + 26}, 1, 0);
    step(counter);
  }
  // The next level's mark comes with its small flame, or not at all.
  if (level >= kTopLevel || SmallFlame < 0) return;
  const int32_t next = level + 1;
  const TPoint at = mark(next);
  uint8_t& counter = FlameFrame[static_cast<size_t>(next)];
  // The same cycle with pictures 14 pixels high: counter 11 gives picture 3, the strip from 42 to
  // 56.
  const int32_t top = counter / 3 * 14;
  if (SmallFlame >= 0) db.DrawClipped(SmallFlame, at.X + 7, at.Y + 1, {0, top, 8, top + 14}, 1, 0);
  step(counter);
}

// ---- the equipment image ---------------------------------------------------

TEnhanceImage::TEnhanceImage(widgets::TQo_GrBasic* parent) : items::TNB_EquipImage(parent) {
  // A fixed slot: it cannot be dragged and is hit by its whole rectangle, so transparent parts of
  // an icon still take clicks.
  Draggable = 0;
  PixelHitTest = 0;
  SetSlotKind(0, 0);
  SetColor(0);
  PicIndex = -1;
}

// Row 0 is the player and 1..10 a partner; slots count from 1, as in MainEquip.
void TEnhanceImage::SetEquipRef(uint8_t row, uint8_t slot) {
  PartnerRow = row;
  EquipSlot = slot;
}

// Slot 0 is what marks the reference as empty, since row 0 alone would mean the player.
void TEnhanceImage::ClearEquipRef() { PartnerRow = EquipSlot = 0; }

// Tells whether the item shown may be enhanced. An empty or unknown item is refused silently; the
// other refusals give their reason when show is set. The level is tested last, so the notice about
// the upper limit appears only for a piece that could be enhanced at all.
bool TEnhanceImage::CanEnhance(bool show) const {
  const gamedb::TGameTables* t = CraftingTables();
  const auto id = static_cast<uint16_t>(ItemId);
  // The id is tested at full width before the narrowed one is used, since 65537 would otherwise be
  // looked up as item 1.
  const uint16_t record = t && ItemId > 0 && ItemId <= 0xFFFF ? t->Item.IndexOf(id) : 0;
  if (record == 0) return false;
  const auto refuse = [show](const char* utf8) {
    if (show) Notice(utf8, 1000);
    return false;
  };
  const gamedb::TTableFile& rows = t->Item.Rows();
  namespace ItemOff = gamedb::ItemOffset;
  if (rows.U8(record, ItemOff::Class) == kEnhanceEquipFormGunClass) return refuse("鎗類武器無法強化");
  const uint8_t kind = rows.U8(record, ItemOff::Kind);
  if (kind < 1 || kind > 6) return refuse("該裝備無法強化");
  if (rows.U16(record, ItemOff::Word413) != 0) return refuse("該裝備無法強化");
  if ((rows.U16(record, ItemOff::Flags) & kNoEnhanceFlag) != 0) return refuse("該裝備無法強化");
  constexpr std::pair<uint16_t, uint16_t> kEffects[] = {{ItemOff::EffectKind1, ItemOff::EffectValue1},
                                                        {ItemOff::EffectKind2, ItemOff::EffectValue2}};
  // At least one of the two effects must be of a raised kind with a value of 101 or more. Kind 210
  // with value 150 is enough; with value 100 it does not count.
  int32_t raised = 0;
  for (const auto& [kindAt, valueAt] : kEffects)
    if (std::ranges::find(kRaisedKinds, rows.U16(record, kindAt)) != std::end(kRaisedKinds) &&
        rows.I32(record, valueAt) >= 101)
      ++raised;
  if (raised == 0) return refuse("該裝備無法強化");
  // ExtByteB holds the enhancement level, here and in the rest of the window.
  if (ExtByteB < kTopLevel) return true;
  if (show) Notice(t->Item.NameOf(id) + base::Big5Text("已強化至上限"), 2000);
  return false;
}

// ---- the window ----------------------------------------------------------------

TEnhanceEquipForm::TEnhanceEquipForm() : Flames(kMarks) {
  Name = "TEnhanceEquipForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_EncEquip", .W = kEnhanceEquipFormW, .H = kEnhanceEquipFormH});
  // The three OK buttons share one place, one for each pill kind. They start hidden, and FramePass
  // shows at most one of them, so the visible one decides which pill a click uses.
  for (int32_t kind = 1; kind <= 3; ++kind) {
    widgets::TQo_FixedButton* ok = widgets::PictureButton(this, "Btn_OK_2", 110, 483, 67, 25);
    ok->OnClick = [this, kind] { OkClick(kind); };
    ok->Visible = 0;
    OkButtons[static_cast<size_t>(kind - 1)] = ok;
  }
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 342, 23, 18, 18);
  LeaveButton = widgets::PictureButton(this, "Btn_Leave_1", 191, 483, 67, 25);
  for (widgets::TQo_FixedButton* b : {CloseButton, LeaveButton}) {
    b->OnClick = [this] { Hide(); };
    b->SetHint("[ESC]");
  }
  PrevButton = widgets::PictureButton(this, "Btn_ArrowL_1", 128, 237, 17, 27);
  PrevButton->OnClick = [this] { PrevPageClick(); };
  NextButton = widgets::PictureButton(this, "Btn_ArrowR_1", 225, 237, 17, 27);
  NextButton->OnClick = [this] { NextPageClick(); };
  RowList = new widgets::TWy_ImgListItem(this);
  RowList->SetRowHeight(33);
  RowList->SetBounds(20, 67, 124, 198);
  for (int32_t n = 0; n <= 10; ++n) {
    auto* panel = new player::TWy_MiniPetInfo(this);
    panel->SetPos(20, 68 + kEnhanceEquipFormRowPitch * (n % kNumbersPerPage));
    panel->FigureOffset = {10, 2};
    panel->InfoOffset = {0, 0};  // the figure only: the name is the list's
    panel->SetLevelDigits(1);
    panel->Visible = 0;
    RowPanels[static_cast<size_t>(n)] = panel;
  }
  for (size_t k = 0; k < kEnhancePills.size(); ++k) {
    items::TNB_EquipImage* pill = MakePillImage(this, kEnhancePills[k], kPillAt[k]);
    const int32_t kind = static_cast<int32_t>(k) + 1;
    pill->OnClick = [this, kind] { PillClick(kind); };
    PillImages[k] = pill;
  }
  for (int32_t row = 0; row <= 10; ++row)
    for (int32_t slot = 1; slot <= 6; ++slot) {
      auto* image = new TEnhanceImage(this);
      image->SetPos(148 + 34 * (slot - 1), kRowTop + kEnhanceEquipFormRowPitch * (row % kNumbersPerPage));
      image->SetSize(30, 30);
      // Numbers the images 1..66 without gaps; ImageOfTag reverses it. Row 2, slot 3 has tag 15,
      // and (15 - 1) / 6 = 2 with remainder 2 leads back to row 2, slot 3.
      image->Tag = row * 6 + slot;
      image->OnClickTag = [this](int32_t tag) { EquipClick(tag); };
      image->OnRightClickTag = [this](int32_t tag) { EquipRightClick(tag); };
      image->Visible = 0;
      EquipImages[static_cast<size_t>(row)][static_cast<size_t>(slot)] = image;
    }
  EnhanceSlot = new TEnhanceImage(this);
  EnhanceSlot->SetPos(221, 329);
  EnhanceSlot->SetSize(30, 30);
  EnhanceSlot->OnRightClick = [this] { ClearChoice(); };
  Flames.LoadPictures();
  GreyOkPicture = widgets::LoadedPicture("btn_ok_gray");
  PillFrames.fill(widgets::LoadedPicture("Icon_ImageFrame"));
  // A scratch person through which DrawPlayerPortrait draws the player's small figure.
  figure_ = std::make_unique<actors::THuman>(-2, widgets::PictureDatabase());
  if (!g_enhanceEquipForm) g_enhanceEquipForm = this;
}

// Clears the shared pointer only when it is this window's own.
TEnhanceEquipForm::~TEnhanceEquipForm() {
  if (g_enhanceEquipForm == this) g_enhanceEquipForm = nullptr;
}

void TEnhanceEquipForm::Show() {
  widgets::TQo_Form::Show();
  Reset();
  // Must follow Reset, which sets all flame counters to 0.
  Flames.Scatter();
}

void TEnhanceEquipForm::Reset() {
  EnhanceRequest.clear();
  PillSlot = 0;
  Flames.FlameFrame.fill(0);
  ClearChoice();
  PillIconPressed = 0;
}

// Count is set apart from the record because it shows the level here, and clearing the reference
// is what stops RefreshChoice from filling the slot again.
void TEnhanceEquipForm::ClearChoice() {
  EnhanceSlot->LoadFromEquip(EmptyEquip);
  EnhanceSlot->Count = 0;
  EnhanceSlot->ClearEquipRef();
}

// Needs an item and an equipment slot; the owner row is no test, since 0 is the player.
bool TEnhanceEquipForm::HasChoice() const { return EnhanceSlot->ItemId != 0 && EnhanceSlot->EquipSlot != 0; }

// Null for a tag outside 1..66, which the click handlers take as nothing to do.
TEnhanceImage* TEnhanceEquipForm::ImageOfTag(int32_t tag) const {
  if (tag < 1 || tag > 66) return nullptr;
  return EquipImages[static_cast<size_t>((tag - 1) / 6)][static_cast<size_t>((tag - 1) % 6 + 1)];
}

// Works in two steps: it first notes which worn pieces belong on this page, then goes through all
// eleven rows and fills or blanks them. Rows of other pages are blanked in the same pass, so
// nothing of the previous page remains.
void TEnhanceEquipForm::RefreshPage() {
  // Every image is either blanked or filled anew each frame; one that shows
  // the same piece already keeps what it has.
  std::array<const actors::TEquip*, 11 * 7> shown{};
  std::array<uint8_t, 11> owners{};
  listedRows_.fill(0);
  std::array<bool, kNumbersPerPage> lines{};
  player::TPlayer* p = CraftingPlayer();
  // Notes one owner's six pieces, seven entries to a row with entry 0 unused: image row 3, slot 2
  // is entry 23. The pointers lead into the owner's live equipment and are used only within this
  // call.
  const auto list = [&](int32_t imageRow, uint8_t ownerRow, const actors::THuman& owner) {
    for (size_t slot = 1; slot <= 6; ++slot) shown[static_cast<size_t>(imageRow) * 7 + slot] = &owner.MainEquip[slot];
    owners[static_cast<size_t>(imageRow)] = ownerRow;
    lines[static_cast<size_t>(imageRow % kNumbersPerPage)] = true;
  };
  if (p) {
    // The player takes one of the five lines of page 1, so up to 4 partners need one page, 5 need
    // two and 10 need three.
    PageCount = p->PartnerCount / kNumbersPerPage + 1;
    if (Page == 1) list(0, 0, *p);
    // Page 1 holds numbers 1..4 below the player, page 2 holds 5..9, and page 3 starts at 10,
    // where the loop's partner limit ends it.
    const int32_t first = Page == 1 ? 1 : kNumbersPerPage * (Page - 1);
    const int32_t last = Page == 1 ? 4 : kNumbersPerPage * (Page - 1) + 4;
    for (int32_t number = first; number <= last && number <= player::kPartnerRows; ++number) {
      const int32_t row = ListedRow(*p, number);
      // An unknown NPC ends the listing, while a number that is free or not to be listed only
      // leaves its line empty.
      if (row < 0) break;
      if (row == 0) continue;
      // DrawTexts reads this later to write names beside the listed partners only.
      listedRows_[static_cast<size_t>(number)] = static_cast<uint8_t>(row);
      list(number, static_cast<uint8_t>(row), *p->PartnerFollower(row));
    }
  }
  for (size_t r = 0; r <= 10; ++r) {
    // A listed row stands on the line of its number, so a number nobody
    // holds leaves its line empty.
    const bool listed = shown[r * 7 + 1] != nullptr;
    RowPanels[r]->Visible = listed ? 1 : 0;
    if (listed) RowPanels[r]->PartnerRow = owners[r];
    for (uint8_t slot = 1; slot <= 6; ++slot) {
      TEnhanceImage& image = *EquipImages[r][slot];
      const actors::TEquip& worn = listed ? *shown[r * 7 + slot] : EmptyEquip;
      // Reloads an image only when the worn piece differs from the one shown; the count,
      // visibility and mark below are set on every call.
      if (!SameItem(image, worn)) image.LoadFromEquip(worn);
      image.Count = worn.ExtByteB;
      image.Visible = listed ? 1 : 0;
      image.BusyState = 0;
      if (!listed) {
        // With slot 0 in its reference, a blanked image is ignored by EquipClick.
        image.ClearEquipRef();
        continue;
      }
      image.SetEquipRef(owners[r], slot);
      // The mark follows the owner row and slot, not the line, so the chosen piece is marked again
      // when its page comes back.
      if (HasChoice() && EnhanceSlot->PartnerRow == owners[r] && EnhanceSlot->EquipSlot == slot)
        image.BusyState = kEnhanceChosenMark;
    }
  }
  // An entry for every line down to the last listed one, each beside its
  // panel; the entries are blank and alike, so a list of that length stays.
  int32_t used = kNumbersPerPage;
  while (used > 0 && !lines[static_cast<size_t>(used - 1)]) --used;
  if (RowList->Count() == used) return;
  RowList->Clear();
  for (int32_t line = 0; line < used; ++line) RowList->AddLine(" ");
}

// The choice is a place, not a fixed piece: what is worn there is read anew each frame. Another
// piece put into the slot becomes the choice, a new level shows at once, and an empty slot or a
// missing owner clears it.
void TEnhanceEquipForm::RefreshChoice() {
  if (EnhanceSlot->EquipSlot == 0) return;
  const actors::THuman* owner = Owner(EnhanceSlot->PartnerRow);
  const actors::TEquip* worn = owner ? &owner->MainEquip[EnhanceSlot->EquipSlot] : nullptr;
  if (!worn || worn->ItemId == 0) return ClearChoice();
  // Row and slot are read before the load and set again after it, so the choice keeps its
  // reference whatever the load does to it.
  const uint8_t row = EnhanceSlot->PartnerRow, slot = EnhanceSlot->EquipSlot;
  EnhanceSlot->LoadFromEquip(*worn);
  EnhanceSlot->Count = worn->ExtByteB;
  EnhanceSlot->SetEquipRef(row, slot);
}

// CanEnhance gets true so that the player sees why a piece is refused; a refused click leaves the
// earlier choice in place. The values come from the owner's record, not from the image.
void TEnhanceEquipForm::EquipClick(int32_t tag) {
  const TEnhanceImage* image = ImageOfTag(tag);
  if (!image || image->EquipSlot == 0 || !image->CanEnhance(true)) return;
  const actors::THuman* owner = Owner(image->PartnerRow);
  if (!owner) return;
  const actors::TEquip& worn = owner->MainEquip[image->EquipSlot];
  EnhanceSlot->LoadFromEquip(worn);
  EnhanceSlot->Count = worn.ExtByteB;
  EnhanceSlot->SetEquipRef(image->PartnerRow, image->EquipSlot);
}

// Clears the choice only when the clicked piece is the chosen one.
void TEnhanceEquipForm::EquipRightClick(int32_t tag) {
  const TEnhanceImage* image = ImageOfTag(tag);
  if (!image || !HasChoice()) return;
  if (image->PartnerRow == EnhanceSlot->PartnerRow && image->EquipSlot == EnhanceSlot->EquipSlot) ClearChoice();
}

// A click on a pill icon acts like OK for that kind of pill.
void TEnhanceEquipForm::PillClick(int32_t kind) {
  // The flag tells the first pill's handler it came from the icon; it lasts
  // for this click only.
  PillIconPressed = 1;
  OkClick(kind);
  PillIconPressed = 0;
}

// Finds a usable stack of the pill, checks the target and hands over to SendEnhance. Kind 1 alone
// looks at ItemOpenedFlag: with the flag at 0 and no stack, its OK button falls back to kind 2,
// while its icon does nothing. The fallback goes one call deep, since kind 2 has none.
void TEnhanceEquipForm::OkClick(int32_t kind) {
  items::TItems* items = EnhanceEquipFormItems();
  const gamedb::TGameTables* t = CraftingTables();
  if (!items || !t || kind < 1 || kind > 3) return;
  const uint16_t pill = kEnhancePills[static_cast<size_t>(kind - 1)];
  const uint8_t slot = FindPillSlot(pill);
  if (kind == 1) {
    uint8_t& opened = items->Things.ItemOpenedFlag;
    if (opened == 0 && slot == 0) {
      if (PillIconPressed) return;
      return OkClick(2);
    }
    // The flag is used up by this click, even if a later check ends it without a request.
    opened = 0;
  } else if (slot == 0) {
    return;
  }
  const player::TPlayer* p = CraftingPlayer();
  // Slot 0 can still arrive here for kind 1 when the flag was set but no stack was found.
  if (!p || slot == 0 || p->Bag[slot].ItemId != pill || t->Item.IndexOf(pill) == 0) return;
  // Only a partner needs this check; row 0 is the player, who has no NPC entry.
  if (const uint8_t row = EnhanceSlot->PartnerRow; row != 0) {
    const actors::THuman* owner = Owner(row);
    if (row > player::kPartnerRows || !owner || !NpcKnown(owner->Id)) return;
  }
  if (EnhanceSlot->ExtByteB >= kTopLevel)
    return Notice(t->Item.NameOf(static_cast<uint16_t>(EnhanceSlot->ItemId)) + base::Big5Text("已強化至上限"), 2000);
  // SendEnhance reads the slot from this member, so it has to be set before the call.
  PillSlot = slot;
  SendEnhance(kind);
}

// Repeats the checks on pill, slot and owner, so it does not depend on what its caller tested. It
// adds the fight check and CanEnhance, where an item id of 0, as with no piece chosen, stops
// without a notice.
void TEnhanceEquipForm::SendEnhance(int32_t kind) {
  if (PlayerInFight()) return Notice("戰鬥中無法使用", 1000);
  const player::TPlayer* p = CraftingPlayer();
  const gamedb::TGameTables* t = CraftingTables();
  if (!p || !t || kind < 1 || kind > 3) return;
  const uint16_t pill = kEnhancePills[static_cast<size_t>(kind - 1)];
  if (PillSlot < 1 || PillSlot > items::kBagSlots || p->Bag[PillSlot].ItemId != pill || t->Item.IndexOf(pill) == 0)
    return;
  const uint8_t row = EnhanceSlot->PartnerRow;
  if (row != 0) {
    const actors::THuman* owner = Owner(row);
    if (row > player::kPartnerRows || !owner || !NpcKnown(owner->Id)) return;
  }
  if (!EnhanceSlot->CanEnhance(true)) return;
  // Three bytes in the order of the request: pill slot, owner row, equipment slot. Bag slot 12,
  // partner row 2 and equipment slot 3 give 12, 2, 3. The member is filled only around the sending
  // and emptied afterwards, also when sending fails.
  EnhanceRequest = {static_cast<char>(PillSlot), static_cast<char>(row), static_cast<char>(EnhanceSlot->EquipSlot)};
  try {
    net::SendEnhanceRequest({PillSlot, row, EnhanceSlot->EquipSlot});
  } catch (const std::logic_error& e) {
    // A request refused with a logic_error is logged here and does not leave the click handler.
    platform::LogWarning(std::string("enhancement request not sent: ") + e.what());
  }
  EnhanceRequest.clear();
}

void TEnhanceEquipForm::PrevPageClick() {
  // Page counts from 1 and stays there at the first page; the refresh rebuilds the rows at once
  // instead of on the next frame.
  if (Page >= 2) --Page;
  RefreshPage();
}

void TEnhanceEquipForm::NextPageClick() {
  if (Page < PageCount) ++Page;
  RefreshPage();
}

// The order matters: the page and the choice are brought up to date first, then the visibility of
// buttons and icons is settled, and only then does the base pass run. The window's own pictures
// and texts follow it and use the same counts.
void TEnhanceEquipForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  try {
    RefreshPage();
    RefreshChoice();
    for (widgets::TQo_FixedButton* ok : OkButtons) ok->Visible = 0;
    // Counted once per frame and kept, so that icons, frames and buttons agree with each other.
    sums_ = CountPills(kEnhancePills);
    for (size_t k = 0; k < 3; ++k) {
      PillImages[k]->Count = sums_[k];
      // The first pill's icon stays visible even at count 0; the other two appear only while there
      // is a usable stack.
      PillImages[k]->Visible = k == 0 || sums_[k] > 0 ? 1 : 0;
    }
    const items::TItems* items = EnhanceEquipFormItems();
    if (HasChoice()) {
      // With the flag at 1 only the pill of PillMode is offered, and no OK button shows when none
      // of it is left.
      if (items && items->Things.ItemOpenedFlag == 1) {
        if (PillMode >= 1 && PillMode <= 3 && sums_[PillMode - 1] > 0) OkButtons[PillMode - 1]->Visible = 1;
      } else {
        // Without the flag the first kind in stock is offered in the order 3, 1, 2. With counts of
        // 4, 2 and 0 kind 3 is passed over and the OK button of kind 1 appears.
        for (size_t k : {size_t{2}, size_t{0}, size_t{1}})
          if (sums_[k] > 0) {
            OkButtons[k]->Visible = 1;
            break;
          }
      }
    }
    widgets::TQo_Form::FramePass(device);
    media::TQo_CachePicDB* db = widgets::PictureDatabase();
    if (!db) return;
    const TPoint at = GetScreenPos();
    for (size_t k = 0; k < 3; ++k)
      if (PillFrames[k] >= 0 && (k == 0 || sums_[k] > 0))
        db->Draw(PillFrames[k], at.X + kPillFrameAt[k].X, at.Y + kPillFrameAt[k].Y, 1, 0);
    // The grey button stands in only when no usable pill of any kind is left. With pills in the
    // bag but no piece chosen, neither an OK button nor the grey one is drawn.
    const bool anyOk = std::ranges::any_of(OkButtons, [](const widgets::TQo_FixedButton* b) { return b->Visible; });
    if (!anyOk && sums_ == std::array<int32_t, 3>{} && GreyOkPicture >= 0)
      db->Draw(GreyOkPicture, at.X + 110, at.Y + 483, 1, 0);
    DrawTexts(at);
    DrawAttributes(at);
    if (HasChoice()) Flames.Draw(*db, at, EnhanceSlot->ExtByteB);
    Text(at.X + 58, at.Y + 430, kWhite,
         base::Big5Text(HasChoice() ? "請選擇使用的強化丸種類,或按確定以系統預設選定物強化 "
                                    : "請點選要強化的武器或裝備"),
         250);
  } catch (const std::exception& e) {
    // An exception ends this frame's work only; the next frame starts over from RefreshPage.
    platform::LogWarning(std::string("enhancement window: ") + e.what());
  }
}

// Writes the page number and the names. It relies on RefreshPage having run, since listedRows_
// holds 0 for partners who are not on this page, and those are skipped.
void TEnhanceEquipForm::DrawTexts(TPoint at) {
  Text(at.X + 164, at.Y + 243, kWhite, std::to_string(Page) + " / " + std::to_string(PageCount));
  player::TPlayer* p = CraftingPlayer();
  if (!p) return;
  if (Page == 1) {
    // Panel 0 is the player's and shows only on page 1, so his name and portrait are tied to that
    // page.
    const TPoint panel = RowPanels[0]->GetScreenPos();
    Text(panel.X + NameOffset.X, panel.Y + NameOffset.Y, kWhite, p->Name);
    DrawPlayerPortrait(*figure_, *p, {panel.X + 16, panel.Y - 3});
  }
  for (int32_t number = 1; number <= player::kPartnerRows; ++number) {
    const uint8_t row = listedRows_[static_cast<size_t>(number)];
    const actors::TFollowNpc* f = row ? p->PartnerFollower(row) : nullptr;
    if (!f) continue;
    const TPoint panel = RowPanels[static_cast<size_t>(number)]->GetScreenPos();
    Text(panel.X + NameOffset.X, panel.Y + NameOffset.Y, kWhite, f->Name);
  }
}

void TEnhanceEquipForm::DrawAttributes(TPoint at) {
  const gamedb::TGameTables* t = CraftingTables();
  const auto id = static_cast<uint16_t>(EnhanceSlot->ItemId);
  // False without a choice or for an item missing from the table; the lines then read 0.
  const bool known = t && HasChoice() && t->Item.IndexOf(id) != 0;
  // The lines change only with the piece and its values.
  const TShownPiece piece{known ? id : uint16_t{0}, EnhanceSlot->PlusLevel,
                          static_cast<uint8_t>(std::min<int32_t>(EnhanceSlot->ExtByteB, kTopLevel)),
                          EnhanceSlot->ExtByteC, EnhanceSlot->ExtWordB};
  // The texts are built again only when the item or one of its shown values changes; other frames
  // draw the kept strings.
  if (!(piece == attributesOf_)) {
    attributesOf_ = piece;
    gamedb::rStrItemAttr attr;
    if (known) gamedb::ItemAttrText(t->Item, id, piece.Refine, piece.Level, attr, piece.Adjust, piece.Crystal);
    for (size_t line = 0; line < std::size(kShownKinds); ++line) {
      std::string& value = attributeLines_[line];
      // A line stays 0 unless one of the item's two effects is of its kind and has a text. An
      // effect of kind 215 fills the third line; if both effects were of the same kind, the second
      // would win.
      value = "0";
      for (size_t i = 1; known && i <= 2; ++i)
        if (attr.EffectKinds[i] == kShownKinds[line] && !attr.EffectTexts[i].empty()) value = attr.EffectTexts[i];
    }
    bonusText_ = "+" + std::to_string(attr.StrengthenBonus);
  }
  int32_t y = at.Y + 260;
  for (const std::string& value : attributeLines_) {
    Text(at.X + 93, y, kWhite, value);
    // The bonus stands only beside lines that have a value, so a piece that raises one attribute
    // shows it once.
    if (value != "0") Text(at.X + 143, y, kYellow, bonusText_);
    y += 14;
  }
}

}  // namespace crafting
