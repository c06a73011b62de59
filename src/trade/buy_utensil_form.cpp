/*
 * Shows what another player's utensil stall offers and sends the buyer's choice back. A stall
 * message fills the slots, prices and memos through RevStallGoods, which then shows the window;
 * showing it drops old marks and maps the bag. Clicks mark goods and reserve bag cells for them,
 * and OK turns the marks into one request and hides the window, which empties everything again.
 * Slots, prices, memos and seller slots share the index 1..3, with entry 0 unused. The bag map
 * only answers whether a choice fits; the places found are not sent.
 */
#include "trade/buy_utensil_form.h"

#include <algorithm>
#include <limits>

#include "actors/thing.h"
#include "base/semantics.h"
#include "base/service.h"
#include "items/item_catalog.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "trade/utensil_stall_form.h"
#include "widgets/text/memo.h"
#include "widgets/windows/panel.h"

namespace trade {
namespace {

// Set as the constructor's last step and cleared by the destructor, so callers have to expect null
// outside that span.
TVX_BuyUtensilForm* g_buyUtensilForm = nullptr;

// The window's width and the x positions that move with it; the y positions are the same in every
// layout. The small close button stays 22 from the right edge: 211 - 189, 392 - 370 and 572 - 550.
struct BuyUtensilFormTLayout {
  int32_t W, CloseX, SmallCloseX, OkX, TotalX;
};
// By the number of goods 1..3.
constexpr std::array<BuyUtensilFormTLayout, 4> kBuyUtensilFormLayouts{
    {{0, 0, 0, 0, 0}, {211, 111, 189, 39, 124}, {392, 205, 370, 124, 212}, {572, 295, 550, 214, 302}}};

std::string LayoutPicture(int32_t n) { return "Form_Buy" + std::to_string(n) + "Utensil_1"; }

// Row and column (from 0) of a bag slot's cell.
struct TCell {
  int32_t Row, Column;
};
// Bag slots run from 1 along rows of five: slot 7 gives row 1, column 1. The map index kColumns *
// r + c + 1 is the inverse, and leads back to 7.
TCell CellOf(int32_t bagSlot) { return {(bagSlot - 1) / TVX_BuyUtensilForm::kColumns, (bagSlot - 1) % 5}; }

widgets::TQo_Editor* MakeEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, TColor colour) {
  auto* e = widgets::PlainEditor(parent, x, y, w, 15, colour);
  e->ReadOnly = 1;
  e->SetAlignment(2);
  e->SetInputKind(1);
  e->Relayout();
  return e;
}

}  // namespace

TVX_BuyUtensilForm* BuyUtensilForm() { return g_buyUtensilForm; }

TVX_BuyUtensilForm::TVX_BuyUtensilForm() {
  Name = "TVX_BuyUtensilForm";
  // Built in the three-goods layout, so every control exists from the start; SetLayout later moves
  // the shared ones and leaves the slots alone.
  const BuyUtensilFormTLayout& l = kBuyUtensilFormLayouts[kSlots];
  widgets::SetUpForm(*this, {.Picture = LayoutPicture(kSlots), .W = l.W, .H = kHeight}, {kLeft, kTop});
  OkButton = widgets::PictureButton(this, "Btn_ok_2", l.OkX, 388, 67, 25);
  OkButton->OnClick = [this] { BuyClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_CLose_2", l.CloseX, 388, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "btn_close_s_1", l.SmallCloseX, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { CloseClick(); };
  for (int32_t i = 1; i <= kSlots; ++i) {
    auto* slot = new TStallUtensil(this);
    slot->Name = "BeStallUtenSil";
    // A first position only: SetSlot sizes and centres the picture anew whenever the slot is
    // filled or emptied.
    slot->SetPicture("", 204 * i - 84, 162, 32, 32, 1, 0, 0, 32, 32);
    slot->SetColor(0);
    slot->Tag = i;
    slot->Draggable = 0;
    slot->OnMouseDownTag = [this](int32_t tag) { SlotMouseDown(tag); };
    slot->OnClickTag = [this](int32_t tag) { SlotClick(tag); };
    Slots[static_cast<size_t>(i)] = slot;
    widgets::TQo_Editor* price = MakeEditor(this, 181 * i - 125, 337, 70, kYellow);
    price->SetMaxLength(9);
    price->SetText("0");
    Prices[static_cast<size_t>(i)] = price;
    auto* panel = new widgets::TQo_panel(this);
    panel->SetPicture("UtensilStalllPanel", 181 * i - 158, 229, 170, 100, 0, 0, 0, 50, 50);
    auto* memo = new widgets::TQo_Memo(panel);
    memo->SkinName = "UtensilStallMemo";  // the plain text style
    memo->SetBounds(5, 5, 170, 100);
    memo->Color = kWhite;
    memo->ReadOnly = 1;
    memo->MaxLength = 400;
    Memos[static_cast<size_t>(i)] = memo;
  }
  Total = MakeEditor(this, l.TotalX, 362, 75, kWhite);
  Total->SetText("0");
  OwnGold = MakeEditor(this, 322, 426, 80, 0);
  OwnGold->Visible = 0;
  g_buyUtensilForm = this;
}

TVX_BuyUtensilForm::~TVX_BuyUtensilForm() {
  // The test keeps a window that is destroyed late from clearing the pointer to a newer one.
  if (g_buyUtensilForm == this) g_buyUtensilForm = nullptr;
}

void TVX_BuyUtensilForm::Show() {
  widgets::TQo_FixedForm::Show();
  // ClearSlots empties the whole map, so it has to run before MarkBagCells; the other way round,
  // every carried item would count as free space. The goods themselves are left alone, which lets
  // RevStallGoods fill them before showing.
  ClearSlots();
  MarkBagCells();
}

void TVX_BuyUtensilForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  ResetAll();
}

