/*
 * Lets the player drop gold, offer a trade or open a stall, and decides first whether that is
 * allowed. Each of these clicks runs through a chain of refusals in which the first that applies
 * ends the click. What passes is handed on to the amount dialog, the pick pointer or the trade
 * functions. The player's gold, scene and stall flags are read afresh each time rather than kept
 * in the menu. The amount dialog is a window of its own that repeats some of the tests when it is
 * confirmed, and then sends the request.
 */
#include "shops/business/money_menu.h"

#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "items/items.h"
#include "items/role_window/large_item_slots.h"
#include "media/text/text_writer.h"
#include "net/messages/trade/purse_messages.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/guild.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"

namespace shops {
namespace {

TNB_MoneyMenu* g_menu = nullptr;
TNB_ThrowMoenyMenu* g_throw = nullptr;

constexpr int32_t kLevel = 10;
constexpr uint16_t kClosedScene = 10701;
constexpr uint8_t kNoStallScene = 0x02;
// StallRefused loops over these kinds and StallFlag maps them to the player's flags, taking
// whatever is not the first two as the utensil stall. A new kind has to be added in both places.
enum { kItemStall, kPartnerStall, kUtensilStall };

using widgets::Notice;

const player::TPlayer* Me() { return trade::TradingPlayer(); }
// Without a player the scene is 0, which matches none of the scene tests below.
uint16_t Scene() { return Me() ? Me()->SceneNo : 0; }
bool Scene10079Or10095(uint16_t scene) { return scene == 10079 || scene == 10095; }
bool TeamFightScene(uint16_t scene) { return scene == 12064 || scene == 100; }
// Both ends belong to the range, so 65500 is a home and 65501 is not.
bool HomeScene(uint16_t scene) { return scene >= 63501 && scene <= 65500; }

// With no item data or tables loaded the answer is 0, no flags, so a stall is not refused on this
// account.
uint8_t SceneFlags(uint16_t scene) {
  const items::TItems* items = items::CurrentItems();
  const gamedb::TGameTables* tables = items ? items->Tables() : nullptr;
  return tables ? tables->SceneData.FlagsOf(scene) : 0;
}

bool StallFlag(const player::TPlayer& me, int kind) {
  return kind == kItemStall ? me.ItemStallOpen : kind == kPartnerStall ? me.PartnerStallOpen : me.UtensilStallOpen;
}

}  // namespace

TNB_MoneyMenu* MoneyMenu() { return g_menu; }
TNB_ThrowMoenyMenu* ThrowMoneyMenu() { return g_throw; }

TNB_MoneyMenu::TNB_MoneyMenu() {
  Name = "TNB_MoneyMenu";
  // 800 - kWidth puts the window's right edge at x = 800.
  SetPicture("Form_Business_1", 800 - kWidth, 180, kWidth, kHeight, 0, 0, 0, kWidth, kHeight);
  Visible = 0;
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 281, 23, 17, 17);
  DropButton = widgets::PictureButton(this, "Btn_Abandon_1", 201, 65, 88, 25);
  TradeItemButton = widgets::PictureButton(this, "btn_TradeThing_1", 20, 108, 88, 25);
  TradePartnerButton = widgets::PictureButton(this, "Btn_TradePet_1", 111, 108, 88, 25);
  TradeUtensilButton = widgets::PictureButton(this, "Btn_TradeUtensil_1", 201, 108, 88, 25);
  ItemStallButton = widgets::PictureButton(this, "Btn_StallThing_1", 20, 145, 88, 25);
  PartnerStallButton = widgets::PictureButton(this, "Btn_StallPet_1", 111, 145, 88, 25);
  UtensilStallButton = widgets::PictureButton(this, "Btn_StallUtensil_1", 201, 145, 88, 25);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 112, 188, 88, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) {
    b->OnClick = [this] { Hide(); };
    b->SoundOnRelease = 1;
  }
  CloseSmallButton->CanBeDefault = 0;
  DropButton->OnClick = [this] { DropMoneyClick(); };
  TradeItemButton->OnClick = [this] { TradeItemClick(); };
  TradePartnerButton->OnClick = [this] { TradePartnerClick(); };
  TradeUtensilButton->OnClick = [this] { TradeUtensilClick(); };
  ItemStallButton->OnClick = [this] { ItemStallClick(); };
  PartnerStallButton->OnClick = [this] { PartnerStallClick(); };
  UtensilStallButton->OnClick = [this] { UtensilStallClick(); };
  g_menu = this;
}

TNB_MoneyMenu::~TNB_MoneyMenu() {
  if (g_menu == this) g_menu = nullptr;
}

void TNB_MoneyMenu::Paint() {
  widgets::TQo_Form::Paint();
  const player::TPlayer* me = Me();
  if (!me) return;
  const TPoint at = GetScreenPos();
  const std::string gold = std::to_string(me->Gold);
  // The width allows 8 for each digit and 8 to spare: 12345 has five digits and gets 48.
  media::TextWriter.TextOut(at.X + 70, at.Y + 70, 0, 0xFFFFFF, 0, 8 * static_cast<int32_t>(gold.size()) + 8, 16, gold,
                            nullptr, 0, 0);
}

