/*
 * Sends NPCs along routes stored in their roles and notices when they arrive. StartScriptWalk puts
 * the NPC on or towards the first route point and takes a walk slot, NextWalkPoint hands out the
 * following points, and FinishWalks frees the slots of NPCs that stand on their last point. Route
 * points are relative to the map origin, which is added each time a point is used. WalkActive
 * stays set until FinishWalks finds no used slot left.
 */
#include "events/scripts/npc_walks.h"

#include <algorithm>
#include <cstring>

#include "actors/persons/map_npc.h"
#include "events/event_manage.h"
#include "events/package/event_objects.h"
#include "gamedb/rules/rule_predicates.h"
#include "platform/system/log.h"
#include "world/world_objects.h"

namespace events {

namespace {

// Reads four bytes, lowest first, as a signed number: F6 FF FF FF gives -10. The caller must keep
// at + 3 inside the route's bytes.
int32_t NpcWalksI32At(const std::array<uint8_t, kRouteBytes>& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(bytes[at + k]) << (8 * k);
  return static_cast<int32_t>(v);
}

// Route points are kept from the map origin, as the roles' home points are.
TPoint NpcWalksMapOrigin() {
  const world::TWorld* w = world::CurrentWorld();
  const world::TMap* map = w ? w->Map() : nullptr;
  return map ? TPoint{map->OffsetX, map->OffsetY} : TPoint{};
}

// Works out at 0.2 px per ms, or 200 px per second.
constexpr double kScriptWalkSpeed = 10.0 / 8.0 * 0.16;  // px per ms

}  // namespace

// Does not look for an earlier slot of the same NPC; if there are two, FindWalk returns the lower
// one.
int TNpcWalks::AddWalk(uint16_t npc, uint8_t speed, uint8_t mode, int32_t route) {
  for (int i = 1; i <= kWalkSlots; ++i) {
    TWalkSlot& slot = Walks[static_cast<size_t>(i)];
    if (slot.Npc != 0) continue;
    slot = {npc, speed, route, mode, 1};
    WalkCount = static_cast<uint8_t>(std::min(WalkCount + 1, kWalkSlots));
    return i;
  }
  return 0;
}

int TNpcWalks::FindWalk(uint16_t npc) const {
  if (npc == 0) return 0;
  int passed = 0;
  // The scan can stop early because WalkCount tells how many used slots exist. With slots 2 and 5
  // in use, it ends after slot 5.
  for (int i = 1; i <= kWalkSlots && passed < WalkCount; ++i) {
    const TWalkSlot& slot = Walks[static_cast<size_t>(i)];
    if (slot.Npc == 0) continue;
    if (slot.Npc == npc) return i;
    ++passed;
  }
  return 0;
}

void TNpcWalks::ReleaseWalk(int slot) {
  // An empty slot is refused so that a second release does not lower WalkCount again.
  if (slot < 1 || slot > kWalkSlots || Walks[static_cast<size_t>(slot)].Npc == 0) return;
  Walks[static_cast<size_t>(slot)] = {};
  if (WalkCount > 0) --WalkCount;
}

void TNpcWalks::ClearWalks() {
  WalkActive = 0;
  WalkCount = 0;
  Walks.fill({});
}

TRoutePoints ReadRoute(const TRole& role, int32_t route) {
  TRoutePoints out;
  if (route < 1 || route > kRouteSlots) return out;
  const auto& bytes = role.Routes[static_cast<size_t>(route)];
  if (bytes[1] == 0) return out;
  // A stored count of 0 becomes 1 and one above 10 becomes 10. Point 1 starts at byte 12, and
  // point 10 ends at byte 91, the last of the route.
  out.Count = std::clamp<int>(bytes[3], 1, kWalkSlots);
  for (int k = 1; k <= out.Count; ++k)
    out.Points[static_cast<size_t>(k)] = {NpcWalksI32At(bytes, static_cast<size_t>(4 + 8 * k)),
                                          NpcWalksI32At(bytes, static_cast<size_t>(8 + 8 * k))};
  return out;
}

void TEventManage::StartScriptWalk(uint16_t npc, uint8_t type, int32_t route) {
  // Set before the checks, so the script's step counts as done even when no walk starts.
  StepDone = 1;
  if (npc < 1 || npc > kRoleSlots) {
    platform::LogWarning("error: script walk of NPC " + std::to_string(npc) + ": index out of range");
    return;
  }
  const TRole* role = Tables.Roles[npc].get();
  actors::TMapNpc* n = MapNpcs[npc].get();
  if (!role || !n) return;
  const TRoutePoints points = ReadRoute(*role, route);
  if (points.Count == 0 || type < 1 || type > 3) return;
  const TPoint origin = NpcWalksMapOrigin();
  const TPoint start{points.Points[1].X + origin.X, points.Points[1].Y + origin.Y};
  if (type == 2) {
    // The cell is cleared while the NPC still has its old position and marked again after the
    // move, so the mark follows the NPC. Map and target positions are set alike, leaving it
    // nowhere to walk yet.
    n->ClearCell();
    n->MapX = n->TargetX = start.X;
    n->MapY = n->TargetY = start.Y;
    Walks.WalkActive = 1;
    Walks.AddWalk(npc, role->Speed, type, route);
    n->MarkCell();
    return;
  }
  n->TargetX = start.X;
  n->TargetY = start.Y;
  n->ActionRow = n->FacingTo(n->MapX, n->MapY, start.X, start.Y);
  n->Standing = 0;
  Walks.WalkActive = 1;
  Walks.AddWalk(npc, role->Speed, type, route);
  n->Speed = kScriptWalkSpeed;
  n->SetHold(false);
  n->ClearCell();
}

// Moves the slot on by one point and returns that point in map pixels. With three points the calls
// give points 2 and 3, then nothing, and Point stays at 3.
std::optional<TPoint> TEventManage::NextWalkPoint(int slot) {
  if (slot < 1 || slot > kWalkSlots) return std::nullopt;
  TWalkSlot& walk = Walks.Walks[static_cast<size_t>(slot)];
  if (walk.Npc < 1 || walk.Npc > kRoleSlots || !Tables.Roles[walk.Npc]) return std::nullopt;
  const TRoutePoints points = ReadRoute(*Tables.Roles[walk.Npc], walk.Route);
  if (walk.Point >= points.Count) return std::nullopt;
  ++walk.Point;
  const TPoint origin = NpcWalksMapOrigin();
  const TPoint p = points.Points[walk.Point];
  return TPoint{p.X + origin.X, p.Y + origin.Y};
}

bool TEventManage::FinishWalks() {
  const TPoint origin = NpcWalksMapOrigin();
  for (int i = 1; i <= kWalkSlots; ++i) {
    const TWalkSlot walk = Walks.Walks[static_cast<size_t>(i)];
    if (walk.Npc == 0) continue;
    const TRole* role = walk.Npc <= kRoleSlots ? Tables.Roles[walk.Npc].get() : nullptr;
    actors::TMapNpc* n = walk.Npc <= kRoleSlots ? MapNpcs[walk.Npc].get() : nullptr;
    const TRoutePoints points = role ? ReadRoute(*role, walk.Route) : TRoutePoints{};
    // A walk whose NPC or route is gone can never end on its own.
    if (!n || points.Count == 0) {
      Walks.ReleaseWalk(i);
      continue;
    }
    const TPoint last = points.Points[static_cast<size_t>(points.Count)];
    // Arrival is an exact match with the last point, whatever Point says. A one-point route
    // started with type 2 is therefore finished at the next call.
    if (n->MapX != last.X + origin.X || n->MapY != last.Y + origin.Y) continue;
    // The script's walking speed is replaced by the default speed scaled with the role's own speed
    // byte, kept in the slot.
    n->Speed = gamedb::ScaleByEighths(walk.Speed, actors::kDefaultSpeed);
    if (walk.Mode == 3) n->SetTimedHidden(actors::kForeverMs);
    Walks.ReleaseWalk(i);
  }
  if (Walks.WalkCount == 0) Walks.ClearWalks();
  return Walks.WalkActive != 0;
}

}  // namespace events
