#pragma once
// The mount link of a player who rides one of his partners (THorse): which
// partner row is ridden and the figure it is drawn with under its rider.
#include <cstdint>

namespace actors {
class THuman;
class TFollowNpc;
}  // namespace actors

namespace player {

class THorse {
 public:
  explicit THorse(uint8_t row) : Row(row) {}

  uint32_t NpcId = 0;
  uint16_t Shape = 0;    // the mount's figure: the partner's Npc.Dat figure word
  uint8_t RideByte = 0;  // the partner's Npc.Dat class byte
  uint8_t Row = 0;       // the partner row ridden, 1..10

  // Takes the partner's record values; answers RideByte (0 without a record).
  uint8_t Setup(uint32_t npcId);
  // The ridden follower under its rider: the rider's place and action, the
  // stand or walk row of its facing, the mount figure at full alpha.
  void Draw(const actors::THuman& rider, actors::TFollowNpc& ridden) const;
};

}  // namespace player
