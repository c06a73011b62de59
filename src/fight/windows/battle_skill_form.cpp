/*
 * Runs the in-fight skill window: a tabbed list of what the current fighter can choose and a
 * shorter list of up to five recently used skills. A row's data is its skill number as decimal
 * text, which painting, picking and the hint read back from the list. Painting first rechecks the
 * visible rows through the Links callbacks, and a pick goes through the same callbacks to the
 * fight field and the battle bar. Used skills come in through NoteSkillUsed, which keeps separate
 * recent arrays for the player, the main partner and the mercenaries. LoadRecent has to run before
 * a recent list is filled, because the fill methods read those arrays.
 */
#include "fight/windows/battle_skill_form.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/windows/battle_main_form.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "player/fighting/fighter_reads.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// Values of TFightHum.Kind on which the window branches. A fighter of kind 32 copies another one,
// so its skills are found through OriginalOfClone.
constexpr uint8_t kBattleSkillFormPlayerKind = 1, kBattleSkillFormPartnerKind = 4, kBattleSkillFormMercenaryKind = 24,
                  kBattleSkillFormCloneKind = 32;
// Ids handled outside the normal table flow: 13708 is refused with a notice when picked, 10008 has
// a label without a cost, and 10008 and 60021 are offered on the last tab without being learned.
constexpr uint16_t kPassiveSkill = 13708, kBattleSkillFormCapture = 10008, kBattleSkillFormWait = 60021;
constexpr uint16_t kBattleSkillFormWeaponAttack = TWy_BattleSkillForm::kWeaponAttack;
// Compared with the Kind of a fighter's Statuses[3] and Statuses[4]; while either matches, Pick
// lets through a limited set of skills.
constexpr uint8_t kSealed = 178;
constexpr int32_t kRowHeight = 28;
constexpr TColor kBattleSkillFormLevelColour = 0xFFFF;
// Byte offset in the NPC row. The words are two bytes apart, so skill 1 is at 58 and skill 6 at
// 68.
constexpr size_t kBattleSkillFormNpcSkillWords = 58;  // six skill words from here

// Set by the constructor and cleared by the destructor; this pointer does not own the window.
TWy_BattleSkillForm* g_window = nullptr;

std::string BattleSkillFormBig5(const char* utf8) { return base::Big5Text(utf8); }
void BattleSkillFormNotice(const char* utf8, int32_t ms) {
  widgets::NoticeBoxes().ShowText(BattleSkillFormBig5(utf8), ms);
}

// These seven ids count as one skill: one label, level 1, and one place in a recent list.
bool IsBasicAttack(int32_t skill) { return skill >= 10001 && skill <= 10007; }
// With 10003 and 10001 this is true, so using either does not add a second basic attack to the
// recent entries.
bool SameSkill(int32_t a, int32_t b) { return a == b || (IsBasicAttack(a) && IsBasicAttack(b)); }
// Which of these ids applies depends on the player's role. The window swaps them for kWeaponAttack
// when it remembers or checks a skill, and RoleAttack turns that back into the real id.
bool IsDefaultAttack(int32_t skill) { return skill >= 65501 && skill <= 65513; }
bool SkillKnown(uint16_t skill) { return SkillRow(skill) != 0; }

// Null without a fight manager, or when its local player is not a TPlayer; callers have to test
// it.
player::TPlayer* BattleSkillFormLocalTPlayer() {
  TFightManage* manager = FightManage();
  return manager ? dynamic_cast<player::TPlayer*>(manager->LocalPlayer()) : nullptr;
}

// The player's role's default attack id (65501..65513; 0 unknown).
uint16_t RoleAttack() {
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  return p ? gamedb::DefaultAttackSkillId(p->BodyKind, static_cast<uint8_t>(p->LookNo)) : 0;
}

// Row 0 is a valid "no partner" argument: it gives null, as do rows past kPartnerRows, empty
// places and followers that are not Present.
const actors::TFollowNpc* Partner(const player::TPlayer& p, int32_t row) {
  if (row < 1 || row > player::kPartnerRows) return nullptr;
  const actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
  return f && f->Present ? f : nullptr;
}

// The caller keeps k within 1..6, as it is not checked here. An NPC missing from the table gives
// 0, the same as an empty skill word.
uint16_t NpcSkill(int32_t npcId, int32_t k) {
  const uint16_t row = NpcRow(npcId);
  return row ? Tables()->Npc.Rows().U16(row, static_cast<uint16_t>(kBattleSkillFormNpcSkillWords + 2 * (k - 1))) : 0;
}

// Slot 1..6 of the skill among the NPC's six; 0 none.
int32_t NpcSkillSlot(int32_t npcId, uint16_t skill) {
  // Without this floor, skill 0 would match the first empty word and be reported as a skill the
  // NPC has.
  if (skill <= 10000) return 0;
  for (int32_t k = 1; k <= 6; ++k)
    if (NpcSkill(npcId, k) == skill) return k;
  return 0;
}

// Returns the partner row stored in the line-up, not the place: if Lineup[2] is 5 and partner 5
// has this id, the result is 5. A partner that is not lined up gives 0.
int32_t BattleSkillFormLineupRowOf(const player::TPlayer& p, int32_t npcId) {
  for (size_t place = 1; place < p.Lineup.size(); ++place) {
    const actors::TFollowNpc* f = Partner(p, p.Lineup[place]);
    if (f && f->Id == npcId) return p.Lineup[place];
  }
  return 0;
}

// The player's Skills array is indexed by the skill table's key word, not by the skill id. A key
// of 0 or one past the array means not learned, level 0.
int32_t LearnedLevel(const player::TPlayer& p, uint16_t skill) {
  const uint16_t key = SkillWord(skill, SkillOff::Key);
  return key >= 1 && key < p.Skills.size() ? p.Skills[key].Level : 0;
}

