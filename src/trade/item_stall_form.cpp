/*
 * Runs the set-up window of the player's own item stall. A click in the bag copies an item into
 * the first free goods slot and marks its bag slot busy; OpenClick checks the player, the goods
 * and the name, sends the offer and locks the prices. Whether the stall is open is read from the
 * player each time and not stored here, and while it is open the goods cannot be changed by
 * clicks. Each goods slot remembers its bag slot in Number, through which the frame pass and the
 * sale reports keep it in step with the bag. Busy marks have to be released before the goods slots
 * are emptied, because Reset does not release them.
 */
#include "trade/item_stall_form.h"

#include <cstdio>
#include <limits>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "gamedb/game_tables.h"
#include "items/bag/bag_busy.h"
#include "items/item_fields.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace trade {
namespace {

TWy_ItemStallForm* g_itemStallForm = nullptr;

constexpr uint16_t kPurse = 34232;
// The busy state this window gives to the bag slots it has taken. Releasing looks for exactly this
// value, so slots busy for another reason keep their state.
constexpr uint8_t kStallBusy = 4;
constexpr uint8_t kCardSold = 2;

// Each sign's source rectangle, centred on (94, 330).
struct TSignRect {
  int32_t Left, Top, Size;
};
// Indexed by the sign number, with entry 0 unused. The rectangles are cut from the sign's picture,
// and Size serves as both width and height.
constexpr TSignRect kSignRects[TWy_ItemStallForm::kSigns + 1] = {
    {0, 0, 0}, {40, 60, 140}, {127, 60, 140}, {50, 68, 145}, {114, 68, 145}, {35, 61, 150}, {126, 61, 150}};

// Without a player the stall counts as not open.
bool ItemStallFormStallOpen() {
  const player::TPlayer* p = TradingPlayer();
  return p && p->ItemStallOpen;
}

// Copies a bag item into the goods form. The field names do not line up: the item's ExtByteB
// becomes PlusLevel, while its own PlusLevel becomes Refine, so match them by this list and not by
// name. Slot and Price stay 0 because the bag slot is handed over separately and the price lives
// in its editor.
net::StallGoods::Goods GoodsOf(const actors::TThing& t) {
  return {.Slot = 0,
          .ItemId = t.ItemId,
          .Count = t.Count,
          .Wear = t.Wear,
          .Price = 0,
          .ExtByteB = t.ExtByteA,
          .PlusLevel = t.ExtByteB,
          .InlaidId = static_cast<uint16_t>(t.ExtWordB),
          .ExpireTime = t.ExpireTime,
          .Refine = t.PlusLevel,
          .Adjust = t.ExtByteC,
          .LookId = t.ExtWordC,
          .Echo = static_cast<uint16_t>(t.ExtWordA),
          .Instance = static_cast<uint32_t>(t.ExtInt)};
}

// A price editor's value; text that is no number reads 0.
int32_t PriceOf(const widgets::TQo_Editor& editor) { return base::StrToIntDef(editor.Text, 0); }

}  // namespace

TWy_ItemStallForm* ItemStallForm() { return g_itemStallForm; }

