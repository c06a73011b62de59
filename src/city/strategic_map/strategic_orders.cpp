// The siege-war orders of the strategic map: the popups' buttons, the checks
// of each order in their fixed order, the march requests and the cancels.
// The server decides; an order only asks, and its answers start the march.
#include <algorithm>

#include "base/big5_text.h"
#include "base/service.h"
#include "city/city_manage.h"
#include "city/strategic_map/send_soldier_menu.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/carried_items.h"
#include "items/item_entries.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "player/local_player_seam.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/ui_handler.h"

namespace city {

namespace {

constexpr uint16_t kBattleToken = 34215;
// An in-person march counts the player as one more head, so 10 soldiers with the player need 11 *
// 200 = 2200 food, and 10 soldiers alone need 2000.
constexpr int32_t kFoodPerTroop = 200;

using widgets::Notice;

// Only the last two decimal digits of the gate value matter: 1, 101 and 2301 pass, while 2 and 11
// do not.
bool OnLineOne() { return base::Service<seams::RoadShell>().KeptLoginGate().Value % 100 == 1; }
bool InSiegeScene() { return gamedb::IsScene61001Group(player::LocalPlayerScene()); }

// The line and scene checks every order makes, each with its notice.
bool LineAndSceneAllow() {
  // The comma expression shows the notice and then yields false. The line is tested before the
  // scene, so a player who fails both sees one notice only.
  if (!OnLineOne()) return Notice("請至分流一進行攻城戰活動", 1000), false;
  if (!InSiegeScene()) return Notice("不在城戰場景", 1000), false;
  return true;
}

// The kinds in which the player goes along and so needs a battle token. OrderOnColony uses this to
// tell its kind 34 from 35; the city orders compare 9 and 26 directly.
bool InPersonKind(uint8_t kind) { return kind == 9 || kind == 26 || kind == 34 || kind == 37; }

bool HasOrganisation() { return !base::Service<seams::Guild>().Roster().Name.empty(); }
bool IsOrganisationMember(uint32_t id) { return base::Service<seams::Guild>().MemberSlotOf(id) > 0; }

// Without a struct manage the answer is no, and nothing is shown from here.
bool CanWageWar() {
  const TStructManage* m = StructManage();
  return m && m->CheckLevelTwo(true);
}

}  // namespace

// Slots are numbered 1 to 3, which leaves 0 free to mean that all are taken. The slot is only
// looked up, not reserved, so an order that is refused later has nothing to give back.
uint8_t TVillageStrategicMap::FirstFreeSlot() const {
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (!Slots[slot].InUse) return slot;
  return 0;
}

// Looks at the city and base kinds only. The colony kinds 34 and 37 have their own test in
// TroopsAllow, so a colony march does not count here.
bool TVillageStrategicMap::IsMarchingInPerson() const {
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (Slots[slot].Kind == 9 || Slots[slot].Kind == 26) return true;
  return false;
}

bool TVillageStrategicMap::HasBattleToken() const {
  if (BattleTokenCheck) return BattleTokenCheck();
  // Bag slots count from 1. A token in an unusable or busy slot is passed over and the search goes
  // on, so a second token further back still counts.
  for (int32_t slot = 1; slot <= 50; ++slot)
    if (items::BagEntryAt(slot).ItemId == kBattleToken && items::BagSlotUsable(slot) && !items::BagSlotBusy(slot))
      return true;
  return false;
}

uint16_t TVillageStrategicMap::AvailableFood() const {
  const TStructManage* m = StructManage();
  // No struct manage counts as no food. The food checks then refuse each march, since even a
  // player alone needs 200.
  return m ? m->AvailableFood() : 0;
}

// ---- the send-soldier window: the installed hooks, else the program's window

bool TVillageStrategicMap::HasSendMenu() const { return ShowSendMenu || SendSoldierMenu(); }

void TVillageStrategicMap::OpenSendMenu() {
  if (ShowSendMenu) return ShowSendMenu();
  if (TSendSoldierMenu* menu = SendSoldierMenu()) menu->Show();
}

void TVillageStrategicMap::CloseSendMenu() {
  if (HideSendMenu) return HideSendMenu();
  if (TSendSoldierMenu* menu = SendSoldierMenu()) menu->Hide();
}

bool TVillageStrategicMap::SendMenuVisible() const {
  if (SendMenuShown) return SendMenuShown();
  const TSendSoldierMenu* menu = SendSoldierMenu();
  return menu && menu->Visible;
}

void TVillageStrategicMap::KeepSendMenuAbove() {
  // An installed hook stands in for the program's window, so there is no window here to raise.
  if (ShowSendMenu) return;
  TSendSoldierMenu* menu = SendSoldierMenu();
  // Positions can be compared only within one handler, so a menu held by another handler is left
  // alone.
  if (!menu || !menu->Visible || !Handler || menu->Handler != Handler) return;
  // The menu is activated only when the map has a higher index than it, so calls made while the
  // order is already right change nothing.
  if (Handler->IndexOf(this) > Handler->IndexOf(menu)) menu->SetActive(true);
}

// ---- the popups' buttons

void TVillageStrategicMap::OnCityOrderButton(int32_t tag) {
  // Closing the popup leaves the selection as it is, so the orders below can still read
  // SelectedCity.
  ClosePopup();
  const auto showMenu = [this](uint8_t orderType) {
    SendChoice.OrderType = orderType;
    SendChoice.TargetIsBase = 0;
    OpenSendMenu();
  };
  if (tag == 1) return showMenu(1);
  if (tag == 2) {
    // A player without an organisation passes this test on purpose: OrderOnCity then asks for a
    // confirmation instead of refusing.
    if (HasOrganisation() && !IsOrganisationMember(Village.OwnerOf(SelectedCity)))
      return Notice("不能防守不同組織的城市", 2000);
    const TStructManage* m = StructManage();
    // With ready units and a window to choose them in, the order waits for the window. Otherwise
    // it goes out at once with fromMenu 0, which means the player marches alone as kind 26.
    if (m && m->CountReadyUnits(0) > 0 && HasSendMenu()) return showMenu(2);
    return OrderOnCity(2, 0);
  }
  if (tag == 3) OrderOnCity(3, 0);
}

void TVillageStrategicMap::OnBaseOrderButton(int32_t tag) {
  ClosePopup();
  if (tag == 1) {
    SendChoice.TargetIsBase = 1;
    OpenSendMenu();
  } else if (tag == 3) {
    VisitNpcBase(SelectedBase);
  }
}

// ---- orders on a city

void TVillageStrategicMap::OrderOnCity(uint8_t orderType, uint8_t fromMenu) {
  uint8_t slot = 0, kind = 0;
  if (orderType == 1) {
    slot = FirstFreeSlot();
    if (slot == 0) return Notice("進攻排程已滿，無法再度攻擊", 2000);
    // An order straight from the popup is always in person. From the window the InPerson choice
    // decides: 9 with the player, 28 with soldiers only.
    kind = fromMenu == 0 || SendChoice.InPerson ? 9 : 28;
  } else if (orderType == 2) {
    if (!HasOrganisation()) {
      // The answer arrives after this call has returned, so fromMenu is kept in a member for
      // ConfirmDefendCity.
      DefendFromMenu = fromMenu;
      CloseSendMenu();
      widgets::TalkBoxes().Ask(
          base::Big5Text("是否確定防守對方城市?"), [this] { ConfirmDefendCity(); }, [this] { OpenSendMenu(); });
      return;
    }
    // The popup button tests this too, but an order from the window comes later, when the city may
    // have changed hands.
    if (!IsOrganisationMember(Village.OwnerOf(SelectedCity))) return Notice("不能防守不同組織的城市", 2000);
    slot = FirstFreeSlot();
    if (slot == 0) return Notice("請先取消目前的攻擊行動", 2000);
    kind = fromMenu == 0 || SendChoice.InPerson ? 26 : 32;
  } else if (orderType == 3) {
    kind = 27;
  } else {
    return;
  }
  // Slot and membership notices come before this one, so a player with three marches under way
  // hears about the full slots first, even on the wrong line.
  if (!LineAndSceneAllow()) return;
  // A visit leaves here: it takes no slot and needs neither the level check, a token nor food.
  if (orderType == 3) return Village.RequestVisitCity(SelectedCity);
  if (!CanWageWar()) return;
  if ((kind == 9 || kind == 26) && !HasBattleToken()) return Notice("玩家身上沒有出戰令牌，無法親自出征", 1000);
  SendCityMarch(slot, kind, fromMenu);
}

void TVillageStrategicMap::ConfirmDefendCity() {
  // The slot is looked up only now, because the slots may have filled while the question was open.
  const uint8_t slot = FirstFreeSlot();
  if (slot == 0) return Notice("請先取消目前的攻擊行動", 2000);
  // SendFromBuilding forces the soldiers-only kind 32. Otherwise the choice is the one OrderOnCity
  // makes: 26 from the popup or with InPerson set, else 32.
  const uint8_t kind = SendFromBuilding ? 32 : DefendFromMenu == 0 || SendChoice.InPerson ? 26 : 32;
  // No fortress-level and no token check on this path.
  if (!LineAndSceneAllow()) return;
  SendCityMarch(slot, kind, DefendFromMenu);
}

bool TVillageStrategicMap::TroopsAllow(uint8_t kind, uint8_t fromMenu, bool inPersonKind) {
  if (inPersonKind) {
    // Two separate exclusions: a colony march in person is blocked by another of kind 34 or 37, a
    // city march in person by one of kind 9 or 26.
    if (kind == 34 || kind == 37) {
      for (uint8_t s = 1; s <= 3; ++s)
        if (Slots[s].Kind == 34 || Slots[s].Kind == 37)
          return Notice("你正前往攻擊城市中，無法再攻擊其他目標", 1000), false;
    } else if (IsMarchingInPerson()) {
      return Notice("你正前往攻擊城市中，無法再攻擊其他目標", 1000), false;
    }
    // Without the window SendChoice may still hold an earlier choice, so its soldiers are not
    // counted. The sum is 64-bit, so a large total cannot overflow when multiplied by the food
    // rate.
    const int64_t soldiers = fromMenu == 1 ? SendChoice.TotalSoldiers : 0;
    if (AvailableFood() < (soldiers + 1) * kFoodPerTroop) return Notice("糧食不足,請減少出擊士兵數目", 2000), false;
    return true;
  }
  const int64_t soldiers = SendChoice.TotalSoldiers;
  // Soldiers may not be zero here, as nobody else would march; in person, zero soldiers are
  // allowed.
  if (soldiers == 0) return Notice("未指派出擊兵數", 1000), false;
  if (AvailableFood() < soldiers * kFoodPerTroop) return Notice("糧食不足,請減少出擊士兵數目", 2000), false;
  return true;
}

void TVillageStrategicMap::SendCityMarch(uint8_t slot, uint8_t kind, uint8_t fromMenu) {
  if (!TroopsAllow(kind, fromMenu, kind == 9 || kind == 26)) return;
  Slots[slot].Figure.Action = TVillageAttacker::kWalkAction;
  // OwnCity is refreshed for each order, and 0 means the player holds no city to march from, so
  // nothing is sent.
  OwnCity = OwnCityNumber();
  if (OwnCity == 0) return;
  Village.SendMarchOrder(OwnCity, SelectedCity, kind, slot, false, MarchEntries(fromMenu));
  // The window closes only after the order went out; a refusal above leaves it open with the
  // choice still in it.
  if (fromMenu == 1 && SendMenuVisible()) CloseSendMenu();
}

std::array<TWorldVillageManage::TroopGroup, 5> TVillageStrategicMap::MarchEntries(uint8_t fromMenu) const {
  // An order from the popup alone takes no soldiers along.
  return fromMenu == 1 ? SendChoice.Entries : std::array<TWorldVillageManage::TroopGroup, 5>{};
}

// ---- colonies and NPC bases

void TVillageStrategicMap::OrderOnColony(uint8_t orderType, uint8_t fromMenu) {
  uint8_t slot = 0, kind = 0;
  if (orderType == 1) {
    slot = FirstFreeSlot();
    if (slot == 0) return Notice("進攻排程已滿，無法再度攻擊", 2000);
    kind = fromMenu == 0 || SendChoice.InPerson ? 34 : 35;
  }
  // Order types other than 1 still get the line and scene notices, then end here before slot 0 or
  // kind 0 could be used.
  if (!LineAndSceneAllow() || orderType != 1) return;
  if (!CanWageWar()) return;
  const bool inPerson = InPersonKind(kind);
  if (inPerson && !HasBattleToken()) return Notice("玩家身上沒有出戰令牌，無法親自出征", 1000);
  if (!TroopsAllow(kind, fromMenu, inPerson)) return;
  Slots[slot].Figure.Action = TVillageAttacker::kWalkAction;
  OwnCity = OwnCityNumber();
  if (OwnCity == 0) return;
  // A colony is named by its cell coordinates, not by a number as cities and bases are.
  Village.RequestColonyAttack(OwnCity, SelectedColonyX, SelectedColonyY, kind, slot, MarchEntries(fromMenu));
  if (fromMenu == 1 && SendMenuVisible()) CloseSendMenu();
}

void TVillageStrategicMap::VisitNpcBase(uint16_t base) {
  if (!LineAndSceneAllow()) return;
  // The bound is tested before the number is narrowed to eight bits; a bare cast would turn 300
  // into 44 and ask about another base.
  if (base > TWorldVillageManage::kMaxBase) return;
  if (Village.BaseDestroyed(static_cast<uint8_t>(base))) return Notice("該目標已被摧毀", 1000);
  if (Village.Send) Village.Send(net::NpcBaseVisit{net::MsgWorldVillage, 11, base}.Encode());
}

void TVillageStrategicMap::AttackNpcBase(uint8_t fromMenu) {
  if (!LineAndSceneAllow() || !CanWageWar()) return;
  // Clamped rather than cut off, so 300 is looked up as 255 and not as 44.
  if (Village.BaseDestroyed(static_cast<uint8_t>(std::min<uint16_t>(SelectedBase, 255))))
    return Notice("該目標已被摧毀", 1000);
  const uint8_t slot = FirstFreeSlot();
  if (slot == 0) return Notice("進攻排程已滿，無法再度攻擊", 2000);
  const uint8_t kind = fromMenu == 1 && !SendChoice.InPerson ? 28 : 9;
  // TroopsAllow would also refuse because of a defence march of kind 26. Only another kind 9
  // stands in the way here, so the in-person checks are written out.
  if (kind == 9) {
    for (uint8_t s = 1; s <= 3; ++s)
      if (Slots[s].Kind == 9) return Notice("你正前往攻擊城市中，無法再攻擊其他目標", 1000);
    const int64_t soldiers = fromMenu == 1 ? SendChoice.TotalSoldiers : 0;
    if (AvailableFood() < (soldiers + 1) * kFoodPerTroop) return Notice("糧食不足,請減少出擊士兵數目", 2000);
  } else if (!TroopsAllow(kind, fromMenu, false)) {
    return;
  }
  CloseSendMenu();
  // The base attack leaves from the highest city number the player owns.
  OwnCity = 0;
  const uint32_t me = player::LocalPlayerId();
  // The loop does not stop at a match, so the last and highest number stays. The test on me keeps
  // a player id of 0 from matching cities without an owner.
  for (uint16_t city = 1; city <= TWorldVillageManage::kMaxCity; ++city)
    if (me != 0 && Village.Cities[city].Owner == me) OwnCity = city;
  Village.SendMarchOrder(OwnCity, SelectedBase, kind, slot, true, MarchEntries(fromMenu));
}

// ---- seizing a city while every number is taken

void TVillageStrategicMap::SeizeCity() {
  if (!OnLineOne()) return Notice("請至分流一進行攻城戰活動", 1000);
  TStructManage* m = StructManage();
  if (!m) return;
  if (!m->HasKind(kFortressKind)) return Notice("沒有要塞可以進行升級", 1000);
  // Meant for a player without a city number; one who has a number leaves without a notice.
  if (OwnCityNumber() != 0) return;
  if (m->CityFigures[5] < 30) return Notice("繁榮度不足30", 1000);
  if (!m->CanAfford(kFortressKind, m->FortressLevel(), true, 1, true, true)) return;
  // The request names the owner, not the city, so a city without an owner gives nothing to send.
  const uint32_t owner = Village.OwnerOf(SelectedCity);
  if (owner == 0) return;
  if (Village.Send) Village.Send(net::FightRequest{2, 9, owner, 1}.Encode());
  ClosePopup();
}

// ---- cancelling

void TVillageStrategicMap::AskCancelSlot() {
  if (!OnLineOne()) return Notice("請至分流一進行攻城戰活動", 1000);
  if (SelectedSlot == 0) return;
  // The upper bound must come first, since it guards the index into Slots.
  if (SelectedSlot <= 3 && Slots[SelectedSlot].InUse) {
    widgets::TalkBoxes().Ask(
        base::Big5Text("是否要取消目前的攻擊？"), [this] { ConfirmCancelSlot(); }, [this] { ClosePopup(); });
    return;
  }
  ClosePopup();
}

void TVillageStrategicMap::ConfirmCancelSlot() {
  // The line is tested again because the answer may come long after the question.
  if (!OnLineOne()) return Notice("請至分流一進行攻城戰活動", 1000);
  Village.RequestCancelAttack(SelectedSlot);
  ClosePopup();
  if (SelectedSlot != 0) ClearAttackSlot(SelectedSlot);
  // Zeroed last, since both the request and the clearing read it.
  SelectedSlot = 0;
  Village.UpdateSiegeFlag();
}

bool TVillageStrategicMap::AnySlotTargets(uint16_t target, bool base) const {
  // Cities and bases are numbered separately, so city 5 and base 5 differ only in the flag.
  // Callers rule out target 0 beforehand.
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (Slots[slot].Target == target && (Slots[slot].TargetIsBase != 0) == base) return true;
  return false;
}

void TVillageStrategicMap::AskCancelCityAttacks() {
  if (!OnLineOne()) return Notice("請至分流一進行攻城戰活動", 1000);
  if (SelectedCity != 0 && AnySlotTargets(SelectedCity, false)) {
    widgets::TalkBoxes().Ask(
        base::Big5Text("是否取消對此城市的所有攻擊？"), [this] { ConfirmCancelCityAttacks(); },
        [this] { ClosePopup(); });
    return;
  }
  ClosePopup();
}

void TVillageStrategicMap::ConfirmCancelCityAttacks() {
  // ClosePopup clears nothing of the selection; the target is read first
  // all the same, as the cancels change the slots.
  const uint16_t city = SelectedCity;
  ClosePopup();
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    // The flag keeps a march on the base of the same number running.
    if (Slots[slot].Target != city || Slots[slot].TargetIsBase) continue;
    Village.RequestCancelAttack(slot);
    ClearAttackSlot(slot);
  }
  SelectedCity = 0;
  Village.UpdateSiegeFlag();
}

void TVillageStrategicMap::AskCancelBaseAttacks() {
  if (!OnLineOne()) return Notice("請至分流一進行攻城戰活動", 1000);
  if (SelectedBase != 0 && AnySlotTargets(SelectedBase, true)) {
    widgets::TalkBoxes().Ask(
        base::Big5Text("是否取消對此城市的所有攻擊？"), [this] { ConfirmCancelBaseAttacks(); },
        [this] { ClosePopup(); });
    return;
  }
  ClosePopup();
}

void TVillageStrategicMap::ConfirmCancelBaseAttacks() {
  const uint16_t base = SelectedBase;
  ClosePopup();
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    // The reverse of the city filter: marches on a city with this number are skipped.
    if (Slots[slot].Target != base || !Slots[slot].TargetIsBase) continue;
    Village.RequestCancelAttack(slot);
    // The reservation of the wave stays: the server still counts it.
    FreeSlot(slot);
  }
  SelectedBase = 0;
}

}  // namespace city
