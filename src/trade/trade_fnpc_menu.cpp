/*
 * Runs the window in which two players trade partners and money. Open finds the other player and
 * shows an emptied window, the arrows choose the own partner, and OkClick checks the offer, sends
 * it and locks it. RevPartnerOffer fills the other side from the server's message. FramePass
 * brings up the trade button once the own offer is locked and the other one has arrived;
 * TradeClick then sends decision 1, while Cancel sends decision 2. ChosenPartner, OfferLocked and
 * OfferReceived carry this state between the steps.
 */
#include "trade/trade_fnpc_menu.h"

#include "actors/dress/worn_equip.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_catalog.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/messages/trade/trade_messages.h"
#include "player/base_player.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "trade/partner_info_popup.h"
#include "trade/stall_figure.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/component.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace trade {
namespace {

// Wide enough that a name or number never wraps.
constexpr int32_t kTradeFnpcMenuOneLine = 400;
// Set by the constructor and cleared by the destructor; it does not own the window.
TNB_TradeFNpcMenu* g_tradeFnpcMenuForm = nullptr;

constexpr uint16_t kTradeFnpcMenuNotTransferable = 0x02;
constexpr uint8_t kFacing = 11;
constexpr uint8_t kRebornKind = 32;
// In the second list of an offer each equipment record is followed by one byte, the number of the
// widget that shows it.
constexpr std::size_t kSecondRecordBytes = net::EquipRecord::kBytes + 1;
constexpr TColor kOwnName = 0xFFFF00, kOwnNameNoSale = 0x1594FF, kPeerName = 0xF0CAA6;

// The NPC record's no-sale byte (offset 105).
uint8_t TradeFnpcMenuNoSaleByte(const gamedb::TGameTables* t, int32_t npcId) {
  // Missing tables and an id without a row both give 0, which the callers read as free to trade.
  if (!t) return 0;
  const uint16_t row = t->Npc.IndexOf(npcId);
  return row == 0 ? 0 : t->Npc.Rows().U8(row, gamedb::NpcOffset::GrowKey);
}

// A piece is held back by its item's table flag or by two values of its own, so of two pieces with
// the same id one may pass and the other not. An empty slot does not block a trade.
bool NotTransferable(const actors::TEquip& e, const items::TItemCatalog& catalog) {
  return e.ItemId != 0 &&
         ((catalog.Flags(e.ItemId) & kTradeFnpcMenuNotTransferable) || e.ExtByteB != 0 || e.ExtWordC != 0);
}

// The widget is emptied first, so an empty equipment slot also clears the item of the partner
// shown before.
void TradeFnpcMenuLoadSlot(items::TNB_EquipImage& w, const actors::TEquip& e, const items::TItemCatalog& catalog) {
  w.EmptyItem();
  if (e.ItemId == 0) return;
  w.LoadFromEquip(e);
  w.PicIndex = catalog.Icon(e.ItemId, true);
}

// A count of 0 leaves the icon empty, without picture or hint.
void ShowSublimation(items::TNB_EquipImage& icon, uint8_t count) {
  icon.EmptyItem();
  if (count == 0) return;
  icon.PicIndex = TradeCatalog().Picture("6064");
  icon.Count = count;
  icon.SetHint(base::Big5Text("己使用昇華次數"));
}

}  // namespace

TNB_TradeFNpcMenu* TradeFNpcMenu() { return g_tradeFnpcMenuForm; }

