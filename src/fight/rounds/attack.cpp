/*
 * Runs what one fighter slot is doing in a round: entering, dodging, or performing a skill, which
 * also covers leaving. StartAction ends the previous action, stores the new code and builds the
 * object that carries it out; Update steps that object and clears it on the first call after it
 * reports done. Much of the work happens at that end: destroying an entry or dodge object puts its
 * fighters back on their cells, and clearing a leave action takes the fighter off the field. The
 * TAttack destructor silences its objects first, so none of this runs while the field is being
 * freed.
 */
#include "fight/field/attack.h"

#include "base/time_utils.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/rounds/skill_performer.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/frame_lights.h"
#include "platform/system/clock.h"

namespace fight {

namespace {

constexpr uint8_t kLyingAction = 26, kDodgeAction = 42;
constexpr uint8_t kHiddenEntryNpcKind = 23;
constexpr uint8_t kHpAttr = 25;
constexpr uint8_t kSpecialStateHeld = 241;
constexpr uint32_t kDodgeMs = 800;
constexpr uint32_t kNoReadyFlashEntry = 40000;

// Kind 2 is not accepted outright: like the remaining kinds it passes only if its Id has an NPC
// row whose kind byte is 2.
bool ReadyFlashKind(const TFightHum& f) {
  if (f.Kind == 1 || f.Kind == 4 || f.Kind == 14 || f.Kind == 24) return true;
  return NpcRow(f.Id) != 0 && NpcByte(f.Id, gamedb::NpcOffset::Kind) == 2;
}

bool EnergyNeeded(uint16_t skill) { return SkillWord(skill, gamedb::SkillOffset::Word122) != 0; }

// 0 means the code has no skill of its own; StartAction then takes the fighter's ChosenSkill.
uint16_t FixedSkillOf(uint16_t code) {
  switch (code) {
    case kActionLeave:
      return kSkillLeave;
    case kActionSkill60002:
      return 60002;
    case kActionLeaveMotion:
      return 60040;
    case kActionSkill60001:
      return 60001;
    case kActionSkill60047:
      return 60047;
    default:
      return 0;
  }
}

}  // namespace

void FinishFighterAction(TFightField& field, uint32_t slot) {
  TFightHum* f = field.Fighter(static_cast<int32_t>(slot));
  if (!f) return;
  if (f->ReadyFlash && ReadyFlashKind(*f) && EnergyNeeded(f->ChosenSkill) && field.EntryId != kNoReadyFlashEntry) {
    // Cleared before the light is asked for, so the flash is used up even when no light is
    // available.
    f->ReadyFlash = 0;
    if (media::TMLight* light = field.FighterLight(*f, f->EffectLight)) {
      light->Start("S10013", 8, 1, 15);
      light->SetSound(1, "SEB0312.WAV");
      light->Scale = 200;
    }
  }
  // A fighter in state 241 stays where the action left it. Others snap to their cell, with target
  // equal to position so that no walk is left over.
  if (f->SpecialState != kSpecialStateHeld) {
    const TPoint cell = field.CellScreenPoint(f->CellX, f->CellY);
    f->MapX = f->TargetX = cell.X;
    f->MapY = f->TargetY = cell.Y;
  }
  if (f->GetAttr(kHpAttr) > 0) {
    f->IdlePose();
  } else if (!f->NoFall) {
    f->StancePose();
  }
}

// ---- TEnterFight

TEnterFight::TEnterFight(TFightField& field, uint32_t actor) : Actor(actor), field_(field) {
  TFightHum* f = field_.Fighter(static_cast<int32_t>(actor));
  if (f && f->GetAttr(kHpAttr) == 0) f->SetAction(kLyingAction);
}

TEnterFight::~TEnterFight() {
  if (!Quiet) FinishFighterAction(field_, Actor);
}

void TEnterFight::Update() {
  if (Step == 1 || Step == 2) ++Step;
}

// ---- TAvoid

TAvoid::TAvoid(TFightField& field, uint32_t actor, uint32_t target) : Actor(actor), Target(target), field_(field) {}

TAvoid::~TAvoid() {
  if (Quiet) return;
  FinishFighterAction(field_, Actor);
  FinishFighterAction(field_, Target);
}

void TAvoid::Update() {
  switch (Step) {
    case 1:
      if (TFightHum* f = field_.Fighter(static_cast<int32_t>(Actor))) f->SetAction(kDodgeAction);
      StartTime = platform::GetClock().Now();
      WaitMs = kDodgeMs;
      Step = 2;
      break;
    case 2:
      if (base::MsElapsedSince(WaitMs, StartTime)) Step = 3;
      break;
    default:
      break;
  }
}

// ---- TAttack

TAttack::TAttack(TFightField& field, uint8_t slot) : Slot(slot), field_(field) {}

TAttack::~TAttack() {
  // The field is being freed: nobody is put back or taken off.
  if (SkillPerformer) SkillPerformer->Abandon();
  // Members are destroyed after this body, so Quiet must be set here to reach their destructors in
  // time.
  if (EnterFight) EnterFight->Quiet = true;
  if (Avoid) Avoid->Quiet = true;
}

void TAttack::StartEntryLight() {
  TFightHum* f = field_.Fighter(Slot);
  if (!f) return;
  if (f->Kind != 1 && f->Kind != 2 && f->NpcKind == kHiddenEntryNpcKind) return;
  media::TMLight* light = field_.FighterLight(*f, f->EntryLight);
  if (light) light->Start("S10154", 2, 0, 100);
  // The entry sound plays once per fight, however many fighters enter.
  if (!field_.EntrySounds.EntrySoundPlayed) {
    if (light) light->SetSound(1, "SEB0066.wav");
    field_.EntrySounds.EntrySoundPlayed = 1;
  }
}

void TAttack::StartAction(uint16_t code, uint8_t targetSlot) {
  // Must come first: Clear picks what to end by the old ActionCode, and an old dodge resets poses,
  // which would otherwise overwrite what the new action has just set.
  Clear();
  ActionCode = code;
  switch (code) {
    case 0:
      return;
    case kActionEnter:
      EnterFight = std::make_unique<TEnterFight>(field_, Slot);
      StartEntryLight();
      return;
    case kActionAvoid:
      Avoid = std::make_unique<TAvoid>(field_, Slot, targetSlot);
      return;
    default:
      break;
  }
  if (const TFightHum* f = field_.Fighter(Slot)) LeaverId = f->Id;
  uint16_t skill = FixedSkillOf(code);
  if (skill == 0) {
    const TFightHum* f = field_.Fighter(Slot);
    skill = f ? f->ChosenSkill : 0;
  }
  SkillPerformer = std::make_unique<TWY_Skill>(field_, Slot, skill, targetSlot);
}

void TAttack::Update() {
  // An action that finishes during one Update is cleared at the start of the next; the code is
  // then 0 and nothing is stepped.
  if (IsDone()) Clear();
  switch (ActionCode) {
    case 0:
      break;
    case kActionEnter:
      if (EnterFight) EnterFight->Update();
      break;
    case kActionAvoid:
      if (Avoid) Avoid->Update();
      break;
    default:
      if (SkillPerformer) SkillPerformer->Step();
      break;
  }
}

bool TAttack::IsDone() const {
  switch (ActionCode) {
    case 0:
      return false;
    case kActionEnter:
      return EnterFight && EnterFight->IsDone();
    case kActionAvoid:
      return Avoid && Avoid->Done;
    default:
      return SkillPerformer && SkillPerformer->Finished;
  }
}

void TAttack::Clear() {
  switch (ActionCode) {
    case 0:
      break;
    case kActionEnter:
      EnterFight.reset();
      break;
    case kActionAvoid:
      Avoid.reset();
      break;
    case kActionLeave:
    case kActionLeaveMotion: {
      // The leaver goes by slot, even when a new action cuts the leave short;
      // a fighter placed in the slot since is not the leaver.
      const TFightHum* f = field_.Fighter(Slot);
      // With LeaverId 501 and a fighter of Id 777 now in the slot, only the performer is dropped
      // and 777 stays.
      if (f && f->Used && f->Id == LeaverId) field_.LeaveFight(Slot);
      SkillPerformer.reset();
      break;
    }
    default:
      SkillPerformer.reset();
      break;
  }
  ActionCode = 0;
}

}  // namespace fight
