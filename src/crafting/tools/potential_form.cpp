/*
 * Takes a choice of figure and pill to a request, and the server's answer back to the figure and
 * the window. Figures go by list position: 0 is the player, higher positions are partner numbers,
 * and the panel at a position holds the partner row that the request needs. PickRow loads the
 * chosen figure, OkClick settles the pill and its bag slot, and SendActivate checks again and
 * sends. No level changes on sending: RevPotential stores the new one and then tells the window,
 * if there is one. FramePass decides which OK button is visible, and OkClick takes that visibility
 * as its permission to act.
 */
#include "crafting/tools/potential_form.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "crafting/crafting_context.h"
#include "crafting/tools/bag_tool_slots.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/use_rules.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

constexpr int32_t kPotentialFormW = 268, kPotentialFormH = 512;
constexpr int32_t kLinesPerPage = 5, kCharWidth = 8;
constexpr uint8_t kPotentialFormPreviewAction = 49, kStillNpcAction = 11;
// Ten points round a ring, clockwise from the upper right to the upper left. The order matters, as
// the flames are indexed by potential level.
constexpr std::array<TPoint, 10> kMarks{{{185, 272},
                                         {213, 298},
                                         {226, 333},
                                         {213, 368},
                                         {185, 394},
                                         {143, 394},
                                         {114, 369},
                                         {102, 333},
                                         {114, 298},
                                         {143, 272}}};
constexpr uint8_t kHoverShade = 80, kChosenShade = 120;
constexpr char kAtTop[] = "角色潛能已激發至上限";

TPotentialForm* g_potentialForm = nullptr;

void Text(int32_t x, int32_t y, TColor colour, const std::string& big5) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, 400, 16, big5, nullptr, 0, 0);
}

int32_t Bonus(int32_t level) { return items::PotentialBonus(level); }

const gamedb::TGameTables* Tables() { return CraftingTables(); }

bool NpcKnown(int32_t npcId) {
  const gamedb::TGameTables* t = Tables();
  // Index 0 stands for "no record", and without tables every id counts as unknown.
  return t && npcId > 0 && t->Npc.IndexOf(npcId) != 0;
}

bool Mercenary(int32_t npcId) {
  const gamedb::TGameTables* t = Tables();
  // Without tables nobody counts as a mercenary, so the callers ask NpcKnown first.
  return t && t->Npc.Word116Of(npcId) != 0;
}

// The five ability words, in the order of the attributes 41..45 they feed.
std::array<int32_t, 6> Abilities(const actors::THuman& who) {
  // Entry 0 is a filler that lets the loops and AbilityBase run from 1 to 5. The fields are
  // deliberately not in the order of their numbers.
  return {0, who.Stat28, who.Stat29, who.Stat27, who.Stat33, who.Stat30};
}

// The positions of a page: 1..4 on page 1, 5 (p - 1) .. 5 p - 1 after.
std::pair<int32_t, int32_t> PagePositions(int32_t page) {
  // Page 1 has one position fewer because the player takes its first line. Page 2 gives 5 to 9 and
  // page 3 gives 10 to 14, so callers must also stop at kPartnerRows.
  if (page <= 1) return {1, 4};
  return {kLinesPerPage * (page - 1), kLinesPerPage * page - 1};
}

}  // namespace

TPotentialForm* PotentialForm() { return g_potentialForm; }

