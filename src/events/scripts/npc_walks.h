#pragma once
// The ten walk slots of the NPCs a script sends along a route of their role.
#include <array>
#include <cstdint>
#include <optional>

#include "base/types.h"

namespace events {

struct TRole;

inline constexpr int kWalkSlots = 10;  // 1..10, slot 0 spare

struct TWalkSlot {
  uint16_t Npc = 0;   // map NPC / role index; 0 free
  uint8_t Speed = 0;  // the role's speed byte, given back at the end
  int32_t Route = 0;
  uint8_t Mode = 0;   // the step's type: 1 walk there, 2 start on the route, 3 walk and withdraw
  uint8_t Point = 0;  // the route point headed for, from 1
};

class TNpcWalks {
 public:
  std::array<TWalkSlot, kWalkSlots + 1> Walks{};
  uint8_t WalkCount = 0;
  uint8_t WalkActive = 0;

  // The first free slot with Point 1; 0 when all ten are used.
  int AddWalk(uint16_t npc, uint8_t speed, uint8_t mode, int32_t route);
  // The first slot holding the NPC; the scan stops once WalkCount used slots
  // have been passed. 0 when none.
  int FindWalk(uint16_t npc) const;
  void ReleaseWalk(int slot);
  void ClearWalks();
};

// A route of a role as the walks read it (92 bytes: byte 1 in use, byte 3 the
// point count, point k at bytes 4 + 8k and 8 + 8k). Count 0 when the route
// number is outside 1..10 or not in use; the count is held to 1..10.
struct TRoutePoints {
  int Count = 0;
  std::array<TPoint, kWalkSlots + 1> Points{};  // 1..Count, map pixels
};
TRoutePoints ReadRoute(const TRole& role, int32_t route);

}  // namespace events
