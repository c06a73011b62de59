/*
 * Runs three windows for selling in a house: one where the owner types a price, one listing a
 * vending machine's goods, and one where a visitor buys. The price window ends in a request to the
 * server or hands the good to the display case form. The machine's list opens the buying window
 * for a visitor and offers the owner to stop a sale. Goods are looked up through the utensil's
 * cells, which hold indexes into the goods arrays of the house. Each window hides itself when
 * painted away from a free house floor.
 */
#include "housing/stalls/sale_forms.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/text_cut.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "housing/housing_owner.h"
#include "housing/stalls/goods_description.h"
#include "housing/stalls/stall_goods.h"
#include "housing/utensils/case_forms.h"
#include "housing/utensils/form_cells.h"
#include "items/bag/item_grid.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/items/item_messages.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/text/editor.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

constexpr int32_t kPriceW = 209, kPriceH = 87;
constexpr int32_t kVendingW = 408, kVendingH = 425;
constexpr int32_t kBuyW = 223, kBuyH = 223;
// Eight digits, the same length the price editor accepts.
constexpr int32_t kTopPrice = 99999999;
constexpr int32_t kDearPrice = 9999998;  // above it, one piece at a time
constexpr int32_t kMostPieces = 50;
constexpr int32_t kStopQuestionMs = 5000;
constexpr uint8_t kStallLevel = 1, kCaseLevel = 3;
constexpr char kLocked[] = "物品鎖定中,無法執行操作";

// The first window of each type to be built registers itself here. A destructor clears the pointer
// only if it is its own, so a second window neither replaces nor removes the first.
TVX_StallItemInFurForm* g_price = nullptr;
TVX_VendingmachineForm* g_vending = nullptr;
TVX_BuyitemFOrm* g_buy = nullptr;

using widgets::Notice;

void Text(int32_t x, int32_t y, const std::string& big5) {
  media::TextWriter.TextOut(x, y, 0, 0, 0, 800, 16, big5, nullptr, 0, 0);
}

// The field starts at "0", so reading it untouched gives a number and not a fault.
widgets::TQo_Editor* NumberEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                  int32_t maxLength) {
  auto* e = widgets::PlainEditor(parent, x, y, w, h, 0);
  e->SetAlignment(2);
  e->SetInputKind(1);
  e->SetMaxLength(maxLength);
  e->SetText("0");
  e->Relayout();
  return e;
}

// Outside a house or while the player is busy the selling windows close.
bool OnFreeHouseFloor(const THousing* house) { return house && house->OnHouseFloor(); }

// The result can be null when the house has no such utensil, so callers test it before use.
const TGdUtensil* UtensilOf(const THousing& house, uint16_t utensilId) {
  return house.Utensils.Utensil(house.Utensils.IndexOfUtensil(utensilId));
}

}  // namespace

TVX_StallItemInFurForm* StallItemInFurForm() { return g_price; }
TVX_VendingmachineForm* VendingmachineForm() { return g_vending; }
TVX_BuyitemFOrm* BuyitemForm() { return g_buy; }

// Only a type 110 utensil of level 1 can be full, which means that cells 1 and 2 are both taken.
// False is also the answer for an unknown utensil or another kind, so it does not prove that there
// is room.
bool StallFull(const THousing& house, uint16_t utensilId) {
  const TGdUtensil* u = UtensilOf(house, utensilId);
  const gamedb::TFItem* items = house.Items();
  if (!u || !items || items->LevelIfType110(static_cast<uint16_t>(u->ItemId)) != kStallLevel) return false;
  return u->Cells[1] != 0 && u->Cells[2] != 0;
}

// ---------------------------------------------------------------- price window

