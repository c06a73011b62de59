#pragma once
// The skill windows of the fight subsystem as lower folders reach them: the
// player's skill memory as the server reports it.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class FightSkills {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~FightSkills() = default;
  // TWy_SkillRecordForm.RevPlayerMemory: the five ids of a 5/11 of kind 1.
  virtual void RevPlayerMemory(const std::array<uint16_t, 5>& /*skills*/) {}
};

using FightSkillSeams = base::ServiceList<FightSkills>;

}  // namespace seams
