/*
 * Holds what the skill windows share: the functions that give the player, files and field, the
 * pointers to the open windows, and the receivers of dropped skills. Whoever sets the game up
 * passes the functions in through InstallSkillWindowSeams, and the windows then ask for the player
 * through SkillPlayer, which gives null until that is done. RouteSkillDrop sends a dragged skill
 * to the hot keys or to one of the automatic-battle receivers, depending on the widget it lands
 * on. The rest are helpers for icons, names, padded text, the common window frame and the skills
 * that come from worn items.
 */
#include "fight/skill_trees/skill_windows.h"

#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/table_bytes.h"
#include "fight/skills/method_key.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "fight/windows/battle_skill_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "player/fighting/fighter_reads.h"
#include "player/player.h"
#include "seams/fight_skills.h"
#include "seams/shell.h"
#include "widgets/windows/form.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// Made at the first call, so it can be used at any point of start-up; its functions are empty
// until set.
TSkillWindowContext& Context() {
  static TSkillWindowContext context;
  return context;
}
// Plain pointers set through the setters below; nothing here deletes the windows.
TWy_SkillForm* skillWindow = nullptr;
TWy_SkillRecordForm* recordWindow = nullptr;
TQo_NPCSkillForm* npcSkillWindow = nullptr;
THotKeySlotOf& HotKeySlotFinder() {
  static THotKeySlotOf find;
  return find;
}

class TSkillSeams final : public seams::FightSkills {
 public:
  void RevPlayerMemory(const std::array<uint16_t, 5>& skills) override {
    if (TWy_SkillRecordForm* w = SkillRecordWindow()) w->RevPlayerMemory(skills);
    // In a fight the skill-choice window reloads the player's recent list.
    const player::TPlayer* p = SkillPlayer();
    TWy_BattleSkillForm* choice = BattleSkillWindow();
    // FightState 0 is no fight, and then the choice window is left alone.
    if (!p || p->FightState == 0 || !choice) return;
    choice->LoadRecent();
    choice->FillAllSkills();
    choice->FillPlayerRecent();
  }
};

}  // namespace

// Goes from each worn item to its item row, its skill and the skill's row, and drops the item when
// one of these is 0. A null partner means the player himself. Two items with the same skill call
// add twice, so a caller that wants it once must check.
void ForEachUnlearnedItemSkill(const gamedb::TGameTables& t, const player::TPlayer& p,
                               const actors::TFollowNpc* partner,
                               const std::function<void(uint16_t skill, uint8_t level)>& add) {
  const actors::THuman& holder = partner ? static_cast<const actors::THuman&>(*partner) : p;
  const auto consider = [&](uint16_t itemId) {
    const uint16_t item = itemId != 0 ? t.Item.IndexOf(itemId) : 0;
    const uint16_t skill = item != 0 ? t.Item.Rows().U16(item, gamedb::ItemOffset::Skill) : 0;
    const uint16_t record = skill != 0 ? t.Skill.IndexOf(skill) : 0;
    if (record == 0) return;
    if (!partner) {
      // The player's levels are stored by the skill's Key, not by its id. A Key outside
      // 1..kSkillEntries has no entry there, so the skill counts as unlearned.
      const uint16_t family = t.Skill.Rows().U16(record, SkillOff::Key);
      if (family >= 1 && family <= player::kSkillEntries && p.Skills[family].Level > 0) return;
    } else {
      const uint8_t slot = player::FollowerSkillIndex(*partner, skill);
      if (slot != 0 && partner->Skills[slot].Level > 0) return;
    }
    const uint8_t level = t.Skill.Rows().U8(record, SkillOff::Byte105);
    // A table level of 0 is passed on as 1.
    add(skill, level != 0 ? level : 1);
  };
  for (size_t i = 1; i < holder.MainEquip.size(); ++i) consider(holder.MainEquip[i].ItemId);
  for (size_t i = 1; i < holder.ExtraEquip.size(); ++i) consider(holder.ExtraEquip[i].ItemId);
}

void SetSkillWindowContext(TSkillWindowContext context) { Context() = std::move(context); }
// The function is called anew each time, so the answer can turn null between two calls.
player::TPlayer* SkillPlayer() { return Context().Player ? Context().Player() : nullptr; }
platform::FileSystem* SkillFiles() { return Context().Files ? Context().Files() : nullptr; }
TFightField* SkillField() { return Context().Field ? Context().Field() : nullptr; }

