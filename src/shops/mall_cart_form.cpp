/*
 * Shows the cart held by the shop manager as ten scrolling rows and starts the payment for it. The
 * window keeps no entries itself: entries, quantities, scroll position and total live in the
 * TZK_ShoppingManager, and the methods that use it return early when there is none. Paint refills
 * the editors through RefreshRows when CartChanged is set, then decides which row controls are
 * visible and sums the total. Rows and entries both count from 1, and row i stands for entry
 * CartScroll + i - 1.
 */
#include "shops/mall_cart_form.h"

#include <algorithm>

#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "media/pictures/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/minigames.h"
#include "shops/mall_form.h"
#include "shops/mall_manager.h"
#include "shops/shop_context.h"
#include "widgets/notice_box.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

// Set by the constructor and cleared by the destructor; this pointer does not own the window.
TZK_ShoppingCarForm* g_form = nullptr;

// The low byte is red, so 0x00FFFF is yellow.
constexpr uint32_t kWhite = 0xFFFFFF, kGreen = 0x00FF00, kYellow = 0x00FFFF;

bool GameBusy() {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  return games.MiniGameRunning() || games.PuzzleShown();
}

uint8_t MallMode() {
  const TZK_ShoppingForm* mall = ShoppingForm();
  return mall ? mall->Mode : kMallPoints;
}

}  // namespace

TZK_ShoppingCarForm* ShoppingCartForm() { return g_form; }

