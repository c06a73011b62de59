#pragma once
// The navigation owner: the door tables and their route search, the map
// frames' state, and the seams::Navigation answers for the folders below;
// the folders above call the functions here directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/types.h"
#include "navigation/relate_tbl_mng.h"
#include "navigation/small_map.h"
#include "seams/navigation.h"

namespace base {
class ServiceSet;
}
namespace gamedb {
class TFSceneData;
}
namespace media {
class TQo_CachePicDB;
}
namespace widgets {
class TQo_GrBasic;
}
namespace world {
class TMap;
}
namespace net {
class TFConnect;
}
namespace platform {
class FileSystem;
}

namespace media {
class TFrameSteps;
}

namespace navigation {

class Tqo_MapFrame;
class TZK_WorldMapForm;
class TMagicMap;
class TGPS2Form;
class TGPSForm;
class TWaymarkForm;
class TKX_TransmiForm;
class KP_TMiniMapForm;
class KP_TMiniMapForm_World;

struct TNavigationContext {
  std::function<const gamedb::TFSceneData*()> Scenes;
  std::function<platform::FileSystem*()> Files;
  std::function<world::TMap*()> Map;
  std::function<media::TQo_CachePicDB*()> Pictures;
};

class TNavigation : public seams::Navigation {
 public:
  explicit TNavigation(TNavigationContext context);
  ~TNavigation() override;

  TRelateTblMng Relate;

  bool FindDoorRoute(uint16_t fromScene, uint16_t toScene, std::vector<DoorStep>& steps) override;
  void SetMapFrameWalkTarget(int32_t x, int32_t y) override { walkTarget_ = {x, y}; }
  TPoint MapFrameWalkTarget() override { return walkTarget_; }

  const TNavigationContext& Context() const { return context_; }

  // The world frame's small map (WorldMapFrame's TQo_SmallMap) and the
  // frame, once the window set-up has made it.
  TQo_SmallMap WorldSmallMap;
  void SetWorldFrame(Tqo_MapFrame* frame) { worldFrame_ = frame; }
  Tqo_MapFrame* WorldFrame() const { return worldFrame_; }
  bool WorldFrameVisible() const;
  void ShowWorldMapFrame() override;
  // The world frame alone made visible or not, without raising it.
  void SetWorldMapFrameVisible(bool visible);
  // The world frame (0) and the battle frame (1).
  std::optional<TRect> MapFrameBounds(int frame) override;
  void MoveMapFrame(int frame, int32_t x, int32_t y) override;

  // Tqo_MapFrame.LoadMap on the world frame: the current map's regions at
  // scale 16, the frame's size, and what the cache file kept of them.
  void LoadWorldMap();
  // TQo_SmallMap.LoadMap at the small map's scale: what was shown stored, the
  // current map's regions and buffer, the cache read; the frame size the
  // map asks for, none without a map.
  std::optional<TFrameFit> LoadWorldSmallMap();
  // Tqo_MapFrame.Clear: the cache file written, the small map emptied.
  void ClearWorldMap();
  // One build step of the shown world small map (StepSmallMaps).
  void StepWorldMap();

  // The battle frame (BattleMapFrame) and its small map.
  TQo_SmallMap BattleSmallMap;
  void SetBattleFrame(Tqo_MapFrame* frame) { battleFrame_ = frame; }
  Tqo_MapFrame* BattleFrame() const { return battleFrame_; }
  bool BattleFrameVisible() const;
  // The fight's frame pass: the battle frame loaded from the fight's battle
  // ground once per fight and shown when hidden, then stepped.
  void RefreshBattleFrame();
  // LoadBattleSceneMap / LoadBattleGround on the fight's battle ground.
  void LoadBattleMap();
  // SaveBattleCache: the battle file written, the battle side emptied.
  void StoreBattleCache();
  void LeaveBattleMapFrame() override;
  bool BattleMapFrameShown() override { return BattleFrameVisible(); }
  // Scene entry: the battle frame cleared and hidden.
  void ClearSecondMapFrame() override { LeaveBattleMapFrame(); }
  // The activity and forum buttons of the world frame.
  void FlashActivityButton() override;
  bool ActivityButtonFlashing() override;
  void FlashForumButton() override;
  // The session's news is its own: the next login flashes on what its
  // server tells.
  void StopButtonFlashes();

  // The compass map viewer (TZK_WorldMapForm).
  void SetCompassForm(TZK_WorldMapForm* form) { compass_ = form; }
  TZK_WorldMapForm* CompassForm() const { return compass_; }
  void OpenWorldMapFromItem(uint8_t bagSlot) override;
  void HideMapPositionWindows() override;
  void HideGpsWindows() override;
  void SetMagicMap(TMagicMap* form) { magicMap_ = form; }
  TMagicMap* MagicMap() const { return magicMap_; }
  void UseMagicMap(uint8_t bagSlot, uint8_t kind) override;
  void SetGpsForm(TGPSForm* form) { gps_ = form; }
  TGPSForm* GpsForm() const { return gps_; }
  void SetDestinationTab(TGPS2Form* form) { points_ = form; }
  TGPS2Form* DestinationTab() const { return points_; }
  void OpenDestinationTab() override;

  // The exit mark in a house (TWaymarkForm).
  void SetWaymark(TWaymarkForm* form) { waymark_ = form; }
  TWaymarkForm* Waymark() const { return waymark_; }
  void RefreshWaymark() override;
  void WaymarkMouseMove(uint8_t shift, int32_t x, int32_t y) override;
  void WaymarkClickAt(int32_t x, int32_t y) override;
  void PaintWaymark();