// A missing player is refused along with one below the level. Code that runs after this returned
// false may therefore use Me() without a null test, as TradeClick and StallRefused do. The online
// time is tested only when the item data is there.
bool TNB_MoneyMenu::Refused() const {
  const player::TPlayer* me = Me();
  if (!me || me->GetAttr(40) < kLevel) {
    Notice("此功能需玩家LV10才開放！", 2000);
    return true;
  }
  const items::TItems* items = items::CurrentItems();
  if (items && !items->Things.EnoughOnlineTime) {
    Notice("玩家上線時間不足，功能暫不開放", 2000);
    return true;
  }
  return false;
}

void TNB_MoneyMenu::DropMoneyClick() {
  if (Refused()) return;
  const uint16_t scene = Scene();
  if (Scene10079Or10095(scene)) return Notice("本場景無法使用此功能", 1200);
  if (scene == kClosedScene) return Notice("在此地本功能暫時無法使用", 1200);
  if (HomeScene(scene)) return Notice("住宅中不得丟棄金錢", 1500);
  // Toggles rather than shows, so using the button with the dialog already open closes it.
  if (g_throw) g_throw->Toggle();
  Hide();
}

// No request is sent from here: the click only arms the pointer, and the trade starts with the
// player picked next. The three trade buttons share all the tests and differ only in the cursor
// code they pass.
void TNB_MoneyMenu::TradeClick(uint8_t cursor) {
  if (Refused()) return;
  const uint16_t scene = Scene();
  if (TeamFightScene(scene)) return Notice("團P場，不可交易", 2000);
  // A true result means the siege rules refuse the trade, and the click ends without a notice from
  // this method.
  if (base::Service<seams::Guild>().RefuseTradeInSiege(scene)) return;
  if (Scene10079Or10095(scene)) return Notice("本場景無法使用此功能", 1200);
  if (scene == kClosedScene) return Notice("在此地本功能暫時無法使用", 1200);
  if (Me()->StallOpen()) return Notice("擺攤中，取消動作", 2000);
  base::Service<seams::MainForm>().SetupMouse(cursor);
  // The pick pointer: the next click on a player asks him.
  if (widgets::TMouseInfo* pointer = widgets::MouseInfo()) pointer->SetCursor(2);
  Hide();
}

void TNB_MoneyMenu::TradeItemClick() { TradeClick(trade::kItemTradeCursor); }
void TNB_MoneyMenu::TradePartnerClick() { TradeClick(trade::kPartnerTradeCursor); }
void TNB_MoneyMenu::TradeUtensilClick() { TradeClick(trade::kUtensilTradeCursor); }

// Returns true when the stall must not open. The order of the tests decides which notice the
// player sees when several apply. sceneCheck covers kClosedScene alone; the utensil stall passes
// false and so is not held back there.
bool TNB_MoneyMenu::StallRefused(int kind, bool sceneCheck) const {
  if (Refused()) return true;
  const player::TPlayer& me = *Me();
  const uint16_t scene = me.SceneNo;
  const auto refuse = [](const char* utf8, int32_t ms) {
    Notice(utf8, ms);
    return true;
  };
  if (SceneFlags(scene) & kNoStallScene) return refuse("此場景不能擺攤", 2000);
  if (TeamFightScene(scene)) return refuse("團P場，不可擺攤", 2000);
  if (base::Service<seams::Guild>().RefuseStallInSiege(scene)) return true;
  if (Scene10079Or10095(scene)) return refuse("本場景無法使用此功能", 1200);
  if (me.InHotSpring) return refuse("洗澡中，無法擺攤", 2000);
  if (me.TeamState != 0) return refuse("組隊中不能擺攤", 2000);
  // The kind asked for is left out of the loop, because a click while that stall is open has to
  // get through to the toggle. Only a stall of another kind refuses.
  for (int other : {kItemStall, kPartnerStall, kUtensilStall})
    if (other != kind && StallFlag(me, other)) return refuse("你無法一次擺兩種以上的攤位", 2000);
  if (sceneCheck && scene == kClosedScene) return refuse("在此地本功能暫時無法使用", 1200);
  return false;
}

// Called once the refusals are passed, so a refused click leaves the player mounted.
void TNB_MoneyMenu::DismountForStall() {
  const player::TPlayer* me = Me();
  if (me && me->Riding == 1) player::PutOffRiddenPartner();
}

void TNB_MoneyMenu::ItemStallClick() {
  if (StallRefused(kItemStall, true)) return;
  DismountForStall();
  trade::ToggleItemStall();
  Hide();
}

void TNB_MoneyMenu::PartnerStallClick() {
  if (StallRefused(kPartnerStall, true)) return;
  DismountForStall();
  trade::TogglePartnerStall();
  Hide();
}