TZK_ShoppingCarForm::TZK_ShoppingCarForm() {
  Name = "TZK_ShoppingCarForm";
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    media::LoadPictureFile(*db, TZK_ShoppingForm::kSkinFolder, "Form_ShoppingCar_1", 0, 1);
  widgets::SetUpForm(*this, {.Picture = "Form_Shopping_2", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {(widgets::CentredOnScreen(kWidth, kHeight).X), 21});
  Draggable = 0;
  SetHint(base::Big5Text("購物商城"));
  widgets::PictureButton(this, "Btn_Close_s_1", 565, 23, 17, 17)->OnClick = [this] { Hide(); };
  // Index 0 of both arrays stays null. Rows are 43 pixels apart, so the delete buttons run from y
  // 76 for row 1 to y 463 for row 10. They and the editors start hidden until Paint finds an entry
  // for the row.
  for (int32_t i = 1; i <= kRows; ++i) {
    auto* del = widgets::PictureButton(this, "Btn_DelItem", 516, 43 * i + 33, 56, 25);
    del->Tag = i;
    del->OnClick = [this, i] { DeleteRow(i); };
    del->Visible = 0;
    DeleteButtons[static_cast<size_t>(i)] = del;
    auto* editor = AmountEditor(this, 429, 43 * i + 39, 28, 14, 2, true, kWhite, "");
    editor->Visible = 0;
    QuantityEditors[static_cast<size_t>(i)] = editor;
  }
  widgets::PictureButton(this, "Btn_Return", 153, 520, 88, 25)->OnClick = [this] { ReturnToMall(); };
  widgets::PictureButton(this, "Btn_PayOff", 252, 520, 88, 25)->OnClick = [this] { Checkout(); };
  widgets::PictureButton(this, "Btn_Exit", 350, 520, 88, 25)->OnClick = [this] { Close(); };
  g_form = this;
}

TZK_ShoppingCarForm::~TZK_ShoppingCarForm() {
  // Only the registered window clears the pointer, so destroying an older one leaves a newer one
  // reachable.
  if (g_form == this) g_form = nullptr;
}

void TZK_ShoppingCarForm::Show() {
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
  if (n >= 1) {
    const TMallEntry& e = manager->Cart[static_cast<size_t>(n)];
    uint8_t& quantity = manager->Quantity[static_cast<size_t>(n)];
    // Quantity is a reference into the manager, so the cut stays in the cart. A pack of 50 ordered
    // 9 times would be 450 items, so the quantity becomes 250 / 50 = 5.
    if (e.Pack != 0 && int32_t{e.Pack} * quantity > kMostItems) quantity = static_cast<uint8_t>(kMostItems / e.Pack);
    const uint8_t mode = MallMode();
    // Points do not pay here: the total is stored, the pending mark set and a message sent. While
    // the mark is set, another checkout sends nothing, whereas gold and bonus call their payment
    // at once.
    if (mode == kMallPoints && !manager->PointsPending) {
      manager->CartTotal = ProductPrice(e.PointsPrice, quantity, e.Percent);
      manager->PointsPending = 1;
      net::FConnect().SendMsg(net::MsgPoints, 1, 1);
    } else if (mode == kMallGold) {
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
    if (k > manager->CartLength || k < 1) {
      // Rows past the last entry also zero the quantity stored there, within the cart's bounds, so
      // no old count lingers in an unused place.
      if (k >= 1 && k <= TZK_ShoppingManager::kCartMost) manager->Quantity[static_cast<size_t>(k)] = 0;
      editor->SetText("");
      continue;
    }
    editor->SetText(std::to_string(manager->Quantity[static_cast<size_t>(k)]));
    const uint8_t category = manager->Cart[static_cast<size_t>(k)].Category;
    // Only categories 3 and 5 let the player type a quantity.
    editor->ReadOnly = category != 3 && category != 5;
  }
}

void TZK_ShoppingCarForm::DeleteRow(int32_t row) {
  TZK_ShoppingManager* manager = ShoppingManager();
  if (!manager) return;
  const int32_t k = manager->CartScroll + row - 1;
  if (k < 1 || k > manager->CartLength) return;
  // The name is read before the removal, while place k still holds this entry.
  widgets::NoticeBoxes().ShowText(base::Big5Text("已將 [") +
                                      ShopCatalog().Name(manager->Cart[static_cast<size_t>(k)].ItemId) +
                                      base::Big5Text("] 自購物車刪除"),
                                  1500);
  manager->RemoveCartEntry(k);
  // Keeps the ten rows filled after a removal. With 13 entries and scroll 4 the rows show 4 to 13;
  // one removed leaves 12, less than 4 + 9, so the scroll drops to 3 and they show 3 to 12.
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
  if (manager->CartChanged) {
    RefreshRows();
    manager->CartChanged = 0;
  }
  const TPoint at = GetScreenPos();
  int64_t total = 0;
  const items::TItemCatalog catalog = ShopCatalog();
  // Entries start at 1, so a scroll of 0 would leave the first row without one.
  if (manager->CartLength > 0 && manager->CartScroll == 0) manager->CartScroll = 1;
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t k = manager->CartScroll + i - 1;
    const bool shown = manager->CartLength > 0 && k >= 1 && k <= manager->CartLength;
    DeleteButtons[static_cast<size_t>(i)]->Visible = QuantityEditors[static_cast<size_t>(i)]->Visible = shown;
    if (!shown) continue;
    const TMallEntry& e = manager->Cart[static_cast<size_t>(k)];
    const int64_t line = int64_t{UnitPrice(e.PointsPrice, e.Percent)} * manager->Quantity[static_cast<size_t>(k)];
    total += line;
    const int32_t left = at.X + 30, top = at.Y + 77 + 43 * (i - 1);
    const std::string price = std::to_string(line);
    // Centres the price at 8 pixels a character: four digits start 16 left of the middle.
    media::TextWriter.TextOut(left + 425 + 32 - 4 * static_cast<int32_t>(price.size()), top + 5, 0, kWhite, 0, 80, 16,
                              price, nullptr, 0, 0);
    media::TextWriter.TextOut(left + 51, top - 4, 0, kGreen, 0, 144, 16, catalog.Name(e.ItemId), nullptr, 0, 0);
  }
  // Adds the entries scrolled out of view, so the total covers the whole cart. With 15 entries and
  // scroll 4 these are 1 to 3, 14 and 15.
  for (int32_t k = 1; k <= manager->CartLength; ++k)
    if (k < manager->CartScroll || k > manager->CartScroll + kRows - 1)
      total += int64_t{UnitPrice(manager->Cart[static_cast<size_t>(k)].PointsPrice,
                                 manager->Cart[static_cast<size_t>(k)].Percent)} *
               manager->Quantity[static_cast<size_t>(k)];
  // Summed in 64 bits and clamped to fit the field. Checkout writes the same field with the price
  // of one entry.
  manager->CartTotal = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  const std::string text = std::to_string(manager->CartTotal);
  media::TextWriter.TextOut(at.X + 485 - 8 * static_cast<int32_t>(text.size()), at.Y + 500, 0, kYellow, 0, 96, 16, text,
                            nullptr, 0, 0);
}

}  // namespace shops
