#pragma once
// The scroll bar and slider: a rail of two caps and a tiled middle, a thumb of
// three looks (normal, hover, pressed), a position between 0 and Total - Page,
// dragging, paging with auto-repeat while the mouse is held on the rail, and
// stepping by the wheel. Horizontal bars can fill the rail up to the thumb.
#include <cstdint>
#include <string>

#include "widgets/component.h"

namespace widgets {

class TQo_ScrollButton : public TQo_Component {
 public:
  explicit TQo_ScrollButton(TQo_GrBasic* AParent = nullptr);

  void Paint() override;
  void FramePass(TQo_HInputDevice& Device) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseAux1(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseAux2(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseAux3(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  bool HitTest(int32_t PX, int32_t PY) override;

  void SetThumbPicture(const std::string& Name, int32_t ASrcX, int32_t ASrcY, int32_t AW, int32_t AH);
  void SetFillPicture(const std::string& Name, int32_t ASrcX, int32_t ASrcY, int32_t AW, int32_t AH);
  void SetCapSizes(int32_t AThumbCap, int32_t ARailCap);
  void SetVertical(uint8_t V);
  void SetRange(int32_t ATotal, int32_t APage);
  void SetTotal(int32_t N);
  // Vertical bars whose list changes height.
  void SetRailHeight(int32_t AH);
  // Not clamped; fires OnChange unless everything is visible.
  void SetPosition(int32_t N);
  void Reset();
  void StepUp();
  void StepDown();
  void PageUp();
  // The auto-repeat page down, clamped to the last page.
  void PageDownStep();
  // The owners' page buttons: the last page may be partly empty. No event.
  void PageDown();
  // Re-arms dragging when (X, Y) lies on the thumb.
  void TrackThumb(int32_t AX, int32_t AY);

  int32_t RailLength() const { return Vertical ? H : W; }
  // Screen rectangle the thumb answers to (left, top, exclusive right and bottom).
  TRect ThumbHitRect() const;
  // ThumbOffset from Position, without an event; at the rail start while
  // everything is visible.
  void PlaceThumb();
  // The look the thumb is drawn in: ThumbState, or the normal look when the
  // thumb picture does not hold that one.
  int32_t ThumbLook() const;

  // ---- fields, in declaration order
  int32_t FillPicture = -1;
  int32_t ThumbPicture = 0;
  int32_t CapInset = 0;
  uint8_t Vertical = 1;
  int32_t ThumbOffset = 0;
  int32_t DragStartOffset = 0;
  int32_t Total = 0;
  int32_t Page = 0;
  int32_t Position = 0;
  int32_t FreeRail = 0;
  int32_t ThumbLength = 0;
  int32_t RailCap = 0;
  int32_t ThumbCap = 0;
  int32_t FillSrcX = 0, FillSrcY = 0, FillW = 0, FillH = 0;
  int32_t ThumbSrcX = 0, ThumbSrcY = 0, ThumbW = 0, ThumbH = 0;
  // Dragging (the left button went down on the thumb) is the base widget's flag.
  int32_t DragStartX = 0, DragStartY = 0;
  uint8_t PageDownHeld = 0;
  uint8_t PageUpHeld = 0;
  uint32_t RepeatTime = 0;  // FrameTime of the last auto-repeat step
  double RepeatInterval = 100.0;
  uint8_t ThumbState = 0;  // 0 normal, 1 hover, 2 pressed
  TNotifyEvent OnPageUp, OnPageDown, OnChange;

 protected:
  // ThumbLength from Page / Total (kept when Total is 0), at least two caps.
  void SizeThumb();
  void EndDrag();
  void Drag(uint8_t Shift, int32_t AX, int32_t AY);
  bool InThumb(int32_t PX, int32_t PY) const;
};

// A slider whose hint shows its value.
class TPerScrollBar : public TQo_ScrollButton {
 public:
  explicit TPerScrollBar(TQo_GrBasic* AParent = nullptr) : TQo_ScrollButton(AParent) {}
  // In hint mode 2 the hint is the rate text of Tag at the position.
  void UpdateHint();

  uint8_t HintMode = 0;
};

}  // namespace widgets
