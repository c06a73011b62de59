// 5/18: the skill memory's own codes go out typed from the change it
// prepared; any other 5/18 keeps its prepared text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/player_state_messages.h"
#include "net/protocol.h"
#include "seams/fight.h"
#include "seams/fight_skills.h"

namespace net {
namespace {

class Queue final : public OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

struct Memory final : seams::FightSkills {
  SkillMemoryChange Change;
  SkillMemoryChange PreparedMemoryChange() override { return Change; }
};
struct Windows final : seams::Fight {
  std::string SkillRecordText() override { return std::string{4, 1}; }
};

TEST(SkillMemorySender, TheMemorysCodesAreTypedAndOtherCodesKeepTheirText) {
  TFConnect connect;
  Queue queue;
  connect.SetOutgoingSink(&queue);
  const bool chosen = ServerChosen;
  ServerChosen = true;
  RegisterPlayerStateMessages(connect);
  Memory memory;
  Windows windows;
  base::ScopedService<seams::FightSkills> memoryScope(memory);
  base::ScopedService<seams::Fight> windowsScope(windows);
  struct Case {
    SkillMemoryChange Change;
    std::string Body;
  };
  const std::vector<Case> cases = {
      {{1, 3, 0x01020304, 0, 0}, std::string{5, 18, 1, 3, 4, 3, 2, 1}},
      {{2, 5, 10001, 0, 0}, std::string{5, 18, 2, 5, 0x11, 0x27, 0, 0}},
      {{3, 1, 7, 2, 9}, std::string{5, 18, 3, 1, 7, 0, 0, 0, 2, 9, 0, 0, 0}},
      {{}, std::string{5, 18, 4, 1}},
  };
  for (const Case& c : cases) {
    memory.Change = c.Change;
    connect.SendMsg(MsgPlayerState, 18, 0);
    ASSERT_EQ(queue.Bodies.size(), 1u);
    EXPECT_EQ(queue.Bodies[0], c.Body) << int(c.Change.Code);
    queue.Bodies.clear();
  }
  ServerChosen = chosen;
}

}  // namespace
}  // namespace net
