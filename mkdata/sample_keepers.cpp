#include "sample_keepers.h"

#include <string>

namespace mkdata {

void AddStandingKeeper(testkit::EveMember& scene, uint16_t index, uint16_t npcId, TPoint at) {
  testkit::EveNpc npc;
  npc.Index = index;
  npc.NpcId = npcId;
  npc.Head.Name = "npc" + std::to_string(index);
  npc.Head.X = at.X;
  npc.Head.Y = at.Y;
  npc.Head.Events = {static_cast<uint8_t>(index)};
  npc.Facing = 4;
  npc.MoveKind = 2;
  npc.Mode = 2;
  npc.Points = {{at.X, at.Y, 60000}, {at.X, at.Y, 60000}};
  scene.Npcs.push_back(npc);
  testkit::EveEvent event;
  event.Index = index;
  event.EveFlags = 1;  // a click
  event.Name = "event" + std::to_string(index);
  scene.Events.push_back(event);
}

}  // namespace mkdata
