#pragma once
// What the structures standing on the battle grid keep on the fight field:
// the map of the cells they cover and the treads met.
#include <cstdint>

#include "fight/grid/battle_grid.h"
#include "fight/grid/field_search.h"

namespace fight {

struct TStructureGrid {
  TGridMap<uint8_t> StructureMap{};
  TTreadList TreadList;
};

}  // namespace fight
