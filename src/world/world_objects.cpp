/*
 * Owns the map, the doors, the element table and the teleport holder, and passes calls on to them.
 * The first three exist only after their Create call and until Free, so the forwarding methods
 * test the map first and do nothing or return a zero or false value without it. A file-level
 * pointer to the latest world lets code without a TWorld at hand reach it.
 */
#include "world/world_objects.h"

namespace world {

namespace {

TWorld* current = nullptr;

}  // namespace

TWorld::TWorld(const platform::Surface& surface) : surface_(surface) { current = this; }

TWorld::~TWorld() {
  // A newer world may have taken over the pointer; destroying an older one must not clear it.
  if (current == this) current = nullptr;
}

TWorld* CurrentWorld() { return current; }

std::string SceneMapPath(int32_t mapNumber) { return "data\\" + std::to_string(mapNumber) + ".Map"; }

TPoint CurrentViewOrigin() { return current ? current->ViewOrigin() : TPoint{}; }

void TWorld::CreateMap(std::string basePath, const TMapResources& resources) {
  // Path and resources are kept as members because RenewMap builds the next map from them.
  basePath_ = std::move(basePath);
  resources_ = resources;
  map_ = std::make_unique<TMap>(surface_, basePath_, resources_);
}

void TWorld::CreateElements(const platform::FileSystem* files, const media::TNB_WmgData* pack,
                            media::TQo_CachePicDB* pictures) {
  elements_ = std::make_unique<TSwmData>();
  elements_->LoadAll(files, pack, pictures);
}

void TWorld::RenewMap() {
  // Renewing only replaces an existing map; before CreateMap or after Free it creates none.
  if (!map_) return;
  // The old map is destroyed before the new one is constructed, so the two never exist side by
  // side.
  map_.reset();
  map_ = std::make_unique<TMap>(surface_, basePath_, resources_);
}

void TWorld::Free() {
  map_.reset();
  doors_.reset();
  elements_.reset();
}

void TWorld::DrawBackground() {
  if (map_) map_->DrawBackground();
}

bool TWorld::DrawBackground(uint32_t over) {
  if (!map_) return false;
  map_->DrawBackground(over);
  return true;
}

void TWorld::DrawDoors() {
  // The doors are ticked against the map, so both must exist.
  if (map_ && doors_) doors_->Tick(*map_);
}

void TWorld::MapScroll() {
  if (map_) map_->ScrollTick();
}

void TWorld::KeyDown(uint16_t key) {
  if (map_) map_->ScrollKeyDown(key);
}

void TWorld::KeyUp(uint16_t key) {
  if (map_) map_->ScrollKeyUp(key);
}

void TWorld::CenterView(int32_t x, int32_t y) {
  if (map_) map_->CenterView(x, y);
}

void TWorld::LoadMap(const std::string& path) {
  if (map_) map_->LoadMap(path);
}

void TWorld::FreeMapPictures() {
  if (!map_) return;
  map_->FreeObjectPictures(true);
  map_->FreeTilePictures();
}

bool TWorld::MapMissing(const std::string& path) const { return map_ && map_->MapMissing(path); }

void TWorld::SetViewOrigin(int32_t x, int32_t y) {
  if (map_) map_->SetViewOrigin(x, y);
}

TPoint TWorld::ViewOrigin() const { return map_ ? TPoint{map_->ViewX, map_->ViewY} : TPoint{}; }

int32_t TWorld::MapWidth() const { return map_ ? map_->Width : 0; }

int32_t TWorld::MapHeight() const { return map_ ? map_->Height : 0; }

bool TWorld::BackgroundCovers(int32_t w, int32_t h) const { return map_ && map_->BackgroundCovers(w, h); }

uint8_t TWorld::GridAt(int32_t x, int32_t y) const { return map_ ? map_->GridAt(x, y) : 0; }

uint8_t TWorld::WalkCellAt(int32_t i, int32_t j) const {
  // Index 0 is refused because cells count from 1. Negative i is ruled out before the cast to
  // size_t, which would turn it into a huge index; the upper limit of i is the grid's real size,
  // that of j is kGridCells, itself still valid.
  if (!map_ || i < 1 || j < 1 || j > kGridCells || static_cast<size_t>(i) >= map_->Grid.size()) return 0;
  return map_->Grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

TPoint TWorld::GridOrigin() const { return map_ ? TPoint{map_->OffsetX, map_->OffsetY} : TPoint{}; }

void TWorld::DrawDeveloperOverlays() {
  if (map_) map_->DrawDeveloperOverlays();
}

void TWorld::ToggleDebugOverlay() {
  // Flips the lowest bit, so a second press restores the former state.
  if (map_) map_->DebugOverlay ^= 1;
}

void TWorld::SetDebugTint(uint8_t red, uint8_t green, uint8_t blue) {
  if (map_) map_->DebugTint = {red, green, blue};
}

}  // namespace world
