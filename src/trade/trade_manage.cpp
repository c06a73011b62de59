/*
 * Turns a click on another player into a request to trade items, partners or utensils, and brings
 * the server's answers to the matching window. A request passes its cursor and scene checks, the
 * tests of both players and the mini-game and trade-switch tests before its message goes out.
 * Answers come in through receivers registered on net::MsgTrade, which open a window, hand it an
 * offer, or end the trade with a notice. The receivers hold the item and partner managers by
 * reference, so those must outlive the registrations. Windows are looked up again on each call,
 * and a null one is expected.
 */
#include "trade/trade_manage.h"

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/rules/staff_rights.h"
#include "net/message_groups.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud_settings.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "trade/trade_common.h"
#include "trade/trade_fnpc_menu.h"
#include "trade/trade_item_form.h"
#include "trade/trade_utensil_form.h"
#include "widgets/boxes/notice_box.h"

namespace trade {
namespace {

constexpr uint8_t kTradeSwitchOff = 2;
constexpr uint8_t kWatchingFight = 4;
constexpr int32_t kTradeLevel = 10;

// An open trade has to be turned down even when no window exists to do it, so without the form the
// decision is sent straight from here. Decision 2 is the cancelling value; the sub number picks
// the kind of trade: 3 for items, and 12 and 42 in the two helpers below.
void CloseWindow() {
  if (TWy_TradeItemForm* form = TradeItemForm())
    form->Close();
  else
    net::SendTradeDecision({.Sub = 3, .Decision = 2});
}

void CancelPartnerTrade() {
  if (TNB_TradeFNpcMenu* form = TradeFNpcMenu())
    form->Cancel();
  else
    net::SendTradeDecision({.Sub = 12, .Decision = 2});
}

void CancelUtensilTrade() {
  if (TWy_TradeUtensilForm* form = TradeUtensilForm())
    form->Cancel();
  else
    net::SendTradeDecision({.Sub = 42, .Decision = 2});
}

bool IsScene10079Or10095(uint16_t scene) { return scene == 10079 || scene == 10095; }

// A refusal of the request checks: its notice, and the request stops.
bool Refuse(const char* utf8, int32_t ms) {
  Notice(utf8, ms);
  return false;
}

// Shared by the item and partner requests. The first test that fails picks the notice, so a
// fishing target below level 10 only gives the fishing one. Targets refused before the assignment
// leave partnerId at its former value.
bool PassesTargetChecks(uint32_t targetId, int32_t& partnerId) {
  const player::TPlayer* me = TradingPlayer();
  actors::THumManage* people = actors::HumManage();
  actors::THuman* target = people ? people->Player(people->FindPlayerSlot(static_cast<int32_t>(targetId))) : nullptr;
  // A player gone from view between the click and the check ends the request
  // without a word.
  if (!target) return false;
  // Only a TBasePlayer can be asked about a stall. For another kind of THuman the cast gives null
  // and the stall test is skipped, while the other tests still apply.
  const auto* keeper = dynamic_cast<const player::TBasePlayer*>(target);
  if (target->Fishing) return Refuse("對方釣魚中", 2000);
  if (me && me->StallOpen()) return Refuse("擺攤中，取消動作", 2000);
  if (keeper && keeper->StallOpen()) return Refuse("對方擺攤中，取消動作", 2000);
  if (target->AutoGathering) return Refuse("對方自動採集中", 2000);
  if (target->Digging) return Refuse("對方挖掘中", 2000);
  if (target->EventBusy) return Refuse("對方忙碌中，無法執行此項動作", 1500);
  if (target->FightState == kWatchingFight) return Refuse("對方在觀戰中,無法交易", 1500);
  // Attribute 40 is held against the level limit: 10 passes, 9 is refused.
  if (target->GetAttr(40) < kTradeLevel) return Refuse("該玩家等級未滿10級！", 1500);
  partnerId = static_cast<int32_t>(targetId);
  // The range is tested on the id that BaseIdOf returns, not on the raw target id, and both ends
  // belong to it: 100 and 500 are refused, 99 and 501 pass.
  const int32_t normalised = gamedb::BaseIdOf(static_cast<int32_t>(targetId));
  if (normalised >= 100 && normalised <= 500) return Refuse("不能和邱比特交易", 1200);
  return true;
}

}  // namespace

// Only the switch value 2 blocks; any other setting leaves trading to the mini-game test alone.
bool TradeBlocked() {
  return base::Service<seams::MiniGames>().MiniGameRunning() ||
         base::Service<seams::HudSettings>().TradeSwitch() == kTradeSwitchOff;
}

void TTradeManage::RequestItemTrade(uint32_t targetId) {
  // A wrong cursor must end the request without a notice, because one click is offered to all
  // three managers in turn and the other two would otherwise complain about it.
  if (base::Service<seams::MainForm>().PointerMode() != kItemTradeCursor) return;
  const player::TPlayer* me = TradingPlayer();
  if (me && IsScene10079Or10095(me->SceneNo)) return Notice("本場景無法進行交易", 1200);
  // The two halves of TradeBlocked are tested apart here because only the switch has a notice; a
  // running mini-game closes the window without one.
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return CloseWindow();
  if (base::Service<seams::HudSettings>().TradeSwitch() == kTradeSwitchOff) {
    Notice("交易開關關閉，無法交易", 2000);
    return CloseWindow();
  }
  // PartnerId is filled through the reference parameter while the tests run, so it is already set
  // when the request is sent.
  if (PassesTargetChecks(targetId, PartnerId)) net::SendTradePlayer({.Sub = 1, .PlayerId = targetId});
}

void TTradeManage::RevTradeOpen(const net::BodyReader& body) {
  const net::TradePlayer other = net::TradePlayer::Decode(body);
  // A blocked player answers the opening with a refusal instead of ignoring it: CloseWindow sends
  // decision 2 itself if there is no form.
  if (TradeBlocked()) return CloseWindow();
  if (TWy_TradeItemForm* form = TradeItemForm()) form->Open(other.PlayerId);
}

void TTradeManage::RevTradeResult(const net::BodyReader& body) {
  const net::TradeState state = net::TradeState::Decode(body);
  if (TradeBlocked()) return;
  TWy_TradeItemForm* form = TradeItemForm();
  // The notice depends on whether the window was showing, so this has to be read before
  // CloseWindow can change it.
  const auto [text, ms] = state.Notice(form && form->Visible);
  widgets::NoticeBoxes().ShowText(text, ms);
  CloseWindow();
}

void TTradeManage::RevPartnerOffer(const net::BodyReader& body) {
  const net::TradeItems offer = net::TradeItems::Decode(body);
  // No TradeBlocked test here: an offer goes to the form whatever the switch says, and is dropped
  // only when there is no form.
  if (TWy_TradeItemForm* form = TradeItemForm()) form->RevPartnerOffer(offer);
}

void TTradeFNpcManage::RequestPartnerTrade(uint32_t targetId) {
  if (base::Service<seams::MainForm>().PointerMode() != kPartnerTradeCursor) return;
  const player::TPlayer* me = TradingPlayer();
  if (me && IsScene10079Or10095(me->SceneNo)) return Notice("本場景無法進行交易", 1200);
  // Uses TradeBlocked as a whole, so a switched-off trade cancels here without the notice the item
  // request shows.
  if (TradeBlocked()) return CancelPartnerTrade();
  if (PassesTargetChecks(targetId, PartnerId)) net::SendTradePlayer({.Sub = 10, .PlayerId = targetId});
}

void TTradeFNpcManage::RevTradeOpen(const net::BodyReader& body) {
  const net::TradePlayer other = net::TradePlayer::Decode(body);
  if (TradeBlocked()) return CancelPartnerTrade();
  if (TNB_TradeFNpcMenu* form = TradeFNpcMenu()) form->Open(other.PlayerId);
}

void TTradeFNpcManage::RevTradeResult(const net::BodyReader& body) {
  const net::TradeState state = net::TradeState::Decode(body);
  if (TradeBlocked()) return;
  TNB_TradeFNpcMenu* form = TradeFNpcMenu();
  const auto [text, ms] = state.Notice(form && form->Visible);
  widgets::NoticeBoxes().ShowText(text, ms);
  // Ends through HideQuietly and not CancelPartnerTrade, which would send a decision to the server
  // when no form exists.
  if (form) form->HideQuietly();
}

// Keeps its own sequence of tests instead of calling PassesTargetChecks, because the blocking
// tests stand between those on the target. With a mini-game running and a fishing target, the
// fishing notice wins here, whereas the item request would close its window first.
void TTradeUtensilManage::RequestUtensilTrade(uint32_t targetId) {
  if (base::Service<seams::MainForm>().PointerMode() != kUtensilTradeCursor) return;
  const player::TPlayer* me = TradingPlayer();
  if (me && IsScene10079Or10095(me->SceneNo)) return Notice("本場景無法進行交易", 1200);
  actors::THumManage* people = actors::HumManage();
  actors::THuman* target = people ? people->Player(people->FindPlayerSlot(static_cast<int32_t>(targetId))) : nullptr;
  if (!target) return;  // gone from view: silently nothing
  const auto* keeper = dynamic_cast<const player::TBasePlayer*>(target);
  if (target->Fishing) return Notice("對方釣魚中", 2000);
  if (target->AutoGathering) return Notice("對方自動採集中", 2000);
  if (target->Digging) return Notice("對方挖掘中", 2000);
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return CancelUtensilTrade();
  if (me && me->StallOpen()) return Notice("擺攤中，取消動作", 2000);
  if (keeper && keeper->StallOpen()) return Notice("對方擺攤中，取消動作", 2000);
  if (base::Service<seams::HudSettings>().TradeSwitch() == kTradeSwitchOff) return CancelUtensilTrade();
  if (target->EventBusy) return Notice("對方忙碌中，無法執行此項動作", 1500);
  if (target->FightState == kWatchingFight) return Notice("對方在觀戰中,無法交易", 1500);
  if (target->GetAttr(40) < kTradeLevel) return Notice("該玩家等級未滿10級！", 1500);
  PartnerId = static_cast<int32_t>(targetId);
  const int32_t normalised = gamedb::BaseIdOf(static_cast<int32_t>(targetId));
  if (normalised >= 100 && normalised <= 500) return Notice("不能和邱比特交易", 1200);
  net::SendTradePlayer({.Sub = 40, .PlayerId = targetId});
}

// Each lambda captures manage by reference and runs long after this function has returned, so a
// manager with a shorter life than the connection would leave them dangling.
void RegisterTradeMessages(net::TFConnect& connect, TTradeManage& manage) {
  connect.RegisterReceiver(net::MsgTrade, 1, [&manage](const net::BodyReader& b) { manage.RevTradeOpen(b); });
  connect.RegisterReceiver(net::MsgTrade, 2, [&manage](const net::BodyReader& b) { manage.RevTradeResult(b); });
  connect.RegisterReceiver(net::MsgTrade, 3, [&manage](const net::BodyReader& b) { manage.RevPartnerOffer(b); });
}

void RegisterPartnerTradeMessages(net::TFConnect& connect, TTradeFNpcManage& manage) {
  connect.RegisterReceiver(net::MsgTrade, 10, [&manage](const net::BodyReader& b) { manage.RevTradeOpen(b); });
  connect.RegisterReceiver(net::MsgTrade, 11, [&manage](const net::BodyReader& b) { manage.RevTradeResult(b); });
  // Sub 12 skips the manager: the body goes undecoded to the form, so this receiver needs no
  // capture.
  connect.RegisterReceiver(net::MsgTrade, 12, [](const net::BodyReader& b) {
    if (TNB_TradeFNpcMenu* form = TradeFNpcMenu()) form->RevPartnerOffer(b);
  });
  // The three subs share one handler that passes on the body but not the sub number.
  // TTradeUtensilManage takes no part in the answers; it only sends the request.
  for (uint8_t sub : {40, 41, 42})
    connect.RegisterReceiver(net::MsgTrade, sub, [](const net::BodyReader& b) {
      if (TWy_TradeUtensilForm* form = TradeUtensilForm()) form->RevUtensilTrade(b);
    });
}

}  // namespace trade
