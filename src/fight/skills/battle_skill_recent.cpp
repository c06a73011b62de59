// The fight skill-choice window's recent skills come from and go back to the
// skill memory window: the player's, the partner's and each mercenary's five.
#include <array>

#include "actors/persons/follow_npc.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_record_form.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_skill_form.h"
#include "player/player.h"
#include "widgets/buttons/button.h"

namespace fight {

namespace {

constexpr uint8_t kRecentPlayerKind = 1, kRecentPartnerKind = 4, kRecentMercenaryKind = 24;

player::TPlayer* RecentLocalPlayer() {
  TFightManage* manager = FightManage();
  return manager ? dynamic_cast<player::TPlayer*>(manager->LocalPlayer()) : nullptr;
}

// Rows count from 1. A row out of range and a row whose follower is not present both give null, so
// callers can pass a looked-up row unchecked.
const actors::TFollowNpc* RecentPartner(const player::TPlayer& p, int32_t row) {
  if (row < 1 || row > player::kPartnerRows) return nullptr;
  const actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
  return f && f->Present ? f : nullptr;
}

}  // namespace

// Copies only the list that fits the current fighter's kind; the lists of the other kinds keep
// what they held. The memories are rebuilt first, so the copy is taken from their rebuilt state.
void TWy_BattleSkillForm::LoadRecent() {
  const TFightHum* f = Current();
  TWy_SkillRecordForm* memory = SkillRecordWindow();
  if (!f || !memory) return;
  memory->RebuildMemories();
  switch (f->Kind) {
    case kRecentPlayerKind:
      for (size_t k = 1; k <= 5; ++k) PlayerRecent[k] = static_cast<int32_t>(memory->PlayerMemory[k]);
      break;
    case kRecentPartnerKind:
      for (size_t k = 1; k <= 5; ++k) PartnerRecent[k] = static_cast<int32_t>(memory->PartnerMemory[k]);
      break;
    case kRecentMercenaryKind:
      for (size_t r = 1; r <= 10; ++r) {
        const NpcSkillMemRecord& from = memory->MemoryRecords[r];
        TMercenaryRecord& to = MercenaryRecords[r];
        // The id travels with the five skills, so a row's list stays tied to the NPC it belongs
        // to.
        to.NpcId = from.NpcId;
        for (size_t k = 1; k <= 5; ++k) to.Skills[k] = from.Skills[k];
      }
      break;
    default:
      break;
  }
}

// Writes the five recent skills back into the memory row of the present partner whose id is npcId.
// A fighter of the player kind stops at the checks, so the player's own list is not stored here.
void TWy_BattleSkillForm::StoreRecent(int32_t npcId) {
  const TWY_BattleMainForm* bar = BattleMainForm();
  if (bar && bar->CancelButtons[2] && bar->CancelButtons[2]->Visible) return;
  TWy_SkillRecordForm* memory = SkillRecordWindow();
  player::TPlayer* p = RecentLocalPlayer();
  const TFightHum* f = Current();
  if (!memory || !p || !f || (f->Kind != kRecentPartnerKind && f->Kind != kRecentMercenaryKind)) return;
  for (int32_t number = 1; number <= player::kPartnerRows; ++number) {
    // The partner's number is not its row: the number is looked up first, and the row found
    // indexes the followers, the memory records and the mercenary lists alike.
    const int32_t row = p->FindPartnerByNo(static_cast<uint8_t>(number));
    const actors::TFollowNpc* partner = RecentPartner(*p, row);
    if (!partner || partner->Id != npcId) continue;
    NpcSkillMemRecord& m = memory->MemoryRecords[static_cast<size_t>(row)];
    // A partner fighter has one list of its own, while mercenaries keep one for each row.
    const std::array<int32_t, 6>& from =
        f->Kind == kRecentPartnerKind ? PartnerRecent : MercenaryRecords[static_cast<size_t>(row)].Skills;
    m.NpcId = static_cast<uint16_t>(npcId);
    for (size_t k = 1; k <= 5; ++k) m.Skills[k] = static_cast<uint16_t>(from[k]);
  }
  // The records must be changed before this point, since the file, the rebuilt memories and the
  // partner page follow from them. These steps run even when no partner matched.
  memory->SaveFile();
  memory->RebuildMemories();
  memory->FillPartnerMemory();
}

}  // namespace fight