// The label: the name part and the cost part right-aligned to a width.
std::string Label(uint16_t skill, uint16_t maxSp) {
  const gamedb::TGameTables* t = Tables();
  // The clamp keeps the padding well inside the 64-byte buffer, and a negative width becomes 0, so
  // an overlong name is followed directly by its cost.
  const auto pad = [](const std::string& text, int32_t width) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*s", std::clamp(width, 0, 40), text.c_str());
    return std::string(buffer);
  };
  if (IsBasicAttack(skill)) return BattleSkillFormBig5("普通攻擊") + pad("", 13);
  const std::string name =
      t ? t->Skill.NameOf(skill == kBattleSkillFormWeaponAttack ? RoleAttack() : skill) : std::string();
  // The width counts bytes, and a Chinese character takes two in Big5. A name of four characters
  // is 8 bytes, leaving 13 for the cost, which makes 21 in total, the same as the basic attack's 8
  // bytes and 13 blanks.
  const int32_t width = 21 - static_cast<int32_t>(name.size());
  if (skill == kBattleSkillFormCapture) return BattleSkillFormBig5("捕捉") + pad("", width);
  if (skill == kBattleSkillFormWeaponAttack)
    return name + pad(std::to_string(SkillWord(RoleAttack(), SkillOff::FixedCost)) + " sp", width);
  // A non-zero CostPercent byte makes the cost depend on the fighter's maximum SP; otherwise the
  // fixed word is shown as it is.
  const uint16_t cost = SkillByte(skill, SkillOff::CostPercent) && t ? t->Skill.CostOf(skill, maxSp)
                                                                     : SkillWord(skill, SkillOff::FixedCost);
  return name + pad(std::to_string(cost) + " SP", width);
}

// Builds the picture name from the skill's Word100: a value of 25 gives Icon_sk25s, or
// Icon_sk25s_g when grey. The weapon attack borrows the icon of the role's own attack.
std::string IconName(uint16_t skill, bool grey) {
  const uint16_t shown = skill == TWy_BattleSkillForm::kWeaponAttack ? RoleAttack() : skill;
  return "Icon_sk" + std::to_string(SkillWord(shown, SkillOff::Word100)) + "s" + (grey ? "_g" : "");
}

// Reads the skill number back from the row's text. std::stoi throws on empty or non-numeric text,
// which becomes 0 here, so a damaged row cannot break the frame.
int32_t Key(const widgets::TWy_ImgListItem& list, int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(list.ItemData.size())) return 0;
  try {
    return std::stoi(list.ItemData[static_cast<size_t>(row)]);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Null until a window has been constructed and again after it is destroyed.
TWy_BattleSkillForm* BattleSkillWindow() { return g_window; }

TWy_BattleSkillForm::TWy_BattleSkillForm() {
  Name = "TWy_BattleSkillForm";
  SetPicture("Form_BattleSkill_1", (800 - kWidth) / 2, (600 - kHeight) / 2, kWidth, kHeight, 0, 0, 0, 0, 0);
  // Must come before the lists are made, since the list helper below copies ForbidPic into their
  // CheckPicture.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) ForbidPic = db->GetPicIndex("Icon_Forbid_2");
  ArrowUp = widgets::PictureButton(this, "Btn_ArrowUp_BS", 14, 399, 75, 25);
  ArrowUp->Tag = 1;
  ArrowUp->SetHint(BattleSkillFormBig5("上一頁"));
  ArrowUp->OnClick = [this] { PageUpClick(); };
  ArrowDown = widgets::PictureButton(this, "Btn_ArrowDn_BS", 154, 399, 75, 25);
  ArrowDown->Tag = 2;
  ArrowDown->SetHint(BattleSkillFormBig5("下一頁"));
  ArrowDown->OnClick = [this] { PageDownClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 77, 412, 88, 25);
  CloseSmall = widgets::PictureButton(this, "Btn_Close_s_1", 216, 23, 21, 17);
  // Both close buttons carry tag 3, which ButtonClick answers by hiding the window.
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmall}) {
    b->Tag = 3;
    b->OnClickTag = [this](int32_t tag) { ButtonClick(tag); };
  }
  static constexpr const char* kTabPictures[] = {"", "Btn_SkillIcon_7", "Btn_SkillIcon_1", "Btn_SkillIcon_2",
                                                 "Btn_SkillIcon_3"};
  // Index 0 is a filler so that tabs count from 1. Tab 1 shows everything and tabs 2..4 show
  // categories 1..3; the buttons stand 42 apart, at x 18, 60, 102 and 144.
  for (int32_t t = 1; t <= 4; ++t) {
    TabButtons[static_cast<size_t>(t)] = widgets::PictureButton(this, kTabPictures[t], 18 + 42 * (t - 1), 182, 42, 22);
    TabButtons[static_cast<size_t>(t)]->OnClick = [this, t] {
      if (t == 1)
        ShowAllTab();
      else
        ShowCategoryTab(static_cast<uint8_t>(t - 1));
    };
  }
  // Shared set-up of the two lists; they differ in bounds and row gap, and the gap also enters the
  // hint's position in DrawHint.
  const auto list = [this](int32_t x, int32_t y, int32_t w, int32_t h, int32_t gap) {
    auto* l = new widgets::TWy_ImgListItem(this);
    l->HighlightColour = 0xF0CAA6;
    l->RowGap = gap;
    l->SetRowHeight(kRowHeight);
    l->SetBounds(x, y, w, h);
    l->CheckPicture = ForbidPic;
    return l;
  };
  RecentList = list(18, 67, 206, 115, 1);
  RecentList->OnClickItem = [this](int32_t row) { PickFromRecent(row); };
  SkillList = list(18, 210, 208, 200, 4);
  SkillList->OnClickItem = [this](int32_t row) { PickFromList(row); };
  for (widgets::TWy_ImgListItem* l : {RecentList, SkillList}) {
    // The item's own picture can be dragged but is not drawn, because the row already shows the
    // icon in a picture cell. Pressing the mouse installs the drop handler before a drag can end.
    l->DragPictures = 1;
    l->ShowPictures = 0;
    l->OnMouseDown = [this] { ArmSkillDrag(); };
  }
  g_window = this;
}

TWy_BattleSkillForm::~TWy_BattleSkillForm() {
  // The test keeps an older window's destruction from clearing the pointer to a newer one.
  if (g_window == this) g_window = nullptr;
}

