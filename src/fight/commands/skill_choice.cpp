// The current fighter's skill or item before its target is picked: the
// choice and the cursor that tells what to click, the default command, the
// item command, the sending of a finished command, and the two fighter
// searches of the battle bar and the automatic item rules.
#include <cstdint>

#include "base/big5_text.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/presentation/skill_motion.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/fighting/fighter_reads.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// These are the same kind values that skill_usability.cpp and target_pick.cpp test, so a change
// here has to be made there too.
constexpr uint8_t kSkillChoicePlayerKind = 1, kSkillChoicePartnerKind = 4, kSkillChoiceMercenaryKind = 24;
constexpr uint16_t kSkillChoiceWeaponAttack = 65535;  // -1 as a 16-bit skill
constexpr uint16_t kSkillChoiceGuardSkill = 25012, kHealAllSkill = 15075;
constexpr int32_t kSkillChoiceCursorNormal = 0, kSkillChoiceCursorPlain = 6, kSkillChoiceCursorTarget = 7,
                  kSkillChoiceCursorAim = 8;
constexpr int32_t kSkillChoiceRefusalMs = 1200, kSkillChoiceSafeZoneMs = 2000, kUnlearnedMs = 2000;
constexpr uint8_t kFightItemKind = 8, kSkillItemClass = 24;
constexpr int32_t kSkillChoiceBagSlots = 50;

using widgets::Notice;
// MouseInfo may return null, and the cursor is then left alone.
void Cursor(int32_t kind) {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kind);
}

}  // namespace

void TFightField::ChooseSkill(uint16_t skill, bool confirm) {
  TFightHum* c = CurrentFighter();
  if (!c) return;
  // This runs before the choice is stored because it takes the skill by reference and may set it
  // to 0, for example when a needed partner is absent. Its return code is not read here.
  ValidateSkillChoice(skill, confirm);
  c->ChosenSkill = skill;
  c->ChosenItem = 0;
  // A skill chosen drops the target an earlier pick kept; the default
  // command (none) leaves it.
  if (skill != 0) c->ClearChosenTarget();
  // ClickAsTarget ignores picks while WatchOnly is set outside entry, so choosing a command has to
  // lift it.
  manager_.WatchOnly = 0;
  // 65535 stands for the plain attack of a player. It is replaced by the attack that fits body and
  // look, and ChosenSkill is written again because the raw value was stored above.
  if (c->Kind == kSkillChoicePlayerKind && skill == kSkillChoiceWeaponAttack) {
    skill = gamedb::DefaultAttackSkillId(c->BodyKind, static_cast<uint8_t>(c->LookNo));
    c->ChosenSkill = skill;
  }
  const gamedb::TGameTables* tables = Tables();
  // Without tables or a row for the skill there is nothing to aim. Cursor and windows stay as they
  // are.
  if (!tables || SkillRow(skill) == 0) {
    c->MoveRangeShown = 0;
    return;
  }
  player::TPlayer* me = player::LocalPlayer();
  // The row tells EquipSkillLevel whose equipment to read: the main partner's row, the mercenary's
  // own row, or 0 for other kinds.
  const uint8_t row = c->Kind == kSkillChoicePartnerKind     ? (me ? me->MainPartnerRow : 0)
                      : c->Kind == kSkillChoiceMercenaryKind ? c->MercenaryRow
                                                             : 0;
  const uint8_t kind = SkillByte(skill, SkillOff::Category);
  int32_t cursor = kSkillChoiceCursorTarget;
  // Categories 10 and 12 keep the ordinary pointer, and RememberCommand likewise stores no target
  // for them.
  if (kind == 10 || kind == 12) {
    cursor = kSkillChoiceCursorNormal;
  } else if (kind == 11) {
    cursor = kSkillChoiceCursorAim;
  } else if (skill == kSkillChoiceGuardSkill) {
    cursor = kSkillChoiceCursorTarget;
  } else if (SkillByte(skill, SkillOff::Byte21) == 0) {
    // A zero Byte21 skips the learned-skill test below, as it does in CanUseSkillNow.
    cursor = kSkillChoiceCursorPlain;
  } else {
    const bool partner =
        CurrentSlot > 1 && (c->Kind == kSkillChoicePartnerKind || c->Kind == kSkillChoiceMercenaryKind);
    bool known = false;
    if (!partner) {
      // The player learns by family key, while equipment grants a skill by its own id, so either
      // one is enough.
      const uint16_t family = SkillWord(skill, SkillOff::Key);
      if (family == 0) return;
      known = me && (player::EquipSkillLevel(*me, 0, skill) != 0 || me->LearnedSkill(family));
    } else {
      // A partner or mercenary knows a skill from its equipment or from a slot in its NPC record.
      known = (me && player::EquipSkillLevel(*me, row, skill) != 0) || tables->Npc.SkillSlotOf(c->Id, skill) != 0;
    }
    if (!known) {
      Notice("無學此特技", kUnlearnedMs);
      return;
    }
  }
  // Only a choice that passed the tests above gets here, so a refused skill leaves cursor, buttons
  // and windows untouched.
  Cursor(cursor);
  manager_.RoundWindows.SetCommandButtons(false);
  manager_.RoundWindows.CloseSkillWindows();
  if (TWy_SkillForm* skills = SkillWindow(); skills && skills->Visible) skills->Hide();
  if (TWy_SkillRecordForm* memory = SkillRecordWindow(); memory && memory->Visible) memory->Hide();
}

