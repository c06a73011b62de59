#pragma once
// The persons' received bodies the wire test plays and the dispatcher corpus
// saves: emotions for the local player (1001), a table player (5000) and
// nobody, the fight emotion, and event-NPC poses (a row with frames, one
// without, a slot outside 1..100).
#include <string>
#include <vector>

#include "wire_body.h"

namespace shell {

inline constexpr uint32_t kBodiesLocalId = 1001, kBodiesOtherId = 5000;
inline constexpr uint16_t kBodiesNpcSlot = 2;
inline constexpr uint8_t kBodiesPoseRow = 26;

inline std::vector<std::string> PersonBodies() {
  return {
      Wire(32, 1).U32(kBodiesLocalId).U8(105).Body(),
      Wire(32, 1).U32(kBodiesOtherId).U8(7).Body(),
      Wire(32, 1).U32(4242).U8(9).Body(),
      Wire(11, 6).U32(kBodiesOtherId).Body(),
      Wire(11, 6).U32(kBodiesLocalId).Body(),
      Wire(22, 9).U16(kBodiesNpcSlot).U8(30).U8(0).Body(),
      Wire(22, 9).U16(kBodiesNpcSlot).U8(kBodiesPoseRow).U8(255).Body(),
      Wire(22, 9).U16(101).U8(kBodiesPoseRow).U8(0).Body(),
  };
}

}  // namespace shell
