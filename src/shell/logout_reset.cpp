/*
 * Takes the client back to the server list by running a fixed series of steps over the audio, the
 * connection, the windows and the game data. ResetSession is the entry and the guard, RunSteps
 * does what every logout needs, and ResetFromWorld adds the part for a player who was in the
 * world. The control block's InWorld flag chooses that part and is cleared by it.
 */
#include "shell/logout_reset.h"

#include <exception>

#include "actors/hum_manage.h"
#include "city/city_manage.h"
#include "events/event_manage.h"
#include "gamedb/staff_rights.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/tools.h"
#include "seams/world.h"
#include "shell/control_block.h"
#include "shell/game_connection.h"
#include "shell/server_select_form.h"
#include "widgets/ui_handler.h"

namespace shell {
namespace {

void ResetFromWorld(TLogoutTargets& t) {
  // Read before the local player is renewed, because both the staff check and the new player's
  // AccountNo need the old id.
  const uint32_t oldId = player::LocalPlayerId();
  const uint8_t staff = gamedb::StaffKindOf(static_cast<int32_t>(oldId));
  // Both ends count: kinds 105, 106 and 107 press the button, 104 and 108 do not.
  if (staff >= 105 && staff <= 107) base::Service<seams::Tools>().PressStopAll();
  if (base::Service<seams::Fight>().InFight()) base::Service<seams::Fight>().FreeFightField();
  // Closing again empties the receive buffer and both queues, so nothing
  // queued from the world reaches the next connection.
  t.Ctrl.RecvBuffer.clear();
  t.Connection.Close();
  if (actors::THumManage* people = actors::HumManage(); people && player::LocalPlayer()) {
    player::RenewLocalPlayer(*people);
    // The reconnection file is named after the last player id.
    player::LocalPlayerOf(*people).AccountNo = static_cast<int32_t>(oldId);
  }
  base::Service<seams::People>().FreeOtherPlayers();
  if (events::TEventManage* manage = events::EventManage()) manage->FreeSceneObjects();
  base::Service<seams::MiniGames>().EndMiniGame();
  LoginGround() = std::make_unique<TGround>();
  ++LoginGround()->Counter;
  t.Ctrl.ExitReason.clear();
  t.Ctrl.RoleEntered = 0;
  t.Ctrl.InWorld = 0;
  base::Service<seams::Hud>().ResetPlayerWindows();
  base::Service<seams::World>().RenewMap();
}

void RunSteps(TLogoutTargets& t) {
  platform::Clock& clock = platform::GetClock();
  media::StopAmbientLoops();
  clock.Sleep(50);
  media::StopMusic();
  clock.Sleep(50);
  base::Service<seams::Chat>().SaveTalkSettings();
  t.Ctrl.Disconnected = 1;
  base::Service<seams::Community>().ClearCommunityEntries();
  player::RenewTrafficManager();
  t.Connection.Close();
  base::Service<seams::Hud>().ResetLoginBoundWindows();
  if (t.UIHandler) t.UIHandler->HideAll();
  if (t.ServerList) {
    t.ServerList->StartDoor(1);
    t.ServerList->Show();
  }
  base::Service<seams::Hud>().ClearPendingCompletion();
  city::ResetStrategicMap();
  base::Service<seams::Community>().ClearCommunityData();
  base::Service<seams::Guild>().LogoutReset();
  t.Ctrl.RoleEntered = 0;
  // Since ResetFromWorld clears InWorld, a second reset skips it. If a step in it throws before
  // that point, the flag stays set and the next reset tries the world part again.
  if (t.Ctrl.InWorld) ResetFromWorld(t);
  t.Ctrl.ClearDelayedAction();
}

}  // namespace

// A throwing step ends the run, so the steps after it, including the clearing of the delayed
// action, do not happen. Only exceptions derived from std::exception are caught; others reach the
// caller.
void ResetSession(TLogoutTargets& Targets) {
  try {
    RunSteps(Targets);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("logout reset stopped: ") + e.what());
  }
}

}  // namespace shell