TNB_TradeFNpcMenu::TNB_TradeFNpcMenu() {
  Name = "TNB_TradeFNpcMenu";
  widgets::SetUpForm(*this, {.Picture = "Form_TradePet_1", .W = kWidth, .H = kHeight}, {kLeft, kTop});
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 436, 22, 17, 17);
  MakeSide(Peer, 93, 35, 36, 35, 37, {178, 266}, {35, 300}, 128);
  MakeSide(Own, 310, 250, 251, 250, 247, {388, 266}, {253, 450}, 344);
  Peer.Gold->ReadOnly = 1;
  Peer.Gold->SetColor(65535);
  // Nine digits keep the amount at 999999999 or less, which fits a 32-bit integer.
  Own.Gold->SetMaxLength(9);
  ArrowLeft = widgets::PictureButton(this, "Btn_ArrowL_1", 229, 216, 17, 27);
  ArrowLeft->OnClick = [this] { PrevPartner(); };
  ArrowRight = widgets::PictureButton(this, "Btn_ArrowR_1", 431, 216, 17, 27);
  ArrowRight->OnClick = [this] { NextPartner(); };
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 118, 411, 67, 25);
  OkButton->OnClick = [this] { OkClick(); };
  TradeButton = widgets::PictureButton(this, "Btn_Trade_2", 199, 411, 67, 25);
  TradeButton->OnClick = [this] { TradeClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_close_2", 280, 411, 67, 25);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) {
    b->OnClick = [this] { Cancel(); };
    b->SoundOnRelease = 1;
  }
  CloseSmallButton->CanBeDefault = 0;
  // Made after the buttons, so drawn under them: they show when a button hides.
  OkGrey = new widgets::TQo_Component(this);
  OkGrey->SetPicture("btn_ok_gray", 118, 411, 67, 25, 0, 0, 0, 0, 0);
  TradeGrey = new widgets::TQo_Component(this);
  TradeGrey->SetPicture("btn_trade_gray", 199, 411, 67, 25, 0, 0, 0, 0, 0);
  // Starts hidden; FramePass shows it when both offers are in.
  TradeButton->Visible = 0;
  OwnFigure = std::make_unique<actors::THuman>(-2);
  PeerFigure = std::make_unique<actors::TFollowNpc>(-2, -2);
  Popup = new TNB_PopFNpcInfoForm();
  // The popup holds a plain pointer to the figure that PeerFigure owns, so it must be set again
  // wherever PeerFigure is replaced.
  Popup->Partner = PeerFigure.get();
  g_tradeFnpcMenuForm = this;
}

TNB_TradeFNpcMenu::~TNB_TradeFNpcMenu() {
  if (g_tradeFnpcMenuForm == this) g_tradeFnpcMenuForm = nullptr;
  // The popup is made without a parent, so it is deleted here.
  delete Popup;
}

// Builds the widgets of one side; the two calls differ in their coordinates alone. The slot arrays
// are used from index 1, so entry 0 is left unset and EmptySide tests for null.
void TNB_TradeFNpcMenu::MakeSide(TSide& side, int32_t nameX, int32_t elementX, int32_t equipLeft, int32_t extraLeft,
                                 int32_t holderLeft, TPoint holder6, TPoint sublimation, int32_t goldX) {
  const auto editor = [this](int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* e = widgets::PlainEditor(this, x, y, w, h, 0xFFFFFF);
    e->Relayout();
    return e;
  };
  side.Name = editor(nameX, 53, 160, 20);
  side.Name->ReadOnly = 1;
  side.Element = new widgets::TWy_ElementIconPanel(this);
  side.Element->SetElement(0, elementX, 81, 25, 25, "", -1, 0);
  side.Element->Visible = 0;
  // Main slots 1..6 stand in two columns 141 apart, extra slots 7..11 in a row.
  const std::array<TPoint, 7> main{{{0, 0}, {0, 179}, {0, 127}, {141, 127}, {141, 179}, {0, 231}, {141, 231}}};
  // With the peer's equipLeft of 36, slot 4 stands at (177, 179); with extraLeft 35, slot 9 stands
  // at (107, 300).
  for (int32_t n = 1; n <= kEquip; ++n) {
    auto* w = new items::TNB_EquipImage(this);
    const TPoint at = n <= 6 ? TPoint{equipLeft + main[static_cast<size_t>(n)].X, main[static_cast<size_t>(n)].Y}
                             : TPoint{extraLeft + 36 * (n - 7), 300};
    w->SetPicture("", at.X, at.Y, 32, 32, 1, 0, 0, 32, 32);
    w->SetSlotKind(n <= 6 ? 31 : 32, static_cast<uint8_t>(n));
    w->Draggable = 0;
    // Empty handlers, so that pressing or clicking a slot that is just for show starts nothing.
    w->OnMouseDownTag = [](int32_t) {};
    w->OnClickTag = [](int32_t) {};
    // The last slot starts hidden, though ShowOwnPartner loads it like the others.
    w->Visible = n != kEquip;
    side.Equip[static_cast<size_t>(n)] = w;
  }
  for (int32_t i = 1; i <= kHolders; ++i) {
    auto* h = new items::TNB_EquipImage(this);
    // Five holders stand 35 apart and the sixth has its own point: holder 3 of the peer side is at
    // (107, 308).
    const TPoint at = i <= 5 ? TPoint{holderLeft + 35 * (i - 1), 308} : holder6;
    h->SetPicture("", at.X, at.Y, 33, 33, 1, 0, 0, 33, 33);
    h->Visible = 0;
    side.Holders[static_cast<size_t>(i)] = h;
  }
  side.Sublimation = new items::TNB_EquipImage(this);
  side.Sublimation->SetPicture("1001", sublimation.X, sublimation.Y, 34, 34, 1, 0, 0, 34, 34);
  side.Sublimation->Draggable = 0;
  side.Gold = editor(goldX, 387, 83, 13);
  side.Gold->SetInputKind(1);
  side.Gold->SetAlignment(2);
  side.Gold->SetText("0");
  side.Gold->Relayout();
}

