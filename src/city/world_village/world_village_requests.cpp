// The world village's requests (founding, colonies, marches, visits, the
// siege-war entry, ransoms) under their checks, and the group-90 answers
// about sites, siege slots and refusals.
#include <algorithm>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "city/city_manage.h"
#include "city/structures/struct_manage.h"
#include "city/windows/struct_chg_form.h"
#include "city/world_village/world_village_manage.h"
#include "gamedb/game_tables.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "net/messages/notice_lines.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

// The one building kind a founding accepts: FoundCity drops a request with any other. FortressName
// looks up the display name under the same number.
constexpr uint16_t kFortressKind = 100;
// A limit in bytes, not characters; SetSite cuts names to it before storing them.
constexpr size_t kSiteNameBytes = 17;

using widgets::Notice;
// Takes a UTF-8 literal and converts it. Text that is already Big5, such as a looked-up name
// joined to a phrase, goes through Notice2Text instead, or it would be converted twice.
void Notice2(const char* utf8, int32_t ms) { widgets::NoticeBoxes().ShowSecondText(base::Big5Text(utf8), ms); }
void Notice2Text(const std::string& big5, int32_t ms) { widgets::NoticeBoxes().ShowSecondText(big5, ms); }

// Owner 0 marks an unowned site or city, so it is ruled out first: with a local id of 0, empty
// cells would otherwise pass as the player's own.
bool WorldVillageRequestsIsOwnId(uint32_t owner) { return owner != 0 && owner == player::LocalPlayerId(); }

// The taken troop groups: selected with a count, in menu order.
std::vector<net::MarchTroop> TakenTroops(const std::array<TWorldVillageManage::TroopGroup, 5>& groups) {
  // Both conditions must hold: of a selected group of 10, a selected group of 0 and an unselected
  // group of 5, only the first is sent. The result can be empty, and the march senders pass it on
  // as it is.
  std::vector<net::MarchTroop> troops;
  for (const auto& g : groups)
    if (g.Selected && g.Count != 0) troops.push_back({g.Kind, g.Count});
  return troops;
}

// Guards the array index before an answer writes into Cities. The limit is inclusive: 2000 passes,
// 2001 throws.
void WorldVillageRequestsCheckCity(uint32_t city) {
  if (city > TWorldVillageManage::kMaxCity) throw RangeFault("city number " + std::to_string(city) + " above 2000");
}

std::string FortressName() {
  // Without loaded tables the name is empty, and a notice built from it simply starts with the
  // words that follow.
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? tables->Building.NameOf(kFortressKind) : std::string();
}

// The selected-building window and the change windows, the latter two for
// an upgrade, on the fortress whose upgrade the founding starts.
void PointCityWindowsAtFortress(uint8_t record) {
  TStructManage* city = StructManage();
  // Slot 0 stands for no slot, both without a struct manager and for an unknown record. The
  // windows then keep what they were pointing at.
  const uint16_t slot = city ? city->SlotOfRecord(record) : 0;
  if (slot == 0) return;
  city->SelectedSlot = slot;
  // The cast gives both list entries one pointer type. The comma joins the two assignments, so
  // both stand under the null check.
  for (TStructChgForm* form : {StructChgForm(), static_cast<TStructChgForm*>(StructChgInfo())})
    if (form) form->Slot = slot, form->Kind = 6;
}

// Slot 0 passes on purpose: the siege answers use it for a failed entry and handle it themselves.
// Only numbers above 3 throw.
void CheckSlot(uint8_t slot) {
  if (slot > TWorldVillageManage::kSiegeSlots) throw RangeFault("siege slot " + std::to_string(slot) + " above 3");
}

}  // namespace

std::string TWorldVillageManage::CityNameOfOwner(uint32_t owner) const {
  // Needed because ClearCities leaves owner 0 in each record: without this test an unowned record
  // would match and give its name.
  if (owner == 0) return {};
  // Numbering starts at 1, and the lowest-numbered city of the owner wins. The scan is linear over
  // all 2000 records.
  for (uint16_t city = 1; city <= kMaxCity; ++city)
    if (Cities[city].Owner == owner) return Cities[city].Name;
  return {};
}

void TWorldVillageManage::ClearCities() {
  // Resets position, owner and value only; name, organization and the other strength figures stay
  // in the record. CityCells must be emptied along with the positions, since RequestRemoveCity
  // compares the two.
  for (City& c : Cities) c.X = c.Y = 0, c.Owner = 0, c.Value = 0;
  CityCells = {};
  OwnedCityCount = 0;
}

