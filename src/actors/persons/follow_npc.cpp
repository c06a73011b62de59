#include "actors/persons/follow_npc.h"

#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"

namespace actors {

TFollowNpc::TFollowNpc(int32_t slotCode, int32_t ownerSlot, media::TQo_CachePicDB* pictures, TEffectSlots* kept)
    : TBaseNpc(slotCode, pictures, kept), OwnerSlot(ownerSlot) {
  SetClass(TPersonClass::Follower);
  Kind = kFollowerKind;
}

uint8_t TFollowNpc::SkillSlotOf(uint16_t skillId) const {
  const gamedb::TGameTables* tables = SpriteWorld().Tables();
  return tables ? tables->Npc.SkillSlotOf(Id, skillId) : 0;
}

void TFollowNpc::UpdateMove() {
  if (Leaving && MapX == TargetX && MapY == TargetY) {
    Leaving = 0;
    Shown = 0;
  }
  THuman::UpdateMove();
}

}  // namespace actors