void TNB_TradeFNpcMenu::EmptySide(TSide& side) {
  for (items::TNB_EquipImage* w : side.Equip)
    if (w) w->EmptyItem();
  for (items::TNB_EquipImage* h : side.Holders)
    if (h) h->EmptyItem();
  side.Sublimation->EmptyItem();
}

// Starts a trade with the player of this id. Nothing changes when he is not in the table or when
// either side has a stall open. PeerSlot is kept for StallRefused, which looks the player up again
// at each click.
void TNB_TradeFNpcMenu::Open(uint32_t otherId) {
  const int32_t slot = PeerSlotOf(otherId);
  const player::TBasePlayer* other = PeerAt(slot);
  if (!other) return;
  const player::TPlayer* me = TradingPlayer();
  if (me && me->StallOpen()) return Notice("擺攤中，取消動作");
  if (other->StallOpen()) return Notice("對方擺攤中，取消動作");
  PeerSlot = slot;
  Peer.Name->SetText(other->Name);
  // The peer's equipment slots stay hidden until an offer brings an item for them; Show empties
  // them but does not touch their visibility.
  for (int32_t n = 1; n <= kEquip; ++n) Peer.Equip[static_cast<size_t>(n)]->Visible = 0;
  Show();
}

void TNB_TradeFNpcMenu::Show() {
  widgets::TQo_FixedForm::Show();
  const player::TPlayer* me = TradingPlayer();
  Own.Name->SetText(me ? me->Name : std::string());
  Own.Gold->SetText("0");
  Peer.Gold->SetText("0");
  // New figures drop the partners of the last trade, and the popup is pointed at the new one at
  // once because the old one is gone.
  OwnFigure = std::make_unique<actors::THuman>(-2);
  PeerFigure = std::make_unique<actors::TFollowNpc>(-2, -2);
  Popup->Partner = PeerFigure.get();
  OfferLocked = 0;
  OkButton->Visible = 1;
  TradeButton->Visible = 0;
  ChosenPartner = 0;
  EmptySide(Own);
  EmptySide(Peer);
}

// Refuses the trade: sends decision 2 to the server, unlocks the offer and closes the window
// through HideQuietly.
void TNB_TradeFNpcMenu::Cancel() {
  OfferLocked = 0;
  OkButton->Visible = 1;
  TradeButton->Visible = 0;
  Decision = 2;
  ChosenPartner = 0;
  net::SendTradeDecision({.Sub = 12, .Decision = Decision});
  Own.Element->Visible = Peer.Element->Visible = 0;
  HideQuietly();
}

// Closing a visible window counts as a refusal, so the server is told. Cancel ends in HideQuietly
// and not in Hide, which keeps the two from calling each other without end.
void TNB_TradeFNpcMenu::Hide() {
  if (Visible) return Cancel();
  HideQuietly();
}