// Shared by the single-site answer and the site list. A cell off the map is dropped without a
// notice, so one bad entry does not stop the rest of a list.
void TWorldVillageManage::SetSite(uint8_t x, uint8_t y, uint32_t owner, uint8_t kind, const std::string& name) {
  if (!IsMapCell(x, y)) return;
  Site& site = Sites[x][y];
  site.Owner = owner;
  site.Kind = kind;
  site.Name = base::CutForWire(name, static_cast<int>(kSiteNameBytes));
  // Kind 2 is a colony, which never becomes the reserved site. Any other own site does, and the
  // latest one set replaces the earlier. This only sets the reservation; RevSiteCleared takes it
  // back.
  if (kind != 2 && WorldVillageRequestsIsOwnId(owner)) ReservedSite = true, ReservedX = x, ReservedY = y;
}

// ---- founding and colonies

void TWorldVillageManage::OfferNewCityAt(uint8_t x, uint8_t y) {
  // Checks run from the cell itself to the player's state, and the first failure decides the
  // notice. An off-map cell and a missing fortress end it silently.
  if (!IsMapCell(x, y)) return;
  if (IsObstacle && IsObstacle(x, y)) return Notice(base::Big5Text("不可在障礙點上建立新城市"), 2000);
  if (IsCityAt(x, y)) return Notice(base::Big5Text("此地點已經有城市存在"), 2000);
  // A reservation binds the founding to its own cell: with (12,30) reserved, (12,31) is refused
  // and (12,30) goes on. Without one, any free cell will do.
  if (ReservedSite && (ReservedX != x || ReservedY != y))
    return Notice(base::Big5Text("請優先以保留地進行要塞升級"), 2000);
  const uint8_t record = FortressRecord ? FortressRecord() : 0;
  if (record == 0) return;
  // The city windows follow the fortress, whose upgrade the founding starts.
  PointCityWindowsAtFortress(record);
  const std::string question =
      base::Big5Text("在座標 (") + std::to_string(x) + "," + std::to_string(y) + ") " + base::Big5Text("新建城市？");
  // Modal: a click elsewhere on the map cannot start a second question.
  widgets::TalkBoxes().AskModal(
      question, [this, x, y, record] { FoundCity(x, y, kFortressKind, record); }, [] {});
}

// Runs when the question is answered, possibly long after it was asked, so the obstacle and city
// checks are repeated against the map as it is then. Wrong arguments return silently; refusals the
// player can understand get a notice.
void TWorldVillageManage::FoundCity(uint8_t x, uint8_t y, uint16_t kind, uint8_t fortressRecord) {
  if (x == 0 || y == 0 || fortressRecord == 0 || kind != kFortressKind) return;
  if (!FortressLevel || FortressLevel() < 1) return Notice(base::Big5Text("要塞等級不足，無法新增城市"), 2000);
  // A second city is refused here; the server would refuse it as well.
  if (LevelTwo && LevelTwo()) return Notice(base::Big5Text("已經建立過一個城市了"), 2000);
  if (IsObstacle && IsObstacle(x, y)) return Notice(base::Big5Text("不可在障礙點上建立新城市"), 2000);
  if (IsCityAt(x, y)) return Notice(base::Big5Text("此地點已經有城市存在"), 2000);
  // The body is kept in OutBody whether or not a sender is set.
  OutBody = net::CityFounding{x, y, kind, fortressRecord, player::LocalPlayerId()}.Payload();
  if (Send) Send(net::VillageBody{net::MsgWorldVillage, 5, OutBody}.Encode());
  // Site choosing ends as soon as the request is out, without waiting for the server's answer.
  if (Map) Map->LeaveSiteChoosing();
}

void TWorldVillageManage::OfferColonyAt(uint8_t x, uint8_t y) {
  // The level-two condition is the reverse of the founding's: FoundCity refuses once LevelTwo
  // holds, while a colony needs it.
  if (!IsMapCell(x, y) || !LevelTwo || !LevelTwo()) return;
  // The cell is kept in members because RequestColony takes no arguments; it must be stored before
  // the question opens.
  ColonyX = x, ColonyY = y;
  const std::string question = base::Big5Text("是否要佔據此地 (") + std::to_string(x) + "," + std::to_string(y) + ") " +
                               base::Big5Text("為殖民地?");
  widgets::TalkBoxes().AskModal(
      question, [this] { RequestColony(); }, [] {});
}

