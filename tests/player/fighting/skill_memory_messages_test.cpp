// 5/11: a list of kind 1 reaches the skill memory seam with its five ids
// (a cut id reads 0); other kinds are not the memory's.
#include "player/fighting/skill_memory_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/service.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "seams/fight_skills.h"

namespace player {
namespace {

struct Memory final : seams::FightSkills {
  void RevPlayerMemory(const std::array<uint16_t, 5>& skills) override { Lists.push_back(skills); }
  std::vector<std::array<uint16_t, 5>> Lists;
};

TEST(SkillMemoryMessages, OnlyAListOfKindOneReachesTheMemory) {
  net::TFConnect connect;
  RegisterSkillMemoryMessages(connect);
  Memory memory;
  base::ScopedService<seams::FightSkills> scope(memory);
  const std::string whole = net::PlayerSkillMemory{1, {10001, 20101, 0, 20103, 65535}}.Encode();
  struct Case {
    std::string Body;
    std::vector<std::array<uint16_t, 5>> Lists;
  };
  const std::vector<Case> cases = {
      {whole, {{10001, 20101, 0, 20103, 65535}}},
      {whole.substr(0, 8), {{10001, 20101, 0, 0, 0}}},
      {net::PlayerSkillMemory{2, {1, 2, 3, 4, 5}}.Encode(), {}},
  };
  for (const Case& c : cases) {
    memory.Lists.clear();
    EXPECT_TRUE(connect.DispatchMsg(c.Body));
    EXPECT_EQ(memory.Lists, c.Lists) << c.Body.size();
  }
}

}  // namespace
}  // namespace player
