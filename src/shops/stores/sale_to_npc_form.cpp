/*
 * Marks stacks in the role window's grid for sale to an NPC and sends their slot numbers in one
 * message. The marks live on the role window's cells as a busy state and SelectedCount holds their
 * number, so the two have to change together. A received message runs Open; clicks on this
 * window's cells pass their slot number to ToggleSlot or UnmarkSlot; Sell, ClearSelection and
 * SaleTotal then walk the role grid and stop once the count is reached.
 */
#include "shops/stores/sale_to_npc_form.h"

#include <algorithm>

#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/thing_manage.h"
#include "items/items.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/trade/money_messages.h"
#include "net/protocol.h"
#include "shops/shop_context.h"
#include "shops/stores/npc_store_form.h"

namespace shops {
namespace {

TWy_SaleToNpcForm* g_saleToNpcForm = nullptr;

// Null stands both for a number outside 1..kGridSlots and for a role window that does not exist,
// so callers test one pointer for both.
items::TNB_EquipImage* RoleSlot(int32_t slot) {
  items::TWy_ItemGridForm* role = items::RoleGridWindow();
  if (!role || slot < 1 || slot > items::kGridSlots) return nullptr;
  return &role->Slot(slot);
}

// A marked cell can't be dragged, which keeps the stack in the slot whose number will be sent.
void SetMark(items::TNB_EquipImage& cell, bool marked) {
  cell.BusyState = marked ? TWy_SaleToNpcForm::kSaleMark : 0;
  cell.Draggable = marked ? 0 : 1;
}

// Row 0 means the table does not know the id; such an item is worth 0.
int32_t SellPrice(const gamedb::TFItem& table, uint16_t id) {
  const uint16_t row = table.IndexOf(id);
  return row == 0 ? 0 : table.Rows().I32(row, gamedb::ItemOffset::Int118);
}

// Padded on the left to ten characters: 1250 gets six spaces. The box is 8 pixels per character
// plus 8, so 88 wide for ten; a longer number widens it.
void DrawAmount(int64_t value, int32_t x, int32_t y, uint32_t colour) {
  std::string text = std::to_string(value);
  if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
  media::TextWriter.TextOut(x, y, 0, colour, 0, 8 * static_cast<int32_t>(text.size()) + 8, 16, text, nullptr, 0, 0);
}

}  // namespace

// Without an item table the answer is 255, the same as for an item the buyer does not take.
uint8_t NpcSaleCodeFor(uint8_t buyerKind, uint16_t itemId) {
  const gamedb::TFItem* table = ShopCatalog().Items();
  if (!table) return 255;
  return buyerKind == TWy_SaleToNpcForm::kEquipmentBuyer ? table->EquipSaleCode(itemId) : table->NpcSaleCode(itemId);
}

TWy_SaleToNpcForm* SaleToNpcForm() { return g_saleToNpcForm; }

TWy_SaleToNpcForm::TWy_SaleToNpcForm() {
  Name = "TWy_SaleToNpcForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_SaleThing_1", .W = kWidth, .H = kHeight});
  PlaceSlots(22, 50);
  for (int32_t n = 1; n <= items::kGridSlots; ++n) {
    items::TNB_EquipImage& cell = Slot(n);
    // The tag is the slot number from 1 up that the handlers receive; they use it to find the role
    // window's cell, not this one.
    cell.Tag = n;
    cell.OnClickTag = [this](int32_t tag) { ToggleSlot(tag); };
    cell.OnRightMouseDownTag = [this](int32_t tag) { UnmarkSlot(tag); };
  }
  SellButton = widgets::PictureButton(this, "Btn_Ok_s", 37, 452, 67, 25);
  SellButton->OnClick = [this] { Sell(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 107, 452, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 184, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { Hide(); };
  }
  g_saleToNpcForm = this;
}

TWy_SaleToNpcForm::~TWy_SaleToNpcForm() {
  // Cleared only if it still points here, so an older window going away does not unhook a newer
  // one.
  if (g_saleToNpcForm == this) g_saleToNpcForm = nullptr;
}

// An unknown kind leaves the window as it was. The list reset zeroes the count without touching
// any cell, so marks have to be cleared before this call.
void TWy_SaleToNpcForm::SetBuyerKind(uint8_t kind) {
  if (kind != kEquipmentBuyer && kind != kGoodsBuyer) return;
  SetPicture("Form_SaleThing_1", X, Y, kWidth, kHeight, 0, 0, 0, kWidth, kHeight);
  BuyerKind = kind;
  ResetSaleList();
}

void TWy_SaleToNpcForm::ResetSaleList() {
  SaleList.clear();
  SelectedCount = 0;
}

void TWy_SaleToNpcForm::Open(uint8_t kind) {
  // Marks left from before would stay busy with no count to clear them by.
  if (Visible) {
    // ClearSelection stops after SelectedCount marks; a count of the whole grid makes it visit
    // every slot.
    SelectedCount = items::kGridSlots;
    ClearSelection();
  }
  SetBuyerKind(kind);
  Show();
}

