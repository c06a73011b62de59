/*
 * Draws an icon whose picture is a strip of square frames and turns presses and releases on it
 * into drags, drops and clicks. FramePass sets the resting frame and drops a stale press, while
 * Paint advances the strip under the pointer and draws the current frame. MouseDown hands the id
 * and click handler to the shared drag item. MouseUp offers the release to the owner window first,
 * which may end it there, and passes it on only while a press still holds.
 */
#include "community/window/animate_image.h"

#include "base/service.h"
#include "community/window/emotion_form.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

constexpr uint8_t kHoverAlpha = 80;
constexpr uint8_t kRestFrame = 2;

}  // namespace

TAnimateImage::TAnimateImage(widgets::TQo_GrBasic* parent, TQo_EmotiomForm* owner)
    : items::TQo_ItemImage(parent), owner_(owner) {}

bool TAnimateImage::UnderPointer() const { return Handler && Handler->Device && Handler->Device->FStopObject == this; }

int32_t TAnimateImage::FrameCount() const {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || PicIndex < 0) return 0;
  // A strip 32 wide and 128 high has 128 / 32 = 4 frames. The width test keeps a zero width out of
  // the division.
  const int32_t w = db->GetPicWidth(PicIndex);
  return w > 0 ? db->GetPicHeight(PicIndex) / w : 0;
}

void TAnimateImage::StepFrame(double now) {
  if (PicIndex < 0 || now <= LastFrameTime + FrameInterval) return;
  const int32_t count = FrameCount();
  // With 4 frames, 2 goes to 3 and 3 back to 0. A count of 0 or 1 gives 0 as well.
  Frame = static_cast<uint8_t>(Frame + 1 > count - 1 ? 0 : Frame + 1);
  LastFrameTime = now;
}

void TAnimateImage::Paint() {
  if (Empty()) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TPoint at = GetScreenPos();
  if (UnderPointer()) {
    const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
    // TColor $F0CAA6 is blue-green-red.
    if (t.Usable())
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, W, H,
                             media::MakeARGB(kHoverAlpha, 0xA6, 0xCA, 0xF0), false);
    StepFrame(widgets::FrameTime());
  }
  if (db && PicIndex >= 0) {
    if (UseSrc) {
      const int32_t top = SrcY + Frame * SrcH;
      db->DrawClipped(PicIndex, at.X, at.Y, TRect{SrcX, top, SrcX + SrcW, top + SrcH}, 1, 0);
    } else {
      db->Draw(PicIndex, at.X, at.Y, 1, 0);
    }
  }
  if (SlotKind != 2 && Count > 0)
    media::TextWriter.TextOut(at.X + 2, at.Y + 20, 0, Color, 0, W, 15, std::to_string(Count), nullptr, 0, 0);
}

void TAnimateImage::FramePass(widgets::TQo_HInputDevice& device) {
  items::TQo_ItemImage::FramePass(device);
  const bool hovered = device.FStopObject == this;
  if (!hovered) Frame = kRestFrame;
  // The rest frame is the third from the top, so a strip of two frames or fewer must fall back to
  // 0 to stay inside its picture.
  if (PicIndex >= 0 && FrameCount() <= 2) Frame = 0;
  if (!hovered || IsBlockedByModal()) Pressed = 0;
}

void TAnimateImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (Empty()) return;
  items::TQo_ItemImage::MouseDown(shift, x, y);
  items::TQo_DragItem* drag = items::DragItem();
  // Id and handler move only if the drag item names this widget as its source; otherwise the icon
  // keeps both.
  if (!drag || drag->Source != this) return;
  drag->ItemId = Id;
  drag->OnClickTag = OnClickTag;
  Id = -1;
  OnClickTag = nullptr;
  if (!IsBlockedByModal() && HitTest(x, y)) Pressed = 1;
}

void TAnimateImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  if (owner_ && !owner_->DropOnSlots(x, y)) return;
  if (!Empty() && !IsBlockedByModal() && Pressed) widgets::TQo_Component::MouseUp(shift, x, y);
}

}  // namespace community
