/*
 * Shows the player's first 25 bag slots and sends the selected one for sale after a click on the
 * sell button or a double click. While the window is visible, each frame pass rebuilds the cells
 * from the bag, so filter, hints and selection follow the bag without events. SelectedSlot ties
 * the parts together: a mouse press sets it, the quantity box takes its limit from that stack, and
 * the sell handlers copy it to SaleSlot before sending. The second dialog has no selection of its
 * own and reads the first window's through the global pointer.
 */
#include "shops/stores/thing_sale_form.h"

#include <algorithm>
#include <string>

#include "actors/thing.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_catalog.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "net/message_groups.h"
#include "net/messages/trade/money_messages.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shops/shop_context.h"
#include "shops/stores/sale_to_npc_form.h"

namespace shops {
namespace {

TThingSaleForm* g_sale = nullptr;
TThingSaleQForm* g_saleQ = nullptr;

// Tested against an item's flags in Accepted; an item with this bit is refused once buyer classes
// are set.
constexpr uint16_t kNeverSold = 0x10;
constexpr TColor kSelectedTint = 0xC10101;  // RGB(1, 1, 193)
constexpr uint8_t kSelectedAlpha = 60;

// Slot 0, the value for no selection, gives null just as a missing player does.
const actors::TThing* Carried(int32_t slot) {
  const player::TPlayer* p = ShopPlayer();
  return p && slot >= 1 && slot <= TThingSaleForm::kSlots ? &p->Bag[static_cast<size_t>(slot)] : nullptr;
}

// Without a table the row is 0, so the last line returns before it touches the table.
int32_t SellPriceOf(uint16_t id) {
  const gamedb::TFItem* table = ShopCatalog().Items();
  const uint16_t row = table ? table->IndexOf(id) : 0;
  return row == 0 ? 0 : table->Rows().I32(row, gamedb::ItemOffset::Int118);
}

}  // namespace

TThingSaleForm* ThingSaleForm() { return g_sale; }
TThingSaleQForm* ThingSaleQForm() { return g_saleQ; }

// The range test comes before the narrowing to a byte; otherwise 257 would turn into slot 1.
void SendOwnSale(int32_t slot) {
  if (slot < 1 || slot > TThingSaleForm::kSlots) return;
  net::SendShopSale(net::ShopSale{{static_cast<uint8_t>(slot)}, TWy_SaleToNpcForm::kGoodsBuyer}.Encode());
}

// SellOne works from the window's selection, which the mouse-down handler sets, and not from this
// cell's own number.
void TWV_ItemImage::DblClick() {
  items::TNB_EquipImage::DblClick();
  if (g_sale) g_sale->SellOne();
}

TThingSaleForm::TThingSaleForm() {
  Name = "TThingSaleForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_SaleQ_Item", .W = kWidth, .H = kHeight});
  for (int32_t n = 1; n <= kSlots; ++n) {
    auto* w = new TWV_ItemImage(this);
    // Five columns, 36 pixels apart: slot 7 falls in column 1 of row 1, counted from 0, and stands
    // at (97, 103).
    w->SetPicture("1100", 61 + 36 * ((n - 1) % 5), 67 + 36 * ((n - 1) / 5), 32, 32, 1, 0, 0, 32, 32);
    w->Tag = n;
    w->Draggable = 0;
    w->OnMouseDownTag = [this](int32_t tag) { SelectSlot(tag); };
    // Entry 0 of the array stays null, so slot numbers serve as indexes unchanged.
    Slots[static_cast<size_t>(n)] = w;
  }
  // The limit is asked for through a callback, so it follows the selection; with nothing selected
  // it is 0 and no typed number is valid.
  QuantityBox = std::make_unique<TQuantityBox>(this, 75, 262, 58, 259, 2, [this] { return SelectedQuantity(); });
  SellButton = widgets::PictureButton(this, "btn_Sale", 154, 258, 34, 25);
  SellButton->OnClick = [this] { SellClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 206, 258, 70, 25);
  CloseButton->SetHint("[ESC]");
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 277, 5, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { CloseClick(); };
  }
  g_sale = this;
}

TThingSaleForm::~TThingSaleForm() {
  if (g_sale == this) g_sale = nullptr;
}

// The empty list is answered first, so the flag and class tests count only once classes are set.
bool TThingSaleForm::Accepted(uint16_t itemId) const {
  if (BuyerClasses.empty()) return true;
  const items::TItemCatalog catalog = ShopCatalog();
  if (catalog.Flags(itemId) & kNeverSold) return false;
  return std::find(BuyerClasses.begin(), BuyerClasses.end(), catalog.Class(itemId)) != BuyerClasses.end();
}

