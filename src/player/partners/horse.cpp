/*
 * Keeps the ridden partner's record values and draws that partner as a mount. Setup must find the
 * record before Draw has a figure to show; Draw then writes the rider's place and action into the
 * follower and does not restore them.
 */
#include "player/partners/horse.h"

#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "gamedb/table_files/table_format.h"

namespace player {
namespace {

constexpr uint8_t kStandBase = 8, kWalkBase = 0;

}  // namespace

uint8_t THorse::Setup(uint32_t npcId) {
  NpcId = npcId;
  const std::span<const uint8_t> r = actors::SpriteWorld().NpcRecord(static_cast<int32_t>(npcId));
  // Without a full figure word RideByte becomes 0, but Shape keeps its earlier value.
  if (r.size() <= gamedb::NpcOffset::Figure + 1) return RideByte = 0;
  // Low byte first: 0x34, 0x12 gives 0x1234.
  Shape = static_cast<uint16_t>(r[gamedb::NpcOffset::Figure] | r[gamedb::NpcOffset::Figure + 1] << 8);
  RideByte = r[gamedb::NpcOffset::Kind];
  return RideByte;
}

void THorse::Draw(const actors::THuman& rider, actors::TFollowNpc& ridden) const {
  ridden.ScreenX = rider.ScreenX;
  ridden.ScreenY = rider.ScreenY;
  ridden.Action = rider.Action;
  ridden.ActionRow = rider.ActionRow;
  ridden.ActionRow = ridden.FacedAction(rider.Standing ? kStandBase : kWalkBase);
  actors::TDrawArgs args;
  args.Alpha = 255;
  ridden.DrawSprite(actors::SpriteWorld().SelectRoleShow(Shape), Shape, ridden.ActionRow, args);
}

}  // namespace player
