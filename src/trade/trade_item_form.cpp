/*
 * Runs an item trade between two players from opening to agreement or cancel. A click on the bag
 * copy passes through BagSlotClick, AddToOffer and PlaceOwnItem into the player's TradeOffer,
 * while RevPartnerOffer fills TradePeerOffer. The images are a view: ShowOffer copies the offers
 * into them, and OkClick and HasRoomForPartnerOffer read them back, so a changed offer must be
 * drawn before either runs. An item is stored under its top-left cell, and the cell maps repeat
 * that number in the cells it covers. OkClick locks and sends the own offer, TradeClick agrees,
 * and Close cancels.
 */
#include "trade/trade_item_form.h"

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/bag/thing_ops.h"
#include "items/item_fields.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/slots/drag_item.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "trade/trade_common.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/component.h"
#include "widgets/pointer/pointer.h"

namespace trade {
namespace {

// Set at the end of the constructor and reset by the destructor. It does not own the form.
TWy_TradeItemForm* g_tradeItemForm = nullptr;

// This item id is refused when its ExtWordA is not 0; with 0 it passes that test like other items.
constexpr uint16_t kTradeItemFormPurse = 34232;
// The BusyState this window puts on a bag slot whose item is offered. ClearTrade frees slots by
// this value, so marks with other values survive the end of a trade.
constexpr uint8_t kTradeBusy = 2;
// A bit tested in the catalog's item flags. An item that has it is dropped from the click without
// a notice.
constexpr uint16_t kTradeItemFormNotTransferable = 0x02;

items::TItemCatalog Catalog() { return TradeCatalog(); }

// Items of these classes cannot be offered. The press, the click and OfferChecks share this test,
// and OfferChecks refuses class 53 on top of it.
bool IsUtensilClass(uint8_t itemClass) { return itemClass == 39 || itemClass == 29 || itemClass == 30; }

// Maps the fields of a received item to the attribute names ThingAdd takes. The count is not among
// them; RevPartnerOffer passes it on its own.
net::ItemAttributes Attributes(const net::TradeItem& item) {
  return {.Wear = item.B,
          .ExtByteA = item.E,
          .ExtByteB = item.F,
          .ExtInt = static_cast<int32_t>(item.C),
          .ExtWordA = item.D,
          .ExtWordB = item.G,
          .ExpireTime = item.Time,
          .PlusLevel = item.H,
          .ExtByteC = item.I,
          .ExtWordC = item.Look};
}

}  // namespace

TWy_TradeItemForm* TradeItemForm() { return g_tradeItemForm; }

items::TItemCatalog TradeCatalog() {
  items::TItems* items = items::CurrentItems();
  return items ? items->Catalog() : items::TItemCatalog();
}

// May return null when there is neither an item manager's player nor a local one, so callers test
// the result before they touch an offer.
player::TPlayer* TradingPlayer() {
  items::TItems* items = items::CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  return p ? p : player::LocalPlayer();
}

TWy_TradeItemForm::TWy_TradeItemForm() {
  widgets::SetUpCentredForm(*this, {.Picture = "Form_TradeItem_1", .W = kWidth, .H = kHeight});
  PlaceSlots(209, 59);
  for (int32_t n = 1; n <= items::kGridSlots; ++n) {
    Slot(n).OnMouseDownTag = [this](int32_t tag) { BagSlotMouseDown(tag); };
    Slot(n).OnClickTag = [this](int32_t tag) { BagSlotClick(tag); };
  }
  // Cells count from 1, row by row, five to a row: cell 7 gives k = 6 % 5 + 1 = 2 and r = 6 / 5 +
  // 1 = 2, so the partner image lies at x 57, y 106. Index 0 gets a hidden image on top of cell 1,
  // which lets both arrays be indexed by cell number.
  for (int32_t c = 0; c <= kCells; ++c) {
    const int32_t k = c == 0 ? 1 : (c - 1) % kColumns + 1, r = c == 0 ? 1 : (c - 1) / kColumns + 1;
    auto* peer = new items::TNB_EquipImage(this);
    peer->SetPicture("", 34 * k - 11, 34 * r + 38, 32, 32, 1, 0, 0, 32, 32);
    peer->Tag = c;
    peer->Draggable = 0;
    peer->Visible = c != 0;
    PeerImages[static_cast<size_t>(c)] = peer;
    auto* own = new items::TNB_EquipImage(this);
    own->SetPicture("", 34 * k - 10, 34 * r + 205, 32, 32, 1, 0, 0, 32, 32);
    own->Tag = c;
    own->Draggable = 0;
    own->Visible = c != 0;
    // The tag is the cell clicked, which need not be the item's top-left cell; OfferRightClick
    // looks up the item through OwnCells. The partner images get no such handler.
    own->OnRightClickTag = [this](int32_t tag) { OfferRightClick(tag); };
    own->OnDblClickTag = [](int32_t) {};
    OwnImages[static_cast<size_t>(c)] = own;
  }
  ArrowLeft = widgets::PictureButton(this, "Btn_ArrowL_5", 200, 335, 17, 17);
  ArrowRight = widgets::PictureButton(this, "Btn_ArrowR_5", 201, 288, 17, 17);
  ArrowLeft->Visible = ArrowRight->Visible = 0;
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 372, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_close_2", 247, 413, 67, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) b->OnClick = [this] { Close(); };
  TradeButton = widgets::PictureButton(this, "Btn_Trade_2", 166, 413, 67, 25);
  TradeButton->OnClick = [this] { TradeClick(); };
  OkButton = widgets::PictureButton(this, "Btn_ok_s", 85, 413, 67, 25);
  OkButton->OnClick = [this] { OkClick(); };
  // Made after the buttons, so drawn under them.
  TradeGrey = new widgets::TQo_Component(this);
  TradeGrey->SetPicture("btn_trade_gray", 166, 413, 67, 25, 0, 0, 0, 0, 0);
  OkGrey = new widgets::TQo_Component(this);
  OkGrey->SetPicture("btn_ok_gray", 85, 413, 67, 25, 0, 0, 0, 0, 0);
  const auto editor = [this](int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* e = widgets::PlainEditor(this, x, y, w, h, 0xFFFFFF);
    e->Relayout();
    return e;
  };
  PeerName = editor(65, 50, 120, 20);
  PeerName->ReadOnly = 1;
  PeerGold = editor(90, 209, 70, 24);
  PeerGold->ReadOnly = 1;
  OwnGold = editor(108, 380, 83, 24);
  // Nine digits give at most 999999999, which fits the int32_t that OkClick parses the text into.
  OwnGold->SetMaxLength(9);
  for (widgets::TQo_Editor* e : {PeerGold, OwnGold}) {
    e->SetInputKind(1);
    e->SetAlignment(2);
    e->SetText("0");
    e->Relayout();
  }
  // Stays hidden until FramePass finds the partner's offer received and the OK button gone.
  TradeButton->Visible = 0;
  g_tradeItemForm = this;
}

// The comparison keeps a form that is no longer the registered one from wiping the pointer to its
// successor.
TWy_TradeItemForm::~TWy_TradeItemForm() {
  if (g_tradeItemForm == this) g_tradeItemForm = nullptr;
}

// ClearTrade must come before Reset: it frees the trade marks in the role window, and Reset then
// copies that window, so the bag copy starts without the marks of the last trade.
void TWy_TradeItemForm::Open(uint32_t otherId) {
  actors::THumManage* people = actors::HumManage();
  const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(otherId)) : 0;
  actors::THuman* other = people ? people->Player(slot) : nullptr;
  if (!other) return;
  PeerSlot = slot;
  PeerName->SetText(other->Name);
  // From the state a close leaves, whatever ended the last trade: a logout
  // or a mini-game hides the window without closing it.
  ClearTrade();
  Reset();
}