TWy_ItemStallForm::TWy_ItemStallForm() {
  Name = "TWy_ItemStallForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_KeepItemStall_1", .W = kWidth, .H = kHeight});
  PlaceSlots(177, 79);
  for (int32_t n = 1; n <= items::kGridSlots; ++n) {
    Slot(n).OnClickTag = [this](int32_t tag) { BagSlotClick(tag); };
    Slot(n).OnRightClickTag = [this](int32_t tag) { BagSlotRightClick(tag); };
  }
  // Index 0 is made too but stays invisible, so the arrays hold no null entry and the goods keep
  // their numbers 1..5.
  for (int32_t i = 0; i <= kGoods; ++i) {
    auto* goods = new TWy_SelectImage(this);
    goods->Name = "VenderItemImage";
    goods->SetPicture("", 26, 36 + 35 * i, 32, 32, 1, 0, 0, 32, 32);
    goods->Tag = i;
    goods->Visible = i != 0;
    goods->OnRightClickTag = [this](int32_t tag) { RemoveSlot(tag); };
    Goods[static_cast<size_t>(i)] = goods;
    auto* price = widgets::PlainEditor(this, 89, 46 + 34 * i, 68, 13, 0xFFFFFF);
    price->SetAlignment(2);
    price->SetInputKind(1);
    price->SetMaxLength(7);
    price->SetText("0");
    price->Relayout();
    price->Visible = i != 0;
    Prices[static_cast<size_t>(i)] = price;
  }
  ShopName = widgets::PlainEditor(this, 226, 55, 119, 17, 0xFFFFFF);
  ShopName->Relayout();
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 343, 23, 17, 17);
  SignLeft = widgets::PictureButton(this, "Btn_ArrowL_1", 18, 310, 17, 27);
  SignRight = widgets::PictureButton(this, "Btn_ArrowR_1", 154, 310, 17, 27);
  OkButton = widgets::PictureButton(this, "Btn_ok_2", 69, 425, 67, 25);
  StopButton = widgets::PictureButton(this, "Btn_stop_2", 150, 425, 67, 25);
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 231, 425, 67, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) b->OnClick = [this] { CloseClick(); };
  SignLeft->OnClick = [this] { PrevSign(); };
  SignRight->OnClick = [this] { NextSign(); };
  OkButton->OnClick = [this] { OpenClick(); };
  StopButton->OnClick = [this] { StopClick(); };
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    for (int32_t k = 1; k <= 3; ++k) {
      // Left pictures take the odd signs and right ones the even: k = 2 fills signs 3 and 4.
      SignPictures[static_cast<size_t>(2 * k - 1)] = db->GetPicIndex("Icon_ThingStall_L_" + std::to_string(k));
      SignPictures[static_cast<size_t>(2 * k)] = db->GetPicIndex("Icon_ThingStall_R_" + std::to_string(k));
    }
    OkGreyPicture = db->GetPicIndex("btn_ok_gray");
    StopGreyPicture = db->GetPicIndex("btn_stop_gray");
  }
  // Needs the goods, the price editors and the shop name to exist already, since it writes to each
  // of them.
  Reset();
  g_itemStallForm = this;
}

TWy_ItemStallForm::~TWy_ItemStallForm() {
  if (g_itemStallForm == this) g_itemStallForm = nullptr;
}

int32_t TWy_ItemStallForm::SignPicture(int32_t sign) const {
  return sign >= 1 && sign <= kSigns ? SignPictures[static_cast<size_t>(sign)] : -1;
}

void TWy_ItemStallForm::Show() {
  // An open stall keeps its goods, prices and earnings when the window is shown again. Otherwise
  // the remembered name and sign go in after the reset, which would overwrite them with the
  // defaults; an empty name or sign 0 means nothing is remembered.
  if (!ItemStallFormStallOpen()) {
    Reset();
    if (!RememberedName.empty()) ShopName->SetText(RememberedName);
    if (RememberedSign != 0) Sign = RememberedSign;
  }
  items::TWy_ItemGridForm::Show();
}

void TWy_ItemStallForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

// Returns the window to an empty offer with editable prices, the default name and no earnings. The
// busy marks in the bag are not touched, so a caller that drops chosen goods has to release them
// first, as CloseClick does.
void TWy_ItemStallForm::Reset() {
  ShopName->SetText(base::Big5Text("個人商店"));
  for (int32_t i = 1; i <= kGoods; ++i) {
    Goods[static_cast<size_t>(i)]->Clear();
    Prices[static_cast<size_t>(i)]->SetText("0");
    Prices[static_cast<size_t>(i)]->ReadOnly = 0;
  }
  Sign = 1;
  OfferRecords.clear();
  Earnings = 0;
}

