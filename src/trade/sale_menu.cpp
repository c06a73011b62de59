/*
 * Drives two windows for selling through a web site: one moves gold and goods between the bag and
 * a sale box and sends the box off, the other lists what is on the site and fetches it back.
 * Clicks only mark cells and send requests; the amounts and items shown come from the player
 * object or from the server's list. A non-zero WebSaleState on the player holds back further
 * requests from both windows. The server opens them: message 64 shows the hand-over window, and
 * message 63 fills and shows the list.
 */
#include "trade/sale_menu.h"

#include <algorithm>

#include "actors/thing.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "items/item_catalog.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/protocol.h"
#include "platform/network/web_page.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/shell.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "widgets/widget_state.h"

namespace trade {
namespace {

// Wide enough that a name or number never wraps.
constexpr int32_t kSaleMenuOneLine = 400;
// Each pointer is set by its window's constructor and cleared by the destructor, so both may be
// null and the message receivers test them.
TNB_SaleMenu* g_sale = nullptr;
TNB_SaleNetMenu* g_saleNet = nullptr;

// A mask of three bits, 0x20, 0x02 and 0x01; any one of them in the catalog flags is enough to
// refuse the item.
constexpr uint16_t kNotForSale = 0x23;
constexpr uint8_t kConsumableClass = 53;
// Values of the player's WebSaleState, one for each kind of request that blocks the next; 0 means
// none is pending.
constexpr uint8_t kBoxSent = 1, kListAsked = 2, kGoodsTaken = 3;
constexpr int32_t kSiteAmountLimit = 9999999;

// A local static is made on first use, so the address can be set at any point of the start-up. It
// is empty until SetSaleSite accepts one.
std::string& SiteAddress() {
  static std::string address;
  return address;
}

// The limit of 7 characters caps typed amounts at 9999999, so they fit int32_t.
widgets::TQo_Editor* AmountEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w) {
  auto* e = widgets::PlainEditor(parent, x, y, w, 24, kWhite);
  e->SetAlignment(2);
  e->SetInputKind(1);
  e->SetMaxLength(7);
  e->SetText("0");
  e->Relayout();
  return e;
}

// The tag is the cell's number, which the mouse handlers get back and use as an index into the
// marks.
items::TNB_EquipImage* Cell(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t size, int32_t tag) {
  auto* w = new items::TNB_EquipImage(parent);
  w->SetPicture("", x, y, size, size, 1, 0, 0, 32, 32);
  w->Tag = tag;
  return w;
}

// An amount editor's value moved by one within [low, high]; an empty text
// counts as "0" when emptyIsZero, else the step does nothing.
void Step(widgets::TQo_Editor& e, int32_t by, int32_t low, int32_t high, bool emptyIsZero) {
  if (e.Text.empty()) {
    if (!emptyIsZero) return;
    e.SetText("0");
  }
  // Added in 64 bits so that a step from the largest int32_t cannot overflow. A result outside the
  // range leaves the text alone: "0" with by = -1 and low = 0 gives -1 and stays "0". Text that is
  // no number counts as 0.
  const int64_t next = int64_t{base::StrToIntDef(e.Text, 0)} + by;
  if (next >= low && next <= high) e.SetText(std::to_string(next));
}

void CopyThing(items::TNB_EquipImage& cell, const actors::TThing& t, int32_t slot, bool withValues) {
  const items::TItemCatalog catalog = TradeCatalog();
  // Either a count of 0 or an id of 0 makes the cell empty; it then gets picture -1, no hint and
  // id 0, whatever else the source still holds.
  const bool empty = t.Count == 0 || t.ItemId == 0;
  cell.PicIndex = empty ? -1 : catalog.Icon(t.ItemId, true);
  cell.SlotNo = static_cast<uint8_t>(slot);
  cell.Count = t.Count;
  const std::string hint = empty ? std::string() : catalog.Name(t.ItemId);
  // This runs for each cell on each frame, so the hint is set only when its text has changed.
  if (cell.Hint != hint) cell.SetHint(hint);
  cell.ItemId = empty ? 0 : t.ItemId;
  cell.Wear = t.Wear;
  cell.ExtByteA = t.ExtByteA;
  cell.ExtByteB = t.ExtByteB;
  // Only the sale box asks for these two values; for bag cells they are left as they were.
  if (withValues) {
    cell.ExtInt = t.ExtInt;
    cell.ExtWordA = t.ExtWordA;
  }
}

// A close button is never the window's default child and sounds on release.
void ClosingButton(widgets::TQo_FixedButton& b) {
  b.CanBeDefault = 0;
  b.SoundOnRelease = 1;
}

// Fills the cell's rectangle on the main surface with half-transparent green. It has to run after
// the cells are drawn, or the icon would cover it.
void TintMarked(const items::TNB_EquipImage& cell) {
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (!t.Usable()) return;
  const TPoint at = cell.GetScreenPos();
  media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, cell.W, cell.H,
                         media::ColorToARGB(80, 0x00FF00), false);
}