TFightField* TWy_BattleSkillForm::Field() const {
  const TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

// The fighter now being commanded, or null outside a fight. Nearly every method here starts from
// it, so the window's content follows the field's turn.
TFightHum* TWy_BattleSkillForm::Current() const {
  TFightField* field = Field();
  return field ? field->CurrentFighter() : nullptr;
}

// Gives the fighter whose skills count: a clone is replaced by its original, others stand for
// themselves. Null when there is no current fighter or the original's slot is outside 1..100.
TFightHum* TWy_BattleSkillForm::Checking() const {
  TFightHum* f = Current();
  if (!f || f->Kind != kBattleSkillFormCloneKind) return f;
  TFightField* field = Field();
  const uint8_t original = field->OriginalOfClone(f->Slot);
  return original >= 1 && original <= 100 ? field->Fighter(original) : nullptr;
}

// Forgets the recent skills and scroll positions in memory and empties both lists. StoreRecent is
// not called here.
void TWy_BattleSkillForm::Reset() {
  RecentList->Clear();
  SkillList->Clear();
  PlayerRecent.fill(0);
  PartnerRecent.fill(0);
  MercenaryRecords.fill({});
  PlayerTopRow = PartnerTopRow = 0;
  PlayerModeByte = PartnerModeByte = 0;
}

void TWy_BattleSkillForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

// Everything is filled before the base Show, so the window appears with its rows ready. It reopens
// on the first tab whichever was used last.
void TWy_BattleSkillForm::Show() {
  SelectTab(1);
  LoadRecent();
  FillAllSkills();
  FillRecentByKind();
  widgets::TQo_FixedForm::Show();
}

// Without a current fighter, or for another kind, the recent list keeps the rows it had.
void TWy_BattleSkillForm::FillRecentByKind() {
  const TFightHum* f = Current();
  if (!f) return;
  switch (f->Kind) {
    case kBattleSkillFormPlayerKind:
      FillPlayerRecent();
      break;
    case kBattleSkillFormPartnerKind:
      FillPartnerRecent();
      break;
    case kBattleSkillFormMercenaryKind:
      FillMercenaryRecent(f->Id);
      break;
    case kBattleSkillFormCloneKind:
      FillCloneRecent(f->Slot);
      break;
    default:
      break;
  }
}

// The skill decides label and icon, while the key is what a click or a check reads back. They can
// differ: a recent entry may show as the basic attack and still keep its stored number. A position
// outside 0..Count appends the row.
void TWy_BattleSkillForm::AddSkillRow(widgets::TWy_ImgListItem& list, uint16_t skill, int32_t level, int32_t key,
                                      int32_t at) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TFightHum* f = Current();
  const std::string data = std::to_string(key);
  if (at < 0 || at > list.Count()) at = list.Count();
  // The item's own picture is what a drag out of the list carries; the row
  // draws the icon itself.
  list.InsertLine(" ", at, IconName(skill, false), data);
  widgets::TImgListRow row;
  widgets::InitListRow(row);
  widgets::TImgListPicCell& pic = row.PicCells[1];
  pic.Picture = db ? db->GetPicIndex(IconName(skill, false)) : -1;
  pic.PicWidth = pic.AreaWidth = db ? db->GetPicWidth(pic.Picture) : 0;
  pic.PicHeight = pic.AreaHeight = db ? db->GetPicHeight(pic.Picture) : 0;
  pic.HAlign = pic.VAlign = 3;
  widgets::TImgListTextCell& label = row.TextCells[1];
  // The fighter's maximum SP feeds the percentage costs; with no current fighter they are worked
  // out from 0.
  label.Text = Label(skill, f ? f->MaxSp : 0);
  label.OffsetX = 10, label.Width = 214, label.Height = 30;
  label.HAlign = label.VAlign = 3;
  widgets::TImgListTextCell& lv = row.TextCells[2];
  lv.Text = std::to_string(level);
  lv.OffsetY = 13, lv.Width = 20, lv.Height = 13;
  lv.HAlign = 1, lv.VAlign = 3;
  lv.Colour = kBattleSkillFormLevelColour;
  // Puts the cells on the line inserted above, hence the same position for both calls.
  list.SetRow(row, at);
}

// Lists the skills that come from worn items, for the fighter in the slot. Row 0 stands for the
// player himself, any other row for one of his partners, and it selects both the equipment read
// and the learned skills compared.
void TWy_BattleSkillForm::AddEquipSkills(int32_t slot) {
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  TFightField* field = Field();
  const TFightHum* f = field ? field->Fighter(slot) : nullptr;
  const gamedb::TGameTables* t = Tables();
  if (!p || !f || !t) return;
  int32_t row = 0;
  if (f->Kind == kBattleSkillFormPartnerKind)
    row = p->MainPartnerRow;
  else if (f->Kind == kBattleSkillFormMercenaryKind)
    row = f->MercenaryRow;
  else if (f->Kind == kBattleSkillFormCloneKind) {
    const TFightHum* original = Checking();
    row = original && original->MercenaryRow ? original->MercenaryRow : p->MainPartnerRow;
  }
  const actors::THuman* wearer = row == 0 ? static_cast<const actors::THuman*>(p) : Partner(*p, row);
  if (!wearer) return;
  // A skill the wearer has already learned is skipped, because the fill methods list it themselves
  // with its learned level and it would otherwise show twice.
  const auto add = [&](uint16_t itemId) {
    if (itemId == 0) return;
    const uint16_t skill = t->Item.SkillOf(itemId);
    if (skill == 0 || !SkillKnown(skill)) return;
    if (row == 0 && LearnedLevel(*p, skill) > 0) return;
    if (row != 0) {
      const int32_t k = NpcSkillSlot(wearer->Id, skill);
      if (k != 0 && Partner(*p, row)->Skills[static_cast<size_t>(k)].Level > 0) return;
    }
    // An equipment skill has no learned level, so the table's byte is shown, or 1 when that is 0.
    const uint8_t level = SkillByte(skill, SkillOff::Byte105);
    AddSkillRow(*SkillList, skill, level ? level : 1, skill);
  };
  // Equipment places count from 1; index 0 is not read.
  for (size_t s = 1; s < wearer->MainEquip.size(); ++s) add(wearer->MainEquip[s].ItemId);
  for (size_t s = 1; s < wearer->ExtraEquip.size(); ++s) add(wearer->ExtraEquip[s].ItemId);
}

