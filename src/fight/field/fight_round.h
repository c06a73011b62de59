#pragma once
// What the round's playback keeps on the fight field: the result tables the
// round's totals go to, the summoned and special fighters, and the flash.
#include <array>
#include <cstdint>

#include "fight/grid/field_slots.h"

namespace fight {

struct TRoundPlayback {
  // Two per-slot tables of the round's totals (shown HP and SP).
  std::array<std::array<uint16_t, kFighterSlots>, 2> ResultTables{};
  uint16_t SummonSkill = 0;
  uint32_t SummonedId = 0;
  uint8_t SummonedSlot = 0;
  uint8_t SpecialSlotCount = 0;
  std::array<uint8_t, 6> SpecialSlots{};  // 1..5
  std::array<uint8_t, 5> BlinkCounters{};
  uint8_t Paused = 0;
  uint8_t FlashOn = 0;       // also known as FlashActive and FadeActive
  uint8_t FlashLevel = 255;  // 255: no flash; also known as FadeAlpha
  uint8_t StageMotionB = 0;
  uint8_t OtherFormSeen = 0;

  void ClearResultTables();
};

}  // namespace fight
