// The automatic commands of the player's own fighters: while a fighter's
// battle-bar row is automatic, the field decides for it every frame by the
// role's plan (healing rows, the conditional actions in turn, the default
// actions) and its behaviour (follow the player, stand at the origin), walks
// it into reach once and sends its command once. A decision that cannot be
// made leaves the fighter to the player's clock; nothing here is shown.
#include "fight/field/auto_command.h"

#include <exception>

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "player/fighting/auto_fight_records.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr uint16_t kAutoCommandNormalAttack = 10001, kWait = 60021, kAutoCommandWeaponAttack = 65535,
                   kGuardSkill = 25012;
// HasUsableAction refuses this id before it asks the field anything about it.
constexpr uint16_t kNeverPicked = 13708;
constexpr uint8_t kPlayerKind = 1, kPartnerKind = 4, kMercenaryKind = 24, kCloneKind = 32;
constexpr uint8_t kNotFighting = 0, kWatching = 4;
// The row state in which the plan's items and rules are applied. With another nonzero state
// BuildAutoCommand goes on to the skill choice without them.
constexpr uint8_t kRowRemote = 5;
// The item button's picture while no fight item can be handed to a teammate.
constexpr uint8_t kItemButtonAlternative = 19;
constexpr int32_t kBagSlots = 50, kLearnedKeys = 500, kRecentSkills = 5;
constexpr int32_t kHandItems = 6, kExtraItems = 12, kNpcSkills = 6;
// Byte offset of the first of kNpcSkills 16-bit skill ids in an npc row; the third one is read at
// 58 + 2 * 2 = 62.
constexpr uint16_t kNpcSkillWords = 58;
// Options of the plan.
constexpr size_t kUseDefaults = 1, kUseConditions = 3, kUseHealing = 4, kUseRevival = 5;
constexpr uint8_t kContentItem = 1, kContentSkill = 2;
// Target options of a conditional action.
constexpr uint8_t kTargetPlayer = 2, kTargetPartner = 3;
constexpr int32_t kConditionTries = 3, kLastCondition = 3;
// Behaviours (MoveWay).
constexpr uint8_t kPlayerNormal = 1, kPlayerStands = 2;
constexpr uint8_t kPartnerFollows = 1, kPartnerNormal = 2, kPartnerStands = 3;

bool PartnerKind(uint8_t kind) { return kind == kPartnerKind || kind == kMercenaryKind; }

uint32_t LocalId() { return player::LocalPlayerId(); }

// The original a clone copies: a used fighter of another kind with its id;
// none when the original has left.
const TFightHum* OriginalOf(const TFightField& field, const TFightHum& clone) {
  const TFightHum* o = field.Fighter(field.OriginalOfClone(clone.Slot));
  return o && o != &clone && o->Used && o->Kind != kCloneKind && o->Id == clone.Id ? o : nullptr;
}

// The fighter whose role a fighter plays: itself, or a clone's original.
const TFightHum* RoleFighter(const TFightField& field, const TFightHum& f) {
  return f.Kind == kCloneKind ? OriginalOf(field, f) : &f;
}

// The automatic target kept beside the fighter for the grid search, which
// reads it from there.
void ShareTarget(TFightField& field, const TFightHum& f) {
  TFighterSearch& s = field.Search[f.Slot];
  s.TargetFighter = f.AutoTargetSlot;
  s.TargetStructure = f.AutoTargetObject;
}

// A structure that is gone or covers no cell gives {-1, -1}, so the caller has to test the grid
// before it uses the result. GridCells counts from 1.
TPoint StructureCell(const TFightField& field, int32_t object) {
  const world::TSetSceElement* s = field.StructureSlots.Structure(object);
  if (!s || s->CellCount < 1) return {-1, -1};
  return {s->GridCells[1].Column, s->GridCells[1].Row};
}

}  // namespace

// ---- the frame's decision

