// 5/18: the skill memory's own codes go out typed from the change it
// decided; the automatic-play codes stand alone after the sub-code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"

namespace net {
namespace {

class Queue final : public OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

TEST(SkillMemorySender, TheMemorysCodesAreTypedAndTheAutoPlayCodesStandAlone) {
  TFConnect connect;
  Queue queue;
  connect.SetOutgoingSink(&queue);
  SetFConnect(&connect);
  // ServerChosen outlives the test, so its old value is kept here and put back at the end.
  const bool chosen = ServerChosen;
  ServerChosen = true;
  struct Case {
    SkillMemoryChange Change;
    std::string Body;
  };
  // The third field goes low byte first: 10001 is 0x2711 and is sent as 0x11, 0x27, 0, 0. Only
  // code 3 carries the last two fields, 2 in one byte and 9 in four; codes 1 and 2 leave them at
  // 0, so the decoded change still equals the one sent.
  const std::vector<Case> cases = {
      {{1, 3, 0x01020304, 0, 0}, std::string{5, 18, 1, 3, 4, 3, 2, 1}},
      {{2, 5, 10001, 0, 0}, std::string{5, 18, 2, 5, 0x11, 0x27, 0, 0}},
      {{3, 1, 7, 2, 9}, std::string{5, 18, 3, 1, 7, 0, 0, 0, 2, 9, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SendSkillMemoryChange(c.Change);
    ASSERT_EQ(queue.Bodies.size(), 1u);
    EXPECT_EQ(queue.Bodies[0], c.Body) << int(c.Change.Code);
    EXPECT_EQ(SkillMemoryChange::Decode(BodyReader(c.Body)), c.Change);
    queue.Bodies.clear();
  }
  SendAutoPlayState(4);
  const std::vector<std::string> code{std::string{5, 18, 4}};
  EXPECT_EQ(queue.Bodies, code);
  ServerChosen = chosen;
  // connect is a local, so the global pointer must be reset before it goes out of scope.
  SetFConnect(nullptr);
}

}  // namespace
}  // namespace net