void TWorldVillageManage::RequestColony() {
  // Cleared before the checks, so a request that fails them does not leave an earlier message's
  // body behind.
  OutBody.clear();
  if (!IsMapCell(ColonyX, ColonyY) || !LevelTwo || !LevelTwo()) return;
  OutBody = net::CellRef{ColonyX, ColonyY}.Payload();
  if (Send) Send(net::VillageBody{net::MsgWorldVillage, 17, OutBody}.Encode());
}

// ---- marches and visits

void TWorldVillageManage::SendMarchOrder(uint16_t ownCity, uint16_t targetCity, uint8_t kind, uint8_t slot, bool defend,
                                         const std::array<TroopGroup, 5>& groups) {
  // City 0 means no city. The numbers are not compared with the city table here.
  if (ownCity == 0 || targetCity == 0) return;
  OutBody = net::CityMarch{ownCity, targetCity, kind, slot, TakenTroops(groups)}.Payload();
  // Attack and defence share one body layout; only the message number tells them apart, 6 for
  // defence and 4 for attack.
  if (Send) Send(net::VillageBody{net::MsgWorldVillage, static_cast<uint8_t>(defend ? 6 : 4), OutBody}.Encode());
}

void TWorldVillageManage::RequestColonyAttack(uint16_t ownCity, uint8_t x, uint8_t y, uint8_t kind, uint8_t slot,
                                              const std::array<TroopGroup, 5>& groups) {
  if (ownCity == 0 || !IsMapCell(x, y) || !LevelTwo || !LevelTwo()) return;
  const Site& site = Sites[x][y];
  // Only an owned site of kind 2, a colony, can be the target. A reserved site or an empty cell
  // sends nothing.
  if (site.Owner == 0 || site.Kind != 2) return;
  OutBody = net::ColonyMarch{ownCity, x, y, kind, slot, TakenTroops(groups)}.Payload();
  if (Send) Send(net::VillageBody{net::MsgWorldVillage, 18, OutBody}.Encode());
}

void TWorldVillageManage::RequestVisitCity(uint16_t city) {
  if (!IsCityIndex(city) || Cities[city].Owner == 0) return;
  // The message carries the owner's id, not the city number, so a city without an owner has
  // nothing to send.
  OutBody = net::OwnerRef{Cities[city].Owner}.Payload();
  if (Send) Send(net::VillageBody{net::MsgWorldVillage, 32, OutBody}.Encode());
}

// Only asks: the slot and its army on the map stay as they are here, and RevSiegeSlotReleased is
// what empties them.
void TWorldVillageManage::RequestCancelAttack(uint8_t slot) {
  if (slot > kSiegeSlots) return;
  OutBody = net::SiegeSlotRef{slot}.Payload();
  if (Send) Send(net::VillageBody{net::MsgWorldVillage, 9, OutBody}.Encode());
}

void TWorldVillageManage::RequestRemoveCity(uint16_t city) {
  if (!IsCityIndex(city) || Cities[city].Owner == 0) return;
  const City& c = Cities[city];
  // The record and the map grid must agree that a city stands there. The range tests come first
  // because the coordinates index CityCells.
  if (c.X > kMapCells || c.Y > kMapCells || CityCells[c.X][c.Y] != 1) return;
  OutBody = net::CityRef{city}.Payload();
  if (Send) Send(net::VillageBody{net::MsgWorldVillage, 3, OutBody}.Encode());
}

// ---- siege-war entry

void TWorldVillageManage::UpdateSiegeFlag() {
  // Derives the flag afresh from slots 1 to 3, so it stays on while any is reserved. With slots 1
  // and 3 reserved, clearing 1 keeps it on; clearing 3 as well turns it off.
  bool reserved = false;
  for (uint8_t s = 1; s <= kSiegeSlots; ++s) reserved = reserved || SiegeSlots[s].Reserved;
  SetSiegeEntry(reserved);
}

// The flag is the player's: the timed-effect strip's entry button reads it.
void TWorldVillageManage::SetSiegeEntry(bool on) {
  // The state is held twice, here for this class's checks and on the player. Changing it only
  // through this method keeps the two alike; without a local player just this copy changes.
  SiegeEntryFlag = on ? 1 : 0;
  if (player::TPlayer* me = player::LocalPlayer()) me->CastleWarEntry = on;
}