TVX_StallItemInFurForm::TVX_StallItemInFurForm() {
  Name = "TVX_StallItemInFurForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_setPrice_1", .W = kPriceW, .H = kPriceH, .WholeRectangle = true});
  Price = NumberEditor(this, 65, 34, 75, 15, 8);
  auto button = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, picture, x, y, w, h);
    return b;
  };
  button("Btn_confirm_1", 34, 59, 56, 20)->OnClick = [this] { ConfirmClick(); };
  button("Btn_Cancel_1", 119, 59, 56, 20)->OnClick = [this] { Hide(); };
  button("Btn_ArrowL_5", 37, 32, 17, 17)->OnClick = [this] { PriceDown(); };
  button("Btn_ArrowR_5", 155, 32, 17, 17)->OnClick = [this] { PriceUp(); };
  if (!g_price) g_price = this;
}

TVX_StallItemInFurForm::~TVX_StallItemInFurForm() {
  if (g_price == this) g_price = nullptr;
}

// An explicitly set House wins; otherwise the window works on the current one from Housing().
THousing* TVX_StallItemInFurForm::Target() const { return House ? House : Housing(); }

// Resets the price, Mode and CaseAction, so a caller that wants another mode must set it after
// this call.
void TVX_StallItemInFurForm::Show() {
  Price->SetText("0");
  Mode = kStall;
  CaseAction = 0;
  resetPending_ = false;
  widgets::TQo_FixedForm::Show();
}

// Mode is set after Show, which puts it back to kStall. Set earlier, it would be lost and a
// vending offer would be confirmed as a stall sale.
void TVX_StallItemInFurForm::Offer(const seams::HousingLeisure::StallItemOffer& offer) {
  TargetCell = offer.Mode == kVending ? offer.Row : 0;
  UtensilId = offer.UtensilId;
  ItemId = offer.ItemId;
  BagSlot = offer.BagSlot;
  // Count travels as one byte, so it is limited first: 300 becomes 255 instead of wrapping to 44.
  Count = static_cast<uint8_t>(std::clamp(offer.Count, 0, 255));
  Show();
  Mode = offer.Mode;
  CaseAction = 0;
}

// Prepares the window for a good already in the display case. The current price and the mode go in
// after Show, which would otherwise clear them; CaseAction 1 makes ConfirmClick change the price
// instead of putting a good in.
void TVX_StallItemInFurForm::OpenForPriceChange(uint16_t utensilId, int32_t price) {
  UtensilId = utensilId;
  BagSlot = 0;
  Show();
  Price->SetText(std::to_string(price));
  Mode = kStallCase;
  CaseAction = 1;
}

void TVX_StallItemInFurForm::Paint() {
  if (!OnFreeHouseFloor(Target())) {
    Visible = 0;
    return;
  }
  // A negative price is noticed after painting and replaced at the start of the next paint.
  // Stepping down from 0 therefore shows -1 for one paint, then 0.
  if (resetPending_) {
    Price->SetText("0");
    resetPending_ = false;
  }
  widgets::TQo_FixedForm::Paint();
  if (base::StrToIntDef(Price->Text, 0) < 0) resetPending_ = true;
}

// Stops at the top price. Text that is no number counts as 0, so the first step gives 1.
void TVX_StallItemInFurForm::PriceUp() {
  const int32_t price = base::StrToIntDef(Price->Text, 0);
  if (price != kTopPrice) Price->SetText(std::to_string(int64_t{price} + 1));
}

// Has no lower bound of its own; Paint turns a negative result back to 0. The 64-bit step keeps
// the subtraction from overflowing.
void TVX_StallItemInFurForm::PriceDown() {
  Price->SetText(std::to_string(int64_t{base::StrToIntDef(Price->Text, 0)} - 1));
}