// Builds the first tab: the basic attack, then equipment skills, then learned ones. The basic
// attack goes in before the null checks, so the list has that row even when no fighter is current.
void TWy_BattleSkillForm::FillAllSkills() {
  SkillList->Clear();
  AddSkillRow(*SkillList, kBasicAttack, 1, kBasicAttack);
  TFightHum* f = Current();
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!f || !p || !t) return;
  AddEquipSkills(f->Slot);
  // For a clone the learned skills are those of its original, while f stays the clone.
  TFightHum* shown = f;
  if (f->Kind == kBattleSkillFormCloneKind) {
    shown = Checking();
    if (!shown) return;
    // Writes to the fighter on the field, not just to the window: the clone takes over its
    // original's partner row, which later lookups by MercenaryRow use.
    if (shown->MercenaryRow) f->MercenaryRow = shown->MercenaryRow;
  }
  // Pairs the NPC table's skill k with the partner's own level at the same index k, and lists it
  // when that level is above 0. The scroll position is restored last, once the rows exist; the
  // main partner and the mercenaries share one position.
  const auto partnerSkills = [&](int32_t npcId, int32_t row) {
    const actors::TFollowNpc* partner = Partner(*p, row);
    if (!partner || NpcRow(npcId) == 0) return;
    for (int32_t k = 1; k <= 6; ++k) {
      const uint16_t skill = NpcSkill(npcId, k);
      const uint8_t level = partner->Skills[static_cast<size_t>(k)].Level;
      if (skill != 0 && level > 0 && SkillKnown(skill)) AddSkillRow(*SkillList, skill, level, skill);
    }
    SkillList->SetTopIndex(PartnerTopRow);
  };
  switch (shown->Kind) {
    case kBattleSkillFormPlayerKind:
      // The loop runs over skill keys, which index the player's levels; MappedIndexOf turns a key
      // into the skill id that the rows carry.
      for (uint16_t key = 1; key <= gamedb::kSkillKeyLimit && key < p->Skills.size(); ++key) {
        if (p->Skills[key].Level == 0) continue;
        const uint16_t skill = t->Skill.MappedIndexOf(key);
        if (t->Skill.HasKeyAndByte21In1To7(skill)) AddSkillRow(*SkillList, skill, p->Skills[key].Level, skill);
      }
      SkillList->SetTopIndex(PlayerTopRow);
      break;
    case kBattleSkillFormMercenaryKind:
      partnerSkills(shown->Id, shown->MercenaryRow);
      break;
    case kBattleSkillFormPartnerKind: {
      // The main partner is taken from the player's own row, not from the fighter's id.
      const actors::TFollowNpc* main = Partner(*p, p->MainPartnerRow);
      if (main) partnerSkills(main->Id, p->MainPartnerRow);
      break;
    }
    default:
      break;
  }
}

// Fills the list for category 1..3, the tab number less one. The scroll positions saved for the
// first tab are not applied here.
void TWy_BattleSkillForm::FillCategory(uint8_t category) {
  SkillList->Clear();
  const TFightHum* f = Current();
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!f || !p || !t) return;
  // These ids belong to category 3 whatever their kind byte says, and are kept out of the player's
  // other two categories.
  static constexpr uint16_t kThirdTab[] = {17019, 15222, 15225, 25067, 15166};
  const auto inThird = [](uint8_t kind) {
    return (kind >= 3 && kind <= 9) || kind == 12 || (kind >= 14 && kind <= 16) || (kind >= 18 && kind <= 21);
  };
  const bool player = f->Kind == kBattleSkillFormPlayerKind;
  int32_t row = 0;
  // A fighter other than the player is matched to a partner by id. If none matches, the list stays
  // empty, and the code further down can rely on a valid partner row.
  if (!player) {
    for (uint8_t n = 1; n <= player::kPartnerRows && row == 0; ++n) {
      const uint8_t r = p->FindPartnerByNo(n);
      const actors::TFollowNpc* partner = Partner(*p, r);
      if (partner && partner->Id == f->Id) row = r;
    }
    if (row == 0) return;
  }
  // These two rows need no learned skill, so they are added before the skills are looked at.
  if (category == 3) {
    AddSkillRow(*SkillList, kBattleSkillFormWait, 1, kBattleSkillFormWait);
    AddSkillRow(*SkillList, kBattleSkillFormCapture, 1, kBattleSkillFormCapture);
  }
  if (category == 1) AddEquipSkills(f->Slot);
  if (player) {
    for (uint16_t key = 1; key <= gamedb::kSkillKeyLimit && key < p->Skills.size(); ++key) {
      if (p->Skills[key].Level == 0) continue;
      uint16_t skill = t->Skill.MappedIndexOf(key);
      if (skill == 0) continue;
      // The role's own attack has the kind byte that sorts it into a category. Its id then becomes
      // the row's key, which Pick and RefreshUsable turn back into kWeaponAttack.
      if (skill == kWeaponAttack) skill = RoleAttack();
      const uint8_t kind = t->Skill.Byte29Of(skill);
      const bool listed = std::find(std::begin(kThirdTab), std::end(kThirdTab), skill) != std::end(kThirdTab);
      // Kind 24 shows in both category 1 and category 2. Kind 2 shows in 2 alone and kind 5 in 3
      // alone, while 17019 goes to 3 even if its kind were 1.
      const bool take = category == 3 ? (listed || inThird(kind)) : !listed && (kind == 24 || kind == category);
      if (take) AddSkillRow(*SkillList, skill, p->Skills[key].Level, skill);
    }
    return;
  }
  // The row was found through Partner above, so the pointer is not null here.
  const actors::TFollowNpc& partner = *Partner(*p, row);
  for (int32_t k = 1; k <= 6; ++k) {
    const uint16_t skill = NpcSkill(partner.Id, k);
    if (skill == 0 || !SkillKnown(skill)) continue;
    const uint8_t kind = t->Skill.Byte29Of(skill);
    const uint8_t level = partner.Skills[static_cast<size_t>(k)].Level;
    // Narrower than the player's category 3: kinds 12, 20 and 21 are not taken for partners, nor
    // is there a list of fixed ids.
    const bool take = category == 3
                          ? ((kind >= 3 && kind <= 9) || (kind >= 14 && kind <= 16) || kind == 18 || kind == 19)
                          : kind == category && level > 0;
    if (take) AddSkillRow(*SkillList, skill, level, skill);
  }
}

// Entries are packed from index 1, so the first 0 ends the list. Entry i goes to row i - 1, newest
// on top.
void TWy_BattleSkillForm::FillPlayerRecent() {
  RecentList->Clear();
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  if (!p) return;
  for (int32_t i = 1; i <= 5 && PlayerRecent[static_cast<size_t>(i)] != 0; ++i) {
    const int32_t stored = PlayerRecent[static_cast<size_t>(i)];
    const uint16_t skill = IsBasicAttack(stored) ? kBasicAttack : static_cast<uint16_t>(stored);
    int32_t level = IsBasicAttack(skill) ? 1 : LearnedLevel(*p, skill);
    // A level given by equipment replaces the learned one, even when it is lower; row 0 means the
    // player himself.
    if (!IsBasicAttack(skill))
      if (const uint8_t equip = player::EquipSkillLevel(*p, 0, skill); equip != 0) level = equip;
    AddSkillRow(*RecentList, skill, level, stored, i - 1);
  }
}

