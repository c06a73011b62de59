#pragma once
// The hot-key bar's entries the server keeps for the player (40/1,
// TQo_HotKeyForm.RevHotKeys).
namespace net {
class TFConnect;
}

namespace hud {

void RegisterHotKeys(net::TFConnect& connect);

}  // namespace hud
