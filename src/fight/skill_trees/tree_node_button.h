#pragma once
// TQo_TreeNodeBtn: one skill of a skill-tree planner, a 32 x 32 frame over an
// optional icon. The frame picture's rows are its looks: 0 normal, 1 hover,
// 2 selected (the button's held-down flag), 3 empty. Unless selected or
// empty it shows its learned plus planned level in the bottom-right corner.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"

namespace fight {

class TQo_TreeNodeBtn : public widgets::TQo_FixedButton {
 public:
  static constexpr uint8_t kNormal = 0, kHover = 1, kSelected = 2, kEmptyLook = 3;

  explicit TQo_TreeNodeBtn(widgets::TQo_GrBasic* parent);

  // Its own look from the selected, empty and hover states, then Paint; the
  // children's passes are not run.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override;
  // An empty node shows its empty look and is never pressed.
  void MouseDown(uint8_t shift, int32_t ax, int32_t ay) override;

  uint8_t LevelPlusPlanned() const { return static_cast<uint8_t>(Level + Planned); }
  bool Selected() const { return HeldDown != 0; }

  uint8_t Level = 0;    // learned level; 0 in the element planner
  uint8_t Planned = 0;  // levels planned since the window was opened
  // Points spent on them. Wider than a byte: a first learning on a foreign
  // tree costs twice the record's cost byte, and the refund must be whole.
  uint16_t Spent = 0;
  int32_t SkillId = 0;  // 0 none; 14026 the stand-in
  TQo_TreeNodeBtn* Prereq = nullptr;
  TQo_TreeNodeBtn* Prereq2 = nullptr;  // an alternative to Prereq
  std::string InfoText;
  uint8_t Empty = 0;
  int32_t IconPic = -1;
};

// The planners' shared steps: the help button opens the topic or hides the
// help when it shows; the description shown is that of the planner's own
// node under the pointer, never another window's.
void ToggleHelpTopic(int32_t topic);
std::string NodeInfoUnderPointer(const widgets::TQo_GrBasic& planner, const widgets::TQo_HInputDevice& device);

}  // namespace fight
