#pragma once
// What the skill area search and the target lock read of a skill, and their
// tests of a structure or a fighter under a cell by the skill's target kind.
#include <cstdint>

#include "base/types.h"

namespace fight {

class TFightField;

struct TSkillBytes {
  uint16_t Row = 0;
  uint8_t TargetKind = 0, Kind = 0, EffectKind = 0, RangeKind = 0;
  uint16_t Motion = 0;
};

// The skill's row and bytes; all 0 without the tables or the skill.
TSkillBytes SkillBytesOf(uint16_t skillId);
// A skill for any side (target kind 2) accepts either side.
bool StructureHittable(const TFightField& f, int32_t slot, const TSkillBytes& b, TPoint cell);
bool FighterHittable(const TFightField& f, int32_t slot, const TSkillBytes& b, TPoint cell);

}  // namespace fight
