/*
 * Runs the window that trades points for gold, from the rate's arrival to the report of the
 * finished exchange. A received rate opens the window, and each painted frame then recomputes
 * Total from the edit field and Rate. OkClick recomputes it once more, holds it against the gold
 * limit and the point balance, and asks through the talk box; a yes sends the points. The player's
 * gold is changed here only by the receivers, from values the messages carry. Receivers and talk
 * box callbacks reach the window through one global pointer that the constructor sets and the
 * destructor clears.
 */
#include "shops/atm/exchange_form.h"

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/message_groups.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/purse_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/housing_utensils.h"
#include "shops/atm/atm_forms.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

TExchange* g_exchangeForm = nullptr;

// In these scenes FeeApplies answers false whoever owns the house.
constexpr uint16_t kFreeScenes[] = {10005, 10080};

void ChatLine(const std::string& big5) { chat::AddTalkLine(10, big5, 0, 0); }

// An unknown id gives an empty name, so the busy notice then starts with its fixed words.
std::string WorldName(uint32_t id) {
  const actors::TWHumManage* world = actors::WHumManage();
  const actors::TWorldPlayer* p = world ? world->FindPlayer(static_cast<int32_t>(id)) : nullptr;
  return p ? p->Name : std::string();
}

std::string Marked(const std::string& big5) { return "#R#B" + big5 + "/#R/#B"; }

}  // namespace

TExchange* ExchangeForm() { return g_exchangeForm; }

TExchange::TExchange() {
  Name = "TExchange";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Exchange", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 163, 9, 18, 18);
  CancelButton = widgets::PictureButton(this, "Btn_Close_2", 109, 200, 39, 20);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CancelButton}) b->OnClick = [this] { Hide(); };
  OkButton = widgets::PictureButton(this, "Btn_ok_2", 49, 200, 39, 20);
  OkButton->OnClick = [this] { OkClick(); };
  PointsEditor = AmountEditor(this, 65, 106, 80, 20, 4, false, 0, "0");
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    // The mark is a loose file; a second try covers a first that found no room.
    for (int attempt = 0; attempt < 2 && FeePicture < 0; ++attempt) {
      media::LoadPictureFile(*db, "default\\", "Form_headling", 0, 1);
      // A negative index keeps the loop going. If both tries leave it negative, Paint skips the
      // mark and the rest of the window still works.
      FeePicture = db->GetPicIndex("Form_headling");
    }
  }
  g_exchangeForm = this;
}

TExchange::~TExchange() {
  // Only the registered window clears the pointer, so destroying another instance does not unhook
  // it.
  if (g_exchangeForm == this) g_exchangeForm = nullptr;
}

void TExchange::RevOpen(int32_t rate) {
  Rate = rate;
  Show();
}

void TExchange::Hide() {
  widgets::TQo_FixedForm::Hide();
  PointsEditor->SetText("0");
}

bool TExchange::FeeApplies() const {
  const player::TPlayer* me = ShopPlayer();
  if (!me) return false;
  for (uint16_t scene : kFreeScenes)
    if (me->SceneNo == scene) return false;
  return static_cast<uint32_t>(me->Id) != base::Service<seams::HousingUtensils>().HouseOwnerId();
}

// With a rate of 50, 30 points give 1500, less the fee 500; 10 points give 500 - 1000 = -500,
// which OkClick turns down. An empty field returns false and leaves Total as it was. The product
// is taken in 64 bits.
bool TExchange::RecomputeTotal() {
  if (PointsEditor->Text.empty()) return false;
  const int64_t entry = std::max<int64_t>(0, EditorNumber(PointsEditor->Text));
  Total = entry * Rate;
  if (FeeApplies() && Total != 0) Total -= kFee;
  return true;
}

void TExchange::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  DrawNumberText(std::to_string(Rate), at.X + 90, at.Y + 60, 0);
  // An empty field ends the frame here, with the rate drawn but neither the fee mark nor a total.
  if (!RecomputeTotal()) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (FeeApplies() && db && FeePicture >= 0)
    db->DrawClipped(FeePicture, at.X + 99, at.Y + 133, TRect{0, 0, 77, 13}, 1, 0);
  DrawNumberText(std::to_string(Total), at.X + 70, at.Y + 165, 0);
}

// The 1000 is written out in the text, here and in RevMachineFee's chat lines, so a change to kFee
// has to be made there as well.
std::string TExchange::QuestionText(int64_t entry, int64_t total) const {
  std::string text = base::Big5Text("將扣除") + Marked(std::to_string(entry)) + base::Big5Text("點換取") +
                     Marked(std::to_string(total)) + base::Big5Text("的金幣");
  if (FeeApplies()) text += Marked(base::Big5Text("(支付屋主手續費1000)"));
  return text + base::Big5Text("，請問是否確定?");
}

