/*
 * Runs the window that buys from an item stall, from the goods message to the buy request.
 * RevStallGoods clears and shows the window, then fills Rows and the visible list in step, so one
 * index serves both. A row click moves pieces from Rows into a selection slot, which keeps its row
 * in Number, and a right click on the slot gives them back. BuyClick tries the selection against a
 * copy of the bag and the player's gold before sending it. FramePass copies the remaining counts
 * into the list and draws the totals.
 */
#include "trade/stall_buy_form.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "items/item_fields.h"
#include "items/items.h"
#include "items/windows/item_grid_form.h"
#include "items/windows/throw_num_menu.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "player/base_player.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "trade/stall_goods_text.h"
#include "trade/trade_item_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "widgets/text/editor.h"
#include "widgets/widget_state.h"

namespace trade {
namespace {

TWy_BuyItemStallForm* g_stallBuyForm = nullptr;

constexpr int32_t kRowHeight = 57, kRowGap = 3;
constexpr int32_t kNumbersRight = 427;
constexpr uint8_t kCtrlLeft = platform::kCtrlDown | platform::kLeftDown;
constexpr uint8_t kCtrlRight = platform::kCtrlDown | platform::kRightDown;

widgets::TImgListTextCell TextCell(const std::string& text, int32_t x, int32_t y, int32_t w) {
  widgets::TImgListTextCell cell;
  cell.Text = base::CutForDisplay(text, kStallCellBytes);
  cell.OffsetX = x;
  cell.OffsetY = y;
  cell.Width = w;
  cell.Height = 56;
  cell.HAlign = cell.VAlign = 3;
  return cell;
}

// Right-aligned at x, counting 8 pixels a character: 1500 has four, so with x = 427 the text
// starts at 395.
void DrawNumber(int64_t value, int32_t x, int32_t y) {
  const std::string text = std::to_string(value);
  media::TextWriter.TextOut(x - 8 * static_cast<int32_t>(text.size()), y, 0, 0xFFFFFF, 0,
                            8 * static_cast<int32_t>(text.size()) + 8, 16, text, nullptr, 0, 0);
}

}  // namespace

TWy_BuyItemStallForm::TWy_BuyItemStallForm() {
  Name = "TWy_BuyItemStallForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_BuyItemStall_1", .W = kWidth, .H = kHeight});
  GoodsList = new widgets::TWy_ImgListItem(this);
  GoodsList->RowGap = kRowGap;
  GoodsList->SetRowHeight(kRowHeight);
  GoodsList->SetBounds(20, 70, 418, 293);
  GoodsList->Color = 0xFFFFFF;
  GoodsList->OnMouseDown = [this] { ListMouseDown(); };
  GoodsList->OnClickItem = [this](int32_t row) { RowPicked(row); };
  // Slot 0 is built but hidden, so the loops that search or add up the selection start at 1. Slot
  // 1 lies at x 35 and slot 2 at 69, which leaves 2 pixels between neighbours.
  for (int32_t i = 0; i <= kSelections; ++i) {
    auto* slot = new TWy_SelectImage(this);
    slot->Name = "ItemStallSelectedItem";
    slot->SetPicture("", 1 + 34 * i, 391, 32, 32, 1, 0, 0, 32, 32);
    slot->Tag = i;
    slot->Visible = i != 0;
    slot->OnRightClickTag = [this](int32_t tag) { SelectionRightClick(tag); };
    Selection[static_cast<size_t>(i)] = slot;
  }
  OkButton = widgets::PictureButton(this, "Btn_ok_2", 161, 430, 67, 25);
  OkButton->OnClick = [this] { BuyClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 241, 430, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 435, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  g_stallBuyForm = this;
}

TWy_BuyItemStallForm::~TWy_BuyItemStallForm() {
  if (g_stallBuyForm == this) g_stallBuyForm = nullptr;
}

TWy_BuyItemStallForm* BuyItemStallForm() { return g_stallBuyForm; }