void TFightField::BuildAutoCommand() {
  // The checks run from the cheapest refusal to the decision itself, and each early return leaves
  // the fighter as it is for the next frame. Progress is carried between frames by the fighter's
  // own flags: HasMoved (its walk is used up), ApproachDone (it acts from where it stands) and
  // Commanded (its command is out).
  try {
    player::TPlayer* me = player::LocalPlayer();
    const uint8_t state = me ? me->FightState : kNotFighting;
    if (state == kNotFighting || state == kWatching) return;
    TFightHum* f = CurrentFighter();
    if (!f || !OwnsFighter(*f)) return;
    const uint8_t rowClass = FighterRowClass(f->Slot);
    if (rowClass == 0) return;
    const bool remote = me->IsAutoFightOn();
    if (remote) me->RefreshBattleHeads();
    // The role: the player 0, a partner row 1..10; a clone plays its original's.
    const TFightHum* role = RoleFighter(*this, *f);
    if (!role) return;
    uint8_t roleRow = 0;
    if (role->Kind != kPlayerKind) {
      // Row 0 is the player's own plan, so a 0 from the partner search must end the decision here;
      // going on would run a partner by the player's plan.
      roleRow = me->FindPartnerById(static_cast<uint32_t>(role->Id));
      if (roleRow == 0) return;
    }
    const player::RecAutoFightSet plan = me->AutoFightSetOfRow(roleRow);
    if (f->Commanded) return;
    const uint8_t rowState = manager_.RoundWindows.FighterPresetFlag(f->Slot);
    if (rowState == 0) return;
    // A walk ordered this round is waited for; the fighter acts from where it ends.
    if (f->Walking || (f->MoveSent && !f->KnockedMoved)) return;
    // Reached with HasMoved set once the walk has ended. Closing the approach here is what lets
    // AutoAttack strike from the new cell instead of waiting for the walk again.
    if (f->HasMoved && !f->ApproachDone) f->ApproachDone = 1;
    if (remote && plan.StandMode != 0) {
      const int32_t option = manager_.RoundWindows.FighterPreset(f->Slot, 5);
      const bool own = f->Kind == kPlayerKind;
      // The same option maps to different numbers by kind, since a partner's 1 means following.
      // Option 2, for example, gives MoveWay 2 to the player and 3 to a partner; a clone takes the
      // partner's numbers.
      if (option == 1) f->MoveWay = own ? kPlayerNormal : kPartnerNormal;
      if (option == 2) f->MoveWay = own ? kPlayerStands : kPartnerStands;
    }
    // A first target is picked while the fighter has none. The search leaves its answer in Search,
    // and it is copied to the fighter because the behaviours and the reach tests below read it
    // there.
    if (f->AutoTargetSlot == 0 && f->AutoTargetObject == 0) {
      ChooseTarget(f->Slot, 0);
      f->AutoTargetSlot = Search[f->Slot].TargetFighter;
      f->AutoTargetObject = Search[f->Slot].TargetStructure;
    }
    // Behaviours come before items and skills, as they may use up the walk. True means this
    // frame's decision is finished.
    if (TryPartnerStand(f->Slot) || TryPlayerStand(f->Slot)) return;
    if (f->Hidden) return;
    if (rowState == kRowRemote) AutoUseItems(f->Slot, plan, roleRow);
    // The pointer was taken before the steps above, so the choice goes on only while this fighter
    // still has the turn and has no command out.
    if (f->Commanded || CurrentFighter() != f) return;
    if (f->ChosenItem == 0)
      AutoChooseSkill(f->Slot);
    else
      AutoUseItemOnTarget(f->Slot, f->ChosenItem);
  } catch (const std::exception&) {
    // The fighter is left to the player and the clock.
  }
}

// ---- behaviours

