/*
 * Moves silver coins between the bag and a store, through a shared window whose two subclasses
 * supply the store's content, limit and requests. Open notes in StoreRef which store is meant and
 * shows the window. Each frame then reads both counts afresh from the player's record and brings
 * every editable amount into line with its slider. A transfer click checks the amount and sends a
 * request but moves no coins itself, so the counts change only when the player's record does.
 */
#include "shops/atm/silver_coin_forms.h"

#include <algorithm>

#include "base/big5_text.h"
#include "items/slots/equip_image.h"
#include "items/windows/item_grid_form.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/trade/purse_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "shops/shop_context.h"
#include "shops/stores/npc_store_form.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

TPiggyForm* g_piggy = nullptr;
TPurseForm* g_purse = nullptr;

// Serves both as the coins one cell holds and as the number of the last bag cell, here and in
// TPurseForm::StoreContent. Changing it for one use changes the other.
constexpr int32_t kCellMost = 50;
constexpr const char* kNoRoom = "身上空間不足，無法提領銀幣";
constexpr const char* kShortCoins = "存入的銀幣數量不足";

// Read-only because RefreshAmounts overwrites the text at each frame.
widgets::TQo_Editor* ShownAmount(widgets::TQo_GrBasic* parent, int32_t x) {
  widgets::TQo_Editor* editor = AmountEditor(parent, x, 89, 60, 20, 6, true, 0xFFFFFF, "0");
  editor->ReadOnly = 1;
  return editor;
}

widgets::TQo_ScrollButton* Slider(widgets::TQo_GrBasic* parent, int32_t x) {
  auto* slider = new widgets::TQo_ScrollButton(parent);
  slider->SetVertical(0);
  slider->SetPos(x, 154);
  slider->SetSize(96, 4);
  slider->SetFillPicture("rail_w4", 0, 0, 143, 4);
  slider->SetThumbPicture("bar_w3", 0, 0, 130, 12);
  slider->SetCapSizes(10, 12);
  return slider;
}

void DrawIcon(uint16_t item, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t icon = ShopCatalog().Icon(item, true);
  if (db && icon >= 0) db->DrawClipped(icon, x, y, TRect{0, 0, 31, 31}, 1, 0);
}

}  // namespace

// Two empty cells and one with 30 coins give 50 + 50 + 20 = 120. Cells of other items add nothing,
// and cell 0 is not looked at. A cell with a count of 0 is taken as empty even if an item id is
// left in it, and a count above 50 adds 0 rather than reducing the room.
int32_t SilverRoom() {
  const player::TPlayer* me = ShopPlayer();
  if (!me) return 0;
  int32_t room = 0;
  for (int32_t n = 1; n <= kCellMost; ++n) {
    const actors::TThing& cell = me->Bag[static_cast<size_t>(n)];
    if (cell.ItemId == 0 || cell.Count == 0)
      room += kCellMost;
    else if (cell.ItemId == kMoneyItem)
      room += std::max(0, kCellMost - cell.Count);
  }
  return room;
}

TSilverCoinForm::TSilverCoinForm(const char* name, const char* skin, uint16_t storeItem) : StoreItem(storeItem) {
  Name = name;
  widgets::SetUpCentredForm(*this, {.Picture = skin, .W = kWidth, .H = kHeight, .WholeRectangle = true});
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 337, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 138, 187, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) b->OnClick = [this] { Hide(); };
  StoreAmount = ShownAmount(this, 106);
  BagAmount = ShownAmount(this, 266);
  WithdrawEditor = AmountEditor(this, 105, 121, 60, 20, 6, true, 0xFFFFFF, "0");
  DepositEditor = AmountEditor(this, 265, 121, 60, 20, 6, true, 0xFFFFFF, "0");
  WithdrawSlider = Slider(this, 56);
  DepositSlider = Slider(this, 218);
  // The click is a pointer to a member of the base class, and calling it still dispatches
  // virtually. That is why DepositClick and WithdrawClick, pure in the base, can be wired here and
  // run the subclass's version.
  const auto button = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h, auto click) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, picture, x, y, w, h);
    b->OnClick = [this, click] { (this->*click)(); };
    return b;
  };
  button("btn_Dec_1", 41, 145, 13, 23, &TSilverCoinForm::WithdrawMinus);
  button("btn_Add_1", 154, 145, 13, 23, &TSilverCoinForm::WithdrawPlus);
  button("btn_Dec_1", 203, 145, 13, 23, &TSilverCoinForm::DepositMinus);
  button("btn_Add_1", 316, 145, 13, 23, &TSilverCoinForm::DepositPlus);
  DepositButton = button("btn_ToBank", 165, 115, 32, 19, &TSilverCoinForm::DepositClick);
  DepositButton->SetHint(base::Big5Text("存入"));
  WithdrawButton = button("btn_ToPlayer", 165, 133, 32, 19, &TSilverCoinForm::WithdrawClick);
  WithdrawButton->SetHint(base::Big5Text("提領"));
}

