/*
 * Answers the equip engine's questions from live program state and carries out its effects on the
 * screen, the fight and the connection. Nothing is cached: Local() finds the player again on each
 * call, and Role() turns a row into the player or a present partner on top of it. When the player,
 * a partner or the tables are missing, the getters give 0, false or default facts instead of
 * failing. The engine reads those as an empty slot, no fight or an unknown partner, so the neutral
 * values are part of the contract with TEquipManage.
 */
#include "items/equipment/equip_context.h"

#include "actors/dress/equip_notice.h"
#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/items.h"
#include "player/player.h"
#include "seams/fight.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace items {
namespace {

// Null both before the people manager exists and when the local person is not a TPlayer, so
// callers test the result before using it.
player::TPlayer* Local() {
  actors::THumManage* people = actors::HumManage();
  return people ? dynamic_cast<player::TPlayer*>(&people->LocalPlayer()) : nullptr;
}

// Row 0 the player, 1..10 a present partner row; null otherwise.
actors::THuman* Role(uint8_t row) {
  // The row is checked against kPartnerRows before it indexes Followers, and row 0 is answered
  // first because it stands for the player himself.
  player::TPlayer* p = Local();
  if (!p || row > player::kPartnerRows) return nullptr;
  if (row == 0) return p;
  actors::TFollowNpc* f = p->Followers[row].get();
  return f && f->Present ? f : nullptr;
}

}  // namespace

uint8_t TProgramEquipContext::FightState() {
  player::TPlayer* p = Local();
  return p ? p->FightState : 0;
}

bool TProgramEquipContext::AutoGathering() {
  player::TPlayer* p = Local();
  return p && p->AutoGathering != 0;
}

uint8_t TProgramEquipContext::PlayerLevel() {
  player::TPlayer* p = Local();
  return p ? p->Level : 0;
}

uint8_t TProgramEquipContext::PlayerBody() {
  player::TPlayer* p = Local();
  return p ? p->BodyKind : 0;
}

// Bag slots count from 1, so slot 0 and anything past kBagSlots give 0, the same answer as an
// empty slot.
uint16_t TProgramEquipContext::BagItem(int32_t slot) {
  player::TPlayer* p = Local();
  return p && slot >= 1 && slot <= player::kBagSlots ? p->Bag[static_cast<size_t>(slot)].ItemId : 0;
}

uint16_t TProgramEquipContext::Worn(uint8_t row, bool extra, int32_t slot) {
  actors::THuman* role = Role(row);
  // The negative test has to come before the cast below: as a size_t, -1 would be a huge number,
  // not a slot below the range.
  if (!role || slot < 0) return 0;
  const auto& set = extra ? role->ExtraEquip.data() : role->MainEquip.data();
  const size_t size = extra ? role->ExtraEquip.size() : role->MainEquip.size();
  return static_cast<size_t>(slot) < size ? set[slot].ItemId : 0;
}

// Page 0 is the player's own, so a result of 0 can double as no partner on this page.
uint8_t TProgramEquipContext::PartnerRow(uint8_t page) {
  const player::TPlayer* p = Local();
  return p && page >= 1 ? p->FindPartnerByNo(page) : 0;
}

TPartnerFacts TProgramEquipContext::Partner(uint8_t row) {
  TPartnerFacts f;
  // Row 0 would make Role() return the player, so it is ruled out here and yields default facts.
  actors::THuman* partner = row >= 1 ? Role(row) : nullptr;
  const gamedb::TGameTables* tables = actors::Tables();
  if (!partner) return f;
  f.NpcId = static_cast<uint16_t>(partner->Id);
  if (const auto* follower = dynamic_cast<const actors::TFollowNpc*>(partner)) f.OnSale = follower->ForSale != 0;
  f.Level = partner->Level;
  // Index 0 means the id has no row in the NPC table. NpcKnown then keeps its default, and the
  // put-ons stop on it before they judge body or level.
  if (tables && tables->Npc.IndexOf(partner->Id) != 0) {
    f.NpcKnown = true;
    f.NpcBody = tables->Npc.Byte35Of(partner->Id);
    f.NpcByte89 = tables->Npc.Rows().U8(tables->Npc.IndexOf(partner->Id), 89);
    f.Mercenary = tables->Npc.Word116Of(partner->Id) != 0;
  }
  return f;
}

uint16_t TProgramEquipContext::RobotOwner(uint16_t robotId) {
  const gamedb::TGameTables* tables = actors::Tables();
  // An owner of 0 makes PutOnExtra skip its question about riding another's mech.
  return tables ? tables->Robot.Word37Of(robotId) : 0;
}

std::optional<TFighterFacts> TProgramEquipContext::CurrentFighter() {
  const std::optional<seams::Fight::CurrentFighterState> f = base::Service<seams::Fight>().CurrentFighter();
  // An empty result makes FightCommand refuse, so no equipment order goes out without a current
  // fighter.
  if (!f) return std::nullopt;
  return TFighterFacts{f->Kind, f->Locked, f->Moved};
}

// The change of equipment is the fighter's order for the round.
void TProgramEquipContext::CommandAndAdvance() {
  seams::Fight& fight = base::Service<seams::Fight>();
  // The mark falls on whoever is current, so it comes before the advance; the other way round it
  // would land on the next fighter.
  fight.MarkCurrentFighterActed();
  fight.AdvanceToNextFighter();
}

void TProgramEquipContext::HideRoleWindow() { base::Service<seams::MainForm>().HideWindow("TQo_EquipForm2"); }

void TProgramEquipContext::Snapshot(uint8_t row) {
  if (const actors::THuman* role = Role(row)) actors::TakeEquipSnapshot(*role);
}

void TProgramEquipContext::Notice(const std::string& big5, int32_t ms) { widgets::NoticeBoxes().ShowText(big5, ms); }

// Declining runs an empty callback, so whatever the caller stored before asking stays as it is.
void TProgramEquipContext::Ask(const std::string& big5, std::function<void()> onOk) {
  widgets::TalkBoxes().Ask(big5, std::move(onOk), [] {});
}

void TProgramEquipContext::Send(uint8_t sub, const net::EquipRequest& request) { net::SendEquipRequest(sub, request); }

}  // namespace items

namespace items {

TDiscardFacts TProgramEquipContext::DiscardFacts() {
  TDiscardFacts f;
  player::TPlayer* p = Local();
  TItems* items = CurrentItems();
  if (p) {
    f.FightState = p->FightState;
    f.HomeScene = gamedb::IsHomeScene(p->SceneNo);
    // Taken through GetAttr(40), not from the Level field that PlayerLevel() reads for the wearing
    // checks.
    f.Level = p->GetAttr(40);
  }
  if (items) {
    f.OnlineTimeEnough = items->Things.EnoughOnlineTime;
    f.GroundItems = items->Ground.Count;
  }
  return f;
}

TWornFacts TProgramEquipContext::WornFacts(uint8_t row, bool extra, int32_t slot) {
  actors::THuman* role = Role(row);
  if (!role || slot < 0 || slot > (extra ? 12 : 6)) return {};
  const actors::TEquip& e =
      extra ? role->ExtraEquip[static_cast<size_t>(slot)] : role->MainEquip[static_cast<size_t>(slot)];
  // Filled by position, so this order must follow the member order of TWornFacts: the item, then
  // the byte and the word that Drop compares with 0.
  return {e.ItemId, e.ExtByteB, e.ExtWordC};
}

}  // namespace items
