/*
 * Runs the window with two lists, the remembered skills above and the usable ones below, for the
 * player (ShownCharacter 0) or a partner by number. FillLists rebuilds both from the player, the
 * tables and the memory records. A drag armed by a press ends in DropSkill, which stores a skill,
 * swaps two remembered ones or passes the drop on. Each paint first calls RefreshRows, which
 * renews the pictures and drops remembered skills the character no longer has. Memories must be
 * loaded before the lists are filled or the file is saved, so Show and ShowMemoryTab rebuild them
 * first.
 */
#include "fight/skills/skill_record_form.h"

#include <algorithm>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/fighting/fighter_reads.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// Index of this window's own tab in TabButtons and value of CurrentTab; tabs 1 to 3 lead to the
// other skill window.
constexpr int32_t kMemoryTab = 6;
constexpr TColor kLevelColour = 0xFFFF, kHighlight = 0xF0CAA6;
// The weapon attack's 65535 is not looked up for its name or cost: BuildRow and AddEquipSkillRow
// replace it with the player's default attack.
constexpr uint16_t kAttack = 10001, kCapture = 10008, kSkillRecordFormWait = 60021, kWaitB = 60043,
                   kSkillRecordFormWeaponAttack = 65535;

// Gives null for row 0, which is what PartnerRow returns when no partner is shown, so callers can
// pass its result straight on.
actors::TFollowNpc* SkillRecordFormPresentPartner(player::TPlayer& p, int32_t row) {
  if (row < 1 || row > 10) return nullptr;
  actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
  return f && f->Present ? f : nullptr;
}

// Cell 1 carries the name and cost, cell 2 the level. The row is initialised first, and only these
// two cells are then set.
widgets::TImgListRow RowRecord(const std::string& text, int32_t textX, int32_t textY, int32_t textW, uint8_t level) {
  widgets::TImgListRow row;
  widgets::InitListRow(row);
  widgets::TImgListTextCell& cell = row.TextCells[1];
  cell.Text = base::CutForDisplay(text, 66);
  cell.OffsetX = textX, cell.OffsetY = textY, cell.Width = textW, cell.Height = 30, cell.Colour = kWhite;
  widgets::TImgListTextCell& lv = row.TextCells[2];
  lv.Text = std::to_string(level);
  lv.OffsetX = 0, lv.OffsetY = 13, lv.Width = 20, lv.Height = 13, lv.Colour = kLevelColour;
  return row;
}

// Counts bytes, not characters. A Chinese character takes two bytes in Big5 and two columns on
// screen, so the byte count serves as the text width.
int32_t Bytes(const std::string& s) { return static_cast<int32_t>(s.size()); }

}  // namespace

TWy_SkillRecordForm::TWy_SkillRecordForm() {
  Name = "TWy_SkillRecordForm";
  const TSkillFrameButtons frame = SetUpSkillFrame(*this);
  CloseSmall = frame.CloseSmall;
  CloseButton = frame.Close;
  PrevCharacter = widgets::PictureButton(this, "Btn_ArrowL_1", 73, 44, 17, 27);
  PrevCharacter->Tag = 1;
  PrevCharacter->SetHint(base::Big5Text("切換至上一位"));
  NextCharacter = widgets::PictureButton(this, "Btn_ArrowR_1", 191, 44, 17, 27);
  NextCharacter->Tag = 2;
  NextCharacter->SetHint(base::Big5Text("切換至下一位"));
  // Both arrows share one handler; the Tag tells it the direction, 1 for back and 2 for forward.
  for (widgets::TQo_FixedButton* b : {PrevCharacter, NextCharacter})
    b->OnClickTag = [this](int32_t tag) { SwitchCharacter(tag); };
  // The tabs are 42 pixels apart, at 18, 60 and 102, and the memory tab follows at 144. Each
  // handler must capture n by value because the loop variable is gone when the click comes.
  for (int32_t n = 1; n <= 3; ++n) {
    widgets::TQo_FixedButton* tab =
        widgets::PictureButton(this, "Btn_SkillIcon_" + std::to_string(n), 18 + 42 * (n - 1), 73, 42, 22);
    tab->OnClick = [this, n] { OpenSkillTab(n); };
    TabButtons[static_cast<size_t>(n)] = tab;
  }
  TabButtons[1]->HeldDown = 1;
  TabButtons[kMemoryTab] = widgets::PictureButton(this, "Btn_SkillIcon_6", 144, 73, 42, 22);
  TabButtons[kMemoryTab]->OnClick = [this] { ShowMemoryTab(); };
  MemoryList = new widgets::TWy_ImgListItem(this);
  MemoryList->Name = "TMemSkillList";
  MemoryList->RowGap = 1;
  MemoryList->SetRowHeight(28);
  MemoryList->SetBounds(24, 130, 208, 120);
  // A left press prepares a drag, while a right press removes the selected memory at once.
  MemoryList->OnMouseDown = [this] { ArmMemoryDrag(); };
  MemoryList->OnRightMouseDown = [this] { RemoveSkill(); };
  SkillList = new widgets::TWy_ImgListItem(this);
  SkillList->RowGap = 4;
  SkillList->SetRowHeight(28);
  SkillList->SetBounds(24, 285, 208, 180);
  SkillList->OnMouseDown = [this] { ArmSkillDrag(); };
  for (widgets::TWy_ImgListItem* list : {MemoryList, SkillList}) {
    list->HighlightColour = kHighlight;
    list->Color = kWhite;
    list->DragPictures = 1;
  }
  SkillBar = new widgets::TQo_ScrollButton(this);
  SkillBar->SetPicture("Rail_H5", 246, 285, 17, 180, 1, 0, 0, 17, 180);
  SkillBar->SetThumbPicture("bar_H4", 0, 0, 17, 30);
  SkillBar->SetVertical(1);
  SkillList->SetScrollBar(SkillBar);
  // Registered last, when the lists and buttons that others may reach through the window exist.
  SetSkillRecordWindow(this);
}

