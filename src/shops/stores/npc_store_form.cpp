/*
 * Runs the NPC store from the script step's opening to the purchase message. OpenNpcStore sets the
 * kind, fills the list and shows the window. A mouse press on the list arms a pick, and the click
 * that follows uses it up and puts goods into a cart slot, either directly or by way of the
 * quantity dialog. CartRow, the slot widgets, CartCount and Total describe one cart and must
 * change together. Buy compares the carried money with the amount needed, writes the occupied
 * slots into the purchase list, sends it and hides the window, which also answers the step.
 */
#include "shops/stores/npc_store_form.h"

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "items/windows/throw_num_menu.h"
#include "media/text/text_writer.h"
#include "net/messages/trade/money_messages.h"
#include "platform/devices/input.h"
#include "shops/shop_context.h"
#include "shops/stores/goods_lines.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

TWy_NpcStoreForm* g_npcStoreForm = nullptr;

constexpr int32_t kCellBytes = 66;
constexpr uint8_t kHalfPriceType = 135;
constexpr uint8_t kNpcStoreFormCtrlLeft = platform::kCtrlDown | platform::kLeftDown;
constexpr uint8_t kNpcStoreFormCtrlRight = platform::kCtrlDown | platform::kRightDown;

widgets::TImgListTextCell NpcStoreFormCell(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                                           uint8_t align) {
  widgets::TImgListTextCell cell;
  cell.Text = base::CutForDisplay(text, kCellBytes);
  cell.OffsetX = x;
  cell.OffsetY = y;
  cell.Width = w;
  cell.Height = h;
  cell.HAlign = cell.VAlign = align;
  return cell;
}

// The price is read from the field named Version. An item missing from the table costs 0.
int32_t BuyPrice(const gamedb::TFItem& table, uint16_t id) {
  const uint16_t row = table.IndexOf(id);
  return row == 0 ? 0 : table.Rows().I32(row, gamedb::ItemOffset::Version);
}

// "<first><name><last>" with the first two parts cut to 20 bytes, the whole to 28.
std::string NamedNotice(const char* first, const std::string& name, const char* last) {
  return base::CutForDisplay(base::CutForDisplay(base::Big5Text(first) + name, 20) + base::Big5Text(last), 28);
}

void DrawRight(int64_t value, int32_t x, int32_t y, uint32_t colour) {
  const std::string text = std::to_string(value);
  // Aligns to the right within ten columns of 8 pixels: 1234 has four characters, so it starts 6 *
  // 8 = 48 pixels in. Longer numbers start at x and run on to the right.
  const int32_t pad = std::max<int32_t>(0, 10 - static_cast<int32_t>(text.size()));
  media::TextWriter.TextOut(x + 8 * pad, y, 0, colour, 0, 8 * static_cast<int32_t>(text.size()) + 8, 16, text, nullptr,
                            0, 0);
}

}  // namespace

TWy_NpcStoreForm* NpcStoreForm() { return g_npcStoreForm; }

void OpenNpcStore(uint8_t kind, const std::vector<uint16_t>& goods) {
  TWy_NpcStoreForm* form = g_npcStoreForm;
  if (!form) return;
  // A step that arrives while the store is open starts the cart afresh with
  // its list, so no slot points at a row of the old list.
  if (form->Visible) form->ClearCart();
  // The kind has to come before the goods: setting it empties the list, and AddItem reads it to
  // decide whether the level limit is shown.
  form->SetStoreKind(kind);
  for (uint16_t id : goods) form->AddItem(id);
  form->Show();
}

