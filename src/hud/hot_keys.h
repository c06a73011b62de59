#pragma once
// The hot-key bar's entries the server keeps for the player (40/1,
// TQo_HotKeyForm.RevHotKeys), and the items dropped on it.
#include <cstdint>

namespace net {
class TFConnect;
}

namespace hud {

void RegisterHotKeys(net::TFConnect& connect);
// A bag item dropped on hot-key slot `slot`: the bar keeps its id (with 255 and 1).
void HotKeyTakeItem(int32_t slot, uint16_t itemId);

}  // namespace hud
