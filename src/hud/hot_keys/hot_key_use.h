#pragma once
// Using a hot-key slot (THotKeyImage.Use) against the program's state, and
// the one use waiting for a target (PendingUse) that the bar and the bag's
// target pick share: applied to the player or a partner clicked (23/20), or
// dropped.
#include <cstdint>

#include "hud/hot_keys/hot_key_rules.h"

namespace hud {

struct TPendingUse {
  uint8_t Kind = 0;  // 0 none, 1 item, 2 skill
  uint16_t Id = 0;
  uint8_t TargetKind = 0;
  uint8_t TargetIndex = 0;
  uint32_t TargetId = 0;
  uint8_t Caster = 0;
};
TPendingUse& PendingUse();

// The facts of using a slot of that kind and id now.
THotKeyUseFacts GatherUseFacts(uint8_t slotKind, uint16_t id, bool disabled);
void ApplyUseOutcome(const THotKeyOutcome& outcome);
// Clears the pending use, decides and applies.
void UseHotKey(uint8_t slotKind, uint16_t id, bool disabled);
// The victory medal or item 34166 in that bag cell, used from the role window.
void UseFightItemFromBag(uint16_t id, uint8_t bagSlot);

}  // namespace hud