TWy_NpcStoreForm::TWy_NpcStoreForm() {
  Name = "TWy_NpcStoreForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_ThingStore_1", .W = kWidth, .H = kHeight});
  GoodsList = new widgets::TWy_ImgListItem(this);
  GoodsList->RowGap = 2;
  GoodsList->SetRowHeight(57);
  GoodsList->SetBounds(21, 71, 419, 299);
  GoodsList->Color = 0xFFFFFF;
  // The row under the pointer is tinted lightly and the picked row strongly
  // (strengths 100 and 200 of 255): the list's half and full fills are the
  // nearest it draws.
  GoodsList->HalfHover = 1;
  GoodsList->ShowChosen = 1;
  GoodsList->OnMouseDown = [this] { ArmPick(); };
  GoodsList->OnClickItem = [this](int32_t row) { PickRow(row); };
  // Slot 0 is created but stays hidden. It keeps the arrays indexed from 1 to 10, so that 0 can
  // mean "no slot", and lets ClearCart walk every entry without a null test.
  for (int32_t i = 0; i <= kCartSlots; ++i) {
    auto* slot = new items::TNB_EquipImage(this);
    slot->Name = "NpcStoreSelectedItem";
    slot->SetPicture("", 64 + 34 * (i - 1), 393, 32, 32, 1, 0, 0, 32, 32);
    slot->Tag = i;
    slot->Draggable = 0;
    slot->PressSound = 255;
    slot->Visible = i != 0;
    slot->OnRightClickTag = [this](int32_t tag) { RemoveFromCart(tag); };
    CartSlots[static_cast<size_t>(i)] = slot;
  }
  BuyButton = widgets::PictureButton(this, "Btn_Ok_2", 161, 475, 67, 25);
  BuyButton->OnClick = [this] { Buy(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 240, 475, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 435, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { Hide(); };
  }
  g_npcStoreForm = this;
}

TWy_NpcStoreForm::~TWy_NpcStoreForm() {
  if (g_npcStoreForm == this) g_npcStoreForm = nullptr;
}

// A kind above 2 still empties the list but leaves the former kind and picture. Kind 0 is stored,
// and Paint then draws nothing.
void TWy_NpcStoreForm::SetStoreKind(uint8_t kind) {
  ClearList();
  Total = 0;
  if (kind == kEquipmentStore) SetPicture("Form_EquipStore_1", X, Y, kWidth, kHeight, 0, 0, 0, kWidth, kHeight);
  if (kind == kGoodsStore) SetPicture("Form_ThingStore_1", X, Y, kWidth, kHeight, 0, 0, 0, kWidth, kHeight);
  if (kind <= kGoodsStore) StoreKind = kind;
}

void TWy_NpcStoreForm::AddItem(uint16_t itemId) {
  const items::TItemCatalog catalog = ShopCatalog();
  const gamedb::TFItem* table = catalog.Items();
  // An unknown item gets neither a list row nor an entry in RowItems, so the two stay in step.
  if (!table || table->IndexOf(itemId) == 0) return;
  widgets::TImgListRow row;
  widgets::InitListRow(row);
  widgets::TImgListPicCell& icon = row.PicCells[1];
  icon.Picture = catalog.Icon(itemId, true);
  icon.PicWidth = icon.PicHeight = 32;
  icon.AreaWidth = 32;
  icon.AreaHeight = 56;
  icon.OffsetX = 6;
  icon.HAlign = icon.VAlign = 3;
  row.TextCells[1] = NpcStoreFormCell(catalog.Name(itemId), 60, 0, 90, 56, 3);
  row.TextCells[2] = NpcStoreFormCell(std::to_string(BuyPrice(*table, itemId)), 346, 0, 61, 56, 3);
  row.TextCells[3] = NpcStoreFormCell(GoodsStatLine(*table, itemId, StoreKind == kEquipmentStore), 173, 3, 179, 17, 1);
  GoodsList->AddRow(" ", "", "");
  // RowItems still has its old size here, which is the index of the row just added; the item must
  // therefore be pushed afterwards.
  GoodsList->SetRow(row, static_cast<int32_t>(RowItems.size()));
  RowItems.push_back(itemId);
}

void TWy_NpcStoreForm::ClearList() {
  GoodsList->Clear();
  RowItems.clear();
}

void TWy_NpcStoreForm::Show() {
  // Returning early protects the cart: a second Show on an open store would otherwise empty it.
  if (Visible) return;
  widgets::TQo_FixedForm::Show();
  ClearCart();
}

