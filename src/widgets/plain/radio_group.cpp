/*
 * Draws a framed column of choices and moves ItemIndex to the row under a press. The constructor's
 * height, Paint and ItemAt all build on kTitle and kRow, so what is drawn and what is pressed stay
 * in step. The height is taken from Items once, at construction.
 */
#include "widgets/plain/radio_group.h"

#include "widgets/plain/plain_draw.h"

namespace widgets {

TQo_RadioGroup::TQo_RadioGroup(TQo_GrBasic* AParent, const std::string& Big5Caption, std::vector<std::string> Big5Items,
                               int32_t AX, int32_t AY, int32_t AW)
    : TQo_Component(AParent), Items(std::move(Big5Items)) {
  Name = "TQo_RadioGroup";
  Caption = Big5Caption;
  SetPos(AX, AY);
  SetSize(AW, kTitle + kRow * static_cast<int32_t>(Items.size()) + 4);
  PressSound = 255;
}

bool TQo_RadioGroup::HitTest(int32_t PX, int32_t PY) {
  const TRect r = GetScreenRect();
  return PX >= r.Left && PX < r.Right && PY >= r.Top && PY < r.Bottom;
}

int32_t TQo_RadioGroup::ItemAt(int32_t ScreenY) const {
  const int32_t offset = ScreenY - GetScreenPos().Y - kTitle;
  // Tested before dividing, because -5 / 18 is 0 and the title would count as the first row. A
  // press 40 pixels down gives 22, which is row 1.
  if (offset < 0) return -1;
  const int32_t row = offset / kRow;
  return row < static_cast<int32_t>(Items.size()) ? row : -1;
}

void TQo_RadioGroup::Paint() {
  const TPoint s = GetScreenPos();
  FrameBox(s.X, s.Y + 8, W, H - 8, 0x808080);
  PlainText(s.X + 6, s.Y, Caption, Color, (W - 12) / 8);
  for (int32_t i = 0; i < static_cast<int32_t>(Items.size()); ++i) {
    const int32_t y = s.Y + kTitle + i * kRow;
    FillBox(s.X + 6, y + 3, 10, 10, 0x000000);
    FrameBox(s.X + 6, y + 3, 10, 10, 0xFFFFFF);
    if (i == ItemIndex) FillBox(s.X + 9, y + 6, 4, 4, 0x00FFFF);
    PlainText(s.X + 22, y, Items[static_cast<size_t>(i)], Color, (W - 26) / 8);
  }
}

void TQo_RadioGroup::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseDown(Shift, AX, AY);
  if (!EventsLive() || !Enabled) return;
  const int32_t item = ItemAt(AY);
  if (item < 0) return;
  // Set before OnClick, so the handler reads the new choice; pressing the row already chosen fires
  // it too.
  ItemIndex = item;
  if (OnClick) OnClick();
}

}  // namespace widgets
