/*
 * Checks the exact bytes of the walk report and that an unchanged target is not reported again.
 * Walk sends with the fakes' current facing, target and player id and returns how many bodies the
 * sink holds in total, so an unchanged count means nothing was sent.
 */
#include "messages_fakes.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/messages/scene/scene_presence_messages.h"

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
  // The check byte is the XOR of the player id's four bytes, here 4.
  const uint8_t check = 0x01 ^ 0x02 ^ 0x03 ^ 0x04;
  EXPECT_EQ(sink.Bodies.back(), Bytes({6, 1, 5, 300 & 0xFF, 300 >> 8, 420 & 0xFF, 420 >> 8, check, 77}));
  // Different addresses draw from the upper range.
  control.LocalAddress = "192.168.0.2";
  // The target has to change, or the second report would be held back as a repeat.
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

}  // namespace
}  // namespace net::testing