void TWy_BuyItemStallForm::Clear() {
  SellerId = 0;
  CardDays = CardPoints = 0;
  CardPrice = 0;
  Rows = {};
  RowCount = 0;
  GoodsList->Clear();
  QuantityRow = 0;
  for (TWy_SelectImage* slot : Selection) slot->Clear();
  PickArmed = 0;
  ShopName.clear();
}

void TWy_BuyItemStallForm::Show() {
  // Clearing comes first so that rows and selections of the previous stall don't linger; whoever
  // fills the window must do it after Show, not before.
  Clear();
  widgets::TQo_FixedForm::Show();
}

// Overwrites the last list row instead of appending one: the caller has to count the goods in
// RowCount and append a blank list row first, or RowCount - 1 names the wrong row.
void TWy_BuyItemStallForm::AddRow(const net::StallGoods::Goods& goods, const std::string& name,
                                  const std::string& description, int32_t picture, bool card) {
  widgets::TImgListRow row;
  widgets::InitListRow(row);
  widgets::TImgListPicCell& icon = row.PicCells[1];
  icon.Picture = picture;
  icon.PicWidth = icon.PicHeight = 32;
  icon.AreaWidth = 48;
  icon.AreaHeight = 56;
  icon.OffsetX = 0;
  icon.OffsetY = 2;
  icon.HAlign = icon.VAlign = 3;
  icon.Count = goods.Count;
  icon.ShowCount = 1;
  row.TextCells[1] = TextCell(name, 50, 2, 105);
  row.TextCells[2] = TextCell(description, 159, 2, 176);
  row.TextCells[3] = TextCell(std::to_string(goods.Price), 339, card ? 0 : 2, 78);
  GoodsList->SetRow(row, static_cast<int32_t>(RowCount - 1));
}

void TWy_BuyItemStallForm::RevStallGoods(const net::BodyReader& body) {
  const net::StallGoods goods = net::StallGoods::Decode(body);
  Show();
  SellerId = goods.SellerId;
  CardDays = static_cast<uint16_t>(goods.CardDays);
  CardPoints = static_cast<uint16_t>(goods.CardPoints);
  CardPrice = goods.CardPrice;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // A card on offer takes row 0 and the goods follow from row 1; with a card price of 0 the goods
  // start at row 0. The fixed Slot and ItemId let the card pass through the same selection code as
  // the goods.
  if (CardPrice != 0) {
    net::StallGoods::Goods card;
    card.Slot = kCardSlot;
    card.ItemId = kCardItem;
    card.Count = 1;
    card.Price = goods.CardPrice;
    Rows[RowCount++] = card;
    const std::string text = CardDays != 0 || CardPoints != 0 ? CardText(CardDays, CardPoints) : std::string();
    GoodsList->AddRow(" ", "", "");
    AddRow(card, text, text, db ? db->GetPicIndex("Icon_Card") : -1, true);
  }
  const items::TItems* items = items::CurrentItems();
  const gamedb::TGameTables* tables = items ? items->Tables() : nullptr;
  for (const net::StallGoods::Goods& g : goods.Offered) {
    if (RowCount == kRows) return;
    Rows[RowCount++] = g;
    // Without a table (small tests) the rows keep no texts.
    if (!tables) {
      GoodsList->AddRow(" ", "", "");
      continue;
    }
    // The texts come before the row: goods whose texts fault get no row.
    const std::optional<StallGoodsTexts> texts = StallGoodsText(tables->Item, g, net::ServerClock);
    GoodsList->AddRow(" ", "", "");
    if (!texts) return;
    const items::TItemCatalog catalog = TradeCatalog();
    const int32_t picture = catalog.Icon(g.LookId != 0 ? g.LookId : g.ItemId, g.LookId != 0);
    AddRow(g, catalog.Name(g.ItemId) + texts->Suffix, texts->Description, picture, false);
  }
  actors::THumManage* people = actors::HumManage();
  const auto* keeper =
      people ? dynamic_cast<const player::TBasePlayer*>(people->Player(people->FindPlayerSlot(int32_t(SellerId))))
             : nullptr;
  // When the seller isn't found among the known players, ShopName stays empty from Clear.
  if (keeper) ShopName = keeper->StallName;
}

