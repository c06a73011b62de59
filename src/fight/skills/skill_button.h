#pragma once
// Tqo_SkillButton: a skill (or item) icon button. It shows the picture of its
// id, or its blank picture while empty, greyed out while disabled, and fires
// its tag click only while enabled.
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

}  // namespace fight
