/*
 * Runs a map object through a frame: FramePass tests the pointer against it, records hover and
 * focus, then calls Paint, which draws the picture and the blink layer over it. The highlight
 * depends on the MouseOver flag that FramePass has just set, so that order matters. Every object
 * that is hit overwrites the device's FStopObject, so where several overlap the last one passed
 * keeps the pointer.
 */
#include "items/ground/item_object.h"

#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/random.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace items {

TQo_itemObject::TQo_itemObject() : widgets::TQo_GrBasic(nullptr) {
  Name = "TQo_itemObject";
  PixelHitTest = 0;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  BlinkPic = db ? db->GetPicIndex("blink") : -1;
  BlinkPhase = static_cast<uint8_t>(platform::Random(kBlinkLastPhase));
}

TQo_itemObject::~TQo_itemObject() {
  if (TQo_DragItem* drag = DragItem(); drag && drag != this) drag->ForgetSource(this);
}

void TQo_itemObject::Setup(const std::string& pictureName, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t useSrc,
                           int32_t srcX, int32_t srcY) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  PicIndex = db ? db->GetPicIndex(pictureName) : -1;
  // The fallback lookup needs the database too; without one PicIndex stays -1 and PaintPicture
  // draws nothing.
  if (PicIndex == -1 && db) PicIndex = db->GetPicIndex("1000");
  X = x;
  Y = y;
  W = w;
  H = h;
  SrcW = w;
  SrcH = h;
  UseSrc = useSrc;
  SrcX = useSrc ? srcX : 0;
  SrcY = useSrc ? srcY : 0;
}

void TQo_itemObject::PaintPicture(bool highlight) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || PicIndex == -1) return;
  const TRect src{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH};
  db->DrawClipped(PicIndex, X, Y, src, 1, 0);
  if (highlight && MouseOver) db->DrawRectAdditive2(PicIndex, X, Y, src, kHoverLevel);
}

void TQo_itemObject::PaintBlink() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && BlinkPhase < kBlinkFrames) {
    const int32_t top = 32 * BlinkPhase;
    db->DrawClipped(BlinkPic, X, Y, TRect{0, top, 32, top + 32}, 1, 0);
  }
  // The phase steps once per paint, even with no database, so an object that is not painted holds
  // its phase. Phase 3 shows rows 96 to 128 of the strip; phase 100 wraps to 0.
  BlinkPhase = BlinkPhase >= kBlinkLastPhase ? 0 : static_cast<uint8_t>(BlinkPhase + 1);
}

void TQo_itemObject::Paint() {
  PaintPicture(true);
  PaintBlink();
}

void TQo_itemObject::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  const bool hit = HitTest(device.MouseX, device.MouseY);
  if (hit) device.FStopObject = this;
  MouseOver = hit ? 1 : 0;
  Focused = device.FFocusedObject == this ? 1 : 0;
  Paint();
}

void TQo_itemObject::MouseMove(uint8_t, int32_t x, int32_t y) {
  if (!Dragging) return;
  X = x - GrabX;
  Y = y - GrabY;
}

}  // namespace items
