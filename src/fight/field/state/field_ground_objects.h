#pragma once
// The fight scene's own ground objects: placed from the scene's chip list on
// the battle ground's map, the same objects kept while the map stays.
#include <array>
#include <cstdint>
#include <memory>

#include "fight/grid/field_slots.h"

namespace world {
class TGroundObj;
class TMap;
}  // namespace world
namespace gamedb {
struct rFightSceInfo;
}

namespace fight {

struct TFieldGroundObjects {
  TFieldGroundObjects();
  ~TFieldGroundObjects();
  TFieldGroundObjects(const TFieldGroundObjects&) = delete;
  TFieldGroundObjects& operator=(const TFieldGroundObjects&) = delete;

  // The scene's objects 1..ChipCount (at most 50) made on the map; a new map
  // takes new ones.
  void LoadSceneChips(const gamedb::rFightSceInfo& scene, world::TMap& map);

  uint16_t ChipCount = 0;
  std::array<std::unique_ptr<world::TGroundObj>, kGroundObjectSlots> GroundObjects;
  // The map the objects were made on.
  const world::TMap* GroundObjectsMap = nullptr;
};

}  // namespace fight