void DrawAmount(const widgets::TQo_GrBasic& window, int32_t value, int32_t rightX) {
  const std::string text = std::to_string(value);
  const TPoint at = window.GetScreenPos();
  // Right-aligned by counting 8 pixels for each character: "1234" with rightX 382 starts at 382 -
  // 32 = 350.
  media::TextWriter.TextOut(at.X + rightX - 8 * static_cast<int32_t>(text.size()), at.Y + 90, 0, window.Color, 0,
                            kSaleMenuOneLine, 16, text, nullptr, 0, 0);
}

}  // namespace

TNB_SaleMenu* SaleMenu() { return g_sale; }
TNB_SaleNetMenu* SaleNetMenu() { return g_saleNet; }

// A refused address returns false and leaves the earlier one in force.
bool SetSaleSite(std::string_view address) {
  if (!platform::IsWebAddress(address)) return false;
  SiteAddress() = std::string(address);
  return true;
}

const std::string& SaleSite() { return SiteAddress(); }

// ---- the hand-over window

TNB_SaleMenu::TNB_SaleMenu() {
  Name = "TNB_SaleMenu";
  widgets::SetUpForm(*this, {.Picture = "Form_Sale", .W = kWidth, .H = kHeight, .WholeRectangle = true}, {kLeft, kTop});
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kWidth - 62) / 2, kHeight - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  // The two close buttons get the same handler, so both also close the list window and let the
  // script go on.
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) {
    b->OnClick = [this] { CloseClick(); };
    ClosingButton(*b);
  }
  GoldInButton = widgets::PictureButton(this, "btn_Bank_Gold_L", 208, 86, 27, 22);
  GoldInButton->OnClick = [this] { GoldInClick(); };
  GoldOutButton = widgets::PictureButton(this, "btn_Bank_Gold_R", 208, 119, 27, 22);
  GoldOutButton->OnClick = [this] { GoldOutClick(); };
  ItemsInButton = widgets::PictureButton(this, "btn_Bank_Gold_L", 208, 221, 27, 22);
  ItemsInButton->OnClick = [this] { ItemsInClick(); };
  ItemsOutButton = widgets::PictureButton(this, "btn_Bank_Gold_R", 208, 256, 27, 22);
  ItemsOutButton->OnClick = [this] { ItemsOutClick(); };
  OutUp = widgets::PictureButton(this, "arrow_up1", 61, 120, 9, 10);
  OutUp->OnClick = [this] { GoldOutUpClick(); };
  OutDown = widgets::PictureButton(this, "arrow_dw1", 61, 134, 9, 10);
  OutDown->OnClick = [this] { GoldOutDownClick(); };
  InUp = widgets::PictureButton(this, "arrow_up1", 278, 119, 9, 10);
  InUp->OnClick = [this] { GoldInUpClick(); };
  InDown = widgets::PictureButton(this, "arrow_dw1", 278, 133, 9, 10);
  InDown->OnClick = [this] { GoldInDownClick(); };
  LinkButton = widgets::PictureButton(this, "icon_SaleLink", 33, 375, 70, 25);
  LinkButton->OnClick = [this] { SaleLinkClick(); };
  ManageButton = widgets::PictureButton(this, "icon_SaleManage", 132, 375, 70, 25);
  ManageButton->OnClick = [this] { ManageClick(); };
  SendButton = widgets::PictureButton(this, "icon_SendSale", 82, 319, 70, 25);
  SendButton->OnClick = [this] { SendSaleClick(); };
  TakeOut = AmountEditor(this, 73, 118, 95);
  PutIn = AmountEditor(this, 290, 118, 95);
  // Cell 0 is made too, though hidden, so that the array can be indexed by bag number from 1
  // without a null entry.
  for (int32_t i = 0; i <= kBagCells; ++i) {
    const int32_t n = std::max(i, 1);
    // Five cells to a row, 36 pixels apart. Cell 7 has n - 1 = 6, so column 1 and row 1, at x 278
    // and y 232. The max above puts the hidden cell 0 on the place of cell 1.
    items::TNB_EquipImage* cell = Cell(this, 242 + (n - 1) % 5 * 36, 196 + (n - 1) / 5 * 36, 36, i);
    cell->SetSlotKind(1, 0);
    cell->Visible = i != 0;
    cell->OnMouseDownTag = [this](int32_t tag) { BagCellClick(tag); };
    Bag[static_cast<size_t>(i)] = cell;
  }
  for (int32_t i = 0; i <= kBoxCells; ++i) {
    const int32_t n = std::max(i, 1);
    // Same grid as the bag, but with rows 35 pixels apart: cell 7 lies at x 60 and y 251.
    items::TNB_EquipImage* cell = Cell(this, 24 + (n - 1) % 5 * 36, 216 + (n - 1) / 5 * 35, 36, i);
    cell->Visible = i != 0;
    cell->OnMouseDownTag = [this](int32_t tag) { BoxCellClick(tag); };
    Box[static_cast<size_t>(i)] = cell;
  }
  // Set last, so SaleMenu() hands out a window whose cells all exist.
  g_sale = this;
}

