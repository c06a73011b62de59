#pragma once
// What the target pick keeps on the fight field.
#include <cstdint>

namespace fight {

struct TTargetPick {
  // Set at creation when the player's fight option byte is at least 1.
  uint8_t EntryFlag = 0;
  // A tutorial fight's enemy was attacked.
  uint8_t EnemyAttacked = 0;

  void ClearEntryFlag() { EntryFlag = 0; }
};

}  // namespace fight
