/*
 * Runs the bank's deposit, transfer and pick list windows and receives the messages that change
 * the bank balance. A click checks the typed amount against the player's gold and balance and then
 * only sends a request; the balance itself is written by the receivers that RegisterAtmMessages
 * installs. A transfer takes one more step, a yes/no question between OkClick and ConfirmYes. The
 * windows reach each other through three file-wide pointers, which are null while no such form
 * exists and are tested before use.
 */
#include "shops/atm/atm_forms.h"

#include <utility>
#include <vector>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "community/community_calls.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/money_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/guild.h"
#include "shops/atm/exchange_form.h"
#include "shops/shop_context.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/text/message_markup.h"

namespace shops {
namespace {

TATMDepositForm* g_deposit = nullptr;
TATMTransferForm* g_transfer = nullptr;
TATMSubForm* g_list = nullptr;

constexpr const char* kOffline = "查無此人或對方不在線上，無法轉帳";

// Strips spaces only, not tabs. " 12 " gives "12", and a text of nothing but spaces gives an empty
// string.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The amount of an editor, or the notice that refuses it (1300 ms); 0 refused.
int64_t TypedAmount(const widgets::TQo_Editor& editor) {
  const std::string text = Trimmed(editor.Text);
  if (text.empty()) {
    Notice("金額不可為空白", 1300);
    return 0;
  }
  const int64_t n = EditorNumber(text);
  // A negative number is refused with the same notice as zero, so callers get either a positive
  // amount or 0.
  if (n <= 0) {
    Notice("金額不可為零", 1300);
    return 0;
  }
  return n;
}

void Closer(widgets::TQo_FixedButton* b, widgets::TQo_GrBasic* form) {
  b->SoundOnRelease = 1;
  b->OnClick = [form] { form->Hide(); };
}

// Null stands both for a world that does not exist yet and for a name it does not know; callers
// show the same notice for either.
const actors::TWorldPlayer* OnlinePlayer(const std::string& name) {
  actors::TWHumManage* world = actors::WHumManage();
  return world ? world->FindPlayerByName(name) : nullptr;
}

}  // namespace

// The balance is handed out unsigned, and callers widen it to 64 bits before they add or compare,
// so the arithmetic cannot wrap. Without a player it is 0.
uint32_t AtmBalanceOf() {
  const player::TPlayer* me = ShopPlayer();
  return me ? static_cast<uint32_t>(me->AtmGold) : 0;
}

TATMDepositForm* AtmDepositForm() { return g_deposit; }
TATMTransferForm* AtmTransferForm() { return g_transfer; }
TATMSubForm* AtmSubForm() { return g_list; }

// ---- deposit and withdrawal

TATMDepositForm::TATMDepositForm() {
  Name = "TATMDepositForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_ATM_Deposit", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 330, 24, 18, 18);
  CloseButton = widgets::PictureButton(this, "btn_close_1", 161, 138, 56, 20);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) Closer(b, this);
  WithdrawEditor = shops::AmountEditor(this, 93, 100, 80, 20, 7, false, 0, "0");
  DepositEditor = shops::AmountEditor(this, 270, 100, 80, 20, 7, false, 0, "0");
  // The balance is drawn on the left and the carried gold on the right, so the right arrow
  // withdraws and the left arrow deposits. Each amount is typed below the sum it is taken from.
  WithdrawButton = widgets::PictureButton(this, "Btn_ArrowR_5", 180, 95, 17, 17);
  WithdrawButton->SetHint(base::Big5Text("領出"));
  WithdrawButton->OnClick = [this] { WithdrawClick(); };
  DepositButton = widgets::PictureButton(this, "Btn_ArrowL_5", 180, 62, 17, 17);
  DepositButton->SetHint(base::Big5Text("存入"));
  DepositButton->OnClick = [this] { DepositClick(); };
  g_deposit = this;
}

TATMDepositForm::~TATMDepositForm() {
  // The pointer is cleared only if it still names this form, so destroying an older form leaves a
  // newer one reachable.
  if (g_deposit == this) g_deposit = nullptr;
}

void TATMDepositForm::Show() {
  widgets::TQo_FixedForm::Show();
  // Both amounts go back to 0, so a number from the last visit cannot be sent by a stray click.
  WithdrawEditor->SetText("0");
  DepositEditor->SetText("0");
}

void TATMDepositForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  ReleaseEventStep();
}

void TATMDepositForm::DepositClick() {
  const player::TPlayer* me = ShopPlayer();
  const int64_t amount = TypedAmount(*DepositEditor);
  if (!me || amount == 0) return;
  // Stored before the limits are tested, so Amount may hold a refused number. The tests below use
  // the 64-bit value, not this narrowed copy.
  Amount = static_cast<int32_t>(amount);
  if (int64_t{me->Gold} - amount < 0) return Notice("金額不足", 1300);
  // Reaching the cap exactly is allowed. With the four hundred million of the notice and
  // 399,999,000 already banked, 1,000 more passes and 1,001 is refused.
  if (int64_t{AtmBalanceOf()} + amount > kAtmMost) return Notice("已超過ATM的存款上限四億", 1300);
  // Nothing is booked here; the shown balance stays as it is until a receiver changes it.
  // Sub-number 3 deposits and 4 withdraws.
  net::SendMoneyAmount({net::MsgAtm, 3, Amount});
}

// The mirror of DepositClick: the bank balance must cover the amount, and the carried gold has its
// own cap.
void TATMDepositForm::WithdrawClick() {
  const player::TPlayer* me = ShopPlayer();
  const int64_t amount = TypedAmount(*WithdrawEditor);
  if (!me || amount == 0) return;
  Amount = static_cast<int32_t>(amount);
  if (int64_t{AtmBalanceOf()} < amount) return Notice("金額不足", 1300);
  if (int64_t{me->Gold} + amount > kCarriedMost) return Notice("已超過現金上限", 1300);
  net::SendMoneyAmount({net::MsgAtm, 4, Amount});
}

void TATMDepositForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  const player::TPlayer* me = ShopPlayer();
  // Both sums are read on each paint, so a balance set by a receiver appears without the form
  // being told.
  DrawNumberText(std::to_string(AtmBalanceOf()), at.X + 95, at.Y + 68, 0xFFFFFF);
  DrawNumberText(std::to_string(me ? me->Gold : 0), at.X + 270, at.Y + 68, 0xFFFFFF);
}

// ---- transfer

TATMTransferForm::TATMTransferForm() {
  Name = "TATMTransferForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_ATM_Transfer", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 200, 24, 18, 18);
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_1", 134, 227, 56, 20);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CancelButton}) Closer(b, this);
  ListButton = widgets::PictureButton(this, "Btn_List", 186, 150, 42, 20);
  ListButton->OnClick = [this] { ListClick(); };
  OkButton = widgets::PictureButton(this, "btn_ok_1", 58, 227, 56, 20);
  OkButton->OnClick = [this] { OkClick(); };
  NameEditor = new widgets::TQo_Editor(this);
  NameEditor->SetPicture("Panel26", 65, 150, 115, 20, 1, 0, 0, 104, 14);
  NameEditor->SetBorders(1, 1, 1, 1);
  NameEditor->Color = 0xFFFFFF;
  NameEditor->AllowPaste = 1;
  NameEditor->SetMaxLength(14);
  NameEditor->Relayout();
  // The qualifier is needed: inside this class the member AmountEditor hides the function of the
  // same name.
  AmountEditor = shops::AmountEditor(this, 63, 170, 135, 44, 9, false, 0, "0");
  g_transfer = this;
}

TATMTransferForm::~TATMTransferForm() {
  if (g_transfer == this) g_transfer = nullptr;
}

void TATMTransferForm::Show() {
  widgets::TQo_FixedForm::Show();
  NameEditor->SetText("");
  AmountEditor->SetText("0");
}

void TATMTransferForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  ReleaseEventStep();
  // The pick list only serves to fill this form's name box, so it closes along with it.
  if (g_list) g_list->Hide();
}

void TATMTransferForm::ListClick() {
  if (g_list) g_list->Show();
}

