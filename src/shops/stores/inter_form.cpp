/*
 * Handles the buttons of three cooperating windows and turns a chosen goods row and a quantity
 * into purchase records. The windows reach each other through the file's pointers, which the
 * constructors set and the destructors clear, so each use tests for null. The interaction window
 * owns the state the others depend on: the quantity dialog takes its chosen row, and the receiver
 * dialog takes its row, quantity and BuyArmed flag. A purchase ends in SendOwnPurchase, which
 * drops a row or quantity out of range.
 */
#include "shops/stores/inter_form.h"

#include <algorithm>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_box.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

TInterForm* g_inter = nullptr;
TThingBuyQForm* g_buyQ = nullptr;
TVH_SendLoverForm* g_lover = nullptr;

constexpr uint16_t kGiftPlace = 12911, kGiftStep = 6;

// Places whose step gives the list's pick no purchase.
bool PickRefused(uint16_t place, uint16_t word) {
  return (place == 12001 && word == 22) || (place == 12061 && word == 5);
}

}  // namespace

TInterForm* InterForm() { return g_inter; }
TThingBuyQForm* ThingBuyQForm() { return g_buyQ; }
TVH_SendLoverForm* SendLoverForm() { return g_lover; }

void SendOwnPurchase(int32_t row, int32_t quantity) {
  // The row travels in one byte and 0 stands for no choice, hence 1 to 255.
  if (row < 1 || row > 255 || quantity < 1 || quantity > kMostPurchase) return;
  // The store's records count in bytes: a larger quantity takes several.
  constexpr int32_t kMostPerRecord = 255;
  // Rounds up: 600 pieces take (600 + 254) / 255 = 3 records of 255, 255 and 90. The largest
  // purchase, 1250, takes 5, so the count fits the leading byte.
  const int32_t records = (quantity + kMostPerRecord - 1) / kMostPerRecord;
  std::string list(1, static_cast<char>(records));
  for (int32_t left = quantity; left > 0; left -= kMostPerRecord) {
    list += static_cast<char>(row);
    list += static_cast<char>(std::min(left, kMostPerRecord));
  }
  net::SendShopPurchase(list);
}

// ---- the interaction window

TInterForm::TInterForm() {
  Name = "TInterForm";
  widgets::SetUpCentredForm(*this, {.Picture = "form_BuyQ_Npc", .W = kWidth, .H = kHeight});
  EscClosable = 0;  // it answers the step only through its own buttons
  for (int32_t k = 0; k < kAnswers; ++k) {
    auto* b = new widgets::TQo_Button(this);
    // Two rows of five: k = 7 lands in the third column of the lower row, at x 150 and y 170.
    b->SetPicture("btn_module_1", 10 + 70 * (k % 5), k < 5 ? 130 : 170, 70, 25, 1, 0, 0, 70, 25);
    b->SetColor(kWhite);
    b->SetCaption("B" + std::to_string(k));
    b->Visible = 0;
    b->OnClick = [this, k] { AnswerClick(k); };
    Answers[static_cast<size_t>(k)] = b;
  }
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 353, 206, 70, 25);
  CloseButton->Visible = 0;
  CloseButton->SetHint("[ESC]");
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 429, 5, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { CloseClick(); };
  }
  Goods = new widgets::TVH_BiImgList(this);
  Goods->SetBounds(0, 0, 0, 0);
  Goods->Color = kWhite;
  Goods->HighlightColour = 0x2E32FF;
  Goods->ChosenColour = 0xFFFF00;
  Goods->SetIconLayout(0, 0, 50);
  // The row handed over is ignored, because PickRow reads the list's own chosen index.
  Goods->OnDblClickItem = [this](int32_t) { PickRow(); };
  Scroll = new widgets::TQo_ScrollButton(this);
  Scroll->SetThumbPicture("bar_H3", 0, 0, 0, 0);
  Scroll->SetFillPicture("rail_H3", 0, 0, 0, 0);
  Scroll->SetCapSizes(16, 20);
  BuyButton = widgets::PictureButton(this, "btn_Buy", 151, 206, 34, 25);
  BuyButton->SetHint(base::Big5Text("買"));
  BuyButton->OnClick = [this] { BuyClick(); };
  QuantityBox = std::make_unique<TQuantityBox>(this, 72, 210, 55, 207, 4, [] { return kMostPurchase; });
  g_inter = this;
}

TInterForm::~TInterForm() {
  // The pointer is cleared only while it still names this window, so destroying an older one does
  // not lose a newer one.
  if (g_inter == this) g_inter = nullptr;
}

// Without events no answer is sent, yet the window still hides. Hide is the override below, so the
// held NPCs are released on this path as well.
void TInterForm::AnswerClick(int32_t k) {
  if (events::EventsMade()) {
    net::SendStoreRequest(static_cast<uint8_t>(20 + k));
    events::ClearWaitingWindow();
  }
  Hide();
}

// Answers the step as closed instead of with a button code, then resets what a purchase depends
// on. With BuyArmed at 0, BuyClick, PickRow and the receiver dialog's OkClick do nothing until it
// is set again.
void TInterForm::CloseClick() {
  AnswerStepClosed();
  Hide();
  if (g_lover) g_lover->Hide();
  if (g_buyQ && g_buyQ->Visible) {
    g_buyQ->Hide();
    g_buyQ->BuyQuantity = 0;
  }
  BuyQuantity = 0;
  Goods->ClearChosen();
  BuyArmed = 0;
}

void TInterForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  events::ReleaseHeldNpcs();
  QuantityBox->Reset();
}

// The list counts from 0 and the purchase records from 1, so index 0 gives row 1 and a negative
// index gives 0, which SendOwnPurchase rejects.
int32_t TInterForm::ChosenRow() const { return Goods->ChosenIndex >= 0 ? Goods->ChosenIndex + 1 : 0; }

void TInterForm::BuyClick() {
  if (!BuyArmed) return;
  // At the gift step nothing is sent from here; the receiver dialog opens and its OkClick sends
  // the purchase.
  if (Place == kGiftPlace && StepWord == kGiftStep) {
    if (g_lover) g_lover->Show();
    return;
  }
  // The box gives 0 for text outside 1 to 1250, so the cast loses nothing and a bad amount sends
  // nothing.
  BuyQuantity = static_cast<uint16_t>(Quantity());
  if (BuyQuantity != 0) SendOwnPurchase(ChosenRow(), BuyQuantity);
}

// A double-click buys one piece whatever the quantity box says. Unlike BuyClick it never opens the
// receiver dialog.
void TInterForm::PickRow() {
  if (!BuyArmed || PickRefused(Place, StepWord)) return;
  BuyQuantity = 1;
  SendOwnPurchase(ChosenRow(), BuyQuantity);
}

// ---- the buy-quantity dialog

TThingBuyQForm::TThingBuyQForm() {
  Name = "TThingBuyQForm";
  widgets::SetUpCentredForm(*this, {.Picture = "form_BuyQuant_Npc", .W = kWidth, .H = kHeight});
  EscClosable = 0;
  QuantityBox = std::make_unique<TQuantityBox>(this, 70, 30, 53, 27, 4, [] { return kMostPurchase; });
  BuyButton = widgets::PictureButton(this, "btn_Buy", 149, 26, 34, 25);
  BuyButton->OnClick = [this] { BuyClick(); };
  g_buyQ = this;
}

TThingBuyQForm::~TThingBuyQForm() {
  if (g_buyQ == this) g_buyQ = nullptr;
}

void TThingBuyQForm::BuyClick() {
  // The amount comes from this dialog's own box, while the row comes from the interaction window,
  // so without that window nothing is sent.
  BuyQuantity = static_cast<uint16_t>(QuantityBox->Value());
  if (BuyQuantity != 0 && g_inter) SendOwnPurchase(g_inter->ChosenRow(), BuyQuantity);
}

void TThingBuyQForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  QuantityBox->Reset();
}

// ---- the gift's receiver

TVH_SendLoverForm::TVH_SendLoverForm() {
  Name = "TVH_SendLoverForm";
  SetPicture("form_module", 0, 0, kWidth, kHeight, 1, 0, 0, 200, 180);
  SetBorders(64, 38, 14, 44);
  const TPoint at = widgets::CentredOnScreen(200, kHeight);
  SetPos(at.X, at.Y);
  Visible = 0;
  NameEditor = new widgets::TQo_Editor(this);
  NameEditor->SetPicture("editorBG", 60, 60, 120, 22, 1, 0, 0, 50, 20);
  NameEditor->SetColor(kWhite);
  NameEditor->SetMaxLength(14);
  NameEditor->Relayout();
  OkButton = widgets::PictureButton(this, "btn_ok_1", 40, 93, 70, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = widgets::PictureButton(this, "btn_cancel", 130, 93, 70, 25);
  CancelButton->SetHint("[ESC]");
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 216, 5, 17, 17);
  for (widgets::TQo_FixedButton* b : {CancelButton, CloseSmallButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { CloseClick(); };
  }
  g_lover = this;
}

TVH_SendLoverForm::~TVH_SendLoverForm() {
  if (g_lover == this) g_lover = nullptr;
}

void TVH_SendLoverForm::OkClick() {
  if (!g_inter || !g_inter->BuyArmed) return;
  // Cleared first, so a failed lookup does not leave the previous receiver behind.
  RecipientId = 0;
  const player::TPlayer* me = ShopPlayer();
  // The player's own name is compared first; the world's list is searched only for other names.
  if (me && NameEditor->Text == me->Name) {
    RecipientId = static_cast<uint32_t>(me->Id);
  } else {
    const actors::TWHumManage* world = actors::WHumManage();
    const actors::TWorldPlayer* found = world ? world->FindPlayerByName(NameEditor->Text) : nullptr;
    // The dialog stays open after this notice, so another name can be typed.
    if (!found) return Notice("對方不在線上", 2000);
    RecipientId = static_cast<uint32_t>(found->Id);
  }
  if (RecipientId == 0) return;
  // The receiver goes out ahead of the purchase it belongs to.
  net::SendTradePlayer({.Sub = 31, .PlayerId = RecipientId});
  g_inter->BuyQuantity = static_cast<uint16_t>(g_inter->Quantity());
  if (g_inter->BuyQuantity == 0) return;
  SendOwnPurchase(g_inter->ChosenRow(), g_inter->BuyQuantity);
  Hide();
}

void TVH_SendLoverForm::Paint() {
  widgets::TQo_Form::Paint();
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    // The icon is looked up by name at each paint; a negative index means it was not found and is
    // not drawn.
    const int32_t icon = db->GetPicIndex("icon_LoverName");
    const TPoint at = GetScreenPos();
    if (icon >= 0) db->Draw(icon, at.X + 30, at.Y + 40, 1, 0);
  }
}

}  // namespace shops