// Unlike the player's list, an empty entry is skipped and does not end the fill.
void TWy_BattleSkillForm::FillPartnerRecent() {
  RecentList->Clear();
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  const actors::TFollowNpc* main = p ? Partner(*p, p->MainPartnerRow) : nullptr;
  if (!main) return;
  for (int32_t i = 1; i <= 5; ++i) {
    const int32_t stored = PartnerRecent[static_cast<size_t>(i)];
    if (stored == 0) continue;
    const uint16_t skill = static_cast<uint16_t>(stored);
    const int32_t k = NpcSkillSlot(main->Id, skill);
    const uint8_t equip = player::EquipSkillLevel(*p, p->MainPartnerRow, skill);
    // Stops at the first skill the partner no longer has, neither among its six, nor basic, nor
    // from equipment. If that is entry 3, entries 4 and 5 are not shown either.
    if (k == 0 && !IsBasicAttack(skill) && equip == 0) return;
    int32_t level = IsBasicAttack(skill) ? 1 : k ? main->Skills[static_cast<size_t>(k)].Level : 0;
    if (equip != 0) level = equip;
    AddSkillRow(*RecentList, IsBasicAttack(skill) ? kBasicAttack : skill, level, stored);
  }
}

// The NPC must be known and in the line-up; otherwise the method returns before Clear and the old
// rows stay.
void TWy_BattleSkillForm::FillMercenaryRecent(int32_t npcId) {
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  if (!p || NpcRow(npcId) == 0) return;
  const int32_t row = BattleSkillFormLineupRowOf(*p, npcId);
  if (row == 0) return;
  // May reserve a record for this NPC, so even filling the list can change MercenaryRecords. A
  // result of 0 leaves the list empty.
  const int32_t r = MercenaryRecordOf(npcId);
  RecentList->Clear();
  if (r == 0) return;
  const actors::TFollowNpc& partner = *Partner(*p, row);
  for (int32_t i = 1; i <= 5; ++i) {
    const int32_t stored = MercenaryRecords[static_cast<size_t>(r)].Skills[static_cast<size_t>(i)];
    if (stored == 0) return;
    const uint16_t skill = static_cast<uint16_t>(stored);
    const int32_t k = NpcSkillSlot(npcId, skill);
    const uint8_t equip = player::EquipSkillLevel(*p, static_cast<uint8_t>(row), skill);
    if (k == 0 && !IsBasicAttack(skill) && equip == 0) return;
    int32_t level = IsBasicAttack(skill) ? 1 : k ? partner.Skills[static_cast<size_t>(k)].Level : 0;
    if (equip != 0) level = equip;
    AddSkillRow(*RecentList, IsBasicAttack(skill) ? kBasicAttack : skill, level, stored);
  }
}

// Shows the recent skills of the fighter that the clone copies, chosen by the original's kind; a
// clone has no recent entries of its own.
void TWy_BattleSkillForm::FillCloneRecent(int32_t slot) {
  TFightField* field = Field();
  if (!field) return;
  const uint8_t original = field->OriginalOfClone(slot);
  const TFightHum* f = original >= 1 && original <= 100 ? field->Fighter(original) : nullptr;
  if (!f) return;
  if (f->Kind == kBattleSkillFormPlayerKind)
    FillPlayerRecent();
  else if (f->Kind == kBattleSkillFormPartnerKind)
    FillPartnerRecent();
  else if (f->Kind == kBattleSkillFormMercenaryKind)
    FillMercenaryRecent(f->Id);
}

// Not a pure lookup: an NPC without a record is given the first empty one, whose NpcId is set at
// once. Records count from 1, and callers must handle 0.
int32_t TWy_BattleSkillForm::MercenaryRecordOf(int32_t npcId) {
  for (int32_t r = 1; r <= 10; ++r)
    if (MercenaryRecords[static_cast<size_t>(r)].NpcId == npcId) return r;
  for (int32_t r = 1; r <= 10; ++r)
    if (MercenaryRecords[static_cast<size_t>(r)].NpcId == 0) {
      MercenaryRecords[static_cast<size_t>(r)].NpcId = npcId;
      return r;
    }
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  for (int32_t r = 1; r <= 10 && p; ++r) {
    const int32_t id = MercenaryRecords[static_cast<size_t>(r)].NpcId;
    if (BattleSkillFormLineupRowOf(*p, id) != 0) {
      ClearMercenaryRecord(id);
      return r;
    }
  }
  return 0;
}

// Resets the whole record, so the skills go together with the id.
void TWy_BattleSkillForm::ClearMercenaryRecord(int32_t npcId) {
  for (TMercenaryRecord& r : MercenaryRecords)
    if (r.NpcId == npcId) r = {};
}

// Reads without reserving a record, unlike MercenaryRecordOf. A bad index, an unknown NPC and an
// empty entry alike give the basic attack, so the result can be used as a command directly.
uint16_t TWy_BattleSkillForm::MercenarySkillOfSlot(int32_t npcId, int32_t index) const {
  if (index < 1 || index > 5) return kBasicAttack;
  for (int32_t r = 1; r <= 10; ++r)
    if (MercenaryRecords[static_cast<size_t>(r)].NpcId == npcId) {
      const int32_t skill = MercenaryRecords[static_cast<size_t>(r)].Skills[static_cast<size_t>(index)];
      return skill ? static_cast<uint16_t>(skill) : kBasicAttack;
    }
  return kBasicAttack;
}

