#pragma once
// Whether a person may use a skill now and whether the local player may
// teleport, with the smaller rules they share: plain attacks of the weapon
// classes, weapons that fit a motion, the fight bar's first skill.
#include <cstdint>

namespace gamedb {

class TFSceneData;
struct TGameTables;

// The person asking, as its owner reads it off the person record.
struct TSkillUser {
  // 1 local player, 2 other player, 4 follower partner, 9 another player
  // form, 24 mercenary; other kinds skip the person-specific steps.
  uint8_t Kind = 0;
  uint16_t NpcId = 0;  // a partner's or mercenary's NPC record
  uint8_t OwnRow = 0;  // a mercenary's partner row
  uint8_t BodyKind = 0, Look = 0;
  uint16_t Sp = 0, MaxSp = 0, Energy = 0;
  uint16_t TransformNpc = 0;  // 0 = not transformed
  // The weapon-slot item of its figure, or of its robot form while shown.
  uint16_t Weapon = 0;
};

// CheckSkillUsable's answers; every one but Usable also sets the skill to 0.
namespace SkillCheck {
inline constexpr uint8_t Usable = 0, WeaponUnfit = 1, NoSp = 2, NoEnergy = 3;
inline constexpr uint8_t NotInTable = 252, NoMotion = 253, NoSkill = 254, Refused = 255;
}  // namespace SkillCheck

// Whether the person can use the skill now. On the way SkillId may become the
// skill really performed (a transformed person's own skill, the plain attack
// of the weapon in hand). With Notify the refusal's notice is shown for
// 1500 ms.
uint8_t CheckSkillUsable(const TGameTables& Tables, const TSkillUser& Person, uint16_t& SkillId, bool Notify);
// The third column of the role weapon table: the weapon a role kind starts
// with (21001 or 21002; 0 for role kind 0 and beyond 13). Also known as
// RoleStartItems' starting garment.
uint16_t RoleWeaponOf(uint8_t RoleKind);
// Classes 12..55 and 61..255 fit every motion; the others by the motion
// record's weapon-group byte.
bool WeaponFitsMotion(uint8_t WeaponClass, uint16_t MotionIndex);
// The skill the fight bar offers first; 0 for none.
uint16_t DefaultBarSkillOf(const TGameTables& Tables, const TSkillUser& Person);
bool IsBasicAttackSkill(int32_t SkillId);

// The plain-attack skill of a weapon class: mode 0 the person's own form,
// mode 1 a transformed or partner form; 0 for other classes.
uint16_t PlainAttackSkillFor(uint8_t WeaponClass, uint8_t Mode);
// 250 for items 20037 and 20038, otherwise the item's class.
uint8_t WeaponClassOf(int32_t ItemId, uint8_t ItemClass);

bool IsNoTeleportScene(const TFSceneData& Scenes, uint16_t Scene);
// True, with the reason shown as a floating notice, when the local player may
// not teleport now.
bool TeleportBlocked(const TFSceneData& Scenes);

}  // namespace gamedb