void TWy_NpcStoreForm::Hide() {
  items::TNB_ThrowThingNumMenu* dialog = items::CurrentThrowNumMenu();
  // A quantity dialog opened for this store closes with it; one open in another mode is left
  // alone.
  if (dialog && dialog->Visible && dialog->Mode == items::TNB_ThrowThingNumMenu::kShopBuy) dialog->Hide();
  AnswerStepClosed();
  widgets::TQo_FixedForm::Hide();
}

void TWy_NpcStoreForm::ClearCart() {
  for (items::TNB_EquipImage* slot : CartSlots) {
    slot->EmptyItem();
    slot->Count = 0;
  }
  CartRow.fill(0);
  CartCount = 0;
  Total = 0;
  LastRow = 0;
  PickArmed = 0;
  PurchaseList.clear();
}

void TWy_NpcStoreForm::PickRow(int32_t index) {
  if (!PickArmed) return;
  // Disarmed before any other test, so one press gives at most one pick, even when the row turns
  // out to be invalid.
  PickArmed = 0;
  if (index < 0 || static_cast<size_t>(index) >= RowItems.size()) return;
  // Must be set before goods are added, because AddToCart copies it into the slot. Rows count from
  // 1 since 0 marks a free slot, and the single byte requires a list of no more than 255 rows.
  LastRow = static_cast<uint8_t>(index + 1);
  const uint16_t id = RowItems[static_cast<size_t>(index)];
  if (StoreKind == kEquipmentStore) {
    if (CartCount < kCartSlots) AddToCart(id, 1);
    return;
  }
  if (StoreKind != kGoodsStore) return;
  items::TNB_ThrowThingNumMenu* dialog = items::CurrentThrowNumMenu();
  if (dialog && dialog->Visible && dialog->Mode == items::TNB_ThrowThingNumMenu::kShopBuy) dialog->Hide();
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  // The double-click bit is masked out so that a quick second Ctrl click still matches. The
  // comparison is exact: with a further modifier held, the pick adds one piece.
  const uint8_t shift = mouse ? static_cast<uint8_t>(mouse->ShiftState & ~platform::kDoubleClick) : 0;
  if ((shift == kNpcStoreFormCtrlLeft || shift == kNpcStoreFormCtrlRight) && dialog) return dialog->OpenShopBuy(id);
  AddToCart(id, 1);
}

// Returns a slot from 1 to 10, or 0 when the goods cannot be placed. Equipment takes a free slot
// each time, while goods first look for a slot already holding the item.
int32_t TWy_NpcStoreForm::ChooseSlot(uint16_t itemId, int32_t quantity) const {
  const auto at = [this](int32_t i) -> const items::TNB_EquipImage& { return *CartSlots[static_cast<size_t>(i)]; };
  if (StoreKind == kEquipmentStore) {
    if (CartCount >= kCartSlots) return 0;
  } else if (StoreKind == kGoodsStore) {
    // The merged sum must stay below 50: 30 and 19 share a slot, but 30 and 20 do not, and the 20
    // go to a free one. A fresh slot may take a full 50 at once.
    if (quantity > kSlotMost) return 0;
    for (int32_t i = 1; i <= kCartSlots; ++i)
      if (CartRow[static_cast<size_t>(i)] != 0 && at(i).ItemId == itemId && at(i).Count + quantity < kSlotMost)
        return i;
  } else {
    return 0;
  }
  for (int32_t i = 1; i <= kCartSlots; ++i)
    if (CartRow[static_cast<size_t>(i)] == 0) return i;
  return 0;
}

void TWy_NpcStoreForm::AddToCart(uint16_t itemId, int32_t quantity) {
  // A quantity of 0 would fill a slot that counts twice once added to.
  if (quantity <= 0) return;
  const items::TItemCatalog catalog = ShopCatalog();
  const gamedb::TFItem* table = catalog.Items();
  if (!table || table->IndexOf(itemId) == 0) return;
  const int32_t slot = ChooseSlot(itemId, quantity);
  if (slot == 0) return;
  items::TNB_EquipImage& cell = *CartSlots[static_cast<size_t>(slot)];
  // Row, icon and hint are written when the slot is first filled. Later merges change the count
  // and the total, so the slot keeps its first row number.
  if (CartRow[static_cast<size_t>(slot)] == 0) {
    ++CartCount;
    CartRow[static_cast<size_t>(slot)] = LastRow;
    cell.ItemId = itemId;
    cell.PicIndex = catalog.Icon(itemId, true);
    cell.SetHint(catalog.Name(itemId));
    cell.Count = 0;
  }
  cell.Count += quantity;
  // Widened before multiplying, so quantity times price is not limited to 32 bits.
  Total += int64_t{quantity} * BuyPrice(*table, itemId);
}

