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

// What the reset asks of the subsystems it empties, in the order it asks.
// Inert until each subsystem installs itself with net::SetService.
class TLogoutServices {
 public:
  virtual ~TLogoutServices() = default;
  // ---- every reset
  virtual void StopAmbientSounds() {}
  virtual void StopMusic() {}
  // The star-point table and its three counters.
  virtual void ClearStarPoints() {}
  // The chat window's "[Talk]" settings.
  virtual void SaveTalkSettings() {}
  virtual void ClearCommunityEntries() {}
  // Frees the vehicle and mount manager and makes a new one.
  virtual void RenewTrafficManager() {}
  // Status panel, input bar, army, activity, organisation, alliance, chat,
  // mail, town record and block lists.
  virtual void ResetLoginBoundWindows() {}
  virtual void ClearPendingCompletion() {}
  virtual void ResetStrategicMap() {}
  // The community data's count and table.
  virtual void ClearCommunityData() {}
  // ---- only from the game world
  virtual bool InFight() { return false; }
  // The game-master console's stop-all button.
  virtual void PressStopAll() {}
  virtual void FreeFightField() {}
  // Releases the local player's parts and makes a new, marked-new player
  // holding the old account text and the default test-account password.
  virtual void RenewLocalPlayer() {}
  // Other players, the world-player cache, the people manager's scene tables.
  virtual void FreeOtherPlayers() {}
  // Chat highlight, side window, events, ground things, mini-game.
  virtual void FreeSceneObjects() {}
  // Player state, function buttons, equipment and list windows.
  virtual void ResetPlayerWindows() {}
  // A new map on the main drawing surface, the people manager's marks, the
  // map frame, the screenshot request and the ranking pages.
  virtual void RenewMap() {}
};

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