// The slot and its army on the map, which would walk on otherwise.
void TWorldVillageManage::ClearAttackSlot(uint8_t slot) {
  // Slot 0 is ignored, which lets the failed siege answers pass their slot number on unchecked.
  if (slot < 1 || slot > kSiegeSlots) return;
  SiegeSlots[slot] = {};
  if (Map) Map->ClearAttackSlot(slot);
}

std::string TWorldVillageManage::AttackWaveText(uint8_t slot) const {
  // Clamps the index instead of refusing: a slot of 7 would read slot 3.
  const SiegeSlot& s = SiegeSlots[std::min<uint8_t>(slot, kSiegeSlots)];
  const std::string end = "\r";
  std::string text = s.NpcTarget ? base::Big5Text("攻擊目標:黑帝斯要塞") + std::string(6, ' ') + end
                                 : base::Big5Text("攻擊目標:") + std::to_string(OwnerOf(s.Target)) +
                                       base::Big5Text("的城市") + std::string(6, ' ') + end;
  text += base::Big5Text("出擊兵力:") + std::to_string(s.Force) + std::string(5, ' ') + end;
  text += base::Big5Text(s.Kind == 9 || s.Kind == 26 ? "玩家有出擊" : "玩家未出擊") + std::string(9, ' ') + end;
  return text + base::Big5Text("此波攻擊可進行,是否攻擊?");
}

void TWorldVillageManage::AskAttackWave(uint8_t slot) {
  if (SiegeEntryFlag == 0) return Notice2("已超過進入城戰時間", 2000);
  if (slot > kSiegeSlots) return;
  // Stored before the question because EnterSiegeWar reads the slot from this member. It is set
  // even when the slot turns out not to be reserved.
  CurrentSiegeSlot = slot;
  if (!SiegeSlots[slot].Reserved) return Notice2("這波攻擊未保留或是已超過時間", 2000);
  widgets::TalkBoxes().AskModal(
      AttackWaveText(slot), [this] { EnterSiegeWar(); }, [] {});
}

void TWorldVillageManage::EnterSiegeWar() {
  // Asked again because the entry flag may have gone off while the question stood open.
  if (SiegeEntryFlag == 0) return Notice2("已超過進入城戰時間", 2000);
  // The body must be built before the lines below, which empty the slot and reset CurrentSiegeSlot
  // to 0.
  OutBody = net::SiegeSlotRef{CurrentSiegeSlot}.Payload();
  if (Send) Send(net::VillageBody{net::MsgWorldVillage, 12, OutBody}.Encode());
  // The reservation is used up on sending, not on an answer. The flag is then worked out again, so
  // another reserved slot keeps the entry open.
  ClearAttackSlot(CurrentSiegeSlot);
  UpdateSiegeFlag();
  CurrentSiegeSlot = 0;
}

// Answers only while a ransom is pending. The pending mark is not dropped here or in RefuseRansom;
// RevRansom does that on action 2.
void TWorldVillageManage::PayRansom() {
  if (RansomPending && SendBare) SendBare(103, 1);
}

void TWorldVillageManage::RefuseRansom() {
  if (RansomPending && SendBare) SendBare(103, 2);
}

// ---- answers

void TWorldVillageManage::RevAttackRefused(const net::BodyReader& body) {
  struct Refusal {
    uint8_t Code;
    const char* Text;
    int32_t Ms;
  };
  // The codes have gaps, such as 17 and 23 to 30. A code without a row shows nothing.
  static constexpr Refusal kRefusals[] = {
      {1, "自己的城市已消滅，無法攻擊", 2000},
      {2, "你的要塞等級尚未到二級", 2000},
      {3, "請先把要塞等級提昇為二級", 2000},
      {4, "對方要塞尚未升級到二級", 2000},
      {5, "該目標沒有受到攻擊", 2000},
      {6, "該目標受到保護無法攻擊", 2000},
      {7, "城堡受到保護免於遭受攻擊", 2000},
      {8, "保護狀態不可發動攻擊", 2000},
      {9, "進攻排程已滿，無法再度攻擊", 2000},
      {10, "你正前往攻擊城市中，無法再攻擊其他目標", 2000},
      {11, "未指派出擊兵數", 1000},
      {12, "該城市已不存在", 1000},
      {13, "已將全部兵力派出", 1000},
      {14, "黑帝斯要塞已被摧毀", 1000},
      {15, "已超過進入城戰時間", 1000},
      {16, "糧食不足,請減少出擊士兵數目", 2000},
      {18, "不能防守不同組織的城市", 2000},
      {19, "原目標城市已被摧毀或是消失", 2000},
      {20, "玩家身上沒有出戰令牌，無法親自出征", 2000},
      {21, "對方城市尚在保護期間", 2000},
      {22, "在保護期間無法出兵", 2000},
      {31, "你的Ip已進行過搶城", 2000},
      {32, "本日系統可搶城次數已達上限", 2000},
  };
  // Fields start at byte 2 of the body, here as in the other answers below.
  const uint8_t code = body.U8(2);
  for (const Refusal& r : kRefusals)
    if (r.Code == code) return Notice(base::Big5Text(r.Text), r.Ms);
}