void TWy_TradeItemForm::Reset() {
  // Zeroed before the copy, because CopyFromRoleWindow counts this value down.
  OfferCorrection = 0;
  CopyFromRoleWindow();
  ShowOwnOffer();
  ShowPartnerOffer();
  // A press made before the window opened must not count as the first half of a click in it.
  ClickArmed = 0;
  widgets::TQo_FixedForm::Show();
}

// Sends the cancel whatever state the trade is in, then empties the offers and draws them, so the
// images hold nothing of the old trade when the window hides.
void TWy_TradeItemForm::Close() {
  if (items::TQo_DragItem* drag = items::DragItem()) drag->Cancel();
  // The pointer's picture only: the mode a request compares stays armed.
  if (widgets::Txw_Cursor* cursor = widgets::AnimatedCursor()) cursor->SetKind(0);
  Decision = 2;
  net::SendTradeDecision({.Sub = 3, .Decision = Decision});
  PeerName->SetText("");
  ClearTrade();
  ShowOwnOffer();
  ShowPartnerOffer();
  Hide();
}

// Changes the data and leaves the item pictures alone, so the offers have to be drawn afterwards:
// Close does it directly, Open through Reset.
void TWy_TradeItemForm::ClearTrade() {
  OfferReceived = 0;
  PeerGold->SetText("0");
  OwnGold->SetText("0");
  Locked = 0;
  OkButton->Visible = 1;
  TradeButton->Visible = 0;
  for (int32_t s = 1; s <= items::kGridSlots; ++s) {
    items::TNB_EquipImage* role = RoleSlot(s);
    // A slot marked busy for another reason is skipped, so its mark and its drag state stay as
    // they are.
    if (!role || role->BusyState != kTradeBusy) continue;
    items::SetBagBusy(s, 0);
    role->Draggable = 1;
  }
  if (player::TPlayer* p = TradingPlayer()) {
    for (actors::TThing& t : p->TradeOffer) items::ThingClear(t);
    for (actors::TThing& t : p->TradePeerOffer) items::ThingClear(t);
  }
  for (items::TNB_EquipImage* own : OwnImages) own->ClearMarks();
  OwnSource = {};
  PlacingSlot = Pressed = PressedSlot = OfferCorrection = OwnCount = 0;
  PeerCells = {};
  OwnCells = {};
}

