#pragma once
// The structures standing on the fight field: their slots 1..StructureCount
// as the server listed them, and whether the map of the cells they cover
// has been built since.
#include <array>
#include <cstdint>
#include <memory>

#include "fight/grid/field_slots.h"

namespace media {
class TExplodeLight;
}
namespace world {
class TSetSceElement;
}

namespace fight {

struct TFieldStructureSlots {
  TFieldStructureSlots();
  ~TFieldStructureSlots();
  TFieldStructureSlots(const TFieldStructureSlots&) = delete;
  TFieldStructureSlots& operator=(const TFieldStructureSlots&) = delete;

  world::TSetSceElement* Structure(int32_t slot) const;  // nullptr outside 1..200
  bool IsTreadStructure(int32_t slot) const;             // building kind 117 or unit 23036
  void UpdateStructureValue(int32_t slot, uint32_t id, int32_t value);
  bool StructureHasElement(int32_t slot, int32_t elementNumber) const;
  // The structure's name is the decimal text of the id.
  static bool NameIs(const world::TSetSceElement& s, uint32_t id);

  uint16_t StructureCount = 0;
  std::array<std::unique_ptr<world::TSetSceElement>, kStructureSlots> Structures;
  // Each structure's explosion, made when it first explodes.
  std::array<std::unique_ptr<media::TExplodeLight>, kStructureSlots> Explosions;
  uint8_t StructureMapBuilt = 0;
};

}  // namespace fight
