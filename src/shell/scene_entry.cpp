/*
 * Moves the client from the login screens or an earlier scene into the player's current scene.
 * EnterScene drives it: login music stops, the map loads, the world flags are set, then windows,
 * grids and per-scene fields are reset before the scene music and entry procedures run. The work
 * itself is done by the subsystems, reached through service interfaces, so this code mainly fixes
 * the order. Small helpers build the scene name, map path and welcome line.
 */
#include "shell/scene_entry.h"

#include <exception>
#include <string>

#include "base/big5_text.h"
#include "gamedb/scene_table.h"
#include "gamedb/table_format.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "shell/control_block.h"
#include "shell/scene_services.h"

namespace shell {

namespace {

template <class S>
S& Seam() {
  return net::Service<S>();
}

uint32_t Now() { return platform::GetClock().TickCount(); }

// One step of a run whose steps must not stop each other: a fault is logged
// and the next step runs.
template <class Fn>
void Guarded(const char* what, Fn&& step) {
  // Both handlers are needed: the first can log the exception's text, the second catches thrown
  // values not derived from std::exception. Nothing the step throws leaves here, so the caller
  // goes on to its next line.
  try {
    step();
  } catch (const std::exception& e) {
    platform::LogError(std::string("scene entry, ") + what + ": " + e.what());
  } catch (...) {
    platform::LogError(std::string("scene entry, ") + what + ": unknown fault");
  }
}

void Send(uint8_t group, uint8_t sub) { net::FConnect().SendMsg(group, sub, 0); }

// The login music ends; the stream stops even with sound off, so that no
// login music can play on into the world.
void StopLoginMusic() {
  TSceneMainForm& form = Seam<TSceneMainForm>();
  // With sound off, the volume and the player are left alone and just the stream is stopped.
  if (form.SoundOn()) {
    form.SetSystemVolume(2);
    if (form.LoginMusicPlayerEnabled()) {
      // The stop is guarded so that the player is still disabled when stopping it fails.
      Guarded("login music player", [&] { form.StopLoginMusicPlayer(); });
      form.DisableLoginMusicPlayer();
    }
  }
  form.StopLoginMusicStream();
}

// Dungeon scenes share the map of their dungeon kind.
void LoadSceneMap(int32_t scene) {
  TSceneDungeons& dungeons = Seam<TSceneDungeons>();
  // If scene 5001 belongs to dungeon kind 12, data\12.Map is loaded; an ordinary scene 7 loads
  // data\7.Map. Only the map path uses this number; the event and people managers get the real
  // scene number.
  const int32_t mapNumber = dungeons.IsDungeonScene(scene) ? dungeons.DungeonIdOfScene(scene) : scene;
  TSceneMap& map = Seam<TSceneMap>();
  map.LoadMap(SceneMapPath(mapNumber));
  map.SetViewOrigin(0, 0);
}

// The main screen's windows, refreshed and shown for the new scene.
void RefreshMainScreen() {
  TSceneNavigation& navigation = Seam<TSceneNavigation>();
  TScenePanels& panels = Seam<TScenePanels>();
  TSceneChat& chat = Seam<TSceneChat>();
  navigation.RefreshWaymark();
  panels.RefreshStatusPanel();
  chat.RefreshInputBar();
  panels.RefreshTimedEffectStatus();
  Seam<TSceneDungeons>().RefreshCreationWindow();
  panels.RefreshHotKeyBar();
  chat.RefreshChatWindows();
  // The frame is cleared before the optional ShowSmallMap, which loads the map into it; with the
  // box unchecked it stays cleared.
  navigation.ClearMapFrame();
  if (Seam<TSceneMainForm>().SmallMapChecked()) navigation.ShowSmallMap();
  navigation.ClearSecondMapFrame();
  navigation.HideWorldMiniMap();
}

// The connect answer's welcome line, once.
void GreetOnce() {
  TScenePlayer& player = Seam<TScenePlayer>();
  // No mark means the greeting was already given, so later scene changes add no line.
  if (!player.WelcomeMarkSet()) return;
  const std::string line = WelcomeLine(player.ConnectServerText());
  net::Service<net::ChatService>().AddTalkLine(static_cast<int32_t>(player.Id()), line, 0, 255);
  // Cleared last: if adding the line throws, the mark stays set and the next entry greets again.
  player.ClearWelcomeMark();
}

// Windows of the last scene; each reset in its own guard.
void ResetSceneBoundWindows() {
  TScenePanels& panels = Seam<TScenePanels>();
  Guarded("furniture mail boxes", [] { Seam<TSceneCommunity>().ResetFurnitureMailBoxes(); });
  Guarded("town record", [] { Seam<TSceneCity>().ResetTownRecord(); });
  Guarded("automatic play", [] { Seam<TSceneFightWindows>().ReloadAutoPlaySettings(); });
  Guarded("forage", [] { Seam<TSceneCrafting>().ResetForage(); });
  Guarded("town tactic", [] { Seam<TSceneCity>().ResetTownTactic(); });
  Guarded("method buttons", [&] { panels.ResetMethodButtons(); });
  Guarded("parking lot", [] { Seam<TScenePlayer>().ResetParkingLot(); });
  Guarded("organisation notice", [] { Seam<TSceneChat>().ResetOrganisationNotice(); });
}

}  // namespace

std::string SceneNameOf(const gamedb::TFSceneData* scenes, int32_t scene) {
  // The upper bound guards the cast below: 65537 would otherwise wrap to 1 and give another
  // scene's name. A missing table or a number out of range gives an empty name.
  if (!scenes || scene < 0 || scene > 0xFFFF) return "";
  const uint16_t index = scenes->IndexOf(static_cast<uint16_t>(scene));
  // Index 0 stands for "not found", so it is never read as a row.
  return index == 0 ? "" : scenes->Rows().Text(index, gamedb::SceneOffset::Name);
}

std::string SceneMapPath(int32_t mapNumber) { return "data\\" + std::to_string(mapNumber) + ".Map"; }

// Only the fixed parts are converted here. The server text is inserted as it comes, so it must
// already be Big5.
std::string WelcomeLine(std::string_view serverText) {
  return base::Big5Text("歡迎來到[") + std::string(serverText) + "]" + base::Big5Text("伺服器");
}

const TFurnitureGridPlan kHouseGridPlan{60, 30, 960, 1472, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170},
                                        {67, -183}, 1};
