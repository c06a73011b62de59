#include "world/world_objects.h"

namespace world {

void TWorld::CreateMap(std::string basePath, const TMapResources& resources) {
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
  if (!map_) return;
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

void TWorld::DrawDoors() {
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

}  // namespace world