TWy_SkillRecordForm::~TWy_SkillRecordForm() {
  // Clears the registration only if it still points here, so that destroying an old window does
  // not unregister a newer one.
  if (SkillRecordWindow() == this) SetSkillRecordWindow(nullptr);
}

void TWy_SkillRecordForm::Show() {
  if (CurrentTab == kMemoryTab) SetTabPicture(kMemoryTab);
  // Loads the records before the window is shown, so the save in Hide writes real content.
  RebuildMemories();
  widgets::TQo_FixedForm::Show();
}

void TWy_SkillRecordForm::Hide() {
  // Only a page that was shown has its memories loaded; a hidden one's save
  // would overwrite the file with nothing.
  const bool shown = Visible != 0;
  widgets::TQo_FixedForm::Hide();
  if (shown) SaveFile();
}

// Without a picture database the window keeps its current picture.
void TWy_SkillRecordForm::SetTabPicture(int32_t tab) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  PicIndex = db->GetPicIndex(tab == kMemoryTab ? "form_Skill_rec" : "form_skill_2");
}

void TWy_SkillRecordForm::ShowMemoryTab() {
  CurrentTab = kMemoryTab;
  for (widgets::TQo_FixedButton* tab : TabButtons)
    if (tab) tab->HeldDown = 0;
  PrevCharacter->Visible = 1;
  NextCharacter->Visible = 1;
  SetTabPicture(kMemoryTab);
  // Must come before FillLists, which reads the partner's rows from the records rebuilt here.
  RebuildMemories();
  FillLists();
}

void TWy_SkillRecordForm::OpenSkillTab(int32_t tab) {
  TWy_SkillForm* skills = SkillWindow();
  // With no skill window to go to, this one stays open. Otherwise the other window takes over its
  // position and shown character, and Hide saves the memories.
  if (!skills) return;
  const TPoint at = GetScreenPos();
  skills->SetPos(at.X, at.Y);
  skills->ShownCharacter = ShownCharacter;
  skills->ShowTab(tab);
  Hide();
  skills->Show();
}

void TWy_SkillRecordForm::SwitchCharacter(int32_t tag) {
  const player::TPlayer* p = SkillPlayer();
  const uint8_t count = p ? p->PartnerCount : 0;
  // The choice runs in a circle through 0, the player, and the partner numbers. With three
  // partners, back from 0 gives 3 and forward from 3 gives 0; with none it stays at 0.
  if (tag == 1) ShownCharacter = ShownCharacter == 0 ? count : static_cast<uint8_t>(ShownCharacter - 1);
  if (tag == 2) ShownCharacter = ShownCharacter >= count ? 0 : static_cast<uint8_t>(ShownCharacter + 1);
  SetTabPicture(CurrentTab);
  FillLists();
}