const TFurnitureGridPlan kCityGridPlan{100, 50, 1800, 2950, {{1, 1}, {2, 2}, {3, 3}}, {}, {}, {49, -148}, 1};
const char* const kGridPicture = "\\Pic\\Grid.bmp";

// The order matters: the map and scene name are in place before InWorld is set, and the resets
// come before the music and entry procedures. A step called directly here ends the whole entry if
// it throws; one placed in ResetSceneWindows or ResetSceneBoundWindows is logged and passed over.
void TFCtrl::EnterScene() {
  TScenePlayer& player = Seam<TScenePlayer>();
  TScenePeople& people = Seam<TScenePeople>();
  TScenePanels& panels = Seam<TScenePanels>();
  TSceneMainForm& form = Seam<TSceneMainForm>();
  TSceneEvents& events = Seam<TSceneEvents>();
  TSceneHomes& homes = Seam<TSceneHomes>();
  TSceneCity& city = Seam<TSceneCity>();
  TSceneItems& items = Seam<TSceneItems>();
  TSceneCommunity& community = Seam<TSceneCommunity>();
  TSceneChat& chat = Seam<TSceneChat>();
  // Read once, so the map, the scene names and the recorded last scene all use the same number
  // even if a later step changes the player.
  const int32_t scene = player.SceneNumber();

  StopLoginMusic();
  // Indicators, cut-scene state and the scene-bound views.
  events.ClearIndicators();
  SceneState = 0;
  city.ResetStrategicMap();
  items.MarkEquipmentRefresh();
  LoadSceneMap(scene);
  // The event manager learns the scene.
  events.EnterScene();
  events.ClearScript();
  events.SetScene(scene, SceneNameOf(Scenes, scene));
  // Per-user settings read again for the chosen character.
  panels.ReloadSystemSettings(form.ChosenSlot());
  chat.ReloadTalkSettings();
  form.ClearSceneCounters();
  form.FreeLoginBackground();
  // In the world.
  Disconnected = 0;
  InWorld = 1;
  // This tick is taken before the resets below; the start time at the end is read afresh, so it
  // does not count the time they take.
  form.SetSceneTick(Now());
  panels.ResetOfficersView();
  people.ClearTimers();
  // The server address report, then the probe.
  Send(net::MsgWorldPlayer, 1);
  Seam<TSceneConnection>().CreateServerProbe();
  player.FillPositionHistory();
  people.ClearSceneTables();
  RefreshMainScreen();
  GreetOnce();
  panels.ShowMainButtonBar();
  chat.RefreshBlockedList();
  form.StartTransition(2);
  // The house grid; the furniture drawing is made once and follows the new manager.
  homes.RenewFurnitureGrid(kHouseGridPlan);
  // The flag outlives this call, so later entries keep the first drawing. It is set after the
  // creation, so a creation that throws is tried again on the next entry.
  if (!furnitureDrawingMade_) {
    homes.CreateFurnitureDrawing(kGridPicture);
    furnitureDrawingMade_ = true;
  }
  // Needed on each entry, also when the drawing already exists: renewing the grid freed the
  // manager it pointed at before.
  homes.PointDrawingAtFurniture();
  // The city grid.
  events.SetCityFlag();
  // The building manager is renewed in the same way, so the drawing is pointed at it only
  // afterwards.
  city.RenewBuildingGrid(kCityGridPlan);
  homes.PointDrawingAtBuildings();
  // Scene-bound managers and windows.
  homes.ResetUtensils(player.Id());
  city.ResetSceneManagers();
  Seam<TSceneFightWindows>().RefreshSkillWindows();
  Seam<TSceneCrafting>().RefreshCompoundWindow();
  items.EmptyItemGrids();
  player.ClearCounters();
  Seam<TSceneMap>().ClearCabinsAndTowns();
  player.ResetLook();
  items.ShowEquipmentSlots();
  community.Refresh();
  community.Refresh();
  player.RefreshAfterEntry();
  homes.ClearPillars();
  LoadMusicTable();
  Seam<TSceneMessageBoxes>().ResetTalkBoxes();
  // Right and bottom are left and top plus 49, which gives (730, 500) to (779, 549).
  form.SetScreenRect(TRect{730, 500, 730 + 49, 500 + 49});
  Send(net::MsgItem, 66);
  homes.ClearUtensilStall();
  Seam<TSceneFightWindows>().RefreshBattleMainWindow();
  community.RefreshPagesAndOpenFriends();
  // The last scene is recorded; the player's per-scene fields are cleared around two item messages.
  player.SetLastScene(scene);
  Send(net::MsgItem, 52);
  player.ClearTradeFields();
  Send(net::MsgItem, 54);
  player.ClearSceneFields();
  Seam<TSceneShops>().ResetEightTwelveCounter();
  items.ResetSmallItemWindow();
  player.ClearStateBlock();
  people.SetCurrentScene(scene, SceneNameOf(Scenes, scene));
  player.ClearSceneByte();
  panels.HideMainButtonExtra();
  Seam<TSceneOrganisations>().ClearSceneValues();
  people.ClearSceneTable();
  homes.ClearInnFlag();
  ResetSceneBoundWindows();
  // The scene starts.
  events.FreeLeftoverCutScene();
  Seam<TSceneFight>().ResetFightManager();
  // An action still waiting from the last scene is dropped before the new one starts.
  ClearDelayedAction();
  ResetSceneWindows();
  player.ResetSceneState();
  events.PlaySceneMusic();
  player.RunEntryProcedures();
  form.SetSceneStartTime(Now());
}