void TExchange::OkClick() {
  const player::TPlayer* me = ShopPlayer();
  if (!me || !RecomputeTotal()) return;
  int64_t entry = std::max<int64_t>(0, EditorNumber(PointsEditor->Text));
  // Lowers the entry instead of refusing it: with 9,999,000 gold carried and a rate of 100, there
  // is room for 999, so the entry becomes 9 points worth 900 and the question goes on with that.
  if (int64_t{me->Gold} + Total > kCarriedMost) {
    Notice("已超過現金上限", 1300);
    // A rate of 0 has nothing to divide by; its total stays 0.
    entry = Rate > 0 ? std::max<int64_t>(0, kCarriedMost - me->Gold) / Rate : 0;
    PointsEditor->SetText(std::to_string(entry));
    Total = entry * Rate;
  }
  // A fee above the entry's worth leaves a total below 0: like an empty
  // entry, it asks and sends nothing.
  if (Total <= 0 || PointsEditor->Text.empty()) return;
  // Tested after the lowering above, so the balance has to cover only the points that are left.
  if (int64_t{me->PointBalance} - entry < 0) return Notice("擁有點數不足", 1000);
  // The callbacks look the window up again when the answer comes. If it has been destroyed
  // meanwhile, they do nothing.
  widgets::TalkBoxes().Ask(
      QuestionText(entry, Total),
      [] {
        if (g_exchangeForm) g_exchangeForm->ConfirmYes();
      },
      [] {
        if (g_exchangeForm) g_exchangeForm->ConfirmNo();
      });
}

// Only the number of points goes out, without the rate or the total. The gold stays unchanged
// until RevDone brings the new amount.
void TExchange::ConfirmYes() {
  const int64_t entry = EditorNumber(PointsEditor->Text);
  if (entry > 0) net::SendMoneyAmount({net::MsgItem, 109, static_cast<int32_t>(entry)});
  PointsEditor->SetText("0");
  Hide();
}

void TExchange::ConfirmNo() {
  PointsEditor->SetText("0");
  Hide();
}

// The message carries the new gold as a whole, which replaces the old value; Gained is used for
// the chat line alone.
void TExchange::RevDone(const net::BodyReader& body) {
  const net::ExchangeDone done = net::ExchangeDone::Decode(body);
  if (player::TPlayer* me = ShopPlayer()) me->Gold = done.Gold;
  ChatLine(base::Big5Text("成功兌換金幣") + std::to_string(done.Gained));
}

// Kinds 3 and 4 are the receiving side of the fee: it goes to the carried gold, or to the ATM
// account when the carried gold is at its limit. The value is optional and replaces the balance
// only when present; the chat line appears either way.
void TExchange::RevMachineFee(const net::BodyReader& body) {
  const net::AtmFeeNotice notice = net::AtmFeeNotice::Decode(body);
  player::TPlayer* me = ShopPlayer();
  switch (notice.Kind) {
    case 1:
      return ChatLine(base::Big5Text("支付提款機手續費1000金"));
    case 2:
      return widgets::NoticeBoxes().ShowText(WorldName(notice.PlayerId) + base::Big5Text("的提款機忙碌中，無法使用"),
                                             1000);
    case 3:
      if (me && notice.Value) me->Gold = *notice.Value;
      return ChatLine(base::Big5Text("收到提款機手續費1000金"));
    case 4:
      if (me && notice.Value) me->AtmGold = *notice.Value;
      return ChatLine(base::Big5Text("因為身上金額己達上限，將提款機的使用費1000轉帳至ATM"));
    case 5:
      return Notice("暫不開放", 1000);
    default:
      return;
  }
}

// The pointer is tested at each message, so registering may come before the window is made; a
// message that finds no window is dropped.
void RegisterExchangeMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 200, [](const net::BodyReader& body) {
    if (g_exchangeForm) g_exchangeForm->RevOpen(net::MoneyAmount::Decode(body).Amount);
  });
  connect.RegisterReceiver(net::MsgItem, 201, [](const net::BodyReader& body) {
    if (g_exchangeForm) g_exchangeForm->RevDone(body);
  });
  connect.RegisterReceiver(net::MsgItem, 202, [](const net::BodyReader& body) {
    if (g_exchangeForm) g_exchangeForm->RevMachineFee(body);
  });
}

}  // namespace shops
