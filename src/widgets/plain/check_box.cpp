/*
 * Draws a small check box with its caption and flips Checked when a press and the release after it
 * both find events live and the box enabled. MouseDown notes the press in Pressed and MouseUp uses
 * it up. The flip comes before the base MouseUp, so anything that call sets off already reads the
 * new state.
 */
#include "widgets/plain/check_box.h"

#include "widgets/plain/plain_draw.h"

namespace widgets {

TQo_CheckBox::TQo_CheckBox(TQo_GrBasic* AParent, const std::string& Big5Caption, int32_t AX, int32_t AY, int32_t AW,
                           bool AChecked)
    : TQo_Component(AParent) {
  Name = "TQo_CheckBox";
  Caption = Big5Caption;
  Checked = AChecked ? 1 : 0;
  SetPos(AX, AY);
  SetSize(AW, kHeight);
  PressSound = 255;
}

bool TQo_CheckBox::HitTest(int32_t PX, int32_t PY) {
  const TRect r = GetScreenRect();
  return PX >= r.Left && PX < r.Right && PY >= r.Top && PY < r.Bottom;
}

void TQo_CheckBox::Paint() {
  const TPoint s = GetScreenPos();
  const int32_t top = s.Y + (kHeight - kBox) / 2;
  FillBox(s.X, top, kBox, kBox, 0x000000);
  FrameBox(s.X, top, kBox, kBox, Enabled ? 0xFFFFFF : 0x808080);
  if (Checked) FillBox(s.X + 3, top + 3, kBox - 6, kBox - 6, Enabled ? 0x00FFFF : 0x808080);
  PlainText(s.X + kBox + 4, s.Y, Caption, Enabled ? Color : 0x808080, (W - kBox - 4) / 8);
}

void TQo_CheckBox::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  Pressed = EventsLive() && Enabled ? 1 : 0;
  TQo_Component::MouseDown(Shift, AX, AY);
}

void TQo_CheckBox::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  // A refused release still clears Pressed, so an old press can't flip the box later.
  if (!Pressed || !Enabled || !EventsLive()) {
    Pressed = 0;
    return;
  }
  Pressed = 0;
  Checked = Checked ? 0 : 1;
  TQo_Component::MouseUp(Shift, AX, AY);
}

}  // namespace widgets
