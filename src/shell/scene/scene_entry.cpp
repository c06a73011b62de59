/*
 * Runs one long, ordered pass over the other subsystems when a scene begins. EnterScene looks up
 * the player, the people manager and the scene number at the top and uses them down the whole
 * sequence. Steps called bare let an exception leave EnterScene, which skips the steps after them;
 * steps wrapped in Guarded log it and let the run go on. Two flags, furnitureDrawingMade_ and
 * groundHolderMade_, outlast a pass and keep the objects behind them from being made at each
 * entry. HideMainPanels stands apart from that pass and takes the main panels off the screen.
 */
#include "shell/scene/scene_entry.h"

#include <exception>
#include <string>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "community/community_calls.h"
#include "crafting/crafting_entry.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/screen/window_state.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_access.h"
#include "hud/main_screen/main_panels.h"
#include "items/item_entries.h"
#include "missions/mission_calls.h"
#include "navigation/navigation_seams.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/housing.h"
#include "seams/shell.h"
#include "shell/frame/control_block.h"
#include "shell/login/login_hosts.h"
#include "shell/road/road_form.h"
#include "shell/roles/role_select_form.h"
#include "shops/shop_calls.h"
#include "tools/tools_seams.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/talk_box_service.h"
#include "world/world_objects.h"