// Each step has its own guard, so one failing window does not keep the later ones from being
// reset. Put a new reset in a guard of its own unless it depends on the step before it.
void TFCtrl::ResetSceneWindows() {
  TScenePanels& panels = Seam<TScenePanels>();
  Guarded("chat window", [] { Seam<TSceneChat>().RedrawChatWindow(); });
  Guarded("traffic repair", [] { Seam<TSceneCrafting>().ResetTrafficRepair(); });
  Guarded("window flag", [] { Seam<TSceneMainForm>().ClearSceneWindowFlag(); });
  Guarded("ground objects", [this] {
    // The holder is made on the first successful run and kept for later scenes. If creation
    // throws, the flag stays false and the next run tries again.
    if (groundHolderMade_) return;
    Seam<TSceneMap>().CreateSpecialFloorHolder();
    groundHolderMade_ = true;
  });
  Guarded("item mall", [] { Seam<TSceneShops>().ResetItemMall(); });
  Guarded("stall case", [] { Seam<TSceneHomes>().ClearStallCase(); });
  Guarded("sewing kit", [] { Seam<TSceneCrafting>().ClearSewingKit(); });
  Guarded("express delivery", [] { Seam<TSceneItems>().ClearExpress(); });
  // These two share a guard: if opening the friend page throws, the dungeon window is not
  // refreshed in this run.
  Guarded("community", [] {
    Seam<TSceneCommunity>().OpenFriendPage();
    Seam<TSceneDungeons>().RefreshDungeonWindow();
  });
  Guarded("still pictures", [] { Seam<TSceneEvents>().ResetStillPictures(); });
  Guarded("battle organisation", [] { Seam<TSceneFightWindows>().ResetBattleOrganisation(); });
  Guarded("timed effects", [&] { panels.ResetTimedEffectStatus(); });
  Guarded("siege play", [] { Seam<TSceneFightWindows>().ResetSiegeAutoPlay(); });
  Guarded("town record", [] { Seam<TSceneCity>().ResetTownRecord(); });
  Guarded("main button bar", [&] { panels.ResetMainButtonBar(); });
  Guarded("obtained items", [] { Seam<TSceneItems>().ResetObtainedItems(); });
  Guarded("ranking", [&] { panels.ClearRankingPages(); });
}

// Hides what RefreshMainScreen and ShowMainButtonBar put on the screen, and closes the feature
// windows. The steps are not guarded, so an exception leaves the remaining panels as they were.
void TFCtrl::HideMainPanels() {
  TScenePanels& panels = Seam<TScenePanels>();
  TSceneChat& chat = Seam<TSceneChat>();
  chat.HideInputBar();
  panels.HideTimedEffectStatus();
  panels.HideMainButtonBar();
  panels.HideFunctionButtons();
  panels.HideStatusPanel();
  panels.HideHotKeyBar();
  chat.HideChatWindow();
  panels.CloseFeatureWindows();
  TSceneNavigation& navigation = Seam<TSceneNavigation>();
  // In memory mode 2 the mini-map windows are left untouched, while the map frame is hidden in any
  // mode.
  if (Seam<TSceneMainForm>().MemoryMode() != 2) navigation.HideMiniMaps();
  navigation.HideMapFrame();
}

void TFCtrl::ClearDelayedAction() {
  platform::GetClock().Sleep(0);
  Seam<TSceneMainForm>().ClearDelayedAction();
}

}  // namespace shell