// Checks the price first, then acts by Mode: stall and vending goods go to the server as a
// request, display case goes on below the switch to the case form.
void TVX_StallItemInFurForm::ConfirmClick() {
  int32_t price = 0;
  try {
    price = base::StrToInt(Price->Text);
  } catch (const RangeFault&) {
    return;  // no number typed: the click does nothing
  }
  if (price <= 0) return Notice("賣價輸入錯誤，請重新輸入", 1000);
  // Both requests start with these fields in this order, and the vending one adds the target cell
  // at the end. The braces build a string of exactly two characters, so a slot or count of 0 is
  // kept as a byte.
  const std::string fields = Word(UtensilId) + Word(ItemId) +
                             std::string{static_cast<char>(BagSlot), static_cast<char>(Count)} +
                             Dword(static_cast<uint32_t>(price));
  items::TItems* items = items::CurrentItems();
  switch (Mode) {
    case kStall:
      // A busy slot leaves the window open without a message, and a locked one says why. Neither
      // sends anything.
      if (!items || items->Things.CheckSlotBusy(BagSlot, true, 0) != 0) return;
      if (!items->Things.IsBagSlotUsable(BagSlot)) return Notice(kLocked, 2000);
      net::SendUtensilText(21, fields);
      return Hide();
    case kVending:
      net::SendUtensilText(24, fields + std::string(1, static_cast<char>(TargetCell)));
      return Hide();
    case kStallCase:
      break;
    default:
      return Hide();
  }
  TZK_StallCaseForm* stallCase = StallCaseForm();
  // A price change needs neither the item class nor a free record, so it is settled before those
  // checks.
  if (CaseAction == 1) {
    if (stallCase) stallCase->ChangePrice(price);
    return Hide();
  }
  if (CaseAction != 0) return Hide();
  THousing* house = Target();
  const gamedb::TFItem* table = house ? house->Items() : nullptr;
  const uint8_t itemClass = table ? table->ClassOf(ItemId) : 0;
  if (itemClass != 23 && itemClass != 32) return Notice("此物品無法存放置", 1000);
  const player::TPlayer* me = house->Player();
  // A good in the display case takes up one of the player's case records, so without a free one it
  // is refused.
  if (!me || FreeStallCaseRecord(*me) == 0) return Notice("你沒有足夠的空間可以販售了！", 1000);
  if (stallCase) {
    // The case form gets its utensil before PutIn. One piece is put in, whatever Count says.
    stallCase->UtensilId = UtensilId;
    stallCase->PutIn(BagSlot, 1, price);
    stallCase->Show();
  }
  Hide();
}

// ---------------------------------------------------------------- vending machine

namespace {

// The machine's goods list takes a drop as the machine does.
class TVendingGoodsList final : public widgets::TWy_ImgListItem, public items::TItemDropTarget {
 public:
  using TWy_ImgListItem::TWy_ImgListItem;
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::VendingMachine; }
};

}  // namespace

TVX_VendingmachineForm::TVX_VendingmachineForm() {
  Name = "TVX_VendingmachineForm";
  widgets::SetUpCentredForm(
      *this, {.Picture = "Form_Vendingmachine_1", .W = kVendingW, .H = kVendingH, .WholeRectangle = true});
  Goods = new TVendingGoodsList(this);
  Goods->SetBounds(26, 82, 353, 292);
  Goods->SetRowHeight(56);
  Goods->HighlightColour = 0xF0CAA6;
  Goods->Color = 0;
  // The list counts rows from 0 and the machine's cells from 1, so both handlers add 1.
  Goods->OnSelect = [this](int32_t row) { RowPicked(row); };
  Goods->OnRightClickItem = [this](int32_t row) { RowRightClicked(row); };
  widgets::PictureButton(this, "Btn_Close_S_1", 359, 26, 18, 18)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 177, 385, 56, 20)->OnClick = [this] { Hide(); };
  if (!g_vending) g_vending = this;
}

TVX_VendingmachineForm::~TVX_VendingmachineForm() {
  if (g_vending == this) g_vending = nullptr;
}

THousing* TVX_VendingmachineForm::Target() const { return House ? House : Housing(); }

