#pragma once
// TQo_DragItem: the one object that stands for whatever is being dragged on
// the main surface (an item icon out of a slot widget, a skill or emotion
// icon, a scene object being moved). Every source fills it, every drop target
// is reached through its drop handler, and every left release ends the drag:
// the handler runs with the widget under the pointer, then Cancel.
#include <array>
#include <cstdint>
#include <functional>

#include "items/ground/item_object.h"

namespace widgets {
class TQo_HInputDevice;
}

namespace items {

// A house cell of the furniture placement preview.
struct RecFurnitureCell {
  int32_t X = 0, Y = 0, Layer = 0;
  bool operator==(const RecFurnitureCell&) const = default;
};

class TQo_DragItem : public TQo_itemObject {
 public:
  // Sender is the drag item; Target the hovered widget at the release, or
  // none: every handler must accept none.
  using TDropEvent = std::function<void(TQo_DragItem& sender, widgets::TQo_GrBasic* target)>;

  // Device: the main surface's input device, whose hovered widget a release
  // drops onto.
  explicit TQo_DragItem(widgets::TQo_HInputDevice* device);

  // OnDrop, Picture, ItemId, OverlayPic, the carried values, OnClickTag and
  // Tag reset, then hidden. Source stays.
  void Cancel();
  // The dragged picture: (0, 0) whole, else the slice of footprint cell
  // (Column, Row), both from 1; the overlay before or after it by
  // OverlayMode and the question mark of an unidentified item.
  void DrawDragged(int32_t column, int32_t row);
  // The placement preview of a dragged piece inside the player's house:
  // TargetCell from the cell under the picture's centre; a wall piece moves
  // to its level on the free side of the wall pillar under the pointer
  // (WallFace 1 for the second wall picture); a stackable floor piece rises
  // to the next free layer over furniture that supports its whole footprint.
  void SnapToHouseCell();
  // Each frame of a wall piece's drag: the first pillar under the pointer,
  // walked from the front corner of the zone back, gives WallPillarX/Y; on
  // the two back wall lines the wall picture's opaque pixels are the test.
  void TrackWallPillars();
  // Whether the pointer lies on an opaque pixel of the wall picture at the
  // wall-line pillar (Column, Row): the left line's or the top line's.
  bool HitWallPiece(int32_t column, int32_t row, bool leftLine);
  void SetDevice(widgets::TQo_HInputDevice* device) { device_ = device; }
  // A source going away mid-drag is forgotten (the destruction of a widget).
  void ForgetSource(const widgets::TQo_GrBasic* source) {
    if (Source == source) Source = nullptr;
  }

  // Only when visible: under the pointer while dragging it becomes the
  // device's dragged object (never the hovered one), and it draws itself
  // unless its source is a scene object the scene draw places.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The base click, dragging off, OnDrop with the hovered widget, Cancel.
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  // Hides an item-object source, then follows the pointer and shows.
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
  bool IsDragItem() const override { return true; }

  widgets::TQo_GrBasic* Source = nullptr;  // not owned
  TDropEvent OnDrop;
  int32_t OverlayPic = -1;
  int32_t ItemId = 0;
  int32_t Count = 0;
  uint8_t OverlayMode = 0;  // 0 none, 1 under the picture, 2 over it
  RecFurnitureCell TargetCell;
  uint8_t WallFace = 0;
  int32_t OrigPic = -1;
  std::array<int32_t, 3> TargetPoint{};
  int32_t WallPillarX = 0, WallPillarY = 0;
  uint8_t IsWallItem = 0;
  TPoint BuildPoint{};
  uint8_t BuildState = 0;

 private:
  bool SourceIsSceneObject() const;
  bool SourceIsSlotWidget() const;
  // Face code 0..3 of the wall pillar under the pointer: 1 hangs the piece on
  // the pillar's next cell along y, 2 along x, 0 leaves the floor cell.
  uint8_t WallFaceCode(uint8_t zone, int32_t level);
  // The wall pictures of the left and top lines for this pass.
  int32_t wallPics_[2] = {-1, -1};
  void DrawOverlay();

  widgets::TQo_HInputDevice* device_;
};

// The source rectangle's left edge and width of footprint cell (Column, Row)
// of a furniture picture sliced for the depth order; 300 px high from y 0.
struct TSlice {
  int32_t Left = 0, Width = 0;
};
TSlice FurnitureSlice(int32_t itemId, int32_t column, int32_t row);

}  // namespace items
