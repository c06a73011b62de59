#include "shell/connection/logout_reset.h"

#include <exception>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "community/community_calls.h"
#include "crafting/crafting_entry.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "guild/guild_calls.h"
#include "housing/housing_access.h"
#include "hud/main_screen/main_panels.h"
#include "items/items.h"
#include "items/role_window/role_window_seams.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/minigame_seams.h"
#include "missions/mission_calls.h"
#include "navigation/navigation_seams.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "shell/connection/game_connection.h"
#include "shell/frame/control_block.h"
#include "shell/login/server_select_form.h"
#include "tools/tools_seams.h"
#include "trade/trade_seams.h"
#include "widgets/ui_handler.h"
#include "world/world_objects.h"

namespace shell {
namespace {

void ResetFromWorld(TLogoutTargets& t) {
  const uint32_t oldId = player::LocalPlayerId();
  // Developers broadcast too: every row stops, whoever logs out.
  if (tools::TGameMasterTools* gm = tools::GameMasterTools()) {
    gm->Console.Button59Click();
    gm->LeftWorld();
  }
  fight::FreeFightField();
  // Closing again empties the receive buffer and both queues, so nothing
  // queued from the world reaches the next connection.
  t.Ctrl.RecvBuffer.clear();
  t.Connection.Close();
  if (actors::THumManage* people = actors::HumManage(); people && player::LocalPlayer()) {
    // Persons stay undrawn until the next world entry says they are there.
    people->ShowActors = 0;
    player::RenewLocalPlayer(*people);
    // The reconnection file is named after the last player id.
    player::LocalPlayerOf(*people).AccountNo = static_cast<int32_t>(oldId);
  }
  actors::FreeOtherPlayers();
  events::FreeEventSceneObjects();
  // The first scene of the next login comes by scene entry, which frees no
  // ground things: the last scene's go here.
  if (items::TItems* items = items::CurrentItems()) items->Ground.ClearAll();
  events::ResetStars();
  if (minigames::TMiniGameServices* games = minigames::MiniGameServices()) games->EndMiniGame();
  LoginGround() = std::make_unique<TGround>();
  ++LoginGround()->Counter;
  t.Ctrl.ExitReason.clear();
  t.Ctrl.RoleEntered = 0;
  t.Ctrl.InWorld = 0;
  items::ResetRoleWindows();
  // The small map's cache keeps what was built for the next entry.
  navigation::HideMapFrame();
  navigation::ClearMapFrame();
  navigation::StopMapFrameFlashes();
  if (world::TWorld* current = world::CurrentWorld()) current->RenewMap();
}

// Saved to the file it came from, then emptied; a failure is logged and the
// reset goes on.
void SaveBlockedList() {
  try {
    chat::SaveAndClearBlockedList();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("logout reset, blocked list: ") + e.what());
  }
}

void RunSteps(TLogoutTargets& t) {
  platform::Clock& clock = platform::GetClock();
  media::UpdateAmbientSounds(-1, -1);
  clock.Sleep(50);
  media::StopMusic();
  clock.Sleep(50);
  chat::SaveTalkSettings();
  chat::HideSideWindow();
  SaveBlockedList();
  t.Ctrl.Disconnected = 1;
  // The community window's friend states and slots wait for the next scene
  // entry, which resets them.
  player::RenewTrafficManager();
  // What the logout queued (23/52, 23/54) reaches the server before the close.
  t.Connection.SendQueuedNow();
  t.Connection.Close();
  hud::ResetLoginBoundWindows();
  if (t.UIHandler) t.UIHandler->HideAll();
  if (t.ServerList) {
    // A hidden list starts no door: it is shown first.
    t.ServerList->Show();
    t.ServerList->StartDoor(1);
  }
  hud::ClearPendingCompletion();
  city::ResetStrategicMap();
  city::ResetSiege();
  city::EndCitySession();
  community::ResetSession();
  crafting::ClearMakingReply();
  // The next game entry lists its production jobs afresh.
  housing::ClearHouseJobs();
  housing::ClearHouseContentLinks();
  // A night's rest cut short by the session's end neither holds nor draws.
  housing::GoodsServices().ClearInnFlag();
  missions::ClearFlashed();
  missions::ForgetDungeonState();
  guild::OrganisationsLogoutReset();
  // Before the player is renewed: the partner stall frees his partners' marks.
  trade::EndRoleStalls();
  t.Ctrl.RoleEntered = 0;
  if (t.Ctrl.InWorld) ResetFromWorld(t);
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