bool TFightField::TryFollowPlayer(int32_t slot) {
  // Returns true while a following walk is under way, which holds back the attack. False lets the
  // fighter act: it does not follow, its target is close enough, it already stands where it
  // should, or the walk was refused.
  TFightHum* f = Fighter(slot);
  if (!f || !PartnerKind(f->Kind) || f->MoveWay != kPartnerFollows) return false;
  const TFightHum* leader = Fighter(FirstPlayerSlot());
  if (!f->HasMoved && leader && FirstPlayerSlot() != 0) {
    const int32_t budget = f->MoveBudget();
    const int32_t toPlayer = world::GridDistance(f->CellX, f->CellY, leader->CellX, leader->CellY);
    // Both distances must fit in one move budget: partner to player, and player to target. With a
    // budget of 5, distances of 4 and 5 let the partner fight freely, while 4 and 6 make it walk
    // to the player first.
    const auto near = [&](TPoint target) {
      return toPlayer <= budget && world::GridDistance(leader->CellX, leader->CellY, target.X, target.Y) <= budget;
    };
    if (const TFightHum* t = f->AutoTargetSlot > 0 ? Fighter(f->AutoTargetSlot) : nullptr;
        t && near({t->CellX, t->CellY}))
      return false;
    if (f->AutoTargetObject > 0) {
      const TPoint cell = StructureCell(*this, f->AutoTargetObject);
      if (world::InFightGridPt(cell) && near(cell)) return false;
    }
    TPoint cell;
    ShareTarget(*this, *f);
    TrimPathToRange(slot, {leader->CellX, leader->CellY}, cell, true);
    // No step to take: both flags are set together, so the return below gives false and the
    // partner acts in this same frame.
    if (cell == TPoint{f->CellX, f->CellY}) {
      f->HasMoved = f->ApproachDone = 1;
    } else if (manager_.MoveCommand(true, cell.X, cell.Y)) {
      f->HasMoved = 1;
    }
  }
  return f->HasMoved && !f->ApproachDone;
}

// Following is tried first because it has its own MoveWay. A standing partner gives up its walk
// and returns true once; on the next frame HasMoved is set, this returns false and the partner
// acts from its cell.
bool TFightField::TryPartnerStand(int32_t slot) {
  TFightHum* f = Fighter(slot);
  if (!f || !PartnerKind(f->Kind)) return false;
  if (TryFollowPlayer(slot)) return true;
  if (f->MoveWay != kPartnerStands || f->HasMoved) return false;
  f->HasMoved = f->ApproachDone = 1;
  return true;
}

// The player's counterpart of the partner's stand: one frame goes to marking the walk as used, and
// later calls return false.
bool TFightField::TryPlayerStand(int32_t slot) {
  TFightHum* f = Fighter(slot);
  if (!f || f->Kind != kPlayerKind || f->MoveWay != kPlayerStands || f->HasMoved) return false;
  f->HasMoved = f->ApproachDone = 1;
  return true;
}

// ---- the plan