void TWy_SkillRecordForm::FillLists() {
  SkillList->Clear();
  // Emptied together with the list, because AddEquipSkillRow skips a skill that is still recorded
  // here.
  EquipRows.clear();
  // The two basic actions head the list for every character, at level 1.
  AddSkillRow(kAttack, 1);
  AddSkillRow(kCapture, 1);
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (!t || !p) return;
  if (ShownCharacter == 0) {
    for (uint16_t key = 1; key <= player::kSkillEntries; ++key) {
      const uint8_t level = p->Skills[key].Level;
      // The player's entries are stored by key, so the key of a learned skill is first mapped to a
      // skill id.
      const uint16_t skill = level > 0 ? t->Skill.MappedIndexOf(key) : 0;
      if (skill != 0 && t->Skill.HasKeyAndByte21In1To7(skill)) AddSkillRow(skill, level);
    }
    SkillList->SetTopIndex(0);
    FillPlayerMemory();
  } else {
    const actors::TFollowNpc* partner = SkillRecordFormPresentPartner(*p, PartnerRow());
    const uint16_t npc = partner ? t->Npc.IndexOf(partner->Id) : 0;
    // A missing partner or an unknown NPC leaves just the two basic rows in the skill list.
    if (npc == 0) return;
    for (size_t k = 1; k <= 6; ++k) {
      // The table's six skills count from 0 and the partner's entries from 1, so k = 1 reads the
      // first table slot and Skills[1]. A skill at level 0 is not listed.
      const uint16_t skill = t->Npc.Rows().U16(npc, gamedb::NpcOffset::Skills + 2 * (k - 1));
      if (partner->Skills[k].Level > 0 && skill != 0 && t->Skill.IndexOf(skill) != 0)
        AddSkillRow(skill, partner->Skills[k].Level);
    }
    SkillList->SetTopIndex(0);
    FillPartnerMemory();
  }
  AddEquipSkills();
}

void TWy_SkillRecordForm::AddEquipSkills() {
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (!t || !p) return;
  const uint8_t row = ShownCharacter != 0 ? PartnerRow() : 0;
  const actors::TFollowNpc* partner = row != 0 ? SkillRecordFormPresentPartner(*p, row) : nullptr;
  // A null partner stands for the player in the call below. Without this return, a shown partner
  // that is not present would be given the player's item skills.
  if (ShownCharacter != 0 && !partner) return;
  ForEachUnlearnedItemSkill(*t, *p, partner, [this](uint16_t skill, uint8_t level) { AddEquipSkillRow(skill, level); });
}

// The memory window's own row text: the name and the cost in 21 bytes.
bool TWy_SkillRecordForm::BuildRow(uint16_t skill, uint8_t level, std::string& icon, uint16_t& id,
                                   widgets::TImgListRow& out) {
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (!t || !p) return false;
  // Name, icon and cost come from the shown id, while the branches below still test the id that
  // was passed in.
  const uint16_t shownId = skill == kSkillRecordFormWeaponAttack ? PlayerDefaultAttack(*p) : ShownSkillId(skill);
  const uint16_t record = t->Skill.IndexOf(shownId);
  if (record == 0) return false;
  const gamedb::TTableFile& rows = t->Skill.Rows();
  std::string name = t->Skill.NameOf(shownId), cost;
  // Name and cost share 21 columns, so the cost gets what the name leaves: an 8-byte name leaves
  // 13, the same width the plain attack sets below.
  int width = 21 - Bytes(name);
  if (skill >= 10001 && skill <= 10007) {
    name = base::Big5Text("普通攻擊");
    width = 13;
  } else if (skill == kCapture) {
    width = 21 - Bytes(name);
    name = base::Big5Text("捕捉");
  } else if (skill == kSkillRecordFormWeaponAttack) {
    cost = std::to_string(rows.U16(record, SkillOff::FixedCost)) + " sp";
  } else if (rows.U8(record, SkillOff::CostPercent) != 0) {
    const actors::TFollowNpc* partner = ShownCharacter != 0 ? SkillRecordFormPresentPartner(*p, PartnerRow()) : nullptr;
    // A percentage cost is shown as an amount, worked out from the maximum SP of the shown partner
    // or else of the player.
    const uint16_t maxSp = partner ? partner->MaxSp : p->MaxSp;
    cost = std::to_string(t->Skill.CostOf(shownId, maxSp)) + " SP";
  } else {
    cost = std::to_string(rows.U16(record, SkillOff::FixedCost)) + " SP";
  }
  icon = SkillIconName(*t, shownId);
  id = rows.U16(record, SkillOff::Id);
  out = RowRecord(name + PadCost(cost, width), 10, 0, 214, level);
  return true;
}