// Closes without a message to the server. Clearing OfferReceived matters for the next trade: left
// at 1, it would bring up the trade button as soon as the own offer is sent.
void TNB_TradeFNpcMenu::HideQuietly() {
  widgets::TQo_FixedForm::Hide();
  OfferReceived = 0;
  PeerFigure->UnderPointer = 0;
  Popup->Visible = 0;
}

void TNB_TradeFNpcMenu::NextPartner() {
  if (OfferLocked) return;
  const player::TPlayer* p = TradingPlayer();
  const uint8_t count = p ? p->PartnerCount : 0;
  // Position 0 means no partner and is part of the round: with three partners the steps are 0, 1,
  // 2, 3, 0.
  ListPosition = ListPosition + 1 > count ? 0 : static_cast<uint8_t>(ListPosition + 1);
  ShowOwnPartner();
}

void TNB_TradeFNpcMenu::PrevPartner() {
  if (OfferLocked) return;
  const player::TPlayer* p = TradingPlayer();
  const uint8_t count = p ? p->PartnerCount : 0;
  // A position past the end, as after the partner count has dropped, goes back to the last
  // partner; with three partners the steps are 0, 3, 2, 1, 0.
  ListPosition = ListPosition == 0 || ListPosition > count ? count : static_cast<uint8_t>(ListPosition - 1);
  ShowOwnPartner();
}

// Turns the list position into a partner row and fills the own side from it. ChosenPartner holds
// the row, not the position, and is 0 when no partner is offered.
void TNB_TradeFNpcMenu::ShowOwnPartner() {
  player::TPlayer* p = TradingPlayer();
  const uint8_t row = p && ListPosition != 0 ? p->FindPartnerByNo(ListPosition) : 0;
  const actors::TFollowNpc* partner = row != 0 ? p->PartnerFollower(row) : nullptr;
  ChosenPartner = partner && p->PartnerId(row) != 0 ? row : 0;
  // Emptied before the return below, so that choosing nobody also clears the slots.
  EmptySide(Own);
  if (ChosenPartner == 0) return;
  // A separate figure is filled with the partner's values, since PoseFigure overwrites the map
  // position and action of what it draws.
  OwnFigure = std::make_unique<actors::THuman>(-2);
  OwnFigure->SetNpcData(p->PartnerId(row));
  OwnFigure->Id = static_cast<int32_t>(p->PartnerId(row));
  OwnFigure->Lives = partner->Lives;
  OwnFigure->Level = partner->Level;
  OwnFigure->MaxHp = partner->MaxHp;
  OwnFigure->Hp = partner->Hp;
  OwnFigure->MaxSp = partner->MaxSp;
  OwnFigure->Sp = partner->Sp;
  const items::TItemCatalog catalog = TradeCatalog();
  // The holders show the main equipment and the equipment slots the extra set; EquipRefused reads
  // the same two arrays.
  for (int32_t i = 1; i <= kHolders; ++i)
    TradeFnpcMenuLoadSlot(*Own.Holders[static_cast<size_t>(i)], partner->MainEquip[static_cast<size_t>(i)], catalog);
  for (int32_t n = 1; n <= kEquip; ++n)
    TradeFnpcMenuLoadSlot(*Own.Equip[static_cast<size_t>(n)], partner->ExtraEquip[static_cast<size_t>(n)], catalog);
  ShowSublimation(*Own.Sublimation, partner->SublimationCount);
}

// Checks the local player against the partner he would receive; without one there is nothing to
// refuse.
bool TNB_TradeFNpcMenu::LevelRefused() {
  const gamedb::TGameTables* t = TradeTables();
  const player::TPlayer* me = TradingPlayer();
  if (!t || !me || PeerFigure->Id == 0) return false;
  const int32_t need = t->Npc.Byte37Of(PeerFigure->Id);
  // A need of 120 is refused at attribute 40 of 70, a gap of 50, and passes at 71. Needs up to 85
  // pass whatever the gap.
  if (need > 85 && need - me->GetAttr(40) > 49) {
    Notice("你的等級不足");
    return true;
  }
  return false;
}

