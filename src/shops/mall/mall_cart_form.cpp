/*
 * Shows the mall's shopping cart, lets the player change quantities and delete entries, and starts
 * the payment. The entries, quantities, scroll position and total belong to TZK_ShoppingManager;
 * the form holds only the widgets. Row i stands for entry CartScroll + i - 1, both counted from 1.
 * Painting is also the input step: PaintRow reads the typed quantity back into the manager, and
 * Checkout uses what is stored there. Cart and mall take turns on the screen, Show hiding the mall
 * and ReturnToMall bringing it back.
 */
#include "shops/mall/mall_cart_form.h"

#include <algorithm>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "events/event_entry.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "shops/mall/mall_form.h"
#include "shops/mall/mall_item_lines.h"
#include "shops/mall/mall_manager.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

TZK_ShoppingCarForm* g_mallCartForm = nullptr;

// A category-3 row takes at most this many; the texts at most 66 bytes.
constexpr int32_t kMostTyped = 50;
constexpr size_t kShownBytes = 66;

// Stops both the opening of the cart and the checkout.
bool GameBusy() {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  return games.MiniGameRunning() || games.ConundrumShown();
}

// Without a mall form the cart counts as being in points mode.
uint8_t MallMode() {
  const TZK_ShoppingForm* mall = ShoppingForm();
  return mall ? mall->Mode : uint8_t{kMallPoints};
}

}  // namespace

TZK_ShoppingCarForm* ShoppingCartForm() { return g_mallCartForm; }

TZK_ShoppingCarForm::TZK_ShoppingCarForm() {
  Name = "TZK_ShoppingCarForm";
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    media::LoadPictureFile(*db, TZK_ShoppingForm::kSkinFolder, "Form_ShoppingCar_1", 0, 1);
  widgets::SetUpForm(*this, {.Picture = "Form_Shopping_2", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {(widgets::CentredOnScreen(kWidth, kHeight).X), 21});
  Draggable = 0;
  SetHint(base::Big5Text("購物商城"));
  // Only hides the cart; unlike Btn_Return it does not show the mall again.
  widgets::PictureButton(this, "Btn_Close_s_1", 565, 23, 17, 17)->OnClick = [this] { Hide(); };
  for (int32_t i = 1; i <= kRows; ++i) {
    auto* del = widgets::PictureButton(this, "Btn_DelItem", 516, 43 * i + 33, 56, 25);
    del->Tag = i;
    // i is captured by value, so each button keeps its own row number. It is a row on the screen,
    // not a cart entry; DeleteRow adds the scroll position at the time of the click.
    del->OnClick = [this, i] { DeleteRow(i); };
    del->Visible = 0;
    DeleteButtons[static_cast<size_t>(i)] = del;
    auto* editor = AmountEditor(this, 429, 43 * i + 39, 28, 14, 2, true, kWhite, "");
    editor->Visible = 0;
    QuantityEditors[static_cast<size_t>(i)] = editor;
  }
  // The rows' hover rectangles, as placed at creation.
  const TPoint at = GetScreenPos();
  // These are screen coordinates worked out once, which holds because the form is not draggable;
  // code that moves it must compute them again. Row 1 starts 78 right of and 69 below the form's
  // corner.
  for (int32_t i = 1; i <= kTipRows; ++i)
    TipRects[static_cast<size_t>(i)] = {at.X + 78, at.Y + 43 * i + 26, at.X + 78 + 103, at.Y + 43 * i + 26 + 40};
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) InputPicture = db->GetPicIndex("Icon_InputEditor");
  widgets::PictureButton(this, "Btn_Return", 153, 520, 88, 25)->OnClick = [this] { ReturnToMall(); };
  widgets::PictureButton(this, "Btn_PayOff", 252, 520, 88, 25)->OnClick = [this] { Checkout(); };
  widgets::PictureButton(this, "Btn_Exit", 350, 520, 88, 25)->OnClick = [this] { Close(); };
  g_mallCartForm = this;
}

TZK_ShoppingCarForm::~TZK_ShoppingCarForm() {
  if (g_mallCartForm == this) g_mallCartForm = nullptr;
}

void TZK_ShoppingCarForm::Show() {
  // A refusal hides the form and does not just return, so a cart that is already open goes away
  // too.
  if (GameBusy() || events::StarDisplayActive()) return Hide();
  widgets::TQo_FixedForm::Show();
  if (TZK_ShoppingForm* mall = ShoppingForm()) mall->Hide();
}

