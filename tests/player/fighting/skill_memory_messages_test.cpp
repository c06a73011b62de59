// 5/11: a list of kind 1 reaches the skill memory seam with its five ids
// (a cut id reads 0); kind 2 is the server's answer to a skill set, shown as
// a notice; other kinds are not the memory's.
#include "player/fighting/skill_memory_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "seams/fight_skills.h"
#include "testkit/notice_boxes.h"

namespace player {
namespace {

// Feeds raw 5/11 bodies to a TFConnect that has the skill memory handlers registered and checks
// whether each ends as a list in the memory or as a notice. Memory is installed as the FightSkills
// service and logs the lists it is given, while a NoticeBoxes hook logs each text with its
// duration. Both recorders are in place before the first dispatch, and the log being compared is
// emptied before each body, so an expectation covers one message.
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
  // Eight bytes hold 5, 11 and the kind, two whole ids and one byte of the third, so the cut list
  // keeps 10001 and 20101 and the rest read 0.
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

TEST(SkillMemoryMessages, TheAnswerToASkillSetIsANotice) {
  net::TFConnect connect;
  RegisterSkillMemoryMessages(connect);
  Memory memory;
  base::ScopedService<seams::FightSkills> scope(memory);
  std::vector<std::string> shown;
  testkit::NoticeBoxes boxes(
      [&](const std::string& big5, int32_t ms) { shown.push_back(big5 + "/" + std::to_string(ms)); }, {});
  struct Case {
    std::string Body;
    std::vector<std::string> Shown;
  };
  // Answers 1 and 2 each have their own text, shown for 2000 ms. Answer 3 and a body with no
  // answer byte show nothing, yet all four bodies count as handled.
  const std::vector<Case> cases = {
      {std::string{5, 11, 2, 1}, {base::Big5Text("已設定該技能") + "/2000"}},
      {std::string{5, 11, 2, 2}, {base::Big5Text("請選擇玩家所擁有的技能") + "/2000"}},
      {std::string{5, 11, 2, 3}, {}},
      {std::string{5, 11, 2}, {}},
  };
  for (const Case& c : cases) {
    shown.clear();
    EXPECT_TRUE(connect.DispatchMsg(c.Body));
    EXPECT_EQ(shown, c.Shown) << c.Body.size();
    EXPECT_TRUE(memory.Lists.empty());
  }
}

}  // namespace
}  // namespace player
