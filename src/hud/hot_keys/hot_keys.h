#pragma once
// The hot-key bar's entries the server keeps for the player (40/1,
// TQo_HotKeyForm.RevHotKeys), the items dropped on it and the pending use
// applied to a clicked figure.
#include <cstdint>

namespace net {
class TFConnect;
}  // namespace net

namespace hud {

void RegisterHotKeys(net::TFConnect& connect);
// A bag item dropped on hot-key slot `slot`: the bar keeps it on its current
// page and tells the server.
void HotKeyTakeItem(int32_t slot, uint16_t itemId);
// The pending use applied to a clicked figure: the player, a partner (the
// player's partner row picked, 1..10), or dropped when another player is
// clicked.
void ApplyPendingToSelf();
void ApplyPendingToPartner(int32_t row);
void DropPending();
// The bag's target pick: the item waits for a figure with the target cursor.
void PendItemUse(uint16_t itemId);

}  // namespace hud