TPotentialForm::TPotentialForm() : Flames(kMarks) {
  Name = "TPotentialForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Potential_1", .W = kPotentialFormW, .H = kPotentialFormH});
  // Both buttons share one place and one action; they differ in which pill makes them visible.
  // FramePass shows at most one of them.
  for (widgets::TQo_FixedButton*& ok : OkButtons) {
    ok = widgets::PictureButton(this, "Btn_OK_2", 63, 483, 67, 25);
    ok->OnClick = [this] { OkClick(); };
    ok->Visible = 0;
  }
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 245, 23, 18, 18);
  LeaveButton = widgets::PictureButton(this, "Btn_Leave_1", 144, 483, 67, 25);
  for (widgets::TQo_FixedButton* b : {CloseButton, LeaveButton}) {
    b->OnClick = [this] { Hide(); };
    b->SetHint("[ESC]");
  }
  PrevButton = widgets::PictureButton(this, "Btn_ArrowL_1", 82, 235, 17, 27);
  PrevButton->OnClick = [this] { PrevPageClick(); };
  NextButton = widgets::PictureButton(this, "Btn_ArrowR_1", 175, 235, 17, 27);
  NextButton->OnClick = [this] { NextPageClick(); };
  // A panel's line is its position modulo 5, so positions 1 and 6 both lie at y 102. They do not
  // collide, since FillList shows the panels of one page at a time.
  for (int32_t n = 0; n <= 10; ++n) {
    auto* panel = new player::TWy_MiniPetInfo(this);
    panel->SetPos(20, 68 + 34 * (n % kLinesPerPage));
    panel->FigureOffset = {10, 2};
    panel->InfoOffset = {0, 0};
    panel->Visible = 0;
    RowPanels[static_cast<size_t>(n)] = panel;
  }
  RowList = new widgets::TWy_ImgListItem(this);
  // Row height 33 plus gap 1 makes the 34 pixel step of the panels; changing one without the other
  // would move the list rows off their panels.
  RowList->SetRowHeight(33);
  RowList->RowGap = 1;
  RowList->SetBounds(20, 67, 233, 198);
  RowList->HighlightColour = 0xF0CAA6;  // red 166, green 202, blue 240
  // The list's own fills are opaque and would hide the panels under it: the
  // window shades the rows itself (ShadeRows).
  RowList->HoverHighlight = 0;
  RowList->ShowChosen = 0;
  RowList->OnSelect = [this](int32_t line) { PickRow(line); };
  for (size_t k = 0; k < 2; ++k) {
    items::TNB_EquipImage* pill = MakePillImage(this, kPotentialPills[k], {k == 0 ? 20 : 60, 360});
    // The handler captures its own copy of the kind, as the loop counter is gone by the time of a
    // click.
    const auto kind = static_cast<uint8_t>(k + 1);
    pill->OnClick = [this, kind] { PillClick(kind); };
    PillImages[k] = pill;
  }
  Flames.LoadPictures();
  GreyOkPicture = widgets::LoadedPicture("btn_ok_gray");
  PillFrames[0] = widgets::LoadedPicture("Icon_ImageFrame");
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  Preview = std::make_unique<actors::THuman>(-2, db);
  // A second figure for the player's portrait in the list, so that drawing it does not overwrite
  // the chosen figure in Preview.
  figure_ = std::make_unique<actors::THuman>(-2, db);
  if (!g_potentialForm) g_potentialForm = this;
}

TPotentialForm::~TPotentialForm() {
  if (g_potentialForm == this) g_potentialForm = nullptr;
}

// Reset comes before FillList, and neither touches Page, so the window reopens on the page it was
// left on unless OpenFor sets another.
void TPotentialForm::Show() {
  widgets::TQo_Form::Show();
  Reset();
  FillList();
  Flames.Scatter();
}

void TPotentialForm::Reset() {
  PositionIds.fill(0);
  Flames.FlameFrame.fill(0);
  AbilityBase.fill(0);
  ShownPotential = ChosenPos = PillSlot = 0;
  PreviewOffsetY = 0;
  ActivateRequest.clear();
}

void TPotentialForm::SetPillKind(uint8_t kind) {
  PillKind = kind;
  // Another kind is stored but changes no picture, and it would index outside the two pills below.
  if (kind != 1 && kind != 2) return;
  ShowPill(*PillImages[0], kPotentialPills[kind - 1]);
}

void TPotentialForm::OpenFor(uint8_t pillKind, bool player, uint32_t npcId) {
  SetPillKind(pillKind);
  Show();
  SetVisible(0);
  // An NPC id that is not found gives 0, the same position as the player.
  const int32_t position = player ? 0 : PositionOf(npcId);
  const items::TPotentialStep at = items::PotentialStep(position);
  Page = at.Stage;
  Show();
  RowList->Chosen = at.Step;
  PickRow(at.Step);
}

