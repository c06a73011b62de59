/*
 * Gives a follower its skill lookup, its overhead information and its movement step. DrawInfo and
 * UpdateMove settle what is special to a follower and then hand over to THuman. The owner is
 * looked up by OwnerId at each draw, so no pointer to it can go stale.
 */
#include "actors/persons/follow_npc.h"

#include "actors/persons/follower_rules.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "seams/player_partners.h"

namespace actors {
namespace {

constexpr uint8_t kWorkPose = 46;

}  // namespace

TFollowNpc::TFollowNpc(int32_t slotCode, int32_t ownerSlot, media::TQo_CachePicDB* pictures, TEffectSlots* kept)
    : TBaseNpc(slotCode, pictures, kept), OwnerSlot(ownerSlot) {
  // Replaces the Human tag set by the THuman constructor; AsFollower casts by this tag.
  SetClass(TPersonClass::Follower);
  Kind = kFollowerKind;
}

uint8_t TFollowNpc::SkillSlotOf(uint16_t skillId) const {
  const gamedb::TGameTables* tables = SpriteWorld().Tables();
  return tables ? tables->Npc.SkillSlotOf(Id, skillId) : 0;
}

void TFollowNpc::DrawInfo(int32_t dx, int32_t dy, uint8_t side) {
  if (Mounted != 0) return;
  TSpriteWorld& w = SpriteWorld();
  TSpritePerson* local = w.LocalPlayer();
  const THuman* owner = AsHuman(
      local && static_cast<int32_t>(OwnerId) == local->Id ? local : w.PlayerById(static_cast<int32_t>(OwnerId)));
  // When the owner is not found, none of its rules apply and the information is drawn.
  if (owner) {
    TFollowerView v;
    v.OthersFollower = owner != AsHuman(local);
    v.Terrain = owner->Terrain, v.VehicleState = owner->VehicleState, v.FightState = owner->FightState;
    v.Swimming = owner->IsSwimming();
    v.UsingUtensil = owner->UsingUtensil != 0;
    v.Scene = static_cast<uint16_t>(w.LocalScene());
    if (OwnerHidesFollowerInfo(v)) return;
    // On water only while the owner swims.
    if ((Terrain == 2 || Terrain == 8) && !v.Swimming) return;
  }
  THuman::DrawInfo(dx, dy, side);
}

void TFollowNpc::UpdateMove() {
  // No message stores the point the partner works at, so it keeps the facing
  // it had when it got to its place.
  if (const std::optional<bool> shown = base::Service<seams::PlayerPartners>().HouseWorkShown(OwnerId, Id)) {
    Shown = *shown ? 1 : 0;
    if (MapX == TargetX && MapY == TargetY) {
      Standing = 0;
      StartPose(kWorkPose, 255);
    } else {
      FacePoint(TargetX, TargetY);
    }
    THuman::UpdateMove();
    return;
  }
  // Tested before the base step, so a follower that arrives during this call hides on the next
  // one.
  if (Leaving && MapX == TargetX && MapY == TargetY) {
    Leaving = 0;
    Shown = 0;
  }
  THuman::UpdateMove();
}

}  // namespace actors
