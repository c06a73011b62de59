#pragma once
// The navigation owner: the door tables and their route search, the map
// frames' state, and the seams::Navigation answers for the folders below;
// the folders above call the functions here directly.
#include <cstdint>
#include <functional>
#include <optional>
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
namespace world {
class TMap;
}
namespace net {
class TFConnect;
}
namespace platform {
class FileSystem;
}

namespace navigation {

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

  // The world frame's small map (WorldMapFrame's TQo_SmallMap), the frame's
  // size and whether it shows.
  TQo_SmallMap WorldSmallMap;
  int32_t WorldFrameW = 200, WorldFrameH = 200;
  bool WorldFrameShown = false;

  // Tqo_MapFrame.LoadMap on the world frame: the current map's regions, the
  // frame's size, and what the cache file kept of them.
  void LoadWorldMap();
  // Tqo_MapFrame.Clear: the cache file written, the small map emptied.
  void ClearWorldMap();
  // One build step of the shown world small map (StepSmallMaps).
  void StepWorldMap();

  void ShowSmallMap() override;
  void LoadSmallMap() override { LoadWorldMap(); }
  void ClearMapFrame() override { ClearWorldMap(); }
  void HideMapFrame() override { WorldFrameShown = false; }

 private:
  TNavigationContext context_;
  TPoint walkTarget_;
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
void WaymarkMouseMove(uint8_t shift, int32_t x, int32_t y);
void WaymarkClickAt(int32_t x, int32_t y);
void ClearMapFrame();
void ShowSmallMap();
void LoadSmallMap();
void ClearSecondMapFrame();
void HideWorldMiniMap();
void HideMiniMaps();
void HideMapFrame();
std::optional<TRect> MapFrameBounds(int frame);
void MoveMapFrame(int frame, int32_t x, int32_t y);
int32_t TeleporterFuelKind();
void SetTeleporterUsed();
// The frame's steps and questions (TForm1's frame).
void RefreshSmallMaps();  // also known as StepSmallMaps
bool WorldMapFrameVisible();
void HideWorldMapFrame();

TNavigation& InstallNavigationSeams(base::ServiceSet& seams, net::TFConnect& connect, TNavigationContext context);

}  // namespace navigation
