#pragma once
// The one binding of a window's input events to its form's handlers, shared
// by the main window and the chat side window: a double click is the double
// click and then the press, a left release is the release and then the click,
// typed text reaches the form one character at a time (a double-byte one
// whole). What each handler does is the form's.
#include <cstdint>
#include <string>

#include "platform/devices/input.h"

namespace widgets {

class TFormInput {
 public:
  virtual void OnMouseMove(uint8_t Shift, int32_t X, int32_t Y) = 0;
  virtual void OnMouseDown(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y) = 0;
  virtual void OnMouseUp(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y) = 0;
  virtual void OnClick() = 0;
  virtual void OnDblClick() = 0;
  // One notch or more, away from the user when Up; a turn of zero reaches nobody.
  virtual void OnMouseWheel(bool Up, uint8_t Shift, int32_t X, int32_t Y) = 0;
  virtual void OnKeyDown(uint16_t Key, uint8_t Shift) = 0;
  virtual void OnKeyUp(uint16_t Key, uint8_t Shift) = 0;
  virtual void OnChar(const std::string& Character) = 0;
  // The window's own events; a form that leaves them to its window ignores them.
  virtual void OnCloseRequest() {}
  virtual void OnResized(int32_t /*ClientWidth*/, int32_t /*ClientHeight*/) {}

 protected:
  ~TFormInput() = default;
};

// Hands one event to the form's handlers; focus changes reach none.
void DispatchInput(const platform::InputEvent& Input, TFormInput& Form);

}  // namespace widgets
