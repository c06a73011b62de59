/*
 * Lists one character's skills on three tabs and turns a picked row into a fight command or a
 * pending use. FillList rebuilds the list through AddSkillRow, which keeps Rows, RowOfSkill and
 * the visible list in step; picking and drawing index Rows by list row. PickSkill hands over to
 * PickInFight when there is a field; otherwise Arm stores the pick in PendingSkill until
 * UsePendingSkill gets a target and sends it. ShownCharacter decides whose skills are read, and
 * TopRow carries the scroll position across refills.
 */
#include "fight/skills/skill_form.h"

#include <algorithm>
#include <cstdio>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/skill_trees/skill_tree_view_form.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_record_form.h"
#include "fight/windows/battle_main_form.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/messages/fight/fight_action_messages.h"
#include "player/fighting/fighter_reads.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr int32_t kSkillFormNoticeMs = 1200;
constexpr int32_t kRowsPerPage = 7;
constexpr size_t kCellBytes = 66;  // a row's text cell
constexpr TColor kLevelColour = 0xFFFF, kHighlight = 0xF0CAA6;
constexpr uint8_t kSkillCursorMode = 15, kPlainCursorMode = 0;
constexpr int32_t kArrowCursor = 7;
constexpr uint16_t kAttack = 10001, kCapture = 10008, kWait = 60021, kWeaponAttack = 65535, kPassive = 13708,
                   kFightOnly = 17011;
constexpr uint16_t kTabFreeSkills[] = {17019, 15222, 15225, 25067, 15166};
constexpr uint16_t kFirstRoleAttack = 65501, kLastRoleAttack = 65513;
constexpr uint8_t kSealed = 178;  // the status that seals a fighter's skills

using widgets::Notice;

bool IsTabFree(uint16_t skill) {
  return std::find(std::begin(kTabFreeSkills), std::end(kTabFreeSkills), skill) != std::end(kTabFreeSkills);
}

// Tabs 1 and 2 both take kind 24. The id test comes on top of the kind: skill 17019 with kind 1 is
// refused by tab 1 and taken by tab 3. A kind that no case names, such as 10 or 13, is listed on
// no tab unless its id is tab-free.
bool PlayerTabTakes(int32_t tab, uint16_t skill, uint8_t kind) {
  switch (tab) {
    case 1:
      return (kind == 1 || kind == 24) && !IsTabFree(skill);
    case 2:
      return (kind == 2 || kind == 24) && !IsTabFree(skill);
    case 3:
      return (kind >= 3 && kind <= 9) || kind == 12 || (kind >= 14 && kind <= 16) || (kind >= 18 && kind <= 21) ||
             IsTabFree(skill);
    default:
      return false;
  }
}

// Narrower than the player's rule: kinds 12, 20 and 21 are left out of tab 3, and no skill id is
// treated specially.
bool PartnerTabTakes(int32_t tab, uint8_t kind) {
  switch (tab) {
    case 1:
      return kind == 1 || kind == 24;
    case 2:
      return kind == 2 || kind == 24;
    case 3:
      return (kind >= 3 && kind <= 9) || (kind >= 14 && kind <= 16) || kind == 18 || kind == 19;
    default:
      return false;
  }
}

// Rows count from 1, so row 0 gives null and callers can pass a lookup's result straight in. A
// filled row whose partner is not Present counts as empty too.
actors::TFollowNpc* PresentPartner(player::TPlayer& p, int32_t row) {
  if (row < 1 || row > 10) return nullptr;
  actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
  return f && f->Present ? f : nullptr;
}

int32_t TextBytes(const std::string& big5) { return static_cast<int32_t>(big5.size()); }

}  // namespace

