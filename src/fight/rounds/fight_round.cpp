// The field's round: the reset at the start of each round's playback, the
// result tables, the performers' frame step and the fighters' own lights.
#include "fight/field/fight_round.h"

#include <cstdlib>

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/presentation/battle_ground.h"
#include "fight/rounds/skill_performer.h"
#include "media/effects/frame_lights.h"

namespace fight {

namespace {

constexpr uint16_t kHeldSkills[] = {kSkillLeave, 60040, 60000, 60001, 60047};

bool KeepsItsRound(const TAttack& attack) {
  if (!attack.SkillPerformer || attack.SkillPerformer->Finished) return false;
  for (uint16_t skill : kHeldSkills)
    if (attack.SkillPerformer->SkillId == skill) return true;
  return false;
}

}  // namespace

void TFightField::ResetRoundState() {
  // A skill cut short leaves neither its close-up nor its flash behind.
  if (KP_TBattleGround* ground = Ground()) ground->ResetView();
  FlashOn = 0;
  FlashLevel = 255;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[slot];
    // A fighter still leaving or charging keeps its round.
    if (KeepsItsRound(*Attacks[slot])) continue;
    f.LeadAttacker = 0;
    if (!f.Used) continue;
    Attacks[slot]->Clear();
    f.ResetRound();
    ForcePendingChange(f);
    const TPoint cell = CellScreenPoint(f.CellX, f.CellY);
    f.MapX = f.TargetX = cell.X;
    f.MapY = f.TargetY = cell.Y;
    // Last: a walk-out that ends here takes the fighter off the field.
    if (f.MovePoints > 1) f.WalkTick(true);
  }
}

void TFightField::ForcePendingChange(TFightHum& f) {
  // A change whose numbers never showed jumps to its target.
  if ((f.PendingHpChange != 0 || f.PendingSpChange != 0) && f.PendingChangeValid) {
    if (f.TargetHp != -1 && f.TargetHp != f.Hp)
      f.ChangeStat(25, f.TargetHp > f.Hp ? 0 : 1, std::abs(f.TargetHp - f.Hp));
    if (f.TargetSp != -1 && f.TargetSp != f.Sp)
      f.ChangeStat(26, f.TargetSp > f.Sp ? 0 : 1, std::abs(f.TargetSp - f.Sp));
    NoteResult(f);
  }
  f.TargetHp = f.TargetSp = -1;
  f.PendingHpChange = f.PendingSpChange = 0;
  f.PendingChangeValid = 0;
  f.ClearHits();
}

void TRoundPlayback::ClearResultTables() {
  for (auto& table : ResultTables) table.fill(0);
}

void TFightField::NoteResult(const TFightHum& fighter) {
  if (fighter.Slot >= kFighterSlots) return;
  ResultTables[0][fighter.Slot] = fighter.Hp;
  ResultTables[1][fighter.Slot] = fighter.Sp;
}

void TFightField::TickPerformers() {
  if (Paused) return;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot)
    if (Fighters[slot]->Used) Attacks[slot]->Update();
  // The lead's joint-attack step once its hit has landed.
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *Fighters[slot];
    const TWY_Skill* skill = Attacks[slot]->SkillPerformer.get();
    if (f.Used && f.LeadAttacker && f.Acting && skill && skill->Phase > 1)
      Attacks[slot]->SkillPerformer->KeepBystanders();
  }
}

TPoint TFightField::NumberView() const {
  const TPoint origin = GroundOrigin();
  return {View.CameraX - kViewOriginX + origin.X, View.CameraY - kViewOriginY + origin.Y};
}

void TFightField::DrawRoundOverlays() {
  for (const auto& attack : Attacks)
    if (attack && attack->SkillPerformer) attack->SkillPerformer->DrawLights();
  DrawItemLights();
  if (!context_.Numbers) return;
  for (const auto& fighter : Fighters)
    if (fighter) fighter->Numbers.Draw(*context_.Numbers);
  const int32_t groundX = GroundOrigin().X;
  const TPoint offset = ScreenOf(0, 0);
  for (const auto& fighter : Fighters)
    if (fighter && fighter->Used)
      fighter->DrawHitNumbers(*context_.Numbers,
                              {offset.X, offset.Y + CellHeightOffset(fighter->CellX, fighter->CellY)}, groundX);
}

media::TMLight* TFightField::FighterLight(TFightHum& fighter, std::unique_ptr<media::TMLight>& light) {
  if (!light && context_.Pictures) light = std::make_unique<media::TMLight>(*context_.Pictures);
  (void)fighter;
  return light.get();
}

void TFightField::DrawFighterLights(TFightHum& f) {
  f.UpdateEnterLight(f.ScreenX, f.ScreenY);
  f.UpdateStatusLight(f.ScreenX, f.ScreenY);
  f.UpdateRobotLight(f.ScreenX, f.ScreenY);
  for (media::TMLight* light : {f.EffectLight.get(), f.KillLight.get(), f.KillMarkLight.get()})
    if (light && !light->IsFinished()) light->Draw(f.ScreenX, f.ScreenY);
  // A vanishing fighter leaves once its effect has run.
  if (f.VanishAfterEffect && (!f.EffectLight || f.EffectLight->IsFinished())) {
    f.VanishAfterEffect = 0;
    EntrySounds.SecondSoundPlayed = 0;
    LeaveFight(f.Slot);
    return;
  }
  // Last: a fighter whose leave effect has run is gone afterwards.
  f.UpdateLeaveLight(f.ScreenX, f.ScreenY);
}

}  // namespace fight