TWy_SkillForm* SkillWindow() { return skillWindow; }
TWy_SkillRecordForm* SkillRecordWindow() { return recordWindow; }
TQo_NPCSkillForm* NpcSkillWindow() { return npcSkillWindow; }
void SetSkillWindow(TWy_SkillForm* window) { skillWindow = window; }
void SetSkillRecordWindow(TWy_SkillRecordForm* window) { recordWindow = window; }
void SetNpcSkillWindow(TQo_NPCSkillForm* window) { npcSkillWindow = window; }

// A row with 12 in Word100 gives "Icon_sk12s"; the study window adds "_g" to this for the grey
// picture.
std::string SkillIconName(const gamedb::TGameTables& tables, uint16_t skill) {
  const uint16_t row = tables.Skill.IndexOf(skill);
  return "Icon_sk" + std::to_string(tables.Skill.Rows().U16(row, SkillOff::Word100)) + "s";
}

// Skill 0 and a skill the table does not hold both give an empty name.
std::string SkillNameOf(const gamedb::TGameTables& tables, uint16_t skill) {
  const uint16_t row = skill != 0 ? tables.Skill.IndexOf(skill) : 0;
  return row != 0 ? tables.Skill.NameOf(skill) : std::string();
}

std::string PadCost(const std::string& text, int width) {
  std::string out;
  AppendPadded(out, text, width);
  return out;
}

// A positive width puts the spaces in front, a negative one behind: "12" at width 5 gets three
// spaces before it, at -5 three after it. Text longer than the width is kept whole.
void AppendPadded(std::string& out, const std::string& text, int width) {
  // Widened first, because the lowest int has no positive counterpart in an int.
  const size_t need = width < 0 ? static_cast<size_t>(-static_cast<int64_t>(width)) : static_cast<size_t>(width);
  const size_t pad = need > text.size() ? need - text.size() : 0;
  out.reserve(out.size() + pad + text.size());
  if (width >= 0) out.append(pad, ' ');
  out.append(text);
  if (width < 0) out.append(pad, ' ');
}

uint16_t PlayerDefaultAttack(const player::TPlayer& p) {
  return gamedb::DefaultAttackSkillId(p.BodyKind, static_cast<uint8_t>(p.LookNo));
}

TSkillDropReceivers& SkillDropReceivers() {
  static TSkillDropReceivers receivers;
  return receivers;
}

void SetHotKeySlotOf(THotKeySlotOf find) { HotKeySlotFinder() = std::move(find); }

void RouteSkillDrop(widgets::TQo_GrBasic* target, uint16_t skill) {
  if (!target) return;
  const TSkillDropReceivers& r = SkillDropReceivers();
  // Slots count from 0, so -1 stands for no hot key, also while no finder is set.
  const int32_t slot = HotKeySlotFinder() ? HotKeySlotFinder()(target) : -1;
  if (slot >= 0) {
    if (r.HotKey) r.HotKey(slot, skill);
    return;
  }
  const auto* key = dynamic_cast<const TZK_MethodKey*>(target);
  if (!key) return;
  if (key->OwnerWindow == 1) {
    if (key->SlotGroup >= 1 && key->SlotGroup <= 3 && r.AutoBattle) r.AutoBattle(key->SlotGroup, key->Tag, skill);
    // Returns for every group, so a key of window 1 outside groups 1..3 does not fall through to
    // AutoBattlePlus.
    return;
  }
  if (r.AutoBattlePlus) r.AutoBattlePlus(key->Tag, skill);
}

void InstallSkillWindowSeams(base::ServiceSet& seams, TSkillWindowContext context) {
  // The context goes in first, so that a call through the seam already finds the player.
  SetSkillWindowContext(std::move(context));
  seams.Own<seams::FightSkills>(std::make_unique<TSkillSeams>());
}

TSkillFrameButtons SetUpSkillFrame(widgets::TQo_FixedForm& form) {
  widgets::SetUpCentredForm(form, {.Picture = "Form_Skill_2", .W = 287, .H = 483});
  form.SetHint(base::Big5Text("特技 [Ctrl+S]"));
  TSkillFrameButtons buttons;
  buttons.CloseSmall = widgets::PictureButton(&form, "Btn_Close_s_1", 265, 23, 17, 17);
  buttons.Close = widgets::PictureButton(&form, "btn_Close_1", 103, 454, 88, 25);
  buttons.Close->SetHint("[ESC]");
  // The buttons keep a reference to the form, so it must live as long as they do. Hide is virtual,
  // and a window's own Hide runs.
  for (widgets::TQo_FixedButton* b : {buttons.CloseSmall, buttons.Close}) b->OnClick = [&form] { form.Hide(); };
  return buttons;
}

}  // namespace fight
