/*
 * Stops NPCs for a script and gives them back, using a small slot table that remembers who is
 * held. An NPC number of 0 marks a free slot, so one search finds either a held NPC or a free
 * place.
 */
#include "events/scripts/held_npcs.h"

#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "events/event_manage.h"

namespace events {

int THeldNpcs::FindHeld(uint16_t npc) const {
  for (int i = 1; i <= kHeldSlots; ++i)
    if (HeldNpcs[static_cast<size_t>(i)].Npc == npc) return i;
  return 0;
}

int THeldNpcs::SlotForHold(uint16_t npc) const {
  if (npc == 0 || FindHeld(npc) != 0) return 0;
  return FindHeld(0);
}

namespace {

// The NPC goes back to its own movement, turned to where it was heading.
void LetGo(actors::TMapNpc& npc) {
  npc.SetTalking(false);
  npc.SetHold(false);
  npc.FaceTarget();
}

}  // namespace

void TEventManage::HoldNpc(uint16_t npc) {
  if (npc < 1 || npc > kRoleSlots) return;
  actors::TMapNpc* n = MapNpcs[npc].get();
  const int slot = Held.SlotForHold(npc);
  if (!n || slot == 0) return;
  // The action row is read before the talking and hold calls, so the slot keeps the row the NPC
  // had until now.
  Held.HeldNpcs[static_cast<size_t>(slot)] = {npc, static_cast<uint8_t>(n->ActionRow)};
  n->SetTalking(true);
  n->SetHold(true);
}

bool TEventManage::ReleaseHeldNpc(uint16_t npc) {
  // Zero is ruled out first because FindHeld(0) would return a free slot, not a held NPC.
  const int slot = npc == 0 ? 0 : Held.FindHeld(npc);
  if (slot == 0) return false;
  if (npc <= kRoleSlots)
    if (actors::TMapNpc* n = MapNpcs[npc].get()) LetGo(*n);
  Held.HeldNpcs[static_cast<size_t>(slot)] = {};
  return true;
}

void TEventManage::ReleaseAllHeld() {
  for (int i = 1; i <= kHeldSlots; ++i) {
    // The slots stay filled after this loop; ForgetHeld is what empties them.
    const THeldSlot& held = Held.HeldNpcs[static_cast<size_t>(i)];
    if (held.Npc < 1 || held.Npc > kRoleSlots) continue;
    actors::TMapNpc* n = MapNpcs[held.Npc].get();
    if (!n) continue;
    n->ActionRow = held.ActionRow;
    LetGo(*n);
  }
}

}  // namespace events