void TNB_MoneyMenu::UtensilStallClick() {
  if (StallRefused(kUtensilStall, false)) return;
  // The outcome decides what becomes of the menu. With no window or a stall already open it just
  // closes; with nothing to sell it stays open under the notice. The player dismounts only when
  // the selection is really about to show.
  switch (trade::StartUtensilStall()) {
    case trade::UtensilStallStart::NoWindow:
    case trade::UtensilStallStart::StallOpen:
      return Hide();
    case trade::UtensilStallStart::NothingToSell:
      return Notice("沒有可以擺攤販賣的器具", 2000);
    case trade::UtensilStallStart::Picking:
      DismountForStall();
      trade::ShowUtensilStallSelection();
      Hide();
      return;
  }
}

// ---- the amount dialog

TNB_ThrowMoenyMenu::TNB_ThrowMoenyMenu() : TNB_ThrowMoenyMenu(TStakeDialog{}) { g_throw = this; }

// Builds the dialog without entering it in g_throw. The default constructor delegates here and
// then registers itself, so a window made directly through this one leaves ThrowMoneyMenu() as it
// was.
TNB_ThrowMoenyMenu::TNB_ThrowMoenyMenu(TStakeDialog) {
  Name = "TNB_ThrowMoenyMenu";
  SetPicture("Form_ThrowMoney", 540, 1, kWidth, kHeight, 0, 0, 0, kWidth, kHeight);
  Visible = 0;
  AmountEditor = widgets::PlainEditor(this, 57, 31, 100, 24, 0xFFFFFF);
  AmountEditor->SetAlignment(2);
  AmountEditor->SetInputKind(1);
  AmountEditor->Relayout();
  OkButton = widgets::PictureButton(this, "btn_ok_s", 34, 65, 67, 25);
  CancelButton = widgets::PictureButton(this, "btn_Cancel_s", 109, 65, 67, 25);
  ArrowLeft = widgets::PictureButton(this, "Btn_ArrowL_12", 23, 33, 17, 17);
  ArrowRight = widgets::PictureButton(this, "Btn_ArrowR_12", 174, 33, 17, 17);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton->OnClick = [this] { Hide(); };
  ArrowLeft->OnClick = [this] { ArrowLeftClick(); };
  ArrowRight->OnClick = [this] { ArrowRightClick(); };
}

TNB_ThrowMoenyMenu::~TNB_ThrowMoenyMenu() {
  if (g_throw == this) g_throw = nullptr;
}

// Placed 10 right of and 10 below the menu's corner; with no menu it keeps its position. It starts
// at 10, the smallest amount OkClick sends.
void TNB_ThrowMoenyMenu::Show() {
  if (g_menu) SetPos(g_menu->X + 10, g_menu->Y + 10);
  widgets::TQo_Form::Show();
  AmountEditor->SetText("10");
}

void TNB_ThrowMoenyMenu::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

void TNB_ThrowMoenyMenu::OkClick() {
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return Notice("目前禁止此功能", 1200);
  if (base::Service<seams::MiniGames>().ConundrumShown()) return;
  // The scene is tested again because the player may have changed scenes since the dialog was
  // opened.
  const uint16_t scene = Scene();
  if (HomeScene(scene)) return Notice("住宅中不得丟棄金錢", 1500);
  int32_t amount = 0;
  try {
    // Text that cannot be converted raises RangeFault; the field then goes back to "0" and nothing
    // is sent.
    amount = base::StrToInt(AmountEditor->Text);
  } catch (const RangeFault&) {
    return AmountEditor->SetText("0");
  }
  const player::TPlayer* me = Me();
  if (!me || amount > me->Gold) return Notice("身上金錢不足夠", 1200);
  if (scene == kClosedScene) return Notice("在此地本功能暫時無法使用", 1200);
  // Ends without a notice, and catches 0 and negative amounts too.
  if (amount < 10) return;
  // The dialog stays open after sending, and the player's gold is not changed here.
  net::SendDropMoney(amount);
}

// Steps down to 10 and no further: 11 becomes 10, while 10 or less stays as it is.
void TNB_ThrowMoenyMenu::ArrowLeftClick() {
  if (AmountEditor->Text.empty()) AmountEditor->SetText("0");
  const int32_t value = base::StrToIntDef(AmountEditor->Text, 0);
  if (value > 10) AmountEditor->SetText(std::to_string(value - 1));
}

// The test against INT32_MAX keeps value + 1 from overflowing. The gold carried is not considered
// here; OkClick compares it.
void TNB_ThrowMoenyMenu::ArrowRightClick() {
  if (AmountEditor->Text.empty()) AmountEditor->SetText("0");
  const int32_t value = base::StrToIntDef(AmountEditor->Text, 0);
  if (value < INT32_MAX) AmountEditor->SetText(std::to_string(value + 1));
}

}  // namespace shops
