/*
 * Carries out a trade of utensils and gold between two players. Server messages enter through
 * RevUtensilTrade, which opens the window, lays the other player's offer into PeerGrid and
 * PeerImages, or shows the verdict and hides the window. Clicks go the other way: BagSlotClick
 * toggles a busy mark on a role window slot, OkClick gathers the marked slots into one message,
 * and TradeClick or Cancel sends a decision. The marks live outside this window, so Hide has to
 * release them. OkButton's visibility doubles as state: once it is hidden, bag clicks are ignored.
 */
#include "trade/trade_utensil_form.h"

#include "actors/thing.h"
#include "base/semantics.h"
#include "base/service.h"
#include "items/bag/bag_busy.h"
#include "items/item_catalog.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/trade/trade_messages.h"
#include "player/base_player.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/component.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"
#include "widgets/windows/form.h"

namespace trade {
namespace {

TWy_TradeUtensilForm* g_tradeUtensilForm = nullptr;

constexpr uint8_t kTradeBusy = 2;
constexpr uint16_t kTradeUtensilFormNotTransferable = 0x02;

bool IsUtensil(uint8_t itemClass) { return itemClass == 29 || itemClass == 30 || itemClass == 39 || itemClass == 53; }

bool OnVehicle(const player::TPlayer& p) { return p.VehicleState != 0; }

// Returns true so that a check can show its notice and report the refusal in one return statement.
bool TradeUtensilFormRefuse(const char* utf8, int32_t ms = 2000) {
  Notice(utf8, ms);
  return true;
}

}  // namespace

TWy_TradeUtensilForm* TradeUtensilForm() { return g_tradeUtensilForm; }

TWy_TradeUtensilForm::TWy_TradeUtensilForm() {
  widgets::SetUpCentredForm(*this, {.Picture = "Form_TradeUtensil_1", .W = kWidth, .H = kHeight});
  PlaceSlots(201, 68);
  for (int32_t n = 1; n <= items::kGridSlots; ++n) Slot(n).OnClickTag = [this](int32_t tag) { BagSlotClick(tag); };
  for (int32_t c = 0; c <= kCells; ++c) {
    // Cells count from 1 along rows of five: cell 7 gives k = 2 and r = 2, so its picture sits at
    // x 55, y 102. Entry 0 borrows cell 1's place and stays hidden, which lets a cell number index
    // PeerImages directly.
    const int32_t k = c == 0 ? 1 : (c - 1) % kColumns + 1, r = c == 0 ? 1 : (c - 1) / kColumns + 1;
    auto* peer = new items::TNB_EquipImage(this);
    peer->Name = "TradeLeftItem";
    peer->SetPicture("", 34 * k - 13, 34 * r + 34, 32, 32, 1, 0, 0, 32, 32);
    peer->Tag = c;
    peer->Draggable = 0;
    peer->Visible = c != 0;
    PeerImages[static_cast<size_t>(c)] = peer;
  }
  OkButton = widgets::PictureButton(this, "Btn_Ok_s", 81, 440, 67, 25);
  OkButton->OnClick = [this] { OkClick(); };
  TradeButton = widgets::PictureButton(this, "Btn_Trade_2", 162, 440, 67, 25);
  TradeButton->OnClick = [this] { TradeClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 243, 440, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 364, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Cancel(); };
  // Made after the buttons, so drawn under them: they show when a button hides.
  TradeGrey = new widgets::TQo_Component(this);
  TradeGrey->SetPicture("btn_trade_gray", 162, 440, 67, 25, 0, 0, 0, 0, 0);
  OkGrey = new widgets::TQo_Component(this);
  OkGrey->SetPicture("btn_ok_gray", 81, 440, 67, 25, 0, 0, 0, 0, 0);
  const auto editor = [this](int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* e = widgets::PlainEditor(this, x, y, w, h, 0xFFFFFF);
    e->Relayout();
    return e;
  };
  OwnGold = editor(285, 416, 83, 13);
  // Nine characters allow at most 999,999,999, so the amount OkClick parses fits an int32_t.
  OwnGold->SetMaxLength(9);
  PeerGold = editor(101, 416, 97, 16);
  PeerGold->ReadOnly = 1;
  for (widgets::TQo_Editor* e : {OwnGold, PeerGold}) {
    e->SetInputKind(1);
    e->SetAlignment(2);
    e->SetText("0");
    e->Relayout();
  }
  PeerName = editor(20, 45, 160, 20);
  OwnName = editor(199, 45, 160, 20);
  PeerName->ReadOnly = OwnName->ReadOnly = 1;
  TradeButton->Visible = 0;
  g_tradeUtensilForm = this;
}

TWy_TradeUtensilForm::~TWy_TradeUtensilForm() {
  // Clears the pointer only if it still names this window, so destroying an older window cannot
  // unregister a newer one.
  if (g_tradeUtensilForm == this) g_tradeUtensilForm = nullptr;
}

void TWy_TradeUtensilForm::RevUtensilTrade(const net::BodyReader& body) {
  switch (body.Sub()) {
    case 40:
      return RevOpen(net::TradePlayer::Decode(body).PlayerId);
    case 41:
      return ShowPeerOffer(net::UtensilOffer::Decode(body));
    case 42:
      return RevResult(net::TradeState::Decode(body).Code);
    default:
      return;
  }
}

void TWy_TradeUtensilForm::RevOpen(uint32_t otherId) {
  // Show comes first because its Reset zeroes PeerSlot and blanks PeerName; values set before it
  // would be lost.
  Show();
  const int32_t slot = PeerSlotOf(otherId);
  const player::TBasePlayer* other = PeerAt(slot);
  if (!other) return;
  PeerSlot = slot;
  const player::TPlayer* me = TradingPlayer();
  if (me && me->StallOpen()) return Notice("擺攤中，取消動作");
  if (other->StallOpen()) return Notice("對方擺攤中，取消動作");
  PeerName->SetText(other->Name);
}

void TWy_TradeUtensilForm::RevResult(uint8_t code) {
  // The notice depends on whether the window is showing, so it is worked out before Hide changes
  // that.
  const auto [text, ms] = net::TradeState{.Sub = 42, .Code = code}.Notice(Visible != 0);
  widgets::NoticeBoxes().ShowText(text, ms);
  Hide();
}

void TWy_TradeUtensilForm::Cancel() {
  Decision = 2;
  net::SendTradeDecision({.Sub = 42, .Decision = Decision});
}

void TWy_TradeUtensilForm::Show() {
  Reset();
  // Reset blanks OwnName and shows TradeButton, so the name is filled in and the button hidden
  // only after it. TradeButton returns once OkClick has sent an offer.
  if (const player::TPlayer* me = TradingPlayer()) OwnName->SetText(me->Name);
  TradeButton->Visible = 0;
  widgets::TQo_FixedForm::Show();
}

void TWy_TradeUtensilForm::Hide() {
  ReleaseMarks();
  widgets::TQo_FixedForm::Hide();
}

void TWy_TradeUtensilForm::Reset() {
  MarkedCount = 0;
  MessageText.clear();
  PeerSlot = 0;
  Decision = 0;
  // A fresh grid drops the previous trade's cells. The pictures go back to a single cell's 32 x 32
  // because ShowPeerOffer resizes them.
  PeerGrid = items::TWY_ItemGrid(kCells, 50, TradeCatalog().Items());
  for (items::TNB_EquipImage* peer : PeerImages) {
    peer->EmptyItem();
    peer->Count = 1;
    peer->SetSize(32, 32);
  }
  OkButton->Visible = TradeButton->Visible = 1;
  PeerName->SetText("");
  OwnName->SetText("");
  OwnGold->SetText("0");
  PeerGold->SetText("0");
}

void TWy_TradeUtensilForm::ReleaseMarks() {
  if (items::TQo_DragItem* drag = items::DragItem()) drag->Cancel();
  // The pointer's picture only: the mode a request compares stays armed.
  if (widgets::Txw_Cursor* cursor = widgets::AnimatedCursor()) cursor->SetKind(0);
  for (int32_t s = 1; s <= items::kGridSlots; ++s) {
    items::TNB_EquipImage* role = RoleSlot(s);
    // Frees only slots that carry the trade's own mark; a slot busy for another reason keeps its
    // state. Draggable is given back here because marking took it away.
    if (!role || role->BusyState != kTradeBusy) continue;
    items::SetBagBusy(s, 0);
    role->Draggable = 1;
  }
  MarkedCount = 0;
}

void TWy_TradeUtensilForm::BagSlotClick(int32_t slot) {
  // A hidden OkButton means the offer has gone out, so the marks must stay as they were sent.
  if (!OkButton->Visible) return;
  if (slot < 1 || slot > items::kGridSlots) return;
  const items::TItemCatalog catalog = TradeCatalog();
  const uint16_t id = static_cast<uint16_t>(Slot(slot).ItemId);
  if (id == 0 || !catalog.Known(id)) return;
  if (!IsUtensil(catalog.Class(id))) return Notice("此物品不得做器具交易");
  const actors::TThing* thing = BagThing(slot);
  if (thing && thing->InUse) return Notice("交通工具使用中，無法執行這個動作");
  // The catalog flag bars a whole kind of item, the two extension fields bar the single carried
  // one. Without a thing for the slot, the flag alone decides.
  if ((catalog.Flags(id) & kTradeUtensilFormNotTransferable) ||
      (thing && (thing->ExtByteB != 0 || thing->ExtWordC != 0)))
    return Notice("為不可轉讓的物品, 無法交易");
  if (CheckSlotBusy(slot, true, kTradeBusy) != 0) return;
  if (!SlotUsable(slot)) return Notice("物品鎖定中,無法執行操作", 1000);
  items::TNB_EquipImage* role = RoleSlot(slot);
  if (!role) return;
  if (role->BusyState == kTradeBusy) {
    items::SetBagBusy(slot, 0);
    role->Draggable = 1;
    // The guard keeps the uint8_t count from wrapping from 0 to 255.
    if (MarkedCount > 0) --MarkedCount;
  } else if (role->BusyState == 0) {
    items::SetBagBusy(slot, kTradeBusy);
    role->Draggable = 0;
    ++MarkedCount;
  }
  // The mark was set on the role window's slot, while OkClick reads this form's own slots; without
  // the copy it would miss the click.
  CopyFromRoleWindow();
}

bool TWy_TradeUtensilForm::RefusedByStalls() {
  const player::TPlayer* me = TradingPlayer();
  const player::TBasePlayer* other = PeerAt(PeerSlot);
  if (!me || !other) return true;
  if (me->StallOpen()) return TradeUtensilFormRefuse("擺攤中，取消動作");
  if (other->StallOpen()) return TradeUtensilFormRefuse("對方擺攤中，取消動作");
  if (OnVehicle(*me)) return TradeUtensilFormRefuse("交通工具請先收起來才可以交易！", 1200);
  return false;
}

void TWy_TradeUtensilForm::OkClick() {
  // MessageText stays filled until Reset, so one trade sends its offer only once.
  if (!MessageText.empty()) return;
  if (OwnGold->Text.empty()) OwnGold->SetText("0");
  // An empty field counts as 0, but text that is no number becomes -1 and is refused like an
  // amount above the player's gold.
  const int32_t amount = base::StrToIntDef(OwnGold->Text, -1);
  const player::TPlayer* me = TradingPlayer();
  if (!me || amount < 0 || amount > me->Gold) return Notice("身上金錢不足夠", 1200);
  if (RefusedByStalls()) return;
  net::UtensilTradeOffer offer{amount, {}};
  uint8_t added = 0;
  for (int32_t d = 1; d <= items::kGridSlots && added < MarkedCount; ++d) {
    const items::TNB_EquipImage& slot = Slot(d);
    if (slot.ItemId == 0 || slot.BusyState != kTradeBusy) continue;
    // A cell with an owner is sent under the owner's number: cell 12 owned by 7 goes out as 7.
    // With owner 0 the cell's own number is sent.
    const uint8_t owner = Grid.Cell(d).Owner;
    offer.Slots.push_back(owner != 0 ? owner : static_cast<uint8_t>(d));
    ++added;
  }
  MessageText = offer.Encode();
  net::SendUtensilTrade(MessageText);
  OkButton->Visible = 0;
  TradeButton->Visible = 1;
}

void TWy_TradeUtensilForm::TradeClick() {
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return Notice("目前禁止此功能", 1200);
  if (RefusedByStalls()) return;
  Decision = 1;
  net::SendTradeDecision({.Sub = 42, .Decision = Decision});
  // Hiding the button prevents a second agreement; the window itself stays until the server's
  // verdict.
  TradeButton->Visible = 0;
}

void TWy_TradeUtensilForm::ShowPeerOffer(const net::UtensilOffer& offer) {
  PeerGold->SetText(std::to_string(offer.Money));
  const items::TItemCatalog catalog = TradeCatalog();
  for (const net::UtensilOffer::Utensil& u : offer.Utensils) {
    uint8_t cell = 0;
    // AddItem picks the place and reports it through cell. The range check protects the PeerImages
    // index, and the first utensil without a place ends the loop, so those after it are not shown.
    if (PeerGrid.AddItem(u.ItemId, 1, cell) == 0 || cell < 1 || cell > kCells) return;
    const items::TCellSize size = catalog.CellSize(u.ItemId);
    items::TNB_EquipImage& w = *PeerImages[cell];
    w.EmptyItem();
    w.PicIndex = catalog.Icon(u.ItemId, true);
    // Cells lie 34 apart and a picture stops 2 short of the next cell, so a 2 x 3 utensil becomes
    // 66 x 100.
    w.SetSize(34 * size.W - 2, 34 * size.H - 2);
    w.SetHint(catalog.Name(u.ItemId));
    w.ItemId = u.ItemId;
    w.Count = 1;
    w.Wear = u.Wear;
    w.ExtInt = u.ExtInt;
    w.ExtWordA = u.ExtWordA;
    w.Tag = cell;
  }
}

void TWy_TradeUtensilForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // The grey pictures are derived from the buttons on each pass, so click handlers need to change
  // only the buttons.
  TradeGrey->Visible = !TradeButton->Visible;
  OkGrey->Visible = !OkButton->Visible;
  items::TWy_ItemGridForm::FramePass(device);
  DrawPartnerFrames();
}

void TWy_TradeUtensilForm::DrawPartnerFrames() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const items::TItemCatalog catalog = TradeCatalog();
  const TPoint origin = GetScreenPos();
  for (int32_t c = 1; c <= kCells; ++c) {
    // Only a cell that is its own owner draws, so a utensil spread over several cells gets a
    // single frame.
    if (PeerGrid.Cell(c).Owner != c) continue;
    const items::TCellSize size = catalog.CellSize(PeerGrid.Cell(c).ItemId);
    // Both sides must be below 2 to skip the frame: a 1 x 1 utensil gets none, a 1 x 2 one does.
    if (size.W < 2 && size.H < 2) continue;
    const int32_t frame = FramePicture(db, size.W, size.H);
    const items::TNB_EquipImage& w = *PeerImages[static_cast<size_t>(c)];
    if (frame != -1) db->Draw(frame, origin.X + w.X, origin.Y + w.Y, 1, 0);
  }
}

}  // namespace trade
