/*
 * Runs a two-sided trade window for items and gold, and sets up two stall windows that have little
 * beyond their picture. The own side mirrors the local player's bag, cell i showing bag slot i,
 * and a press on a cell toggles its selection. BothOkClick sends the offer and locks the
 * selection, after which TradeClick can send the decision; Show unlocks everything again. What the
 * messages carry is read from the item trade window, not from the fields kept here.
 */
#include "trade/trade_menu.h"

#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "net/messages/trade/trade_messages.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/notice_box.h"

namespace trade {
namespace {

// Neither pointer owns its window. The trade menu registers the newest instance, the purchase menu
// keeps the first, and each destructor clears the pointer only if it still names that object, so
// destroying another instance does no harm.
TNB_TradeMenu* g_menu = nullptr;
TNB_BuyVenderMenu* g_buyVenderMenu = nullptr;

constexpr int32_t kPitch = 36;
constexpr int32_t kTradeMenuMarkSize = 33;
constexpr uint8_t kTradeMenuMarkAlpha = 80;
constexpr uint8_t kOrganOnly = 53;
constexpr uint16_t kTradeMenuNotTransferable = 0x02;

const player::TPlayer* Me() { return TradingPlayer(); }
bool OwnStall() { return Me() && Me()->StallOpen(); }

// The player in the window's slot of the other-players table.
const actors::THuman* Peer(int32_t slot) {
  actors::THumManage* people = actors::HumManage();
  return people ? people->Player(slot) : nullptr;
}
// An empty slot and a person who is not a TBasePlayer both count as having no stall.
bool PeerStall(int32_t slot) {
  const auto* keeper = dynamic_cast<const player::TBasePlayer*>(Peer(slot));
  return keeper && keeper->StallOpen();
}

// 25/2 and 25/3 are built from the item trade window's fields, whichever
// window asks: this one only says when.
void SendItemWindowOffer() {
  const TWy_TradeItemForm* form = TradeItemForm();
  if (!form) return net::SendTradeOffer("0", {});
  net::SendTradeOffer(form->OwnGold->Text, std::vector<uint8_t>(form->OfferedSlots.begin(), form->OfferedSlots.end()));
}
void SendItemWindowDecision() {
  const TWy_TradeItemForm* form = TradeItemForm();
  net::SendTradeDecision({.Sub = 3, .Decision = form ? form->Decision : uint8_t{0}});
}

// PicIndex -1 stands for no picture, the same value ShowOwnBag gives a bag slot without an item.
// Wear and the two extra bytes keep their old values; ShowOwnBag rewrites them for the own side.
void Empty(TNB_TradeImage& slot) {
  slot.Selected = 0;
  slot.Count = 0;
  slot.PicIndex = -1;
  slot.ItemId = 0;
  slot.SetHint({});
}

}  // namespace

TNB_TradeMenu* TradeMenu() { return g_menu; }

// The base paints first so that the tint lies over the icon; at alpha 80 of 255 the item still
// shows through.
void TNB_TradeImage::Paint() {
  TQo_ItemImage::Paint();
  if (Selected == 0) return;
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (!t.Usable()) return;
  const TPoint at = GetScreenPos();
  media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, kTradeMenuMarkSize, kTradeMenuMarkSize,
                         media::MakeARGB(kTradeMenuMarkAlpha, 255, 0, 0), false);
}

// The refusals look at neither Side nor Locked, so a press on the other side's cell can raise a
// notice too. Only the toggle needs the own side and an unlocked window.
void TNB_TradeImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  TQo_ItemImage::MouseDown(shift, x, y);
  const items::TItemCatalog catalog = TradeCatalog();
  const uint16_t id = static_cast<uint16_t>(ItemId);
  const TNB_TradeMenu* menu = TradeMenu();
  // The two rules exclude each other: a class-53 item is judged by organisation alone and its
  // no-trade flag is not looked at. With nobody in the peer slot it is refused.
  if (catalog.Class(id) == kOrganOnly) {
    const actors::THuman* peer = menu ? Peer(menu->PeerSlot) : nullptr;
    const uint32_t own = Me() ? Me()->OrganId : 0;
    if (!peer || peer->OrganId != own) return Notice("同組織才可以交易該物", 1200);
  } else if (catalog.Flags(id) & kTradeMenuNotTransferable) {
    return Notice("該物品禁止交易", 1200);
  }
  if (Side == kOwnSide && menu && menu->Locked == 0) Selected = Selected ? 0 : 1;
}

