/*
 * Draws a stall item with an optional tint behind it. Paint refreshes the picture number, fills
 * MarkRect when Marked is set, and then lets the base class draw the icon over the fill.
 */
#include "trade/stall_utensil.h"

#include "base/service.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/item_catalog.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "seams/shell.h"
#include "trade/trade_item_form.h"

namespace trade {
namespace {

constexpr TColor kMarkTint = 0x01C8FF;  // RGB(255, 200, 1)
constexpr uint8_t kStallUtensilMarkAlpha = 80;

}  // namespace

// Takes just the size from the icon's rectangle and anchors it at the slot's screen position. When
// no icon rectangle is found, the item's cells give the size: 2 by 1 cells make 64 by 32 pixels.
// The result depends on PicIndex, so that must be current before the call.
TRect TStallUtensil::MarkRect() const {
  const TPoint at = GetScreenPos();
  const items::TItemCatalog catalog = TradeCatalog();
  media::TQo_CachePicDB* db = catalog.Pictures();
  TRect icon{};
  if (db && catalog.Items() &&
      gamedb::TDrawHelpers(*db).ItemIconRect(*catalog.Items(), static_cast<uint16_t>(ItemId), icon, PicIndex))
    return {at.X, at.Y, at.X + icon.Right - icon.Left, at.Y + icon.Bottom - icon.Top};
  const items::TCellSize cells = catalog.CellSize(static_cast<uint16_t>(ItemId));
  return {at.X, at.Y, at.X + cells.W * 32, at.Y + cells.H * 32};
}

void TStallUtensil::Paint() {
  if (ItemId == 0) return;
  // The base paint sets the source rectangle itself; the mark needs the
  // picture the icon will be drawn from.
  RefreshPicture();
  if (Marked) {
    const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
    const TRect r = MarkRect();
    if (t.Usable())
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
                             media::ColorToARGB(kStallUtensilMarkAlpha, kMarkTint), false);
  }
  items::TNB_EquipImage::Paint();
}

}  // namespace trade