void TPotentialForm::FillList() {
  // Dropping the choice takes the OK button away at the next FramePass. Preview, abilities and
  // ChosenPos stay with the earlier figure until a line is picked.
  RowList->Chosen = -1;
  for (player::TWy_MiniPetInfo* panel : RowPanels) panel->Visible = 0;
  RowList->Clear();
  std::array<bool, kLinesPerPage> lines{};
  if (Page == 1) {
    RowPanels[0]->Visible = 1;
    lines[0] = true;
  }
  player::TPlayer* p = CraftingPlayer();
  const auto [first, last] = PagePositions(Page);
  // A line left empty is picked to no partner.
  for (int32_t pos = first; pos <= last && pos <= player::kPartnerRows; ++pos)
    RowPanels[static_cast<size_t>(pos)]->PartnerRow = 0;
  // The rows are cleared in a loop of their own because this one can end early, and a line it did
  // not reach would keep the partner of an earlier filling. A missing partner or a mercenary
  // leaves a gap, while an unknown NPC ends the listing.
  for (int32_t pos = first; p && pos <= last && pos <= player::kPartnerRows; ++pos) {
    player::TWy_MiniPetInfo& panel = *RowPanels[static_cast<size_t>(pos)];
    const uint8_t row = p->FindPartnerByNo(static_cast<uint8_t>(pos));
    const actors::TFollowNpc* f = row ? p->PartnerFollower(row) : nullptr;
    if (!f) continue;
    if (!NpcKnown(f->Id)) break;
    if (Mercenary(f->Id)) continue;
    panel.PartnerRow = row;
    panel.Visible = 1;
    lines[static_cast<size_t>(pos % kLinesPerPage)] = true;
  }
  // One entry per line down to the last one listed: a list entry stays
  // beside its panel, and a line nobody holds gets one too.
  int32_t used = kLinesPerPage;
  while (used > 0 && !lines[static_cast<size_t>(used - 1)]) --used;
  for (int32_t line = 0; line < used; ++line) RowList->AddLine(" ");
}

int32_t TPotentialForm::PositionOf(uint32_t npcId) {
  PositionIds.fill(0);
  player::TPlayer* p = CraftingPlayer();
  if (!p) return 0;
  // The numbers as the list places them: a partner's line is its number's.
  for (int32_t number = 1; number <= player::kPartnerRows; ++number) {
    const uint8_t row = p->FindPartnerByNo(static_cast<uint8_t>(number));
    const actors::TFollowNpc* f = row ? p->PartnerFollower(row) : nullptr;
    if (!f) continue;
    // An unknown NPC ends the search with 0, even when the wanted partner has a lower number.
    if (!NpcKnown(f->Id)) return 0;
    if (Mercenary(f->Id)) continue;
    PositionIds[static_cast<size_t>(number)] = static_cast<uint32_t>(f->Id);
  }
  // Searched from the top, so of two partners with the same NPC id the higher number is found. Id
  // 0 is ruled out because it would match the blank entries.
  for (int32_t k = player::kPartnerRows; k >= 1; --k)
    if (npcId != 0 && PositionIds[static_cast<size_t>(k)] == npcId) return k;
  return 0;
}