void TFightField::AutoUseItems(int32_t slot, const player::RecAutoFightSet& plan, uint8_t role) {
  // Tries the plan in order: revival, own Hp, own Sp, the conditional actions, the defaults. The
  // first rule that is accepted ends the search. Nothing is sent from here; the result is left in
  // ChosenItem or ChosenSkill with the target, and BuildAutoCommand carries it out.
  TFightHum* f = Fighter(slot);
  const player::TPlayer* me = player::LocalPlayer();
  if (!f || !me || !me->IsAutoFightOn()) return;
  // A rule's action: an item from the bag, or a skill chosen quietly. An
  // item's target is always the rule's, none included; a skill's only when
  // it is aimed at own fighters.
  const auto take = [&](uint8_t content, int32_t action, int32_t target) {
    // Ids are narrowed to 16 bits below, so larger ones are refused first; 65537 would otherwise
    // turn into id 1.
    if (action <= 0 || action > 0xFFFF) return false;
    if (content == kContentItem) {
      if (!SetItemFromBag(static_cast<uint16_t>(action))) return false;
      f->AutoTargetSlot = target;
      return true;
    }
    if (content != kContentSkill) return false;
    ChooseSkill(static_cast<uint16_t>(action), false);
    // ChooseSkill reports through ChosenSkill: 0 afterwards means the skill was not accepted, and
    // the next rule gets its turn.
    if (f->ChosenSkill == 0) return false;
    const uint8_t kind = SkillByte(f->ChosenSkill, SkillOff::TargetKind);
    if (target != 0 && (kind == 1 || kind == 3 || kind == 5)) f->AutoTargetSlot = target;
    return true;
  };
  if (plan.Options[kUseRevival] && plan.HealKind[3] != 0) {
    const TFightHum* own = Fighter(FindHumanSlot(static_cast<int32_t>(LocalId())));
    const uint8_t side = own && own->Side == 1 ? 1 : 2;
    const int32_t fallen = NthWeakestFighter(side, 1, false, 0, 3);
    if (fallen != 0 && take(plan.HealKind[3], plan.HealAction[3], fallen)) return;
  }
  // The threshold is an absolute value and must be undercut. With MaxHp 1000 and a threshold of
  // 400, Hp 399 triggers the rule and Hp 400 does not; a fighter at 0 Hp is passed over.
  if (plan.Options[kUseHealing] && plan.HealKind[1] != 0 && f->Hp > 0 && f->Hp < f->MaxHp &&
      f->Hp < plan.HealThreshold[1] && take(plan.HealKind[1], plan.HealAction[1], slot))
    return;
  if (plan.Options[kUseHealing] && plan.HealKind[2] != 0 && f->Hp > 0 && f->Sp < f->MaxSp &&
      f->Sp < plan.HealThreshold[2] && take(plan.HealKind[2], plan.HealAction[2], slot))
    return;
  if (plan.Options[kUseConditions]) {
    // This leaves the whole method, so the default actions below are skipped as well.
    if (f->Kind != kPlayerKind && OwnPartnerRow() == 0) return;
    uint8_t& position = ProcPositions[role];
    uint8_t& advanced = ProcAdvanced[role];
    bool done = false;
    for (int32_t tries = 0; tries < kConditionTries && !done; ++tries) {
      // The position is kept per role between calls and moves on only while advanced is 0. From
      // position 0, a failing rule 1 leads to rule 2 and then rule 3 within one call. With
      // advanced set, the tries stay on the same rule. Past rule 3 the position becomes 4 and the
      // loop ends.
      if (!advanced && position <= kLastCondition) ++position;
      if (position > kLastCondition || plan.ProcKind[position] == 0 || plan.ProcAction[position] == 0) break;
      int32_t target = 0;
      const uint32_t me = LocalId();
      if (plan.ProcTarget[position] == kTargetPlayer)
        target = FindHumanSlot(static_cast<int32_t>(me));
      else if (plan.ProcTarget[position] == kTargetPartner)
        target =
            f->Kind == kPlayerKind ? NearestPartnerSlot(slot, me) : FindPartnerSlot(static_cast<uint32_t>(f->Id), me);
      // A missing or fallen target becomes 0 but does not drop the rule: an item is then taken
      // without a target, and a skill leaves the fighter's present target alone.
      if (const TFightHum* t = target ? Fighter(target) : nullptr; !t || t->Hp == 0) target = 0;
      done = take(plan.ProcKind[position], plan.ProcAction[position], target);
    }
    // Set whether or not a rule was accepted, so the next call starts with the rule reached now
    // instead of stepping on.
    advanced = 1;
    if (done) return;
  }
  if (plan.Options[kUseDefaults]) {
    for (size_t i = 1; i <= 2; ++i) {
      if (plan.DefaultAction[i] == 0) continue;
      ChooseSkill(plan.DefaultAction[i], false);
      if (f->ChosenSkill != 0) return;
    }
  }
}

