// The one binding of window events to a form's handlers: the order of the
// double click and of the click, the characters of typed text, and the
// events that reach no handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/input.h"
#include "widgets/input_dispatch.h"

namespace widgets_test {
namespace {

using platform::InputEvent;
using platform::InputKind;
using platform::MouseButton;
using DispatchCalls = std::vector<std::string>;

std::string DispatchAt(uint8_t shift, int32_t x, int32_t y) {
  return " " + std::to_string(shift) + " " + std::to_string(x) + "," + std::to_string(y);
}
std::string DispatchButtonName(MouseButton button) {
  return button == MouseButton::Left ? "left" : button == MouseButton::Right ? "right" : "middle";
}

class DispatchRecordingForm final : public widgets::TFormInput {
 public:
  DispatchCalls Log;
  void OnMouseMove(uint8_t shift, int32_t x, int32_t y) override { Log.push_back("move" + DispatchAt(shift, x, y)); }
  void OnMouseDown(MouseButton button, uint8_t shift, int32_t x, int32_t y) override {
    Log.push_back("down " + DispatchButtonName(button) + DispatchAt(shift, x, y));
  }
  void OnMouseUp(MouseButton button, uint8_t shift, int32_t x, int32_t y) override {
    Log.push_back("up " + DispatchButtonName(button) + DispatchAt(shift, x, y));
  }
  void OnClick() override { Log.push_back("click"); }
  void OnDblClick() override { Log.push_back("dblclick"); }
  void OnMouseWheel(bool up, uint8_t shift, int32_t x, int32_t y) override {
    Log.push_back(std::string(up ? "wheel up" : "wheel down") + DispatchAt(shift, x, y));
  }
  void OnKeyDown(uint16_t key, uint8_t shift) override {
    Log.push_back("keydown " + std::to_string(key) + " " + std::to_string(shift));
  }
  void OnKeyUp(uint16_t key, uint8_t shift) override {
    Log.push_back("keyup " + std::to_string(key) + " " + std::to_string(shift));
  }
  void OnChar(const std::string& character) override { Log.push_back("char " + character); }
};

// A form that takes the window's own events as well.
class DispatchWindowForm final : public widgets::TFormInput {
 public:
  DispatchCalls Log;
  void OnMouseMove(uint8_t, int32_t, int32_t) override {}
  void OnMouseDown(MouseButton, uint8_t, int32_t, int32_t) override {}
  void OnMouseUp(MouseButton, uint8_t, int32_t, int32_t) override {}
  void OnClick() override {}
  void OnDblClick() override {}
  void OnMouseWheel(bool, uint8_t, int32_t, int32_t) override {}
  void OnKeyDown(uint16_t, uint8_t) override {}
  void OnKeyUp(uint16_t, uint8_t) override {}
  void OnChar(const std::string&) override {}
  void OnCloseRequest() override { Log.push_back("close"); }
  void OnResized(int32_t width, int32_t height) override {
    Log.push_back("resized " + std::to_string(width) + "x" + std::to_string(height));
  }
};

InputEvent DispatchMouse(InputKind kind, MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  InputEvent e;
  e.Kind = kind;
  e.Button = button;
  e.Shift = shift;
  e.X = x;
  e.Y = y;
  return e;
}
InputEvent DispatchWheel(int32_t delta) {
  InputEvent e = DispatchMouse(InputKind::MouseWheel, MouseButton::Left, platform::kCtrlDown, 7, 8);
  e.WheelDelta = delta;
  return e;
}
InputEvent DispatchKey(InputKind kind, uint16_t key, uint8_t shift) {
  InputEvent e;
  e.Kind = kind;
  e.Key = key;
  e.Shift = shift;
  return e;
}
InputEvent DispatchText(std::string text) {
  InputEvent e;
  e.Kind = InputKind::Text;
  e.Text = std::move(text);
  return e;
}
InputEvent DispatchWindow(InputKind kind, int32_t x = 0, int32_t y = 0) {
  InputEvent e;
  e.Kind = kind;
  e.X = x;
  e.Y = y;
  return e;
}

struct DispatchCase {
  const char* name;
  InputEvent event;
  DispatchCalls calls;
};

TEST(InputDispatchTest, EachEventReachesItsHandlersInOrder) {
  const uint8_t dbl = platform::kDoubleClick;
  const DispatchCase cases[] = {
      {"move", DispatchMouse(InputKind::MouseMove, MouseButton::Left, platform::kLeftDown, 3, 4), {"move 8 3,4"}},
      {"press", DispatchMouse(InputKind::MouseDown, MouseButton::Right, 0, 5, 6), {"down right 0 5,6"}},
      {"double click: the double click, then the press with its bit",
       DispatchMouse(InputKind::MouseDoubleClick, MouseButton::Left, platform::kShiftDown, 9, 1),
       {"dblclick", "down left " + std::to_string(platform::kShiftDown | dbl) + " 9,1"}},
      {"left release: the release, then the click",
       DispatchMouse(InputKind::MouseUp, MouseButton::Left, 0, 2, 3),
       {"up left 0 2,3", "click"}},
      {"right release: no click", DispatchMouse(InputKind::MouseUp, MouseButton::Right, 0, 2, 3), {"up right 0 2,3"}},
      {"middle release: no click",
       DispatchMouse(InputKind::MouseUp, MouseButton::Middle, 0, 2, 3),
       {"up middle 0 2,3"}},
      {"wheel away", DispatchWheel(2 * platform::kWheelDelta), {"wheel up 4 7,8"}},
      {"wheel toward", DispatchWheel(-platform::kWheelDelta), {"wheel down 4 7,8"}},
      {"wheel of no turn", DispatchWheel(0), {}},
      {"key down", DispatchKey(InputKind::KeyDown, platform::VK_DELETE, platform::kCtrlDown), {"keydown 46 4"}},
      {"key up", DispatchKey(InputKind::KeyUp, 'A', 0), {"keyup 65 0"}},
      {"text: one character at a time, a double-byte one whole",
       DispatchText("a\xA4\x40"
                    "b"),
       {"char a", "char \xA4\x40", "char b"}},
      {"text: a lead byte at the end stands alone", DispatchText("x\xA4"), {"char x", "char \xA4"}},
      {"text: 0x80 leads nothing", DispatchText("\x80y"), {"char \x80", "char y"}},
      {"empty text", DispatchText(""), {}},
      {"focus gained", DispatchWindow(InputKind::FocusGained), {}},
      {"focus lost", DispatchWindow(InputKind::FocusLost), {}},
      {"close left to the window", DispatchWindow(InputKind::CloseRequest), {}},
      {"resize left to the window", DispatchWindow(InputKind::Resized, 300, 200), {}},
  };
  for (const DispatchCase& c : cases) {
    DispatchRecordingForm form;
    widgets::DispatchInput(c.event, form);
    EXPECT_EQ(form.Log, c.calls) << c.name;
  }
}

TEST(InputDispatchTest, TheWindowsOwnEventsReachAFormThatTakesThem) {
  DispatchWindowForm form;
  widgets::DispatchInput(DispatchWindow(InputKind::Resized, 300, 200), form);
  widgets::DispatchInput(DispatchWindow(InputKind::CloseRequest), form);
  widgets::DispatchInput(DispatchWindow(InputKind::FocusLost), form);
  EXPECT_EQ(form.Log, (DispatchCalls{"resized 300x200", "close"}));
}

}  // namespace
}  // namespace widgets_test
