#pragma once
// The skill windows of the fight subsystem as lower folders reach them: the
// player's skill memory as the server reports it, and the memory change the
// 5/18 sender puts on the wire.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/service.h"
#include "net/messages/player_state_messages.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class FightSkills {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~FightSkills() = default;
  // TWy_SkillRecordForm.RevPlayerMemory: the five ids of a 5/11 of kind 1.
  virtual void RevPlayerMemory(const std::array<uint16_t, 5>& /*skills*/) {}
  // The change the skill memory is sending (codes 1..3); code 0 when the
  // 5/18 being sent is none of its own.
  virtual net::SkillMemoryChange PreparedMemoryChange() { return {}; }
  // The skill pop-up of a hovered skill-tree button (View false) or tree-view
  // icon (View true): the lines of the tree record its Tag names, beside it.
  virtual void ShowTreeSkillInfo(widgets::TQo_GrBasic& /*icon*/, bool /*view*/) {}
};

using FightSkillSeams = base::ServiceList<FightSkills>;

}  // namespace seams
