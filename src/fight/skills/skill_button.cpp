/*
 * Paints an icon with a state strip and a count over it, and turns presses and releases into the
 * component's clicks. FramePass and the mouse handlers share StateRow, which picks the strip row,
 * and Pressed, which lets a release through only after a press taken by this button. Selection
 * outranks the disabled state, and both outrank the pointer.
 */
#include "fight/skills/skill_button.h"

#include <string>

#include "base/big5_text.h"
#include "base/types.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {
constexpr int32_t kCountLineHeight = 15;
}  // namespace

Tqo_SkillButton::Tqo_SkillButton(widgets::TQo_GrBasic* parent) : widgets::TQo_Component(parent) {}

void Tqo_SkillButton::Paint() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint p = GetScreenPos();
  const int32_t picture = Skill != 0 && PicIndex != -1 ? PicIndex : BlankPic;
  if (picture == -1) return;
  // A disabled icon is drawn as it is; the strip's row 3 shows the state.
  const TRect src{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH};
  if (UseSrc)
    db->DrawClipped(picture, p.X, p.Y, src, 1, 0);
  else
    db->Draw(picture, p.X, p.Y, 1, 0);
  PaintStripAndCount(p);
}

void Tqo_SkillButton::PaintStripAndCount(TPoint at) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  if (UseSrc && StripPic != -1) {
    // With SrcY 0 and SrcH 30, row 2 starts at 60, so the strip must hold four rows of the icon's
    // source height.
    const int32_t top = SrcY + StateRow * SrcH;
    db->DrawClipped(StripPic, at.X, at.Y, TRect{SrcX, top, SrcX + SrcW, top + SrcH}, 1, 0);
  }
  if (Count > 0)
    media::TextWriter.TextOut(at.X + 2, at.Y + 20, 0, Color, 0, W, kCountLineHeight, std::to_string(Count), nullptr, 0,
                              0);
}

void Tqo_SkillButton::FramePass(widgets::TQo_HInputDevice& device) {
  widgets::TQo_Component::FramePass(device);
  if (Selected) {
    StateRow = 2;
  } else if (Disabled) {
    StateRow = 3;
  } else if (device.FStopObject != this || IsBlockedByModal()) {
    StateRow = 0;
    // Leaving the button drops the press, so a release after coming back does not click.
    Pressed = 0;
  } else if (StateRow != 2) {
    // Row 2 set by MouseDown is left alone here, or the next frame would show hover while the
    // button is still held.
    StateRow = 1;
  }
}

void Tqo_SkillButton::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (PicIndex == -1) return;
  if (Disabled) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("無法使用此特技"), 2000);
    return;
  }
  widgets::TQo_Component::MouseDown(shift, x, y);
  StartIconDrag(x, y);
  if (!Selected && !IsBlockedByModal() && HitTest(x, y)) {
    Pressed = 1;
    StateRow = 2;
  }
}

void Tqo_SkillButton::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  if ((PicIndex == -1 && StripPic == -1) || IsBlockedByModal() || !Pressed) return;
  widgets::TQo_Component::MouseUp(shift, x, y);
  if (!Selected && !Disabled) StateRow = 1;
}

}  // namespace fight