void TPotentialForm::PickRow(int32_t line) {
  // Cleared before the tests, so a line that leads to no figure shows level 0 rather than the
  // level of the figure before.
  ShownPotential = 0;
  ActivateRequest.clear();
  const int64_t pos = (int64_t{Page} - 1) * kLinesPerPage + line;
  player::TPlayer* p = CraftingPlayer();
  if (!p || pos < 0 || pos > player::kPartnerRows) return;
  if (pos == 0) {
    Preview->Assign(*p);
    PreviewOffsetY = 0;
    // A transformed player keeps the changed figure; only its colour bytes
    // come from his own saved look.
    if (p->ShapeId != 0) {
      std::copy(p->ShapePattern.begin() + 3, p->ShapePattern.begin() + 9, Preview->LookPattern.begin() + 3);
    }
    Preview->SetAction(kPotentialFormPreviewAction);
    Preview->FrameNo = Preview->FrameCount = 0;
    Preview->Picked = 1;
    const std::array<int32_t, 6> ability = Abilities(*p);
    // The level's bonus is taken out of the ability so that DrawAbilities can write the two side
    // by side: 50 with a bonus of 6 shows as 44 and +6. When the level rises, only the bonus part
    // has to change.
    for (size_t i = 1; i <= 5; ++i) AbilityBase[i] = ability[i] - Bonus(p->PotentialStage);
    ShownPotential = p->PotentialStage;
    ChosenPos = 0;
    return;
  }
  // The row comes from the panel, not from the position, since a partner's number and row can
  // differ. With row 0 the list choice is dropped, which hides the OK button, while ChosenPos
  // still names the earlier figure.
  const uint8_t row = RowPanels[static_cast<size_t>(pos)]->PartnerRow;
  actors::TFollowNpc* f = row ? p->PartnerFollower(row) : nullptr;
  const gamedb::TGameTables* t = Tables();
  // The line of a number nobody holds offers nothing to send for.
  if (row == 0) RowList->Chosen = -1;
  if (!f || !t) return;
  Preview->Assign(*f);
  PreviewOffsetY = 0;
  const uint16_t record = t->Npc.IndexOf(f->Id);
  const gamedb::TTableFile& rows = t->Npc.Rows();
  // Without a table record both bytes count as 0, which takes the branch with the cap of 90.
  const uint8_t placing = record ? rows.U8(record, gamedb::NpcOffset::Byte56) : 0;
  const uint8_t tall = record ? rows.U8(record, gamedb::NpcOffset::Byte93) : 0;
  const int32_t h = Preview->NamePlateHeight;
  if (placing == 0 && (tall == 0 || tall == 1)) {
    // A figure higher than its cap is moved down by the excess: height 120 with cap 90 gives an
    // offset of 30. Placing 1 goes the other way, by a fifth of the height: 100 gives -20.
    const int32_t cap = tall == 0 ? 90 : 128;
    if (h > cap) PreviewOffsetY = h - cap;
  } else if (placing == 1) {
    PreviewOffsetY = -static_cast<int32_t>(std::nearbyint(h * 0.2));
  }
  const bool still = record && rows.U8(record, gamedb::NpcOffset::Byte89) != 0;
  Preview->SetAction(still ? kStillNpcAction : kPotentialFormPreviewAction);
  Preview->FrameNo = Preview->FrameCount = 0;
  const std::array<int32_t, 6> ability = Abilities(*f);
  for (size_t i = 1; i <= 5; ++i) AbilityBase[i] = ability[i] - Bonus(f->PotentialStage);
  ShownPotential = f->PotentialStage;
  ChosenPos = static_cast<uint8_t>(pos);
}

uint8_t TPotentialForm::TargetRow() const {
  // Read from the panel at each use. FillList resets the rows of the page it lists and leaves the
  // others, so a figure chosen on page 1 is still found after turning to page 2.
  return ChosenPos == 0 ? 0 : RowPanels[std::min<size_t>(ChosenPos, 10)]->PartnerRow;
}

// OK clears the press once it gets past its first test; a press with no OK
// in sight stays, so the next OK does not switch the pill either.
void TPotentialForm::PillClick(uint8_t kind) {
  PillIconPressed = 1;
  PillKind = kind;
  OkClick();
}

