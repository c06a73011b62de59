// A fighter picked as the target of the current fighter's command: the
// checks in their fixed order, the plain attack of a click on an enemy with
// nothing chosen (walking into reach first when needed), the sending, and
// the change of the fighter being commanded.
#include "fight/field/target_pick.h"

#include <cstdint>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "fight/commands/fighter_commands.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/presentation/skill_motion.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// 60021 and 60041 are the two codes that Unbound frees from the safe zone, range and area tests.
// 60021 also stands in for an item's reach.
constexpr uint16_t kTargetPickItemSkill = 60021, kFreeSkill = 60041, kPlainAttack = 10001, kCloneSkill = 21018,
                   kTargetPickGuardSkill = 25012, kCaptureSkill = 10008;
constexpr uint8_t kTargetPickPlayerKind = 1, kTargetPickPartnerKind = 4, kTargetPickMercenaryKind = 24,
                  kTargetPickCloneKind = 32;
constexpr uint8_t kSealStatus = 178, kRevivalKind = 8, kSkillItemClass = 24;
constexpr int32_t kSafeZoneMs = 2000, kWaitingMs = 2000, kRefusalMs = 1200, kSwitchMs = 1500;
constexpr int32_t kFullSide = 50;

using widgets::Notice;

// A fighter walking towards an enemy, or done walking, keeps it as the plain
// attack's target: the attack's areas show where a click from there lands.
void KeepWalkersTarget(TFightHum& c, const TFightHum& t) {
  // The true flag marks a target kept for the plain attack. The item branch of ClickAsTarget
  // passes false instead.
  if (c.MoveGiven) c.KeepTarget(t.Slot, true);
}

bool Unbound(uint16_t skill) { return skill == kTargetPickItemSkill || skill == kFreeSkill; }

// Skills a seal leaves to kinds 1, 2, 10..13 and 20.
bool SealSpares(uint16_t skill) { return skill == 15222 || skill == 15225 || skill == 25067 || skill == 15166; }

}  // namespace

// Compares energy first and SP second, and takes nothing away: Paid only means that both suffice.
// Fighters other than the player, partners and mercenaries are not tested and come out as Paid.
TSkillCost OwnSkillCost(const TFightHum& f, uint16_t energy, uint16_t cost) {
  player::TPlayer* local = player::LocalPlayer();
  if (f.Kind == kTargetPickPlayerKind) {
    // Without a local player each attribute reads as 0, so any cost above 0 is refused.
    const auto attr = [&](uint8_t code) { return local ? static_cast<uint16_t>(local->GetAttr(code)) : uint16_t{0}; };
    if (energy > attr(66)) return TSkillCost::NoEnergy;
    if (attr(26) < cost) return TSkillCost::NoSp;
  } else if (f.Kind == kTargetPickPartnerKind || f.Kind == kTargetPickMercenaryKind) {
    // The values come from the partner's follower, not from the fighter on the field. A partner
    // without a row is NoRow, which ClickAsTarget drops without a notice.
    const uint8_t row = local ? local->FindPartnerById(static_cast<uint32_t>(f.Id)) : 0;
    if (row == 0) return TSkillCost::NoRow;
    const actors::TFollowNpc* partner = local->PartnerFollower(row);
    if ((partner ? partner->Attr66 : 0) < energy) return TSkillCost::NoEnergy;
    if ((partner ? partner->Sp : 0) < cost) return TSkillCost::NoSp;
  }
  return TSkillCost::Paid;
}