void TWy_NpcStoreForm::RemoveFromCart(int32_t slot) {
  if (slot < 1 || slot > kCartSlots || CartCount == 0 || CartRow[static_cast<size_t>(slot)] == 0) return;
  items::TNB_EquipImage& cell = *CartSlots[static_cast<size_t>(slot)];
  const gamedb::TFItem* table = ShopCatalog().Items();
  const uint16_t id = static_cast<uint16_t>(cell.ItemId);
  // Without a table entry there is no price to take off, so the slot is left as it is and still
  // agrees with Total.
  if (!table || table->IndexOf(id) == 0) return;
  Total -= int64_t{cell.Count} * BuyPrice(*table, id);
  --CartCount;
  CartRow[static_cast<size_t>(slot)] = 0;
  cell.EmptyItem();
  cell.Count = 0;
}

// Total itself stays at full price; halving is worked out on each call from the bag's current
// contents. Integer division drops the odd coin, so 101 becomes 50. The output parameter is
// written only when the half price applies, so callers must preset it, as Buy does with 0.
int64_t TWy_NpcStoreForm::MoneyNeeded(uint16_t* halfPriceItem) const {
  items::TItems* items = ShopItems();
  const int32_t slot = items ? items::FindUsableBagSlot(*items, kHalfPriceItem) : 0;
  if (slot != 0 && ShopCatalog().Type(kHalfPriceItem) == kHalfPriceType) {
    if (halfPriceItem) *halfPriceItem = kHalfPriceItem;
    return Total / 2;
  }
  return Total;
}

void TWy_NpcStoreForm::Buy() {
  if ((StoreKind != kEquipmentStore && StoreKind != kGoodsStore) || CartCount == 0) return;
  uint16_t halfPrice = 0;
  const int64_t needed = MoneyNeeded(&halfPrice);
  const items::TItemCatalog catalog = ShopCatalog();
  // With too little money the cart and the window stay as they are, so goods can be removed and
  // Buy pressed again.
  if (CarriedCount(kMoneyItem) < needed)
    return widgets::NoticeBoxes().ShowText(NamedNotice("身上的", catalog.Name(kMoneyItem), "數量不足"), 2000);
  // The list is the number of slots, then a row and a quantity for each. Row 3 twice and row 7
  // once give the bytes 2, 3, 2, 7, 1. A goods slot holds at most 50, which fits its byte.
  PurchaseList.assign(1, static_cast<char>(CartCount));
  int32_t written = 0;
  // Removals leave gaps, so all slots are searched and free ones skipped; stopping at CartCount
  // keeps the pairs equal to the leading count.
  for (int32_t i = 1; i <= kCartSlots && written < CartCount; ++i) {
    const uint8_t row = CartRow[static_cast<size_t>(i)];
    if (row == 0) continue;
    PurchaseList += static_cast<char>(row);
    PurchaseList += static_cast<char>(CartSlots[static_cast<size_t>(i)]->Count);
    ++written;
  }
  if (halfPrice != 0)
    widgets::NoticeBoxes().ShowSecondText(NamedNotice("你亮出", catalog.Name(halfPrice), "大肆採購"), 2000);
  net::SendShopPurchase(PurchaseList);
  // Comes after sending, because Hide answers the script step.
  Hide();
}

void TWy_NpcStoreForm::Paint() {
  if (StoreKind == kNoStore) return;
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  DrawRight(Total, at.X + 195, at.Y + 432, 0xFFFFFF);
  // Counted anew at each paint, so the figure follows the bag while the store is open.
  DrawRight(CarriedCount(kMoneyItem), at.X + 195, at.Y + 454, 0x00FFFF);
}

}  // namespace shops