TNB_SaleMenu::~TNB_SaleMenu() {
  if (g_sale == this) g_sale = nullptr;
}

// The cells get the colour explicitly; the hidden cell 0 is left out in both grids. DrawAmount
// uses the window's own colour, so the sums change with it.
void TNB_SaleMenu::SetColor(TColor color) {
  widgets::TQo_Form::SetColor(color);
  for (int32_t i = 1; i <= kBagCells; ++i) Bag[static_cast<size_t>(i)]->SetColor(color);
  for (int32_t i = 1; i <= kBoxCells; ++i) Box[static_cast<size_t>(i)]->SetColor(color);
}

// The gate in front of the requests of this window. A level that is too low gives a notice, while
// a pending request makes the click do nothing. A true result also guarantees that the player
// exists.
bool TNB_SaleMenu::MayRequest() {
  const player::TPlayer* p = TradingPlayer();
  if (!p) return false;
  if (p->GetAttr(40) < kLevel) {
    Notice("未滿二十級,不可使用該功能");
    return false;
  }
  return p->WebSaleState == 0;
}

void TNB_SaleMenu::CloseClick() {
  // The list window belongs to this one and goes first. The event script waiting behind the window
  // is then continued, so closing by another way would need that call too.
  if (g_saleNet) g_saleNet->Hide();
  Hide();
  events::ContinueScript();
}

void TNB_SaleMenu::GoldInClick() {
  if (!MayRequest()) return;
  if (PutIn->Text.empty()) PutIn->SetText("0");
  const int32_t amount = base::StrToIntDef(PutIn->Text, 0);
  // Drops 0, a negative number and unreadable text, which StrToIntDef turns into 0.
  if (amount <= 0) return;
  net::SendMoneyAmount({.Group = 26, .Sub = 3, .Amount = amount});
  // Back to "0" at once, so a second click sends nothing. The player's gold is not changed here;
  // Paint shows the new sum when the player object has it.
  PutIn->SetText("0");
}