// Goes from cell to index to good: the cell holds an index counted from 1 into the house's vending
// goods, and an index out of range or an ItemId of 0 means empty. The pointer leads into the
// house's own array, so use it at once and do not keep it.
TStallInFurItem* TVX_VendingmachineForm::GoodIn(int32_t cell) const {
  THousing* house = Target();
  if (!house || cell < 1 || cell > 10) return nullptr;
  const TGdUtensil* u = UtensilOf(*house, UtensilId);
  if (!u) return nullptr;
  const uint8_t index = u->Cells[static_cast<size_t>(cell)];
  if (index < 1 || index > kVendingGoods) return nullptr;
  TStallInFurItem& good = house->Utensils.VendingGoods()[index];
  return good.ItemId != 0 ? &good : nullptr;
}

// Fills the list anew from the house's data. Paint calls it each time, so a sold or added good
// shows without any notification.
void TVX_VendingmachineForm::Rebuild() {
  Goods->Clear();
  THousing* house = Target();
  const gamedb::TFItem* items = house ? house->Items() : nullptr;
  const TGdUtensil* u = house ? UtensilOf(*house, UtensilId) : nullptr;
  if (!items || !u) return;
  const uint16_t machine = static_cast<uint16_t>(u->ItemId);
  if (items->TypeOf(machine) != 111) return;  // not a vending machine: no rows
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  for (int32_t cell = 1; cell <= kRows; ++cell) {
    const TStallInFurItem* good = GoodIn(cell);
    RowItems[static_cast<size_t>(cell)] = good ? good->ItemId : 0;
    const int32_t index = Goods->Count();
    // An empty cell still gets a blank line, so that row n remains cell n + 1. With goods in cells
    // 1 and 3, the second row is blank and a click on the third finds cell 3.
    if (!good) {
      Goods->AddLine(" ");
      continue;
    }
    Goods->AddLine(" ");
    widgets::TImgListRow row;
    widgets::InitListRow(row);
    widgets::TImgListPicCell& icon = row.PicCells[1];
    // Without a picture database the icon is -1, and the row still shows its texts.
    icon.Picture = db ? items->IconOf(static_cast<uint16_t>(good->ItemId), *db) : -1;
    icon.PicWidth = icon.PicHeight = 32;
    icon.AreaWidth = 32, icon.AreaHeight = 56;
    icon.Count = good->Count;
    icon.ShowCount = 1;
    auto text = [&row](size_t n, std::string big5, int32_t x, int32_t y, int32_t w, int32_t h) {
      widgets::TImgListTextCell& c = row.TextCells[n];
      c.Text = base::CutForDisplay(big5, 66);
      c.OffsetX = x, c.OffsetY = y, c.Width = w, c.Height = h;
    };
    text(1, GoodName(*items, *good, true), 35, 0, 72, 56);
    text(2, GoodDescription(*items, *good, net::ServerClock), 110, 3, 179, 53);
    text(3, std::to_string(good->Price), 292, 0, 61, 56);
    Goods->SetRow(row, index);
  }
}

void TVX_VendingmachineForm::Paint() {
  if (!OnFreeHouseFloor(Target())) {
    Visible = 0;
    return;
  }
  // The rows must be rebuilt before the base class paints, or the list would show the goods of the
  // previous paint.
  Rebuild();
  widgets::TQo_FixedForm::Paint();
}

// Gives no value while the window is hidden or there is no house. If the utensil is gone, ItemId
// is 0 and the rows read as empty.
std::optional<seams::HousingLeisure::VendingMachine> TVX_VendingmachineForm::Shown() const {
  THousing* house = Target();
  if (!Visible || !house) return std::nullopt;
  const TGdUtensil* u = UtensilOf(*house, UtensilId);
  seams::HousingLeisure::VendingMachine m;
  m.UtensilId = UtensilId;
  m.ItemId = u ? static_cast<uint16_t>(u->ItemId) : 0;
  m.Top = GetScreenPos().Y;
  for (int32_t cell = 1; cell <= kRows; ++cell) m.RowFilled[static_cast<size_t>(cell)] = GoodIn(cell) != nullptr;
  return m;
}