// Tested again at both clicks, since a stall may have been opened or the other player may have
// left after Open.
bool TNB_TradeFNpcMenu::StallRefused() {
  const player::TPlayer* me = TradingPlayer();
  const player::TBasePlayer* other = PeerAt(PeerSlot);
  if (me && me->StallOpen()) {
    Notice("擺攤中，取消動作");
    return true;
  }
  // Without another player there is nobody to trade with.
  if (!other || other->StallOpen()) {
    if (other) Notice("對方擺攤中，取消動作");
    return true;
  }
  return false;
}

// Looks for a piece that may not change hands in main slots 1..6 and the given range of extra
// slots, and names the first one found. Returns false when no partner is chosen, so an offer of
// money alone passes.
bool TNB_TradeFNpcMenu::EquipRefused(int32_t firstExtra, int32_t lastExtra) {
  player::TPlayer* p = TradingPlayer();
  const actors::TFollowNpc* partner = p && ChosenPartner != 0 ? p->PartnerFollower(ChosenPartner) : nullptr;
  if (!partner) return false;
  const items::TItemCatalog catalog = TradeCatalog();
  const auto refuse = [&](const actors::TEquip& e) {
    if (!NotTransferable(e, catalog)) return false;
    widgets::NoticeBoxes().ShowText(base::Big5Text("裝備欄中[ ") + catalog.Name(e.ItemId) + base::Big5Text(" ]") +
                                        base::Big5Text("為不可轉讓的物品, 無法交易"),
                                    2000);
    return true;
  };
  for (int32_t i = 1; i <= 6; ++i)
    if (refuse(partner->MainEquip[static_cast<size_t>(i)])) return true;
  for (int32_t k = firstExtra; k <= lastExtra; ++k)
    if (refuse(partner->ExtraEquip[static_cast<size_t>(k)])) return true;
  return false;
}

// Runs the checks in order and shows the notice of the first that fails. A missing player or
// partner is refused without a notice, so the caller asks this only when ChosenPartner is not 0.
bool TNB_TradeFNpcMenu::PartnerRefused() {
  player::TPlayer* p = TradingPlayer();
  const gamedb::TGameTables* t = TradeTables();
  const actors::TFollowNpc* partner = p ? p->PartnerFollower(ChosenPartner) : nullptr;
  if (!p || !partner) return true;
  const int32_t npc = static_cast<int32_t>(p->PartnerId(ChosenPartner));
  const auto refuse = [](const char* text, int32_t ms) {
    Notice(text, ms);
    return true;
  };
  if (TradeFnpcMenuNoSaleByte(t, npc) != 0) return refuse("這夥伴不能交易", 1200);
  if (PartnerSearching(static_cast<uint32_t>(npc))) return refuse("找尋物品中的夥伴，無法交易", 1200);
  if (PartnerInExpress(static_cast<uint32_t>(npc))) return refuse("快遞中的夥伴，無法交易", 1200);
  if (p->WorkingPartnerRow == ChosenPartner) return refuse("製作物品中的夥伴不可交易！", 1200);
  if (partner->PartnerKind == 0) return refuse("任務的Npc不能交易", 1200);
  if (p->MainPartnerRow == ChosenPartner) return refuse("出戰中的夥伴不能交易", 2000);
  if (partner->CastleWarDead != 0) return refuse("城戰期間,陣亡夥伴不能交易", 1200);
  if (t && t->Npc.KindOf(npc) == kRebornKind) return refuse("轉生夥伴不可以交易", 1200);
  if (t && t->Npc.Word116Of(npc) != 0) return refuse("傭兵無法進行交易轉移", 1200);
  if (p->Riding == 1 && p->RiddenPartnerRow() == ChosenPartner) return refuse("騎乘中的夥伴不能交易", 1200);
  // The range 1..0 is empty, so just the main slots are checked here; TradeClick adds extra slots
  // 7..11.
  return EquipRefused(1, 0);
}