void TPotentialForm::OkClick() {
  // Returning here leaves the item's opened flag and the pill press as they are; both are cleared
  // further down.
  if (!OkButtons[0]->Visible && !OkButtons[1]->Visible) return;
  items::TItems* items = items::CurrentItems();
  player::TPlayer* p = CraftingPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!items || !p || !t) return;
  // A function rather than a value, because PillKind can change below and the pill must then be
  // looked up again.
  const auto pillOf = [this]() -> uint16_t {
    return PillKind == 1 || PillKind == 2 ? kPotentialPills[PillKind - 1] : uint16_t{0};
  };
  uint16_t pill = pillOf();
  uint8_t slot = pill ? FindPillSlot(pill) : 0;
  // A reference, so clearing it below changes the shared item state that FramePass also reads.
  uint8_t& opened = items->Things.ItemOpenedFlag;
  // With no pill of the current kind in the bag, the other kind is tried, and PillKind stays
  // switched. This is skipped after a click on a pill picture, where the kind was the player's own
  // choice, and while the opened flag is set.
  if (slot == 0 && PillIconPressed == 0 && opened == 0 && pill != 0) {
    PillKind = PillKind == 1 ? 2 : 1;
    pill = pillOf();
    slot = FindPillSlot(pill);
    if (slot == 0) return;
  }
  opened = 0;
  PillIconPressed = 0;
  // The slot must still hold that very pill, and a slot of 0 ends here when the switch was
  // skipped.
  if (slot == 0 || p->Bag[slot].ItemId != pill || t->Item.IndexOf(pill) == 0) return;
  if (ChosenPos > player::kPartnerRows) return;
  const uint8_t row = TargetRow();
  if (row == 0) {
    if (p->PotentialStage >= kTopLevel) return Notice(kAtTop, 2000);
  } else {
    const actors::TFollowNpc* f = p->PartnerFollower(row);
    if (!f || !NpcKnown(f->Id)) return;
    if (f->PotentialStage >= kTopLevel) return Notice(kAtTop, 2000);
  }
  // Handed over in a field: SendActivate reads PillSlot, PillKind and ChosenPos instead of taking
  // arguments.
  PillSlot = slot;
  SendActivate();
}

// Can be called without OkClick, so it tests the pill, the slot and the level again from the
// fields. The refusal of mercenaries is made here alone.
void TPotentialForm::SendActivate() {
  player::TPlayer* p = CraftingPlayer();
  const gamedb::TGameTables* t = Tables();
  const uint16_t pill = PillKind == 1 || PillKind == 2 ? kPotentialPills[PillKind - 1] : 0;
  if (!p || !t || pill == 0 || PillSlot < 1 || PillSlot > items::kBagSlots) return;
  if (p->Bag[PillSlot].ItemId != pill || t->Item.IndexOf(pill) == 0 || ChosenPos > player::kPartnerRows) return;
  const uint8_t row = TargetRow();
  if (row != 0) {
    const actors::TFollowNpc* f = row <= player::kPartnerRows ? p->PartnerFollower(row) : nullptr;
    if (!f || !NpcKnown(f->Id)) return;
    if (Mercenary(f->Id)) return Notice("傭兵不可使用該功能", 2000);
    if (f->PotentialStage > 9) return Notice(kAtTop, 2000);
  } else if (p->PotentialStage > 9) {
    return Notice(kAtTop, 2000);
  }
  // Slot first, then row, the same pair that is sent; row 0 means the player.
  ActivateRequest = {static_cast<char>(PillSlot), static_cast<char>(row)};
  try {
    net::SendPotentialRequest({PillSlot, row});
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("potential request not sent: ") + e.what());
  }
  ActivateRequest.clear();
}

// Stops at page 1. The list is filled again even when the page stays, so the choice is dropped in
// either case.
void TPotentialForm::PrevPageClick() {
  if (Page >= 2) --Page;
  FillList();
}

void TPotentialForm::NextPageClick() {
  // PageCount is the value of the last Paint, which works it out from the number of partners.
  if (Page < PageCount) ++Page;
  FillList();
}

// The level is the player's or the partner's whether the window is there
// or not; the window then shows it.
void RevPotential(const net::BodyReader& body) {
  const net::PotentialAnswer answer = net::PotentialAnswer::Decode(body);
  if (answer.Kind != net::PotentialAnswer::kLevel || answer.Member > player::kPartnerRows) return;
  // Refused before anything is stored, since the level later selects a flame and a bonus.
  if (answer.Level > kTopLevel) throw RangeFault("potential level " + std::to_string(answer.Level));
  player::TPlayer* p = CraftingPlayer();
  if (!p) return;
  actors::THuman* target = p;
  if (answer.Member != 0) {
    target = p->PartnerFollower(answer.Member);
    if (!target || !target->Present) throw RangeFault("potential of partner row " + std::to_string(answer.Member));
  }
  // Compared before the stored level is overwritten; afterwards the two would be equal.
  const bool rose = answer.Level > target->PotentialStage;
  target->PotentialStage = answer.Level;
  if (TPotentialForm* form = PotentialForm()) form->ShowNewPotential(answer.Member, answer.Level, rose);
}

