#pragma once
// The handlers of automatic play on the player's side: 23/39 (start
// wandering) and 11/7 (the fight hold); the operations are TPlayer's
// (auto_play.cpp).
namespace net {
class TFConnect;
}

namespace player {

void RegisterAutoPlayMessages(net::TFConnect& connect);

}  // namespace player