void TATMTransferForm::OkClick() {
  const int64_t amount = TypedAmount(*AmountEditor);
  if (amount == 0) return;
  // Clamped rather than cut: 3,000,000,000 becomes 2,147,483,647 instead of turning negative. The
  // balance test below still uses the full amount.
  Amount = static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX));
  if (int64_t{AtmBalanceOf()} < amount) return Notice("金額不足", 1300);
  const actors::TWorldPlayer* target = OnlinePlayer(NameEditor->Text);
  if (!target) return Notice(kOffline, 2000);
  // The request is fixed now, with the player's id in it, so a yes sends what the question named
  // even if the editors change meanwhile.
  TransferBody = net::PayloadOf(net::AtmTransferRequest{static_cast<uint32_t>(target->Id), Amount}.Encode());
  // The question is read as markup, so the player's name is escaped to show as plain text.
  const std::string question = base::Big5Text("你要將金額") + std::to_string(Amount) + base::Big5Text("轉入") +
                               widgets::EscapeMarkup(target->Name) + base::Big5Text("的帳戶中嗎?");
  // The callbacks capture nothing and look the form up again, because it may be gone by the time
  // the box is answered.
  widgets::TalkBoxes().Ask(
      question,
      [] {
        if (g_transfer) g_transfer->ConfirmYes();
      },
      [] {
        if (g_transfer) g_transfer->ConfirmNo();
      });
}

void TATMTransferForm::ConfirmYes() {
  // A request is two 32-bit fields, the id and the amount, so 8 bytes. Any other size, such as the
  // empty body before a first OkClick, sends nothing.
  if (TransferBody.size() != 8) return;
  // TransferBody holds the payload alone, while Decode reads a whole body, so group and sub-number
  // are put back in front first.
  const std::string whole = net::HandedBody{net::MsgAtm, 5, TransferBody}.Encode();
  net::SendAtmTransferRequest(net::AtmTransferRequest::Decode(net::BodyReader(std::string_view(whole))));
  Hide();
}

void TATMTransferForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  DrawNumberText(std::to_string(AtmBalanceOf()), at.X + 66, at.Y + 85, 0xFFFFFF);
}

// ---- pick list

TATMSubForm::TATMSubForm() {
  Name = "TATMSubForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_ATM_List", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  // The tag doubles as the index into CheckButtons and Checked, which leaves slot 0 unused: 1 is
  // friends, 2 is guild members. Both boxes are made with the checked picture, so both Checked
  // entries must start non-zero to match.
  for (int32_t tag : {1, 2}) {
    widgets::TQo_FixedButton* box = widgets::PictureButton(this, "btn_Check_1", tag == 1 ? 18 : 74, 46, 16, 16);
    box->Tag = tag;
    box->OnClickTag = [this](int32_t t) { CheckClick(t); };
    CheckButtons[static_cast<size_t>(tag)] = box;
  }
  NameList = new widgets::TQo_SelectText(this);
  NameList->Name = "TransferList";
  NameList->SetBounds(22, 72, 163, 210);
  NameList->SetRowHeight(26);
  NameList->Color = 0xFFFFFF;
  NameList->OnClickItem = [this](int32_t row) { PickName(row); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 190, 85, 17, 179, 1, 0, 0, 17, 182);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 9, 21);
  ScrollBar->SetCapSizes(7, 10);
  ScrollBar->SetVertical(1);
  NameList->SetScrollBar(ScrollBar);
  widgets::TQo_FixedButton* up = widgets::PictureButton(this, "Btn_ArrowUp_1", 190, 68, 17, 17);
  up->OnClick = [this] { NameList->ScrollUp(); };
  widgets::TQo_FixedButton* down = widgets::PictureButton(this, "Btn_ArrowDn_1", 190, 264, 17, 17);
  down->OnClick = [this] { NameList->ScrollDown(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 178, 26, 18, 18);
  CloseButton->SetHint("[ESC]");
  Closer(CloseButton, this);
  g_list = this;
}

TATMSubForm::~TATMSubForm() {
  if (g_list == this) g_list = nullptr;
}

void TATMSubForm::Show() {
  widgets::TQo_FixedForm::Show();
  // Filled on each showing, so friends and guild members are current when the list opens.
  FillList();
}

void TATMSubForm::CheckClick(int32_t tag) {
  if (tag != 1 && tag != 2) return;
  uint8_t& on = Checked[static_cast<size_t>(tag)];
  on = on ? 0 : 1;
  widgets::TQo_FixedButton* box = CheckButtons[static_cast<size_t>(tag)];
  // SetPicture also takes the position, so the box's own X and Y are passed back to keep it in
  // place.
  box->SetPicture(on ? "btn_Check_1" : "btn_UnCheck_1", box->X, box->Y, 16, 16, 1, 0, 0, 16, 16);
  FillList();
}

