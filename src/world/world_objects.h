#pragma once
// The world's long-lived objects the main form makes: the map, the door
// lights and the teleport holder. The map is made by its creation row and
// renewed by the logout reset; until then there is none.
#include <memory>
#include <string>

#include "world/doors.h"
#include "world/map_object.h"
#include "world/swm_data.h"
#include "world/teleport_holder.h"

namespace platform {
class Surface;
}

namespace world {

class TWorld {
 public:
  explicit TWorld(const platform::Surface& surface) : surface_(surface) {}

  // The creation rows "TMap" and "TNB_Door".
  void CreateMap(std::string basePath, const TMapResources& resources);
  void CreateDoors(media::TQo_CachePicDB* pictures) { doors_ = std::make_unique<TNB_Door>(pictures); }
  // The creation row "TSwmData": the table, filled from the element pack.
  void CreateElements(const platform::FileSystem* files, const media::TNB_WmgData* pack,
                      media::TQo_CachePicDB* pictures);
  // The logout reset's share: the map is freed and a fresh one made.
  void RenewMap();
  void Free();

  TMap* Map() { return map_.get(); }
  TNB_Door* Doors() { return doors_.get(); }
  TSwmData* Elements() { return elements_.get(); }
  TQD_Twinkle& Twinkle() { return twinkle_; }

  // Frame steps.
  void DrawBackground();
  void DrawDoors();
  void MapScroll();
  // Keys of the main form, every one of them.
  void KeyDown(uint16_t key);
  void KeyUp(uint16_t key);

 private:
  const platform::Surface& surface_;
  std::string basePath_;
  TMapResources resources_;
  std::unique_ptr<TMap> map_;
  std::unique_ptr<TNB_Door> doors_;
  std::unique_ptr<TSwmData> elements_;
  TQD_Twinkle twinkle_;
};

}  // namespace world
