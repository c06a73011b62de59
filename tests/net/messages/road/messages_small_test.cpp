/*
 * Checks a ranking cut short, a group that is accepted and ignored, and the short client bodies of
 * groups 37 and 41.
 */
#include "messages_fakes.h"
#include "net/messages/road/small_group_messages.h"

namespace net::testing {
namespace {

class SmallGroupsTest : public RoadTest {};

TEST_F(SmallGroupsTest, CutRankingsAndTheIgnoredGroup) {
  // A ranking whose count runs past the body keeps the whole numbers.
  ArenaRank rank;
  rank.Places = {{{4, 5}, {}, {9}}};
  std::string cut = rank.Encode();
  // With two bytes gone from the end, Decode does not throw: it sets Truncated, and the first list
  // still has both its numbers.
  cut.resize(cut.size() - 2);
  EXPECT_TRUE(ArenaRank::Decode(BodyReader(cut)).Truncated);
  EXPECT_EQ(ArenaRank::Decode(BodyReader(cut)).Places[0].size(), 2u);

  EXPECT_TRUE(Receive(Bytes({56, 9, 9})));
  EXPECT_FALSE(Receive(Bytes({56})));
  EXPECT_EQ(Log.size(), 1u);
}

TEST_F(SmallGroupsTest, ClientBodies) {
  connect.SendMsg(MsgWorldPlayer, 1, 0);
  EXPECT_EQ(sink.Bodies.back(), Bytes({37, 1}));
  // The address follows the sub-code as plain text without a length byte; before it was set, the
  // body ended at the sub-code.
  control.PeerAddress = "1.2.3.4";
  connect.SendMsg(MsgWorldPlayer, 1, 0);
  EXPECT_EQ(sink.Bodies.back(), Bytes({37, 1}) + "1.2.3.4");
  SendGroup41Report(0);
  EXPECT_EQ(sink.Bodies.back(), Bytes({41, 1, 0}));
  connect.SendMsg(MsgGroup41, 2, 0);
  EXPECT_EQ(sink.Bodies.back(), Bytes({41, 2}));
}

}  // namespace
}  // namespace net::testing