void TVX_BuyUtensilForm::SetLayout(int32_t n) {
  std::string picture = LayoutPicture(n);
  // A count outside 1..3, such as 0 for an empty stall, or a picture the catalogue lacks falls
  // back to the layout for one utensil. This also keeps the table index below in range.
  if (n < 1 || n > kSlots || TradeCatalog().Picture(picture) < 0) {
    n = 1;
    picture = LayoutPicture(1);
  }
  const BuyUtensilFormTLayout& l = kBuyUtensilFormLayouts[static_cast<size_t>(n)];
  Layout = n;
  SetPicture(picture, kLeft, kTop, l.W, kHeight, 0, 0, 0, l.W, kHeight);
  OkButton->SetPos(l.OkX, 388);
  CloseButton->SetPos(l.CloseX, 388);
  CloseSmallButton->SetPos(l.SmallCloseX, 23);
  Total->SetPos(l.TotalX, 362);
}

void TVX_BuyUtensilForm::RevStallGoods(const net::UtensilStallGoods& goods) {
  SellerId = goods.SellerId;
  if (goods.Offered.size() > kSlots)
    platform::LogWarning("utensil stall goods: " + std::to_string(goods.Offered.size() - kSlots) +
                         " records beyond three dropped");
  // Capped at three because the loop below uses it to index both the message and the fixed arrays.
  const int32_t n = static_cast<int32_t>(std::min<std::size_t>(goods.Offered.size(), kSlots));
  SetLayout(n);
  int32_t counter = 0;
  for (int32_t i = 1; i <= kSlots; ++i) {
    Prices[static_cast<size_t>(i)]->SetText("");
    SellerSlot[static_cast<size_t>(i)] = 0;
    if (i > n) {
      // Goods of an earlier message go: they are no longer on sale here.
      SetSlot(0, 0, i, 0, 0, 0);
      continue;
    }
    const net::UtensilStallGoods::Goods& g = goods.Offered[static_cast<size_t>(i - 1)];
    // The seller's own slot number is kept apart from the window's index, since BuyClick has to
    // name the goods by the seller's slot.
    SellerSlot[static_cast<size_t>(i)] = g.Slot;
    Prices[static_cast<size_t>(i)]->SetText(std::to_string(g.Price));
    ++counter;
    SetSlot(g.ItemId, g.Count, counter, g.Hp, g.Sp, g.Wear);
  }
  Show();
}

