#pragma once
// The two buttons of every window. A click is a left press that starts on the
// button and a left release over it, both while the button is enabled, shown
// in a shown window and not blocked by a modal panel; moving off the button in
// between forgets the press on the next frame.
//   TQo_Button: a skinned text button, the nine-piece skin's rows its looks.
//   TQo_FixedButton: a picture button, the picture's rows its looks, with a
//   toggle mode and an optional frame animation from a strip picture.
#include <cstdint>
#include <string>

#include "widgets/component.h"
#include "widgets/windows/panel.h"

namespace widgets {

class TQo_Button : public TQo_panel {
 public:
  explicit TQo_Button(TQo_GrBasic* AParent = nullptr);

  // The panel pass (which paints), then the look follows the hover: it lags
  // one frame.
  void FramePass(TQo_HInputDevice& Device) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  // The centre, then the caption.
  void DrawCentre(TPoint Origin) override;

  void SetCaption(const std::string& Text) override;
  // 0: 8 x 15, 1: 10 x 19, 2: 12 x 24; other sizes keep the cell.
  void SetFontSize(uint8_t Size);
  void CentreCaption();
  void SetStateIcon(const std::string& PicName, int32_t ASrcX, int32_t ASrcY, int32_t AW, int32_t AH,
                    uint8_t StateRows);

  // ---- fields, in declaration order
  uint8_t ButtonState = 0;  // 0 normal, 1 hover, 2 pressed
  uint8_t FontSize = 0;
  uint8_t Pressed = 0;
  uint8_t IconStateRows = 0;
  int32_t CharW = 8, CharH = 15;
  uint8_t IconDown = 0;
  uint8_t HeldDown = 0;
  uint8_t CaptionEffect = 2;

 protected:
  int32_t LookRow() const override { return ButtonState; }
  int32_t IconTop() const override;
  // The centre's draw writes the caption too.
  bool KeepsSkin() const override { return false; }
};

class TQo_FixedButton : public TQo_Component {
 public:
  explicit TQo_FixedButton(TQo_GrBasic* AParent = nullptr);

  // Hover and focus, the look (no lag), the animation step, the toggle look,
  // then Paint, the icon and the children.
  void FramePass(TQo_HInputDevice& Device) override;
  // The animation frame or the look's row of the picture, then the caption.
  void Paint() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;

  void SetCaption(const std::string& Text) override;
  void SetFontSize(uint8_t Size);
  void CentreCaption();
  // As if clicked, while the window is shown and the button enabled: the
  // pressed look and the click events, no sound, no modal check, no toggle.
  void PerformClick();
  // Frames of FrameW x FrameH stacked from (ASrcX, ASrcY) in the strip picture;
  // the loop runs from First to Last (1-based; out of range: the whole strip).
  void SetAnimation(const std::string& PicName, int32_t ASrcX, int32_t ASrcY, int32_t FrameW, int32_t FrameH,
                    double Interval, uint8_t First, uint8_t Last);
  void StartAnimation();
  void StopAnimation() { Animating = 0; }
  void ClearAnimation();

  // ---- fields, in declaration order
  uint8_t ButtonState = 0;
  int32_t IconH = 0, IconW = 0, IconSrcX = 0, IconSrcY = 0;
  uint8_t FontSize = 0;
  int32_t CharW = 8, CharH = 15;
  uint8_t IconDown = 0;
  uint8_t Pressed = 0;
  uint8_t ToggleMode = 0;
  uint8_t ToggledOn = 0;
  int32_t IconPicIndex = -1;
  uint8_t HeldDown = 0;
  uint8_t CaptionEffect = 2;
  int32_t AnimPicIndex = -1;
  uint8_t Animating = 0;
  double AnimStamp = 0;  // date-time of the last frame step
  uint8_t AnimFrame = 0;
  uint8_t AnimFrameCount = 0;
  int32_t AnimSrcX = 0, AnimSrcY = 0, AnimFrameW = 0, AnimFrameH = 0;
  double AnimInterval = 0;  // milliseconds
  uint8_t AnimFirst = 0, AnimLast = 0;

 private:
  void StepAnimation();
  void DrawIcon(TPoint Origin);
};

// A picture button on AParent at (AX, AY), AW x AH: its looks are the
// picture's rows of that size, from the picture's top-left corner.
TQo_FixedButton* PictureButton(TQo_GrBasic* AParent, const std::string& PicName, int32_t AX, int32_t AY, int32_t AW,
                               int32_t AH);

// The picture's looks, cut ALookW x ALookH from its top-left corner.
struct TButtonLooks {
  std::string PicName;
  int32_t LookW = 0, LookH = 0;
};
// A captioned button on AParent at (AX, AY), AW x AH, over Looks, its caption
// written in AColor.
TQo_Button* CaptionButton(TQo_GrBasic* AParent, const TButtonLooks& Looks, int32_t AX, int32_t AY, int32_t AW,
                          int32_t AH, TColor AColor, const std::string& ACaption);

}  // namespace widgets