void TWy_BuyItemStallForm::ListMouseDown() { PickArmed = 1; }

void TWy_BuyItemStallForm::RowPicked(int32_t row) {
  // A press on the list arms one pick and the pick uses it up, so a second row event without a new
  // press moves nothing.
  if (!PickArmed) return;
  PickArmed = 0;
  QuantityRow = 0;
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  // The double-click bit is masked off so that Ctrl with a fast second press still equals one of
  // the two constants.
  const uint8_t shift = mouse ? static_cast<uint8_t>(mouse->ShiftState & ~platform::kDoubleClick) : 0;
  if (shift == kCtrlLeft || shift == kCtrlRight) {
    QuantityRow = row;
    if (items::TNB_ThrowThingNumMenu* dialog = items::CurrentThrowNumMenu()) {
      dialog->OpenStallBuy();
      dialog->CountEditor->SetText(std::to_string(QuantityRowCount()));
    }
    return;
  }
  MoveToSelection(row, 1);
}

int32_t TWy_BuyItemStallForm::QuantityRowCount() const {
  return QuantityRow >= 0 && static_cast<std::size_t>(QuantityRow) < RowCount ? Rows[size_t(QuantityRow)].Count : 0;
}

// Moves pieces from a row into the selection. A false result means nothing has changed, since the
// checks all come before the two writes at the end. If 5 pieces are offered and 2 move, the row
// keeps 3.
bool TWy_BuyItemStallForm::MoveToSelection(int32_t row, int32_t count) {
  if (row < 0 || static_cast<std::size_t>(row) >= RowCount || count <= 0) return false;
  net::StallGoods::Goods& goods = Rows[static_cast<size_t>(row)];
  if (goods.Count < count) return false;
  if (goods.Price >= kSinglePiecePrice && count > 1) return false;
  TWy_SelectImage* target = nullptr;
  // A slot already holding these goods is tried first, so repeated clicks stack; a free slot comes
  // second. The match compares the goods' Slot through the remembered row, not the item id, so two
  // offers of the same item stay apart.
  for (int32_t i = 1; i <= kSelections && !target; ++i)
    if (Selection[size_t(i)]->ItemId != 0 && Rows[size_t(Selection[size_t(i)]->Number)].Slot == goods.Slot)
      target = Selection[size_t(i)];
  for (int32_t i = 1; i <= kSelections && !target; ++i)
    if (Selection[size_t(i)]->ItemId == 0) target = Selection[size_t(i)];
  if (!target) return false;
  const int32_t held = target->ItemId != 0 ? target->Count : 0;
  // Takes what still fits under kMaxPieces, which may be less than asked: with room for 3 and a
  // count of 5, 3 pieces move and the other 2 stay in the row.
  const int32_t moved = std::min(count, kMaxPieces - held);
  if (moved <= 0) return false;
  target->SetGoods(static_cast<uint16_t>(row), goods, static_cast<uint8_t>(held + moved));
  goods.Count = static_cast<uint8_t>(goods.Count - moved);
  return true;
}

void TWy_BuyItemStallForm::SelectionRightClick(int32_t index) {
  if (index < 1 || index > kSelections) return;
  TWy_SelectImage& slot = *Selection[size_t(index)];
  if (slot.ItemId == 0 || static_cast<std::size_t>(slot.Number) >= RowCount) return;
  net::StallGoods::Goods& goods = Rows[size_t(slot.Number)];
  // The sum is capped at 255 because the row's Count is one byte. It must be formed before the
  // slot is cleared, as Clear sets the slot's count to 0.
  goods.Count = static_cast<uint8_t>(std::min<int32_t>(255, goods.Count + slot.Count));
  slot.Clear();
}

