#pragma once
// The NPCs a script holds still while they speak, with the action row each
// had, so that they can be given back.
#include <array>
#include <cstdint>

namespace events {

inline constexpr int kHeldSlots = 10;  // 1..10, slot 0 spare

struct THeldSlot {
  uint16_t Npc = 0;  // map NPC index; 0 free
  uint8_t ActionRow = 0;
};

class THeldNpcs {
 public:
  std::array<THeldSlot, kHeldSlots + 1> HeldNpcs{};

  // The slot holding the NPC; FindHeld(0) the first free slot; 0 none.
  int FindHeld(uint16_t npc) const;
  // 0 when the NPC is already held, else the first free slot (0 when full).
  int SlotForHold(uint16_t npc) const;
  // Also known as ForgetHeld: every slot cleared, the NPCs untouched.
  void ForgetHeld() { HeldNpcs.fill({}); }
};

}  // namespace events