void TWorldVillageManage::RevSiegeEntryAnswer(const net::BodyReader& body) {
  const uint8_t status = body.U8(2), slot = body.U8(3), kind = body.U8(4), force = body.U8(5), announce = body.U8(6);
  CheckSlot(slot);
  // A status other than 1 frees the named slot, and the flag is recomputed since that may have
  // been the last reservation. With slot 0 nothing is cleared, but the flag and notice still
  // follow.
  if (status != 1 || slot == 0) {
    ClearAttackSlot(slot);
    UpdateSiegeFlag();
    return Notice2("已超過進入城戰時間", 2000);
  }
  // This answer carries no target, so Target and NpcTarget keep what the slot already held;
  // RevSiegeEntry is the one that fills them.
  SiegeSlots[slot].Kind = kind;
  SiegeSlots[slot].Force = force;
  SetSiegeEntry(true);
  SiegeSlots[slot].Reserved = true;
  // With announce at 0 the slot is updated without telling the player.
  if (announce) Notice2("可以進入城戰", 2000);
}

void TWorldVillageManage::RevSiegeEntry(const net::BodyReader& body) {
  const uint8_t status = body.U8(2), slot = body.U8(3), kind = body.U8(4), force = body.U8(5);
  const uint16_t target = body.U16(6);
  const uint8_t npcTarget = body.U8(8), announce = body.U8(9);
  CheckSlot(slot);
  // Any other status is the failed answer: slot 0 is never written.
  if (status != 1 || slot == 0) {
    ClearAttackSlot(slot);
    UpdateSiegeFlag();
    return Notice2("已超過進入城戰時間", 2000);
  }
  // Unlike RevSiegeEntryAnswer, this one fills the target too, which AttackWaveText needs to name
  // the city or the fortress, and also marks the slot as entered.
  SiegeSlot& s = SiegeSlots[slot];
  s.Kind = kind;
  s.Force = force;
  s.Target = target;
  s.NpcTarget = npcTarget != 0;
  SetSiegeEntry(true);
  s.Reserved = s.Entered = true;
  if (announce) Notice2("可以進入城戰", 2000);
}

void TWorldVillageManage::RevSiegeReservations(const net::BodyReader& body) {
  if (SiegeEntryFlag == 0) return Notice2("已超過進入城戰時間", 2000);
  const uint8_t n = body.U8(2);
  // 0 means none found yet. Slot numbers outside 1 to 3 are skipped rather than thrown: a list of
  // 3, 0, 2 yields 2, and a list without a valid slot asks nothing.
  uint8_t lowest = 0;
  for (uint8_t i = 0; i < n; ++i) {
    // Each entry takes two bytes, so the first pair sits at 3 and 4, the second at 5 and 6. The
    // slot is the first of the pair.
    const uint8_t slot = body.U8(3 + 2 * i);
    body.U8(4 + 2 * i);
    if (slot >= 1 && slot <= kSiegeSlots && (lowest == 0 || slot < lowest)) lowest = slot;
  }
  if (lowest != 0) AskAttackWave(lowest);
}

void TWorldVillageManage::RevCityStrength(const net::BodyReader& body) {
  const uint16_t city = body.U16(2);
  // Must come before the writes, as the number straight from the message indexes Cities.
  WorldVillageRequestsCheckCity(city);
  Cities[city].Prosperity = body.U16(4);
  Cities[city].Military = body.U16(6);
  Cities[city].Value = body.U16(8);
}

