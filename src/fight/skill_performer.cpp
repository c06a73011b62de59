/*
 * Plays one fighter's skill against the shared fight field. The constructor turns ids into table
 * rows and refuses what cannot be played, then stamps the start times, sets up the targets and
 * takes the costs, in that order. Stop ends the play, and the destructor hands actor and target to
 * FinishFighterAction. Fighters are looked up by slot at each use, so a slot that has gone unused
 * reads as null instead of a stale pointer.
 */
#include "fight/skill_performer.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/attack.h"
#include "fight/fight_field.h"
#include "fight/table_bytes.h"
#include "gamedb/table_format.h"
#include "platform/clock.h"
#include "seams/widgets.h"

namespace fight {

namespace {

namespace Off = gamedb::SkillOffset;
constexpr uint16_t kMaxIndex = 2000;
constexpr uint8_t kHpAttr = 25, kSpAttr = 26, kEnergyAttr = 66;
constexpr uint8_t kNoSpCost = 8;
constexpr uint8_t kLeaveClass = 12;
constexpr int32_t kEscapeNoticeMs = 1200;
constexpr uint16_t kDodgeReaction = 60031;

// Ids that may still play while the actor's attribute 25 is 0.
bool SpecialMotion(uint16_t skill) { return skill == 60001 || skill == 60002 || skill == 60047; }
// Serves two rules: these kinds spend energy in PayCosts, and their escape shows no notice.
bool PaysEnergy(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24; }
uint8_t EffectClass(uint16_t skill) { return SkillByte(skill, Off::Category); }

}  // namespace

uint16_t MotionIndexOf(uint16_t motionId);

TWY_Skill::TWY_Skill(TFightField& field, uint32_t actor, uint16_t skillId, uint32_t target)
    : Actor(actor), Target(target), field_(field) {
  SkillId = skillId;
  SkillIndex = SkillRow(skillId);
  MotionIndex = MotionIndexOf(SkillWord(skillId, Off::Word120));
  TFightHum* a = Fighter(actor);
  if (const TFightHum* t = Fighter(target)) TargetSide = t->Side;
  if (a) ActorSide = a->Side;
  // Row 0 counts as not found. The null test on the actor comes first here, so the code below may
  // use it unchecked.
  if (!a || MotionIndex == 0 || MotionIndex > kMaxIndex || SkillIndex == 0 || SkillIndex > kMaxIndex) {
    Finished = true;
    return;
  }
  if (!SpecialMotion(skillId) && a->GetAttr(kHpAttr) == 0 && skillId != kSkillLeave) {
    Finished = true;
    return;
  }
  // Both the id and the category byte must agree before the actor counts as escaped.
  if (skillId == kSkillLeave && EffectClass(skillId) == kLeaveClass) {
    a->Escaped = 1;
    if (!PaysEnergy(a->Kind))
      base::Service<seams::Notices>().ShowText(a->Name + base::Big5Text("逃離戰場"), kEscapeNoticeMs);
  }
  Finished = false;
  Started = true;
  Phase = 1;
  // One clock reading feeds the hit, the reaction and every column, so they all start from the
  // same tick.
  const double now = platform::GetClock().TickCount();
  HitTime = ReactionTime = now;
  ColumnStart.fill(now);
  SetUpTargets();
  a->Acting = 1;
  PayCosts(*a);
  field_.Fighter(0)->TargetFlag = 0;
}

// The field is reached by reference, so an abandoned performer must return before touching it. The
// summon fields are cleared only if they still name this skill; another skill's summon stays.
TWY_Skill::~TWY_Skill() {
  if (abandoned_) return;
  FinishFighterAction(field_, Actor);
  FinishFighterAction(field_, Target);
  if (field_.SummonSkill == SkillId) {
    field_.SummonSkill = 0;
    field_.SummonedId = 0;
    field_.SummonedSlot = 0;
  }
}

TFightHum* TWY_Skill::Fighter(uint32_t slot) const {
  TFightHum* f = field_.Fighter(static_cast<int32_t>(slot));
  return f && f->Used ? f : nullptr;
}

bool TWY_Skill::IsLead() const {
  const TFightHum* a = Fighter(Actor);
  return a && a->LeadAttacker;
}

// A cost byte of 8 skips the SP part only; energy is checked either way. With CostPercent at 0 and
// a fixed cost of 30, attribute 26 changes by -30.
void TWY_Skill::PayCosts(TFightHum& actor) {
  if (SkillByte(SkillId, Off::Byte21) != kNoSpCost) {
    const uint16_t cost = SkillByte(SkillId, Off::CostPercent) != 0
                              ? Tables()->Skill.CostOf(SkillId, actor.MaxSp)
                              : SkillWord(SkillId, Off::FixedCost);
    actor.ChangeAttr(kSpAttr, -static_cast<int32_t>(cost));
  }
  // An energy requirement spends all the energy there is.
  if (PaysEnergy(actor.Kind) && SkillWord(SkillId, Off::Word122) != 0)
    actor.ChangeAttr(kEnergyAttr, -actor.GetAttr(kEnergyAttr));
}

// Works in two passes: the first marks the occupants of the cells named in the actor's effects,
// the second handles every marked fighter, including one that was marked before the call.
void TWY_Skill::SetUpTargets() {
  const TFightHum* a = Fighter(Actor);
  if (!a) return;
  // The round result's targets: every fighter an entry of the actor names.
  for (const TFightHum::TEffectRecord& r : a->Effects) {
    const uint8_t slot = field_.Grid.OccupantSlotAt(r.CellX, r.CellY);
    TFightHum* t = slot >= 1 ? Fighter(slot) : nullptr;
    if (t) t->TargetFlag = 1;
  }
  TFightHum* actor = Fighter(Actor);
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    TFightHum* t = Fighter(static_cast<uint32_t>(slot));
    if (!t || !t->TargetFlag || t->Excluded) continue;
    if (!actor->CounterFirst && !actor->CounterSecond)
      if (const TFightHum::TEffectRecord* r = actor->EffectFor(t->CellX, t->CellY))
        t->TakeFlagsOf(*r, static_cast<uint8_t>(Actor));
    // Must come before DecideHitReaction, which reads AttackerSlot to find out whether the
    // attacker is countering.
    if (actor->LeadAttacker) t->AttackerSlot = static_cast<uint8_t>(Actor);
    HitReaction[static_cast<size_t>(slot)] = DecideHitReaction(*t);
  }
}