namespace shell {

namespace {

uint32_t SceneEntryNow() { return platform::GetClock().TickCount(); }

// One step of a run whose steps must not stop each other: a fault is logged
// and the next step runs.
template <class Fn>
void Guarded(const char* what, Fn&& step) {
  // Nothing is rolled back: whatever the step did before it threw stays done, so a step may end
  // half finished while the next one runs.
  try {
    step();
  } catch (const std::exception& e) {
    platform::LogError(std::string("scene entry, ") + what + ": " + e.what());
  } catch (...) {
    // Catches thrown values that do not derive from std::exception; without this branch they would
    // pass through and end the whole run.
    platform::LogError(std::string("scene entry, ") + what + ": unknown fault");
  }
}

void Send(uint8_t group, uint8_t sub) { net::FConnect().SendMsg(group, sub, 0); }

// The login music ends; the stream stops even with sound off, so that no
// login music can play on into the world.
void StopLoginMusic() {
  RoadForm& form = base::Service<RoadForm>();
  if (form.SoundOn()) {
    form.SetSystemVolume(2);
    if (form.LoginMusicPlayerEnabled()) {
      // The stop is guarded and the disabling is not part of it, so a player that fails to stop is
      // still disabled.
      Guarded("login music player", [&] { form.StopLoginMusicPlayer(); });
      form.DisableLoginMusicPlayer();
    }
  }
  form.StopLoginMusicStream();
}

// The main screen's windows, refreshed and shown for the new scene.
void RefreshMainScreen() {
  navigation::RefreshWaymark();
  hud::RefreshStatusPanel();
  chat::RefreshInputBar();
  hud::RefreshTimedEffectStatus();
  hud::RefreshHotKeyBar();
  chat::RefreshChatWindows();
  navigation::ClearMapFrame();
  // The small map depends on the box checked on the road form; unchecked, this step is left out
  // while the two map frames are cleared either way.
  if (base::Service<RoadForm>().SmallMapChecked()) navigation::ShowSmallMap();
  navigation::ClearSecondMapFrame();
  navigation::HideWorldMiniMap();
}

// The connect answer's welcome line, once.
void GreetOnce() {
  TLoginHost& host = base::Service<TLoginHost>();
  // EnterScene comes through here at each scene, so the mark is what limits the greeting to one.
  if (!host.WelcomeMarkSet()) return;
  const std::string line = WelcomeLine(host.KeptLoginGate().Text);
  chat::AddTalkLine(static_cast<int32_t>(player::LocalPlayerId()), line, 0, 255);
  // Cleared last: if adding the line throws, the mark stays set and the next scene entry tries the
  // greeting again.
  host.ClearWelcomeMark();
}

// Windows of the last scene; each reset in its own guard.
void ResetSceneBoundWindows() {
  Guarded("house mailbox", [] { community::EnterSceneMail(); });
  Guarded("town record", [] { city::ResetTownRecord(); });
  Guarded("automatic play", [] { fight::ReloadAutoPlaySettings(); });
  Guarded("forage", [] { crafting::ResetForage(); });
  Guarded("item pack", [] { crafting::ClearPackWindow(); });
  Guarded("town tactic", [] { city::ResetTownTactic(); });
  Guarded("method buttons", [] { hud::ResetMethodButtons(); });
  Guarded("car park", [] { items::ClearCarPark(); });
  Guarded("organisation notice", [] { chat::ResetOrganisationNotice(); });
}

}  // namespace

std::string SceneNameOf(int32_t scene) {
  const gamedb::TGameTables* tables = actors::Tables();
  // The range is tested before the cast to 16 bits. Scene 65537 would otherwise wrap to 1 and
  // return the name of another scene.
  if (!tables || scene < 0 || scene > 0xFFFF) return "";
  return tables->SceneData.NameOf(static_cast<uint16_t>(scene));
}

void LoadSceneMap(int32_t scene) {
  const int32_t mapNumber = missions::MapNumberOfScene(scene);
  world::TWorld* current = world::CurrentWorld();
  // Without a current world there is nothing to load into, and the caller is not told; EnterScene
  // simply goes on.
  if (!current) return;
  current->LoadMap(world::SceneMapPath(mapNumber));
  current->SetViewOrigin(0, 0);
}

std::string WelcomeLine(std::string_view serverText) {
  // The server's text is joined byte for byte, with no conversion; just the two fixed parts pass
  // through Big5Text. A text of "A" gives 歡迎來到[A]伺服器.
  return base::Big5Text("歡迎來到[") + std::string(serverText) + "]" + base::Big5Text("伺服器");
}

// The values are given by position in both plans, so changing the member order of
// TFurnitureGridPlan means changing these lines too.
const seams::TFurnitureGridPlan kHouseGridPlan{
    60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1};
const seams::TFurnitureGridPlan kCityGridPlan{100, 50, 2950, 1800, {{1, 1}, {2, 2}, {3, 3}}, {}, {}, {49, -148}, 1};
const char* const kGridPicture = "\\Pic\\Grid.bmp";

// Runs again at each scene, so a step added here must stand being repeated. The player and the
// people manager can be null; their uses are tested, and the rest of the entry runs without them.
void TFCtrl::EnterScene() {
  player::TPlayer* me = player::LocalPlayer();
  actors::THumManage* people = actors::HumManage();
  RoadForm& form = base::Service<RoadForm>();
  seams::Housing& homes = housing::HousingServices();
  seams::HousingGoods& goods = housing::GoodsServices();
  // Read once, so that the map loaded, LastScene, CurrentScene and SceneName all belong to the
  // same scene number.
  const int32_t scene = player::LocalPlayerScene();

  StopLoginMusic();
  // Indicators, cut-scene state and the scene-bound views.
  events::ClearIndicators();
  SceneState = 0;
  city::ResetStrategicMap();
  items::MarkEquipmentRefresh();
  LoadSceneMap(scene);
  // The event manager learns the scene.
  events::EnterEventScene();
  events::ClearScript();
  events::EnterWorld();
  // Per-user settings read again for the chosen character.
  hud::ReloadSystemSettings(form.ChosenSlot());
  chat::ReloadTalkSettings();
  form.LoadMessageSkins();
  form.ClearSceneCounters();
  form.FreeLoginBackground();
  // In the world.
  if (TQo_SelectCharacter* select = SelectCharacter()) select->EntryAwaited = 0;
  Disconnected = 0;
  InWorld = 1;
  // This tick is taken early, as the client starts to count as in the world; the scene's start
  // time is taken separately, as the last step of the entry.
  form.SetSceneTick(SceneEntryNow());
  hud::ResetOfficersView();
  if (people) people->Timers.fill(0);
  // The server address report. The server probe that follows it has no
  // effect a player could see, so none is made.
  Send(net::MsgWorldPlayer, 1);
  if (people) {
    people->SceneTableA.fill(0);
    people->SceneTableB.fill(0);
  }
  RefreshMainScreen();
  GreetOnce();
  hud::ShowMainButtonBar();
  if (tools::TGameMasterTools* gm = tools::GameMasterTools()) gm->EnteredWorld();
  Guarded("blocked list", [] { chat::LoadBlockedList(); });
  // In TScreenTransitions, kind 2 is the fade-in, which starts dark and brightens over 15 steps.
  base::Service<seams::RoadShell>().StartTransition(2);
  // The house grid; the furniture drawing is made once and follows the new manager.
  homes.RenewFurnitureGrid(kHouseGridPlan);
  // The flag is set after the call, so a creation that throws is tried again at the next entry.
  // The pointing step below is outside the test because the grid is renewed each time.
  if (!furnitureDrawingMade_) {
    goods.CreateFurnitureDrawing(kGridPicture);
    furnitureDrawingMade_ = true;
  }
  goods.PointDrawingAtFurniture();
  // The city grid.
  events::SetCityFlag();
  city::RenewBuildingGrid(kCityGridPlan);
  // Follows RenewBuildingGrid, so that the drawing is pointed at the grid just made and not at the
  // one before it.
  goods.PointDrawingAtBuildings();
  // Scene-bound managers and windows.
  homes.ResetUtensils(player::LocalPlayerId());
  city::ResetSceneManagers();
  fight::RefreshSkillWindows();
  fight::ResetBattleSkillWindow();
  fight::ResetSkillWindow();
  crafting::RefreshCompoundWindow();
  crafting::ClearMakingReply();
  items::EmptyItemGrids();
  housing::LeisureServices().ClearCabinsAndTowns();
  items::ShowEquipmentSlots();
  // The community window: friend states reset, online announced, the slots
  // and phrases read again for this character.
  community::EnterSceneProfile();
  Guarded("community slots", [] { community::ResetEmotionSlots(); });
  community::LoadHotKeyFile(true);
  homes.ClearPillars();
  LoadMusicTable();
  widgets::TalkBoxes().ResetTalkBoxes();
  // Written as origin plus size: a square of 49 x 49 whose right edge is 779 and bottom edge 549.
  form.SetScreenRect(TRect{730, 500, 730 + 49, 500 + 49});
  Send(net::MsgItem, 66);
  trade::ClearUtensilStallSlots();
  fight::RefreshBattleMainWindow();
  // The last scene is recorded, then the two item messages.
  if (me) me->LastScene = scene;
  Send(net::MsgItem, 52);
  Send(net::MsgItem, 54);
  shops::ResetEightTwelveCounter();
  items::ResetSmallItemWindow();
  if (people) {
    // Number and name are set together so that they describe the same scene; the name is empty
    // when SceneNameOf finds none.
    people->CurrentScene = scene;
    people->SceneName = SceneNameOf(scene);
  }
  hud::HideMainButtonExtra();
  if (people) people->SceneTable.fill(0);
  goods.ClearInnFlag();
  ResetSceneBoundWindows();
  // The scene starts.
  events::FreeLeftoverCutScene();
  fight::ResetFightManager();
  ClearDelayedAction();
  ResetSceneWindows();
  // The chat log's reset follows the scene reset.
  if (me) {
    me->ResetSceneState();
    me->ResetChatLog();
  }
  events::PlaySceneMusic();
  form.SetSceneStartTime(SceneEntryNow());
}

// Each step has a guard of its own, so one window that fails to reset does not keep the others in
// the state of the last scene.
void TFCtrl::ResetSceneWindows() {
  Guarded("chat window", [] { chat::RedrawChatWindow(); });
  Guarded("traffic repair", [] { crafting::ResetTrafficRepair(); });
  Guarded("window flag", [] { base::Service<RoadForm>().ClearSceneWindowFlag(); });
  Guarded("ground objects", [this] {
    // Returns from this step alone; the steps below still run. The flag is set after the creation,
    // so a failed one is repeated at the next scene.
    if (groundHolderMade_) return;
    housing::GoodsServices().CreateSpecialFloorHolder();
    groundHolderMade_ = true;
  });
  Guarded("item mall", [] { shops::ResetItemMall(); });
  Guarded("stall case", [] { housing::LeisureServices().ClearStallCase(); });
  Guarded("piano key", [] { housing::LeisureServices().PianoKeyUp(); });
  Guarded("sewing kit", [] { crafting::ClearSewingKit(); });
  Guarded("express delivery", [] { items::ClearExpress(); });
  Guarded("community", [] {
    // These two calls share one guard: if opening the friend page throws, the dungeon window is
    // not refreshed in this pass.
    community::OpenFriendPage();
    missions::RefreshDungeonWindow();
  });
  Guarded("still pictures", [] { events::ResetStillPictures(); });
  Guarded("battle organisation", [] { fight::ResetBattleOrganisation(); });
  Guarded("timed effects", [] { hud::ResetTimedEffectStatus(); });
  Guarded("officer view", [] { hud::ResetOfficerView(); });
  Guarded("siege play", [] { fight::ResetSiegeAutoPlay(); });
  Guarded("town record", [] { city::ResetTownRecord(); });
  Guarded("main button bar", [] { hud::ResetMainButtonBar(); });
  Guarded("obtained items", [] { items::ResetObtainedItems(); });
  Guarded("screenshot request", [] { widgets::TalkBoxes().ClearScreenshotRequest(); });
  Guarded("ranking", [] { hud::ClearRankingPages(); });
}

void TFCtrl::HideMainPanels() {
  chat::HideInputBar();
  hud::HideTimedEffectStatus();
  hud::HideMainButtonBar();
  hud::HideFunctionButtons();
  hud::HideStatusPanel();
  hud::HideHotKeyBar();
  chat::HideChatWindow();
  gamedb::CloseFeatureWindows();
  // In memory mode 2 the mini maps are left as they are, while the map frame is hidden in every
  // mode.
  if (base::Service<seams::MainForm>().MemoryMode() != 2) navigation::HideMiniMaps();
  navigation::HideMapFrame();
}

void TFCtrl::ClearDelayedAction() {
  // A sleep of 0 asks for no delay; at most it lets other threads run before the action is
  // cleared.
  platform::GetClock().Sleep(0);
  base::Service<RoadForm>().ClearDelayedAction();
}

}  // namespace shell