TWy_SkillForm::TWy_SkillForm() {
  Name = "TWy_SkillForm";
  const TSkillFrameButtons frame = SetUpSkillFrame(*this);
  CloseSmall = frame.CloseSmall;
  CloseButton = frame.Close;
  ArrowUp = widgets::PictureButton(this, "Btn_ArrowUp_BS", 52, 321, 75, 25);
  ArrowUp->OnClick = [this] { PageUp(); };
  ArrowDown = widgets::PictureButton(this, "Btn_ArrowDn_BS", 165, 321, 75, 25);
  ArrowDown->OnClick = [this] { PageDown(); };
  PrevCharacter = widgets::PictureButton(this, "Btn_ArrowL_1", 73, 44, 17, 27);
  PrevCharacter->Tag = 1;
  PrevCharacter->SetHint(base::Big5Text("切換至上一位"));
  NextCharacter = widgets::PictureButton(this, "Btn_ArrowR_1", 191, 44, 17, 27);
  NextCharacter->Tag = 2;
  NextCharacter->SetHint(base::Big5Text("切換至下一位"));
  for (widgets::TQo_FixedButton* b : {PrevCharacter, NextCharacter})
    b->OnClickTag = [this](int32_t tag) { SwitchCharacter(tag); };
  for (int32_t n = 1; n <= 6; ++n) TabButtons[static_cast<size_t>(n)] = new widgets::TQo_FixedButton(this);
  for (int32_t n = 1; n <= 3; ++n) {
    widgets::TQo_FixedButton* tab = TabButtons[static_cast<size_t>(n)];
    tab->SetPicture("Btn_SkillIcon_" + std::to_string(n), 18 + 42 * (n - 1), 73, 42, 22, 1, 0, 0, 42, 22);
    tab->OnClick = [this, n] { ShowTab(n); };
  }
  TabButtons[5]->SetPicture("Btn_SkillIcon_6", 144, 73, 42, 22, 1, 0, 0, 42, 22);
  TabButtons[5]->OnClick = [this] { OpenSkillMemory(); };
  for (size_t n : {4u, 6u}) TabButtons[n]->Visible = 0;
  for (int32_t n = 1; n <= 8; ++n) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, "Btn_ArrowUp_3", 225, 50 + 26 * n, 17, 17);
    b->Visible = 0;
    RowButtons[static_cast<size_t>(n)] = b;
  }
  SkillList = new widgets::TWy_ImgListItem(this);
  SkillList->Name = "SkillList";
  SkillList->SetBounds(25, 100, 240, 220);
  SkillList->HighlightColour = kHighlight;
  SkillList->RowGap = 3;
  SkillList->SetRowHeight(28);
  SkillList->SetBounds(25, 100, 240, 220);
  SkillList->Color = kWhite;
  SkillList->DragPictures = 1;
  SkillList->OnSelect = [this](int32_t row) { PickSkill(row); };
  SkillList->OnMouseDown = [this] { ArmSkillDrag(); };
  SkillTreeButton = widgets::PictureButton(this, "Btn_MissionFlow", 210, 45, 67, 25);
  SkillTreeButton->SetHint(base::Big5Text("技能樹"));
  SkillTreeButton->OnClick = [this] { OpenSkillTree(); };
  SelectTab(1);
  SetSkillWindow(this);
}

TWy_SkillForm::~TWy_SkillForm() {
  // Only this window's own registration is cleared; one made by a later window stays.
  if (SkillWindow() == this) SetSkillWindow(nullptr);
}

// Both figures round up. Top row 3 gives (3 + 7) / 7 = 1, plus 1 for the remainder, so page 2; 15
// rows give 2 plus 1, so 3 pages. Zero rows would give 0 pages, and FramePass asks only when there
// are rows.
std::array<int32_t, 2> TWy_SkillForm::PageOf(int32_t topRow, int32_t rows) {
  const int32_t page = (topRow + kRowsPerPage) / kRowsPerPage + ((topRow + kRowsPerPage) % kRowsPerPage != 0 ? 1 : 0);
  const int32_t pages = rows / kRowsPerPage + (rows % kRowsPerPage != 0 ? 1 : 0);
  return {page, pages};
}

