#include "shell/logout_reset.h"

#include <exception>

#include "gamedb/staff_rights.h"
#include "net/messages/road_services.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "shell/control_block.h"
#include "shell/game_connection.h"
#include "shell/server_select_form.h"
#include "widgets/ui_handler.h"

namespace shell {
namespace {

void ResetFromWorld(TLogoutTargets& t, TLogoutServices& s) {
  const uint32_t oldId = net::LocalPlayer().Id();
  const uint8_t staff = gamedb::StaffKindOf(static_cast<int32_t>(oldId));
  if (staff >= 105 && staff <= 107) s.PressStopAll();
  if (s.InFight()) s.FreeFightField();
  // Closing again empties the receive buffer and both queues, so nothing
  // queued from the world reaches the next connection.
  t.Ctrl.RecvBuffer.clear();
  t.Connection.Close();
  s.RenewLocalPlayer();
  // The reconnection file is named after the last player id.
  net::LocalPlayer().SetAccountNo(static_cast<int32_t>(oldId));
  s.FreeOtherPlayers();
  s.FreeSceneObjects();
  LoginGround() = std::make_unique<TGround>();
  ++LoginGround()->Counter;
  t.Ctrl.ExitReason.clear();
  t.Ctrl.RoleEntered = 0;
  t.Ctrl.InWorld = 0;
  s.ResetPlayerWindows();
  s.RenewMap();
}

void RunSteps(TLogoutTargets& t) {
  TLogoutServices& s = net::Service<TLogoutServices>();
  platform::Clock& clock = platform::GetClock();
  s.StopAmbientSounds();
  clock.Sleep(50);
  s.StopMusic();
  clock.Sleep(50);
  s.ClearStarPoints();
  s.SaveTalkSettings();
  t.Ctrl.Disconnected = 1;
  s.ClearCommunityEntries();
  s.RenewTrafficManager();
  t.Connection.Close();
  s.ResetLoginBoundWindows();
  if (t.UIHandler) t.UIHandler->HideAll();
  if (t.ServerList) {
    t.ServerList->StartDoor(1);
    t.ServerList->Show();
  }
  s.ClearPendingCompletion();
  s.ResetStrategicMap();
  s.ClearCommunityData();
  t.Ctrl.RoleEntered = 0;
  if (t.Ctrl.InWorld) ResetFromWorld(t, s);
  t.Ctrl.ClearDelayedAction();
}

}  // namespace

void ResetSession(TLogoutTargets& Targets) {
  try {
    RunSteps(Targets);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("logout reset stopped: ") + e.what());
  }
}

}  // namespace shell
