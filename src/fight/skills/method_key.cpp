/*
 * Builds a method key on the skill button, storing its owner window and slot group; the slot kind
 * is set by a separate call.
 */
#include "fight/skills/method_key.h"

namespace fight {

namespace {
constexpr uint8_t kMethodSlotKind = 17;
}

TZK_MethodKey::TZK_MethodKey(widgets::TQo_GrBasic* parent, uint8_t ownerWindow, uint8_t slotGroup)
    : Tqo_SkillButton(parent), OwnerWindow(ownerWindow), SlotGroup(slotGroup) {}

void TZK_MethodKey::SetSlotKind() { SlotKind = kMethodSlotKind; }

}  // namespace fight
