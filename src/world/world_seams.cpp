#include "world/world_seams.h"

#include "seams/world.h"
#include "world/world_objects.h"

namespace world {

namespace {

class TWorldSeam final : public seams::World {
 public:
  explicit TWorldSeam(TWorld& world) : world_(world) {}

  bool MapExists() override { return world_.Map() != nullptr; }
  void CenterView(int32_t x, int32_t y) override {
    if (TMap* map = world_.Map()) map->CenterView(x, y);
  }
  void LoadMap(const std::string& path) override {
    if (TMap* map = world_.Map()) map->LoadMap(path);
  }
  void SetViewOrigin(int32_t x, int32_t y) override {
    if (TMap* map = world_.Map()) map->SetViewOrigin(x, y);
  }
  void RenewMap() override { world_.RenewMap(); }
  void DrawBackground() override { world_.DrawBackground(); }
  bool BackgroundCoversScreen(int32_t w, int32_t h) override {
    return world_.Map() && world_.Map()->BackgroundCovers(w, h);
  }
  void DrawDoors() override { world_.DrawDoors(); }
  void ScrollTick() override { world_.MapScroll(); }
  void ScrollKeyDown(uint16_t key) override { world_.KeyDown(key); }
  void ScrollKeyUp(uint16_t key) override { world_.KeyUp(key); }
  void DrawDeveloperOverlays() override {
    if (TMap* map = world_.Map()) map->DrawDeveloperOverlays();
  }
  void ToggleDebugOverlay() override {
    if (TMap* map = world_.Map()) map->DebugOverlay ^= 1;
  }
  bool TeleportPanelGo(const std::string& scene, const std::string& x, const std::string& y) override {
    return world_.Twinkle().PanelGo(scene, x, y);
  }
  uint8_t WalkGridAt(int32_t x, int32_t y) override { return world_.Map() ? world_.Map()->GridAt(x, y) : 0; }
  uint8_t WalkCellAt(int32_t i, int32_t j) override {
    const TMap* map = world_.Map();
    if (!map || i < 1 || j < 1 || j > kGridCells || static_cast<size_t>(i) >= map->Grid.size()) return 0;
    return map->Grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
  }
  TPoint GridOrigin() override {
    return world_.Map() ? TPoint{world_.Map()->OffsetX, world_.Map()->OffsetY} : TPoint{};
  }
  int32_t MapWidth() override { return world_.Map() ? world_.Map()->Width : 0; }
  int32_t MapHeight() override { return world_.Map() ? world_.Map()->Height : 0; }
  TPoint ViewOrigin() override { return world_.Map() ? TPoint{world_.Map()->ViewX, world_.Map()->ViewY} : TPoint{}; }
  void SetDebugTint(uint8_t red, uint8_t green, uint8_t blue) override {
    if (TMap* map = world_.Map()) map->DebugTint = {red, green, blue};
  }

 private:
  TWorld& world_;
};

}  // namespace

void InstallWorldSeams(base::ServiceSet& set, TWorld& world) {
  set.Own<seams::World>(std::make_unique<TWorldSeam>(world));
}

}  // namespace world
