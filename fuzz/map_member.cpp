// Map members from untrusted bytes: the load ends at the first fault, the walk
// grid keeps its bounds and every cell holds a value the grid can hold.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/devices/surface.h"
#include "world/map_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Surface surface(800, 600);
  world::TMap map(surface, "", {});
  map.LoadMember(std::vector<uint8_t>(data, data + size), size % 2 ? "10101" : "58001", true);
  if (map.Columns > world::kGridCells || map.CellsPerColumn > world::kGridCells) std::abort();
  if (map.BackgroundCount > world::kMaxBackgrounds || map.ObjectCount > world::kMaxGroundObjects) std::abort();
  if (map.TileRows > world::kMaxTileSide || map.TileColumns > world::kMaxTileSide) std::abort();
  if (map.MapName.size() > 9) std::abort();
  for (int32_t x = -40; x <= 18040; x += 997) {
    for (int32_t y = -40; y <= 18040; y += 1009) (void)map.GridAt(x, y);
  }
  map.CenterView(static_cast<int32_t>(size), static_cast<int32_t>(size) * 3);
  return 0;
}