void TFightField::SelectDefaultCommand() {
  Cursor(kSkillChoiceCursorNormal);
  // Skill 0 clears the chosen skill and item but keeps a kept target. A nonzero KeepCommand leaves
  // the whole choice standing.
  if (!manager_.KeepCommand) ChooseSkill(0, true);
  if (player::LocalPlayerFightState() == 4) return;
  if (manager_.RoundWindows.SelectedFighter() != CurrentSlot) manager_.RoundWindows.SelectFighter(CurrentSlot);
}

int32_t TFightField::NthFighterInRows(uint8_t type, int32_t n) const {
  if (type != 1 && type != 2) return 0;
  // Type 1 searches column 4 and then 3, type 2 column 1 and then 2, so the first column is used
  // up before the second counts.
  const int32_t columns[2] = {type == 1 ? 4 : 1, type == 1 ? 3 : 2};
  int32_t counted = 0, last = 0;
  for (int32_t col : columns) {
    for (int32_t row = 1; row <= 100; ++row) {
      const uint8_t occupant = Grid.OccupantSlotAt(col, row);
      const TFightHum* f = occupant != 0 ? Fighter(occupant) : nullptr;
      if (!f || f->Hp == 0) continue;
      // If fewer than n living fighters stand there, the last one found is returned. With two in
      // column 4, none in column 3 and n = 3, that is the second one; with nobody it is 0.
      last = occupant;
      if (++counted == n) return last;
    }
  }
  return last;
}

// Measure 0 counts the living and 3 the dead, in slot order. Measure 1 looks at HP and 2 at SP,
// among living fighters below their maximum.
int32_t TFightField::NthWeakestFighter(uint8_t side, int32_t n, bool keep, uint16_t skill, uint8_t measure) const {
  if (side != 1 && side != 2) return 0;
  int32_t counted = 0, last = 0;
  uint32_t minimum = 65535;
  for (int32_t i = 1; i < kFighterSlots; ++i) {
    const TFightHum& f = *Fighters[static_cast<size_t>(i)];
    if (f.Side != side) continue;
    switch (measure) {
      case 0:
      case 3:
        if (measure == 0 ? f.Hp == 0 : f.Hp != 0) continue;
        last = i;
        if (++counted == n) return i;
        break;
      case 1:
      case 2: {
        const uint32_t value = measure == 1 ? f.Hp : f.Sp, maximum = measure == 1 ? f.MaxHp : f.MaxSp;
        if (f.Hp == 0 || value >= maximum) continue;
        // Skill 15075 passes over its own user unless keep is set.
        if (measure == 1 && !keep && skill == kHealAllSkill && i == CurrentSlot) continue;
        // Only a new low counts. With HP 500, 300, 400, 100 in slot order the lows are 500, 300
        // and 100, so n = 2 gives the fighter with 300 and n = 9 falls through to the one with
        // 100. Equal values keep the earlier slot.
        if (value >= minimum) continue;
        minimum = value;
        last = i;
        if (++counted == n) return i;
        break;
      }
      default:
        return 0;
    }
  }
  return last;
}

