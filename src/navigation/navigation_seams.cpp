#include "navigation/navigation_seams.h"

#include <memory>
#include <utility>

#include "base/service.h"
#include "gamedb/scene_table.h"
#include "platform/files.h"

namespace navigation {

namespace {

TNavigation* current = nullptr;

}  // namespace

TNavigation::TNavigation(TNavigationContext context)
    : Relate([this](uint16_t scene) -> int32_t {
        const gamedb::TFSceneData* scenes = context_.Scenes ? context_.Scenes() : nullptr;
        return scenes ? scenes->IndexOf(scene) : 0;
      }),
      context_(std::move(context)) {
  current = this;
}

TNavigation::~TNavigation() {
  if (current == this) current = nullptr;
}

TNavigation* Navigation() { return current; }

bool TNavigation::FindDoorRoute(uint16_t fromScene, uint16_t toScene, std::vector<DoorStep>& steps) {
  steps.clear();
  if (!Relate.FindRoute(fromScene, toScene)) return false;
  for (int32_t k = 1; k <= Relate.RouteLength; ++k) {
    const RecSceneDoor& door = Relate.Route(k);
    steps.push_back({door.FromScene, door.DoorX, door.DoorY});
  }
  return true;
}

void LoadDoorTables() {
  TNavigation* owner = Navigation();
  if (!owner) return;
  const platform::FileSystem* files = owner->Context().Files ? owner->Context().Files() : nullptr;
  if (files) owner->Relate.LoadTables(*files);
}

void RefreshWaymark() {
  if (TNavigation* n = Navigation()) n->RefreshWaymark();
}
void WaymarkMouseMove(uint8_t shift, int32_t x, int32_t y) {
  if (TNavigation* n = Navigation()) n->WaymarkMouseMove(shift, x, y);
}
void WaymarkClickAt(int32_t x, int32_t y) {
  if (TNavigation* n = Navigation()) n->WaymarkClickAt(x, y);
}
void ClearMapFrame() {
  if (TNavigation* n = Navigation()) n->ClearMapFrame();
}
void ShowSmallMap() {
  if (TNavigation* n = Navigation()) n->ShowSmallMap();
}
void LoadSmallMap() {
  if (TNavigation* n = Navigation()) n->LoadSmallMap();
}
void ClearSecondMapFrame() {
  if (TNavigation* n = Navigation()) n->ClearSecondMapFrame();
}
void HideWorldMiniMap() {
  if (TNavigation* n = Navigation()) n->HideWorldMiniMap();
}
void HideMiniMaps() {
  if (TNavigation* n = Navigation()) n->HideMiniMaps();
}
void HideMapFrame() {
  if (TNavigation* n = Navigation()) n->HideMapFrame();
}
std::optional<TRect> MapFrameBounds(int frame) {
  TNavigation* n = Navigation();
  return n ? n->MapFrameBounds(frame) : std::nullopt;
}
void MoveMapFrame(int frame, int32_t x, int32_t y) {
  if (TNavigation* n = Navigation()) n->MoveMapFrame(frame, x, y);
}
int32_t TeleporterFuelKind() {
  TNavigation* n = Navigation();
  return n ? n->TeleporterFuelKind() : 0;
}
void SetTeleporterUsed() {
  if (TNavigation* n = Navigation()) n->SetTeleporterUsed();
}

TNavigation& InstallNavigationSeams(base::ServiceSet& seams, net::TFConnect& /*connect*/, TNavigationContext context) {
  return seams.Own<seams::Navigation>(std::make_unique<TNavigation>(std::move(context)));
}

}  // namespace navigation
