/*
 * Folds input events one at a time into the held keys, held buttons and last mouse position that
 * callers query.
 */
#include "platform/devices/input.h"

namespace platform {

namespace {

uint8_t ButtonBit(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return kLeftDown;
    case MouseButton::Right:
      return kRightDown;
    case MouseButton::Middle:
      return kMiddleDown;
  }
  // A value outside the enum maps to no bit, so it leaves the mask unchanged.
  return 0;
}

}  // namespace

void InputState::Apply(const InputEvent& event) {
  // The side window's pointer is over another picture: the main one stays.
  if (event.Window != kMainWindow && event.Kind != InputKind::KeyDown && event.Kind != InputKind::KeyUp) return;
  switch (event.Kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp:
      // Key events from both windows share this table; codes of 256 and above are ignored.
      if (event.Key < keys_.size()) keys_[event.Key] = event.Kind == InputKind::KeyDown;
      return;
    case InputKind::Text:
    case InputKind::FocusGained:
    case InputKind::FocusLost:
    case InputKind::CloseRequest:
    case InputKind::Resized:
      // Returns before the position update: Resized, for one, holds a size in X and Y.
      return;
    case InputKind::MouseDown:
    case InputKind::MouseDoubleClick:
      buttons_ |= ButtonBit(event.Button);
      break;
    case InputKind::MouseUp:
      buttons_ &= static_cast<uint8_t>(~ButtonBit(event.Button));
      break;
    case InputKind::MouseMove:
    case InputKind::MouseWheel:
      break;
  }
  mouseX_ = event.X;
  mouseY_ = event.Y;
}

bool InputState::IsButtonDown(MouseButton button) const { return (buttons_ & ButtonBit(button)) != 0; }

}  // namespace platform
