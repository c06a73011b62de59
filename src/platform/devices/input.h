#pragma once
// Input as the program sees it: Windows virtual-key codes, typed text as Big5
// bytes, mouse positions in back-buffer pixels.
#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Windows virtual-key codes. Letters and digits are their upper-case ASCII codes.
enum : uint16_t {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60,  // through VK_NUMPAD9 = 0x69
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,  // through VK_F12 = 0x7B
  VK_F4 = 0x73,
  VK_F12 = 0x7B,
  VK_PROCESSKEY = 0xE5,  // a key the input method took
};

// Modifier and button state carried by every event, in the bit order of the
// original toolkit's shift-state set.
enum : uint8_t {
  kShiftDown = 1 << 0,
  kAltDown = 1 << 1,
  kCtrlDown = 1 << 2,
  kLeftDown = 1 << 3,
  kRightDown = 1 << 4,
  kMiddleDown = 1 << 5,
  kDoubleClick = 1 << 6,
};

enum class InputKind : uint8_t {
  KeyDown,  // repeats while held, as on the original platform
  KeyUp,
  Text,
  MouseMove,
  MouseDown,
  MouseUp,
  MouseDoubleClick,  // takes the place of the second MouseDown
  MouseWheel,
  // The window, not the keyboard or mouse: carry no key, text or position.
  FocusGained,
  FocusLost,
  CloseRequest,  // the close box, or the desktop's close command
  Resized,       // the side window's drawing area, X by Y pixels, as the user left it
};

// The window an event belongs to.
enum : uint8_t { kMainWindow = 0, kSideWindow = 1 };

enum class MouseButton : uint8_t { Left, Right, Middle };

// One notch of the wheel.
constexpr int32_t kWheelDelta = 120;

struct InputEvent {
  InputKind Kind = InputKind::KeyDown;
  uint16_t Key = 0;   // virtual-key code of key events
  uint8_t Shift = 0;  // modifier and button bits
  std::string Text;   // Big5 bytes of a Text event
  int32_t X = 0, Y = 0;
  MouseButton Button = MouseButton::Left;
  int32_t WheelDelta = 0;  // positive away from the user, in kWheelDelta steps
  uint8_t Window = kMainWindow;
};

// Keys held and the mouse, as the events so far leave them.
class InputState {
 public:
  void Apply(const InputEvent& event);
  bool IsKeyDown(uint16_t vk) const { return vk < keys_.size() && keys_[vk]; }
  bool IsButtonDown(MouseButton button) const;
  int32_t MouseX() const { return mouseX_; }
  int32_t MouseY() const { return mouseY_; }

 private:
  std::array<bool, 256> keys_{};
  uint8_t buttons_ = 0;
  int32_t mouseX_ = 0, mouseY_ = 0;
};

}  // namespace platform