void TSilverCoinForm::Show() {
  widgets::TQo_FixedForm::Show();
  WithdrawEditor->SetText("0");
  DepositEditor->SetText("0");
}

void TSilverCoinForm::RefreshAmounts() {
  const int32_t store = StoreContent(), bag = CarriedCount(kMoneyItem);
  // One above the count, to leave a position for 0 as well: 10 coins give a total of 11 for the
  // amounts 0 to 10.
  WithdrawSlider->SetTotal(store + 1);
  DepositSlider->SetTotal(bag + 1);
  StoreAmount->SetText(std::to_string(store));
  BagAmount->SetText(std::to_string(bag));
}

// The side the player is working leads. During a drag the slider's position is written to the
// editor; otherwise the text is cut to what is available and moves the slider. With 30 coins
// there, a typed 45 becomes 30 and the slider goes to 30. An emptied field turns back to "0" at
// the next frame.
void TSilverCoinForm::CoupleAmounts() {
  const auto couple = [](widgets::TQo_ScrollButton& slider, widgets::TQo_Editor& editor, int32_t available) {
    if (editor.Text.empty()) editor.SetText("0");
    if (slider.Dragging) return editor.SetText(std::to_string(slider.Position));
    if (EditorNumber(editor.Text) > available) editor.SetText(std::to_string(available));
    slider.SetPosition(static_cast<int32_t>(std::max<int64_t>(0, EditorNumber(editor.Text))));
  };
  couple(*WithdrawSlider, *WithdrawEditor, StoreContent());
  couple(*DepositSlider, *DepositEditor, CarriedCount(kMoneyItem));
}

void TSilverCoinForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // The slider totals have to be current before CoupleAmounts sets positions within them.
  RefreshAmounts();
  CoupleAmounts();
  const TPoint at = GetScreenPos();
  DrawIcon(StoreItem, at.X + 30, at.Y + 80);
  DrawIcon(kMoneyItem, at.X + 195, at.Y + 80);
}

// The editor has to be written as well as the slider, because the next frame sets the slider from
// the text and would undo the step. A step that ends above the available count is cut back by that
// same frame.
void TSilverCoinForm::Step(widgets::TQo_ScrollButton& slider, widgets::TQo_Editor& editor, int32_t by) {
  if ((by > 0 && slider.Position < slider.Total) || (by < 0 && slider.Position > 0))
    slider.SetPosition(slider.Position + by);
  editor.SetText(std::to_string(slider.Position));
}

int32_t TSilverCoinForm::Amount(const widgets::TQo_Editor& editor) const {
  return static_cast<int32_t>(std::max<int64_t>(0, EditorNumber(editor.Text)));
}

// The purse's clicks send RequestText, so this must run before the send; otherwise the text of the
// previous request would go out.
void TSilverCoinForm::Prepare(uint8_t action, int32_t amount) {
  RequestText = net::PurseRequest{action, StoreRef, amount}.Payload();
}

// ---- piggy bank

TPiggyForm::TPiggyForm() : TSilverCoinForm("TPiggyForm", "Form_Piggy", kPiggyItem) { g_piggy = this; }

TPiggyForm::~TPiggyForm() {
  if (g_piggy == this) g_piggy = nullptr;
}

void TPiggyForm::Open(uint16_t utensilId) {
  StoreRef = static_cast<uint8_t>(utensilId & 0xFF);
  Show();
}