// The entry added last is priced, in the mall's currency; the price is
// rounded once on the whole product.
void TZK_ShoppingCarForm::Checkout() {
  TZK_ShoppingManager* manager = ShoppingManager();
  if (!manager || GameBusy()) return;
  const int32_t n = manager->CartLength;
  // An empty cart skips the payment, and the click then only hides the form.
  if (n >= 1) {
    const TMallEntry& e = manager->Cart[static_cast<size_t>(n)];
    // A reference, so the cut on the next line is stored in the manager as well as used for the
    // price.
    uint8_t& quantity = manager->Quantity[static_cast<size_t>(n)];
    // Division rounds down to whole packs: with packs of 30 and a limit of 100, a quantity of 4
    // becomes 3. The test for Pack 0 guards the division, and the result is never above the old
    // quantity, so it fits the byte.
    if (e.Pack != 0 && int32_t{e.Pack} * quantity > kMostItems) quantity = static_cast<uint8_t>(kMostItems / e.Pack);
    const uint8_t mode = MallMode();
    // While a points request is pending, another checkout in points mode sends nothing and leaves
    // the total alone.
    if (mode == kMallPoints && !manager->PointsPending) {
      manager->CartTotal = ProductPrice(e.PointsPrice, quantity, e.Percent);
      manager->PointsPending = 1;
      net::FConnect().SendMsg(net::MsgPoints, 1, 1);
    } else if (mode == kMallGold) {
      // The total is stored before the payment call. Paint writes its own sum into the same field,
      // so the value must be set here and not taken from the last painting.
      manager->CartTotal = ProductPrice(e.GoldPrice, quantity, e.Percent);
      manager->PayWithGoldCoins();
    } else if (mode == kMallBonus) {
      manager->CartTotal = ProductPrice(e.BonusPrice, quantity, e.Percent);
      manager->PayWithBonus();
    }
  }
  Hide();
}

void TZK_ShoppingCarForm::RefreshRows() {
  TZK_ShoppingManager* manager = ShoppingManager();
  if (!manager) return;
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t k = manager->CartScroll + i - 1;
    widgets::TQo_Editor* editor = QuantityEditors[static_cast<size_t>(i)];
    // k can be 0 as long as CartScroll is still 0. Rows past the end also reset the stored
    // quantity, within the array's bounds, so that an entry added there later does not find an old
    // number.
    if (k > manager->CartLength || k < 1) {
      if (k >= 1 && k <= TZK_ShoppingManager::kCartMost) manager->Quantity[static_cast<size_t>(k)] = 0;
      editor->SetText("");
      continue;
    }
    editor->SetText(std::to_string(manager->Quantity[static_cast<size_t>(k)]));
    const uint8_t category = manager->Cart[static_cast<size_t>(k)].Category;
    // A first setting only; PaintRow decides this again for each row it paints.
    editor->ReadOnly = category != 3 && category != 5;
  }
}

void TZK_ShoppingCarForm::DeleteRow(int32_t row) {
  TZK_ShoppingManager* manager = ShoppingManager();
  if (!manager) return;
  const int32_t k = manager->CartScroll + row - 1;
  if (k < 1 || k > manager->CartLength) return;
  // The name is read before RemoveCartEntry, while index k still means the entry being deleted.
  widgets::NoticeBoxes().ShowText(base::Big5Text("已將 [") +
                                      ShopCatalog().Name(manager->Cart[static_cast<size_t>(k)].ItemId) +
                                      base::Big5Text("] 自購物車刪除"),
                                  1500);
  manager->RemoveCartEntry(k);
  // Keeps the last rows filled after a deletion. Scrolled to 3 with 12 entries, a deletion leaves
  // 11, which is less than 3 + 9, so the scroll goes back to 2 and the view ends at entry 11.
  if (manager->CartScroll != 1 && manager->CartLength < manager->CartScroll + 9) --manager->CartScroll;
  RefreshRows();
}

void TZK_ShoppingCarForm::ReturnToMall() {
  Hide();
  if (TZK_ShoppingForm* mall = ShoppingForm()) mall->Show();
}

