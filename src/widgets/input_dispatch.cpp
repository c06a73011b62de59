/*
 * Translates one platform event into one or more handler calls on the form, chosen by the event's
 * kind. It keeps no state between events, so a double click has to arrive as an event kind of its
 * own. Typed text is cut into characters before it is handed over.
 */
#include "widgets/input_dispatch.h"

namespace widgets {
namespace {

// A Big5 lead byte takes the byte after it into the same character.
size_t InputDispatchCharLength(const std::string& text, size_t at) {
  // A lead byte at the very end has no partner and goes out alone, so the length stays inside the
  // text: bytes A4 40 41 give 2 and then 1, a lone A4 gives 1.
  return static_cast<uint8_t>(text[at]) > 0x80 && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

void DispatchInput(const platform::InputEvent& Input, TFormInput& Form) {
  using platform::InputKind;
  switch (Input.Kind) {
    case InputKind::MouseMove:
      Form.OnMouseMove(Input.Shift, Input.X, Input.Y);
      break;
    case InputKind::MouseDown:
      Form.OnMouseDown(Input.Button, Input.Shift, Input.X, Input.Y);
      break;
    case InputKind::MouseDoubleClick:
      // The second press of a double click: the double click first, then the press.
      Form.OnDblClick();
      // The added flag lets the press handler tell this press from a single one.
      Form.OnMouseDown(Input.Button, Input.Shift | platform::kDoubleClick, Input.X, Input.Y);
      break;
    case InputKind::MouseUp:
      Form.OnMouseUp(Input.Button, Input.Shift, Input.X, Input.Y);
      if (Input.Button == platform::MouseButton::Left) Form.OnClick();
      break;
    case InputKind::MouseWheel:
      if (Input.WheelDelta != 0) Form.OnMouseWheel(Input.WheelDelta > 0, Input.Shift, Input.X, Input.Y);
      break;
    case InputKind::KeyDown:
      Form.OnKeyDown(Input.Key, Input.Shift);
      break;
    case InputKind::KeyUp:
      Form.OnKeyUp(Input.Key, Input.Shift);
      break;
    case InputKind::Text:
      for (size_t i = 0; i < Input.Text.size();) {
        const size_t n = InputDispatchCharLength(Input.Text, i);
        Form.OnChar(Input.Text.substr(i, n));
        i += n;
      }
      break;
    case InputKind::CloseRequest:
      Form.OnCloseRequest();
      break;
    case InputKind::Resized:
      Form.OnResized(Input.X, Input.Y);
      break;
    case InputKind::FocusGained:
    case InputKind::FocusLost:
      break;
  }
}

}  // namespace widgets