// Adds in 64 bits: two single pieces at 1500000000 come to 3000000000, more than int32_t holds.
int64_t TWy_BuyItemStallForm::SelectionTotal() const {
  int64_t total = 0;
  for (int32_t i = 1; i <= kSelections; ++i) {
    const TWy_SelectImage& slot = *Selection[size_t(i)];
    if (slot.ItemId != 0 && static_cast<std::size_t>(slot.Number) < RowCount)
      total += int64_t{slot.Count} * Rows[size_t(slot.Number)].Price;
  }
  return total;
}

void TWy_BuyItemStallForm::BuyClick() {
  // Emptied first, so an attempt that stops early leaves no older request behind.
  PurchaseBody.clear();
  if (base::Service<seams::MiniGames>().MiniGameRunning())
    return widgets::NoticeBoxes().ShowText(base::Big5Text("目前禁止此功能"), 1200);
  items::TItems* items = items::CurrentItems();
  const items::TWy_ItemGridForm* role = items::RoleGridWindow();
  items::TWY_ItemGrid grid;
  if (items && items->Tables()) grid.SetItemTable(&items->Tables()->Item);
  if (role) role->Grid.CopyTo(&grid);
  int64_t total = 0;
  net::ItemStallBuy records{SellerId, {}};
  for (int32_t i = 1; i <= kSelections; ++i) {
    const TWy_SelectImage& slot = *Selection[size_t(i)];
    if (slot.ItemId == 0 || static_cast<std::size_t>(slot.Number) >= RowCount) continue;
    const net::StallGoods::Goods& goods = Rows[size_t(slot.Number)];
    if (goods.ItemId != kCardItem) {
      uint8_t cell = 0;
      // The pieces go into the copied grid, not the player's own. Goods that fit only in part end
      // the purchase without a notice, and because the copy keeps earlier additions, two
      // selections can't both count on the same free cell. The card skips this test.
      if (grid.AddItem(goods.ItemId, static_cast<uint8_t>(slot.Count), cell) < slot.Count) return;
    }
    total += int64_t{slot.Count} * goods.Price;
    if (total > std::numeric_limits<int32_t>::max()) return;
    records.Rows.push_back({goods.Slot, static_cast<uint8_t>(slot.Count), goods.ItemId, goods.Echo});
  }
  const player::TPlayer* me = TradingPlayer();
  if (!me || me->Gold < total) {
    PurchaseBody.clear();
    return widgets::NoticeBoxes().ShowText(base::Big5Text("身上金錢不足夠"), 1200);
  }
  PurchaseBody = records.Encode();
  net::SendStallBuyRequest(PurchaseBody);
  Hide();
}

void TWy_BuyItemStallForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // Selection moves change Rows alone; this copy brings the new counts into the list before the
  // base pass runs.
  for (std::size_t r = 0; r < RowCount && r < GoodsList->Rows.size(); ++r)
    GoodsList->Rows[r].PicCells[1].Count = Rows[r].Count;
  widgets::TQo_FixedForm::FramePass(device);
  const TPoint at = GetScreenPos();
  DrawNumber(SelectionTotal(), at.X + kNumbersRight, at.Y + 385);
  const player::TPlayer* me = TradingPlayer();
  DrawNumber(me ? me->Gold : 0, at.X + kNumbersRight, at.Y + 407);
  media::TextWriter.TextOut(at.X + 51, at.Y + 19, 0, 0xFFFFFF, 0, 8 * static_cast<int32_t>(ShopName.size()) + 8, 16,
                            ShopName, nullptr, 0, 0);
}

// The window is looked up when the message arrives, not at registration, so the form may be
// created later; with no form the message is dropped.
void RegisterStallGoodsMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 33, [](const net::BodyReader& body) {
    if (TWy_BuyItemStallForm* form = BuyItemStallForm()) form->RevStallGoods(body);
  });
}

}  // namespace trade
