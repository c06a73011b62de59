#pragma once
// Whether the local player may teleport now, and the plain attacks of the
// weapon classes.
#include <cstdint>

namespace gamedb {

class TFSceneData;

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
