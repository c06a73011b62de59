#pragma once
// What scene entry needs of the subsystems it resets, one seam per neighbour,
// in the order scene entry first calls them. Each answers "none" and does
// nothing until its subsystem is built and installs itself with
// net::SetService; tests install recording fakes. Texts are Big5.
#include <cstdint>
#include <string>

#include "base/types.h"
#include "shell/scene_entry.h"

namespace shell {

// The main form: its sound, the login music and background, its tick values,
// the small-map check box, the screen transition and the delayed action.
class TSceneMainForm {
 public:
  virtual ~TSceneMainForm() = default;
  virtual bool SoundOn() { return false; }
  virtual void SetSystemVolume(uint8_t /*mode*/) {}
  virtual bool LoginMusicPlayerEnabled() { return false; }
  virtual void StopLoginMusicPlayer() {}
  virtual void DisableLoginMusicPlayer() {}
  virtual void StopLoginMusicStream() {}
  // The slot the character selection chose.
  virtual int32_t ChosenSlot() { return 0; }
  // Three scene-bound counters kept by other subsystems.
  virtual void ClearSceneCounters() {}
  // Frees the login background when it exists.
  virtual void FreeLoginBackground() {}
  virtual void SetSceneTick(uint32_t /*tick*/) {}
  virtual bool SmallMapChecked() { return false; }
  virtual void StartTransition(uint8_t /*kind*/) {}
  virtual void SetScreenRect(const TRect& /*rect*/) {}
  // DelayedAction and DelayedActionTime.
  virtual void ClearDelayedAction() {}
  virtual uint8_t MemoryMode() { return 0; }
  // The flag of one scene-bound window that the scene windows' reset clears.
  virtual void ClearSceneWindowFlag() {}
  // The process-wide start time of the scene, in milliseconds.
  virtual void SetSceneStartTime(uint32_t /*tick*/) {}
};

// The event manager, its cut-scenes and still pictures.
class TSceneEvents {
 public:
  virtual ~TSceneEvents() = default;
  // The seven indicator flags and the scene-ready flag.
  virtual void ClearIndicators() {}
  virtual void EnterScene() {}
  // The script text and its counter.
  virtual void ClearScript() {}
  virtual void SetScene(int32_t /*scene*/, const std::string& /*name*/) {}
  virtual void SetCityFlag() {}
  virtual void FreeLeftoverCutScene() {}
  virtual void ResetStillPictures() {}
  virtual void PlaySceneMusic() {}
};

// City building and siege war.
class TSceneCity {
 public:
  virtual ~TSceneCity() = default;
  virtual void ResetStrategicMap() {}
  // Frees the player's building manager and makes a new one from the plan.
  virtual void RenewBuildingGrid(const TFurnitureGridPlan& /*plan*/) {}
  // World village, structures, roads and air routes.
  virtual void ResetSceneManagers() {}
  virtual void ResetTownRecord() {}
  virtual void ResetTownTactic() {}
};

// Items and equipment.
class TSceneItems {
 public:
  virtual ~TSceneItems() = default;
  virtual void MarkEquipmentRefresh() {}
  // The grids of the equipment window, the garage and the small item window.
  virtual void EmptyItemGrids() {}
  // The 50 slots of the equipment window become visible.
  virtual void ShowEquipmentSlots() {}
  virtual void ResetSmallItemWindow() {}
  virtual void ClearExpress() {}
  virtual void ResetObtainedItems() {}
};

// Missions and dungeons.
class TSceneDungeons {
 public:
  virtual ~TSceneDungeons() = default;
  virtual bool IsDungeonScene(int32_t /*scene*/) { return false; }
  // The registered id of the scene's dungeon kind.
  virtual int32_t DungeonIdOfScene(int32_t scene) { return scene; }
  virtual void RefreshCreationWindow() {}
  virtual void RefreshDungeonWindow() {}
};

// The world map.
class TSceneMap {
 public:
  virtual ~TSceneMap() = default;
  virtual void LoadMap(const std::string& /*path*/) {}
  virtual void SetViewOrigin(int32_t /*x*/, int32_t /*y*/) {}
  virtual void ClearCabinsAndTowns() {}
  virtual void CreateSpecialFloorHolder() {}
};

// Mini-map and navigation.
class TSceneNavigation {
 public:
  virtual ~TSceneNavigation() = default;
  // Shown, then hidden.
  virtual void RefreshWaymark() {}
  virtual void ClearMapFrame() {}
  // Loads the map into the small-map frame and shows it.
  virtual void ShowSmallMap() {}
  // Clears and hides the second map frame.
  virtual void ClearSecondMapFrame() {}
  // When it exists.
  virtual void HideWorldMiniMap() {}
  // The two mini-map windows.
  virtual void HideMiniMaps() {}
  // When it is visible.
  virtual void HideMapFrame() {}
};

// Main screen panels and menus.
class TScenePanels {
 public:
  virtual ~TScenePanels() = default;
  // Gives the settings window the chosen slot; it reads its "[System]" section again.
  virtual void ReloadSystemSettings(int32_t /*slot*/) {}
  virtual void ResetOfficersView() {}
  virtual void RefreshStatusPanel() {}
  virtual void RefreshTimedEffectStatus() {}
  virtual void RefreshHotKeyBar() {}
  // Shows the main button bar and arranges the function buttons for no selected player.
  virtual void ShowMainButtonBar() {}
  virtual void HideMainButtonExtra() {}
  virtual void ResetMethodButtons() {}
  virtual void ResetTimedEffectStatus() {}
  // Mode 0.
  virtual void ResetMainButtonBar() {}
  virtual void ClearRankingPages() {}
  virtual void HideTimedEffectStatus() {}
  virtual void HideMainButtonBar() {}
  virtual void HideFunctionButtons() {}
  virtual void HideStatusPanel() {}
  virtual void HideHotKeyBar() {}
  virtual void CloseFeatureWindows() {}
};

// Chat and message boards (the chat lines themselves go through net::ChatService).
class TSceneChat {
 public:
  virtual ~TSceneChat() = default;
  // The chat window reads its "[Talk]" section again.
  virtual void ReloadTalkSettings() {}
  virtual void RefreshInputBar() {}
  // The chat window, the detached chat window and its input bar.
  virtual void RefreshChatWindows() {}
  virtual void RefreshBlockedList() {}
  virtual void ResetOrganisationNotice() {}
  // Marks the chat window for a redraw and refreshes it.
  virtual void RedrawChatWindow() {}
  virtual void HideInputBar() {}
  virtual void HideChatWindow() {}
};

// The people manager.
class TScenePeople {
 public:
  virtual ~TScenePeople() = default;
  // Its 50 timers.
  virtual void ClearTimers() {}
  // The two per-scene tables of 625 and 75 bytes.
  virtual void ClearSceneTables() {}
  virtual void SetCurrentScene(int32_t /*scene*/, const std::string& /*name*/) {}
  // The 262-byte scene table.
  virtual void ClearSceneTable() {}
};

// The local player.
class TScenePlayer {
 public:
  virtual ~TScenePlayer() = default;
  virtual uint32_t Id() { return 0; }
  virtual int32_t SceneNumber() { return 0; }
  // The 11 entries of the position history take the current position.
  virtual void FillPositionHistory() {}
  // Set by the connect answer; ConnectServerText is that answer's server text.
  virtual bool WelcomeMarkSet() { return false; }
  virtual std::string ConnectServerText() { return ""; }
  virtual void ClearWelcomeMark() {}
  // Two counters.
  virtual void ClearCounters() {}
  // Four bytes cleared, the 45-byte look block set to 4.
  virtual void ResetLook() {}
  // The two refresh procedures.
  virtual void RefreshAfterEntry() {}
  virtual void SetLastScene(int32_t /*scene*/) {}
  // Between the two leaving messages: three fields.
  virtual void ClearTradeFields() {}
  // The further per-scene fields and flags.
  virtual void ClearSceneFields() {}
  // 40 bytes of state and one more byte.
  virtual void ClearStateBlock() {}
  virtual void ClearSceneByte() {}
  virtual void ResetParkingLot() {}
  virtual void ResetSceneState() {}
  // The two procedures after the scene music.
  virtual void RunEntryProcedures() {}
};

// The game connection's neighbours in the protocol subsystem.
class TSceneConnection {
 public:
  virtual ~TSceneConnection() = default;
  virtual void CreateServerProbe() {}
};

// Homes, furniture and inns.
class TSceneHomes {
 public:
  virtual ~TSceneHomes() = default;
  // Frees the player's furniture manager and makes a new one from the plan.
  virtual void RenewFurnitureGrid(const TFurnitureGridPlan& /*plan*/) {}
  virtual void CreateFurnitureDrawing(const std::string& /*gridPicture*/) {}
  virtual void PointDrawingAtFurniture() {}
  virtual void PointDrawingAtBuildings() {}
  // Then the owner is the player.
  virtual void ResetUtensils(uint32_t /*ownerId*/) {}
  virtual void ClearPillars() {}
  virtual void ClearUtensilStall() {}
  virtual void ClearInnFlag() {}
  virtual void ClearStallCase() {}
};

// Fight windows, skills and auto-play.
class TSceneFightWindows {
 public:
  virtual ~TSceneFightWindows() = default;
  // The battle skill and skill windows.
  virtual void RefreshSkillWindows() {}
  virtual void RefreshBattleMainWindow() {}
  // Reloaded for this character.
  virtual void ReloadAutoPlaySettings() {}
  virtual void ResetBattleOrganisation() {}
  virtual void ResetSiegeAutoPlay() {}
};

// Item use and crafting.
class TSceneCrafting {
 public:
  virtual ~TSceneCrafting() = default;
  virtual void RefreshCompoundWindow() {}
  virtual void ResetForage() {}
  virtual void ResetTrafficRepair() {}
  virtual void ClearSewingKit() {}
};

// Friends, mail, team and marriage.
class TSceneCommunity {
 public:
  virtual ~TSceneCommunity() = default;
  virtual void Refresh() {}
  virtual void RefreshPagesAndOpenFriends() {}
  virtual void ResetFurnitureMailBoxes() {}
  // Opens the friend page and sets its page flag.
  virtual void OpenFriendPage() {}
};

// The message boxes of the widget framework.
class TSceneMessageBoxes {
 public:
  virtual ~TSceneMessageBoxes() = default;
  // The two talk boxes.
  virtual void ResetTalkBoxes() {}
};

// Shops, money and storage.
class TSceneShops {
 public:
  virtual ~TSceneShops() = default;
  virtual void ResetEightTwelveCounter() {}
  // The item mall and its cart flag.
  virtual void ResetItemMall() {}
};

// Organisations and armies.
class TSceneOrganisations {
 public:
  virtual ~TSceneOrganisations() = default;
  virtual void ClearSceneValues() {}
};

// The fight field and fight control.
class TSceneFight {
 public:
  virtual ~TSceneFight() = default;
  virtual void ResetFightManager() {}
};

}  // namespace shell
