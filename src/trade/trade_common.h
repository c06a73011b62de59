#pragma once
// What the trade and stall windows share: their notices, the bag as the role
// window and the local player hold it, and the other player of a trade.
#include <cstdint>

namespace actors {
struct TThing;
}
namespace gamedb {
struct TGameTables;
}
namespace items {
class TNB_EquipImage;
}
namespace player {
class TBasePlayer;
}

namespace trade {

// NoticeBox.ShowText of a text written in UTF-8.
void Notice(const char* utf8, int32_t ms = 2000);
// The role window's bag slot widget 1..50; none outside or without the window.
items::TNB_EquipImage* RoleSlot(int32_t slot);
// TThingManage.CheckSlotBusy and IsBagSlotUsable; 0 and false without items.
uint8_t CheckSlotBusy(int32_t slot, bool show, uint8_t own);
bool SlotUsable(int32_t slot);
// The local player's carried item 1..50; none outside.
const actors::TThing* BagThing(int32_t slot);
// The player in slot 1..1500 of the other-players table; none when empty.
player::TBasePlayer* PeerAt(int32_t slot);
// The game tables as the item managers hold them; none before loading.
const gamedb::TGameTables* TradeTables();
// The slot of the player with this id; 0 when he is not in the table.
int32_t PeerSlotOf(uint32_t id);
// The partner of this NPC id is away: delivering in the express window
// while a delivery runs, or the item-search window's partner.
bool PartnerInExpress(uint32_t npcId);
bool PartnerSearching(uint32_t npcId);

}  // namespace trade