void TThingSaleForm::RefreshSlots() {
  const items::TItemCatalog catalog = ShopCatalog();
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWV_ItemImage& w = *Slots[static_cast<size_t>(n)];
    const actors::TThing* thing = Carried(n);
    const bool held = thing && thing->ItemId != 0;
    // Emptied before the bag is looked at, so an item that was moved away or is not accepted does
    // not stay in the cell.
    w.EmptyItem();
    if (held && Accepted(thing->ItemId)) {
      w.PicIndex = catalog.Icon(thing->ItemId, true);
      w.SlotNo = n;
      w.Count = thing->Count;
      w.ItemId = thing->ItemId;
    }
    // A slot without an item or picture drops a selection on it, so a stack that is used up or
    // filtered out is deselected at the next refresh.
    if (held && w.PicIndex != -1) {
      w.SetHint(catalog.Name(thing->ItemId) + " " + std::to_string(SellPriceOf(thing->ItemId)) + base::Big5Text("金"));
    } else if (SelectedSlot == n) {
      SelectedSlot = 0;
    }
  }
}

// A press on an empty bag slot leaves the earlier selection and the typed number alone.
void TThingSaleForm::SelectSlot(int32_t slot) {
  const actors::TThing* thing = Carried(slot);
  if (!thing || thing->ItemId == 0) return;
  SelectedSlot = static_cast<uint8_t>(slot);
  QuantityBox->Editor->SetText(std::to_string(thing->Count));
}

int32_t TThingSaleForm::SelectedQuantity() const {
  const actors::TThing* thing = Carried(SelectedSlot);
  return thing && thing->ItemId != 0 ? thing->Count : 0;
}

// The first test catches a missing selection, the second a text that is no valid quantity: with 12
// in the stack, 13 reads as 0 and nothing is sent.
void TThingSaleForm::SellClick() {
  if (SelectedQuantity() == 0) return;
  SaleQuantity = static_cast<uint16_t>(Quantity());
  if (SaleQuantity == 0) return;
  SaleSlot = SelectedSlot;
  SendOwnSale(SaleSlot);
}

void TThingSaleForm::SellOne() {
  if (SelectedQuantity() == 0) return;
  SaleQuantity = 1;
  SaleSlot = SelectedSlot;
  SendOwnSale(SaleSlot);
}

// SaleSlot and SaleQuantity are cleared here and not in Hide, so a plain Hide keeps the values of
// the last sale.
void TThingSaleForm::CloseClick() {
  Hide();
  SaleSlot = 0;
  SaleQuantity = 0;
  ReleaseEventStep();
}

void TThingSaleForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  SelectedSlot = 0;
  QuantityBox->Reset();
}

// The refresh precedes the base pass, which then works on cells that match the bag in the same
// frame.
void TThingSaleForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible) RefreshSlots();
  widgets::TQo_FixedForm::FramePass(device);
}

void TThingSaleForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Slot 0 would lead to the null array entry below. The tint follows the base paint so that it
  // lies over the item picture.
  if (SelectedSlot < 1 || SelectedSlot > kSlots) return;
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  const TPoint at = Slots[SelectedSlot]->GetScreenPos();
  if (t.Usable())
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, 32, 32,
                           media::ColorToARGB(kSelectedAlpha, kSelectedTint), false);
}

TThingSaleQForm::TThingSaleQForm() {
  Name = "TThingSaleQForm";
  widgets::SetUpCentredForm(*this, {.Picture = "form_BuyQuant_Npc", .W = kWidth, .H = kHeight});
  EscClosable = 0;
  // Without a sale window the limit is 0, so the box accepts no quantity.
  QuantityBox =
      std::make_unique<TQuantityBox>(this, 70, 30, 53, 27, 2, [] { return g_sale ? g_sale->SelectedQuantity() : 0; });
  SellButton = widgets::PictureButton(this, "btn_Sale", 149, 26, 34, 25);
  SellButton->OnClick = [this] { SellClick(); };
  g_saleQ = this;
}

TThingSaleQForm::~TThingSaleQForm() {
  if (g_saleQ == this) g_saleQ = nullptr;
}

// The typed number is held against the sale window's selected stack. SaleQuantity is stored even
// when it is 0, but SaleSlot changes only when a sale is sent.
void TThingSaleQForm::SellClick() {
  SaleQuantity = static_cast<uint16_t>(QuantityBox->Value());
  if (SaleQuantity == 0 || !g_sale) return;
  SaleSlot = g_sale->SelectedSlot;
  SendOwnSale(SaleSlot);
}

void TThingSaleQForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  QuantityBox->Reset();
}

}  // namespace shops