void TWy_SaleToNpcForm::Hide() {
  items::TWy_ItemGridForm::Hide();
  ReleaseEventStep();
  ClearSelection();
}

// Empty cells and ids missing from the table are passed over silently, while the other refusals
// show a notice. No refused click changes a mark or the count.
void TWy_SaleToNpcForm::ToggleSlot(int32_t slot) {
  items::TNB_EquipImage* cell = RoleSlot(slot);
  const gamedb::TFItem* table = ShopCatalog().Items();
  if (!cell || !table) return;
  const uint16_t id = static_cast<uint16_t>(cell->ItemId);
  if (id == 0 || table->IndexOf(id) == 0) return;
  const uint8_t code = NpcSaleCodeFor(BuyerKind, id);
  if (code == 1) return Notice("此物品不可賣給Npc", 2000);
  if (code == 255) return Notice("此Npc不收受此物品", 2000);
  items::TItems* items = ShopItems();
  if (!items || !items->Things.IsBagSlotUsable(slot)) return Notice("此物品已經被選做其他用途, 無法交易", 2000);
  // A busy state other than 0 or the sale mark matches neither branch and is left alone.
  if (cell->BusyState == 0) {
    SetMark(*cell, true);
    ++SelectedCount;
  } else if (cell->BusyState == kSaleMark) {
    SetMark(*cell, false);
    if (SelectedCount > 0) --SelectedCount;
  }
}

void TWy_SaleToNpcForm::UnmarkSlot(int32_t slot) {
  items::TNB_EquipImage* cell = RoleSlot(slot);
  if (!cell || cell->BusyState != kSaleMark) return;
  SetMark(*cell, false);
  if (SelectedCount > 0) --SelectedCount;
}

// The count bounds the search: with 2 marks in slots 4 and 9 the loop ends after slot 9, and with
// a count of 0 it visits nothing.
void TWy_SaleToNpcForm::ClearSelection() {
  int32_t cleared = 0;
  for (int32_t n = 1; n <= items::kGridSlots && cleared < SelectedCount; ++n) {
    items::TNB_EquipImage* cell = RoleSlot(n);
    if (cell && cell->BusyState == kSaleMark) {
      SetMark(*cell, false);
      ++cleared;
    }
  }
  SelectedCount = 0;
}

// Slots are collected in rising order, whatever the order of the clicks. The marks go right after
// sending, without waiting for an answer, so a second click finds a count of 0 and sends nothing.
void TWy_SaleToNpcForm::Sell() {
  if (SelectedCount == 0) return;
  net::ShopSale sale{{}, BuyerKind};
  for (int32_t n = 1; n <= items::kGridSlots && static_cast<int32_t>(sale.Slots.size()) < SelectedCount; ++n) {
    const items::TNB_EquipImage* cell = RoleSlot(n);
    if (!cell || cell->ItemId == 0 || cell->BusyState != kSaleMark) continue;
    sale.Slots.push_back(static_cast<uint8_t>(n));
  }
  SaleList = sale.Encode();
  net::SendShopSale(SaleList);
  ClearSelection();
}

// Each product is taken in 64 bits. A stack of 20 at 150 and a single piece at 4000 give 7000.
int64_t TWy_SaleToNpcForm::SaleTotal() const {
  const gamedb::TFItem* table = ShopCatalog().Items();
  if (!table) return 0;
  int64_t total = 0;
  int32_t counted = 0;
  for (int32_t n = 1; n <= items::kGridSlots && counted < SelectedCount; ++n) {
    const items::TNB_EquipImage* cell = RoleSlot(n);
    if (!cell || cell->ItemId == 0 || cell->BusyState != kSaleMark) continue;
    total += int64_t{cell->Count} * SellPrice(*table, static_cast<uint16_t>(cell->ItemId));
    ++counted;
  }
  return total;
}

// The total is worked out again on each paint, so it follows the marks without being told of
// changes.
void TWy_SaleToNpcForm::Paint() {
  items::TWy_ItemGridForm::Paint();
  const TPoint at = GetScreenPos();
  DrawAmount(SaleTotal(), at.X + 94, at.Y + 401, 0xFFFFFF);
  DrawAmount(CarriedCount(kMoneyItem), at.X + 94, at.Y + 425, 0x00FFFF);
}

// The message body is not read: the message number alone decides the buyer kind. The pointer is
// looked up on each message, so nothing happens while no window exists.
void RegisterNpcSaleMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgNpcShop, 3, [](const net::BodyReader&) {
    if (g_saleToNpcForm) g_saleToNpcForm->Open(TWy_SaleToNpcForm::kGoodsBuyer);
  });
  connect.RegisterReceiver(net::MsgNpcShop, 4, [](const net::BodyReader&) {
    if (g_saleToNpcForm) g_saleToNpcForm->Open(TWy_SaleToNpcForm::kEquipmentBuyer);
  });
}

}  // namespace shops