// Works on the current fighter and takes the lowest bag slot that holds the item, is not busy and
// is usable. It only records the item and its slot; sending is left to AutoUseItemOnTarget. An
// exception from the bag counts as not found.
bool TFightField::SetItemFromBag(uint16_t itemId) {
  TFightHum* f = CurrentFighter();
  const gamedb::TGameTables* tables = Tables();
  if (!f || !tables || itemId == 0 || tables->Item.IndexOf(itemId) == 0) return false;
  try {
    items::TItems* bag = items::CurrentItems();
    if (!bag) return false;
    for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
      const items::TBagEntry e = items::BagEntryAt(*bag, slot);
      if (e.ItemId != itemId || e.Count == 0 || bag->Things.CheckSlotBusy(slot, false, 0) != 0 ||
          !bag->Things.IsBagSlotUsable(slot))
        continue;
      f->ChosenItem = itemId;
      f->ChosenItemSlot = static_cast<uint8_t>(slot);
      return true;
    }
  } catch (const std::exception&) {
  }
  return false;
}

// ---- skill, reach and approach

void TFightField::AutoChooseSkill(int32_t slot) {
  TFightHum* f = Fighter(slot);
  if (!f) return;
  // A skill already chosen, by the plan for instance, is kept. Otherwise the recent skills are
  // tried in order until one is accepted.
  if (f->ChosenSkill == 0) {
    for (int32_t n = 1; n <= kRecentSkills && f->ChosenSkill == 0; ++n) {
      const uint16_t offered = manager_.RoundWindows.RecentSkillOf(slot, n);
      // The weapon attack entry is a placeholder without a skill of its own, so the table tests
      // below use the default attack of the fighter's body and look. ChooseSkill still receives
      // the entry as it was offered.
      const uint16_t skill = offered == kAutoCommandWeaponAttack
                                 ? gamedb::DefaultAttackSkillId(f->BodyKind, static_cast<uint8_t>(f->LookNo))
                                 : offered;
      const uint8_t kind = SkillByte(skill, SkillOff::Category);
      if (SkillRow(skill) == 0 || SkillByte(skill, SkillOff::TargetKind) != 0 ||
          !(kind == 1 || kind == 2 || kind == 24))
        continue;
      ChooseSkill(offered, false);
    }
    // Written directly, without ChooseSkill, so that a skill is certain to be set from here on.
    if (f->ChosenSkill == 0) f->ChosenSkill = kAutoCommandNormalAttack;
  }
  const uint16_t skill = f->ChosenSkill;
  // A skill for own fighters keeps the target its rule gave it.
  const uint8_t targetKind = SkillByte(skill, SkillOff::TargetKind);
  if (!(f->AutoTargetSlot != 0 && (targetKind == 1 || targetKind == 3 || targetKind == 5))) {
    ShareTarget(*this, *f);
    ChooseTarget(slot, skill);
    f->AutoTargetSlot = Search[slot].TargetFighter;
    f->AutoTargetObject = Search[slot].TargetStructure;
  }
  // With nobody to strike the fighter waits, which is confirmed by clicking the fighter itself,
  // and only if the wait was accepted.
  if (f->AutoTargetSlot == 0 && f->AutoTargetObject == 0) {
    ChooseSkill(kWait, true);
    if (f->ChosenSkill != 0) ClickAsTarget(*f);
    return;
  }
  // Decided once and then kept: 1 aims at the fighter target, 2 at the structure. Keeping it
  // matters after a walk, when the following frames must go on with the kind of target the walk
  // was made for.
  if (f->AutoApproach == 0) f->AutoApproach = AutoCanHitFighter(slot, skill, false, f->AutoTargetSlot) ? 1 : 2;
  AutoAttack(slot, skill, f->AutoApproach == 1);
}

