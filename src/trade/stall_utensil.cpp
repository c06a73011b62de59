#include "trade/stall_utensil.h"

#include "base/service.h"
#include "items/item_catalog.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "seams/shell.h"
#include "trade/trade_item_form.h"

namespace trade {
namespace {

constexpr TColor kMarkTint = 0x01C8FF;  // RGB(255, 200, 1)
constexpr uint8_t kStallUtensilMarkAlpha = 80;

}  // namespace

void TStallUtensil::Paint() {
  if (ItemId == 0) return;
  if (Marked) {
    const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
    const items::TCellSize cells = TradeCatalog().CellSize(static_cast<uint16_t>(ItemId));
    const TPoint at = GetScreenPos();
    if (t.Usable())
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, cells.W * 32, cells.H * 32,
                             media::ColorToARGB(kStallUtensilMarkAlpha, kMarkTint), false);
  }
  items::TNB_EquipImage::Paint();
}

}  // namespace trade