// Draws cells 1 to 20; index 0, the spare slot, is never read here. An item appears in its
// top-left cell, and the other cells it covers show as empty because their things have no count.
void TWy_TradeItemForm::ShowOffer(const std::array<actors::TThing, kCells + 1>& things,
                                  const std::array<items::TNB_EquipImage*, kCells + 1>& images) {
  const items::TItemCatalog catalog = Catalog();
  for (int32_t c = 1; c <= kCells; ++c) {
    const actors::TThing& t = things[static_cast<size_t>(c)];
    items::TNB_EquipImage& w = *images[static_cast<size_t>(c)];
    // A count of 0 makes the cell empty even if the thing still has an id: id 0, picture -1 and no
    // hint. OkClick and HasRoomForPartnerOffer rely on this id to tell filled cells from empty
    // ones.
    w.ItemId = t.Count == 0 ? 0 : t.ItemId;
    w.Count = t.Count;
    w.PicIndex = w.ItemId == 0 ? -1 : catalog.Icon(t.ItemId, true);
    w.SetHint(w.ItemId == 0 ? std::string() : catalog.Name(t.ItemId));
    w.Wear = t.Wear;
    w.ExtByteA = t.ExtByteA;
    w.ExtByteB = t.ExtByteB;
    w.ExtInt = t.ExtInt;
    w.ExtWordA = t.ExtWordA;
    w.ExtWordB = static_cast<uint16_t>(t.ExtWordB);
    w.ExpireTime = t.ExpireTime;
    w.PlusLevel = t.PlusLevel;
    w.ExtByteC = t.ExtByteC;
    w.ExtWordC = t.ExtWordC;
  }
}

void TWy_TradeItemForm::ShowOwnOffer() {
  if (player::TPlayer* p = TradingPlayer()) ShowOffer(p->TradeOffer, OwnImages);
}

void TWy_TradeItemForm::ShowPartnerOffer() {
  if (player::TPlayer* p = TradingPlayer()) ShowOffer(p->TradePeerOffer, PeerImages);
}

void TWy_TradeItemForm::Refresh() {
  CopyFromRoleWindow();
  ShowOwnOffer();
  ShowPartnerOffer();
}