// Only visitors buy, so the owner's click is ignored. The buying window receives a copy of the
// good's data, not a pointer that a later change could alter.
void TVX_VendingmachineForm::RowPicked(int32_t row) {
  THousing* house = Target();
  if (!house || house->Utensils.IsOwner()) return;
  const TStallInFurItem* good = GoodIn(row + 1);
  const gamedb::TFItem* items = house->Items();
  if (!good || !items) return;
  TGoodPurchase p{GoodName(*items, *good, false), UtensilId,   good->ItemId,     good->SellerSlot,         good->Count,
                  static_cast<uint8_t>(row + 1),  good->Price, good->GoodsIndex, TVX_BuyitemFOrm::kVending};
  if (TVX_BuyitemFOrm* buy = BuyitemForm()) buy->Open(p);
}

void TVX_VendingmachineForm::RowRightClicked(int32_t row) {
  THousing* house = Target();
  // The row is checked before it is narrowed to a byte, which would turn a negative row into a
  // large cell number.
  if (!house || !house->Utensils.IsOwner() || row < 0 || row + 1 > 10) return;
  PickedCell = static_cast<uint8_t>(row + 1);
  if (!GoodIn(PickedCell)) return;
  // The answer comes later, so the cell is remembered in PickedCell and StopSelling looks up the
  // machine again.
  widgets::TalkBoxes().AskTimedBy(
      nullptr, base::Big5Text("是否要停止販售這項物品？"), kStopQuestionMs, [this] { StopSelling(); }, [] {}, [] {});
}

void TVX_VendingmachineForm::StopSelling() {
  THousing* house = Target();
  const TGdUtensil* u = house ? UtensilOf(*house, UtensilId) : nullptr;
  if (!u || PickedCell < 1 || PickedCell > 10) return;
  // The request names the good by its index held in the cell, not by the cell number.
  net::SendUtensilWord(25, u->Cells[PickedCell]);
}

// ---------------------------------------------------------------- buying window

TVX_BuyitemFOrm::TVX_BuyitemFOrm() {
  Name = "TVX_BuyitemFOrm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_BuyItemInHome_1", .W = kBuyW, .H = kBuyH, .WholeRectangle = true});
  CountEditor = NumberEditor(this, 59, 138, 104, 14, 3);
  widgets::PictureButton(this, "Btn_Close_S_1", 173, 26, 18, 18)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_2", 116, 185, 56, 20)->OnClick = [this] { Hide(); };
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 68, 185, 56, 20);
  OkButton->OnClick = [this] { OkClick(); };
  if (!g_buy) g_buy = this;
}

TVX_BuyitemFOrm::~TVX_BuyitemFOrm() {
  if (g_buy == this) g_buy = nullptr;
}

THousing* TVX_BuyitemFOrm::Target() const { return House ? House : Housing(); }

// Resets the count and Mode; Open therefore sets the mode after calling it.
void TVX_BuyitemFOrm::Show() {
  CountEditor->SetText("0");
  Mode = kStall;
  widgets::TQo_FixedForm::Show();
}

void TVX_BuyitemFOrm::Open(const TGoodPurchase& good) {
  GoodsName = good.Title;
  UtensilId = good.UtensilId;
  ItemId = static_cast<uint16_t>(good.ItemId);
  SellerSlot = good.SellerSlot;
  Available = good.Count;
  // The price arrives unsigned, so it is limited before the cast: 3000000000 becomes 2147483647
  // and not a negative number.
  UnitPrice = static_cast<int32_t>(std::min<uint32_t>(good.Price, INT32_MAX));
  Cell = good.Cell;
  GoodsIndex = static_cast<uint8_t>(good.GoodsIndex);
  Show();
  Mode = good.Mode;
}

