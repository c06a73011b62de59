#include "messages_fakes.h"
#include "net/messages/move_messages.h"
#include "net/messages/scene_change_messages.h"
#include "net/messages/scene_presence_messages.h"

namespace net::testing {
namespace {

class MoveTest : public RoadTest {
 protected:
  MoveTest() {
    fakes.PlayerId = 0x01020304;
    fakes.Target = {300, 420};
    fakes.PlayerWalkFacing = 5;
  }
  std::size_t Walk(uint8_t sub = 1) {
    SendWalkReport(sub, fakes.PlayerWalkFacing, fakes.Target, fakes.PlayerId);
    return sink.Bodies.size();
  }
};

TEST_F(MoveTest, WalkReportIsByteExact) {
  control.PeerAddress = "10.0.0.1";
  control.LocalAddress = "10.0.0.1";
  platform::ScriptRandom({77, 77});
  Walk();
  const uint8_t check = 0x01 ^ 0x02 ^ 0x03 ^ 0x04;
  EXPECT_EQ(sink.Bodies.back(), Bytes({6, 1, 5, 300 & 0xFF, 300 >> 8, 420 & 0xFF, 420 >> 8, check, 77}));
  // Different addresses draw from the upper range.
  control.LocalAddress = "192.168.0.2";
  fakes.Target = {1, 2};
  Walk();
  EXPECT_EQ(WalkReport::Decode(BodyReader(sink.Bodies.back())).Random, 128 + 77);
}

TEST_F(MoveTest, SameTargetTwicePutsOneReportOnTheWire) {
  EXPECT_EQ(Walk(), 1u);
  EXPECT_EQ(Walk(), 1u);
  EXPECT_EQ(Walk(2), 1u);  // the stop report shares the memory
  fakes.Target = {301, 420};
  EXPECT_EQ(Walk(), 2u);
}

// Each of these server messages changes where the local player stands, so
// the next report to the same target must go out again.
TEST_F(MoveTest, ServerMovesForgetTheLastTarget) {
  fakes.Pending = false;
  const std::pair<const char*, std::string> moves[] = {
      {"stop", HaltOrder{0}.Encode()},
      {"correction", PositionCorrection{0x01020304, 300, 420}.Encode()},
      {"teleport", TeleportPlacement{0x01020304, 5, 300, 420, std::nullopt}.Encode()},
      {"scene change", SceneChange{0x01020304, 5, 300, 420, 0, {}, false}.Encode()},
  };
  for (const auto& [what, body] : moves) {
    SCOPED_TRACE(what);
    const std::size_t before = sink.Bodies.size();
    Walk();
    ASSERT_TRUE(Receive(body));
    fakes.Target = {300, 420};
    const std::size_t afterServer = sink.Bodies.size();
    EXPECT_EQ(Walk(), afterServer + 1) << "sent before: " << before;
  }
}

TEST_F(MoveTest, OtherPlayersWalk) {
  fakes.Slots = {{50, 3}};
  Receive(OtherWalk{50, 3, 100, 200}.Encode());
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{"slot 3 walks 100,200 action 11"});

  fakes.Calls.clear();
  Receive(OtherWalk{51, 3, 100, 200}.Encode());  // not in view
  EXPECT_TRUE(fakes.Calls.empty());

  // A leader drops its members' walks; a member in a pose ends it when the leader walks.
  fakes.TeamRoleByte = 1;
  fakes.TeamMembers = {50};
  Receive(OtherWalk{50, 3, 100, 200}.Encode());
  EXPECT_TRUE(fakes.Calls.empty());
  fakes.TeamRoleByte = 2;
  fakes.Posing = true;
  fakes.LeaderId = 50;
  Receive(OtherWalk{50, 1, 10, 20}.Encode());
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"pose ended", "slot 3 walks 10,20 action 9"}));
}

TEST_F(MoveTest, CorrectionMovesOnlyTheRightPlayer) {
  fakes.Slots = {{50, 3}};
  Receive(PositionCorrection{50, 40, 60}.Encode());
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{"slot 3 walks 40,60"});

  // An id without a slot that is not the local player moves nobody.
  fakes.Calls.clear();
  Receive(PositionCorrection{99, 40, 60}.Encode());
  EXPECT_TRUE(fakes.Calls.empty());
  EXPECT_EQ(fakes.Target, (MapPoint{300, 420}));

  Receive(PositionCorrection{0x01020304, 40, 60}.Encode());
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"player path cleared", "player map position 40,60"}));
  EXPECT_EQ(fakes.Target, (MapPoint{40, 60}));
}

TEST_F(MoveTest, StopOrderAndShortBodies) {
  Receive(HaltOrder{3}.Encode());
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{"halt 3"});
  // Missing facing or mode bytes fault; a cut id reads 0.
  EXPECT_FALSE(Receive(Bytes({6, 1, 50, 0, 0, 0})));
  EXPECT_FALSE(Receive(Bytes({6, 2})));
  EXPECT_EQ(ErrorLines(), 2);
  fakes.Slots = {{0, 4}};
  EXPECT_TRUE(Receive(Bytes({6, 3, 1, 2})));
  EXPECT_TRUE(fakes.Called("slot 4 walks 0,0"));
}

}  // namespace
}  // namespace net::testing
