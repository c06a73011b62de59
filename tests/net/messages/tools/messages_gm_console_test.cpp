/*
 * Checks the bodies of groups 199 and 200 and the timing of broadcast rows. Sent clears the sink,
 * runs one send and returns its body, or the text none unless exactly one was queued. Monitor
 * requests take two steps: a payload function makes the bytes, and SendMonitorRequest puts the
 * group and sub-code in front.
 */
#include <functional>

#include "messages_fakes.h"
#include "net/messages/tools/gm_console_messages.h"

namespace net::testing {
namespace {

class GmConsoleTest : public RoadTest {
 protected:
  std::string Sent(const std::function<void()>& send) {
    sink.Bodies.clear();
    send();
    return sink.Bodies.size() == 1 ? sink.Bodies[0] : std::string("none");
  }
  std::string Sent(uint8_t group, uint8_t sub) {
    return Sent([&] { connect.SendMsg(group, sub, 0); });
  }
};

TEST_F(GmConsoleTest, ConsoleBodiesFromItsFields) {
  const std::string target = Bytes({0x0D, 0x0C, 0x0B, 0x0A});
  EXPECT_EQ(Sent([] { SendGmPlayerQuery(0x0A0B0C0D, 7); }), Bytes({199, 1}) + target + Bytes({7, 0, 0, 0}));
  const std::string reply = Sent([] { SendGmReply({7, 3, 5001, 46000.5, "re"}); });
  EXPECT_EQ(reply, (GmReply{7, 3, 5001, 46000.5, "re"}.Encode()));
  // 3 takes two bytes and 5001, which is 0x1389, takes four, low byte first; the time and the text
  // come after these twelve bytes.
  EXPECT_EQ(reply.substr(0, 12), Bytes({199, 3, 7, 0, 0, 0, 3, 0, 0x89, 0x13, 0, 0}));
  EXPECT_EQ(GmReply::Decode(BodyReader(reply)).Time, 46000.5);
  EXPECT_EQ(Sent([] { SendGmMail(7, 0x0A0B0C0D, "hey"); }), Bytes({199, 4, 7, 0, 0, 0}) + target + "hey");
  EXPECT_EQ(Sent(199, 2), "none");  // nothing builds it
  EXPECT_EQ(Sent([] { SendGmBroadcast({7, "all"}); }), Bytes({199, 6, 7, 0, 0, 0}) + "all");
}

TEST_F(GmConsoleTest, MonitorRequestsAndTracePayloads) {
  EXPECT_EQ(Sent([] { SendMonitorRequest(1, Bytes({1, 0})); }), Bytes({200, 1, 1, 0}));
  EXPECT_EQ(Sent([] { SendMonitorRequest(5, ""); }), Bytes({200, 5}));
  // Sub-code 5 goes out even with an empty payload, while 6 sends nothing.
  EXPECT_EQ(Sent([] { SendMonitorRequest(6, ""); }), "none");
  // An id above 4,500,000 goes modulo 4,500,000; flags 0 send nothing.
  EXPECT_EQ(MonitorTracePayload(2, 4500001, 3), Bytes({2, 1, 0, 0, 0, 3, 0}));
  // Exactly 4,500,000 is kept as 0x44AA20; only ids above it wrap, as 4,500,001 does to 1.
  EXPECT_EQ(MonitorTracePayload(1, 4500000, 1), Bytes({1, 0x20, 0xAA, 0x44, 0, 1, 0}));
  EXPECT_FALSE(MonitorTracePayload(1, 5, 0));
  EXPECT_EQ(Sent([] { SendMonitorRequest(103, *MonitorTracePayload(2, 4500001, 3)); }),
            Bytes({200, 103, 2, 1, 0, 0, 0, 3, 0}));
  // The stop keeps the id as the page holds it, above the modulus too.
  EXPECT_EQ(MonitorTraceStopPayload(2, 4500001), Bytes({2, 0x21, 0xAA, 0x44, 0, 0, 0}));
  EXPECT_EQ(MonitorWatchPayload(1), Bytes({1, 0}));
  EXPECT_EQ(MonitorWatchPayload(0), Bytes({0, 0}));
  EXPECT_EQ(MonitorIdPayload(0x01020304), Bytes({4, 3, 2, 1}));
  EXPECT_EQ(MonitorAddressPayload({192, 168, 0, 7}), Bytes({192, 168, 0, 7}));
  EXPECT_EQ(MonitorIncreasePayload(3), Bytes({3}));
}

TEST_F(GmConsoleTest, BroadcastRowsSendOneIntervalAfterTheirStart) {
  // An interval of 1 is 60000 ticks and must be exceeded: 61000 - 1000 is exactly 60000 and not
  // yet due, one tick later is.
  EXPECT_FALSE(BroadcastDue(61000, 1000, 1));
  EXPECT_TRUE(BroadcastDue(61001, 1000, 1));
  // In unsigned 32-bit arithmetic 5 - 0xFFFFFF00 is 261, so the row is due although its start is
  // the larger number.
  EXPECT_TRUE(BroadcastDue(5, 0xFFFFFF00u, 0));  // the tick count wraps
}

}  // namespace
}  // namespace net::testing