void TNB_SaleMenu::GoldOutClick() {
  if (!MayRequest()) return;
  if (TakeOut->Text.empty()) TakeOut->SetText("0");
  const int32_t amount = base::StrToIntDef(TakeOut->Text, 0);
  if (amount <= 0) return;
  // Differs from GoldInClick in the sub number, 4 in place of 3, and in the editor it reads.
  net::SendMoneyAmount({.Group = 26, .Sub = 4, .Amount = amount});
  TakeOut->SetText("0");
}

void TNB_SaleMenu::ItemsInClick() {
  if (!MayRequest()) return;
  // Rebuilt on each click as one byte per marked cell, holding its number: marks on cells 2 and 5
  // give the bytes 02 05. With no marks nothing is sent.
  Selection.clear();
  for (int32_t i = 1; i <= kBagCells; ++i)
    if (BagMarks[static_cast<size_t>(i)]) Selection.push_back(static_cast<char>(i));
  if (!Selection.empty()) net::SendSaleRequest(40, Selection);
}

// The counterpart of ItemsInClick for the box. Marks are not cleared after sending; RefreshBox
// drops them once the cell is empty.
void TNB_SaleMenu::ItemsOutClick() {
  if (!MayRequest()) return;
  Selection.clear();
  for (int32_t i = 1; i <= kBoxCells; ++i)
    if (BoxMarks[static_cast<size_t>(i)]) Selection.push_back(static_cast<char>(i));
  if (!Selection.empty()) net::SendSaleRequest(41, Selection);
}

void TNB_SaleMenu::ManageClick() {
  if (!MayRequest()) return;
  // The state is set before the message goes out, so MayRequest turns away a second click. The
  // player needs no test, as MayRequest has already found one.
  TradingPlayer()->WebSaleState = kListAsked;
  net::FConnect().SendMsg(net::MsgItem, 42, 0);
}

void TNB_SaleMenu::SendSaleClick() {
  if (!MayRequest()) return;
  // Uses its own state value but blocks just like the list request: any non-zero value stops the
  // other buttons.
  TradingPlayer()->WebSaleState = kBoxSent;
  net::FConnect().SendMsg(net::MsgItem, 44, 0);
}

void TNB_SaleMenu::GoldOutUpClick() { Step(*TakeOut, 1, 0, kBalanceLimit, true); }
// The one stepper of this window that leaves an empty field empty; the other three treat it as "0"
// first.
void TNB_SaleMenu::GoldOutDownClick() { Step(*TakeOut, -1, 0, kBalanceLimit, false); }
void TNB_SaleMenu::GoldInUpClick() { Step(*PutIn, 1, 0, kGoldLimit, true); }
void TNB_SaleMenu::GoldInDownClick() { Step(*PutIn, -1, 0, kGoldLimit, true); }

void TNB_SaleMenu::SaleLinkClick() {
  // Static, so the warning is logged once per run and not for each click.
  static bool told = false;
  if (SaleSite().empty()) {
    // No address is built in: without one set there is nothing to open.
    if (!told) platform::LogWarning("the sale site has no address (--sale-site)");
    told = true;
    return;
  }
  platform::OpenWebPage(SaleSite());
}

void TNB_SaleMenu::BagCellClick(int32_t cell) {
  // A missing or empty cell cannot be marked. The null test comes first, as the later ones read
  // through the pointer.
  const actors::TThing* t = BagThing(cell);
  if (!t || t->ItemId == 0 || t->Count == 0) return;
  const items::TItemCatalog catalog = TradeCatalog();
  // Some items are barred by a catalog flag and others by their class; either is enough. Checking
  // at the click keeps them out of the marks, and so out of the request in ItemsInClick.
  if ((catalog.Flags(t->ItemId) & kNotForSale) || catalog.Class(t->ItemId) == kConsumableClass)
    return Notice("該物品禁止販賣");
  // Toggles between 0 and 1, so a second click takes the mark back.
  BagMarks[static_cast<size_t>(cell)] ^= 1;
}