// Gives the recent skill at index 1..5 for a quick choice. It also refills both lists, and does so
// before the index is checked, so callers get refreshed rows even when the answer is the basic
// attack.
uint16_t TWy_BattleSkillForm::SkillOfSlot(uint8_t kind, int32_t npcId, int32_t index) {
  LoadRecent();
  FillAllSkills();
  if (index < 1 || index > 5) return kBasicAttack;
  int32_t skill = 0;
  switch (kind) {
    case kBattleSkillFormPlayerKind:
      FillPlayerRecent();
      skill = PlayerRecent[static_cast<size_t>(index)];
      break;
    case kBattleSkillFormPartnerKind:
      FillPartnerRecent();
      skill = PartnerRecent[static_cast<size_t>(index)];
      break;
    case kBattleSkillFormMercenaryKind:
      FillMercenaryRecent(npcId);
      skill = MercenarySkillOfSlot(npcId, index);
      break;
    default:
      break;
  }
  return skill ? static_cast<uint16_t>(skill) : kBasicAttack;
}

// Moves a used skill to the front of its owner's recent entries. The data is loaded first, so that
// the change is made to the stored order and not to an empty array.
void TWy_BattleSkillForm::NoteSkillUsed(uint16_t skillId, int32_t slot) {
  LoadRecent();
  FillAllSkills();
  FillRecentByKind();
  int32_t skill = IsBasicAttack(skillId) ? kBasicAttack : skillId;
  TFightField* field = Field();
  player::TPlayer* p = BattleSkillFormLocalTPlayer();
  const TFightHum* f = field ? field->Fighter(slot) : nullptr;
  if (!f || !p || slot < 1) return;
  // Counts the player's own character, and partners or mercenaries whose OwnerId is his; other
  // players' fighters leave the recent entries alone.
  const bool own = (f->Kind == kBattleSkillFormPlayerKind && f->Id == p->Id) ||
                   ((f->Kind == kBattleSkillFormPartnerKind || f->Kind == kBattleSkillFormMercenaryKind) &&
                    f->OwnerId == static_cast<uint32_t>(p->Id));
  if (!own || !SkillKnown(static_cast<uint16_t>(skill))) return;
  // Done after SkillKnown, which was asked about the real id. Storing the common id keeps the
  // entry valid whichever role attack applies.
  if (IsDefaultAttack(skill)) skill = kWeaponAttack;
  std::array<int32_t, 6>* list = nullptr;
  const uint16_t s16 = static_cast<uint16_t>(skill);
  if (f->Kind == kBattleSkillFormPlayerKind) {
    const gamedb::TGameTables* t = Tables();
    // A skill the player has from equipment alone is not remembered.
    if (t && !t->Skill.HasKeyAndByte21In1To7(s16) && !IsBasicAttack(skill) && player::EquipSkillLevel(*p, 0, s16) != 0)
      return;
    list = &PlayerRecent;
  } else if (f->Kind == kBattleSkillFormPartnerKind) {
    const actors::TFollowNpc* main = Partner(*p, p->MainPartnerRow);
    if (!main || NpcRow(main->Id) == 0) return;
    if (!NpcSkillSlot(main->Id, s16) && !IsBasicAttack(skill) && !player::EquipSkillLevel(*p, p->MainPartnerRow, s16))
      return;
    // For the main partner these ids are also remembered as the basic attack. The check above
    // still used the original id, so the partner must have the skill first.
    if ((skill >= 10002 && skill <= 10007) || (skill >= 10018 && skill <= 10020) || skill == 10026 || skill == 10027)
      skill = kBasicAttack;
    list = &PartnerRecent;
  } else {
    if (NpcRow(f->Id) == 0) return;
    if (!NpcSkillSlot(f->Id, s16) && !IsBasicAttack(skill) && !player::EquipSkillLevel(*p, f->MercenaryRow, s16))
      return;
    const int32_t r = MercenaryRecordOf(f->Id);
    if (r == 0) return;
    list = &MercenaryRecords[static_cast<size_t>(r)].Skills;
  }
  std::array<int32_t, 6>& entries = *list;
  // Starting at 5 means an unknown skill pushes out the oldest entry. With A B C D E, using C
  // finds 3 and gives C A B D E; using F keeps 5 and gives F A B C D.
  int32_t found = 5;
  for (int32_t i = 1; i <= 5; ++i)
    if (SameSkill(entries[static_cast<size_t>(i)], skill)) {
      found = i;
      break;
    }
  // Already in front: nothing moves, and the store and the refill are skipped too.
  if (found == 1 && SameSkill(entries[1], skill)) return;
  // Runs from the back, so each entry is copied before it is overwritten.
  for (int32_t i = found; i > 1; --i) entries[static_cast<size_t>(i)] = entries[static_cast<size_t>(i - 1)];
  entries[1] = skill;
  if (f->Kind == kBattleSkillFormPlayerKind) return FillPlayerRecent();
  StoreRecent(f->Id);
  if (f->Kind == kBattleSkillFormPartnerKind)
    FillPartnerRecent();
  else
    FillMercenaryRecent(f->Id);
}

// Shows the two states separately: an unusable skill gets the grey icon, a forbidden one the mark.
// The row is copied, changed and set back, leaving its label and level as they were.
void TWy_BattleSkillForm::MarkRow(widgets::TWy_ImgListItem& list, int32_t row, bool usable, bool forbid) {
  if (row < 0 || row >= static_cast<int32_t>(list.Rows.size())) return;
  widgets::TImgListRow r = list.Rows[static_cast<size_t>(row)];
  r.Marked = forbid ? 1 : 0;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t key = Key(list, row);
  const uint16_t skill = IsDefaultAttack(key) ? kWeaponAttack : static_cast<uint16_t>(key);
  r.PicCells[1].Picture = db ? db->GetPicIndex(IconName(skill, !usable)) : -1;
  list.SetRow(r, row);
}