// Applies the limits in turn: one piece for a dear good, then the stock, then 50 pieces, and never
// below 0. With 80 in stock a typed 120 becomes 80, then 50; at a unit price of 10000000 a typed 3
// becomes 1.
void TVX_BuyitemFOrm::CorrectCount() {
  int32_t count = 0;
  try {
    count = base::StrToInt(CountEditor->Text);
  } catch (const RangeFault&) {
    return;  // nothing typed yet
  }
  int32_t kept = count;
  if (UnitPrice > kDearPrice && kept > 1) kept = 1;
  if (kept > Available) kept = Available;
  if (kept > kMostPieces) kept = kMostPieces;
  if (kept <= 0) kept = 0;
  // The text is compared too, so "007" is rewritten as "7". An acceptable entry is left alone and
  // not set again at every paint.
  if (kept != count || CountEditor->Text != std::to_string(count)) CountEditor->SetText(std::to_string(kept));
}

void TVX_BuyitemFOrm::Paint() {
  if (!OnFreeHouseFloor(Target())) {
    Visible = 0;
    return;
  }
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  Text(at.X + 107, at.Y + 70, std::to_string(UnitPrice));
  Text(at.X + 25, at.Y + 50, GoodsName);
  Text(at.X + 92, at.Y + 92, std::to_string(Available));
  // The count is corrected before the total is worked out, so the total never belongs to a count
  // above the limits.
  CorrectCount();
  const int64_t total = int64_t{base::StrToIntDef(CountEditor->Text, 0)} * UnitPrice;
  Text(at.X + 108, at.Y + 159, std::to_string(total));
}

void TVX_BuyitemFOrm::OkClick() {
  THousing* house = Target();
  if (!house || Mode > kStallCase) return Hide();
  int32_t count = 0;
  try {
    count = base::StrToInt(CountEditor->Text);
  } catch (const RangeFault&) {
    return;  // an empty count buys nothing
  }
  const TGdUtensil* u = UtensilOf(*house, UtensilId);
  const gamedb::TFItem* items = house->Items();
  if (!u || !items || Cell < 1 || Cell > 10) return;
  // The cell is read again at the click, because the goods may have changed since the window
  // opened.
  const uint8_t index = u->Cells[Cell];
  TUtensilManage& m = house->Utensils;
  const TStallInFurItem* good = nullptr;
  // Each mode has its own goods array and upper bound; an index that fits none leaves the pointer
  // null.
  if (Mode == kStall && index >= 1 && index <= kStallGoods) good = &m.StallGoods()[index];
  if (Mode == kVending && index >= 1 && index <= kVendingGoods) good = &m.VendingGoods()[index];
  if (Mode == kStallCase && index >= 1 && index <= kExhibitGoods) good = &m.ExhibitGoods()[index];
  // The good went while the window was open.
  if (!good || good->ItemId == 0) return;
  const uint16_t stand = static_cast<uint16_t>(u->ItemId);
  // Bag room is checked only when the utensil's type or level matches the mode.
  const bool roomChecked = (Mode == kStall && items->LevelIfType110(stand) == kStallLevel) ||
                           (Mode == kVending && items->TypeOf(stand) == 111) ||
                           (Mode == kStallCase && items->LevelIfType110(stand) == kCaseLevel);
  if (roomChecked && !BagHasRoomFor(house, static_cast<uint16_t>(good->ItemId))) return Notice("物品欄已滿", 2000);
  const player::TPlayer* me = house->Player();
  // The product is taken in 64 bits: 50 pieces at 9999998 still fit 32 bits, but other counts and
  // prices need not.
  if (!me || int64_t{count} * UnitPrice > me->Gold) return Notice("金錢不足", 2000);
  net::StallPurchase buy;
  buy.Sub = Mode == kStall ? 23 : Mode == kVending ? 26 : 59;
  buy.OwnerId = m.HouseOwnerId;
  buy.Slot = GoodsIndex;
  buy.Count = static_cast<uint8_t>(count & 0xFF);
  buy.ItemId = ItemId;
  // This field has two meanings: the display case purchase carries the unit price, while stall and
  // vending purchases carry the serial of the good now in the cell.
  buy.Price = Mode == kStallCase ? static_cast<uint32_t>(UnitPrice) : GoodSerial(*good);
  net::SendStallPurchase(buy);
  Hide();
}

}  // namespace housing
