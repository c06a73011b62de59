#pragma once
// The sample skills' motions: Data\SkillData.MBTM with the basic attack's
// motion (a run up, three steps, one burst light, one sound, camera mode 0),
// the light's frames (pic\images_a02.Bmg) and its sound (Sound\SEB0042.WAV).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/motion_pack_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kBasicAttackSkill = 10001;
inline constexpr uint16_t kBasicAttackMotion = 1001;
inline constexpr int32_t kStrikeLight = 4501;    // frames "S450101".."S450104"
inline constexpr uint16_t kStrikeSound = 10042;  // Sound\SEB0042.WAV

// The skill table's row of the basic attack, naming its motion.
testkit::TableRow BasicAttackSkill();
testkit::MotionDesc BasicAttackMotion();

// A damage skill whose motion strikes three times, its numbers 33, 33 and 34
// percent of the damage, spread sideways ("Icon_sk<kTripleStrikeIcon>s").
// The healing skill the demo role has learned: kind 6, used on a person
// outside fights from the skill window ("Icon_sk<kHealIcon>s").
inline constexpr uint16_t kHealSkill = 10201;
inline constexpr uint16_t kHealFamily = 21;
inline constexpr uint16_t kHealIcon = 2;
inline constexpr uint16_t kHealCost = 6;
testkit::TableRow HealSkill();
inline constexpr uint16_t kTripleStrikeSkill = 10101;
inline constexpr uint16_t kTripleStrikeMotion = 1101;
inline constexpr uint16_t kTripleStrikeIcon = 1;
inline constexpr uint8_t kTripleStrikePercents[] = {33, 33, 34};
testkit::TableRow TripleStrikeSkill();
// Its motion also carries the cut-in light "S60000" from its first step:
// the panels hide while the role rushes across over the banner.
inline constexpr int32_t kCutInLight = 60000;
inline constexpr int32_t kCutInFrameMs = 60;
inline constexpr uint8_t kCutInFrames = 12;
testkit::MotionDesc TripleStrikeMotion();
// The demo's counter round: the role stands in the counter stance (status
// kind 103) and a monster that strikes it plays the counter motion, a recoil
// of 40 px; monster 1 carries the poison mist's status (kind 5) and the
// role's poison strike, of the same status, shows it again at its hit.
inline constexpr uint16_t kPoisonStrikeSkill = 10102, kCounterStanceSkill = 10103, kPoisonMistSkill = 10104;
inline constexpr uint8_t kCounterStanceKind = 103, kPoisonKind = 5;
inline constexpr uint16_t kCounterMotion = 60011;
std::vector<testkit::TableRow> CounterRoundSkills();
testkit::MotionDesc CounterMotion();
// The kill flash of a monster ("S10557", "S10130": 10 frames; the mark
// "S10136": 13 frames) and its sound, Sound\Seb0052.wav.
inline constexpr int32_t kKillFlashFrames = 10, kKillMarkFrames = 13;
int WriteSampleMotions(const std::filesystem::path& dataDir);

}  // namespace mkdata