void TNB_SaleMenu::BoxCellClick(int32_t cell) {
  const player::TPlayer* p = TradingPlayer();
  // The range must be tested before SaleItems is indexed, which the order of the || terms ensures.
  // An empty box cell ends the click too.
  if (!p || cell < 1 || cell > kBoxCells || p->SaleItems[static_cast<size_t>(cell)].ItemId == 0) return;
  BoxMarks[static_cast<size_t>(cell)] ^= 1;
}

void TNB_SaleMenu::RefreshBag() {
  const player::TPlayer* p = TradingPlayer();
  if (!p) return;
  for (int32_t i = 1; i <= kBagCells; ++i) {
    const actors::TThing& t = p->Bag[static_cast<size_t>(i)];
    CopyThing(*Bag[static_cast<size_t>(i)], t, i, false);
    // A mark must not outlive its item: otherwise something put in that cell later would appear
    // marked and be sent with the next request.
    if (t.Count == 0) BagMarks[static_cast<size_t>(i)] = 0;
  }
}

void TNB_SaleMenu::RefreshBox() {
  const player::TPlayer* p = TradingPlayer();
  if (!p) return;
  for (int32_t i = 1; i <= kBoxCells; ++i) {
    const actors::TThing& t = p->SaleItems[static_cast<size_t>(i)];
    // Unlike the bag, the box also copies ExtInt and ExtWordA into its cells.
    CopyThing(*Box[static_cast<size_t>(i)], t, i, true);
    if (t.Count == 0) BoxMarks[static_cast<size_t>(i)] = 0;
  }
}

void TNB_SaleMenu::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // The cells are refreshed before the base pass, so it works with this frame's items and marks.
  // The tints come after it and lie over the icons.
  RefreshBag();
  RefreshBox();
  widgets::TQo_Form::FramePass(device);
  for (int32_t i = 1; i <= kBagCells; ++i)
    if (BagMarks[static_cast<size_t>(i)]) TintMarked(*Bag[static_cast<size_t>(i)]);
  for (int32_t i = 1; i <= kBoxCells; ++i)
    if (BoxMarks[static_cast<size_t>(i)]) TintMarked(*Box[static_cast<size_t>(i)]);
}

void TNB_SaleMenu::Paint() {
  widgets::TQo_Form::Paint();
  const player::TPlayer* p = TradingPlayer();
  if (!p) return;
  // Both sums are read from the player on each paint, so they follow the server's changes without
  // a refresh call.
  DrawAmount(*this, p->Gold, 382);
  DrawAmount(*this, p->SaleGold, 166);
}

// ---- the site list window

TNB_SaleNetMenu::TNB_SaleNetMenu() {
  Name = "TNB_SaleNetMenu";
  static constexpr int32_t kW = 234, kH = 387;
  // Placed at the same corner as the hand-over window.
  widgets::SetUpForm(*this, {.Picture = "Form_SaleNet", .W = kW, .H = kH, .WholeRectangle = true},
                     {TNB_SaleMenu::kLeft, TNB_SaleMenu::kTop});
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", kW - 23, 5, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 133, 344, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) {
    b->OnClick = [this] { Hide(); };
    ClosingButton(*b);
  }
  Up = widgets::PictureButton(this, "arrow_up1", 61, 119, 9, 10);
  Up->OnClick = [this] { AmountUpClick(); };
  Down = widgets::PictureButton(this, "arrow_dw1", 61, 133, 9, 10);
  Down->OnClick = [this] { AmountDownClick(); };
  Amount = AmountEditor(this, 73, 118, 96);
  GetButton = widgets::PictureButton(this, "icon_Get", 32, 344, 70, 25);
  GetButton->OnClick = [this] { GetClick(); };
  for (int32_t i = 1; i <= kCells; ++i) {
    // Five entries to a row, 35 pixels apart, and rows 59 apart to leave room for the tick box
    // below each icon. Entry 7 has x 65 and y 59, so its icon is at y 271 and its tick at y 303.
    const int32_t x = 30 + (i - 1) % 5 * 35, y = (i - 1) / 5 * 59;
    Site[static_cast<size_t>(i)] = Cell(this, x, 212 + y, 32, i);
    Site[static_cast<size_t>(i)]->Draggable = 0;
    auto* tick = new items::TNB_EquipImage(this);
    tick->SetPicture("icon_unCheck", x, 244 + y, 23, 23, 0, 0, 0, 23, 23);
    tick->Tag = i;
    tick->Draggable = 0;
    // The tick boxes take the clicks; the site cells get no handler, as they just show the goods.
    tick->OnMouseDownTag = [this](int32_t tag) { TickClick(tag); };
    Ticks[static_cast<size_t>(i)] = tick;
  }
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    ForSalePicture = db->GetPicIndex("icon_ForSale");
    CompetePicture = db->GetPicIndex("icon_Compete");
  }
  g_saleNet = this;
}

