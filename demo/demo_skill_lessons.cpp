/*
 * Both learning requests end in the same lesson: each handler reduces its message to a place in
 * the fire tree, then Lesson checks the level and prerequisite held in the shared role, raises the
 * level there and returns the body that tells it. An empty list of bodies is the refusal.
 */
#include "demo/demo_skill_lessons.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "mkdata/sample_skill_trees.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_state_messages.h"

namespace testkit {

namespace {

constexpr uint8_t kSkillLevelAttribute = 110;
constexpr uint8_t kPlayerLearns = 1;

std::optional<std::size_t> FireTreePlaceOf(uint16_t skillId) {
  for (std::size_t i = 0; i < mkdata::kFireTreeSkills.size(); ++i)
    if (mkdata::kFireTreeSkills[i].Id == skillId) return i;
  return std::nullopt;
}

// The learned-skill key of the skill at that place of the tree.
uint16_t KeyOf(std::size_t place) { return static_cast<uint16_t>(mkdata::kFireTreeFirstFamily + place); }

uint8_t LevelOf(const DemoRole& role, std::size_t place) {
  const auto it = role.SkillLevels.find(KeyOf(place));
  // A skill missing from the map counts as level 0, and looking it up adds no entry.
  return it == role.SkillLevels.end() ? 0 : it->second;
}

std::vector<std::string> Lesson(DemoRole& role, std::optional<std::size_t> place) {
  if (!place) return {};
  const mkdata::FireTreeSkill& skill = mkdata::kFireTreeSkills[*place];
  const uint8_t level = LevelOf(role, *place);
  if (level >= mkdata::kFireTreeMaxLevel) return {};
  // Prereq 0 means no condition. An id that isn't in the tree blocks the lesson, just as an
  // unfinished skill does.
  if (skill.Prereq != 0) {
    const std::optional<std::size_t> before = FireTreePlaceOf(skill.Prereq);
    if (!before || LevelOf(role, *before) < mkdata::kFireTreeMaxLevel) return {};
  }
  const uint8_t raised = static_cast<uint8_t>(level + 1);
  role.SkillLevels[KeyOf(*place)] = raised;
  net::AttributeValue told;
  told.Code = kSkillLevelAttribute;
  // The new level itself goes out, not the step: a skill at 2 is told as 3.
  told.Value = raised;
  told.Extra = skill.Id;
  return {told.Encode()};
}

}  // namespace

LoopbackScript& AnswerSkillLessons(LoopbackScript& script, DemoRoleMemory role) {
  script.AnswerWith(BodyPattern(net::MsgItem, 139).U8(2, kPlayerLearns).Size(5), [role](const std::string& body) {
    const uint16_t record = net::SkillLearnRequest::Decode(net::BodyReader(body)).Index;
    // Records count from 1, so record 1 is place 0. Zero must stop here, since record - 1 would
    // turn into a huge index.
    if (record == 0 || record > mkdata::kFireTreeSkills.size()) return std::vector<std::string>{};
    return Lesson(*role, record - 1);
  });
  script.AnswerWith(BodyPattern(net::MsgItem, 146).U8(2, kPlayerLearns).Size(7), [role](const std::string& body) {
    return Lesson(*role, FireTreePlaceOf(net::SkillStudyRequest::Decode(net::BodyReader(body)).SkillId));
  });
  return script;
}

}  // namespace testkit
