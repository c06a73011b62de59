/*
 * Gives the trade windows one guarded way to the role window, the item managers, the local player
 * and the table of other players. The lookups fetch their manager afresh on each call, and a
 * missing one yields null, 0 or false, so callers test the result instead of the manager.
 */
#include "trade/trade_common.h"

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "crafting/crafting_entry.h"
#include "items/items.h"
#include "items/windows/express_form.h"
#include "items/windows/item_grid_form.h"
#include "player/base_player.h"
#include "player/player.h"
#include "trade/trade_item_form.h"
#include "widgets/boxes/notice_box.h"

namespace trade {

void Notice(const char* utf8, int32_t ms) { widgets::Notice(utf8, ms); }

items::TNB_EquipImage* RoleSlot(int32_t slot) {
  items::TWy_ItemGridForm* role = items::RoleGridWindow();
  // Slots count from 1, so 0 is refused along with numbers past the last slot.
  return role && slot >= 1 && slot <= items::kGridSlots ? &role->Slot(slot) : nullptr;
}

uint8_t CheckSlotBusy(int32_t slot, bool show, uint8_t own) {
  items::TItems* items = items::CurrentItems();
  return items ? items->Things.CheckSlotBusy(slot, show, own) : 0;
}

bool SlotUsable(int32_t slot) {
  items::TItems* items = items::CurrentItems();
  return items && items->Things.IsBagSlotUsable(slot);
}

const actors::TThing* BagThing(int32_t slot) {
  player::TPlayer* p = TradingPlayer();
  return p && slot >= 1 && slot <= player::kBagSlots ? &p->Bag[static_cast<size_t>(slot)] : nullptr;
}

player::TBasePlayer* PeerAt(int32_t slot) {
  actors::THumManage* people = actors::HumManage();
  // The cast gives null for an entry of another type as well as for an empty slot.
  return people && slot != 0 ? dynamic_cast<player::TBasePlayer*>(people->Player(slot)) : nullptr;
}

const gamedb::TGameTables* TradeTables() {
  items::TItems* items = items::CurrentItems();
  return items ? items->Tables() : nullptr;
}

int32_t PeerSlotOf(uint32_t id) {
  actors::THumManage* people = actors::HumManage();
  return people ? people->FindPlayerSlot(static_cast<int32_t>(id)) : 0;
}

bool PartnerInExpress(uint32_t npcId) {
  const player::TPlayer* me = TradingPlayer();
  const items::TVX_ExpressForm* express = items::CurrentExpressWindow();
  // An id of 0 is refused before the comparison, so it cannot match an express window whose
  // PartnerId is 0.
  return npcId != 0 && me && me->PartnerExpressRunning && express && express->PartnerId == npcId;
}

bool PartnerSearching(uint32_t npcId) { return crafting::ForagePreviews(npcId); }

}  // namespace trade
