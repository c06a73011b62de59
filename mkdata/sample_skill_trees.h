#pragma once
// The fire skill tree of the sample data: its nineteen skills in Data\Skill.Dat
// (the chains 13103 -> 13104 -> 13105 and the five like it, and 13708 on the
// second page), and the pictures of the learning window, the tree view and
// the study windows, in the general archive.
#include <cstdint>
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kFireTreeFirst = 13103, kFireTreeSecond = 13104, kFireTreeThird = 13105;
inline constexpr uint8_t kFireTreeMaxLevel = 10;
// The learned-skill key (family) of 13103; the others follow in the tree's order.
inline constexpr uint16_t kFireTreeFirstFamily = 31;

std::vector<testkit::TableRow> SkillTreeSkillRows();
std::vector<testkit::ArchiveMember> SkillTreePictures();

}  // namespace mkdata
