/*
 * Sets up and runs the player's own utensil stall. Selection names the bag slot being previewed;
 * ConfirmSellClick moves it into a free entry of SlotBag, copies the price beside it and marks the
 * bag cell, and CancelSellClick undoes this for the marked slot. OpenStallClick checks the
 * player's state, sends the goods and sets StallOpen, which from then on blocks changes to the
 * goods. Sale reports add to Income and empty the slots they match. SlotBag is the record of what
 * is offered, while pictures and memos are redrawn from it through ShowSlot.
 */
#include "trade/utensil_stall_form.h"

#include <algorithm>
#include <limits>

#include "actors/thing.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_catalog.h"
#include "items/role_window/large_item_slots.h"
#include "items/windows/item_grid_form.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "widgets/component.h"
#include "widgets/text/memo.h"
#include "widgets/windows/panel.h"

namespace trade {
namespace {

TVX_UtensilStallForm* g_utensilStallForm = nullptr;

// Wide enough that a number never wraps.
constexpr int32_t kOneLine = 400;
// The first is compared with a carried item's InUse, the second is the action sent to recall it,
// and the third is a sale report's Kind.
constexpr uint8_t kVehicleOut = 1, kVehicleRecall = 10, kSaleCard = 2;
const char* const kDefaultName = "個人商店";
const char* const kStallBusy = " 擺攤中，無法執行動作";

// Empty or unreadable text gives 0, which the callers treat as no price set.
int32_t PriceOf(const widgets::TQo_Editor& e) { return base::StrToIntDef(e.Text, 0); }

widgets::TQo_Editor* MakeEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                TColor colour) {
  auto* e = widgets::PlainEditor(parent, x, y, w, h, colour);
  e->Relayout();
  return e;
}

// A right-aligned price of at most 8 digits, "0" at start.
widgets::TQo_Editor* MakePrice(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, TColor colour,
                               bool readOnly) {
  widgets::TQo_Editor* e = MakeEditor(parent, x, y, w, h, colour);
  e->ReadOnly = readOnly ? 1 : 0;
  e->SetAlignment(2);
  e->SetInputKind(1);
  e->SetMaxLength(8);
  e->SetText("0");
  e->Relayout();
  return e;
}

// A panel holding a read-only description memo.
widgets::TQo_Memo* MakeMemoPanel(widgets::TQo_GrBasic* parent, int32_t x, const char* skin) {
  auto* panel = new widgets::TQo_panel(parent);
  panel->SetPicture(skin, x, 229, 170, 100, 0, 0, 0, 50, 50);
  // The memo is a child of the panel, so its bounds are relative to the panel. Callers get the
  // memo, as it is the part they fill.
  auto* memo = new widgets::TQo_Memo(panel);
  memo->SkinName = "UtensilStallMemo";  // the plain text style
  memo->SetBounds(5, 5, 170, 100);
  memo->Color = kWhite;
  memo->ReadOnly = 1;
  memo->MaxLength = 400;
  return memo;
}

}  // namespace

TVX_UtensilStallForm* UtensilStallForm() { return g_utensilStallForm; }

void DescribeUtensil(widgets::TQo_Memo& memo, uint16_t itemId, const std::string& name) {
  memo.Clear(false);
  if (itemId == 0) return;
  memo.AddLine(name);
  const gamedb::TGameTables* t = TradeTables();
  // An item unknown to the catalog, or tables that are not there, leave the name as the only line.
  if (t && TradeCatalog().Known(itemId))
    memo.AddLine(t->Item.Rows().Text(t->Item.IndexOf(itemId), gamedb::ItemOffset::Description));
}