TNB_TradeMenu::TNB_TradeMenu() {
  Name = "TNB_TradeMenu";
  SetPicture("Form_Trade", 360, 450, kWidth, kHeight, 0, 0, 0, kWidth, kHeight);
  SetBorders(64, 38, 44, 14);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 20, 5, 17, 17);
  CloseSmallButton->SetHint("[ESC]");
  CloseSmallButton->OnClick = [this] { Cancel(); };
  // Cells run from 1 to match the bag slots; cell 0 is made but stays hidden, so the loops that
  // start at 0 find no null pointer.
  for (int32_t i = 0; i <= kSlots; ++i) {
    // Five cells to a row. For i = 7, (7 + 49) % 5 = 1 gives x = 36, and (7 - 1) / 5 = 1 gives y =
    // 96, so the peer cell stands at 56, 96 and the own cell at 259, 96. Adding kSlots - 1 instead
    // of subtracting 1 keeps the remainder from going negative for cell 0.
    const int32_t x = kPitch * ((i + kSlots - 1) % 5), y = 60 + kPitch * (i == 0 ? 0 : (i - 1) / 5);
    for (const bool own : {false, true}) {
      auto* slot = new TNB_TradeImage(this);
      slot->SetPicture("", (own ? 223 : 20) + x, y, kPitch, kPitch, 1, 0, 0, 32, 32);
      slot->Tag = i;
      slot->Visible = i != 0;
      slot->SetSide(own ? TNB_TradeImage::kOwnSide : TNB_TradeImage::kPeerSide, 255);
      (own ? OwnSlots : PeerSlots)[static_cast<size_t>(i)] = slot;
    }
  }
  const auto editor = [this](int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* e = new widgets::TQo_Editor(this);
    e->SetPos(x, y);
    e->SetSize(w, h);
    e->Relayout();
    return e;
  };
  PeerName = editor(20, 35, 160, 20);
  OwnName = editor(220, 35, 160, 20);
  PeerGold = editor(45, 242, 128, 24);
  OwnGold = editor(248, 242, 128, 24);
  for (widgets::TQo_Editor* e : {PeerGold, OwnGold}) {
    e->SetAlignment(2);
    e->SetInputKind(1);
    e->SetText("0");
    e->Relayout();
  }
  BothOkButton = widgets::PictureButton(this, "btn_BothOk", 79, 281, 70, 25);
  BothOkButton->OnClick = [this] { BothOkClick(); };
  TradeButton = widgets::PictureButton(this, "btn_Trade", 177, 281, 70, 25);
  TradeButton->OnClick = [this] { TradeClick(); };
  CancelButton = widgets::PictureButton(this, "btn_Cancel", 275, 281, 70, 25);
  CancelButton->OnClick = [this] { Cancel(); };
  CloseSmallButton->SoundOnRelease = CancelButton->SoundOnRelease = 1;
  // The trade button waits hidden until BothOkClick has sent an offer and swaps it in for the
  // other one.
  TradeButton->Visible = 0;
  Visible = 0;
  g_menu = this;
}

TNB_TradeMenu::~TNB_TradeMenu() {
  if (g_menu == this) g_menu = nullptr;
}

void TNB_TradeMenu::SetColor(TColor color) {
  widgets::TQo_Form::SetColor(color);
  for (widgets::TQo_Editor* e : {PeerName, OwnName, PeerGold}) e->SetColor(color);
  for (int32_t i = 0; i <= kSlots; ++i)
    for (TNB_TradeImage* slot : {PeerSlots[static_cast<size_t>(i)], OwnSlots[static_cast<size_t>(i)]})
      slot->SetColor(color);
}

// Runs for a hidden window too, since PassesWhileHidden returns true. The bag is copied before the
// base pass, so that pass works on this frame's contents.
void TNB_TradeMenu::FramePass(widgets::TQo_HInputDevice& device) {
  // The icons and names are only looked up for a shown window; a hidden one
  // still lets go of the selection of a slot the bag emptied.
  if (Visible) {
    ShowOwnBag();
  } else if (const player::TPlayer* me = Me(); me && Locked == 0) {
    for (int32_t i = 1; i <= kSlots; ++i)
      if (me->Bag[static_cast<size_t>(i)].Count == 0) OwnSlots[static_cast<size_t>(i)]->Selected = 0;
  }
  widgets::TQo_Form::FramePass(device);
}

