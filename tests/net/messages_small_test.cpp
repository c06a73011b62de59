/*
 * Checks the small message groups in both directions: server bodies are fed to Receive and
 * compared with the calls the fakes noted, and client requests are compared byte for byte with
 * what reached the sink. Short bodies are part of the contract. Depending on the message, a cut
 * record is dropped quietly, marked as truncated or reported as a fault.
 */
#include "messages_fakes.h"
#include "net/messages/small_group_messages.h"

namespace net::testing {
namespace {

class SmallGroupsTest : public RoadTest {};

TEST_F(SmallGroupsTest, ServerLoadRecords) {
  const ServerLoad load{{{7, 2}, {12000, 1}, {9999, 4}}};
  // The record for server 12000 leads to no call, while those before and after it are applied.
  Receive(load.Encode() + Bytes({5, 0}));  // a dangling tail is dropped
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"server 7 state 2", "server 9999 state 4"}));
  fakes.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({54})));
  EXPECT_TRUE(fakes.Calls.empty());
  connect.SendMsg(MsgServerLoad, 3, 0);
  EXPECT_EQ(sink.Bodies.back(), Bytes({54}));
}

TEST_F(SmallGroupsTest, HotKeys) {
  // Records are five bytes long. The second has 200 in its fourth byte and is not applied; neither
  // is the well-formed record behind it.
  Receive(Bytes({40, 1, 1, 0x10, 0x27, 0, 3, 2, 5, 0, 200, 1, 1, 6, 0, 1, 1}));
  EXPECT_EQ(fakes.HotKeys, (std::vector<HotKeyEntry>{{1, 10000, 0, 3}}));

  // Kind 0 is skipped; a record cut short applies what came before, then faults.
  fakes.HotKeys.clear();
  // The last record has three of its five bytes.
  EXPECT_FALSE(Receive(Bytes({40, 1, 0, 1, 0, 0, 0, 2, 9, 0, 1, 4, 1, 7, 0})));
  EXPECT_EQ(fakes.HotKeys, (std::vector<HotKeyEntry>{{2, 9, 1, 4}}));
  EXPECT_EQ(ErrorLines(), 1);

  SendHotKeyEntry({2, 0x1234, 3, 4});
  EXPECT_EQ(sink.Bodies.back(), Bytes({40, 1, 2, 0x34, 0x12, 3, 4}));
}

TEST_F(SmallGroupsTest, WorldPlayerValues) {
  Receive(HumanValue{1, 60, 0x1234}.Encode());
  Receive(HumanValue{2, 60, 7}.Encode());
  Receive(HumanValue{6, 60, 8}.Encode());
  Receive(ArenaNotice{3}.Encode());
  ArenaRank rank;
  rank.Places = {{{4, 5}, {}, {9}}};
  Receive(rank.Encode());
  // Four FF bytes must arrive as -1, so the counter is signed.
  Receive(Bytes({38, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"human word 60 4660", "human byte A 60 7", "human byte B 60 8",
                                                   "arena notice 3", "arena rank 2 0 1", "counter -1"}));
  // A ranking whose count runs past the body keeps the whole numbers.
  std::string cut = rank.Encode();
  // Two bytes less spoil the last number, the 9 of the third place; the first place keeps both of
  // its own.
  cut.resize(cut.size() - 2);
  EXPECT_TRUE(ArenaRank::Decode(BodyReader(cut)).Truncated);
  EXPECT_EQ(ArenaRank::Decode(BodyReader(cut)).Places[0].size(), 2u);

  fakes.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({37, 4})));
  EXPECT_TRUE(Receive(Bytes({56, 9, 9})));
  EXPECT_FALSE(Receive(Bytes({56})));
  EXPECT_EQ(Log.size(), 1u);
}

TEST_F(SmallGroupsTest, ClientBodies) {
  connect.SendMsg(MsgWorldPlayer, 1, 0);
  EXPECT_EQ(sink.Bodies.back(), Bytes({37, 1}));
  // The address is appended as plain text without a length, and only once it is known.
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
