/*
 * Fills, empties and draws one slot of the item stall windows from plain goods values. SetGoods
 * takes the stored-value card on a short path and other goods on a longer one through the item
 * catalog, while Clear returns the slot to ItemId 0, which the purchase window reads as free.
 * Paint lets the base class draw first and then lays the red tint over a marked slot.
 */
#include "trade/select_image.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "items/item_fields.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "seams/shell.h"
#include "trade/stall_buy_form.h"
#include "trade/trade_item_form.h"
#include "widgets/widget_state.h"

namespace trade {

namespace {
constexpr int32_t kMarkSize = 33;
constexpr uint8_t kMarkAlpha = 80;
}  // namespace

std::string CardText(uint16_t days, uint16_t points) {
  std::string text = base::Big5Text("Tamsk儲值卡");
  // Days win over points: 30 days and 500 points give a text with the 30 days alone.
  if (days != 0) return text + std::to_string(days) + base::Big5Text("天");
  if (points != 0) return text + std::to_string(points) + base::Big5Text("點");
  return text;
}

TWy_SelectImage::TWy_SelectImage(widgets::TQo_GrBasic* parent) : TQo_ItemImage(parent) { Draggable = 0; }

void TWy_SelectImage::Clear() {
  Number = 0;
  ItemId = 0;
  PicIndex = -1;
  Count = 0;
  SetHint({});
  Wear = ExtByteA = ExtByteB = 0;
  Mark = 0;
}

void TWy_SelectImage::SetGoods(uint16_t number, const net::StallGoods::Goods& goods, uint8_t count) {
  Number = number;
  ItemId = goods.ItemId;
  // The card leaves early, so its count is 1 whatever the caller passed, and the catalog is not
  // asked about it.
  if (goods.ItemId == kCardItem) {
    media::TQo_CachePicDB* db = widgets::PictureDatabase();
    PicIndex = db ? db->GetPicIndex("icon_Card") : -1;
    Count = 1;
    const TWy_BuyItemStallForm* buy = BuyItemStallForm();
    // A card with neither days nor points names nothing: the hint stays.
    if (Name == "ItemStallSelectedItem" && buy && (buy->CardDays != 0 || buy->CardPoints != 0))
      SetHint(CardText(buy->CardDays, buy->CardPoints));
    Wear = ExtByteA = ExtByteB = 0;
    ExtWordB = 0;
    ExpireTime = 0;
    PlusLevel = ExtByteC = 0;
    ExtWordC = 0;
    return;
  }
  Count = count;
  Wear = goods.Wear;
  ExtByteA = goods.ExtByteB;
  ExtByteB = goods.PlusLevel;
  ExtWordB = goods.InlaidId;
  ExpireTime = goods.ExpireTime;
  PlusLevel = goods.Refine;
  ExtByteC = goods.Adjust;
  ExtWordC = goods.LookId;
  ExtInt = static_cast<int32_t>(goods.Instance);
  const items::TItemCatalog catalog = TradeCatalog();
  SetHint(catalog.Name(goods.ItemId));
  // A non-zero LookId changes the picture but not the name: ItemId 500 with LookId 620 shows icon
  // 620 under the name of 500.
  PicIndex = catalog.Icon(goods.LookId != 0 ? goods.LookId : goods.ItemId, goods.LookId != 0);
}

void TWy_SelectImage::Paint() {
  TQo_ItemImage::Paint();
  if (Mark == 0) return;
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (!t.Usable()) return;
  const TPoint at = GetScreenPos();
  media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, kMarkSize, kMarkSize,
                         media::MakeARGB(kMarkAlpha, 255, 0, 0), false);
}

}  // namespace trade