// The content last received, whichever utensil StoreRef names; 0 without a player.
int32_t TPiggyForm::StoreContent() const {
  const player::TPlayer* me = ShopPlayer();
  return me ? me->PiggyValue : 0;
}

void TPiggyForm::DepositClick() {
  const int32_t amount = Amount(*DepositEditor);
  if (CarriedCount(kMoneyItem) < amount) return Notice(kShortCoins, 1200);
  // The limit is inclusive: with 39,990 stored, 10 more are accepted and 11 refused. The sum is
  // taken in 64 bits so that it cannot overflow.
  if (int64_t{amount} + StoreContent() > kMost) return Notice("儲存已達上限4萬，無法進行儲存銀幣", 1200);
  Prepare(1, amount);
  net::SendPiggyRequest({1, StoreRef, amount});
}

void TPiggyForm::WithdrawClick() {
  const int32_t amount = Amount(*WithdrawEditor);
  if (amount > SilverRoom()) return Notice(kNoRoom, 1200);
  Prepare(2, amount);
  net::SendPiggyRequest({2, StoreRef, amount});
}

// The received count replaces the old one, and the next frame shows it.
void TPiggyForm::RevBalance(const net::BodyReader& body) {
  if (player::TPlayer* me = ShopPlayer()) me->PiggyValue = net::PiggyContent::Decode(body).Coins;
}

// ---- purse

TPurseForm::TPurseForm() : TSilverCoinForm("TPurseForm", "Form_Purse", kPurseItem) {
  // Entry 2 of this shared list belongs to the purse window. Show clears its Raised flag, and the
  // destructor empties the entry only if it still points here.
  items::DropRaisedWindows()[2].Window = this;
  g_purse = this;
}

TPurseForm::~TPurseForm() {
  if (items::DropRaisedWindows()[2].Window == this) items::DropRaisedWindows()[2].Window = nullptr;
  if (g_purse == this) g_purse = nullptr;
}

void TPurseForm::Show() {
  TSilverCoinForm::Show();
  if (const items::TWy_ItemGridForm* role = items::RoleGridWindow()) Y = role->Y;
  items::DropRaisedWindows()[2].Raised = false;
}

// The cell is stored before the window shows, since painting reads the purse's content through it.
void TPurseForm::Open(uint8_t bagSlot) {
  StoreRef = bagSlot;
  Show();
}

// The bag can change while the window is open, so the cell is checked at each call. If it no
// longer holds a purse the content is 0, and the next frame cuts the withdrawal amount to 0 as
// well.
int32_t TPurseForm::StoreContent() const {
  const player::TPlayer* me = ShopPlayer();
  if (!me || StoreRef < 1 || StoreRef > kCellMost) return 0;
  const actors::TThing& purse = me->Bag[StoreRef];
  return purse.ItemId == kPurseItem ? static_cast<uint16_t>(purse.ExtWordA) : 0;
}

void TPurseForm::DepositClick() {
  const int32_t amount = Amount(*DepositEditor);
  if (CarriedCount(kMoneyItem) < amount) return Notice(kShortCoins, 1200);
  // The purse's own wording, after the piggy bank's.
  if (int64_t{amount} + StoreContent() > kMost) return Notice("錢袋已達上限2萬，無法進行儲存銀幣", 1200);
  // Deposit is action 3 for the purse but 1 for the piggy bank; withdrawal is 2 for both.
  Prepare(3, amount);
  net::SendPurseRequest(RequestText);
}

void TPurseForm::WithdrawClick() {
  const int32_t amount = Amount(*WithdrawEditor);
  // Both tests: more than the purse holds, or more than the bag takes.
  if (amount > StoreContent() || amount > SilverRoom()) return Notice(kNoRoom, 1200);
  Prepare(2, amount);
  net::SendPurseRequest(RequestText);
}

TPiggyForm* PiggyForm() { return g_piggy; }
TPurseForm* PurseForm() { return g_purse; }

// Only the piggy bank needs a receiver here, as the purse's content is read from its bag cell.
void RegisterSilverCoinMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 240, [](const net::BodyReader& body) {
    if (g_piggy) g_piggy->RevBalance(body);
  });
}

}  // namespace shops
