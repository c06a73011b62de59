#pragma once
// TQo_ItemImage: the widget that shows one item (or a skill, emotion or
// action icon) in a window: the icon, the count in sprite digits, a question
// mark over an unidentified item, the orange highlight under the pointer and
// a hint with the item's remaining time, uses or enhancement. A left press
// starts a drag through the drag item. The slot widgets of the item windows
// derive from it.
#include <cstdint>
#include <string>

#include "widgets/component.h"

namespace items {

inline constexpr int32_t kCellPitch = 34;       // item cells lie 34 px apart
inline constexpr int32_t kCountLift = 20;       // the count sits 20 px below the cell's top
inline constexpr uint8_t kHighlightAlpha = 80;  // over RGB(255, 108, 1)

class TQo_ItemImage : public widgets::TQo_Component {
 public:
  explicit TQo_ItemImage(widgets::TQo_GrBasic* parent = nullptr);
  // A drag in progress loses a source that goes away.
  ~TQo_ItemImage() override;

  // The base SetPicture, then the hit margins: half of what the widget is
  // larger than its picture's source, never negative.
  void SetPicture(const std::string& picName, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t useSrc, int32_t srcX,
                  int32_t srcY, int32_t srcW, int32_t srcH) override;
  void Paint() override;
  // Only when visible: hover by the margin-widened rectangle, focus unless a
  // modal panel blocks it, Paint. Children are not visited.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The hint with the item's suffix and strength for this draw only.
  void DrawHint() override;
  // The component's press, then (unless the slot kind, the pictures or a
  // double click forbid it) the drag start: the drag item takes this item,
  // and the widget empties its picture, hint and carried values. A double
  // click with a modifier key held is still a double click: no drag.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

  // ---- fields, in declaration order
  int32_t GrabX = 0, GrabY = 0;
  uint8_t SlotKind = 0;
  uint8_t SubKind = 0;
  int32_t ItemId = 0;  // 0 or 0xFFFF: none
  int32_t ExtInt = 0;
  int16_t ExtWordA = 0;
  uint8_t Wear = 0;
  uint8_t ExtByteA = 0;
  uint8_t ExtByteB = 0;
  uint16_t ExtWordB = 0;
  double ExpireTime = 0;
  uint8_t PlusLevel = 0;
  uint8_t ExtByteC = 0;
  uint16_t ExtWordC = 0;  // look item id
  int32_t CarryA = 0, CarryB = 0;
  int32_t SlotNo = 0;
  int32_t Count = 0;
  uint8_t Draggable = 1;
  int32_t HitMarginX = 0, HitMarginY = 0;
  int32_t SecondPic = -1;
  uint8_t CountColour = 0;  // 0 normal, 1 red, 2 yellow
  uint8_t HoverHighlight = 1;

 private:
  bool Hovered() const;
  void DrawCount(int32_t x, int32_t y);
  void StartDrag(int32_t mouseX, int32_t mouseY);
  int32_t DragPicture() const;
};

// The hint's suffix and strength text of an item shown in a widget, against
// the server's date-time (days). Empty for an item the table does not hold.
std::string ItemHintSuffix(const TQo_ItemImage& item, double serverNow);

}  // namespace items
