// The sound tables a skill performance fills: what the names need of each
// fighter, read from the fighter and its NPC and item records.
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/presentation/presentation_set.h"
#include "fight/presentation/skill_motion.h"
#include "fight/presentation/skill_sounds.h"
#include "fight/rounds/skill_performer.h"
#include "gamedb/table_files/table_format.h"
#include "seams/hud_settings.h"

namespace fight {

namespace {

constexpr size_t kWeaponSlot = 3;

uint8_t ItemClass(uint16_t item) {
  const gamedb::TGameTables* t = Tables();
  return t && item != 0 ? t->Item.ClassOf(item) : 0;
}

TSoundFighter SoundFighterOf(const TFightHum& f) {
  namespace NpcOff = gamedb::NpcOffset;
  TSoundFighter s;
  s.Kind = f.Kind;
  s.Id = static_cast<uint32_t>(f.Id);
  // A player with a look speaks and strikes as the look's NPC.
  const int32_t npc = s.IsPlayer() && f.Block.LookOverride != 0 ? f.Block.LookOverride : f.Id;
  s.NpcBodyKind = NpcByte(npc, NpcOff::Byte35);
  s.NpcWeaponClass = NpcByte(npc, NpcOff::Byte36);
  s.NpcVoiceMode = NpcByte(npc, NpcOff::Byte89);
  s.NpcVoiceNumber = NpcByte(npc, NpcOff::Byte110);
  // An NPC's body kind is its record's, as the clips set it.
  s.BodyKind = s.IsPlayer() ? f.BodyKind : s.NpcBodyKind;
  s.WeaponItemClass = ItemClass(f.MainEquip[kWeaponSlot].ItemId);
  s.SpecialReaction = f.SpecialReaction != 0;
  return s;
}

}  // namespace

void TWY_Skill::SetUpSounds(TFightHum& f, int32_t set, const KP_TMotionInfo_RunTime& rec) {
  const TSkillSoundNames* names = SkillSoundNames();
  if (!names) return;
  KP_TBattleSound& table = f.Presentation(set).Sound;
  // Nothing of an earlier performance plays again.
  table.Clear();
  TSoundFighter fighter = SoundFighterOf(f);
  if (set == kActionSet && f.CounterPlaying) {
    // A counter: its clips, the actor's own weapon and its voices, no cry.
    names->FillClips(table, rec, fighter, TSoundRole::Counter, true);
    names->FillHitSounds(table, rec, fighter);
    names->FillVoices(table, rec, fighter, TSoundRole::Counter);
    return;
  }
  if (set == kActionSet) {
    names->FillClips(table, rec, fighter, TSoundRole::Action, base::Service<seams::HudSettings>().VoiceOn());
    names->FillVoices(table, rec, fighter, TSoundRole::Action);
    const TFightHum* target = Fighter(Target);
    const TCryTarget aim = target == &f                       ? TCryTarget::Self
                           : target && target->Side == f.Side ? TCryTarget::OwnSide
                                                              : TCryTarget::Other;
    names->FillBattleCry(table, fighter, SkillId, SkillByte(SkillId, gamedb::SkillOffset::Byte21), aim);
    return;
  }
  names->FillClips(table, rec, fighter, TSoundRole::Reaction, true);
  if (const TFightHum* attacker = Fighter(f.AttackerSlot)) names->FillHitSounds(table, rec, SoundFighterOf(*attacker));
  names->FillVoices(table, rec, fighter, TSoundRole::Reaction);
}

}  // namespace fight
