#include "trade/stall_buy_form.h"

#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/shell.h"

namespace trade {
namespace {

TWy_BuyItemStallForm* g_form = nullptr;

}  // namespace

TWy_BuyItemStallForm::TWy_BuyItemStallForm() {
  widgets::SetUpCentredForm(*this, {.Picture = "Form_BuyItemStall_1", .W = kWidth, .H = kHeight});
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 241, 430, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 435, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  g_form = this;
}

TWy_BuyItemStallForm::~TWy_BuyItemStallForm() {
  if (g_form == this) g_form = nullptr;
}

TWy_BuyItemStallForm* BuyItemStallForm() { return g_form; }

void TWy_BuyItemStallForm::Clear() {
  SellerId = 0;
  CardDays = CardPoints = 0;
  CardPrice = 0;
  Rows = {};
  RowCount = 0;
}

void TWy_BuyItemStallForm::Show() {
  Clear();
  widgets::TQo_FixedForm::Show();
}

void TWy_BuyItemStallForm::RevStallGoods(const net::BodyReader& body) {
  const net::StallGoods goods = net::StallGoods::Decode(body);
  Show();
  SellerId = goods.SellerId;
  CardDays = static_cast<uint16_t>(goods.CardDays);
  CardPoints = static_cast<uint16_t>(goods.CardPoints);
  CardPrice = static_cast<int32_t>(goods.CardPrice);
  if (CardPrice != 0) {
    net::StallGoods::Goods card;
    card.Slot = kCardSlot;
    card.ItemId = kCardItem;
    card.Count = 1;
    card.Price = goods.CardPrice;
    Rows[RowCount++] = card;
  }
  for (const net::StallGoods::Goods& g : goods.Offered) {
    if (RowCount == kRows) break;
    Rows[RowCount++] = g;
  }
}

void RegisterStallGoodsMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 33, [](const net::BodyReader& body) {
    if (TWy_BuyItemStallForm* form = BuyItemStallForm()) form->RevStallGoods(body);
  });
}

}  // namespace trade
