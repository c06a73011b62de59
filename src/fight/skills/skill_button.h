#pragma once
// Tqo_SkillButton: a skill (or item) icon button. It shows the picture of its
// id, or its blank picture while empty, and fires its tag click only while
// enabled. A state strip laid over the icon (rows
// normal, hover, pressed, disabled) follows the pointer one frame late; a
// press on a disabled button is refused with a notice.
#include <cstdint>
#include <string>

#include "widgets/component.h"

namespace fight {

class Tqo_SkillButton : public widgets::TQo_Component {
 public:
  explicit Tqo_SkillButton(widgets::TQo_GrBasic* parent = nullptr);

  void Paint() override;
  // The component's pass, then the state row: 2 selected, 3 disabled, 0 (and
  // the press forgotten) off the button or behind a modal panel, else 1
  // unless a press holds 2.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // Nothing without an icon; disabled: the notice and no drag. Otherwise the
  // drag starts and a hit press shows row 2.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // Only after a press on the button: the component's release (OnClick,
  // OnClickTag), then row 1 unless selected or disabled.
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

  // The icon as an item icon's drag starts from it; nothing here.
  virtual void StartIconDrag(int32_t /*x*/, int32_t /*y*/) {}
  // The strip row and the count over the icon.
  void PaintStripAndCount(TPoint at);

  uint8_t SlotKind = 0;
  int32_t Skill = 0;  // the shown id (skill or item); 0 empty
  int32_t BlankPic = -1;
  uint8_t Disabled = 0;
  // ---- the state strip
  uint8_t StateRow = 0;  // 0 normal, 1 hover, 2 pressed or selected, 3 disabled
  uint8_t Pressed = 0;
  uint8_t Selected = 0;
  int32_t StripPic = -1;  // rows of SrcH under each other; -1 none
  int32_t Count = 0;      // drawn when above 0
};

}  // namespace fight