void TPotentialForm::ShowNewPotential(uint8_t member, uint8_t level, bool rose) {
  if (member == 0) {
    // With a partner chosen, the player's new level changes nothing in the window and plays no
    // sound.
    if (ChosenPos != 0) return;
    ShownPotential = level;
  } else if (ChosenPos >= 1 && TargetRow() == member) {
    ShownPotential = level;
  }
  if (!rose) return;
  media::PlaySoundEffect("sound\\SEB0300.wav");
  // Starts the flame of the reached level from its first frame. Level 0 has no flame, hence the
  // lower bound.
  if (ShownPotential >= 1 && ShownPotential <= kTopLevel) Flames.FlameFrame[ShownPotential] = 0;
}

void TPotentialForm::Paint() {
  widgets::TQo_Form::Paint();
  // The player takes one of the five lines of page 1, so 4 partners still fit on one page and 5
  // need two. Without a player the earlier count stays.
  if (const player::TPlayer* p = CraftingPlayer()) PageCount = p->PartnerCount / kLinesPerPage + 1;
  const TPoint at = GetScreenPos();
  Text(at.X + 116, at.Y + 241, kWhite, std::to_string(Page) + " / " + std::to_string(PageCount));
}

void TPotentialForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  // A failure while drawing is logged and ends this pass alone; the next one starts afresh.
  try {
    // Both are hidden first and at most one comes back below, so a pass that reaches neither
    // branch leaves no OK to press.
    for (widgets::TQo_FixedButton* ok : OkButtons) ok->Visible = 0;
    const auto [first, second] = CountPills(kPotentialPills);
    PillImages[0]->Count = first;
    PillImages[1]->Count = second;
    PillImages[1]->Visible = second > 0 ? 1 : 0;
    media::TQo_CachePicDB* db = widgets::PictureDatabase();
    // The second frame shares the first one's picture; -1 keeps it from being drawn when there are
    // no pills of that kind.
    PillFrames[1] = second > 0 ? PillFrames[0] : -1;
    items::TItems* items = items::CurrentItems();
    const bool picked = RowList->Chosen >= 0;
    // An opened item uses up this pass: the flag is cleared and both OK buttons stay hidden until
    // the next one.
    if (items && items->Things.ItemOpenedFlag == 1) {
      items->Things.ItemOpenedFlag = 0;
    } else if (PillImages[0]->Visible) {
      // The first pill goes before the second: counts 3 and 2 show button 0, counts 0 and 2 show
      // button 1. Neither appears without a chosen line.
      if (first >= 1)
        OkButtons[0]->Visible = picked ? 1 : 0;
      else
        OkButtons[1]->Visible = second > 0 && picked ? 1 : 0;
    }
    // Runs once the buttons are settled and before ShadeRows, whose shade has to lie over the
    // panels.
    widgets::TQo_Form::FramePass(device);
    ShadeRows();
    if (!db) return;
    const TPoint at = GetScreenPos();
    if (PillFrames[1] >= 0) db->Draw(PillFrames[1], at.X + 58, at.Y + 359, 1, 0);
    if (PillFrames[0] >= 0) db->Draw(PillFrames[0], at.X + 18, at.Y + 359, 1, 0);
    // The grey picture means that both pills are missing. With pills but no chosen line, the place
    // stays empty.
    if (!OkButtons[0]->Visible && !OkButtons[1]->Visible && first == 0 && second == 0 && GreyOkPicture >= 0)
      db->Draw(GreyOkPicture, at.X + 63, at.Y + 483, 1, 0);
    // Preview is a copy made when the line was picked, so a level that rose since then has to be
    // handed to it.
    Preview->PotentialStage = ShownPotential;
    if (player::TPlayer* p = CraftingPlayer()) {
      if (Page == 1) {
        const TPoint panel = RowPanels[0]->GetScreenPos();
        DrawRowTexts(panel, p->Name, p->Level, p->PotentialStage);
        DrawPlayerPortrait(*figure_, *p, {panel.X + 16, panel.Y - 3});
      }
      // Every listed panel gets its texts, past a number nobody holds too.
      for (size_t pos = 1; pos <= 10; ++pos) {
        const player::TWy_MiniPetInfo& panel = *RowPanels[pos];
        // The partner is looked up again in each pass instead of keeping a pointer, as partners
        // can leave while the window is open.
        const actors::TFollowNpc* f =
            panel.Visible && panel.PartnerRow ? p->PartnerFollower(panel.PartnerRow) : nullptr;
        if (f) DrawRowTexts(panel.GetScreenPos(), f->Name, f->Level, f->PotentialStage);
      }
    }
    if (Preview->Id != 0) {
      Preview->ScreenX = at.X + 180;
      Preview->ScreenY = at.Y + 360 + PreviewOffsetY;
      Preview->DrawFigure(actors::TDrawArgs{});
    }
    Flames.Draw(*db, at, ShownPotential);
    DrawAbilities(at);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("potential window: ") + e.what());
  }
}