// Tells whether the skill used from the given cell reaches the fighter's automatic target, and
// gives the cell to aim at. It borrows the fighter's Search entry for this; aimed is {0, 0} when
// the test cannot start.
bool TFightField::CanReachTarget(int32_t slot, TPoint from, bool fighterTarget, uint16_t skill, TPoint& aimed) {
  TFightHum* f = Fighter(slot);
  aimed = {0, 0};
  if (!f || !world::InFightGridPt(from)) return false;
  TFighterSearch& s = Search[slot];
  const TFighterSearch kept = s;
  // The search reads the target it is given, fighter or structure, alone.
  s.TargetFighter = fighterTarget ? f->AutoTargetSlot : 0;
  s.TargetStructure = fighterTarget ? 0 : f->AutoTargetObject;
  bool reached = false;
  if (s.TargetFighter != 0 || s.TargetStructure != 0)
    reached = TargetCellInArea(slot, from, 0, false, skill, aimed) && world::InFightGridPt(aimed);
  // The targets go back as they were, since other steps read the same entry and would otherwise
  // find one of the two targets cleared.
  s.TargetFighter = kept.TargetFighter;
  s.TargetStructure = kept.TargetStructure;
  return reached;
}

// The search starts with the fighter's own cell as its answer, and callers take that cell to mean
// that there is no walk to make.
TPoint TFightField::ApproachCell(int32_t slot, bool fighterTarget, uint16_t skill) {
  TFightHum* f = Fighter(slot);
  if (!f) return {0, 0};
  ShareTarget(*this, *f);
  TPoint cell{f->CellX, f->CellY};
  SearchApproachCell(slot, cell, skill, fighterTarget, false, false, cell);
  return cell;
}

// Tries out a target by putting it on the fighter for the length of the test. The answer is yes if
// the search offers another cell to walk to, or if the skill or the normal attack reaches from
// here. AutoApproach stays at 1 afterwards, so a caller that wants another value must set it after
// the call.
bool TFightField::AutoCanHitFighter(int32_t slot, uint16_t skill, bool /*flag*/, int32_t target) {
  TFightHum* f = Fighter(slot);
  if (!f) return false;
  f->AutoApproach = 1;
  const int32_t kept = f->AutoTargetSlot;
  f->AutoTargetSlot = target;
  const TPoint own{f->CellX, f->CellY};
  bool answer = false;
  if (target != 0) {
    const TPoint cell = ApproachCell(slot, true, skill);
    TPoint aimed;
    answer = cell != own || CanReachTarget(slot, own, true, skill, aimed) ||
             CanReachTarget(slot, own, true, kAutoCommandNormalAttack, aimed);
  }
  // The order matters: the kept target is restored first and then shared, because ApproachCell
  // left the tried one in Search.
  f->AutoTargetSlot = kept;
  ShareTarget(*this, *f);
  return answer;
}

// The same trial for a structure, but AutoApproach is not touched, and object 0 is refused before
// anything is changed.
bool TFightField::AutoCanHitObject(int32_t slot, uint16_t skill, bool /*flag*/, int32_t object) {
  TFightHum* f = Fighter(slot);
  if (!f || object == 0) return false;
  const int32_t kept = f->AutoTargetObject;
  f->AutoTargetObject = object;
  const TPoint own{f->CellX, f->CellY};
  TPoint aimed;
  const bool answer = ApproachCell(slot, false, skill) != own || CanReachTarget(slot, own, false, skill, aimed) ||
                      CanReachTarget(slot, own, false, kAutoCommandNormalAttack, aimed);
  f->AutoTargetObject = kept;
  ShareTarget(*this, *f);
  return answer;
}

