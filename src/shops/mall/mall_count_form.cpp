/*
 * Runs the quantity dialog of a points purchase. Open keeps a copy of the chosen entry, and Paint
 * then draws its name, picture and total, reading the editor through CheckedQuantity each time.
 * Confirm stores Quantity first, because the mall's AddRowToCart reads it back from this form, and
 * then starts the cart's checkout. Hide ends the purchase by clearing the mall's ShoppingProcess.
 */
#include "shops/mall/mall_count_form.h"

#include "base/big5_text.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "shops/mall/mall_cart_form.h"
#include "shops/mall/mall_form.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

THJ_ShoppingCountForm* g_mallCountForm = nullptr;

void ClearShoppingProcess() {
  if (TZK_ShoppingForm* mall = ShoppingForm()) mall->ShoppingProcess = 0;
}

// The dialog's name line by the category's rules (empty for none).
std::string NameLine(const gamedb::TFItem& items, const TMallEntry& e) {
  // Row 0 counts as an unknown item and gives no uses. In categories 2 to 4 a placeable item with
  // 5 uses and a pack of 10 reads name(5次)(10個); the other categories leave the pack out.
  const uint16_t row = items.IndexOf(e.ItemId);
  const uint16_t uses =
      row != 0 && items.HasDuration(e.ItemId) ? items.Rows().U16(row, gamedb::ItemOffset::Duration) : 0;
  const std::string name = items.NameOf(e.ItemId);
  const std::string usesText = uses != 0 ? "(" + std::to_string(uses) + base::Big5Text("次)") : std::string();
  const std::string packText =
      items.CanBePlaced(e.ItemId) ? "(" + std::to_string(e.Pack) + base::Big5Text("個)") : std::string();
  if (e.Category < 2 || e.Category > 4) return name + usesText;
  // An item here with neither uses nor a pack text gets an empty line, and Paint then draws no
  // name.
  if (uses == 0) return packText.empty() ? std::string() : name + packText;
  return name + usesText + packText;
}

}  // namespace

THJ_ShoppingCountForm* ShoppingCountForm() { return g_mallCountForm; }

THJ_ShoppingCountForm::THJ_ShoppingCountForm() {
  Name = "THJ_ShoppingCountForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_ShopCount", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Ok_2", 63, 194, 67, 25)->OnClick = [this] { Confirm(); };
  widgets::PictureButton(this, "Btn_Close_2", 145, 194, 67, 25)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_s_1", 248, 23, 17, 17)->OnClick = [this] { Hide(); };
  Editor = AmountEditor(this, 92, 83, 42, 20, 3, true, kWhite, "1");
  g_mallCountForm = this;
}

THJ_ShoppingCountForm::~THJ_ShoppingCountForm() {
  // A form made later may hold the pointer by now, so it is cleared only by its current holder.
  if (g_mallCountForm == this) g_mallCountForm = nullptr;
}

void THJ_ShoppingCountForm::Open(const TMallEntry& entry) {
  Entry = entry;
  Editor->SetText("1");
  Show();
}

void THJ_ShoppingCountForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  ClearShoppingProcess();
}

// Applies one limit per call and writes it back, so the next call sees the corrected text. With
// Pack 20, a typed 15 would make 300 items, so the value becomes 250 / 20 = 12. With Pack 0 only
// the unit limit holds.
int32_t THJ_ShoppingCountForm::CheckedQuantity() {
  const int64_t typed = EditorNumber(Editor->Text);
  if (typed < 0) return 0;
  int64_t value = typed;
  if (value > kMostUnits) {
    value = kMostUnits;
    Editor->SetText(std::to_string(value));
  } else if (Entry.Pack != 0 && Entry.Pack * value > TZK_ShoppingCarForm::kMostItems) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("物品總量不可超過250個"), 2000);
    value = TZK_ShoppingCarForm::kMostItems / Entry.Pack;
    Editor->SetText(std::to_string(value));
  }
  return static_cast<int32_t>(value);
}

int64_t THJ_ShoppingCountForm::Total(int32_t quantity) const {
  return int64_t{UnitPrice(Entry.PointsPrice, Entry.Percent)} * quantity;
}

void THJ_ShoppingCountForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  if (Entry.ItemId == 0) return;
  const TPoint at = GetScreenPos();
  const items::TItemCatalog catalog = ShopCatalog();
  if (catalog.Items()) {
    const std::string line = NameLine(*catalog.Items(), Entry);
    if (!line.empty()) media::TextWriter.TextOut(at.X + 20, at.Y + 59, 0, kWhite, 0, 144, 16, line, nullptr, 0, 0);
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t shown = Entry.LargePicture != 0 ? Entry.LargePicture : Entry.Icon;
  if (db && shown >= 0) db->DrawStretched(shown, {at.X + 171, at.Y + 78, at.X + 231, at.Y + 138}, nullptr);
  // Each paint runs the limits, so painting can change the editor's text and bring up the notice.
  const int64_t total = Total(CheckedQuantity());
  DrawNumberText(std::to_string(total), at.X + 97, at.Y + 115, kWhite);
  DrawNumberText(std::to_string(Figure(total)), at.X + 97, at.Y + 141, kWhite);
}

void THJ_ShoppingCountForm::Confirm() {
  if (Editor->Text.empty()) return;
  int64_t quantity = std::max<int64_t>(EditorNumber(Editor->Text), 0);
  if (Entry.Pack != 0 && Entry.Pack * quantity > TZK_ShoppingCarForm::kMostItems)
    quantity = TZK_ShoppingCarForm::kMostItems / Entry.Pack;
  // AddRowToCart passes the quantity on as a uint8_t, hence the stop at 255. It must be set before
  // that call.
  Quantity = static_cast<int32_t>(std::min<int64_t>(quantity, 255));
  if (TZK_ShoppingForm* mall = ShoppingForm()) mall->AddRowToCart(Entry);
  if (TZK_ShoppingCarForm* cart = ShoppingCartForm()) cart->Checkout();
  Hide();
}

}  // namespace shops