// Puts one utensil into a window slot; item 0 empties the slot, with picture -1, no hint and a
// description made for no item. Marks and price are not touched, so callers handle those
// themselves.
void TVX_BuyUtensilForm::SetSlot(uint16_t itemId, int32_t count, int32_t slot, uint32_t hp, uint16_t sp, uint8_t wear) {
  if (slot < 1 || slot > kSlots) return;
  TStallUtensil& w = *Slots[static_cast<size_t>(slot)];
  const items::TItemCatalog catalog = TradeCatalog();
  w.EmptyItem();
  w.ItemId = itemId;
  w.Count = count;
  w.ExtInt = static_cast<int32_t>(hp);
  w.ExtWordA = static_cast<int16_t>(sp);
  w.Wear = wear;
  w.PicIndex = itemId == 0 ? -1 : catalog.Icon(itemId, false);
  w.SetHint(itemId == 0 ? std::string() : catalog.Name(itemId));
  const int32_t width = catalog.PictureWidth(w.PicIndex), height = catalog.PictureHeight(w.PicIndex);
  w.SetSize(width, height);
  // Centres the picture on its column: slot 2 has its centre at 109 + 181 = 290, so a picture 40
  // wide starts at 270.
  w.SetPos(109 + 181 * (slot - 1) - width / 2, 137 - height / 2);
  DescribeUtensil(*Memos[static_cast<size_t>(slot)], itemId, w.Hint);
}

void TVX_BuyUtensilForm::ClearSlots() {
  for (int32_t i = 1; i <= kSlots; ++i) {
    Slots[static_cast<size_t>(i)]->Marked = 0;
    ChosenPlace[static_cast<size_t>(i)] = 0;
  }
  Cells.fill(0);
  // Drops a press made before the window was shown, so that its release does not choose anything.
  Armed = 0;
}

void TVX_BuyUtensilForm::ResetAll() {
  for (int32_t i = 1; i <= kSlots; ++i) {
    SetSlot(0, 0, i, 0, 0, 0);
    Prices[static_cast<size_t>(i)]->SetText("");
    Slots[static_cast<size_t>(i)]->Marked = 0;
    ChosenPlace[static_cast<size_t>(i)] = 0;
  }
  Cells.fill(0);
}

void TVX_BuyUtensilForm::MarkBagCells() {
  const items::TItemCatalog catalog = TradeCatalog();
  for (int32_t s = 1; s <= player::kBagSlots; ++s) {
    const actors::TThing* thing = BagThing(s);
    if (!thing || thing->ItemId == 0) continue;
    const items::TCellSize size = catalog.CellSize(thing->ItemId);
    const TCell at = CellOf(s);
    // An item covers cells to the right and down from its slot. The bounds cut off what would pass
    // the edge of the map, where the index would run into the next row or past the array.
    for (int32_t r = at.Row; r < at.Row + size.H && r < kRows; ++r)
      for (int32_t c = at.Column; c < at.Column + size.W && c < kColumns; ++c)
        Cells[static_cast<size_t>(kColumns * r + c + 1)] = 1;
  }
}

int32_t TVX_BuyUtensilForm::FindFreePlace(uint16_t itemId) const {
  const items::TCellSize size = TradeCatalog().CellSize(itemId);
  for (int32_t s = 1; s <= kCells; ++s) {
    const TCell at = CellOf(s);
    // An item may not hang over the edge: one two cells wide is refused at slot 5, where column 4
    // + 2 exceeds 5, and is tried next at slot 6.
    if (at.Column + size.W > kColumns || at.Row + size.H > kRows) continue;
    bool free = true;
    for (int32_t r = at.Row; free && r < at.Row + size.H; ++r)
      for (int32_t c = at.Column; free && c < at.Column + size.W; ++c)
        free = Cells[static_cast<size_t>(kColumns * r + c + 1)] == 0;
    if (free) return s;
  }
  return 0;
}

// Marks or frees the item's rectangle. Freeing is only right for a place that FindFreePlace gave,
// as those cells were empty before and no carried item loses its cover. Slot 0, meaning no place,
// is ignored.
void TVX_BuyUtensilForm::SetItemCells(uint16_t itemId, int32_t bagSlot, bool mark) {
  if (bagSlot < 1 || bagSlot > kCells) return;
  const items::TCellSize size = TradeCatalog().CellSize(itemId);
  const TCell at = CellOf(bagSlot);
  for (int32_t r = at.Row; r < at.Row + size.H && r < kRows; ++r)
    for (int32_t c = at.Column; c < at.Column + size.W && c < kColumns; ++c)
      Cells[static_cast<size_t>(kColumns * r + c + 1)] = mark ? 1 : 0;
}

