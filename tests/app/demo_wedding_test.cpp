// The demo's matchmaker heard without a network: a single role's click
// brings the second player's proposal, whose yes is the wedding; a married
// role, a no, an answer without a proposal and a click elsewhere bring none.
#include "demo/demo_wedding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "demo/demo_letters.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_wedding.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "testkit/bytes.h"

namespace {

using testkit::Bytes;
using testkit::kDemoSecondPlayerId;

constexpr uint32_t kOwnId = 1001;

class DemoWeddingTest : public ::testing::Test {
 protected:
  // The member initializers have run by the time this body does, so the matchmaker gets a ready
  // role and whereabouts. Tests later change both through these same pointers.
  DemoWeddingTest() {
    where_->Scene = mkdata::kFirstSceneId;
    testkit::AnswerMatchmaker(script_, role_, where_, kOwnId);
  }
  // An empty mismatch means the pattern fits. Each fitting rule runs in script order and its
  // bodies are joined into one list; a rule without a Make function adds nothing here.
  std::vector<std::string> Say(const std::string& body) {
    std::vector<std::string> said;
    for (const testkit::LoopbackScript::Rule& rule : script_.Rules()) {
      if (!rule.Pattern.Mismatch(body).empty()) continue;
      if (rule.Make)
        for (std::string& b : rule.Make(body)) said.push_back(std::move(b));
    }
    return said;
  }
  std::vector<std::string> Click() {
    // The slot goes out low byte first.
    return Say(Bytes({net::MsgEvent, 1, mkdata::kMatchmakerSlot & 0xFF, mkdata::kMatchmakerSlot >> 8}));
  }
  std::vector<std::string> Answer(uint8_t answer) {
    return Say(net::ProposalAnswer{net::MsgMarriage, 3, kDemoSecondPlayerId, answer}.Encode());
  }
  // Reduces each body to its second byte, the sub-code, so a whole reply compares as one list.
  // Bodies need at least two bytes.
  static std::vector<uint8_t> Subs(const std::vector<std::string>& bodies) {
    std::vector<uint8_t> subs;
    for (const std::string& b : bodies) {
      EXPECT_EQ(uint8_t(b[0]), net::MsgMarriage);
      subs.push_back(uint8_t(b[1]));
    }
    return subs;
  }

  testkit::LoopbackScript script_;
  testkit::DemoRoleMemory role_ = testkit::NewDemoRoleMemory();
  std::shared_ptr<testkit::DemoWhereabouts> where_ = std::make_shared<testkit::DemoWhereabouts>();
};

TEST_F(DemoWeddingTest, TheProposalsYesIsTheWeddingAndTheRoleStaysMarried) {
  const std::vector<std::string> proposal = Click();
  ASSERT_EQ(proposal.size(), 1u);
  const net::Proposal asked = net::Proposal::Decode(net::BodyReader(proposal[0]));
  EXPECT_EQ(Subs(proposal), std::vector<uint8_t>{7});
  EXPECT_EQ(asked.ProposerId, kDemoSecondPlayerId);
  EXPECT_EQ(asked.Figure, mkdata::kMatchmakerSlot) << "the matchmaker speaks the question";

  const std::vector<std::string> wedding = Answer(1);
  EXPECT_EQ(Subs(wedding), (std::vector<uint8_t>{15, 14, 1, 11, 3, 16}));
  // The reads of bodies 1, 2 and 5 below rely on this count, so a shorter reply must end the test
  // here.
  ASSERT_EQ(wedding.size(), 6u);
  const net::MarriageResult result = net::MarriageResult::Decode(net::BodyReader(wedding[2]));
  EXPECT_EQ(result.Result, 0);
  EXPECT_EQ(result.SpouseId, kDemoSecondPlayerId);
  ASSERT_TRUE(result.Time.has_value());
  EXPECT_GT(*result.Time, testkit::kDemoWeddingTime) << "married today";
  EXPECT_EQ(net::SpouseIds::Decode(net::BodyReader(wedding[1])).Ids,
            (std::vector<uint32_t>{kOwnId, kDemoSecondPlayerId}));
  EXPECT_EQ(wedding[5], testkit::DemoPartnerRecord());
  EXPECT_EQ(role_->SpouseId, kDemoSecondPlayerId);

  // The first yes used up the proposal, so repeating it brings no bodies at all.
  EXPECT_EQ(Answer(1), std::vector<std::string>{}) << "one wedding per proposal";
  // For a married role the click itself is answered, with result 3 and no time, instead of a new
  // proposal.
  const std::vector<std::string> married{net::MarriageResult{3, 0, {}}.Encode()};
  EXPECT_EQ(Click(), married) << "有人已結過婚";
}

TEST_F(DemoWeddingTest, NoProposalStandsOrNoneIsMadeAndNothingIsSaid) {
  struct Case {
    const char* What;
    uint16_t Scene;
    uint32_t Spouse;
    bool Click;
    uint8_t Answer;
  };
  // The order matters, since all cases share one script: the second sends a yes with no click, so
  // a proposal left standing after the first case's no would show up there as a wedding.
  const Case cases[] = {
      {"the proposal declined", mkdata::kFirstSceneId, 0, true, 2},
      {"a yes without a proposal", mkdata::kFirstSceneId, 0, false, 1},
      {"the same slot in another scene", mkdata::kSecondSceneId, 0, true, 1},
      {"a married role", mkdata::kFirstSceneId, kDemoSecondPlayerId, true, 1},
  };
  for (const Case& c : cases) {
    // Assigning through the pointer resets the role in place; a new pointer would leave the
    // script's rules working on the old role.
    SCOPED_TRACE(c.What);
    *role_ = testkit::DefaultDemoRole();
    role_->SpouseId = c.Spouse;
    where_->Scene = c.Scene;
    // The click's own reply goes unchecked, because a married role does get one; only the answer
    // after it must bring nothing.
    if (c.Click) Click();
    EXPECT_EQ(Answer(c.Answer), std::vector<std::string>{}) << "no wedding";
    EXPECT_EQ(role_->SpouseId, c.Spouse);
  }
}

}  // namespace