// Strikes from the present cell if it can, otherwise walks once and strikes on a later frame. The
// frame that orders the walk ends with HasMoved set and ApproachDone clear; when the walk is over
// BuildAutoCommand closes the approach, and this method runs again with the new cell as own.
void TFightField::AutoAttack(int32_t slot, uint16_t skill, bool fighterTarget) {
  TFightHum* f = Fighter(slot);
  if (!f) return;
  const TPoint own{f->CellX, f->CellY};
  TPoint aimed;
  const gamedb::TGameTables* tables = Tables();
  const bool flagged = tables && gamedb::IsFlaggedSkill(tables->Skill, skill);
  // Outside a wide field a flagged skill skips this early strike and looks for an approach cell
  // first, even if the target is already in reach.
  if ((WideField || !flagged) && CanReachTarget(slot, own, fighterTarget, skill, aimed)) {
    SendCommand(1, slot, aimed.X, aimed.Y);
    return;
  }
  if (!f->ApproachDone) {
    const TPoint cell = ApproachCell(slot, fighterTarget, skill);
    // Nothing to walk, or a layout in which nobody walks: the approach is closed at once and the
    // strike below is tried in the same frame.
    if (cell == own || FixedLayout) f->HasMoved = f->ApproachDone = 1;
    if (!f->ApproachDone) {
      if (manager_.MoveCommand(true, cell.X, cell.Y))
        f->HasMoved = 1;
      else
        f->HasMoved = f->ApproachDone = 1;  // no walk there: it acts from here
    }
    // The walk has just been ordered, so own is about to be out of date; the reach tests below
    // have to wait for the cell where it ends.
    if (!f->ApproachDone) return;
  }
  if (CanReachTarget(slot, own, fighterTarget, skill, aimed)) {
    SendCommand(1, slot, aimed.X, aimed.Y);
    return;
  }
  // The normal attack replaces the chosen skill only after its reach is confirmed. If it is
  // refused too, the fighter ends its turn with the wait below.
  if (skill != kAutoCommandNormalAttack && CanReachTarget(slot, own, fighterTarget, kAutoCommandNormalAttack, aimed)) {
    ChooseSkill(kAutoCommandNormalAttack, true);
    if (f->ChosenSkill != 0) {
      SendCommand(1, slot, aimed.X, aimed.Y);
      return;
    }
  }
  ChooseSkill(kWait, true);
  if (f->ChosenSkill != 0) ClickAsTarget(*f);
}

// Takes the same course as AutoAttack, with the wait skill standing in for the item in the reach
// and approach searches. The item must still be the one chosen on the fighter.
void TFightField::AutoUseItemOnTarget(int32_t slot, uint16_t itemId) {
  TFightHum* f = Fighter(slot);
  if (!f || itemId == 0 || f->ChosenItem != itemId) return;
  const TPoint own{f->CellX, f->CellY};
  TPoint aimed;
  // An item for the fighter itself needs no reach.
  if (f->AutoTargetSlot == slot) aimed = own;
  // The first argument tells the commands apart: 2 sends the chosen item, while AutoAttack sends 1
  // for a skill.
  if (f->AutoTargetSlot != 0 && (f->AutoTargetSlot == slot || CanReachTarget(slot, own, true, kWait, aimed))) {
    SendCommand(2, slot, aimed.X, aimed.Y);
    return;
  }
  if (!f->ApproachDone && f->AutoTargetSlot != 0) {
    const TPoint cell = ApproachCell(slot, true, kWait);
    if (cell == own || FixedLayout) f->HasMoved = f->ApproachDone = 1;
    if (!f->ApproachDone) {
      if (manager_.MoveCommand(true, cell.X, cell.Y))
        f->HasMoved = 1;
      else
        f->HasMoved = f->ApproachDone = 1;
    }
    if (!f->ApproachDone) return;
  }
  // Out of reach where it stands: the item gives way to a skill.
  f->ChosenItem = 0;
  // Item and slot are cleared together before the skill is chosen. A ChosenItem left behind would
  // bring the next frame back here instead of to the skill.
  f->ChosenItemSlot = 0;
  AutoChooseSkill(slot);
}

// The plan row of the partner whose turn it is, or of the partner a clone copies. 0 means there is
// none: another player's fighter, the player's own role, or a clone whose original has left.
uint8_t TFightField::OwnPartnerRow() const {
  const TFightHum* f = CurrentFighter();
  if (!f || !OwnsFighter(*f)) return 0;
  const TFightHum* role = RoleFighter(*this, *f);
  if (!role || !PartnerKind(role->Kind)) return 0;
  const player::TPlayer* me = player::LocalPlayer();
  return me ? me->FindPartnerById(static_cast<uint32_t>(role->Id)) : 0;
}