void TVX_BuyUtensilForm::SlotMouseDown(int32_t) { Armed = 1; }

void TVX_BuyUtensilForm::SlotClick(int32_t slot) {
  // A click counts only after a press on a slot, and uses that press up.
  if (!Armed) return;
  Armed = 0;
  if (slot < 1 || slot > kSlots) return;
  TStallUtensil& w = *Slots[static_cast<size_t>(slot)];
  if (w.ItemId == 0) return;
  int32_t& place = ChosenPlace[static_cast<size_t>(slot)];
  const uint16_t id = static_cast<uint16_t>(w.ItemId);
  if (w.Marked) {
    w.Marked = 0;
    // The cells are freed while the place is still known; zeroing it first would leave them
    // covered, and later choices would find less room than there is.
    SetItemCells(id, place, false);
    place = 0;
    return;
  }
  const int32_t p = FindFreePlace(id);
  if (p == 0) return Notice("物品欄已滿", 1200);
  w.Marked = 1;
  // Reserved at once, so the next utensil chosen has to fit beside this one as well as beside the
  // carried items.
  SetItemCells(id, p, true);
  place = p;
}

// Summed in 64 bits: three prices of 999999999 make 2999999997, more than a signed 32-bit value
// holds. An empty price reads 0.
int64_t TVX_BuyUtensilForm::ShownTotal() const {
  int64_t total = 0;
  for (int32_t i = 1; i <= kSlots; ++i)
    if (Slots[static_cast<size_t>(i)]->Marked) total += base::StrToIntDef(Prices[static_cast<size_t>(i)]->Text, 0);
  return total;
}

int64_t TVX_BuyUtensilForm::MarkedTotal() const {
  int64_t total = 0;
  for (int32_t i = 1; i <= kSlots; ++i) {
    const TStallUtensil& w = *Slots[static_cast<size_t>(i)];
    // Widened before the multiplication, so the product itself cannot overflow 32 bits. A price of
    // 500 with a count of 3 adds 1500.
    if (w.Marked) total += int64_t{base::StrToIntDef(Prices[static_cast<size_t>(i)]->Text, 0)} * w.Count;
  }
  return total;
}

void TVX_BuyUtensilForm::BuyClick() {
  // Emptied first, so after a refused click the body is empty and not that of an earlier purchase.
  RequestBody.clear();
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return Notice("目前禁止此功能", 1200);
  const player::TPlayer* me = TradingPlayer();
  if (!me) return;
  net::UtensilStallBuy request{SellerId, {}};
  for (int32_t i = 1; i <= kSlots; ++i) {
    const TStallUtensil& w = *Slots[static_cast<size_t>(i)];
    if (!w.Marked) continue;
    request.Picks.push_back({SellerSlot[static_cast<size_t>(i)], static_cast<uint8_t>(w.Count)});
  }
  if (request.Picks.empty()) return;
  if (int64_t{me->Gold} < MarkedTotal()) return Notice("身上金錢不足夠", 1200);
  RequestBody = request.Encode();
  net::SendStallBuyRequest(RequestBody);
  // Comes last because hiding wipes the marks and prices the request is built from.
  Hide();
}

void TVX_BuyUtensilForm::CloseClick() { Hide(); }

void TVX_BuyUtensilForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // Held at the largest signed 32-bit value for display; the gold check in BuyClick uses its own
  // uncapped sum.
  const int64_t total = std::min<int64_t>(ShownTotal(), std::numeric_limits<int32_t>::max());
  Total->SetText(std::to_string(total));
  const player::TPlayer* me = TradingPlayer();
  OwnGold->SetText(std::to_string(me ? me->Gold : 0));
  widgets::TQo_FixedForm::FramePass(device);
}

void RegisterUtensilStallGoods(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 133, [](const net::BodyReader& body) {
    const net::UtensilStallGoods goods = net::UtensilStallGoods::Decode(body);
    // Without a window the decoded goods are dropped.
    if (TVX_BuyUtensilForm* form = BuyUtensilForm()) form->RevStallGoods(goods);
  });
}

}  // namespace trade
