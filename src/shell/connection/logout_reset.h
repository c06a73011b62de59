#pragma once
// The logout reset: from wherever the client is back to the server list with
// a clean state, without ending the program. The game connection closes and
// its buffers empty; when the player was in the world the local player, the
// map, the login background and both queues are replaced by fresh ones.
#include <cstdint>

namespace widgets {
class TQo_UIHandler;
}

namespace shell {

class TFCtrl;
class GameConnection;
class TQo_SelectServer;

struct TLogoutTargets {
  TFCtrl& Ctrl;
  GameConnection& Connection;
  widgets::TQo_UIHandler* UIHandler = nullptr;
  TQo_SelectServer* ServerList = nullptr;
};

// Runs the whole reset under one guard: a fault ends it silently (logged)
// with the steps before it done.
void ResetSession(TLogoutTargets& Targets);

}  // namespace shell