// In a fight the window opens on whoever is acting: the player for a fighter of kind 1, else the
// partner whose Id matches. With no match ShownCharacter keeps its value. It must be settled
// before FillList, which reads it.
void TWy_SkillForm::Show() {
  TFightField* field = SkillField();
  player::TPlayer* p = SkillPlayer();
  if (field && p && p->FightState != 0) {
    if (const TFightHum* f = field->CurrentFighter()) {
      if (f->Kind == 1) {
        ShownCharacter = 0;
      } else {
        for (int32_t row = 1; row <= 10; ++row)
          if (const actors::TFollowNpc* partner = PresentPartner(*p, row); partner && partner->Id == f->Id) {
            ShownCharacter = partner->PartnerNo;
            break;
          }
      }
    }
  }
  FillList(CurrentTab);
  widgets::TQo_FixedForm::Show();
}

void TWy_SkillForm::Hide() {
  // FillList puts this value back, so reopening returns to the same scroll position. A negative
  // TopIndex is stored as 0, since TopRow is unsigned.
  TopRow = static_cast<uint16_t>(std::max(SkillList->TopIndex, 0));
  widgets::TQo_FixedForm::Hide();
}

void TWy_SkillForm::Reset() {
  ShownCharacter = 0;
  TopRow = 0;
}

void TWy_SkillForm::Refill() {
  if (Visible) FillList(CurrentTab);
}

// For a skill already listed only the level changes, so the last call wins and the row keeps its
// place. A skill without a table record adds nothing.
void TWy_SkillForm::AddSkillRow(uint16_t skill, uint8_t level) {
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (!t) return;
  if (RowOfSkill.empty()) RowOfSkill.assign(65536, 0);
  if (const uint16_t listed = RowOfSkill[skill]; listed != 0) {
    const size_t i = listed - 1u;
    Rows[i].Level = level;
    if (i < SkillList->Rows.size()) SkillList->Rows[i].TextCells[2].Text = std::to_string(level);
    return;
  }
  // The row shows the default attack's name, icon and cost, but Rows and RowOfSkill keep the id
  // passed in.
  const uint16_t shownId = skill == kWeaponAttack && p ? PlayerDefaultAttack(*p) : skill;
  const uint16_t record = t->Skill.IndexOf(shownId);
  if (record == 0) return;
  const gamedb::TTableFile& rows = t->Skill.Rows();
  std::string name = t->Skill.NameOf(shownId), cost;
  int width = 0;
  if (skill == kWeaponAttack) {
    cost = std::to_string(rows.U16(record, SkillOff::FixedCost)) + " sp";
    // The cost's width shrinks as the name grows: a name of 8 bytes leaves 17 of the 25. The fixed
    // 17 and 21 below are the same sum for names of 8 and 4 bytes.
    width = 25 - TextBytes(name);
  } else if (skill == kAttack) {
    name = base::Big5Text("普通攻擊");
    width = 17;
  } else if (skill == kWait || skill == kCapture) {
    width = 21;
  } else {
    const uint8_t percent = rows.U8(record, SkillOff::CostPercent);
    cost = percent != 0 ? std::to_string(percent) + "% MaxSP"
                        : std::to_string(rows.U16(record, SkillOff::FixedCost)) + " SP";
    width = 25 - TextBytes(name);
  }
  const int32_t before = SkillList->Count();
  SkillList->AddRow(" ", SkillIconName(*t, shownId), std::to_string(rows.U16(record, SkillOff::Id)));
  // If the list took no row, stop here: going on would overwrite the previous row's text and put
  // Rows out of step with the list.
  if (SkillList->Count() == before) return;
  // Written in place: a list of hundreds of rows is filled on every refresh.
  widgets::TImgListRow& row = SkillList->Rows.back();
  widgets::TImgListTextCell& text = row.TextCells[1];
  text.Text.assign(name);
  AppendPadded(text.Text, cost, width);
  if (text.Text.size() > kCellBytes) text.Text = base::CutForDisplay(text.Text, kCellBytes);
  text.OffsetX = 35, text.OffsetY = 8, text.Width = 200, text.Height = 30, text.Colour = kWhite;
  widgets::TImgListTextCell& lv = row.TextCells[2];
  lv.Text = std::to_string(level);
  lv.OffsetX = 0, lv.OffsetY = 13, lv.Width = 20, lv.Height = 13, lv.Colour = kLevelColour;
  Rows.push_back({skill, level});
  RowOfSkill[skill] = static_cast<uint16_t>(Rows.size());
}

