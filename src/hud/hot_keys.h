#pragma once
// The hot-key bar's entries the server keeps for the player (40/1,
// TQo_HotKeyForm.RevHotKeys), and the items dropped on it.
#include <cstdint>
#include <vector>

namespace net {
class TFConnect;
struct HotKeyEntry;
struct HotKeyList;
}  // namespace net

namespace hud {

void RegisterHotKeys(net::TFConnect& connect);
// What the bar takes of a list: its skill (kind 1) and item (kind 2) entries,
// in order.
std::vector<net::HotKeyEntry> BarEntries(const net::HotKeyList& list);
// The bar takes a skill or item entry the server kept (TQo_HotKeyForm.SetHotKey).
void SetHotKey(const net::HotKeyEntry& entry);
// A bag item dropped on hot-key slot `slot`: the bar keeps its id (with 255 and 1).
void HotKeyTakeItem(int32_t slot, uint16_t itemId);
// The pending use applied to a clicked figure: the player, a partner (its id
// and its owner's), or dropped when another player is clicked.
void ApplyPendingToSelf();
void ApplyPendingToPartner(uint32_t partnerId, uint32_t ownerId);
void DropPending();

}  // namespace hud
