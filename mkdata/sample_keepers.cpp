/*
 * Builds the NPC and event records of a scene; AddStandingKeeper joins the other three functions,
 * so that the NPC lists the event added with it.
 */
#include "sample_keepers.h"

#include <string>
#include <utility>

namespace mkdata {

testkit::EveNpc SceneNpc(uint16_t index, uint16_t npcId, TPoint at, std::vector<uint8_t> events, uint8_t facing) {
  testkit::EveNpc npc;
  npc.Index = index;
  npc.NpcId = npcId;
  npc.Head.Name = "npc" + std::to_string(index);
  npc.Head.X = at.X;
  npc.Head.Y = at.Y;
  npc.Head.Events = std::move(events);
  npc.Facing = facing;
  return npc;
}

testkit::EveEvent SceneEvent(uint16_t index, uint8_t flags) {
  testkit::EveEvent event;
  event.Index = index;
  event.EveFlags = flags;
  event.Name = "event" + std::to_string(index);
  return event;
}

void KeepToSpot(testkit::EveNpc& npc, TPoint at) {
  npc.MoveKind = 2;
  npc.Mode = 2;
  // The same spot twice, so the walk between the points goes nowhere.
  npc.Points = {{at.X, at.Y, 60000}, {at.X, at.Y, 60000}};
}

void AddStandingKeeper(testkit::EveMember& scene, uint16_t index, uint16_t npcId, TPoint at) {
  // The event list holds bytes, so index must stay within 255 to match its event.
  testkit::EveNpc npc = SceneNpc(index, npcId, at, {static_cast<uint8_t>(index)}, 4);
  KeepToSpot(npc, at);
  scene.Npcs.push_back(std::move(npc));
  scene.Events.push_back(SceneEvent(index, 1));
}

}  // namespace mkdata