void TFightField::ClickAsTarget(TFightHum& t) {
  TFightHum* c = CurrentFighter();
  // A fighter still walking takes no new target; this comes first, so the click does not open a
  // retreat menu either.
  if (c && c->Walking) return;
  // An own soldier of a siege opens its retreat menu instead, also while no
  // own fighter is to be commanded.
  if (OpenRetreatButtons(t)) return;
  if (!c) return;
  const TPoint own{c->CellX, c->CellY};
  // An item command (its item chosen, no skill) ignores safe zones as its
  // code 60021 does.
  const bool zoneFree = Unbound(c->ChosenSkill) || (c->ChosenSkill == 0 && c->ChosenItem != 0);
  if (!zoneFree && SafeZoneCell(own.X, own.Y)) return Notice("無法在安全區攻擊", kSafeZoneMs);
  // The cell under the pointer may be any cell of a large body. It stays the target as long as t
  // occupies it.
  TPoint target = PointerCell(true);
  if (!zoneFree && world::InFightGridPt(target) && SafeZoneCell(target.X, target.Y))
    return Notice("無法攻擊安全區的目標", kSafeZoneMs);
  // Off the fight grid the occupant counts as 0, which sends the aim to the fighter's own cell.
  const uint8_t occupant = world::InFightGridPt(target) ? Grid.OccupantSlotAt(target.X, target.Y) : 0;
  // A pick through a portrait or a window aims at the fighter's own cell.
  if (occupant == 0 || occupant != t.Slot) target = {t.CellX, t.CellY};
  // The cell the attack would start from. It stays the current cell unless NearestReachableCell
  // fills in another.
  TPoint from = own;
  // While WatchOnly is set and this is not the entry, picks do nothing. Choosing a skill clears
  // it.
  if (CurrentSlot < 1 || (!EntryFlag && manager_.WatchOnly)) return;
  const uint32_t me = player::LocalPlayerId();

  // The plain attack starts by itself only when neither skill nor item is chosen, the target is an
  // enemy and no move range is shown.
  if (c->ChosenSkill == 0 && c->ChosenItem == 0 && static_cast<uint32_t>(t.Id) != me && c->Side != t.Side &&
      !c->MoveRangeShown) {
    // In a wide field a preset skill whose TargetKind is not 0 gives way to the plain attack
    // 10001. The choice is made without messages.
    const auto quick = [&] {
      uint16_t skill = PickPresetSkill(CurrentSlot);
      if (WideField && SkillByte(skill, SkillOff::TargetKind) != 0) skill = kPlainAttack;
      ChooseSkill(skill, false);
    };
    // The skill is chosen before anything is measured, because the range below depends on it.
    quick();
    // The move range is built before CanMoveTo and NearestReachableCell are asked about it.
    c->BuildMoveRange(0, 0, 0, 0);
    if (!c->HasMoved && own != target && !c->CanMoveTo(target)) NearestReachableCell(CurrentSlot, target, from);
    const int32_t range = SkillRange(CurrentSlot, c->ChosenSkill);
    // In reach from where the fighter stands: the skill is chosen once more and control falls
    // through to the skill branch below, which makes the remaining checks and sends it.
    if (SkillTargetInArea(c->BodySize, own, range, c->ChosenSkill, target)) {
      quick();
    } else if (SkillTargetInArea(c->BodySize, from, range, c->ChosenSkill, target)) {
      if (!c->HasMoved) {
        // Reach needs a walk first, so the skill is dropped, the move goes to the found cell, and
        // the enemy is kept as target for when the fighter arrives.
        c->ChosenSkill = 0;
        c->BuildMoveRange(0, 0, 1, 0);
        manager_.MoveCommand(true, from.X, from.Y);
        KeepWalkersTarget(*c, t);
      } else {
        quick();
      }
    } else {
      // Out of reach even after a walk: the click becomes a command on the cell, and the enemy is
      // kept if a move was given.
      c->ChosenSkill = 0;
      manager_.CellCommand(target.X, target.Y);
      KeepWalkersTarget(*c, t);
      return;
    }
  }

  // Set before the refusals below, and read again by RememberCommand for category 11 and by the
  // selection at the end.
  LastTargetSlot = static_cast<int8_t>(t.Slot);
  if (t.WaitingForRound) return Notice("此人物尚未就緒,無法點選", kWaitingMs);
  if (c->MoveRangeShown) return;
  // Read anew because target may have been moved to the fighter's own cell since the occupant was
  // looked up.
  const uint8_t targetSlot = world::InFightGridPt(target) ? Grid.OccupantSlotAt(target.X, target.Y) : 0;

  if (c->ChosenSkill != 0) {
    const uint16_t skill = c->ChosenSkill;
    const gamedb::TGameTables* tables = Tables();
    if (!tables || SkillRow(skill) == 0) return;
    // The cost is worked out with the fighter's maximum SP, so it can differ from one fighter to
    // another for the same skill.
    const uint16_t cost = static_cast<uint16_t>(tables->Skill.CostOf(skill, c->MaxSp));
    const uint16_t energy = SkillWord(skill, SkillOff::Word122);
    switch (OwnSkillCost(*c, energy, cost)) {
      case TSkillCost::NoEnergy:
        return Notice("能量不足", kRefusalMs);
      case TSkillCost::NoSp:
        return Notice("SP不足", kRefusalMs);
      case TSkillCost::NoRow:
        return;
      case TSkillCost::Paid:
        break;
    }
    const uint8_t kind = SkillByte(skill, SkillOff::Category);
    // Category 8 works on the dead only.
    if (kind == kRevivalKind && t.Hp > 0) return Notice("無法使用此技能", kRefusalMs);
    if (skill == kCloneSkill) {
      // The count includes the fighter itself, so 1 means that no clone is out yet.
      if (CountSameFighter(CurrentSlot) > 1) return Notice("戰場已有分身，無法使用此技能", kRefusalMs);
      if (CountSide(c->Side) >= kFullSide) return Notice("戰場人數已滿，無法使用此技能", kRefusalMs);
      if (c->Status53) return Notice("無法使用此特技", kRefusalMs);
    }
    // The guard skill is judged by who stands on the target cell, and that must be a player.
    if (skill == kTargetPickGuardSkill) {
      const TFightHum* standing = targetSlot ? Fighter(targetSlot) : nullptr;
      if (!standing || standing->Kind != kTargetPickPlayerKind) return Notice("無法對該目標使用", kRefusalMs);
    }
    if (c->Statuses[3].Kind == kSealStatus || c->Statuses[4].Kind == kSealStatus) {
      // Under the seal only these seven categories go on, and the four skills named in SealSpares
      // are refused even when their category is among them. Skill 15222 is refused in category 10
      // as in any other.
      const bool spared = kind == 1 || kind == 2 || kind == 10 || kind == 11 || kind == 12 || kind == 13 || kind == 20;
      if (!spared || SealSpares(skill)) return Notice("該技能封印中,無法使用", kRefusalMs);
    }
    // On refusal this has shown its notice and reset the command. On success it has stored the
    // crystal's bag slot in the fighter, so it has to run before the send.
    if (CheckCrystalSkill(skill)) return;
    // Side 2 is the defending side and may not aim skills at the statue or the siege equipment.
    if (c->Side == 2) {
      const uint8_t castle = CastleObjectAt(t.CellX, t.CellY);
      if (castle == 1) return Notice("守方不可對聖像使用輔助技能", kRefusalMs);
      if (castle == 2) return Notice("守方不可對守城器具使用輔助技能", kRefusalMs);
    }
    const uint16_t saved = skill;
    if (c->ChosenItem != 0) c->ChosenSkill = c->HasMoved ? kPlainAttack : kTargetPickItemSkill;
    if (!Unbound(c->ChosenSkill)) {
      const int32_t range = SkillRange(CurrentSlot, c->ChosenSkill);
      // Out of range the skill stays chosen and no notice appears, so the player can simply pick
      // another target.
      if (!SkillTargetInArea(c->BodySize, own, range, c->ChosenSkill, target)) {
        c->ChosenSkill = saved;
        return;
      }
      // Range alone is not enough: the area search from the fighter's cell to the target must
      // succeed too, otherwise the reason is shown.
      if (!SearchSkillArea(3, CurrentSlot, c->ChosenSkill, own, target)) {
        TargetRefusal(CurrentSlot, t.Slot, true);
        return;
      }
    }
    // Slot and skill are copied before the send, so what is remembered is what was sent.
    const int32_t user = CurrentSlot;
    const uint16_t sent = c->ChosenSkill;
    c->Commanded = 1;
    // The cell is filled in for the send only and reset right after it, as in SendCommand.
    PickedCellX = static_cast<uint8_t>(target.X);
    PickedCellY = static_cast<uint8_t>(target.Y);
    manager_.SendCurrentCommand(1);
    PickedCellX = PickedCellY = 0;
    if (WideField && c->Side != t.Side) EnemyAttacked = 1;
    if (sent == kCaptureSkill) WarnCapture(1, targetSlot);
    RememberCommand(user, targetSlot, sent, 0);
    return FinishPick(*c);
  }

  if (c->ChosenItem != 0) {
    const gamedb::TGameTables* tables = Tables();
    const uint16_t item = c->ChosenItem;
    const uint16_t row = tables ? tables->Item.IndexOf(item) : 0;
    if (row == 0) return;
    // The skill behind a class 24 item is looked up again, since this branch works from the stored
    // item id alone.
    if (tables->Item.Rows().U8(row, gamedb::ItemOffset::Class) == kSkillItemClass) {
      const uint16_t skill = tables->Item.Rows().U16(row, gamedb::ItemOffset::Skill);
      if (SkillRow(skill) == 0) return Notice("找不到特技資料", kRefusalMs);
      const uint16_t motion = SkillMotionIndex(SkillWord(skill, SkillOff::Word120));
      if (motion == 0 || motion > SkillMotionCount()) return Notice("找不到特技檔案", kRefusalMs);
    }
    // An item aims at the fighter's own cell, even when another cell of a large body was clicked.
    const TPoint at{t.CellX, t.CellY};
    const uint16_t saved = c->ChosenSkill;
    // A fighter that has moved reaches only as far as the plain attack 10001 with an item; one
    // that has not uses the reach of 60021.
    c->ChosenSkill = c->HasMoved ? kPlainAttack : kTargetPickItemSkill;
    if (!SkillTargetInArea(c->BodySize, own, SkillRange(CurrentSlot, c->ChosenSkill), c->ChosenSkill, at)) {
      c->ChosenSkill = saved;
      // The item stays chosen for this target: its reach shows.
      c->KeepTarget(t.Slot, false);
      return;
    }
    // The record of 60021 decides who may receive an item: 0 bars the own side, 1 and 3 bar the
    // enemy, and other values bar neither.
    const uint8_t sideCode = SkillByte(kTargetPickItemSkill, SkillOff::TargetKind);
    if (sideCode == 0 && t.Side == c->Side) return Notice("不可對我方進行攻擊", kRefusalMs);
    if ((sideCode == 1 || sideCode == 3) && t.Side != c->Side) return Notice("不可對敵方施展", kRefusalMs);
    c->Commanded = 1;
    PickedCellX = static_cast<uint8_t>(at.X);
    PickedCellY = static_cast<uint8_t>(at.Y);
    manager_.SendCurrentCommand(2);
    PickedCellX = PickedCellY = 0;
    return FinishPick(*c);
  }

  // With nothing chosen the click selects the fighter, and may hand over the command if it is
  // another one of the player's own.
  manager_.RoundWindows.SelectFighter(LastTargetSlot);
  if (&t == c || t.Side != c->Side) return;
  // The player is known by its id; partners, mercenaries and clones by their owner.
  const bool mine = t.Kind == kTargetPickPlayerKind
                        ? static_cast<uint32_t>(t.Id) == me
                        : (t.Kind == kTargetPickPartnerKind || t.Kind == kTargetPickMercenaryKind ||
                           t.Kind == kTargetPickCloneKind) &&
                              t.OwnerId == me;
  if (!mine) return;
  // A fighter that has moved but not finished its turn must finish before the command passes on.
  if (c->HasMoved) return Notice("角色尚未行動完無法切換操縱", kSwitchMs);
  if (!CanCommandFighter(t.Slot)) return Notice("該角色無法操縱", kSwitchMs);
  if (manager_.RoundWindows.FighterPresetFlag(t.Slot) != 0) return Notice("該角色目前設定為自動控制", kSwitchMs);
  if (t.Slot >= 1 && !t.HasMoved) {
    // The current slot is set one short of the pick, for example 4 for slot 5, and
    // AdvanceToNextFighter(true) then makes the step forward.
    SetCurrentFighter(t.Slot - 1);
    AdvanceToNextFighter(true);
  }
}

// The common end of a sent skill or item. It takes the fighter by reference because the advance
// changes which one is current, and it clears the choice before that happens.
void TFightField::FinishPick(TFightHum& c) {
  media::PlaySoundEffect(TFightManage::ProgramDir() + "sound\\wav0151.wav");
  manager_.RoundWindows.SetCommandButtons(false);
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
  c.ChosenSkill = 0;
  c.ChosenItem = 0;
  c.ClearChosenTarget();
  AdvanceToNextFighter(false);
}

}  // namespace fight