// Tests the edges before it reads the map. On the 5-column, 4-row offer, cell 5 with width 2 fails
// since 5 + 2 - 1 = 6 > 5, and cell 16 with height 2 fails since 4 + 2 - 1 = 5 > 4. Without the
// column test an item would wrap into the next row; without the row test the index would pass the
// end of the map.
template <std::size_t N>
bool TWy_TradeItemForm::Fits(const std::array<int32_t, N>& map, int32_t cell, int32_t w, int32_t h, int32_t rows) {
  const int32_t column = (cell - 1) % kColumns + 1, row = (cell - 1) / kColumns + 1;
  if (column + w - 1 > kColumns || row + h - 1 > rows) return false;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (map[static_cast<size_t>(cell + y * kColumns + x)] != 0) return false;
  return true;
}

// Does no checking of its own, so the rectangle must already be known to lie inside the map.
// Callers pass the top-left cell as the value; a 2 x 2 item at cell 1 writes 1 into cells 1, 2, 6
// and 7.
template <std::size_t N>
void TWy_TradeItemForm::Mark(std::array<int32_t, N>& map, int32_t cell, int32_t w, int32_t h, int32_t value) {
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) map[static_cast<size_t>(cell + y * kColumns + x)] = value;
}

// The press shows the reasons for a refusal, while BagSlotClick mostly returns silently on the
// same tests, so the player is not told twice. It offers nothing yet; it remembers the slot for
// the click to compare.
void TWy_TradeItemForm::BagSlotMouseDown(int32_t slot) {
  // Armed before any refusal, since it says that the press began here, not that the item may be
  // offered. BagSlotClick disarms it, so one press allows one click.
  ClickArmed = 1;
  if (Locked) return;
  const actors::TThing* t = BagThing(slot);
  const items::TItemCatalog catalog = Catalog();
  const uint16_t id = t ? t->ItemId : 0;
  const items::TCellSize size = catalog.CellSize(id);
  if (size.W > kColumns || size.H > kRows) return Notice("你的東西太大了無法直接交易！");
  if (IsUtensilClass(catalog.Class(id))) return Notice("不是物品類");
  if (CheckSlotBusy(slot, true, 0) != 0) return;
  if (!SlotUsable(slot)) return Notice("物品鎖定中,無法執行操作");
  // An id other than 0 can only have come from t, so t is not null when the right-hand test reads
  // it.
  if (id == kTradeItemFormPurse && t->ExtWordA != 0) return Notice("此物品不得轉讓");
  Pressed = 1;
  PressedSlot = slot;
  ShowOwnOffer();
  ShowPartnerOffer();
}

void TWy_TradeItemForm::BagSlotClick(int32_t slot) {
  if (ClickArmed == 0) return;
  ClickArmed = 0;
  if (Locked) return;
  const actors::TThing* t = BagThing(slot);
  const items::TItemCatalog catalog = Catalog();
  const uint16_t id = t ? t->ItemId : 0;
  const items::TCellSize size = catalog.CellSize(id);
  if (size.W > kColumns || size.H > kRows || IsUtensilClass(catalog.Class(id))) return;
  const uint8_t busy = CheckSlotBusy(slot, false, kTradeBusy);
  if (busy != 0) return;
  if (!SlotUsable(slot)) return;
  if (id == kTradeItemFormPurse && t->ExtWordA != 0) return Notice("此物品不得轉讓");
  if (catalog.Flags(id) & kTradeItemFormNotTransferable) return;
  if (t && (t->ExtByteB != 0 || t->ExtWordC != 0)) return;
  PickTarget(slot);
  items::TNB_EquipImage* role = RoleSlot(slot);
  if (!role || role->ItemId == 0 || !t || t->Count == 0) return Refresh();
  // OfferCorrection is 0 or negative. With OwnCount 20 and a correction of -1 the sum is 19 and
  // the click goes on, but FindOwnCells must still find free cells.
  if (OwnCount + OfferCorrection >= kCells) return;
  const gamedb::TFItem* table = catalog.Items();
  if (table && table->Rows().U8(table->IndexOf(id), gamedb::ItemOffset::Byte112) != 0) return;
  if (role->BusyState == kTradeBusy) return Refresh();
  // When the press was on a different slot holding the same item id, the click is ignored and the
  // press stays pending. With a different id it goes on and offers the clicked slot.
  if (Pressed && PressedSlot != slot) {
    const actors::TThing* pressed = BagThing(PressedSlot);
    if (pressed && pressed->ItemId == id) return;
  }
  Pressed = 0;
  PressedSlot = 0;
  AddToOffer(slot);
  Refresh();
}