void TWorldVillageManage::RevSiegeSlotReleased(const net::BodyReader& body) {
  const uint8_t slot = body.U8(2);
  CheckSlot(slot);
  ClearAttackSlot(slot);
}

void TWorldVillageManage::RevCityDestroyedNews(const net::BodyReader& body) {
  const std::string destroyer = body.LenText(2);
  // A text is one length byte and its characters. The first length is at 2 and its text starts at
  // 3, so a destroyer of 4 bytes puts the owner's length at 7. The owner comes second in the
  // message but first in the sentence.
  const std::string owner = body.LenText(3 + destroyer.size());
  const std::string text = base::CutForWire(owner, 255) + base::Big5Text("的城市被") +
                           base::CutForWire(destroyer, 255) + base::Big5Text("摧毀了");
  Notice(text, 2000);
  net::SystemChatLine(text);
}

void TWorldVillageManage::RevCityOrganization(const net::BodyReader& body) {
  const uint16_t city = body.U16(2);
  const uint32_t org = body.U32(4);
  const std::string name = base::CutForWire(body.LenText(8), 255);
  // The whole message is read before the check and the writes, so a bad city number leaves the
  // records untouched.
  WorldVillageRequestsCheckCity(city);
  Cities[city].OrgId = org;
  Cities[city].OrgName = name;
}

void TWorldVillageManage::RevCityOrganizationCleared(const net::BodyReader& body) {
  const uint16_t city = body.U16(2);
  WorldVillageRequestsCheckCity(city);
  Cities[city].OrgId = 0;
  Cities[city].OrgName.clear();
}

void TWorldVillageManage::RevSiegeCrowded(const net::BodyReader& body) {
  const uint8_t n = body.U8(2);
  // A count of 0 means the battle is full; any other is the number of soldiers that still got in.
  Notice(n > 0 ? base::Big5Text("該城參戰人數接近飽和，總共只有") + std::to_string(n) + base::Big5Text("隻士兵加入戰鬥")
               : base::Big5Text("該城參戰人數已滿，無法加入戰鬥"),
         2000);
}

// The server names the cell, but OfferNewCityAt still applies its own checks before it asks the
// player.
void TWorldVillageManage::RevNewCitySite(const net::BodyReader& body) { OfferNewCityAt(body.U8(2), body.U8(3)); }

void TWorldVillageManage::RevColonySite(const net::BodyReader& body) { OfferColonyAt(body.U8(2), body.U8(3)); }

void TWorldVillageManage::RevSiteList(const net::BodyReader& body) {
  const uint16_t n = body.U16(2);
  // The list replaces the whole map of sites, so cells it does not mention end up empty.
  for (auto& column : Sites) column.fill({});
  size_t pos = 4;
  for (uint16_t i = 0; i < n; ++i) {
    // The 8 bytes are the fixed part: owner 4, x, y and kind 1 each, and the name's length byte.
    // Entries already stored stay when a later one throws.
    if (pos + 8 > body.Size()) throw RangeFault("site list cut after " + std::to_string(i));
    const uint32_t owner = body.U32(pos);
    const uint8_t x = body.U8(pos + 4), y = body.U8(pos + 5), kind = body.U8(pos + 6);
    const std::string name = body.LenText(pos + 7);
    // Advances by the name's length in the message, not by the shortened one SetSite stores: a
    // 20-byte name moves on 28 bytes, or the next entry would be read from the wrong place.
    pos += 8 + name.size();
    SetSite(x, y, owner, kind, name);
  }
}

void TWorldVillageManage::RevSite(const net::BodyReader& body) {
  const uint32_t owner = body.U32(2);
  const uint8_t x = body.U8(6), y = body.U8(7), kind = body.U8(8);
  SetSite(x, y, owner, kind, body.LenText(9));
}

void TWorldVillageManage::RevSiteCleared(const net::BodyReader& body) {
  const uint8_t x = body.U8(2), y = body.U8(3);
  if (!IsMapCell(x, y)) return;
  // Any emptied site of the player clears his reserved site, a colony as
  // well: so the handler is specified, though the reserved site mirrors only
  // a site that is no colony.
  if (WorldVillageRequestsIsOwnId(Sites[x][y].Owner)) ReservedSite = false, ReservedX = ReservedY = 0;
  // Must follow the ownership test above, which reads the owner this line wipes.
  Sites[x][y] = {};
}