void ShowUtensil(items::TNB_EquipImage& to, widgets::TQo_Memo* memo, int32_t bagSlot) {
  // Emptying first means that a missing or empty bag cell leaves a blank picture of size 0 instead
  // of the previous utensil.
  to.EmptyItem();
  to.SetSize(0, 0);
  const items::TNB_EquipImage* from = RoleSlot(bagSlot);
  if (from && from->ItemId != 0) {
    items::CopySlot(*from, to, false);
    // The copy also brings the bag cell's marks and dragging along, which do not belong on a
    // display picture, so both are switched off after it.
    to.ClearMarks();
    to.Draggable = 0;
    to.SecondPic = from->SecondPic;
    to.SetSize(from->W, from->H);
    if (const actors::TThing* thing = BagThing(bagSlot)) {
      to.ExtInt = thing->ExtInt;
      to.ExtWordA = thing->ExtWordA;
    }
  }
  // Reads the id from the filled picture, not from the bag, so an emptied picture also gives an
  // empty memo.
  if (memo) DescribeUtensil(*memo, static_cast<uint16_t>(to.ItemId), to.Hint);
}

TVX_UtensilStallForm::TVX_UtensilStallForm() {
  Name = "TVX_UtensilStallForm";
  widgets::SetUpForm(*this, {.Picture = "Form_KeepUtensilStall", .W = kWidth, .H = kHeight}, {kLeft, kTop});
  ShopName = MakeEditor(this, 262, 12, 140, 20, kWhite);
  ShopName->SetMaxLength(28);
  ShopName->SetText(base::Big5Text(kDefaultName));
  const auto grey = [this](const char* picture, int32_t x, int32_t y, int32_t w) {
    auto* g = new widgets::TQo_Component(this);
    g->SetPicture(picture, x, y, w, 25, 0, 0, 0, 0, 0);
    return g;
  };
  OkButton = widgets::PictureButton(this, "btn_ok_2", 323, 388, 67, 25);
  OkButton->OnClick = [this] { OpenStallClick(); };
  StopButton = widgets::PictureButton(this, "btn_stop_2", 404, 388, 67, 25);
  StopButton->OnClick = [this] { StopStallClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_close_2", 485, 388, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "btn_close_s_1", 758, 22, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { CloseClick(); };
  ConfirmButton = widgets::PictureButton(this, "btn_ConfirmSell", 109, 349, 88, 25);
  ConfirmButton->OnClick = [this] { ConfirmSellClick(); };
  CancelButton = widgets::PictureButton(this, "btn_CancelSell", 226, 358, 88, 25);
  CancelButton->OnClick = [this] { CancelSellClick(); };
  PrevButton = widgets::PictureButton(this, "Btn_PrevThing", 39, 388, 67, 25);
  PrevButton->OnClick = [this] { PrevUtensilClick(); };
  NextButton = widgets::PictureButton(this, "Btn_NextThing", 111, 389, 67, 25);
  NextButton->OnClick = [this] { NextUtensilClick(); };
  // Made after the buttons, so drawn under them: they show when a button hides.
  OkGrey = grey("Btn_ok_gray", 323, 388, 67);
  StopGrey = grey("btn_stop_gray", 404, 388, 67);
  ConfirmGrey = grey("btn_ConfirmSell_Gray", 109, 349, 88);
  CancelGrey = grey("btn_CancelSell_Gray", 226, 358, 88);
  SelectImage = new items::TNB_EquipImage(this);
  SelectImage->Name = "SelectUitem";
  SelectImage->SetPicture("", 35, 100, 32, 32, 1, 0, 0, 32, 32);
  SelectImage->SetColor(0);
  SelectImage->Draggable = 0;
  SalePrice = MakePrice(this, 30, 364, 66, 11, kWhite, false);
  SelectMemo = MakeMemoPanel(this, 24, "");
  for (int32_t j = 1; j <= kSlots; ++j) {
    auto* slot = new TStallUtensil(this);
    slot->Name = "StallUtenSil";
    slot->SetPicture("", 182 * j + 53, 117, 32, 32, 1, 0, 0, 32, 32);
    slot->SetColor(0);
    slot->Tag = j;
    slot->Draggable = 0;
    slot->OnClickTag = [this](int32_t tag) { SlotClick(tag); };
    Slots[static_cast<size_t>(j)] = slot;
    SlotPrices[static_cast<size_t>(j)] = MakePrice(this, 181 * j + 79, 337, 70, 20, kYellow, true);
    SlotMemos[static_cast<size_t>(j)] = MakeMemoPanel(this, 181 * j + 49, "UtensilStalllPanel");
  }
  g_utensilStallForm = this;
}

TVX_UtensilStallForm::~TVX_UtensilStallForm() {
  // A newer window that has registered itself in the meantime keeps its registration.
  if (g_utensilStallForm == this) g_utensilStallForm = nullptr;
}

void TVX_UtensilStallForm::Show() {
  widgets::TQo_FixedForm::Show();
  Selection = 0;
  SelectMemo->Clear(false);
  ShowSelection();
  // SlotBag survives hiding while the stall is open, so the goods on offer reappear when the
  // window is shown again.
  for (int32_t j = 1; j <= kSlots; ++j) ShowSlot(SlotBag[static_cast<size_t>(j)], j);
  ShopName->SetText(RememberedName.empty() ? base::Big5Text(kDefaultName) : RememberedName);
}

void TVX_UtensilStallForm::ShowSelection() {
  // A selection outside 1..kBagSlots is shown as slot 0, which blanks the picture and the memo.
  ShowUtensil(*SelectImage, SelectMemo, Selection >= 1 && Selection <= player::kBagSlots ? Selection : 0);
}

void TVX_UtensilStallForm::ShowSlot(int32_t bagSlot, int32_t slot) {
  if (slot < 1 || slot > kSlots) return;
  TStallUtensil& w = *Slots[static_cast<size_t>(slot)];
  // Marked is saved and put back around the refill, so redrawing a slot does not change the
  // player's choice. To unmark a slot, clear Marked before calling this.
  const uint8_t marked = w.Marked;
  ShowUtensil(w, SlotMemos[static_cast<size_t>(slot)], bagSlot);
  w.Marked = marked;
  // Centres the picture on the slot's middle whatever its size: in slot 2 a 66 x 100 picture goes
  // to x = 134 + 362 - 33 = 463 and y = 136 - 50 = 86.
  w.SetPos(134 + 181 * slot - w.W / 2, 136 - w.H / 2);
}

int32_t TVX_UtensilStallForm::FirstFreeSlot() const {
  // Slots are numbered from 1, which leaves 0 free to mean that none is empty.
  for (int32_t j = 1; j <= kSlots; ++j)
    if (SlotBag[static_cast<size_t>(j)] == 0) return j;
  return 0;
}

bool TVX_UtensilStallForm::RefusedWhileOpen() {
  if (!StallOpen) return false;
  Notice(kStallBusy);
  return true;
}

void TVX_UtensilStallForm::NextUtensilClick() {
  if (RefusedWhileOpen()) return;
  Selection = items::NextLargeItemSlot(Selection);
  ShowSelection();
}

void TVX_UtensilStallForm::PrevUtensilClick() {
  if (RefusedWhileOpen()) return;
  Selection = items::PrevLargeItemSlot(Selection);
  ShowSelection();
}

void TVX_UtensilStallForm::SetStallMark(int32_t bagSlot, uint8_t mark) {
  if (items::TNB_EquipImage* cell = RoleSlot(bagSlot)) cell->UtensilStallMark = mark;
}

void TVX_UtensilStallForm::ConfirmSellClick() {
  const items::TNB_EquipImage* cell = RoleSlot(Selection);
  if (!cell || cell->ItemId == 0) return;
  if (RefusedWhileOpen()) return;
  if (Count >= kSlots) return Notice("無法擺出這麼多種東西");
  if (PriceOf(*SalePrice) == 0) return Notice("金額不得為0");
  // The mark shows that this bag slot is already on the stall, so the same utensil cannot fill two
  // slots.
  if (cell->UtensilStallMark) return;
  if (CheckSlotBusy(Selection, true, 0) != 0) return;
  if (!SlotUsable(Selection)) return Notice("物品鎖定中,無法執行操作");
  const int32_t j = FirstFreeSlot();
  if (j == 0) return;
  ++Count;
  SlotBag[static_cast<size_t>(j)] = Selection;
  SlotPrices[static_cast<size_t>(j)]->SetText(SalePrice->Text);
  // The bag cell's mark and the SlotBag entry belong together: whatever clears one must clear the
  // other, as EmptySlot and CancelSellClick do.
  SetStallMark(Selection, 1);
  ShowSelection();
  ShowSlot(Selection, j);
  const int32_t s = Selection;
  // Moves the preview on to another utensil. Getting the same slot back means there is none in
  // that direction, so the search turns round; if that fails too, the preview becomes empty.
  Selection = items::NextLargeItemSlot(s);
  if (Selection == s) Selection = items::PrevLargeItemSlot(s);
  if (Selection == s) Selection = 0;
  ShowSelection();
}

void TVX_UtensilStallForm::SlotClick(int32_t slot) {
  if (RefusedWhileOpen()) return;
  if (slot < 1 || slot > kSlots || SlotBag[static_cast<size_t>(slot)] == 0) return;
  TStallUtensil& w = *Slots[static_cast<size_t>(slot)];
  // Keeps at most one slot marked. Clicking 1 marks it; clicking 2 marks 2 and unmarks 1; clicking
  // 2 again leaves nothing marked and CancelCandidate at 0. CancelCandidate follows the new mark,
  // while MarkedSlot remembers which older mark to remove.
  w.Marked = w.Marked ? 0 : 1;
  CancelCandidate = w.Marked ? slot : 0;
  if (MarkedSlot == 0) {
    MarkedSlot = slot;
  } else if (MarkedSlot != slot) {
    Slots[static_cast<size_t>(MarkedSlot)]->Marked = 0;
    MarkedSlot = slot;
  } else {
    MarkedSlot = 0;
  }
}

void TVX_UtensilStallForm::CancelSellClick() {
  if (RefusedWhileOpen()) return;
  const int32_t j = CancelCandidate;
  if (j < 1 || j > kSlots) return;
  const int32_t bagSlot = SlotBag[static_cast<size_t>(j)];
  SetStallMark(bagSlot, 0);
  Slots[static_cast<size_t>(j)]->Marked = 0;
  Count = std::max(Count - 1, 0);
  // The utensil taken back becomes the preview again, ready for a new price. bagSlot was read
  // before the entry is zeroed, since the mark and the preview both need it.
  Selection = bagSlot;
  SlotBag[static_cast<size_t>(j)] = 0;
  ShowSelection();
  ShowSlot(0, j);
  CancelCandidate = MarkedSlot = 0;
}

void TVX_UtensilStallForm::OpenStallClick() {
  // The checks run from scene to player to shop name to goods, and the first that fails ends the
  // click before anything is sent or changed.
  player::TPlayer* p = TradingPlayer();
  if (!p) return;
  const uint16_t scene = p->SceneNo;
  const gamedb::TGameTables* tables = TradeTables();
  if (tables && (tables->SceneData.FlagsOf(scene) & 0x02)) return Notice("此場景不能擺攤");
  if (scene == 12064 || scene == 100) return Notice("團P場，不可擺攤");
  if (base::Service<seams::Guild>().RefuseStallInSiege(scene)) return;  // its own notice
  if (p->InHotSpring) return Notice("洗澡中，無法擺攤");
  if (p->AutoPlay.On) return Notice("自動遙控器使用中，無法執行這個動作");
  if (p->Fishing) return Notice("釣魚中，無法擺攤");
  if (p->AutoGathering) return Notice("自動採集中，無法擺攤");
  if (p->Digging) return Notice("挖掘中，無法擺攤");
  if (p->TeamState != 0) return Notice("組隊中不能擺攤");
  if (p->Riding == 1) return Notice("騎乘中，取消動作");
  if (p->VehicleState != 0) return Notice("交通工具請先收起來才可以擺攤！");
  if (p->StallOpen()) return Notice("你無法一次擺兩種以上的攤位");
  if (ShopName->Text.empty()) return Notice("請輸入店名", 1200);
  if (!base::Service<seams::MainForm>().NameAcceptable(ShopName->Text)) return Notice("請勿使用不合法的字眼");
  for (int32_t j = 1; j <= kSlots; ++j) {
    const int32_t price = PriceOf(*SlotPrices[static_cast<size_t>(j)]);
    const bool occupied = SlotBag[static_cast<size_t>(j)] != 0;
    // Prices are checked again here because each offered slot is sent with the price in its own
    // field, not the one in SalePrice.
    if (occupied && price == 0) return Notice("金額不得為0");
    if (!occupied && price != 0) {
      // A price left in an empty slot resets; the next OK proceeds.
      SlotPrices[static_cast<size_t>(j)]->SetText("0");
      return;
    }
  }
  if (Count <= 0) return Notice("請至少賣一樣物品");
  const gamedb::TGameTables* t = TradeTables();
  for (int32_t j = 1; j <= kSlots; ++j) {
    const int32_t bagSlot = SlotBag[static_cast<size_t>(j)];
    const actors::TThing* thing = BagThing(bagSlot);
    // Only a class 39 item that is out on the map needs recalling; other goods are passed over.
    if (!thing || !t || !t->Item.IsClass39(thing->ItemId) || thing->InUse != kVehicleOut) continue;
    // The player's record of the requested vehicle is filled in before the request goes out.
    p->VehicleItemSlot = static_cast<uint8_t>(bagSlot);
    p->VehicleItemRequested = thing->ItemId;
    net::SendVehicleItem(kVehicleRecall, bagSlot, thing->ItemId);
  }
  net::StallOpening stall{.Sub = 65, .Name = ShopName->Text, .StyleOrCount = 0, .Offered = {}};
  RequestBody.clear();
  for (int32_t j = 1; j <= kSlots; ++j) {
    const int32_t bagSlot = SlotBag[static_cast<size_t>(j)];
    if (bagSlot == 0) continue;
    const int32_t price = PriceOf(*SlotPrices[static_cast<size_t>(j)]);
    stall.Offered.push_back({static_cast<uint8_t>(bagSlot), static_cast<uint32_t>(price)});
    // Each offered slot takes five bytes, the bag slot and then the price with its lowest byte
    // first: slot 7 at 1000 gives 07 E8 03 00 00. This copy stays in the form; the message is
    // built from stall.
    RequestBody.push_back(static_cast<char>(bagSlot));
    for (int shift = 0; shift < 32; shift += 8) RequestBody.push_back(static_cast<char>((price >> shift) & 0xFF));
  }
  // The count is known only after the loop, because empty slots are skipped.
  stall.StyleOrCount = static_cast<uint8_t>(stall.Offered.size());
  net::SendStallOpening(stall);
  // Set on asking, without waiting for the server, so the goods cannot change once they are sent.
  // The player's UtensilStallOpen is the separate flag that StopStallClick waits for.
  StallOpen = 1;
  widgets::TQo_FixedForm::Hide();
  // The price input stays hidden while the stall runs; ClearSlots brings it back.
  SalePrice->Visible = 0;
  RememberedName = ShopName->Text;
}

// A stall asked for but not confirmed yet stays asked for: stop waits for
// the server's opening, which sets the player's flag.
void TVX_UtensilStallForm::StopStallClick() {
  const player::TPlayer* p = TradingPlayer();
  if (!p || !p->UtensilStallOpen) return;
  net::FConnect().SendMsg(net::MsgItem, 66, 0);
  widgets::TQo_FixedForm::Hide();
  StallOpen = 0;
  // Unmarks the goods in the bag and sets Income back to 0, so the takings shown belong to one
  // stall only.
  ClearSlots();
  RememberedName = ShopName->Text;
}

void TVX_UtensilStallForm::CloseClick() {
  // Closing during set-up gives the utensils back; with an open stall the window only hides and
  // the goods stay on offer.
  if (!StallOpen) ClearSlots();
  widgets::TQo_FixedForm::Hide();
}

void TVX_UtensilStallForm::EmptySlot(int32_t slot) {
  // Order matters: Marked goes first because ShowSlot preserves it, and the bag cell is unmarked
  // while SlotBag still names it.
  Slots[static_cast<size_t>(slot)]->Marked = 0;
  SetStallMark(SlotBag[static_cast<size_t>(slot)], 0);
  SlotBag[static_cast<size_t>(slot)] = 0;
  ShowSlot(0, slot);
  SlotPrices[static_cast<size_t>(slot)]->SetText("0");
}

void TVX_UtensilStallForm::ClearSlots() {
  Selection = Count = 0;
  ShowSelection();
  CancelCandidate = MarkedSlot = 0;
  Income = 0;
  for (int32_t j = 1; j <= kSlots; ++j) EmptySlot(j);
  StallOpen = 0;
  SalePrice->SetText("0");
  SalePrice->Visible = 1;
}

void TVX_UtensilStallForm::RevSaleReport(const net::BodyReader& body) {
  const net::StallSale sale = net::StallSale::Decode(body);
  std::string text;
  // A sale of any other kind leaves the text empty, but its line and its money are still added.
  if (sale.Kind == net::StallSale::kGoods)
    text = base::Big5Text("賣出 ") + TradeCatalog().Name(sale.ItemId) + std::to_string(sale.Count.value_or(0)) +
           base::Big5Text("個");
  else if (sale.Kind == kSaleCard)
    text = base::Big5Text("賣出 Tamsk儲值卡");
  const player::TPlayer* p = TradingPlayer();
  chat::AddTalkLine(p ? p->Id : 0, text, 10, 255);
  // Adding in 64 bits and clamping keeps Income from overflowing: 2,147,483,000 plus 1,000 stops
  // at 2,147,483,647.
  const int64_t sum = int64_t{Income} + sale.Money;
  Income = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
  // A slot is emptied only if both the item id and the bag slot match. A report without a bag slot
  // changes Income but no slot; sale.BagSlot is tested before it is read.
  for (int32_t j = 1; j <= kSlots; ++j)
    if (SlotBag[static_cast<size_t>(j)] != 0 && Slots[static_cast<size_t>(j)]->ItemId == sale.ItemId && sale.BagSlot &&
        SlotBag[static_cast<size_t>(j)] == *sale.BagSlot)
      EmptySlot(j);
}

void TVX_UtensilStallForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // Buttons and their grey pictures are derived from CancelCandidate and StallOpen on every pass,
  // before the base class handles them, so click handlers change only the state.
  CancelButton->Visible = CancelCandidate != 0;
  CancelGrey->Visible = CancelCandidate == 0;
  OkButton->Visible = ConfirmButton->Visible = !StallOpen;
  StopButton->Visible = ConfirmGrey->Visible = StallOpen;
  widgets::TQo_FixedForm::FramePass(device);
  const TPoint s = GetScreenPos();
  // Written after the base pass so that the number lies on top of the window's picture.
  media::TextWriter.TextOut(s.X + 656, s.Y + 365, 0, kWhite, 0, kOneLine, 16, std::to_string(Income), nullptr, 0, 0);
}

void RegisterUtensilStallMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 134, [](const net::BodyReader& body) {
    // The window is looked up when a report arrives, not when the receiver is registered, so one
    // that comes while no window exists is dropped.
    if (TVX_UtensilStallForm* form = UtensilStallForm()) form->RevSaleReport(body);
  });
}

}  // namespace trade