// Undoes what BothOkClick left behind: the lock and the swapped buttons. OwnSlotList and Decision
// are not reset, as the click handlers set them anew before sending.
void TNB_TradeMenu::Show() {
  widgets::TQo_Form::Show();
  PeerGold->SetText("0");
  OwnGold->SetText("0");
  if (Me()) OwnName->SetText(Me()->Name);
  for (int32_t i = 1; i <= kSlots; ++i) {
    Empty(*PeerSlots[static_cast<size_t>(i)]);
    Empty(*OwnSlots[static_cast<size_t>(i)]);
  }
  Locked = 0;
  BothOkButton->Visible = 1;
  TradeButton->Visible = 0;
}

void TNB_TradeMenu::ShowOwnBag() {
  const player::TPlayer* me = Me();
  if (!me) return;
  const items::TItemCatalog catalog = TradeCatalog();
  for (int32_t i = 1; i <= kSlots; ++i) {
    TNB_TradeImage& slot = *OwnSlots[static_cast<size_t>(i)];
    const actors::TThing& thing = me->Bag[static_cast<size_t>(i)];
    slot.PicIndex = thing.ItemId != 0 ? catalog.Icon(thing.ItemId, false) : -1;
    slot.Tag = i;
    slot.Count = thing.Count;
    slot.SetHint(catalog.Name(thing.ItemId));
    slot.ItemId = thing.ItemId;
    slot.Wear = thing.Wear;
    slot.ExtByteA = thing.ExtByteA;
    slot.ExtByteB = thing.ExtByteB;
    // Once locked, a mark stays even if its bag slot runs empty, so the marks go on showing what
    // was selected when the offer was sent.
    if (Locked == 0 && thing.Count == 0) slot.Selected = 0;
  }
}

// The checks run before anything changes, so a refusal leaves the window unlocked with its marks
// in place; only an empty gold field has by then become "0".
void TNB_TradeMenu::BothOkClick() {
  if (OwnGold->Text.empty()) OwnGold->SetText("0");
  const player::TPlayer* me = Me();
  // Text that is not a number counts as 0 and passes for a player whose gold is not negative. With
  // 500 gold, "500" passes and "600" is refused; having no local player gives the same notice.
  if (!me || base::StrToIntDef(OwnGold->Text, 0) > me->Gold) return Notice("身上金錢不足夠", 1200);
  if (OwnStall()) return Notice("擺攤中，取消動作", 2000);
  if (PeerStall(PeerSlot)) return Notice("對方擺攤中，取消動作", 2000);
  // Holds raw slot numbers, one char each, not digits: cells 3 and 12 give two chars with the
  // values 3 and 12. Slots up to 50 fit in a char.
  OwnSlotList.clear();
  for (int32_t i = 1; i <= kSlots; ++i)
    if (OwnSlots[static_cast<size_t>(i)]->Selected) OwnSlotList.push_back(static_cast<char>(i));
  SendItemWindowOffer();
  // From here MouseDown no longer toggles and the bag copy no longer drops marks; only Show lifts
  // the lock.
  Locked = 1;
  BothOkButton->Visible = 0;
  TradeButton->Visible = 1;
}

// Asks about the stalls again, since either player may have opened one after the offer was sent.
// Decision changes only once the checks have passed.
void TNB_TradeMenu::TradeClick() {
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return Notice("目前禁止此功能", 1200);
  if (OwnStall()) return Notice("擺攤中，取消動作", 2000);
  if (PeerStall(PeerSlot)) return Notice("對方擺攤中，取消動作", 2000);
  Decision = 1;
  SendItemWindowDecision();
}

// Has no checks, so backing out works during a mini-game or with a stall open. The lock and the
// marks stay until the next Show.
void TNB_TradeMenu::Cancel() {
  Decision = 2;
  SendItemWindowDecision();
}

TNB_VenderMenu::TNB_VenderMenu() {
  Name = "TNB_VenderMenu";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_KeepItemStall_1", .W = 365, .H = 454});
}

TNB_BuyVenderMenu::TNB_BuyVenderMenu() {
  Name = "TNB_BuyVenderMenu";
  widgets::SetUpCentredForm(*this, {.Picture = "form_BuyQ_Npc", .W = 400, .H = 400});
  // A later instance does not take over, so VendorBuyMenuShown keeps reporting on the first one
  // for as long as it lives.
  if (!g_buyVenderMenu) g_buyVenderMenu = this;
}

TNB_BuyVenderMenu::~TNB_BuyVenderMenu() {
  if (g_buyVenderMenu == this) g_buyVenderMenu = nullptr;
}

bool VendorBuyMenuShown() { return g_buyVenderMenu && g_buyVenderMenu->Visible; }

}  // namespace trade