void TNB_TradeFNpcMenu::OkClick() {
  // The partner is optional: with ChosenPartner 0 its checks are skipped and the offer holds money
  // alone.
  if (LevelRefused() || StallRefused()) return;
  if (ChosenPartner != 0 && PartnerRefused()) return;
  if (Own.Gold->Text.empty()) Own.Gold->SetText("0");
  // Text that is no number becomes -1 and ends in the same notice as too large an amount.
  const int32_t amount = base::StrToIntDef(Own.Gold->Text, -1);
  const player::TPlayer* me = TradingPlayer();
  if (!me || amount < 0 || amount > me->Gold) return Notice("身上金錢不足夠", 1200);
  net::SendPartnerTradeOffer(Own.Gold->Text, ChosenPartner);
  // From here the arrows do nothing, so the partner shown stays the one that was sent. Both
  // buttons hide and their grey pictures show.
  OfferLocked = 1;
  OkButton->Visible = 0;
  TradeButton->Visible = 0;
}

// Confirms the trade after the offers are made. The stall, the level and the equipment are checked
// again because they may have changed since OkClick, and the level check can now see the partner
// received. The window stays open after the decision is sent.
void TNB_TradeFNpcMenu::TradeClick() {
  if (LevelRefused() || StallRefused()) return;
  const player::TPlayer* p = TradingPlayer();
  if (p && ChosenPartner != 0 &&
      TradeFnpcMenuNoSaleByte(TradeTables(), static_cast<int32_t>(p->PartnerId(ChosenPartner))) != 0)
    return Notice("這夥伴不能交易", 1200);
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return Notice("目前禁止此功能", 1200);
  if (EquipRefused(7, 11)) return;
  Decision = 1;
  net::SendTradeDecision({.Sub = 12, .Decision = Decision});
}

// Fills the peer side from the other player's offer. A range fault on the way leaves what was
// already filled, but OfferReceived is set near the end, so a broken message does not bring up the
// trade button.
void TNB_TradeFNpcMenu::RevPartnerOffer(const net::BodyReader& body) {
  const net::PartnerOffer offer = net::PartnerOffer::Decode(body);
  const items::TItemCatalog catalog = TradeCatalog();
  Peer.Gold->SetText(std::to_string(offer.Money));
  PeerFigure = std::make_unique<actors::TFollowNpc>(-2, -2);
  Popup->Partner = PeerFigure.get();
  PeerFigure->SetNpcData(offer.KindId);
  PeerFigure->Id = offer.KindId;
  PeerFigure->Level = offer.A;
  PeerFigure->MaxHp = offer.Values[0];
  PeerFigure->Hp = offer.Values[1];
  PeerFigure->MaxSp = offer.Values[2];
  PeerFigure->Sp = offer.Values[3];
  ValueByte = offer.B;
  PeerFigure->Lives = offer.C;
  ShowSublimation(*Peer.Sublimation, offer.Sublimations);
  for (const net::EquipRecord& record : offer.Equipment) {
    const uint8_t kind = catalog.Kind(record.ItemId);
    // The item's kind is the index of its holder, so it is checked before the array is used; kind
    // 0 has no holder and is passed over.
    if (kind > kHolders) throw RangeFault("partner offer: an item kind above 6");
    if (kind != 0) TradeFnpcMenuLoadSlot(*Peer.Holders[kind], actors::EquipFromRecord(record), catalog);
  }
  // A cut offer shows the figure, money and holders, but without the second list and the
  // information block it does not count as received.
  if (offer.Cut) return;
  const net::BodyReader rest(offer.Rest);
  const std::size_t count = rest.U8(0);
  // The first byte is the record count, so the records start at 1 and at moves on by one record
  // and its widget byte each time, also for those passed over.
  std::size_t at = 1;
  for (std::size_t i = 0; i < count; ++i, at += kSecondRecordBytes) {
    const net::EquipRecord record = net::EquipRecord::Decode(rest, at);
    const uint8_t widget = rest.U8(at + net::EquipRecord::kBytes);
    if (widget > kEquip) throw RangeFault("partner offer: an equipment widget above 12");
    if (widget == 0) continue;
    items::TNB_EquipImage& w = *Peer.Equip[widget];
    TradeFnpcMenuLoadSlot(w, actors::EquipFromRecord(record), catalog);
    w.Visible = 1;
  }
  // After the loop at stands just behind the last record, where the information block begins. The
  // cut drops bytes beyond its length, and the size test then catches a block that is too short.
  DetailBlock = std::string(rest.Rest(at).substr(0, TNB_PopFNpcInfoForm::kRecordBytes));
  if (DetailBlock.size() < TNB_PopFNpcInfoForm::kRecordBytes) throw RangeFault("partner offer: cut information block");
  const gamedb::TGameTables* t = TradeTables();
  Popup->Fill(DetailBlock, t ? &t->Npc : nullptr, t ? &t->Skill : nullptr);
  OfferReceived = 1;
  PeerFigure->PartnerValue1 = ValueByte;
}