TNB_SaleNetMenu::~TNB_SaleNetMenu() {
  if (g_saleNet == this) g_saleNet = nullptr;
}

void TNB_SaleNetMenu::SetColor(TColor color) {
  widgets::TQo_Form::SetColor(color);
  for (int32_t i = 1; i <= kCells; ++i) {
    Site[static_cast<size_t>(i)]->SetColor(color);
    Ticks[static_cast<size_t>(i)]->SetColor(color);
  }
}

// Resets the icon, the tick picture and the state together, since TickClick and GetClick rely on
// the three agreeing. A slot outside 1 to kCells is ignored.
void TNB_SaleNetMenu::ClearSlot(int32_t slot) {
  if (slot < 1 || slot > kCells) return;
  Site[static_cast<size_t>(slot)]->EmptyItem();
  Ticks[static_cast<size_t>(slot)]->PicIndex = TradeCatalog().Picture("icon_unCheck");
  TickStates[static_cast<size_t>(slot)] = kUnticked;
}

void TNB_SaleNetMenu::ClearSlots() {
  for (int32_t i = 1; i <= kCells; ++i) ClearSlot(i);
}

void TNB_SaleNetMenu::RevList(const net::SaleNetList& list) {
  // The list replaces the old one as a whole: slots the message does not mention must end up empty
  // and unticked.
  ClearSlots();
  SiteAmount = list.Amount;
  const items::TItemCatalog catalog = TradeCatalog();
  const int32_t unchecked = catalog.Picture("icon_unCheck");
  for (const net::SaleNetList::Entry& e : list.Entries) {
    // Tested before the arrays are indexed. The exception leaves the entries already read in place
    // and skips the Show at the end.
    if (e.Slot < 1 || e.Slot > kCells) throw RangeFault("site list slot " + std::to_string(e.Slot));
    items::TNB_EquipImage& cell = *Site[e.Slot];
    if (e.ItemId != 0) {
      cell.ItemId = e.ItemId;
      cell.PicIndex = catalog.Icon(e.ItemId, true);
      cell.Count = e.Count;
      cell.Wear = e.Wear;
      cell.ExtByteA = e.ExtByteA;
      cell.ExtByteB = e.ExtByteB;
    }
    // Goods for sale or competing carry a label drawn by FramePass, so their tick picture is
    // hidden with -1. Any other state from the server becomes unticked, and so a tick comes from
    // the player alone.
    const bool shown = e.State == kForSale || e.State == kCompeting;
    TickStates[e.Slot] = shown ? e.State : kUnticked;
    Ticks[e.Slot]->PicIndex = shown ? -1 : unchecked;
  }
  Show();
}

void TNB_SaleNetMenu::TickClick(int32_t slot) {
  if (slot < 1 || slot > kCells) return;
  uint8_t& state = TickStates[static_cast<size_t>(slot)];
  // Goods still for sale and empty entries cannot be ticked, so GetClick does not ask for them.
  if (state == kForSale || Site[static_cast<size_t>(slot)]->ItemId == 0) return;
  const items::TItemCatalog catalog = TradeCatalog();
  state = state == kTicked ? kUnticked : kTicked;
  Ticks[static_cast<size_t>(slot)]->PicIndex = catalog.Picture(state == kTicked ? "icon_Check" : "icon_unCheck");
}

