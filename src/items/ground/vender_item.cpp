/*
 * Shows a stall keeper's sign and turns a double click on it into window openings or browse
 * requests. All knowledge of players and stalls comes through the context, which must outlive the
 * sign since it is held by reference. Setup supplies the picture and owner; until then PicIndex is
 * -1 and the sign can be neither hit nor drawn.
 */
#include "items/ground/vender_item.h"

#include "media/pictures/database/picture_database.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace items {

TVenderItem::TVenderItem(TStallContext& context) : context_(context) { PicIndex = -1; }

void TVenderItem::Setup(int32_t ownerId) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  PicIndex = db ? db->GetPicIndex("panel_VenderName_1") : -1;
  if (PicIndex != -1) {
    W = SrcW = db->GetPicWidth(PicIndex);
    H = SrcH = db->GetPicHeight(PicIndex);
    HalfWidth = static_cast<uint8_t>(W / 2);
    HalfHeight = static_cast<uint8_t>(H / 2);
  }
  OwnerId = ownerId;
}

void TVenderItem::Paint() {
  if (!context_.InfoWindowShown()) PaintPicture(false);
}

void TVenderItem::FramePass(widgets::TQo_HInputDevice& device) {
  // Leaving this early keeps the hover and focus flags of the last pass and does not claim the
  // pointer.
  if (context_.InfoWindowShown()) return;
  const bool hit = PicIndex != -1 && HitTest(device.MouseX, device.MouseY);
  if (hit) device.FStopObject = this;
  MouseOver = hit ? 1 : 0;
  Focused = device.FFocusedObject == this ? 1 : 0;
  Paint();
}

void TVenderItem::DblClick() {
  TQo_itemObject::DblClick();
  if (OwnerId == context_.LocalId()) {
    const TStallContext::Stalls own = context_.OwnStalls();
    if (own.Items) context_.ShowOwnStall(1);
    if (own.Partners) context_.ShowOwnStall(2);
    if (own.Utensils) context_.ShowOwnStall(3);
    return;
  }
  // A seller gone from view since the sign was drawn gets no request.
  const std::optional<TStallContext::Stalls> seller = context_.PlayerStalls(OwnerId);
  if (!seller) return;
  const uint32_t id = static_cast<uint32_t>(OwnerId);
  // The tests are independent, so a seller with items and utensils gets two requests, 32 and then
  // 67.
  if (seller->Items) context_.Browse(id, 32);
  if (seller->Partners) context_.Browse(id, 62);
  if (seller->Utensils) context_.Browse(id, 67);
}

}  // namespace items