// Runs twice for one offered item, in AddToOffer and again in FindOwnCells, so it must stay free
// of lasting changes to the offer.
bool TWy_TradeItemForm::OfferChecks(int32_t slot) {
  const actors::TThing* t = BagThing(slot);
  const items::TItemCatalog catalog = Catalog();
  const uint16_t id = t ? t->ItemId : 0;
  const items::TCellSize size = catalog.CellSize(id);
  if (size.W > kColumns || size.H > kRows) {
    Notice("你的東西太大了無法直接交易！");
    return false;
  }
  if (IsUtensilClass(catalog.Class(id)) || catalog.Class(id) == 53) {
    Notice("不是物品類");
    return false;
  }
  if (CheckSlotBusy(slot, true, 0) != 0) return false;
  if (!SlotUsable(slot)) {
    Notice("物品鎖定中,無法執行操作");
    return false;
  }
  return true;
}

void TWy_TradeItemForm::AddToOffer(int32_t slot) {
  if (!OfferChecks(slot)) return;
  const actors::TThing* t = BagThing(slot);
  if (Catalog().Flags(t->ItemId) & kTradeItemFormNotTransferable) return;
  if (t->Count == 0) return;
  PlaceOwnItem(slot);
  Pressed = 0;
  PressedSlot = 0;
  ShowOwnOffer();
  ShowPartnerOffer();
}

// Searches and reserves in one step: the first cell from the top left where the item fits is
// marked at once. A caller that gets a number must fill that offer slot, or the cells stay taken
// until ClearTrade. 0 means refused or no room.
int32_t TWy_TradeItemForm::FindOwnCells(int32_t slot) {
  if (!OfferChecks(slot)) return 0;
  const items::TCellSize size = Catalog().CellSize(BagThing(slot)->ItemId);
  for (int32_t c = 1; c <= kCells; ++c) {
    if (!Fits(OwnCells, c, size.W, size.H, kRows)) continue;
    Mark(OwnCells, c, size.W, size.H, c);
    PlacingSlot = c;
    return c;
  }
  return 0;
}

void TWy_TradeItemForm::PlaceOwnItem(int32_t slot) {
  const actors::TThing* t = BagThing(slot);
  items::TNB_EquipImage* role = RoleSlot(slot);
  player::TPlayer* p = TradingPlayer();
  if (!t || t->Count == 0 || !p || (role && role->BusyState != 0)) return;
  // Comes before the slot is marked busy, because FindOwnCells repeats the busy check on this very
  // slot. When it returns 0 nothing has been changed yet.
  const int32_t c = FindOwnCells(slot);
  if (c == 0) return;
  // The whole stack is offered, as a copy under cell c. The bag slot keeps its item and is only
  // marked, and OwnSource remembers which slot to free or to name to the server.
  items::ThingAdd(p->TradeOffer[static_cast<size_t>(c)], t->ItemId, t->Count, items::AttributesOf(*t), Catalog());
  OwnSource[static_cast<size_t>(c)] = slot;
  items::SetBagBusy(slot, kTradeBusy);
  if (role) role->Draggable = 0;
  ++OwnCount;
  ShowOwnOffer();
  ShowPartnerOffer();
}

void TWy_TradeItemForm::OfferRightClick(int32_t cell) {
  if (Locked || cell < 1 || cell > kCells) return;
  // The copy is renewed before the lookup, also when the cell turns out to be empty.
  CopyFromRoleWindow();
  // Any covered cell leads to the item: with a 2 x 2 item at cell 1, a click on cell 7 reads 1 and
  // withdraws that item.
  const int32_t c = OwnCells[static_cast<size_t>(cell)];
  if (c != 0) RemoveFromOffer(c);
}