void TWy_SkillForm::AddEquipSkills(uint8_t partnerRow) {
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (!t || !p) return;
  const actors::TFollowNpc* partner = nullptr;
  if (partnerRow != 0) {
    partner = PresentPartner(*p, partnerRow);
    if (!partner) return;
  }
  ForEachUnlearnedItemSkill(*t, *p, partner, [this](uint16_t skill, uint8_t level) { AddSkillRow(skill, level); });
}

// The attack, wait and capture rows are added first and so head their tabs. Without tables or a
// player the list is left empty.
void TWy_SkillForm::FillList(int32_t tab) {
  for (size_t n = 1; n <= 8; ++n) RowButtons[n]->Visible = 0;
  SkillList->Clear();
  // Zeroes only the entries in use instead of all 65536. This has to run before Rows is cleared,
  // or old skills would still count as listed and AddSkillRow would index rows that no longer
  // exist.
  for (const TRow& r : Rows)
    if (!RowOfSkill.empty()) RowOfSkill[r.Skill] = 0;
  Rows.clear();
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) PicIndex = db->GetPicIndex("form_skill_2");
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (t && p) {
    if (ShownCharacter == 0) {
      if (tab == 1) {
        AddSkillRow(kAttack, 1);
        AddEquipSkills(0);
      }
      if (tab == 3) {
        AddSkillRow(kWait, 1);
        AddSkillRow(kCapture, 1);
      }
      for (uint16_t key = 1; key <= player::kSkillEntries; ++key) {
        const uint8_t level = p->Skills[key].Level;
        if (level == 0) continue;
        uint16_t skill = t->Skill.MappedIndexOf(key);
        if (skill == 0 || t->Skill.IndexOf(skill) == 0) continue;
        // The kind is read before the weapon attack's id is swapped, so it belongs to the id the
        // table gave, while the tab test and the row use the swapped one.
        const uint8_t kind = t->Skill.Byte29Of(skill);
        if (skill == kWeaponAttack) skill = PlayerDefaultAttack(*p);
        if (PlayerTabTakes(tab, skill, kind)) AddSkillRow(skill, level);
      }
    } else {
      const uint8_t row = p->FindPartnerByNo(ShownCharacter);
      const actors::TFollowNpc* partner = PresentPartner(*p, row);
      if (tab == 1) {
        AddSkillRow(kAttack, 1);
        AddEquipSkills(row);
      }
      if (tab == 3) {
        AddSkillRow(kWait, 1);
        AddSkillRow(kCapture, 1);
      }
      // npc stays 0 without a partner, and the loop below relies on that before it reads
      // partner->Skills.
      const uint16_t npc = partner ? t->Npc.IndexOf(partner->Id) : 0;
      for (size_t k = 1; npc != 0 && k <= 6; ++k) {
        // Ids are two-byte words, so slot 1 lies at Skills + 0 and slot 6 at Skills + 10; the
        // level comes from the partner's slot of the same number.
        const uint16_t skill = t->Npc.Rows().U16(npc, gamedb::NpcOffset::Skills + 2 * (k - 1));
        const uint8_t level = partner->Skills[k].Level;
        if (skill == 0 || level == 0 || t->Skill.IndexOf(skill) == 0) continue;
        if (PartnerTabTakes(tab, t->Skill.Byte29Of(skill))) AddSkillRow(skill, level);
      }
    }
  }
  SkillList->SetTopIndex(TopRow);
}