void TWorldVillageManage::RevSiteRefused(const net::BodyReader& body) {
  static constexpr const char* kTexts[] = {"已超過保留佔地時間", "已有保留佔地位置", "請優先以保留地進行要塞升級",
                                           "本日已執行過搶城",   "伺服器忙碌中",     "本功能暫不開放"};
  const uint8_t code = body.U8(2);
  // Codes count from 1 and the table from 0, so code 3 takes entry 2. Codes 0 and above 6 show
  // nothing.
  if (code >= 1 && code <= 6) Notice(base::Big5Text(kTexts[code - 1]), 2000);
}

void TWorldVillageManage::RevRansom(const net::BodyReader& body) {
  const uint8_t action = body.U8(2), base = body.U8(3);
  // Checked before base is used as an index into Bases.
  if (base > kMaxBase) throw RangeFault("ransom base " + std::to_string(base) + " above 10");
  // Base 0 means no base, hence no lord. A lord of 0 likewise gives no NPC number, and the name
  // stays empty in the texts below.
  const uint8_t lord = base == 0 ? 0 : Bases[base][kBaseArmyKind];
  const uint16_t lordNpc = lord == 0 ? 0 : static_cast<uint16_t>(kFirstBaseNpc + lord);
  const gamedb::TGameTables* tables = actors::Tables();
  const std::string lordName = tables && lordNpc != 0 ? tables->Npc.NameOf(lordNpc) : std::string();
  switch (action) {
    case 1: {
      // The amounts are read only for action 1, the demand; the other actions use just the action
      // and the base.
      const uint32_t gold = body.U32(4), ore = body.U32(8), food = body.U32(12);
      const player::TPlayer* me = player::LocalPlayer();
      const auto amount = [](const char* what, uint32_t n) {
        // Puts the number between colour marks: 500 gold gives the name, then #R500/#R, the
        // counter word and a comma.
        return base::Big5Text(what) + "#R" + std::to_string(n) + "/#R" + base::Big5Text("個") + ",";
      };
      const std::string text = base::Big5Text("本") + lordName + base::Big5Text("大人命令") +
                               (me ? me->Name : std::string()) + base::Big5Text("交出") + amount("黃金", gold) +
                               amount("礦", ore) + amount("糧食", food) + base::Big5Text("我們就放你一馬!");
      seams::TTalkPerson lordFigure;
      lordFigure.PersonKind = 3;
      lordFigure.NpcId = lordNpc;
      lordFigure.Name = lordName;
      widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
      using Dialogue = widgets::TTalkBoxService::Dialogue;
      boxes.AskAs(
          Dialogue::Ask, lordFigure, text, [this] { PayRansom(); }, [this] { RefuseRansom(); });
      RansomPending = true;
      RansomBox = boxes.Box(Dialogue::Ask);
      if (!RansomBox) return;
      // Remembers which question the shared box is showing. The count is compared in action 2 to
      // tell whether the ransom is still the one on display.
      RansomAskedAt = RansomBox->Resets;
      // The box answers with the ransom's own buttons until its next question.
      if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
        RansomBox->OkButton->PicIndex = db->GetPicIndex("Icon_PayOK");
        RansomBox->CancelButton->PicIndex = db->GetPicIndex("Icon_Refuse");
      }
      return;
    }
    case 2:
      // The box may have moved on to another question since, so it is hidden only if its count is
      // unchanged and it is visible. The ransom state is dropped either way, after which PayRansom
      // and RefuseRansom send nothing.
      if (RansomBox && RansomBox->Resets == RansomAskedAt && RansomBox->Visible) RansomBox->Hide();
      RansomBox = nullptr;
      RansomPending = false;
      return;
    case 3:
      // Base 0 names no base, so no waves are stopped.
      if (Map && base != 0) Map->StopBaseWaves(base);
      return;
    case 4:
      Notice2Text(lordName + base::Big5Text("已經朝我軍的要塞進軍了"), 2000);
      return;
    default:
      return;
  }
}

void TWorldVillageManage::RevFeatureClosed(const net::BodyReader& body) {
  // Only 1 and 2 have a notice; any other value passes silently.
  const uint8_t what = body.U8(2);
  if (what == 1) Notice(FortressName() + base::Big5Text("昇級不開放"), 2000);
  if (what == 2) Notice(base::Big5Text("出兵功能不開放"), 2000);
}

}  // namespace city