// Runs on each paint, so the icons follow the fight without a refill. It also closes the window
// once there is no field or current fighter.
void TWy_BattleSkillForm::RefreshUsable() {
  TFightField* field = Field();
  TFightHum* f = Current();
  if (!field || !f) {
    Hide();
    return;
  }
  const int32_t slot = f->Slot;
  // A clone's skills are checked on the fighter it copies.
  const TFightHum* checking = Checking();
  const bool phase = field->CommandPhase != 0;
  // The mark appears while a command phase is on; a link that is not set forbids nothing.
  const auto forbidFor = [&](uint16_t skill) {
    return phase && Links.IsSkillUsable && Links.IsSkillUsable(slot, skill) == 0;
  };
  // Rows scrolled out of view are not checked; they are brought up to date by the first paint that
  // shows them.
  for (int32_t row = SkillList->TopIndex;
       row < SkillList->Count() && row < SkillList->TopIndex + SkillList->VisibleRows; ++row) {
    int32_t key = Key(*SkillList, row);
    if (IsDefaultAttack(key)) key = kWeaponAttack;
    // A fighter without an id turns every listed skill into 0, which greys the rows.
    if (f->Id == 0) key = 0;
    const uint16_t skill = static_cast<uint16_t>(key);
    // An answer of 0 means the skill passes, and an unset link counts as passing. The slot is that
    // of the clone's original, whereas the partner check below uses the fighter's own.
    bool usable = skill != 0 && checking && (!Links.CheckSkill || Links.CheckSkill(checking->Slot, skill) == 0);
    bool forbid = false;
    if (usable && Links.CheckPartnerSkill) {
      // 255 greys the skill, 256 leaves it usable but marked, and other answers change nothing. As
      // 256 does not fit in a byte, the result is a wider integer.
      const int32_t partner = Links.CheckPartnerSkill(slot, skill);
      if (partner == 255) usable = false;
      if (partner == 256) forbid = true;
    }
    if (usable && forbidFor(skill)) forbid = true;
    MarkRow(*SkillList, row, usable, forbid);
  }
  for (int32_t row = RecentList->TopIndex;
       row < RecentList->Count() && row < RecentList->TopIndex + RecentList->VisibleRows; ++row) {
    const uint16_t skill = static_cast<uint16_t>(Key(*RecentList, row));
    // Recent rows go through the single check for a choice instead of the listed rows' two, and an
    // unusable one is not marked as well.
    const bool usable = !Links.ValidateSkillChoice || Links.ValidateSkillChoice(slot, skill) == 0;
    MarkRow(*RecentList, row, usable, usable && forbidFor(skill));
  }
}

// Turns a clicked row into a command: refusals first, then the choice, then the target. A refusal
// returns before Hide, so the window stays open for another pick.
void TWy_BattleSkillForm::Pick(widgets::TWy_ImgListItem& list, int32_t row, bool fromList) {
  if (row < 0 || row >= list.Count()) return;
  TFightHum* f = Current();
  if (!f) return;
  int32_t key = Key(list, row);
  if (fromList && IsDefaultAttack(key)) key = kWeaponAttack;
  const uint16_t skill = static_cast<uint16_t>(key);
  const gamedb::TGameTables* t = Tables();
  // While sealed, kinds 1, 2, 10..13 and 20 pass, except for the four ids named here: kind 11 goes
  // on, kind 5 brings the notice. Without the tables the kind is 0 and the skill is refused.
  if (f->Statuses[3].Kind == kSealed || f->Statuses[4].Kind == kSealed) {
    const uint8_t kind = t ? t->Skill.Byte29Of(skill) : 0;
    const bool sealedOnly = skill == 15222 || skill == 15225 || skill == 25067 || skill == 15166;
    const bool passes = !sealedOnly && (kind == 1 || kind == 2 || (kind >= 10 && kind <= 13) || kind == 20);
    if (!passes) return BattleSkillFormNotice("該技能封印中,無法使用", 1200);
  }
  if (Links.CheckCrystalSkill && Links.CheckCrystalSkill(skill)) return;
  if (skill == kPassiveSkill) return BattleSkillFormNotice("此技能為被動技能無法使用", 1200);
  if (Links.ChooseSkill) Links.ChooseSkill(skill);
  // ChooseSkill reports through the fighter: a ChosenSkill still at 0 means nothing was chosen,
  // and the window stays open.
  if (f->ChosenSkill == 0) return;
  // The command needs the role's real attack id in place of the common one used by the rows.
  if (f->ChosenSkill == kWeaponAttack) f->ChosenSkill = RoleAttack();
  if (Links.SetCommandButtons) Links.SetCommandButtons(false);
  const int32_t selected = Links.SelectedFighter ? Links.SelectedFighter() : 0;
  const bool selfOnly = t && t->Skill.IsTargetKind3(skill);
  // With the fighter itself selected, a self-only skill is aimed at once, while others wait for a
  // target to be clicked. A self-only skill from the main list with someone else selected is
  // undone: default command, buttons back, notice. Otherwise the selected fighter becomes the
  // target.
  if (f->Slot == selected) {
    if (selfOnly && Links.ClickAsTarget) Links.ClickAsTarget(selected);
  } else if (fromList && selfOnly) {
    if (Links.SelectDefaultCommand) Links.SelectDefaultCommand();
    if (Links.SetCommandButtons) Links.SetCommandButtons(true);
    return BattleSkillFormNotice("該技能不可對此目標使用", 1500);
  } else if (Links.ClickAsTarget) {
    Links.ClickAsTarget(selected);
  }
  Hide();
}

void TWy_BattleSkillForm::ArmSkillDrag() {
  items::TQo_DragItem* drag = items::DragItem();
  if (!drag) return;
  // The drag item is shared, so the handler ignores drops that did not start in these two lists.
  // Clearing Source afterwards keeps the same drag from being routed twice.
  drag->OnDrop = [this](items::TQo_DragItem& d, widgets::TQo_GrBasic* target) {
    if (d.Source != RecentList && d.Source != SkillList) return;
    RouteSkillDrop(target, static_cast<uint16_t>(d.Tag));
    d.Source = nullptr;
  };
}

// The flag separates the lists: for the main one Pick also maps role attack ids to the common id
// and refuses self-only skills on another target.
void TWy_BattleSkillForm::PickFromList(int32_t row) { Pick(*SkillList, row, true); }
void TWy_BattleSkillForm::PickFromRecent(int32_t row) { Pick(*RecentList, row, false); }

void TWy_BattleSkillForm::SelectTab(int32_t tab) {
  if (tab < 1 || tab > 4) return;
  // Held down: the look alone would last one frame.
  for (int32_t t = 1; t <= 4; ++t) {
    widgets::TQo_FixedButton& b = *TabButtons[static_cast<size_t>(t)];
    b.HeldDown = t == tab ? 1 : 0;
    b.ButtonState = t == tab ? 2 : 0;
  }
}

void TWy_BattleSkillForm::ShowAllTab() {
  SelectTab(1);
  LoadRecent();
  FillAllSkills();
  FillRecentByKind();
}

// Category 1 lights tab 2, and so on up to category 3 and tab 4. The recent list stays as it is.
void TWy_BattleSkillForm::ShowCategoryTab(uint8_t category) {
  SelectTab(category + 1);
  FillCategory(category);
}

