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
#include "seams/navigation.h"

namespace base {
class ServiceSet;
}
namespace gamedb {
class TFSceneData;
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
  std::function<const platform::FileSystem*()> Files;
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

TNavigation& InstallNavigationSeams(base::ServiceSet& seams, net::TFConnect& connect, TNavigationContext context);

}  // namespace navigation