void TWy_SkillForm::SelectTab(int32_t tab) {
  for (size_t n = 1; n <= 6; ++n) TabButtons[n]->HeldDown = static_cast<int32_t>(n) == tab ? 1 : 0;
}

void TWy_SkillForm::ShowTab(int32_t tab) {
  CurrentTab = tab;
  SelectTab(tab);
  FillList(tab);
  PrevCharacter->Visible = 1;
  NextCharacter->Visible = 1;
}

// Steps around a ring from 0, the player, to PartnerCount. With 3 partners, back from 0 gives 3
// and forward from 3 gives 0. The scroll position restarts only if the character really changed.
void TWy_SkillForm::SwitchCharacter(int32_t tag) {
  const player::TPlayer* p = SkillPlayer();
  const uint8_t count = p ? p->PartnerCount : 0;
  const uint8_t before = ShownCharacter;
  if (tag == 1) ShownCharacter = ShownCharacter == 0 ? count : static_cast<uint8_t>(ShownCharacter - 1);
  if (tag == 2) ShownCharacter = ShownCharacter >= count ? 0 : static_cast<uint8_t>(ShownCharacter + 1);
  if (ShownCharacter != before) TopRow = 0;
  FillList(CurrentTab);
}

void TWy_SkillForm::OpenSkillMemory() {
  TWy_SkillRecordForm* memory = SkillRecordWindow();
  if (!memory) return;
  const TPoint at = GetScreenPos();
  memory->SetPos(at.X, at.Y);
  memory->ShownCharacter = ShownCharacter;
  memory->ShowMemoryTab();
  Hide();
  memory->Show();
}

void TWy_SkillForm::OpenSkillTree() {
  if (TSkillTreeViewForm* view = SkillTreeViewWindow()) view->ShowView();
}

void TWy_SkillForm::PageUp() { SkillList->PageUp(); }
void TWy_SkillForm::PageDown() { SkillList->PageDown(); }

// Stores who uses which skill, and hides the window so the next click can go to a person. The
// target fields are filled later by UsePendingSkill.
void TWy_SkillForm::Arm(int32_t skill) {
  PendingSkill.Skill = skill;
  PendingSkill.User = ShownCharacter;
  base::Service<seams::MainForm>().SetupMouse(kSkillCursorMode);
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kArrowCursor);
  Hide();
}

void TWy_SkillForm::PickSkill(int32_t index) {
  // Dropped first, so a new pick, even one refused below, ends the earlier pending use.
  PendingSkill = {};
  if (index < 0 || static_cast<size_t>(index) >= Rows.size()) return;
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (!t || !p) return;
  const uint16_t skill = Rows[static_cast<size_t>(index)].Skill;
  if (TFightField* field = SkillField()) return PickInFight(*field, skill);
  const actors::THuman* user = p;
  if (ShownCharacter != 0) {
    if (ShownCharacter > 4) return;
    const actors::TFollowNpc* partner = PresentPartner(*p, p->FindPartnerByNo(ShownCharacter));
    // An index of 0 means the skill is not among the partner's own, and the pick ends without a
    // notice.
    if (!partner || player::FollowerSkillIndex(*partner, skill) == 0) return;
    user = partner;
  }
  if (skill == kPassive) return Notice("此技能為被動技能無法使用", kSkillFormNoticeMs);
  if (!gamedb::SkillRequirementMet(t->Skill, static_cast<uint16_t>(user->GetAttr(66)), skill))
    return Notice("能量不足", kSkillFormNoticeMs);
  if (!gamedb::SkillNeedMet(t->Skill, user->Sp, skill, user->MaxSp)) return Notice("SP不足", kSkillFormNoticeMs);
  if (p->FightState == 0 && skill == kFightOnly) return Notice("該技能只能在戰鬥中使用", kSkillFormNoticeMs);
  const uint8_t kind = t->Skill.Byte29Of(skill);
  // Only kinds 6 and 7 wait for a person to be clicked; a pick of another kind ends here with no
  // effect.
  if (kind == 6 || kind == 7) Arm(skill);
}