void TZK_ShoppingCarForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  TZK_ShoppingManager* manager = ShoppingManager();
  if (!manager) return;
  // The editors are filled from the manager only after a change to the cart. Doing so on every
  // paint would overwrite what the player is typing before PaintRow has read it.
  if (manager->CartChanged) {
    RefreshRows();
    manager->CartChanged = 0;
  }
  const TPoint at = GetScreenPos();
  // Added up in 64 bits and clamped afterwards, so a large cart cannot wrap the total. The rows
  // are painted later, so a newly typed quantity reaches this sum on the next paint.
  int64_t total = 0;
  for (int32_t k = 1; k <= manager->CartLength; ++k) {
    const TMallEntry& e = manager->Cart[static_cast<size_t>(k)];
    total += int64_t{UnitPrice(e.PointsPrice, e.Percent)} * manager->Quantity[static_cast<size_t>(k)];
  }
  manager->CartTotal = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  const std::string sum = std::to_string(manager->CartTotal);
  // Moved left by 8 per digit so that the sum ends at x 485: "1250" starts at 453.
  media::TextWriter.TextOut(at.X + 485 - 8 * static_cast<int32_t>(sum.size()), at.Y + 500, 0, kYellow, 0, 96, 16, sum,
                            nullptr, 0, 0);
  // Has to come before the rows are mapped: with scroll 0, row 1 would point at entry 0.
  if (manager->CartLength > 0 && manager->CartScroll == 0) manager->CartScroll = 1;
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t k = manager->CartScroll + i - 1;
    const bool shown = manager->CartLength > 0 && k >= 1 && k <= manager->CartLength;
    widgets::TQo_Editor& editor = *QuantityEditors[static_cast<size_t>(i)];
    DeleteButtons[static_cast<size_t>(i)]->Visible = editor.Visible = shown;
    if (manager->CartLength == 0) editor.SetText("");
    if (shown) PaintRow(i, k);
  }
  // A second pass after all rows are painted, so that no later row covers a tip.
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t k = manager->CartScroll + i - 1;
    if (manager->CartLength > 0 && k >= 1 && k <= manager->CartLength) PaintRowTip(i, k);
  }
}

// The caller must have checked that the manager exists and that k lies in 1..CartLength; neither
// is tested here.
void TZK_ShoppingCarForm::PaintRow(int32_t i, int32_t k) {
  TZK_ShoppingManager& manager = *ShoppingManager();
  const TMallEntry& e = manager.Cart[static_cast<size_t>(k)];
  uint8_t& quantity = manager.Quantity[static_cast<size_t>(k)];
  widgets::TQo_Editor& editor = *QuantityEditors[static_cast<size_t>(i)];
  const TPoint at = GetScreenPos();
  const int32_t left = at.X + 30, top = at.Y + 77 + 43 * (i - 1);
  const items::TItemCatalog catalog = ShopCatalog();
  const gamedb::TFItem* items = catalog.Items();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // The quantity.
  editor.ReadOnly = 1;
  // Such rows show a fixed "1", also when the item table is not available; the stored quantity is
  // not touched.
  if (e.Category == 1 || e.Category == 2 || !items || !items->CanBePlaced(e.ItemId)) {
    editor.SetText("1");
  } else if (e.Category == 4 || e.Category == 5) {
    // Shows pieces, not packs: a pack of 5 with quantity 3 reads 15, while the stored quantity
    // stays 3.
    editor.SetText(std::to_string(int32_t{e.Pack} * quantity));
  } else {
    // Only these rows accept typing. An empty field turns into 0 and 75 is rewritten as 50; the
    // clamp then keeps the stored value in 0..50, which fits the byte.
    editor.ReadOnly = 0;
    if (editor.Text.empty()) editor.SetText("0");
    if (EditorNumber(editor.Text) > kMostTyped) editor.SetText(std::to_string(kMostTyped));
    if (db && InputPicture >= 0) db->Draw(InputPicture, left + 398, top + 4, 1, 0);
    quantity = static_cast<uint8_t>(std::clamp<int64_t>(EditorNumber(editor.Text), 0, kMostTyped));
  }
  editor.Color = kWhite;
  // The icon, the line's price and the name.
  const int32_t icon = e.Icon != 0 ? e.Icon : catalog.Icon(e.ItemId, true);
  if (db && icon >= 0) db->DrawStretched(icon, {left, top, left + 32, top + 32}, nullptr);
  // Uses the quantity just read from the editor, so the line's price follows the typing within the
  // same paint.
  const std::string price = std::to_string(int64_t{UnitPrice(e.PointsPrice, e.Percent)} * quantity);
  // Half of 8 per character is taken off, which centres the price on left + 457.
  media::TextWriter.TextOut(left + 425 + 32 - 4 * static_cast<int32_t>(price.size()), top + 5, 0, kWhite, 0, 80, 16,
                            price, nullptr, 0, 0);
  if (!items) return;
  const TCartRowLines lines = CartRowLines(e);
  const std::string name = catalog.Name(e.ItemId);
  // The length is in bytes, so six two-byte characters still get the normal text. Longer names use
  // the small text, set higher when a count or level line has to fit below.
  if (name.size() < 13) {
    media::TextWriter.TextOut(left + 51, top - 4, 0, kGreen, 0, 144, 16, name, nullptr, 0, 0);
  } else {
    const bool anyLine = !lines.Count.empty() || !lines.LevelLimit.empty();
    media::TextWriter.TextOutSmall(left + 51, top + (anyLine ? 5 : 8), 0, kGreen, 0, 0, 0, name, nullptr, 0);
  }
  if (!lines.Count.empty())
    media::TextWriter.TextOut(left + 56, top + 10, 0, kWhite, 0, 96, 16, lines.Count, nullptr, 0, 0);
  if (!lines.LevelLimit.empty())
    media::TextWriter.TextOut(left + 51, top + 12, 0, kRed, 0, 144, 16, lines.LevelLimit, nullptr, 0, 0);
  // The description, or the effect line.
  const uint16_t row = items->IndexOf(e.ItemId);
  // A missing row, kind 0 and kind 250 all count as having no effect.
  const auto none = [&](uint16_t at) {
    const uint16_t kind = row != 0 ? items->Rows().U16(row, at) : 0;
    return kind == 0 || kind == 250;
  };
  // The description appears only if both effects are absent; one real effect is enough for the
  // effect line.
  if (none(gamedb::ItemOffset::EffectKind1) && none(gamedb::ItemOffset::EffectKind2)) {
    const std::string text =
        base::CutForDisplay(row != 0 ? items->Rows().Text(row, gamedb::ItemOffset::Description) : "", kShownBytes);
    media::TextWriter.TextOut(left + 155, top - 5, 0, kWhite, 0, 225, 15, text, nullptr, 0, 0);
  } else {
    const std::string text = base::CutForDisplay(CartEffectLine(*items, e.ItemId), kShownBytes);
    media::TextWriter.TextOut(left + 170, top, 0, kWhite, 0, 225, 15, text, nullptr, 0, 0);
  }
}

