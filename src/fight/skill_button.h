#pragma once
// Tqo_SkillButton: a skill (or item) icon button. It shows the picture of its
// id, or its blank picture while empty, greyed out while disabled, and fires
// its tag click only while enabled. TZK_MethodKey is the slot button of the
// automatic-battle windows, which a dragged skill is dropped on.
#include <cstdint>
#include <string>

#include "widgets/component.h"

namespace fight {

class Tqo_SkillButton : public widgets::TQo_Component {
 public:
  explicit Tqo_SkillButton(widgets::TQo_GrBasic* parent = nullptr);

  void Paint() override;

  uint8_t SlotKind = 0;
  int32_t Skill = 0;  // the shown id (skill or item); 0 empty
  int32_t BlankPic = -1;
  uint8_t Disabled = 0;
};

class TZK_MethodKey : public Tqo_SkillButton {
 public:
  using Tqo_SkillButton::Tqo_SkillButton;
  uint8_t OwnerWindow = 0;  // 1 the automatic-battle settings
  uint8_t SlotGroup = 0;    // which of its slot rows (1..3)
};

}  // namespace fight