// The row under the pointer at level 80 and the chosen row at 120, both in
// the list's highlight colour over the panels they cover.
void TPotentialForm::ShadeRows() {
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (!t.Usable()) return;
  const auto shade = [&](int64_t row, uint8_t level) {
    // The row is counted from the top visible line and must lie both in view and within the
    // entries.
    if (row < 0 || row >= RowList->VisibleRows || RowList->TopIndex + row >= RowList->Count()) return;
    const TRect r = RowList->RowRect(static_cast<int32_t>(row), false);
    // The rectangle's right and bottom edges belong to the row, hence the + 1.
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, r.Left, r.Top, r.Right - r.Left + 1,
                           r.Bottom - r.Top + 1, media::ColorToARGB(level, RowList->HighlightColour), false);
  };
  shade(RowList->HoverRow, kHoverShade);
  // Chosen counts from the start of the list. Scrolled above the view, it gives a negative row,
  // which shade refuses.
  if (RowList->Chosen >= 0) shade(int64_t{RowList->Chosen} - RowList->TopIndex, kChosenShade);
}

// Name, level and "<potential>/10", the numbers ending at fixed points.
void TPotentialForm::DrawRowTexts(TPoint panel, const std::string& name, int32_t level, int32_t potential) {
  const int32_t x = panel.X + NameOffset.X, y = panel.Y + NameOffset.Y;
  const auto ending = [&](int32_t end, const std::string& text) {
    // Aligns to the right by counting 8 pixels per byte, which fits the plain digits and slash
    // passed here.
    Text(end - static_cast<int32_t>(text.size()) * kCharWidth, y, kWhite, text);
  };
  Text(x, y, kWhite, name);
  ending(x + 127, std::to_string(level));
  ending(x + 190, "/10");
  // "/10" is 24 pixels wide and starts at x + 166, so the level ends right there: a 7 starts at x
  // + 158.
  ending(x + 190 - 3 * kCharWidth, std::to_string(potential));
}

void TPotentialForm::DrawAbilities(TPoint at) {
  for (size_t i = 1; i <= 5; ++i) {
    const int32_t y = at.Y + 284 + 14 * static_cast<int32_t>(i - 1);
    Text(at.X + 50, y, kWhite, std::to_string(AbilityBase[i]));
    // The bonus follows ShownPotential and is the same for all five lines, so a new level shows
    // here without picking the figure again.
    Text(at.X + 76, y, kRed, "+" + std::to_string(Bonus(ShownPotential)));
  }
}

void RegisterPotentialHandlers(net::TFConnect& connect) { connect.RegisterReceiver(net::MsgItem, 238, RevPotential); }

}  // namespace crafting
