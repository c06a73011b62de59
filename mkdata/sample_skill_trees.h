#pragma once
// The fire skill tree of the sample data: its nineteen skills in Data\Skill.Dat
// (the chains 13103 -> 13104 -> 13105 and the five like it, and 13708 on the
// second page), and the pictures of the learning window, the tree view and
// the study windows, in the general archive.
#include <array>
#include <cstdint>
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

// The fire tree's skills in the order of its records in the client's tree
// table (records 1..19), each with the skill before it in its chain (0: none).
struct FireTreeSkill {
  uint16_t Id = 0, Prereq = 0;
};
inline constexpr std::array<FireTreeSkill, 19> kFireTreeSkills{{
    {13103, 0},     {13104, 13103}, {13105, 13104}, {13400, 0},     {13401, 13400}, {13402, 13401}, {13500, 0},
    {13501, 13500}, {13502, 13501}, {13506, 0},     {13507, 13506}, {13508, 13507}, {13600, 0},     {13601, 13600},
    {13602, 13601}, {13509, 0},     {13510, 13509}, {13511, 13510}, {13708, 0},
}};
inline constexpr uint16_t kFireTreeFirst = 13103, kFireTreeSecond = 13104, kFireTreeThird = 13105;
inline constexpr uint8_t kFireTreeMaxLevel = 10;
// The learned-skill key (family) of 13103; the others follow in the tree's order.
inline constexpr uint16_t kFireTreeFirstFamily = 31;

std::vector<testkit::TableRow> SkillTreeSkillRows();
std::vector<testkit::ArchiveMember> SkillTreePictures();

}  // namespace mkdata