void TWy_SkillRecordForm::AddSkillRow(uint16_t skill, uint8_t level) {
  std::string icon;
  uint16_t id = 0;
  widgets::TImgListRow row;
  // A skill without a table row adds nothing, so the list holds no blank rows.
  if (!BuildRow(skill, level, icon, id, row)) return;
  SkillList->AddRow(" ", icon, std::to_string(id));
  // The row must be added first, as its look is then set on the last index.
  SkillList->SetRow(row, SkillList->Count() - 1);
}

void TWy_SkillRecordForm::AddEquipSkillRow(uint16_t skill, uint8_t level) {
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  if (!t || !p) return;
  // A skill listed since the last fill only takes the new level.
  for (size_t i = 0; i < EquipRows.size(); ++i) {
    if (EquipRows[i].Skill != skill) continue;
    EquipRows[i].Level = level;
    return;
  }
  // Only the weapon attack is translated here; other skills keep the id they came with, unlike in
  // BuildRow.
  const uint16_t shownId = skill == kSkillRecordFormWeaponAttack ? PlayerDefaultAttack(*p) : skill;
  const uint16_t record = t->Skill.IndexOf(shownId);
  if (record == 0) return;
  const gamedb::TTableFile& rows = t->Skill.Rows();
  std::string name = t->Skill.NameOf(shownId), cost;
  int width = 21 - Bytes(name);
  if (skill == kAttack) {
    name = base::Big5Text("普通攻擊");
    width = 13;
  } else if (skill == kSkillRecordFormWait || skill == kCapture) {
    width = 17;
  } else if (skill == kSkillRecordFormWeaponAttack) {
    cost = std::to_string(rows.U16(record, SkillOff::FixedCost)) + " sp";
  } else if (const uint8_t percent = rows.U8(record, SkillOff::CostPercent); percent != 0) {
    // Here the percentage itself is shown: 15 gives "15% MaxSP", where BuildRow would give the
    // resulting amount.
    cost = std::to_string(percent) + "% MaxSP";
  } else {
    cost = std::to_string(rows.U16(record, SkillOff::FixedCost)) + " SP";
  }
  SkillList->AddRow(" ", SkillIconName(*t, shownId), std::to_string(rows.U16(record, SkillOff::Id)));
  SkillList->SetRow(RowRecord(name + PadCost(cost, width), 35, 8, 214, level), SkillList->Count() - 1);
  // Recorded under the passed id and only once a row exists, so a skill without a table row leaves
  // no trace.
  EquipRows.push_back({skill, level});
}

void TWy_SkillRecordForm::AddMemoryRow(uint32_t skill, uint8_t level) {
  std::string icon;
  uint16_t id = 0;
  widgets::TImgListRow row;
  const uint16_t shown = ShownSkillId(skill);
  if (!BuildRow(shown, level, icon, id, row)) return;
  // The row's data is the shown id, which RefreshRows and DrawRowBox turn back into a number.
  MemoryList->AddRow(" ", icon, std::to_string(shown));
  MemoryList->SetRow(row, MemoryList->Count() - 1);
}

void TWy_SkillRecordForm::FillPlayerMemory() {
  if (ShownCharacter != 0) return;
  MemoryList->Clear();
  player::TPlayer* p = SkillPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!p || !t) return;
  for (size_t i = 1; i <= 5; ++i) {
    const uint32_t skill = PlayerMemory[i];
    // Stopping at the first empty slot keeps row i on PlayerMemory[i + 1], provided each skill has
    // a table row. RefreshRows and RemoveAt count on that match.
    if (skill == 0) break;
    const uint16_t shown = ShownSkillId(skill);
    uint8_t level = 1;
    // Skills 10001 to 10008 have no level of their own and show 1. For others a level from
    // equipment comes first, then the learned level under the skill's family; a family past the
    // player's entries gives 0.
    if (!(skill >= 10001 && skill <= 10008)) {
      level = player::EquipSkillLevel(*p, 0, shown);
      if (level == 0) {
        const uint16_t family = t->Skill.Word97Of(shown);
        level = family <= player::kSkillEntries ? p->Skills[family].Level : 0;
      }
    }
    AddMemoryRow(shown, level);
  }
}