bool TNB_TradeFNpcMenu::PeerHovered() const { return PeerFigure->Id != 0 && PeerFigure->UnderPointer != 0; }

// Draws the figure and numbers of one side. The points are relative to the window, so its screen
// position is added to each, and the drawing follows the window when it moves.
void TNB_TradeFNpcMenu::DrawSide(actors::THuman& figure, TPoint at, TPoint level, TPoint gauge, TPoint name,
                                 uint32_t nameColour, TPoint lives, TPoint value, uint8_t valueByte) {
  const TPoint s = GetScreenPos();
  PoseFigure(figure, s.X + at.X, s.Y + at.Y, kFacing);
  seams::Hud& hud = base::Service<seams::Hud>();
  hud.DrawLevel(figure.Level, s.X + level.X, s.Y + level.Y);
  hud.DrawGauge(figure.MaxHp, figure.Hp, s.X + gauge.X, s.Y + gauge.Y);
  media::TextWriter.TextOut(s.X + name.X, s.Y + name.Y, 1, nameColour, 0, kTradeFnpcMenuOneLine, 16, figure.Name,
                            nullptr, 0, 0);
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    gamedb::TDrawHelpers draw(*db);
    draw.DrawLifeIcons(figure.Lives, s.X + lives.X, s.Y + lives.Y);
    draw.DrawMainInfoNumber2(valueByte, s.X + value.X, s.Y + value.Y);
  }
}

void TNB_TradeFNpcMenu::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  widgets::TQo_FixedForm::FramePass(device);
  player::TPlayer* me = TradingPlayer();
  // A fight that starts during the trade ends it, and through Cancel the server receives the
  // refusal.
  if (me && me->FightState != 0) return Cancel();
  OkGrey->Visible = TradeGrey->Visible = 1;
  // OkButton is hidden while the own offer is locked, so this asks for both offers.
  if (OfferReceived == 1 && OkButton->Visible == 0) TradeButton->Visible = 1;
  const gamedb::TGameTables* t = TradeTables();
  if (ChosenPartner != 0 && me) {
    const actors::TFollowNpc* partner = me->PartnerFollower(ChosenPartner);
    // The own partner's name changes colour when its kind may not be sold, so the player sees it
    // before OkClick refuses.
    const bool noSale = TradeFnpcMenuNoSaleByte(t, static_cast<int32_t>(me->PartnerId(ChosenPartner))) != 0;
    DrawSide(*OwnFigure, {343, 240}, {286, 77}, {268, 362}, {300, 96}, noSale ? kOwnNameNoSale : kOwnName, {345, 345},
             {289, 346}, partner ? partner->Friendliness : 0);
    Own.Element->SetElement(OwnFigure->Element, -1, -1, -1, -1, "", -1, 0);
    Own.Element->Visible = 1;
  } else {
    Own.Element->Visible = 0;
  }
  // The peer side is drawn as soon as its figure has an Id, so a cut offer is shown too.
  if (PeerFigure->Id != 0) {
    DrawSide(*PeerFigure, {133, 240}, {72, 77}, {56, 362}, {84, 97}, kPeerName, {130, 345}, {73, 346}, ValueByte);
    Peer.Element->SetElement(PeerFigure->Element, -1, -1, -1, -1, "", -1, 0);
    Peer.Element->Visible = 1;
  } else {
    Peer.Element->Visible = 0;
  }
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  // Painted after both sides, so the popup lies over them at the pointer.
  if (mouse && PeerHovered()) Popup->PaintAt(mouse->X, mouse->Y);
}

}  // namespace trade
