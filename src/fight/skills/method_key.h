#pragma once
// TZK_MethodKey: an action slot of the automatic-battle settings windows. A
// skill or a bag item is dropped on it; the dropping code reads OwnerWindow
// and SlotGroup to find the window and row, the Tag being the slot.
#include <cstdint>

#include "fight/skills/skill_button.h"
#include "items/slots/drop_rules.h"

namespace fight {

class TZK_MethodKey : public Tqo_SkillButton, public items::TItemDropTarget {
 public:
  explicit TZK_MethodKey(widgets::TQo_GrBasic* parent = nullptr, uint8_t ownerWindow = 0, uint8_t slotGroup = 0);

  // Every key of both windows is of slot kind 17.
  void SetSlotKind();
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::MethodKey; }
  uint8_t DropKeyOwner() const override { return OwnerWindow; }
  uint8_t DropKeyGroup() const override { return SlotGroup; }

  uint8_t ContentKind = 0;   // 0 empty, 1 item, 2 skill
  uint8_t PseudoAction = 0;  // 1 normal attack, 2 wait, 3 escape shown last; 0 none
  uint8_t OwnerWindow = 0;   // 1 the per-role settings; anything else the two-role settings
  uint8_t SlotGroup = 0;     // per-role settings: 1 default, 2 conditional, 3 healing
};

}  // namespace fight