// Takes the item's top-left cell, not just any cell it covers. It must hold an offered item, since
// OwnCount goes down without a further test. If the role slot or the player is missing, nothing is
// changed.
void TWy_TradeItemForm::RemoveFromOffer(int32_t c) {
  if (c < 1 || c > kCells) return;
  const int32_t slot = OwnSource[static_cast<size_t>(c)];
  items::TNB_EquipImage* role = RoleSlot(slot);
  player::TPlayer* p = TradingPlayer();
  if (!role || !p) return;
  items::SetBagBusy(slot, 0);
  role->Draggable = 1;
  OwnSource[static_cast<size_t>(c)] = 0;
  actors::TThing& offered = p->TradeOffer[static_cast<size_t>(c)];
  items::ThingTake(offered, offered.Count);
  // The covered cells are found by their value, so the item's size is not needed again.
  for (int32_t cell = 1; cell <= kCells; ++cell)
    if (OwnCells[static_cast<size_t>(cell)] == c) OwnCells[static_cast<size_t>(cell)] = 0;
  --OwnCount;
  ShowOwnOffer();
  ShowPartnerOffer();
}

// Refused without locking when the gold is more than the player has. Once sent, the lock stops bag
// clicks and withdrawals until ClearTrade lifts it.
void TWy_TradeItemForm::OkClick() {
  if (OwnGold->Text.empty()) OwnGold->SetText("0");
  const int32_t amount = base::StrToIntDef(OwnGold->Text, 0);
  player::TPlayer* p = TradingPlayer();
  if (!p || amount > p->Gold) return Notice("身上金錢不足夠", 1200);
  std::vector<uint8_t> slots;
  // Sends bag slot numbers in cell order: bag slot 7 at cell 1 and bag slot 3 at cell 4 give 7, 3.
  // Cells that an item merely covers have id 0 in their image and add nothing.
  for (int32_t c = 1; c <= kCells; ++c)
    if (OwnImages[static_cast<size_t>(c)]->ItemId != 0)
      slots.push_back(static_cast<uint8_t>(OwnSource[static_cast<size_t>(c)]));
  // Holds the slot numbers as raw bytes, not as readable digits.
  OfferedSlots.assign(slots.begin(), slots.end());
  net::SendTradeOffer(OwnGold->Text, slots);
  Locked = 1;
  OkButton->Visible = 0;
}

// The room test comes before the decision is sent, so a player without space can still make room
// or cancel.
void TWy_TradeItemForm::TradeClick() {
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return Notice("目前禁止此功能");
  if (!HasRoomForPartnerOffer()) return Notice("你的物品欄滿了無法交易！");
  Decision = 1;
  net::SendTradeDecision({.Sub = 3, .Decision = Decision});
  OkButton->Visible = 0;
  TradeButton->Visible = 0;
  PeerCells = {};
  OwnCells = {};
}

// Rebuilds the 5 x 10 bag map from the role window and tries to place the partner's items one
// after the other, each at the first free place. Own offered items are still in the role window
// and count as taking up space, and stacking onto equal items is not considered.
bool TWy_TradeItemForm::HasRoomForPartnerOffer() {
  BagCells = {};
  const items::TItemCatalog catalog = Catalog();
  items::TWy_ItemGridForm* role = items::RoleGridWindow();
  for (int32_t s = 1; role && s <= kBagCells; ++s) {
    const uint16_t id = static_cast<uint16_t>(role->Slot(s).ItemId);
    if (id == 0) continue;
    const items::TCellSize size = catalog.CellSize(id);
    const int32_t column = (s - 1) % kColumns + 1, row = (s - 1) / kColumns + 1;
    // Keeps Mark inside the map: an item of height 2 at slot 50 would write index 55, while the
    // last one is 50.
    if (column + size.W - 1 > kColumns || row + size.H - 1 > kBagRows) continue;
    Mark(BagCells, s, size.W, size.H, s);
  }
  for (int32_t c = 1; c <= kCells; ++c) {
    const uint16_t id = static_cast<uint16_t>(PeerImages[static_cast<size_t>(c)]->ItemId);
    if (id == 0) continue;
    const items::TCellSize size = catalog.CellSize(id);
    int32_t found = 0;
    for (int32_t k = 1; k <= kBagCells && found == 0; ++k)
      if (Fits(BagCells, k, size.W, size.H, kBagRows)) found = k;
    if (found == 0) return false;
    // Each placed item takes its cells before the next is tried, so two items cannot both claim
    // the last free place.
    Mark(BagCells, found, size.W, size.H, found);
  }
  return true;
}