void TWy_SkillRecordForm::FillPartnerMemory() {
  MemoryList->Clear();
  player::TPlayer* p = SkillPlayer();
  const gamedb::TGameTables* t = Tables();
  const uint8_t row = PartnerRow();
  const actors::TFollowNpc* partner = p ? SkillRecordFormPresentPartner(*p, row) : nullptr;
  // The list is already cleared, so a partner that is not present leaves it empty.
  if (!partner || !t) return;
  for (size_t i = 1; i <= 5; ++i) {
    const uint16_t shown = ShownSkillId(MemoryRecords[row].Skills[i]);
    // An empty slot or unknown skill is passed over, and later slots are still shown.
    if (shown == 0 || t->Skill.IndexOf(shown) == 0) continue;
    uint8_t level = 1;
    if (!(shown >= 10001 && shown <= 10008)) {
      level = player::EquipSkillLevel(*p, row, shown);
      if (level == 0) level = partner->Skills[player::FollowerSkillIndex(*partner, shown)].Level;
    }
    AddMemoryRow(shown, level);
  }
}

void TWy_SkillRecordForm::ArmSkillDrag() {
  // The drag item is shared, so the handler is set anew at each press and replaces the one set
  // before.
  if (items::TQo_DragItem* drag = items::DragItem())
    drag->OnDrop = [this](items::TQo_DragItem& d, widgets::TQo_GrBasic* target) { DropSkill(d, target); };
}

void TWy_SkillRecordForm::ArmMemoryDrag() { ArmSkillDrag(); }

void TWy_SkillRecordForm::DropSkill(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target) {
  widgets::TQo_GrBasic* source = drag.Source;
  if (source != SkillList && source != MemoryList) return;
  const uint32_t skill = static_cast<uint32_t>(drag.Tag);
  // Once Source is cleared, a second call for the same drag ends at the test above. The skill is
  // read from the drag before that.
  drag.Source = nullptr;
  // A drop outside the memory list is not stored here; RouteSkillDrop gets the target and the
  // skill.
  if (target != MemoryList) {
    RouteSkillDrop(target, static_cast<uint16_t>(skill));
    return;
  }
  const int32_t over = MemoryList->SelectedIndex();
  if (source == SkillList) {
    // A drop on a row replaces its skill. A drop on no row appends while fewer than five are
    // listed: with three rows it goes to position 3, the fourth slot.
    if (over >= 0)
      StoreSkill(over, skill);
    else if (MemoryList->Count() < 5)
      StoreSkill(MemoryList->Count(), skill);
    return;
  }
  const int32_t from = MemoryList->DragIndex;
  // Within the memory list the two rows trade places; a drop on the same row or on none changes
  // nothing.
  if (over >= 0 && from >= 0 && over != from) Reorder(from, over);
}

void TWy_SkillRecordForm::RefreshRows() {
  // A pending purge waits until a partner is shown, then runs once, as the purge clears the flag.
  if (ShownCharacter != 0 && PurgePending) PurgePartnerMemories();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const gamedb::TGameTables* t = Tables();
  for (widgets::TWy_ImgListItem* list : {MemoryList, SkillList}) {
    // Only rows in view are refreshed. With TopIndex 2, four visible rows and five entries, the
    // loop covers rows 2 to 4.
    const int32_t last = std::min(list->TopIndex + list->VisibleRows, list->Count());
    for (int32_t i = std::max(list->TopIndex, 0); i < last; ++i) {
      widgets::TImgListRow& row = list->Rows[static_cast<size_t>(i)];
      row.Marked = 0;
      row.Shown = 1;
      const uint16_t skill = static_cast<uint16_t>(std::atoi(list->ItemData[static_cast<size_t>(i)].c_str()));
      if (db && t && t->Skill.IndexOf(skill) != 0)
        list->Pictures[static_cast<size_t>(i)] = db->GetPicIndex(SkillIconName(*t, skill));
    }
  }
  player::TPlayer* p = SkillPlayer();
  // The rest drops lost skills from the player's memory; PurgePartnerMemories does this for
  // partners.
  if (ShownCharacter != 0 || !p || !t) return;
  const int32_t last = std::min(MemoryList->TopIndex + MemoryList->VisibleRows, MemoryList->Count());
  // The bound of 5 keeps the index within PlayerMemory's slots 1 to 5. Rows scrolled out of view
  // are not checked.
  for (int32_t i = std::max(MemoryList->TopIndex, 0); i < last && i < 5; ++i) {
    const uint32_t skill = PlayerMemory[static_cast<size_t>(i) + 1];
    const uint16_t shown = ShownSkillId(skill);
    if (skill == 0 || shown == kAttack || skill == kSkillRecordFormWait || skill == kWaitB || skill == kCapture)
      continue;
    // A skill stays if equipment grants it or its family has been learned.
    if (player::EquipSkillLevel(*p, 0, shown) != 0) continue;
    const uint16_t family = t->Skill.Word97Of(shown);
    if (family <= player::kSkillEntries && p->Skills[family].Level != 0) continue;
    // One removal per row and skill until the server's next list.
    const std::pair<int32_t, uint32_t> sent{i, skill};
    if (std::find(CleanupSent.begin(), CleanupSent.end(), sent) != CleanupSent.end()) continue;
    // RemoveAt only sends a request and leaves the player's slot filled, so without this entry
    // each paint would send it again.
    CleanupSent.push_back(sent);
    RemoveAt(i);
  }
}

