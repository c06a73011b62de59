/*
 * Keeps the bank window and turns its two arrow buttons into amount requests. A click checks the
 * player's gold, parses the editor, raises a pending flag and sends kind 1 to withdraw or 2 to
 * deposit; the receivers registered at the end lower that flag when the answer comes. No gold is
 * moved here: the window changes neither of the player's amounts. Paint draws texts cached by
 * RefreshAmounts, so whoever changes the gold has to call that again for the window to follow.
 */
#include "shops/deposits/money_account_form.h"

#include "base/big5_text.h"
#include "net/message_groups.h"
#include "net/messages/trade/money_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "shops/shop_context.h"

namespace shops {
namespace {

TMoneyAccountForm* g_moneyAccountForm = nullptr;

widgets::TQo_FixedButton* HiddenArrow(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y) {
  widgets::TQo_FixedButton* arrow = widgets::PictureButton(parent, picture, x, y, 9, 10);
  arrow->Visible = 0;
  return arrow;
}

}  // namespace

TMoneyAccountForm* MoneyAccountForm() { return g_moneyAccountForm; }

TMoneyAccountForm::TMoneyAccountForm() {
  Name = "TMoneyAccountForm";
  const TPoint centre = widgets::CentredOnScreen(kWidth, 133);
  widgets::SetUpForm(*this, {.Picture = "Form_BankMoney_1", .W = kWidth, .H = kHeight, .WholeRectangle = true}, centre);
  EscClosable = 0;
  WithdrawEditor = AmountEditor(this, 70, 105, 80, 13, 7, true, 0xFFFFFF, "0");
  WithdrawButton = widgets::PictureButton(this, "Btn_ArrowR_11", 183, 94, 17, 17);
  WithdrawButton->SetHint(base::Big5Text("領出"));
  HiddenArrow(this, "arrow_up1", 39, 101);
  HiddenArrow(this, "arrow_dw1", 39, 115);
  DepositEditor = AmountEditor(this, 271, 105, 80, 13, 7, true, 0xFFFFFF, "0");
  DepositButton = widgets::PictureButton(this, "Btn_ArrowL_11", 183, 70, 17, 17);
  DepositButton->SetHint(base::Big5Text("存入"));
  HiddenArrow(this, "arrow_up1", 239, 100);
  HiddenArrow(this, "arrow_dw1", 239, 114);
  WithdrawButton->OnClick = [this] { WithdrawClick(); };
  DepositButton->OnClick = [this] { DepositClick(); };
  CloseButton = widgets::PictureButton(this, "btn_close_1", 148, 144, 88, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 356, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { CloseClick(); };
  }
  RefreshAmounts();
  g_moneyAccountForm = this;
}

// The test lets a newer window that has already taken over the pointer keep it when an older one
// is destroyed.
TMoneyAccountForm::~TMoneyAccountForm() {
  if (g_moneyAccountForm == this) g_moneyAccountForm = nullptr;
}

void TMoneyAccountForm::ClearAmounts() {
  WithdrawEditor->SetText("0");
  DepositEditor->SetText("0");
}

// Both editors go back to "0", but the pending flags stay as they are: an answer still on its way
// lowers them while the window is hidden.
void TMoneyAccountForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  ClearAmounts();
}

// Hide alone does not release the script step; the two close buttons do so through this method.
void TMoneyAccountForm::CloseClick() {
  Hide();
  ReleaseEventStep();
}

// 1234 becomes three spaces and "1234"; the eight digits of 12345678 are kept uncut.
std::string TMoneyAccountForm::AmountText(int32_t value) {
  std::string text = std::to_string(value);
  if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
  return text;
}

void TMoneyAccountForm::RefreshAmounts() {
  const player::TPlayer* me = ShopPlayer();
  if (!me) return;
  BankText = AmountText(me->BankGold);
  GoldText = AmountText(me->Gold);
}

void TMoneyAccountForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  DrawNumberText(BankText, at.X + 80, at.Y + 70, 0xFFFFFF, 2);
  DrawNumberText(GoldText, at.X + 280, at.Y + 70, 0xFFFFFF, 2);
}

// The range is checked in 64 bits before narrowing, so a number too large for int32_t gives 0 and
// not a wrapped amount.
int32_t TMoneyAccountForm::ParseAmount(const std::string& text) {
  const int64_t n = EditorNumber(text);
  return n <= 0 || n > kMostGold ? 0 : static_cast<int32_t>(n);
}

void TMoneyAccountForm::WithdrawClick() {
  const player::TPlayer* me = ShopPlayer();
  // Carried gold already at 9,999,999 ends the click without a notice, as does a request still
  // waiting in either direction.
  if (!me || WithdrawPending || DepositPending || me->Gold > kMostGold - 1) return;
  PendingAmount = ParseAmount(WithdrawEditor->Text);
  // An amount parsed as 0 passes this test and ends silently at the next one; the notice is for
  // real amounts above the balance.
  if (me->BankGold < PendingAmount) return Notice("你戶頭裡沒有這麼多的錢，無法提領", 2000);
  if (PendingAmount <= 0) return;
  WithdrawPending = 1;
  net::SendMoneyAmount({net::MsgAtm, 1, PendingAmount});
}

void TMoneyAccountForm::DepositClick() {
  const player::TPlayer* me = ShopPlayer();
  if (!me || WithdrawPending || DepositPending || me->BankGold > kMostGold - 1) return;
  PendingAmount = ParseAmount(DepositEditor->Text);
  if (me->Gold < PendingAmount) return Notice("你沒有這麼多的現金在身上，無法存放", 2000);
  if (PendingAmount <= 0) return;
  // Raised before sending; both click handlers test both flags, so nothing more goes out until
  // answer 8 lowers this one.
  DepositPending = 1;
  net::SendMoneyAmount({net::MsgAtm, 2, PendingAmount});
}

// The receivers capture nothing and go through the global pointer, so a message that arrives while
// no window exists is ignored.
void RegisterBankMoneyMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgAtm, 5, [](const net::BodyReader&) {
    if (g_moneyAccountForm) g_moneyAccountForm->Show();
  });
  connect.RegisterReceiver(net::MsgAtm, 7, [](const net::BodyReader&) {
    if (g_moneyAccountForm) g_moneyAccountForm->WithdrawPending = 0;
  });
  connect.RegisterReceiver(net::MsgAtm, 8, [](const net::BodyReader&) {
    if (g_moneyAccountForm) g_moneyAccountForm->DepositPending = 0;
  });
}

}  // namespace shops