// Goes through the refusals in turn and, once the field has chosen the skill, sets up the cursor
// for the target click. Each early return skips the Hide at the end.
void TWy_SkillForm::PickInFight(TFightField& field, uint16_t skill) {
  TFightHum* current = field.CurrentFighter();
  const gamedb::TGameTables* t = Tables();
  if (!current || !t) return;
  // The weapon attack has no row of its own: its kind and target side are the
  // listed default attack's.
  const uint16_t record = skill;
  // The field is asked with the general id: a listed 65503 goes in as 65535, while record keeps
  // 65503 for the table lookups.
  if (skill >= kFirstRoleAttack && skill <= kLastRoleAttack) skill = kWeaponAttack;
  if (current->Statuses[3].Kind == kSealed || current->Statuses[4].Kind == kSealed) {
    const uint8_t kind = t->Skill.Byte29Of(record);
    // Under the seal, kinds 1, 2, 10 to 13 and 20 may still be picked, except for these four ids,
    // which are refused whatever their kind. A skill of kind 6 is refused by its kind.
    const bool sealedOut = skill == 15222 || skill == 15225 || skill == 25067 || skill == 15166;
    if (sealedOut || !(kind == 1 || kind == 2 || (kind >= 10 && kind <= 13) || kind == 20))
      return Notice("該技能封印中,無法使用", kSkillFormNoticeMs);
  }
  if (field.CheckCrystalSkill(skill)) return;
  if (skill == kPassive) return Notice("此技能為被動技能無法使用", kSkillFormNoticeMs);
  field.ChooseSkill(skill, true);
  // ChosenSkill is the field's answer: 0 means nothing was chosen, so the cursor and the command
  // buttons are left as they are.
  if (current->ChosenSkill == 0) return;
  if (current->ChosenSkill == kWeaponAttack) {
    if (const player::TPlayer* p = SkillPlayer()) current->ChosenSkill = PlayerDefaultAttack(*p);
  }
  base::Service<seams::MainForm>().SetupMouse(kSkillCursorMode);
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kArrowCursor);
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(false);
  // A skill of this target kind needs no click from the player: the current fighter is passed as
  // the clicked target at once.
  if (t->Skill.IsTargetKind3(record)) field.ClickAsTarget(*current);
  Hide();
}

void TWy_SkillForm::CancelPending() {
  ClearPending();
  base::Service<seams::MainForm>().SetupMouse(kPlainCursorMode);
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kArrowCursor);
}

void TWy_SkillForm::ClearPending() { PendingSkill = {}; }

// Completes a use armed by Arm. The partner and the costs are checked again because they may have
// changed since the pick; a partner gone or SP short by now cancels the use and resets the cursor.
void TWy_SkillForm::UsePendingSkill(uint8_t targetKind, uint32_t targetId, uint32_t targetOwnerId) {
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (PendingSkill.Skill == 0 || !t || !p) return;
  const uint16_t skill = static_cast<uint16_t>(PendingSkill.Skill);
  const actors::THuman* user = p;
  const actors::TFollowNpc* partner = nullptr;
  if (PendingSkill.User != 0) {
    partner = PresentPartner(*p, p->FindPartnerByNo(PendingSkill.User));
    if (!partner) return CancelPending();
    user = partner;
  }
  // Either shortfall refuses, as the pick does.
  if (!gamedb::SkillRequirementMet(t->Skill, static_cast<uint16_t>(user->GetAttr(66)), skill) ||
      !gamedb::SkillNeedMet(t->Skill, user->Sp, skill, user->MaxSp)) {
    CancelPending();
    Notice("SP不足", kSkillFormNoticeMs);
    return;
  }
  if (t->Skill.Byte29Of(skill) == 6) {
    // A target with owner 0 is compared with the player, one owned by the player with the partner
    // using the skill. A refusal here keeps the use pending, so another person can be clicked.
    const uint32_t me = static_cast<uint32_t>(p->Id);
    const bool onPartner = partner && targetOwnerId == me && targetId == static_cast<uint32_t>(partner->Id);
    const bool onPlayer = targetOwnerId == 0 && targetId == me;
    if (onPartner || onPlayer) return Notice("無法對自己使用", kSkillFormNoticeMs);
  }
  PendingSkill.TargetKind = targetKind;
  PendingSkill.TargetId = static_cast<int32_t>(targetId);
  PendingSkill.TargetOwnerId = static_cast<int32_t>(targetOwnerId);
  net::SendSkillUse({PendingSkill.User, targetKind, targetId, targetOwnerId, skill});
}

