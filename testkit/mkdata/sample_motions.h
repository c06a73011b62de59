#pragma once
// The sample skills' motions: Data\SkillData.MBTM with the basic attack's
// motion (a run up, three steps, one burst light, one sound, camera mode 0),
// the light's frames (pic\images_a02.Bmg) and its sound (Sound\SEB0042.WAV).
#include <cstdint>
#include <filesystem>

#include "testkit/motion_pack_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kBasicAttackSkill = 10001;
inline constexpr uint16_t kBasicAttackMotion = 1001;
inline constexpr int32_t kStrikeLight = 4501;  // frames "S450101".."S450104"
inline constexpr uint16_t kStrikeSound = 10042;  // Sound\SEB0042.WAV

// The skill table's row of the basic attack, naming its motion.
testkit::TableRow BasicAttackSkill();
testkit::MotionDesc BasicAttackMotion();
int WriteSampleMotions(const std::filesystem::path& dataDir);

}  // namespace mkdata
