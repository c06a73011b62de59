#pragma once
// The player state records the wire test plays and the dispatcher corpus
// saves: the demo role's status, players shown in an NPC's figure and back,
// a level-up, others' levels, flags and careers, the chat ban and the
// recovery line; and their hostile forms (a status cut in its head, before
// its tail, with a skill index past 500 or a count past the body; record
// lists with a partial record; a chat ban without its channel byte).
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_status_messages.h"
#include "wire_body.h"

namespace shell {

inline constexpr uint32_t kStateLocalId = 1001, kStateOtherId = 5000;

inline std::vector<std::string> StateBodies() {
  return {
      testkit::DemoOwnStatus().Encode(),
      net::NpcFigures{{{kStateOtherId, 20159}, {kStateLocalId, 0}}}.Encode(),
      Wire(5, 10).U32(kStateOtherId).Body(),
      Wire(5, 18).U32(kStateOtherId).U8(31).Body(),
      net::PlayerFlags{19, {{kStateOtherId, 1}, {4242, 1}}}.Encode(),
      net::PlayerFlags{20, {{kStateLocalId, 1}}}.Encode(),
      Wire(5, 23).U32(kStateOtherId).U8(3).Body(),
      net::ChatBan{1, 5, 30}.Encode(),
      net::RecoveryReport{kStateOtherId, kStateLocalId, 40, 0}.Encode(),
      net::NpcFigures{{{kStateOtherId, 0}}}.Encode(),
  };
}

inline std::vector<std::string> StateHostileBodies() {
  const std::string status = testkit::DemoOwnStatus().Encode();
  net::OwnStatus badSkill = testkit::DemoOwnStatus();
  badSkill.Skills[0].Index = 900;
  net::OwnStatus overCount = testkit::DemoOwnStatus();
  overCount.SkillCount = 60000;
  return {
      status.substr(0, 40),
      status.substr(0, status.size() - 7),
      badSkill.Encode(),
      overCount.Encode(),
      net::NpcFigures{{{kStateOtherId, 20159}}}.Encode() + "\x01\x02",
      net::PlayerFlags{19, {{kStateOtherId, 1}}}.Encode() + "\x01",
      Wire(16, 7).U8(1).Body(),
  };
}

}  // namespace shell