void TWy_BattleSkillForm::PageUpClick() {
  SkillList->PageUp();
  // Tag 0 neither scrolls nor closes; the call is there to save the new top row.
  ButtonClick(0);
}

void TWy_BattleSkillForm::PageDownClick() {
  SkillList->PageDown();
  ButtonClick(0);
}

// Tags 1 and 2 scroll by one row and tag 3 closes. The resulting top row is kept by fighter kind
// for FillAllSkills to restore; for a clone it is not kept.
void TWy_BattleSkillForm::ButtonClick(int32_t tag) {
  if (tag == 3) return Hide();
  if (tag == 1) SkillList->ScrollUp();
  if (tag == 2) SkillList->ScrollDown();
  const TFightHum* f = Current();
  if (!f) return;
  if (f->Kind == kBattleSkillFormPlayerKind)
    PlayerTopRow = static_cast<uint16_t>(SkillList->TopIndex);
  else if (f->Kind == kBattleSkillFormPartnerKind || f->Kind == kBattleSkillFormMercenaryKind)
    PartnerTopRow = static_cast<uint16_t>(SkillList->TopIndex);
}

void TWy_BattleSkillForm::FramePass(widgets::TQo_HInputDevice& Device) {
  mouse_ = Device.GetMousePos();
  // The base pass comes before the hint, and Visible is tested after it because handling input may
  // have closed the window.
  widgets::TQo_FixedForm::FramePass(Device);
  if (Visible) DrawHint();
}

void TWy_BattleSkillForm::Paint() {
  try {
    RefreshUsable();
    // RefreshUsable may just have hidden the window, in which case nothing more is drawn.
    if (!Visible) return;
    widgets::TQo_FixedForm::Paint();
  } catch (const std::exception&) {
    // A broken row loses this frame of the window.
  }
}

// Draws a single text box beside the hovered row, for the first list that has a known skill under
// the pointer.
void TWy_BattleSkillForm::DrawHint() {
  const gamedb::TGameTables* t = Tables();
  if (!t) return;
  for (widgets::TWy_ImgListItem* list : {SkillList, RecentList}) {
    const int32_t hovered = list->HoverRow;
    if (hovered < 0 || hovered >= list->VisibleRows) continue;
    // HoverRow counts from the top of the visible part, so the scroll offset is added to reach the
    // data.
    int32_t key = Key(*list, list->TopIndex + hovered);
    // The description is looked up under the role's real attack, not under the common id.
    if (key == kWeaponAttack || IsDefaultAttack(key)) key = RoleAttack();
    const uint16_t skill = static_cast<uint16_t>(key);
    if (!SkillKnown(skill)) continue;
    const TPoint origin = list->GetScreenPos();
    int32_t x = origin.X + list->W + 5;
    // Keeps a box 128 wide on the 800-wide screen. For a list at 500 that is 208 wide, x is 713
    // and the box would end at 841, so it moves to the list's left, at 364.
    if (x + 128 > 800) x = origin.X - 136;
    // A row takes its height plus the gap: 28 + 4 in the skill list puts the box for hovered row 2
    // at 64 below the list's top.
    const int32_t y = origin.Y + (list->RowHeight + list->RowGap) * hovered;
    const std::string description = t->Skill.Rows().Text(SkillRow(skill), SkillOff::SecondText);
    std::string text = description;
    uint8_t chars = 16;
    if (list == SkillList && skill == kBasicAttack)
      text = BattleSkillFormBig5("普通攻擊"), chars = 8;
    else if (const uint16_t energy = SkillWord(skill, SkillOff::Word122); energy != 0)
      text = description + BattleSkillFormBig5("，需要") + std::to_string(energy) + BattleSkillFormBig5("能量");
    widgets::DrawTextBox(x, y, text, chars, 18, 0xFFFFFF, 0xF98B3D, 0xFF0000);
    return;
  }
}

// Creates the window and connects its Links to the running fight. The field is looked up on each
// call and not captured, so the window can stay while fights come and go.
widgets::TQo_GrBasic* MakeBattleSkillWindow() {
  auto* window = new TWy_BattleSkillForm();
  TBattleSkillLinks& links = window->Links;
  const auto field = []() -> TFightField* {
    const TFightManage* manager = FightManage();
    return manager ? manager->Field() : nullptr;
  };
  // Without a field the answer is 255, which is not 0 and so counts as a refusal;
  // ValidateSkillChoice below does the same.
  links.CheckSkill = [field](int32_t slot, uint16_t skill) -> uint8_t {
    TFightField* f = field();
    return f ? f->GeneralSkillCheck(slot, skill) : 255;
  };
  links.CheckPartnerSkill = [field](int32_t slot, uint16_t skill) {
    TFightField* f = field();
    return f ? f->CheckPartnerSkill(slot, skill, false) : 0;
  };
  links.IsSkillUsable = [field](int32_t slot, uint16_t skill) -> uint8_t {
    TFightField* f = field();
    return f ? f->IsSkillUsable(slot, skill) : 0;
  };
  // The slot is ignored, as the field's check takes just the skill.
  links.ValidateSkillChoice = [field](int32_t, uint16_t skill) -> uint8_t {
    TFightField* f = field();
    return f ? f->ValidateSkillChoice(skill, false) : 255;
  };
  links.CheckCrystalSkill = [field](uint16_t skill) {
    TFightField* f = field();
    return f && f->CheckCrystalSkill(skill);
  };
  links.ChooseSkill = [field](uint16_t skill) {
    if (TFightField* f = field()) f->ChooseSkill(skill, true);
  };
  links.SelectDefaultCommand = [field] {
    if (TFightField* f = field()) f->SelectDefaultCommand();
  };
  // Slot 0, meaning nobody is selected, and slots out of range are dropped here, so Pick can pass
  // on the selection unchecked.
  links.ClickAsTarget = [field](int32_t slot) {
    TFightField* f = field();
    TFightHum* target = f && slot >= 1 && slot < kFighterSlots ? f->Fighter(slot) : nullptr;
    if (target) f->ClickAsTarget(*target);
  };
  links.SetCommandButtons = [](bool shown) {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(shown);
  };
  // Gives 0 when there is no battle bar or its BarFighter is not positive.
  links.SelectedFighter = [] {
    const TWY_BattleMainForm* bar = BattleMainForm();
    return bar && bar->BarFighter > 0 ? int32_t{bar->BarFighter} : 0;
  };
  return window;
}

}  // namespace fight
