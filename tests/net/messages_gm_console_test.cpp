/*
 * Compares the bodies sent for groups 199 and 200 with values supplied by a fake tools service,
 * and checks two free functions, one that builds a trace payload and one that decides when a
 * broadcast is due. The payload built by the first is also fed back through the service to see it
 * arrive behind the 200/103 head.
 */
#include "messages_fakes.h"
#include "net/messages/gm_console_messages.h"
#include "seams/tools.h"

namespace net::testing {
namespace {

class ConsoleFake : public seams::Tools {
 public:
  // Copied behind the 200 head bytes; left empty, 200/5 goes out as its two head bytes alone.
  std::string Request;
  GmTargets Targets() override { return {0, 0, 0, 0x0A0B0C0D, 0, {}}; }
  std::string ControlText(Control control) override { return control == Control::StrEdit ? "hey" : "no"; }
  seams::GmReplySlot CurrentReply() override { return {3, 5001, 46000.5, "re"}; }
  std::string MonitorRequest() override { return Request; }
};

class GmConsoleTest : public RoadTest {
 protected:
  ConsoleFake console;
  base::ScopedService<seams::Tools> tools_{console};
  // Returns "none" unless exactly one body was queued. No real body can be mistaken for it, since
  // those begin with the group byte, 199 or 200.
  std::string Sent(uint8_t group, uint8_t sub) {
    sink.Bodies.clear();
    connect.SendMsg(group, sub, 0);
    return sink.Bodies.size() == 1 ? sink.Bodies[0] : std::string("none");
  }
};

TEST_F(GmConsoleTest, ConsoleBodiesFromItsFields) {
  fakes.PlayerId = 7;
  const std::string target = Bytes({0x0D, 0x0C, 0x0B, 0x0A});
  EXPECT_EQ(Sent(199, 1), Bytes({199, 1}) + target + Bytes({7, 0, 0, 0}));
  const std::string reply = Sent(199, 3);
  EXPECT_EQ(reply, (GmReply{7, 3, 5001, 46000.5, "re"}.Encode()));
  // Two head bytes, player 7 in four, slot 3 in two and 5001 (0x1389) in four make the 12 compared
  // here.
  EXPECT_EQ(reply.substr(0, 12), Bytes({199, 3, 7, 0, 0, 0, 3, 0, 0x89, 0x13, 0, 0}));
  EXPECT_EQ(GmReply::Decode(BodyReader(reply)).Time, 46000.5);
  EXPECT_EQ(Sent(199, 4), Bytes({199, 4, 7, 0, 0, 0}) + target + "hey");
  EXPECT_EQ(Sent(199, 2), "none");  // nothing builds it
  EXPECT_EQ((GmBroadcast{7, "all"}.Encode()), Bytes({199, 6, 7, 0, 0, 0}) + "all");
}

TEST_F(GmConsoleTest, MonitorRequestsAndTracePayloads) {
  console.Request = Bytes({1, 0});
  EXPECT_EQ(Sent(200, 1), Bytes({200, 1, 1, 0}));
  console.Request.clear();
  EXPECT_EQ(Sent(200, 5), Bytes({200, 5}));
  EXPECT_EQ(Sent(200, 6), "none");
  // An id above 4,500,000 goes modulo 4,500,000; flags 0 send nothing.
  EXPECT_EQ(MonitorTracePayload(2, 4500001, 3), Bytes({2, 1, 0, 0, 0, 3, 0}));
  // 4,500,000 is 0x44AA20 and stays as it is; only a larger id is reduced.
  EXPECT_EQ(MonitorTracePayload(1, 4500000, 1), Bytes({1, 0x20, 0xAA, 0x44, 0, 1, 0}));
  EXPECT_FALSE(MonitorTracePayload(1, 5, 0));
  console.Request = *MonitorTracePayload(2, 4500001, 3);
  EXPECT_EQ(Sent(200, 103), Bytes({200, 103, 2, 1, 0, 0, 0, 3, 0}));
}

TEST_F(GmConsoleTest, BroadcastRowsSendOneIntervalAfterTheirStart) {
  // Interval 1 stands for 60000 ticks, and the elapsed time must exceed it: 61000 - 1000 is
  // exactly 60000 and not yet due, 61001 is. In the wrapped case the unsigned difference is 261.
  EXPECT_FALSE(BroadcastDue(61000, 1000, 1));
  EXPECT_TRUE(BroadcastDue(61001, 1000, 1));
  EXPECT_TRUE(BroadcastDue(5, 0xFFFFFF00u, 0));  // the tick count wraps
}

}  // namespace
}  // namespace net::testing