// While the pointer is on a row whose item's uses come with a level above
// the player's, both in a text box from 15 left of and 10 above the pointer.
void TZK_ShoppingCarForm::PaintRowTip(int32_t i, int32_t k) {
  // Rectangles exist for the first kTipRows rows only, so this test also guards the index below.
  if (i > kTipRows) return;
  const TRect& r = TipRects[static_cast<size_t>(i)];
  if (Mouse.X < r.Left || Mouse.X >= r.Right || Mouse.Y < r.Top || Mouse.Y >= r.Bottom) return;
  const TCartRowLines lines = CartRowLines(ShoppingManager()->Cart[static_cast<size_t>(k)]);
  if (lines.Tip.empty()) return;
  widgets::DrawTextBox(Mouse.X - 15, Mouse.Y - 10, lines.Tip, 28, 16, 0xFF0000, 0xF98B3D, 0xFFFFFF);
}

void TZK_ShoppingCarForm::MouseMove(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_FixedForm::MouseMove(shift, x, y);
  // PaintRowTip compares this with rectangles in screen coordinates and places the tip by it; it
  // keeps the last position reported until the next move.
  Mouse = {x, y};
}

// Category 4 gets its pack count and nothing else. For the others an item with uses gets the
// count, plus the tip if its level is too high, and an item without uses gets the level line
// instead; Tip and LevelLimit are never both set.
TCartRowLines CartRowLines(const TMallEntry& entry) {
  TCartRowLines lines;
  const gamedb::TFItem* items = ShopCatalog().Items();
  const player::TPlayer* me = ShopPlayer();
  if (!items) return lines;
  if (entry.Category == 4) {
    lines.Count = "(" + std::to_string(entry.Pack) + base::Big5Text("個)");
    return lines;
  }
  // From here on uses and level come from the item DisplayItemOf names, not from the entry's own
  // id.
  const uint16_t shown = DisplayItemOf(*items, entry.ItemId);
  const uint16_t row = items->IndexOf(shown);
  if (row == 0) return lines;
  const uint16_t uses = items->HasDuration(shown) ? items->Rows().U16(row, gamedb::ItemOffset::Duration) : 0;
  const uint8_t required = items->Rows().U8(row, gamedb::ItemOffset::Byte113);
  // Without a player the level counts as 0, so a requirement of 1 or more is above it.
  const bool above = required > (me ? me->Level : 0);
  if (uses != 0) {
    // With 30 uses, required level 20 and a player at level 10, the count reads 30, the tip names
    // both numbers and LevelLimit stays empty.
    lines.Count = "(" + std::to_string(uses) + base::Big5Text("次)");
    if (above)
      lines.Tip = base::Big5Text("使用次數:") + std::to_string(uses) + base::Big5Text("次") +
                  base::Big5Text("需求等級:") + std::to_string(required);
  } else if (above) {
    lines.LevelLimit = base::Big5Text("需求等級:") + std::to_string(required);
  }
  return lines;
}

}  // namespace shops