void TWy_ItemStallForm::BagSlotClick(int32_t slot) {
  if (ItemStallFormStallOpen()) return;
  items::TItems* items = items::CurrentItems();
  if (!items || items->Things.CheckSlotBusy(slot, true, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(slot)) return Notice("物品鎖定中,無法執行操作");
  const actors::TThing* t = BagThing(slot);
  if (!t) return;
  // This item is refused only while its ExtWordA is not zero; otherwise it goes on to the general
  // checks.
  if (t->ItemId == kPurse && t->ExtWordA != 0) return Notice("此物品不得轉讓");
  if (t->ItemId == 0 || t->Count == 0) return;
  const gamedb::TGameTables* tables = items->Tables();
  // Code 1 and code 255 are both refused, each with its own notice, and other values pass. Without
  // tables the code counts as 255, so nothing can be offered unchecked.
  const uint8_t verdict = tables ? tables->Item.StallCode(t->ItemId) : 255;
  if (verdict == 1) return Notice("此物品不得轉讓");
  if (verdict == 255) return Notice("物品攤位不得販售此物品");
  if (t->ExtByteB != 0 || t->ExtWordC != 0) return Notice("此物品不得轉讓");
  if (!TradeCatalog().Known(t->ItemId)) return;
  // Takes the lowest empty slot. When all five are taken the loop ends without a notice, and the
  // bag slot is not marked.
  for (int32_t i = 1; i <= kGoods; ++i) {
    TWy_SelectImage& goods = *Goods[static_cast<size_t>(i)];
    if (goods.ItemId != 0) continue;
    // The bag slot is stored with the copy; removal, sale reports and the frame sync find the item
    // again by this number.
    goods.SetGoods(static_cast<uint16_t>(slot), GoodsOf(*t), t->Count);
    Prices[static_cast<size_t>(i)]->SetText("0");
    items::SetBagBusy(slot, kStallBusy);
    return;
  }
}

void TWy_ItemStallForm::BagSlotRightClick(int32_t slot) {
  const actors::TThing* t = BagThing(slot);
  // Only a bag slot this window has marked can be taken back, and only before the stall opens.
  if (ItemStallFormStallOpen() || !t || t->ItemId == 0 || items::BagBusy(slot) != kStallBusy) return;
  for (int32_t i = 1; i <= kGoods; ++i)
    if (Goods[static_cast<size_t>(i)]->Number == slot) RemoveSlot(i);
}

void TWy_ItemStallForm::RemoveSlot(int32_t index) {
  if (ItemStallFormStallOpen() || index < 1 || index > kGoods) return;
  TWy_SelectImage& goods = *Goods[static_cast<size_t>(index)];
  if (goods.Number < 1 || goods.Number > items::kGridSlots) return;
  // The mark is released while Number still names the bag slot; after Clear the link would be gone
  // and the slot would stay busy.
  items::SetBagBusy(goods.Number, 0);
  goods.Clear();
  Prices[static_cast<size_t>(index)]->SetText("0");
}

// The signs form a ring: stepping back from 1 gives 6, and stepping on from 6 gives 1.
void TWy_ItemStallForm::PrevSign() { Sign = Sign < 2 ? kSigns : static_cast<uint8_t>(Sign - 1); }
void TWy_ItemStallForm::NextSign() { Sign = Sign > 5 ? 1 : static_cast<uint8_t>(Sign + 1); }

// Checks the goods in slot order and stops at the first failure. An item that has left the bag and
// an offer with no goods fail silently; a bad price or name gives a notice.
bool TWy_ItemStallForm::ValidateOffer() {
  bool any = false;
  for (int32_t i = 1; i <= kGoods; ++i) {
    const TWy_SelectImage& goods = *Goods[static_cast<size_t>(i)];
    if (goods.ItemId == 0) continue;
    const actors::TThing* t = BagThing(goods.Number);
    if (!t || t->ItemId == 0 || t->Count == 0) return false;
    const int32_t price = PriceOf(*Prices[static_cast<size_t>(i)]);
    // Text that is no number also lands here, because PriceOf reads it as 0.
    if (price == 0) {
      Notice("物品價格不可以為零", 1200);
      return false;
    }
    if (price < 0) {
      Notice("物品價格不可以小於零", 1200);
      return false;
    }
    any = true;
  }
  if (!any) return false;
  if (ShopName->Text.empty()) {
    Notice("請輸入店名", 1200);
    return false;
  }
  // Counted in bytes, not characters: a Chinese character takes two bytes in Big5, so 14 bytes
  // hold seven.
  if (ShopName->Text.size() > static_cast<size_t>(kNameBytes)) {
    Notice("店名長度過長", 1200);
    return false;
  }
  return true;
}

// Every refusal comes before the first busy mark is released and before anything is sent, so a
// refused click leaves the chosen goods as they were and the player can try again.
void TWy_ItemStallForm::OpenClick() {
  const player::TPlayer* p = TradingPlayer();
  if (!p) return;
  const uint16_t scene = p->SceneNo;
  items::TItems* items = items::CurrentItems();
  const gamedb::TGameTables* tables = items ? items->Tables() : nullptr;
  // A scene with bit 0x02 set allows no stall. Without tables this test is skipped and the later
  // ones still apply.
  if (tables && (tables->SceneData.FlagsOf(scene) & 0x02)) return Notice("此場景不能擺攤");
  if (scene == 12064 || scene == 100) return Notice("團P場，不可擺攤");
  if (base::Service<seams::Guild>().RefuseStallInSiege(scene)) return;  // its own notice
  if (p->InHotSpring) return Notice("洗澡中，無法擺攤");
  if (p->AutoPlay.On) return Notice("自動遙控器使用中，無法執行這個動作");
  if (p->Fishing) return Notice("釣魚中，無法擺攤");
  if (p->AutoGathering) return Notice("自動採集中，無法擺攤");
  if (p->Digging) return Notice("挖掘中，無法擺攤");
  if (p->TeamState != 0) return Notice("組隊中不能擺攤");
  if (p->StallOpen()) return Notice("你無法一次擺兩種以上的攤位");
  if (p->Riding == 1) return Notice("騎乘中，取消動作");
  if (p->VehicleState != 0) return Notice("交通工具請先收起來才可以擺攤！");
  if (ShopName->Text.empty()) return Notice("請輸入店名", 1200);
  if (!base::Service<seams::MainForm>().NameAcceptable(ShopName->Text)) return Notice("請勿使用不合法的字眼");
  // Cleared before the check, so a failed offer leaves no records of an earlier one.
  OfferRecords.clear();
  if (!ValidateOffer()) return;
  net::StallOpening stall{.Sub = 30, .Name = ShopName->Text, .StyleOrCount = Sign, .Offered = {}};
  for (int32_t i = 1; i <= kGoods; ++i) {
    const TWy_SelectImage& goods = *Goods[static_cast<size_t>(i)];
    if (goods.Number == 0 || goods.ItemId == 0) continue;
    const int32_t price = PriceOf(*Prices[static_cast<size_t>(i)]);
    stall.Offered.push_back({static_cast<uint8_t>(goods.Number), static_cast<uint32_t>(price)});
    OfferRecords.push_back(static_cast<char>(goods.Number));
    // Each record is five bytes: the bag slot, then the price with its low byte first. Slot 3 at
    // 1000 (0x3E8) becomes 03 E8 03 00 00.
    for (int shift = 0; shift < 32; shift += 8) OfferRecords.push_back(static_cast<char>((price >> shift) & 0xFF));
    // The set-up mark ends with the offer. From then on it is the player's open-stall flag that
    // blocks changes, and CloseClick finds nothing of this stall to release.
    items::SetBagBusy(goods.Number, 0);
    // Shows the number that was really sent, in plain form: "007" becomes "7".
    Prices[static_cast<size_t>(i)]->SetText(std::to_string(price));
  }
  net::SendStallOpening(stall);
  OkButton->Visible = 0;
  StopButton->Visible = 1;
  // The prices stay locked until the next Reset.
  for (int32_t i = 1; i <= kGoods; ++i) Prices[static_cast<size_t>(i)]->ReadOnly = 1;
  RememberedName = ShopName->Text;
  RememberedSign = Sign;
}

void TWy_ItemStallForm::StopClick() {
  if (!ItemStallFormStallOpen()) return;
  net::FConnect().SendMsg(net::MsgItem, 31, 0);
  Hide();
  // Kept because the next Show, once the stall is closed, resets the window and would otherwise
  // bring back the default name and sign 1.
  RememberedName = ShopName->Text;
  RememberedSign = Sign;
}

void TWy_ItemStallForm::CloseClick() {
  // Before the stall opens, closing gives up the offer: all marks of this window are released,
  // then the slots are emptied. With an open stall it only hides the window, and the sale goes on.
  if (!ItemStallFormStallOpen()) {
    for (int32_t s = 1; s <= items::kGridSlots; ++s)
      if (items::BagBusy(s) == kStallBusy) items::SetBagBusy(s, 0);
    Reset();
  }
  Hide();
}

void TWy_ItemStallForm::RevSaleReport(const net::BodyReader& body) {
  const net::StallSale sale = net::StallSale::Decode(body);
  std::string text;
  if (sale.Kind == net::StallSale::kGoods)
    text = base::Big5Text("賣出 ") + TradeCatalog().Name(sale.ItemId) + std::to_string(sale.Count.value_or(0)) +
           base::Big5Text("個");
  else if (sale.Kind == kCardSold)
    text = base::Big5Text("賣出 Tamsk儲值卡");
  const player::TPlayer* p = TradingPlayer();
  chat::AddTalkLine(p ? p->Id : 0, text, 10, 255);
  const uint8_t slot = sale.BagSlot.value_or(0);
  // A report without a bag slot reads as 0 and fails this range test, so only its text and money
  // count.
  if (sale.Kind == net::StallSale::kGoods && slot >= 1 && slot <= items::kGridSlots) {
    const actors::TThing* t = BagThing(slot);
    // The goods slot is emptied only when the bag stack has run out. If 4 of 10 are sold, the slot
    // stays and SyncSlots brings its count down to 6.
    if (t && t->Count == 0) {
      for (int32_t i = 1; i <= kGoods; ++i) {
        if (Goods[static_cast<size_t>(i)]->Number != slot) continue;
        Goods[static_cast<size_t>(i)]->Clear();
        Prices[static_cast<size_t>(i)]->SetText("0");
        items::SetBagBusy(slot, 0);
      }
    }
  }
  // A signed 32-bit sum: it stops at its largest value instead of wrapping.
  const int64_t sum = int64_t{Earnings} + sale.Money;
  // With 2147483000 earned and 1000 more coming in, the sum 2147484000 is held at 2147483647.
  Earnings =
      sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
}

// Copies each offered item afresh from the bag, so counts follow sales and other changes. For an
// item that is gone, RemoveSlot also releases the busy mark, but it refuses to work while the
// stall is open; the open case therefore clears the slot and price directly.
void TWy_ItemStallForm::SyncSlots() {
  const bool open = ItemStallFormStallOpen();
  for (int32_t i = 1; i <= kGoods; ++i) {
    TWy_SelectImage& goods = *Goods[static_cast<size_t>(i)];
    if (goods.ItemId == 0 || goods.Number == 0) continue;
    const actors::TThing* t = BagThing(goods.Number);
    if (t && t->ItemId != 0 && t->Count != 0) {
      goods.SetGoods(goods.Number, GoodsOf(*t), t->Count);
    } else if (!open) {
      RemoveSlot(i);
    } else {
      goods.Clear();
      Prices[static_cast<size_t>(i)]->SetText("0");
    }
  }
}

void TWy_ItemStallForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // Runs before the base pass, so that pass already works with the current goods.
  SyncSlots();
  const bool open = ItemStallFormStallOpen();
  OkButton->Visible = open ? 0 : 1;
  StopButton->Visible = open ? 1 : 0;
  items::TWy_ItemGridForm::FramePass(device);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint at = GetScreenPos();
  // Exactly one of OK and stop is visible; the grey picture of the other is drawn in its place,
  // using the hidden button's own position.
  const int32_t grey = open ? OkGreyPicture : StopGreyPicture;
  const widgets::TQo_FixedButton* hidden = open ? OkButton : StopButton;
  if (grey != -1) db->Draw(grey, at.X + hidden->X, at.Y + hidden->Y, 1, 0);
  // The amount is padded on the left to ten characters, so shorter sums line up at the right. Even
  // a sign, ten digits and the closing zero fit in the 16 bytes.
  char earnings[16];
  std::snprintf(earnings, sizeof earnings, "%10d", Earnings);
  media::TextWriter.TextOut(at.X + 70, at.Y + 404, 0, 0xFFFFFF, 0, 96, 16, earnings, nullptr, 0, 0);
  const int32_t picture = SignPicture(Sign);
  if (picture == -1) return;
  // Sign is a valid index here, because SignPicture has already given -1 for anything outside
  // 1..6.
  const TSignRect& r = kSignRects[Sign];
  // Half the size is taken off to centre the sign: sign 1, of size 140, starts at 24, 260 within
  // the window.
  db->DrawClipped(picture, at.X + 94 - r.Size / 2, at.Y + 330 - r.Size / 2,
                  TRect{r.Left, r.Top, r.Left + r.Size, r.Top + r.Size}, 1, 0);
}

void RegisterSaleReports(net::TFConnect& connect) {
  // Without a window the report is dropped unread, with no chat line.
  connect.RegisterReceiver(net::MsgItem, 34, [](const net::BodyReader& body) {
    if (TWy_ItemStallForm* form = ItemStallForm()) form->RevSaleReport(body);
  });
}

}  // namespace trade
