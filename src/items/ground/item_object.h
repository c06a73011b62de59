#pragma once
// TQo_itemObject: the base of every clickable object that lives in the map
// scene rather than in a window (ground items, stall signs, the drag item).
// It has no parent: it is drawn at its own X, Y, hit-tested by rectangle,
// highlighted additively under the pointer, and sparkles for 11 frames of
// every 101.
#include <cstdint>
#include <string>

#include "widgets/widget_base.h"

namespace items {

inline constexpr uint8_t kBlinkFrames = 11;  // phases 0..10 show the sparkle
inline constexpr uint8_t kBlinkLastPhase = 100;
inline constexpr uint8_t kHoverLevel = 15;

class TQo_itemObject : public widgets::TQo_GrBasic {
 public:
  // BlinkPic := "blink", BlinkPhase := Random(100).
  TQo_itemObject();
  // A drag in progress loses a source that goes away.
  ~TQo_itemObject() override;

  // Picture := Name, or "1000" when the database lacks it; SrcW, SrcH := W, H;
  // the source corner only with UseSrc.
  void Setup(const std::string& pictureName, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t useSrc, int32_t srcX,
             int32_t srcY);

  void Paint() override;
  // Only when visible: hover (the device's hovered object and MouseOver),
  // focus, Paint. Children are not visited.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // While dragging: follows the pointer by the grab offset.
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;

  int32_t CarryA = 0, CarryB = 0, CarryC = 0, CarryD = 0;
  int32_t BlinkPic = -1;
  uint8_t BlinkPhase = 0;
  int32_t GrabX = 0, GrabY = 0;

 protected:
  // The picture's source rectangle at (X, Y), keyed; with Highlight again
  // additively while hovered.
  void PaintPicture(bool highlight);
  // The sparkle frame while the phase is below 11, then the phase steps.
  void PaintBlink();
};

}  // namespace items
