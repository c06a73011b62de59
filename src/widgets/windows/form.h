#pragma once
// The top-level windows: TQo_Form is drawn from a nine-piece skin, can be
// dragged by its background, stays on the screen and can be tucked below the
// bottom edge with a right click; TQo_FixedForm is drawn from one plain
// picture. Both are created hidden, activate through their window manager when
// shown and pressed, and show their hint only over their top strip.
#include <cstdint>
#include <string>

#include "widgets/component.h"
#include "widgets/windows/panel.h"

namespace widgets {

// Height of the top strip over which a window shows its hint.
inline constexpr int32_t kWindowHintStrip = 24;

class TQo_Form : public TQo_panel {
 public:
  TQo_Form();

  // Keep-on-screen, the panel pass, the title icon; a drag ends when the
  // window's own background is not the hovered object.
  void FramePass(TQo_HInputDevice& Device) override;
  void DrawHint() override;
  // Visible, then to the top and active.
  void Show() override;
  // Hidden; the highest visible window below becomes active.
  void Hide() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void RightMouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void SetActive(bool Active) override;
  bool IsWindowForm() const override { return true; }

  // Hide when visible, else Show; at place 10701 only a notice.
  void Toggle();
  void DrawTitleIcon();

  // ---- fields, in declaration order
  int32_t GrabX = 0, GrabY = 0;
  uint8_t Draggable = 1;
  uint8_t Tucked = 0;
  uint8_t TuckAllowed = 1;
  int32_t TitleIcon = -1;

 private:
  void KeepOnScreen();
  void ClampDrag();
};

class TQo_FixedForm : public TQo_Component {
 public:
  TQo_FixedForm();

  void FramePass(TQo_HInputDevice& Device) override;
  void DrawHint() override;
  void Show() override;
  void Hide() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void SetActive(bool Active) override;
  bool IsWindowForm() const override { return true; }

  // Hide when visible, else Show.
  void Toggle();
  void DrawTitleIcon();

  // ---- fields, in declaration order
  int32_t GrabX = 0, GrabY = 0;
  uint8_t Draggable = 1;
  int32_t TitleIcon = -1;
  uint8_t KeepOnScreen = 1;

 private:
  void ClampToScreen();
};

// The skin a window starts with: the picture over its W x H, drawn whole, or
// for a nine-piece skin its source piece of SrcW x SrcH. With WholeRectangle
// the window takes the pointer over all of its rectangle, not only where the
// skin is opaque.
struct TFormSkin {
  std::string Picture;
  int32_t W = 0, H = 0;
  int32_t SrcW = 0, SrcH = 0;
  bool WholeRectangle = false;
};
// Where a window of AW x AH stands centred on the screen as it is now.
TPoint CentredOnScreen(int32_t AW, int32_t AH);
// The start windows share: the skin, the place, hidden until shown.
void SetUpForm(TQo_GrBasic& Form, const TFormSkin& Skin, TPoint At);
void SetUpCentredForm(TQo_GrBasic& Form, const TFormSkin& Skin);

}  // namespace widgets
