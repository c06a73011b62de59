#pragma once
// What a fighter reads of the local player, his partners and the other
// players: skill levels granted by equipment, the partners' own skill levels
// and a player's mount.
#include <array>
#include <cstdint>
#include <optional>

namespace actors {
class THumManage;
class TFollowNpc;
}  // namespace actors

namespace player {

class TPlayer;

// What a fighter copies of the mount of the player it is made from.
struct TMountData {
  int16_t Id = 0;
  uint8_t Kind = 0;
  std::array<uint8_t, 44> Dyes{};
  uint8_t Last = 0;
};

// 1..6 when the skill is one of the six skill words of the follower's NPC
// record (TFollowNpc.SkillIndex), else 0.
uint8_t FollowerSkillIndex(const actors::TFollowNpc& follower, uint16_t skillId);
// TPlayer.EquipSkillLevel: the level at which row 0 (the player) or a partner
// row 1..10 holds the skill through its equipment: the skill's maximum level
// (1 when that is 0); 0 for skill 0, an unknown skill, a skill learned (the
// player) or held in a slot with a level (a partner), or no such item.
uint8_t EquipSkillLevel(TPlayer& player, uint8_t row, uint16_t skillId);
// The level byte of the follower of row 0..10 for the skill: its entry
// FollowerSkillIndex, entry 0 for other skills; 0 without a follower.
uint8_t PartnerSkillLevel(TPlayer& player, uint8_t row, uint16_t skillId);
// The partner a player rides: the NPC id, the mount's class byte, the ridden
// follower's first 44 look bytes and the partner row ridden.
// None without one or for a player who is not there.
std::optional<TMountData> MountOf(TPlayer& local, actors::THumManage& manager, uint32_t playerId);

}  // namespace player