void TNB_SaleNetMenu::GetClick() {
  player::TPlayer* p = TradingPlayer();
  // Tests the pending state directly and not through MayRequest, so no level notice appears here.
  if (!p || p->WebSaleState != 0) return;
  if (Amount->Text.empty()) Amount->SetText("0");
  const int32_t amount = base::StrToIntDef(Amount->Text, 0);
  RequestText.clear();
  // Four bytes of the amount, lowest first, then one byte for each ticked entry. Amount 300
  // (0x12C) with entries 2 and 5 ticked gives 2C 01 00 00 02 05.
  for (int shift = 0; shift < 32; shift += 8) RequestText.push_back(static_cast<char>((amount >> shift) & 0xFF));
  const int32_t unchecked = TradeCatalog().Picture("icon_unCheck");
  for (int32_t i = 1; i <= kCells; ++i) {
    if (TickStates[static_cast<size_t>(i)] != kTicked) continue;
    RequestText.push_back(static_cast<char>(i));
    // Ticks are taken off as they are collected, so the next request starts with a fresh choice.
    TickStates[static_cast<size_t>(i)] = kUnticked;
    Ticks[static_cast<size_t>(i)]->PicIndex = unchecked;
  }
  // Set before sending, so neither window starts another request while this one is pending.
  p->WebSaleState = kGoodsTaken;
  net::SendSaleNetRequest(RequestText);
  // Numbers only: what the player holds on the site stays out of the log.
  platform::LogInfo("site request: " + std::to_string(RequestText.size() - 4) + " goods");
  Amount->SetText("0");
}

// Stepping up ends at 9999998, although 9999999 can be typed.
void TNB_SaleNetMenu::AmountUpClick() { Step(*Amount, 1, 0, kSiteAmountLimit - 1, true); }
// With a low bound of 1, the step from "1" to 0 is refused and the text stays.
void TNB_SaleNetMenu::AmountDownClick() { Step(*Amount, -1, 1, kSiteAmountLimit, true); }

void TNB_SaleNetMenu::FramePass(widgets::TQo_HInputDevice& device) {
  // The base pass runs first so that the labels drawn below lie over the icons.
  widgets::TQo_Form::FramePass(device);
  if (!Visible) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  for (int32_t i = 1; i <= kCells; ++i) {
    const uint8_t state = TickStates[static_cast<size_t>(i)];
    const int32_t picture = state == kForSale ? ForSalePicture : state == kCompeting ? CompetePicture : -1;
    // Skips ticked and unticked entries, and a label whose picture index is negative.
    if (picture < 0) continue;
    const TPoint at = Site[static_cast<size_t>(i)]->GetScreenPos();
    db->DrawClipped(picture, at.X, at.Y, {0, 0, db->GetPicWidth(picture), db->GetPicHeight(picture)}, 1, 0);
  }
}

void TNB_SaleNetMenu::Paint() {
  widgets::TQo_Form::Paint();
  // Shows the amount from the last list received; it does not change when a request is sent.
  DrawAmount(*this, SiteAmount, 166);
}

void RegisterSaleMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 63, [](const net::BodyReader& body) {
    // Decoded before the window is looked up, so a malformed body is noticed even when there is no
    // window to fill.
    const net::SaleNetList list = net::SaleNetList::Decode(body);
    if (TNB_SaleNetMenu* form = SaleNetMenu()) form->RevList(list);
  });
  // The body carries nothing that is read here; its arrival alone opens the hand-over window.
  connect.RegisterReceiver(net::MsgItem, 64, [](const net::BodyReader&) {
    if (TNB_SaleMenu* form = SaleMenu()) form->Show();
  });
}

}  // namespace trade