void TWy_SkillRecordForm::Paint() {
  // Runs before the base Paint so that this frame already has the new pictures and marks.
  RefreshRows();
  widgets::TQo_FixedForm::Paint();
  player::TPlayer* p = SkillPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!p || !t) return;
  // When the shown partner has left, the window falls back to the player.
  if (ShownCharacter != 0 && PartnerRow() == 0) ShownCharacter = 0;
  const actors::TFollowNpc* partner = ShownCharacter != 0 ? SkillRecordFormPresentPartner(*p, PartnerRow()) : nullptr;
  const std::string name = base::CutForDisplay(partner ? partner->Name : p->Name, 17);
  const TPoint at = GetScreenPos();
  // Centres the name at 8 pixels per byte: 6 bytes take 48 pixels, so the text starts 24 + 4 left
  // of the middle in a field 56 wide.
  media::TextWriter.TextOut(at.X + W / 2 - 8 * Bytes(name) / 2 - 4, at.Y + 49, 0, kLevelColour, 0, 8 * Bytes(name) + 8,
                            16, name, nullptr, 0, 0);
  // One box at most is drawn, and the skill list is asked first.
  if (SkillList->HoverRow >= 0)
    DrawRowBox(*SkillList, 40);
  else if (MemoryList->HoverRow >= 0)
    DrawRowBox(*MemoryList, 5);
}

// Paint calls this after testing the player and the tables, which are used here without another
// test.
void TWy_SkillRecordForm::DrawRowBox(const widgets::TWy_ImgListItem& list, int32_t extraX) {
  const gamedb::TGameTables* t = Tables();
  player::TPlayer* p = SkillPlayer();
  // HoverRow counts from the first visible row, so TopIndex is added to find the entry: row 2 with
  // TopIndex 3 is entry 5. The box's height on screen uses HoverRow alone.
  const int32_t index = list.HoverRow + list.TopIndex;
  if (list.HoverRow >= list.VisibleRows || index < 0 || index >= list.Count()) return;
  uint16_t skill = static_cast<uint16_t>(std::atoi(list.ItemData[static_cast<size_t>(index)].c_str()));
  const uint16_t record = t->Skill.IndexOf(skill);
  if (record == 0) return;
  const TPoint at = GetScreenPos();
  int32_t x = at.X + list.X + list.W + extraX;
  // If 128 pixels do not fit on the right, the box moves to the left of the list, ending 8 pixels
  // before it.
  if (base::Service<seams::MainForm>().ScreenWidth() < x + 128) x = at.X + list.X - 136;
  const int32_t y = at.Y + list.Y + (list.RowHeight + list.RowGap) * list.HoverRow;
  const gamedb::TTableFile& rows = t->Skill.Rows();
  std::string text;
  uint8_t chars = 16;
  if (skill == kSkillRecordFormWeaponAttack) {
    text = rows.Text(t->Skill.IndexOf(PlayerDefaultAttack(*p)), SkillOff::SecondText);
  } else if (&list == SkillList && skill == kAttack) {
    text = base::Big5Text("普通攻擊");
    chars = 8;
  } else if (const uint16_t energy = rows.U16(record, SkillOff::Word122); energy != 0) {
    text = rows.Text(record, SkillOff::SecondText) + base::Big5Text("，需要") + std::to_string(energy) +
           base::Big5Text("能量");
  } else {
    text = rows.Text(record, SkillOff::SecondText);
  }
  widgets::DrawTextBox(x, y, text, chars, 16, 0xFFFFFF, 0xF98B3D, 0xFF0000);
}

void TWy_SkillRecordForm::FramePass(widgets::TQo_HInputDevice& device) {
  // A hidden window takes no input, and neither do the widgets reached through the base pass.
  if (!Visible) return;
  widgets::TQo_FixedForm::FramePass(device);
}

}  // namespace fight