void TWy_SkillForm::ArmSkillDrag() {
  if (items::TQo_DragItem* drag = items::DragItem())
    drag->OnDrop = [this](items::TQo_DragItem& d, widgets::TQo_GrBasic* target) { DropSkill(d, target); };
}

void TWy_SkillForm::DropSkill(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target) {
  // The handler may still be set on the drag item when a later drag starts elsewhere, so drops
  // from other sources are ignored.
  if (drag.Source != SkillList) return;
  RouteSkillDrop(target, static_cast<uint16_t>(drag.Tag));
  drag.Source = nullptr;
}

void TWy_SkillForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  player::TPlayer* p = SkillPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!p || !t) return;
  const TPoint at = GetScreenPos();
  const actors::TFollowNpc* partner = nullptr;
  if (ShownCharacter != 0) {
    partner = PresentPartner(*p, p->FindPartnerByNo(ShownCharacter));
    // The shown partner can leave while the window is open. The window then falls back to the
    // player and refills before the name and the selection are drawn.
    if (!partner) {
      ShownCharacter = 0;
      TopRow = 0;
      FillList(CurrentTab);
    }
  }
  const std::string name = base::CutForDisplay(partner ? partner->Name : p->Name, 17);
  // Centred at 8 pixels a byte with 4 spare on each side: a name of 8 bytes starts at W / 2 - 36
  // and gets a width of 72.
  media::TextWriter.TextOut(at.X + W / 2 - 8 * TextBytes(name) / 2 - 4, at.Y + 49, 0, kLevelColour, 0,
                            8 * TextBytes(name) + 8, 16, name, nullptr, 0, 0);
  DrawSelected();
}

