/*
 * Fills and runs the column of three partner skills. Showing it looks up the active partner and
 * fills the buttons from the NPC table, where each skill takes the first free button along with
 * its icon, hint and disabled state. A click hands the skill to the fight field, if there is one,
 * and closes the column. The constructor registers the form as the one NPC skill window.
 */
#include "fight/skills/npc_skill_form.h"

#include <algorithm>

#include "actors/persons/follow_npc.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_button.h"
#include "media/pictures/database/picture_database.h"
#include "player/player.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

constexpr uint16_t kStandIn = 14026;
constexpr size_t kNpcSkillFormKeySlot = 6;
constexpr std::array<uint16_t, 4> kElementSpecialSkills = {10016, 11016, 12016, 13015};

}  // namespace

bool IsElementKeyItem(uint16_t itemId) {
  return std::find(ElementKeyItems.begin(), ElementKeyItems.end(), itemId) != ElementKeyItems.end();
}

bool IsElementSpecialSkill(uint16_t skill) {
  return std::find(kElementSpecialSkills.begin(), kElementSpecialSkills.end(), skill) != kElementSpecialSkills.end();
}

TQo_NPCSkillForm::TQo_NPCSkillForm() {
  Name = "TQo_NPCSkillForm";
  SetPicture("form_npcSkill", 770, 391, 30, 84, 0, 0, 0, 30, 84);
  Visible = 0;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  for (int32_t i = 0; i < 3; ++i) {
    auto* b = new Tqo_SkillButton(this);
    b->SetPicture("", 3, 3 + 27 * i, 27, 27, 1, 0, 0, 24, 24);
    b->BlankPic = db ? db->GetPicIndex("btn_blank2") : -1;
    b->Tag = i;
    b->OnClickTag = [this](int32_t tag) { SkillClick(tag); };
    SkillButtons[static_cast<size_t>(i)] = b;
  }
  SetNpcSkillWindow(this);
}

TQo_NPCSkillForm::~TQo_NPCSkillForm() {
  // Only the form still registered withdraws itself, so a newer one keeps its place.
  if (NpcSkillWindow() == this) SetNpcSkillWindow(nullptr);
}

void TQo_NPCSkillForm::Show() {
  player::TPlayer* p = SkillPlayer();
  const actors::TFollowNpc* partner = p ? p->ActivePartner() : nullptr;
  if (!partner) return;
  widgets::TQo_FixedForm::Show();
  Fill(partner);
}

void TQo_NPCSkillForm::Clear() {
  for (Tqo_SkillButton* b : SkillButtons) {
    // Skill 0 is what marks a button as free for AddSkill; without this reset a second fill would
    // find no room.
    b->Skill = 0;
    b->PicIndex = -1;
    b->Disabled = 0;
    b->SetHint({});
  }
}

void TQo_NPCSkillForm::Fill(const actors::TFollowNpc* partner) {
  if (!partner) return;
  Clear();
  // Must be set before the skills are added, because AddSkill compares each cost with this
  // partner's SP.
  Partner = partner;
  const gamedb::TGameTables* t = Tables();
  const uint16_t npc = t ? t->Npc.IndexOf(partner->Id) : 0;
  if (npc == 0) return;
  const bool keyWorn = IsElementKeyItem(partner->MainEquip[kNpcSkillFormKeySlot].ItemId);
  for (size_t k = 0; k < 3; ++k) {
    // The skills are two-byte words in a row, so k = 2 reads four bytes past the first.
    uint16_t skill = t->Npc.Rows().U16(npc, gamedb::NpcOffset::Skills + 2 * k);
    if (IsElementSpecialSkill(skill) && !keyWorn) skill = kStandIn;
    AddSkill(skill);
  }
}

void TQo_NPCSkillForm::AddSkill(uint16_t skill) {
  // A zero skill takes no button, so the column closes up: skills 0, A, B land on buttons 0 and 1.
  if (skill == 0) return;
  auto free =
      std::find_if(SkillButtons.begin(), SkillButtons.end(), [](const Tqo_SkillButton* b) { return b->Skill == 0; });
  if (free == SkillButtons.end()) return;
  Tqo_SkillButton& b = **free;
  const gamedb::TGameTables* t = Tables();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  b.Skill = skill;
  b.PicIndex = db ? db->GetPicIndex("icon_sk" + std::to_string(skill) + "s") : -1;
  const uint16_t record = t ? t->Skill.IndexOf(skill) : 0;
  // A skill missing from the table counts as free of cost and so is not disabled.
  const uint16_t cost = record != 0 ? t->Skill.Rows().U16(record, gamedb::SkillOffset::FixedCost) : 0;
  if (skill != kStandIn) b.SetHint(SkillNameOf(*t, skill) + " SP:" + std::to_string(cost));
  // SP equal to the cost is enough: with a cost of 40, 40 SP leaves the button enabled and 39
  // disables it.
  b.Disabled = Partner && Partner->Sp < cost ? 1 : 0;
}

void TQo_NPCSkillForm::SkillClick(int32_t tag) {
  // In a fight the button's skill becomes the fighter's command; outside one
  // the click only closes the column.
  const Tqo_SkillButton* b = tag >= 0 && tag < 3 ? SkillButtons[static_cast<size_t>(tag)] : nullptr;
  if (TFightField* field = SkillField(); field && b && !b->Disabled && b->Skill > 0 && b->Skill <= 0xFFFF)
    field->ChooseSkill(static_cast<uint16_t>(b->Skill), true);
  Hide();
}

}  // namespace fight
