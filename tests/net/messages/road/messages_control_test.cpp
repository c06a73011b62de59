/*
 * Checks that the control message is the single byte 0: neither the sub-code 9 nor the extra 1234
 * reaches the body.
 */
#include "messages_fakes.h"
#include "net/messages/road/control_messages.h"

namespace net::testing {
namespace {

class ControlTest : public RoadTest {};

TEST_F(ControlTest, GreetingIsTheGroupByteAlone) {
  connect.SendMsg(MsgControl, 9, 1234);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({0})});
}

}  // namespace
}  // namespace net::testing