// Called by Paint after it found a player and the tables, so neither is tested again. The
// description comes first; the lines under it need a table record and a skill that does not come
// from equipment.
void TWy_SkillForm::DrawSelected() {
  const int32_t index = SkillList->SelectedIndex();
  if (index < 0 || static_cast<size_t>(index) >= Rows.size()) return;
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  const TPoint at = GetScreenPos();
  const TRow& r = Rows[static_cast<size_t>(index)];
  const uint16_t record = t->Skill.IndexOf(r.Skill);
  std::string text;
  if (r.Skill == kAttack)
    text = base::Big5Text("普通攻擊");
  else if (r.Skill == kCapture)
    text = base::Big5Text("捕捉");
  else if (r.Skill == kWait)
    text = base::Big5Text("待機");
  else
    text = record != 0 ? t->Skill.Rows().Text(record, SkillOff::SecondText) : std::string();
  media::TextWriter.TextOut(at.X + 25, at.Y + 356, 0, kWhite, 0, 250, 16, text, nullptr, 0, 0);
  if (r.Skill == kAttack || r.Skill == kCapture || r.Skill == kWait || record == 0) return;
  const actors::TFollowNpc* partner =
      ShownCharacter != 0 ? PresentPartner(*p, p->FindPartnerByNo(ShownCharacter)) : nullptr;
  const uint8_t row = partner ? p->FindPartnerByNo(ShownCharacter) : 0;
  // A skill given by equipment stops here and shows no level, experience or category.
  if (player::EquipSkillLevel(*p, row, r.Skill) != 0) return;
  const gamedb::TTableFile& rows = t->Skill.Rows();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%2d", r.Level);
  media::TextWriter.TextOut(at.X + 60, at.Y + 379, 0, kWhite, 0, 40, 16, buffer, nullptr, 0, 0);
  int64_t experience = 0;
  if (partner) {
    experience = partner->Skills[player::FollowerSkillIndex(*partner, r.Skill)].Value;
  } else {
    const uint16_t family = rows.U16(record, SkillOff::Key);
    // A key beyond the player's entries leaves the experience at 0 instead of reading past Skills.
    if (family <= player::kSkillEntries) experience = p->Skills[family].Proficiency;
  }
  std::string exp;
  // At the level limit no bounds are computed. Below it Level is under 255, so Level + 1 still
  // fits the byte passed to bound.
  if (r.Level >= rows.U8(record, SkillOff::Byte105)) {
    exp = base::Big5Text("達上限");
  } else {
    auto bound = [&](uint8_t level) -> int64_t {
      if (rows.I32(record, SkillOff::Int128) != 0) return t->Skill.ScaledValueOf(r.Skill, level);
      return gamedb::TCalculator::TotalSkillExp(level);
    };
    // The percentage is the share of the way from this level's total to the next: bounds 100 and
    // 300 with an experience of 150 give 25.00%.
    const int64_t low = bound(r.Level), high = bound(static_cast<uint8_t>(r.Level + 1));
    // A table whose next bound is not above this one shows the level as full.
    double percent =
        high > low ? static_cast<double>(experience - low) / static_cast<double>(high - low) * 100.0 : 100.0;
    percent = std::min(percent, 100.0);
    std::snprintf(buffer, sizeof buffer, "%*.*f", 3, 2, percent);
    exp = PadCost(std::string(buffer) + "%", 7);
  }
  media::TextWriter.TextOut(at.X + 183, at.Y + 379, 0, kWhite, 0, 80, 16, exp, nullptr, 0, 0);
  const uint8_t kind = rows.U8(record, SkillOff::Category);
  std::string category;
  if (kind == 1 || kind == 2)
    category = rows.U16(record, SkillOff::Word27) == 3 ? "遠距攻擊" : "近戰攻擊";
  else if (kind == 13)
    category = "生活技能";
  else
    category = "輔助特技";
  media::TextWriter.TextOut(at.X + 93, at.Y + 404, 0, kWhite, 0, 80, 16, base::Big5Text(category), nullptr, 0, 0);
  // 0 prints 可 and 1 prints 否; larger values print nothing.
  const uint8_t usable = rows.U8(record, SkillOff::Byte109);
  if (usable <= 1)
    media::TextWriter.TextOut(at.X + 214, at.Y + 404, 0, kWhite, 0, 24, 16, base::Big5Text(usable == 0 ? "可" : "否"),
                              nullptr, 0, 0);
}

void TWy_SkillForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  widgets::TQo_FixedForm::FramePass(device);
  const bool rows = SkillList->Count() > 0;
  ArrowUp->Visible = rows ? 1 : 0;
  ArrowDown->Visible = rows ? 1 : 0;
  if (rows) {
    const std::array<int32_t, 2> page = PageOf(SkillList->TopIndex, SkillList->Count());
    if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
      const TPoint at = GetScreenPos();
      gamedb::TDrawHelpers(*db).DrawMainInfoNumber(at.X + 131, at.Y + 328, page[0], page[1]);
    }
  }
  // The raise buttons stay hidden; their tags follow the rows of skills not learned yet.
  for (size_t n = 1; n <= 8; ++n) {
    RowButtons[n]->Visible = 0;
    // Button n stands for the nth visible row: with TopIndex 7, button 2 maps to row 8. The tag is
    // -1 past the end of Rows or for a skill that has a level.
    const size_t row = static_cast<size_t>(std::max(SkillList->TopIndex, 0)) + n - 1;
    RowButtons[n]->Tag = row < Rows.size() && Rows[row].Level == 0 ? static_cast<int32_t>(row) : -1;
  }
}

}  // namespace fight
