#pragma once
// TWaymarkForm: the exit mark over the door of a player's house. A click on
// it puts the player on the door and enters it, so he leaves the house
// without walking there. The frame draws the mark every frame in a house
// with a free scene mode, whether the window is visible or not.
#include <cstdint>

#include "base/types.h"
#include "widgets/windows/form.h"

namespace navigation {

class TNavigation;

class TWaymarkForm : public widgets::TQo_FixedForm {
 public:
  explicit TWaymarkForm(TNavigation& owner);
  ~TWaymarkForm() override;

  widgets::TWindowRole WindowRole() const override { return widgets::TWindowRole::Waymark; }
  // The mark is drawn by the frame (DrawMark), not by the window manager.
  void Paint() override {}

  // The mark's corner from a door's corner: scene modes above 1 (the free
  // modes 5 and 6) show "WayMark", the others "btn_WayMark".
  static TPoint MarkOffset(uint8_t sceneMode);
  // A point relative to the mark hits inside it, its left and top edges
  // excluded as well as its right and bottom ones.
  static bool Hits(int32_t rx, int32_t ry, int32_t frameW, int32_t frameH);

  void Place(int32_t x, int32_t y);
  void DrawMark();
  void PointerMove(int32_t x, int32_t y);
  void ClickAt(int32_t x, int32_t y);
  void ClickMark();
  // Scene entry: shown, then hidden; the next door read places it again.
  void Refresh();

  int32_t FrameWidth = 0, FrameHeight = 0;
  int32_t MarkX = 0, MarkY = 0;
  int32_t PicIndex = -1;
  TRect FrameRect;
  uint8_t Hover = 0;

 private:
  // The door the event file placed, taken once after each load of it: a
  // scene change brings another house, or the same one in another mode.
  void TakeDoor();
  bool HitsScreenPoint(int32_t x, int32_t y) const;

  TNavigation& owner_;
  int32_t markPic_ = -1, wayPic_ = -1;
  bool placed_ = false;
  uint32_t placedLoad_ = 0;
};

}  // namespace navigation