void TATMSubForm::FillList() {
  NameList->Clear();
  const auto add = [this](const std::string& name) {
    // A friend who is also in the guild is listed once, at the place among the friends.
    if (NameList->IndexOf(name) < 0) NameList->AddLine(name);
  };
  if (Checked[1]) {
    for (const std::string& name : community::FriendNames()) add(name);
  }
  if (Checked[2]) {
    const player::TPlayer* me = ShopPlayer();
    // Without a player this is 0, an id the loop skips anyway. The player's own name is left out,
    // being no target for a transfer.
    const uint32_t own = me ? static_cast<uint32_t>(me->Id) : 0;
    for (const auto& [id, name] : base::Service<seams::Guild>().MemberNames())
      if (id != 0 && id != own) add(name);
  }
}

void TATMSubForm::PickName(int32_t row) {
  if (row < 0 || row >= NameList->Count()) return;
  std::string name;
  NameList->GetItem(row, name);
  // The list also holds people who are offline, so presence is tested when a name is picked. A
  // refused pick leaves the list open for another try.
  if (!OnlinePlayer(name)) return Notice(kOffline, 1500);
  if (g_transfer) g_transfer->NameEditor->SetText(name);
  Hide();
}

// Hides whichever bank window is open, then acts on the choice: 0 shows deposit, 1 shows transfer,
// and 2 only sends a request and shows nothing itself. Any other index just closes the windows.
void AtmChoice(int32_t index) {
  for (widgets::TQo_GrBasic* w :
       {static_cast<widgets::TQo_GrBasic*>(g_deposit), static_cast<widgets::TQo_GrBasic*>(g_transfer),
        static_cast<widgets::TQo_GrBasic*>(ExchangeForm())})
    if (w && w->Visible) w->Hide();
  if (index == 0 && g_deposit) g_deposit->Show();
  if (index == 1 && g_transfer) g_transfer->Show();
  if (index == 2) net::FConnect().SendMsg(net::MsgUtensil, 60, 0);
}

// 26/8 and 26/9: the balance moved by a transfer, with its chat line.
void RevAtmTransfer(const net::BodyReader& body) {
  const net::AtmTransfer moved = net::AtmTransfer::Decode(body);
  player::TPlayer* me = ShopPlayer();
  if (!me) return;
  // The balance is changed before the other player is looked up, so a transfer with someone
  // unknown here still counts and only its chat line is dropped.
  me->AtmGold = static_cast<int32_t>(moved.Applied(static_cast<uint32_t>(me->AtmGold)));
  const actors::TWHumManage* world = actors::WHumManage();
  const actors::TWorldPlayer* other =
      world && moved.OtherId != 0 ? world->FindPlayer(static_cast<int32_t>(moved.OtherId)) : nullptr;
  // Only a transfer with a known player in the world is told in the chat.
  if (!other) return;
  const std::string& name = other->Name;
  const std::string amount = std::to_string(moved.Amount);
  const std::string line =
      moved.Sub == 8 ? base::Big5Text("已收到") + name + base::Big5Text("轉入金額") + amount
                     : base::Big5Text("已將金額") + amount + base::Big5Text("轉入") + name + base::Big5Text("帳戶中");
  chat::AddTalkLine(10, line, 0, 255);
}

void RegisterAtmMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgMoney, 8, RevAtmTransfer);
  connect.RegisterReceiver(net::MsgMoney, 9, RevAtmTransfer);
  // This message carries the balance itself and replaces the old value, where 8 and 9 adjust it.
  // It is ignored while there is no player.
  connect.RegisterReceiver(net::MsgMoney, 10, [](const net::BodyReader& body) {
    if (player::TPlayer* me = ShopPlayer()) me->AtmGold = static_cast<int32_t>(net::AtmBalance(body));
  });
  connect.RegisterReceiver(net::MsgItem, 165, [](const net::BodyReader& body) {
    // Value 1 opens deposit and 2 opens transfer; others open nothing. Unlike AtmChoice, this does
    // not hide a window that is already open.
    const uint8_t which = body.U8(2);
    if (which == 1 && g_deposit) g_deposit->Show();
    if (which == 2 && g_transfer) g_transfer->Show();
  });
}

}  // namespace shops