// ---- after a walk

bool TFightHum::HasUsableAction() {
  // Answers whether the fighter whose turn it is still has something to do from its cell. The
  // checks stop at the first success: an item to hand to a neighbour, then the skills of its kind,
  // then the normal attack.
  TFightField* field = Field();
  if (!field || field->CurrentSlot != Slot) return false;
  if (field->HasKind8Item()) {
    for (const TPoint n : {world::GridStepRB({CellX, CellY}, 1), world::GridStepRT({CellX, CellY}, 1),
                           world::GridStepLB({CellX, CellY}, 1), world::GridStepLT({CellX, CellY}, 1)}) {
      // Only the four adjacent cells count, and the neighbour must be a used fighter of the same
      // side.
      const TFightHum* there = world::InFightGridPt(n) ? field->Fighter(field->FighterAtCell(n.X, n.Y)) : nullptr;
      if (there && there->Slot != 0 && there->Used && there->Side == Side) return true;
    }
  }
  // Reached when no neighbour can take an item; the button's picture changes even if a usable
  // skill is found further down.
  field->BarStates.ItemButtonPicture = kItemButtonAlternative;
  const gamedb::TGameTables* tables = Tables();
  const auto usable = [&](uint16_t skill) {
    if (skill == 0 || skill == kNeverPicked) return false;
    // The validation works on a copy, so the usability test after it still asks about the skill
    // that was passed in.
    uint16_t checked = skill;
    return field->ValidateSkillChoice(checked, false) == 0 && field->IsSkillUsable(Slot, skill) != 0;
  };
  const auto equipment = [&] {
    if (!tables) return false;
    // Equipment slots count from 1, and the second bound keeps the index inside the array if it is
    // shorter than the slot count.
    for (int32_t s = 1; s <= kHandItems && s < static_cast<int32_t>(MainEquip.size()); ++s)
      if (usable(tables->Item.SkillOf(MainEquip[static_cast<size_t>(s)].ItemId))) return true;
    for (int32_t s = 1; s <= kExtraItems && s < static_cast<int32_t>(ExtraEquip.size()); ++s)
      if (usable(tables->Item.SkillOf(ExtraEquip[static_cast<size_t>(s)].ItemId))) return true;
    return false;
  };
  const player::TPlayer* me = player::LocalPlayer();
  const uint32_t localId = player::LocalPlayerId();
  if (me && Kind == kPlayerKind && static_cast<uint32_t>(Id) == localId && tables) {
    for (int32_t key = 1; key <= kLearnedKeys; ++key)
      if (me->LearnedSkillLevel(key) > 0 && usable(tables->Skill.MappedIndexOf(static_cast<uint16_t>(key))))
        return true;
    if (equipment()) return true;
  } else if (me && PartnerKind(Kind) && OwnerId == localId && tables) {
    const uint8_t row = me->FindPartnerById(static_cast<uint32_t>(Id));
    if (row != 0) {
      const uint16_t npcRow = NpcRow(Id);
      for (int32_t k = 1; npcRow != 0 && k <= kNpcSkills; ++k) {
        const uint16_t skill = tables->Npc.Rows().U16(npcRow, static_cast<uint16_t>(kNpcSkillWords + 2 * (k - 1)));
        // A partner's skill must be switched on in its row as well as usable. Switch k belongs to
        // the k-th skill word of the npc row.
        if (me->PartnerSkillSwitches[row][static_cast<size_t>(k)] != 0 && usable(skill)) return true;
      }
      // The guard skill is considered for partners of kind 4 alone; mercenaries go straight on to
      // their equipment.
      if (Kind == kPartnerKind && field->CanGuardPlayer(Slot) && usable(kGuardSkill)) return true;
      if (equipment()) return true;
    }
  }
  // The last resort for all kinds, including clones, which match neither branch above.
  return field->IsSkillUsable(Slot, kAutoCommandNormalAttack) != 0;
}

}  // namespace fight