  // The vehicles' teleporter (TKX_TransmiForm).
  void SetTeleporter(TKX_TransmiForm* form) { teleporter_ = form; }
  TKX_TransmiForm* Teleporter() const { return teleporter_; }
  void OpenTransmission(uint8_t fuelIndex) override;
  uint8_t TransmissionDestination() override;
  bool TeleporterUsed() override;
  void ClearTeleporterUsed() override;
  void SetTeleporterUsed() override;
  int32_t TeleporterFuelKind() override;

  // The two older mini-map windows.
  void SetMiniMapForms(KP_TMiniMapForm* tiles, KP_TMiniMapForm_World* world) {
    tileMiniMap_ = tiles;
    worldMiniMap_ = world;
  }
  KP_TMiniMapForm* TileMiniMapForm() const { return tileMiniMap_; }
  KP_TMiniMapForm_World* WorldMiniMapForm() const { return worldMiniMap_; }
  void HideMiniMaps() override;
  void HideWorldMiniMap() override;
  // The tile-map window on a tile map, the world one in a scene of the
  // world kind; elsewhere each is left as it is.
  void HideGameMiniMaps() override;
  void ShowGameMiniMaps() override;
  // The world frame's step of the mini-map rules: hidden under the
  // character's information page, a mini-game or the stars in a scene of
  // the world mini-map's class; otherwise shown again on a tile map outside
  // fights and the books: the player's two book flags are the photo book's
  // (also its film replay) and the reading one the guide book sets.
  void MiniMapRules();

  void ShowSmallMap() override;
  void LoadSmallMap() override { LoadWorldMap(); }
  void ClearMapFrame() override { ClearWorldMap(); }
  void HideMapFrame() override;

 private:
  // The world small map's cache file, unless its regions have ready-made pictures.
  void StoreWorldCache();
  // The number the world cache file is named by: the map number, or in a
  // wide home (house modes 5 and 6) the map's first block, so that every
  // such home shares one file.
  uint32_t WorldCacheNumber() const;
  bool OnTileMap() const;
  bool InWorldKindScene() const;
  bool InWorldMiniMapClassScene() const;

  TNavigationContext context_;
  TPoint walkTarget_;
  std::set<std::string> missingMiniPics_;
  Tqo_MapFrame* worldFrame_ = nullptr;
  Tqo_MapFrame* battleFrame_ = nullptr;
  TZK_WorldMapForm* compass_ = nullptr;
  TMagicMap* magicMap_ = nullptr;
  TGPS2Form* points_ = nullptr;
  TGPSForm* gps_ = nullptr;
  TWaymarkForm* waymark_ = nullptr;
  TKX_TransmiForm* teleporter_ = nullptr;
  KP_TMiniMapForm* tileMiniMap_ = nullptr;
  KP_TMiniMapForm_World* worldMiniMap_ = nullptr;
  // The fight whose battle ground the battle frame holds.
  const void* battleFightLoaded_ = nullptr;
};

// The owner made last and still alive (the program makes one); nullptr
// while there is none.
TNavigation* Navigation();

// The door tables, read once the scene table is loaded (the main form's
// creation table, right after the scene table).
void LoadDoorTables();

// For the folders above: each asks the owner made last, and does nothing
// (answers none) while there is none.
void RefreshWaymark();
// The frame's step in a house with a free scene mode: the exit mark.
void PaintWaymark();
void WaymarkMouseMove(uint8_t shift, int32_t x, int32_t y);
void WaymarkClickAt(int32_t x, int32_t y);
void ClearMapFrame();
void ShowSmallMap();
void LoadSmallMap();
void ClearSecondMapFrame();
void HideWorldMiniMap();
void HideMiniMaps();
void HideMapFrame();
void StopMapFrameFlashes();
std::optional<TRect> MapFrameBounds(int frame);
void MoveMapFrame(int frame, int32_t x, int32_t y);
int32_t TeleporterFuelKind();
void SetTeleporterUsed();
// The frame's steps and questions (TForm1's frame).
void RefreshSmallMaps();  // also known as StepSmallMaps
bool WorldMapFrameVisible();
void HideWorldMapFrame();
// The main-screen windows' return (16.103's mode 1): the world frame shown
// when hidden, while a map or the player exists.
void ShowWorldMapFrame();
// The story boxes' hide and return: the world frame, never the battle's.
void SetWorldMapFrameVisible(bool visible);
void RefreshMapFrames();
bool BattleMapFrameVisible();
// The window set-up's makers of WorldMapFrame and BattleMapFrame; nullptr
// without an owner.
widgets::TQo_GrBasic* MakeWorldMapFrame();
widgets::TQo_GrBasic* MakeBattleMapFrame();
widgets::TQo_GrBasic* MakeCompassMapForm();
widgets::TQo_GrBasic* MakeMagicMap();
widgets::TQo_GrBasic* MakeGpsForm();
widgets::TQo_GrBasic* MakeDestinationTab();
widgets::TQo_GrBasic* MakeWaymarkForm();
widgets::TQo_GrBasic* MakeTeleporterForm();
widgets::TQo_GrBasic* MakeGlobeForm();
widgets::TQo_GrBasic* MakeNpcMarkForm();
widgets::TQo_GrBasic* MakeTownPadForm();
widgets::TQo_GrBasic* MakeTileMiniMapForm();
widgets::TQo_GrBasic* MakeWorldMiniMapForm();

TNavigation& InstallNavigationSeams(base::ServiceSet& seams, net::TFConnect& connect, TNavigationContext context);

// The frame steps and answers this folder does.
void AddNavigationFrameSteps(media::TFrameSteps& steps);

}  // namespace navigation
