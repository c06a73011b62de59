/*
 * Pans the film map while one of eight arrow buttons is held. A press passes the arrow's number on
 * as the direction and remembers it; a click, or a paint that finds the pointer off the pressed
 * arrow, sends direction 0 to stop.
 */
#include "navigation/town_pad_form.h"

#include <string>

#include "events/event_entry.h"
#include "widgets/buttons/button.h"

namespace navigation {

namespace {

struct TArrow {
  int32_t X, Y, W, H;
};
// Up first, then clockwise.
constexpr std::array<TArrow, 9> kArrows{{{0, 0, 0, 0},
                                         {612, -47, 21, 23},
                                         {628, -37, 20, 20},
                                         {636, -21, 23, 21},
                                         {628, -5, 20, 20},
                                         {612, 5, 21, 23},
                                         {596, -5, 20, 20},
                                         {588, -21, 23, 21},
                                         {596, -37, 20, 20}}};

void PanFilmMap(uint8_t direction) { events::ScrollFilmMap(direction); }

}  // namespace

TTownmarkForm::TTownmarkForm() {
  SetPicture("", 0, 500, 0, 0, false, 0, 0, 0, 0);
  Draggable = 0;
  EscClosable = 0;
  MessageWindow = 1;
  // Table, Tag, button array and pan direction share the numbers 1 to 8. Entry 0 stays unused,
  // which lets 0 mean no arrow and no movement.
  for (int32_t n = 1; n <= 8; ++n) {
    const TArrow& a = kArrows[static_cast<size_t>(n)];
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, "Town_" + std::to_string(n), a.X, a.Y, a.W, a.H);
    b->Tag = n;
    b->OnMouseDown = [this, n] { ArrowDown(n); };
    b->OnClick = [this] { ArrowClick(); };
    ArrowButtons[static_cast<size_t>(n)] = b;
  }
}

void TTownmarkForm::ArrowDown(int32_t tag) {
  if (tag < 1 || tag > 8) return;
  PanFilmMap(static_cast<uint8_t>(tag));
  PressedArrow = static_cast<uint8_t>(tag);
}

void TTownmarkForm::ArrowClick() {
  // Direction 0 ends the pan; clearing PressedArrow afterwards keeps Paint from sending the stop
  // again on each later frame.
  PanFilmMap(0);
  PressedArrow = 0;
}

void TTownmarkForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Released off the arrow: the pan stops all the same.
  if (PressedArrow != 0 && !ArrowButtons[PressedArrow]->MouseOver) ArrowClick();
}

}  // namespace navigation