void TWy_TradeItemForm::RevPartnerOffer(const net::TradeItems& offer) {
  player::TPlayer* p = TradingPlayer();
  if (!p) return;
  // The window opens (25/1) before any offer of its trade: one that comes to
  // a closed window was on its way when the trade ended.
  if (!Visible) {
    platform::LogInfo("trade: an offer after the trade closed is dropped");
    return;
  }
  // Each offer replaces the one before, never lies over it.
  for (actors::TThing& t : p->TradePeerOffer) items::ThingClear(t);
  PeerCells = {};
  OfferReceived = 0;
  PeerGold->SetText(std::to_string(offer.Money));
  const items::TItemCatalog catalog = Catalog();
  for (const net::TradeItem& item : offer.Items) {
    const items::TCellSize size = catalog.CellSize(item.ItemId);
    if (size.W > kColumns || size.H > kRows) {
      Notice("對方的東西太大了無法直接交易！");
      // Close also cancels to the server and empties what was filled so far, so the loop must not
      // go on.
      Close();
      return;
    }
    int32_t c = 0;
    // Places are taken in the order of the message. After a 2 x 2 item at cell 1 and a 1 x 1 at
    // cell 3, an item 3 wide and 1 high goes to cell 8, as cells 4 and 5 leave too few columns.
    for (int32_t cell = 1; cell <= kCells && c == 0; ++cell)
      if (Fits(PeerCells, cell, size.W, size.H, kRows)) c = cell;
    if (c != 0) {
      Mark(PeerCells, c, size.W, size.H, c);
    } else {
      // It goes to the spare slot, which no cell shows: the server's offer
      // holds more than the window can.
      platform::LogWarning("trade: the partner's offer holds more than its cells: item " + std::to_string(item.ItemId) +
                           " is shown nowhere");
    }
    items::ThingAdd(p->TradePeerOffer[static_cast<size_t>(c)], item.ItemId, item.A, Attributes(item), catalog);
  }
  // Set last, when the whole offer has been stored, since FramePass shows the trade button on it.
  OfferReceived = 1;
  ShowPartnerOffer();
}

void TWy_TradeItemForm::CopyFromRoleWindow() {
  items::TWy_ItemGridForm::CopyFromRoleWindow();
  // An offered slot that took another mark shows here without its trade
  // mark and lets one more item in; it stays in the offer and stays marked
  // in the role window, so every copy drops the correction again.
  for (int32_t s = 1; s <= items::kGridSlots; ++s) {
    items::TNB_EquipImage& slot = Slot(s);
    if (slot.BusyState != kTradeBusy) continue;
    if (!(slot.UtensilMark || slot.UtensilStallMark || slot.ItemFlagMark || slot.SelectMark)) continue;
    // Changes this window's copy alone; the role window keeps the mark, and ClearTrade finds it
    // there.
    slot.BusyState = 0;
    --OfferCorrection;
  }
}

void TWy_TradeItemForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  TradeGrey->Visible = OkGrey->Visible = 1;
  // Both halves are needed: the partner's offer has come, and the own one has been sent, which
  // OkClick shows by hiding its button. The two may happen in either order.
  if (OfferReceived == 1 && OkButton->Visible == 0) TradeButton->Visible = 1;
  ShowOwnOffer();
  ShowPartnerOffer();
  items::TWy_ItemGridForm::FramePass(device);
}

// Leaves Pressed set, so a click that follows can still compare its slot with the pressed one.
bool TWy_TradeItemForm::RefreshAfterPress() {
  if (!Visible || Pressed == 0) return false;
  CopyFromRoleWindow();
  ShowOwnOffer();
  return true;
}

}  // namespace trade