// Later tests override earlier ones. With status 0, no reaction motion and a skill of category 6
// the answer is true, but a miss by this actor or a countering attacker turns it to false. Status
// 104 reacts whatever the category; other nonzero statuses do not.
bool TWY_Skill::DecideHitReaction(const TFightHum& f) const {
  bool react = false;
  const uint8_t status = f.Statuses[2].Kind;
  if (status == 104) react = true;
  if (status == 0) {
    const uint8_t cls = EffectClass(SkillId);
    if (f.ReactionMotion != 0 && EffectClass(f.ReactionMotion) == 10)
      react = true;
    else if (f.ReactionMotion != kDodgeReaction)
      react = cls == 1 || cls == 2 || cls == 6 || cls == 7 || cls == 13 || cls == 14 || cls == 17;
  }
  if (Actor < f.MissedBy.size() && f.MissedBy[Actor]) react = false;
  const TFightHum* attacker = Fighter(f.AttackerSlot);
  if (attacker && (attacker->CounterFirst || attacker->CounterSecond)) react = false;
  return react;
}

void TWY_Skill::Step() {
  if (!Started) return;
  Stop();
}

// Also works when the actor's slot is no longer used: only the Acting flag is skipped, and the
// stage motions are still reset.
void TWY_Skill::Stop() {
  Started = false;
  SubPhase = 0;
  Phase = 0;
  if (TFightHum* a = Fighter(Actor)) a->Acting = 0;
  Finished = true;
  field_.StageMotion = 0;
  field_.StageMotionB = 0;
}

void TWY_Skill::LeaveField() { field_.LeaveFight(static_cast<int32_t>(Actor)); }

uint16_t MotionIndexOf(uint16_t) { return 0; }

}  // namespace fight