// ---- the item command and sending

void TFightField::UseItemInFight(uint16_t itemId, int32_t bagSlot) {
  const gamedb::TGameTables* tables = Tables();
  if (itemId == 0 || bagSlot <= 0 || bagSlot > kSkillChoiceBagSlots || !tables) return;
  const uint16_t row = tables->Item.IndexOf(itemId);
  if (row == 0) return;
  const items::TBagEntry held = items::BagEntryAt(bagSlot);
  if (held.ItemId == itemId && held.Count == 0) return Notice("道具數量不夠", kSkillChoiceRefusalMs);
  const gamedb::TTableFile& items = tables->Item.Rows();
  const uint8_t type = items.U8(row, gamedb::ItemOffset::Type);
  if (type == 127 || type == 128) return Notice("戰鬥中無法使用", kSkillChoiceRefusalMs);
  // An item of class 24 works through a skill, so the skill needs a table row and a motion index
  // from 1 to SkillMotionCount. ClickAsTarget repeats both tests at the pick.
  if (items.U8(row, gamedb::ItemOffset::Class) == kSkillItemClass) {
    const uint16_t skill = items.U16(row, gamedb::ItemOffset::Skill);
    if (SkillRow(skill) == 0) return Notice("無法使用", kSkillChoiceRefusalMs);
    const uint16_t motion = SkillMotionIndex(SkillWord(skill, SkillOff::Word120));
    if (motion == 0 || motion > SkillMotionCount()) return Notice("無法使用", kSkillChoiceRefusalMs);
  } else {
    // Other items must be of kind 8 and have a first effect.
    if (items.U8(row, gamedb::ItemOffset::Kind) != kFightItemKind) return Notice("無法使用", kSkillChoiceRefusalMs);
    if (itemId == 34026 || itemId == 34029 || itemId == 34168) return Notice("戰鬥中無法使用", kSkillChoiceRefusalMs);
    if (items.U16(row, gamedb::ItemOffset::EffectKind1) == 0) return Notice("無法使用", kSkillChoiceRefusalMs);
  }
  TFightHum* c = CurrentFighter();
  if (!c) return;
  // ClickAsTarget skips its zone tests for an item command, so the user's own cell is tested here.
  if (SafeZoneCell(c->CellX, c->CellY)) return Notice("無法在安全區內使用", kSkillChoiceSafeZoneMs);
  // Item and skill exclude each other: with ChosenSkill at 0, ClickAsTarget takes its item branch.
  // ChooseSkill clears the item in the same way.
  c->ChosenItem = itemId;
  c->ChosenItemSlot = static_cast<uint8_t>(bagSlot);
  c->ChosenSkill = 0;
  c->ClearChosenTarget();
  Cursor(kSkillChoiceCursorTarget);
  // With KeepCommand at 0, the next SelectDefaultCommand replaces this item command.
  manager_.KeepCommand = 0;
  manager_.RoundWindows.SetCommandButtons(false);
}

void TFightField::SendCommand(uint8_t sub, int32_t slot, int32_t column, int32_t row) {
  TFightHum* f = Fighter(slot);
  if (!f) return;
  f->Commanded = 1;
  // The picked cell is set only around the send and returns to 0,0 afterwards, so it does not
  // linger into a later command. Both coordinates are narrowed to a byte.
  PickedCellX = static_cast<uint8_t>(column);
  PickedCellY = static_cast<uint8_t>(row);
  manager_.SendCurrentCommand(sub);
  PickedCellX = PickedCellY = 0;
  media::PlaySoundEffect(TFightManage::ProgramDir() + "sound\\wav0151.wav");
  manager_.RoundWindows.SetCommandButtons(false);
  Cursor(kSkillChoiceCursorNormal);
  // The choice is cleared after the send and before the advance, so this fighter does not carry it
  // into its next turn.
  f->ChosenSkill = 0;
  f->ChosenItem = 0;
  f->ClearChosenTarget();
  AdvanceToNextFighter(false);
}

}  // namespace fight
