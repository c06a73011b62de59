#pragma once
// The input state of one drawing surface: the pointer, the widget under it (as
// the last draw pass found it), the dragged object and the keyboard target. The
// surface's form forwards its mouse and keyboard events here and the device
// hands them to the widgets' slots. It decides nothing about hover itself.
#include <cstdint>

#include "base/types.h"
#include "platform/devices/input.h"

namespace widgets {

class TQo_GrBasic;

class TQo_HInputDevice {
 public:
  TQo_HInputDevice();
  ~TQo_HInputDevice();
  TQo_HInputDevice(const TQo_HInputDevice&) = delete;
  TQo_HInputDevice& operator=(const TQo_HInputDevice&) = delete;

  TPoint GetMousePos() const { return {MouseX, MouseY}; }
  void SetMousePos(int32_t X, int32_t Y) {
    MouseX = X;
    MouseY = Y;
  }
  // Once per frame on the main surface, before any drawing.
  void ClearHover() { FStopObject = nullptr; }
  // Hovered and focused at once.
  void SetFocus(TQo_GrBasic* Widget) {
    FStopObject = Widget;
    FFocusedObject = Widget;
  }

  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);
  // True when the press landed on a widget; false lets the form pass it on to
  // the world, the fight field or a mini-game.
  bool MouseDown(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y);
  void Click();
  void DblClick();
  void KeyDown(uint16_t& Key, uint8_t Shift);
  void KeyUp(uint16_t& Key, uint8_t Shift);
  // The character code of a character message.
  void CharInput(uint16_t Code);
  // The wheel goes to the keyboard target, not to the hovered widget.
  void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled);
  void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled);

  // Drops every reference to Root and to anything below it.
  void ForgetSubtree(const TQo_GrBasic* Root);
  // Drops every reference to Widget on every live device (widget destruction).
  static void ForgetEverywhere(const TQo_GrBasic* Widget);

  int32_t MouseX = 0, MouseY = 0;
  TQo_GrBasic* FStopObject = nullptr;     // hovered
  TQo_GrBasic* DragObject = nullptr;      // the dragged item, set by the item windows
  TQo_GrBasic* FFocusedObject = nullptr;  // keyboard target
};

}  // namespace widgets
