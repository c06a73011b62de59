#pragma once
// What the automatic commands of own fighters keep on the fight field.
#include <array>
#include <cstdint>

namespace fight {

struct TAutoCommand {
  // Each role's place 0..4 in its conditional-action cycle and whether the
  // place moved on this command phase; role 0 the player, 1..10 partner rows.
  // They start at 0 with the fight.
  std::array<uint8_t, 11> ProcPositions{}, ProcAdvanced{};
};

}  // namespace fight
