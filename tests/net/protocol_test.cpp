/*
 * Exercises the connection's routing table in both directions. Outgoing requests look up a
 * registered sender by group and sub-code, and what it queues lands in a recording sink. Incoming
 * bodies go to a handler for the pair or for its group, followed by the epilogues. The tests also
 * fix who sees a failure: senders and local callers get the exception, while a body from the
 * server turns it into one log line and a false result. A server must be marked as chosen before
 * anything is sent.
 */
#include "net/protocol.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/fault.h"
#include "net/message_groups.h"
#include "platform/system/log.h"
#include "testkit/bytes.h"

namespace net {
namespace {

using testkit::Bytes;

// Keeps the queued bodies in order, so a test can compare whole sequences.
class RecordingSink : public OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

class ProtocolTest : public ::testing::Test {
 protected:
  // The chosen server and the log sink are global state, not part of the connection, so each test
  // sets them here and TearDown puts them back.
  void SetUp() override {
    ServerChosen = true;
    connect.SetOutgoingSink(&sink);
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    // The installed sink holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    platform::SetLogSink(nullptr);
    ServerChosen = false;
  }

  int LinesStartingWith(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 can match at the very start only, which makes it a prefix test; each
    // match adds 1.
    for (const std::string& line : log) n += line.rfind(prefix, 0) == 0;
    return n;
  }

  TFConnect connect;
  RecordingSink sink;
  std::vector<std::string> log;
};

TEST_F(ProtocolTest, NothingIsBuiltBeforeAServerIsChosen) {
  int built = 0;
  // The counter shows whether the builder ran at all, which an empty sink alone would not prove.
  connect.RegisterSender(MsgItem, 52, [&](const SendCall&) { ++built; });
  ServerChosen = false;
  connect.SendMsg(MsgItem, 52, 0);
  connect.SendMsg(MsgItem, 54, 0);  // routed, not registered: not even logged
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_TRUE(log.empty());

  ServerChosen = true;
  connect.SendMsg(MsgItem, 52, 0);
  EXPECT_EQ(built, 1);
}

TEST_F(ProtocolTest, BodiesStartWithTheGroupAndTheSubCodeWhereTheGroupHasOne) {
  connect.RegisterSender(MsgMove, 1, [](const SendCall& call) {
    BodyWriter body = call.NewBody();
    // 70000 = 0x11170; the low 16 bits are 0x1170 and go out as 70 11.
    body.U8(call.Extra()).U16(70000);  // a value wider than its field keeps its low bits
    call.Queue(body);
  });
  // With kNoSub the new body holds the group byte alone, so the result is a single 0 although 5
  // was passed to SendMsg.
  connect.RegisterSender(MsgControl, kNoSub, [](const SendCall& call) {
    BodyWriter body = call.NewBody();
    call.Queue(body);
  });
  connect.SendMsg(MsgMove, 1, 9);
  connect.SendMsg(MsgControl, 5, 0);  // the sub-code passed is ignored
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({6, 1, 9, 0x70, 0x11}), Bytes({0})}));
}

TEST_F(ProtocolTest, PairsWithoutACaseBuildNothingAndLogNothing) {
  // These pairs are not in the table, which is different from a routed pair without a builder:
  // that one is logged, as the next test shows.
  for (int group : {4, 17, 38, 94, 150, 198, 201, 255}) connect.SendMsg(static_cast<uint8_t>(group), 1, 0);
  connect.SendMsg(MsgItem, 102, 0);
  connect.SendMsg(MsgCreateRole, 0, 0);
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(ProtocolTest, ARoutedCaseWithoutBuilderIsReportedOncePerPair) {
  connect.SendMsg(MsgTeam, 1, 0);
  // The repeat adds no line, but another sub-code of the same group does. Without this limit a
  // frequent request would flood the log.
  connect.SendMsg(MsgTeam, 1, 0);
  connect.SendMsg(MsgTeam, 3, 0);
  EXPECT_TRUE(sink.Bodies.empty());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "not handled yet: 13/1 to server (community)");
  EXPECT_EQ(log[1], "not handled yet: 13/3 to server (community)");
}

TEST_F(ProtocolTest, AFaultingCaseKeepsWhatItQueuedAndPropagates) {
  connect.RegisterSender(MsgPartner, 7, [](const SendCall& call) {
    BodyWriter first = call.NewBody();
    // Queued before the throw, so it stays in the sink; a failing sender does not take back what
    // it has already handed over.
    call.Queue(first);
    throw RangeFault("id does not fit 16 bits");
  });
  EXPECT_THROW(connect.SendMsg(MsgPartner, 7, 0), RangeFault);
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({15, 7})}));
}

TEST_F(ProtocolTest, ACaseForEveryOtherSubCodeYieldsToASingleCase) {
  std::vector<int> calls;
  // The catch-all sees the real sub-code through the call, which is why 40 is recorded while 11
  // goes to its own sender as -11.
  connect.RegisterSender(MsgBattleOrgan, kAnySub, [&](const SendCall& call) { calls.push_back(call.Sub()); });
  connect.RegisterSender(MsgBattleOrgan, 11, [&](const SendCall&) { calls.push_back(-11); });
  connect.SendMsg(MsgBattleOrgan, 11, 0);
  connect.SendMsg(MsgBattleOrgan, 40, 0);
  EXPECT_EQ(calls, (std::vector<int>{-11, 40}));
}

TEST_F(ProtocolTest, RegistrationOutsideTheTableIsAProgrammingError) {
  // The handlers do nothing, since only the registration itself is tested. A wrong pair fails at
  // once with a logic_error instead of being silently unreachable later.
  const auto nothing = [](const SendCall&) {};
  const auto ignore = [](const BodyReader&) {};
  EXPECT_THROW(connect.RegisterSender(MsgLoginNotice, 1, nothing), std::logic_error);  // never sent
  EXPECT_THROW(connect.RegisterSender(MsgMove, 3, nothing), std::logic_error);
  EXPECT_THROW(connect.RegisterSender(MsgMove, kNoSub, nothing), std::logic_error);
  EXPECT_THROW(connect.RegisterSender(MsgControl, 0, nothing), std::logic_error);  // has no sub-code
  EXPECT_THROW(connect.RegisterReceiver(MsgRename, ignore), std::logic_error);     // never received
  EXPECT_THROW(connect.RegisterReceiver(MsgMove, 4, ignore), std::logic_error);
  EXPECT_NO_THROW(connect.RegisterReceiver(MsgUtensil, 77, ignore));  // the group takes every sub-code
  EXPECT_TRUE(connect.HasReceiver(MsgUtensil, 77));
  // Accepting every sub-code does not mean having a handler for each: only 77 was registered.
  EXPECT_FALSE(connect.HasReceiver(MsgUtensil, 78));
}

class DispatchTest : public ProtocolTest {
 protected:
  // Registers a handler for the whole group that stores a copy of each body, because a reader is
  // only a view of the caller's bytes.
  void Record(uint8_t group) {
    connect.RegisterReceiver(group, [this](const BodyReader& body) { handled.emplace_back(body.Bytes()); });
  }
  std::vector<std::string> handled;
};

TEST_F(DispatchTest, IgnoredGroupsAndSubCodesChangeNothingAndLogNothing) {
  Record(MsgPlayerState);
  std::vector<std::string> bodies;
  for (int group : {17, 18, 28, 41, 42, 47, 48, 49, 73, 91, 93, 99, 102, 150, 198, 201, 255})
    bodies.push_back(Bytes({group, 1, 2, 3}));
  bodies.push_back(Bytes({17}));
  // The group does have a handler here, but it is not called for sub-codes the table does not
  // route.
  bodies.push_back(Bytes({MsgPlayerState, 7}));  // sub-code without a branch
  bodies.push_back(Bytes({MsgPlayerState, 200}));
  for (const std::string& body : bodies) EXPECT_TRUE(connect.DispatchMsg(body));
  EXPECT_TRUE(handled.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, AOneByteBodyIsOneErrorLineAndTheNextBodyIsHandled) {
  Record(MsgChat);
  // The group needs a sub-code, so one byte is too short. The line shows the group number and then
  // the body, with unprintable bytes escaped.
  EXPECT_FALSE(connect.DispatchMsg(Bytes({2})));
  EXPECT_TRUE(connect.DispatchMsg(Bytes({2, 1, 0, 0, 0, 0, 'h', 'i'})));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "error: 2,\\x02");
  EXPECT_EQ(handled, (std::vector<std::string>{Bytes({2, 1, 0, 0, 0, 0, 'h', 'i'})}));
}

TEST_F(DispatchTest, AFaultInAHandlerLogsTheGroupAndTheBodyUpToItsBound) {
  // The body has bytes 0 and 1, so reading a single byte at 2 faults. The second handler throws a
  // standard exception instead, and both end as a log line and false.
  connect.RegisterReceiver(MsgCreateRole, [](const BodyReader& body) { body.U8(2); });
  connect.RegisterReceiver(MsgHumanProfile, [](const BodyReader&) { throw std::invalid_argument("bad number"); });
  EXPECT_FALSE(connect.DispatchMsg(Bytes({9, 3})));
  EXPECT_FALSE(connect.DispatchMsg(Bytes({10, 2, 0x41, 0x00, 0xFF})));
  // A long hostile body shows its first kLoggedBodyBytes bytes and its size.
  EXPECT_FALSE(connect.DispatchMsg(Bytes({10, 2}) + std::string(998, 'A')));
  EXPECT_EQ(log, (std::vector<std::string>{
                     "error: 9,\\x09\\x03", "error: 10,\\x0A\\x02A\\x00\\xFF",
                     "error: 10,\\x0A\\x02" + std::string(kLoggedBodyBytes - 2, 'A') + "...(1000 bytes)"}));
}

TEST_F(DispatchTest, WideFieldsOfAShortBodyReadZeroWithoutALogLine) {
  int32_t id = -1;
  // The field needs four bytes from position 2 and finds two. It reads 0 and not 10000 (0x2710);
  // the starting value of -1 shows that the handler really ran.
  connect.RegisterReceiver(MsgPlayerState, 26, [&](const BodyReader& body) { id = body.I32(2); });
  EXPECT_TRUE(connect.DispatchMsg(Bytes({5, 26, 0x10, 0x27})));
  EXPECT_EQ(id, 0);

  // Groups that start with a 32-bit id read no sub-code: the group byte alone is no fault.
  uint32_t human = 1;
  connect.RegisterReceiver(MsgSceneChange, [&](const BodyReader& body) { human = body.U32(1); });
  EXPECT_TRUE(connect.DispatchMsg(Bytes({12})));
  EXPECT_EQ(human, 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, AnEmptyBodyIsDroppedQuietly) {
  // No group byte exists to route by, and the result still counts as success.
  EXPECT_TRUE(connect.DispatchMsg(std::string_view()));
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, ARoutedPairWithoutHandlerIsReportedOnceAndNeverAsAnError) {
  // The payload differs in the next call but the pair is the same, so only one line is logged for
  // both.
  EXPECT_TRUE(connect.DispatchMsg(Bytes({MsgItem, 5, 1})));
  EXPECT_TRUE(connect.DispatchMsg(Bytes({MsgItem, 5, 2})));
  EXPECT_TRUE(connect.DispatchMsg(Bytes({MsgItem, 43})));
  // This group has no sub-code: the single byte is valid, and its line names the group alone.
  EXPECT_TRUE(connect.DispatchMsg(Bytes({MsgSceneEffect})));
  EXPECT_EQ(log, (std::vector<std::string>{"not handled yet: 23/5 to client (items)",
                                           "not handled yet: 23/43 to client (items)",
                                           "not handled yet: 101 to client (world)"}));
  EXPECT_EQ(LinesStartingWith("error:"), 0);
}

TEST_F(DispatchTest, APairHandlerWinsOverItsGroupsHandler) {
  std::vector<std::string> calls;
  connect.RegisterReceiver(MsgMove,
                           [&](const BodyReader& body) { calls.push_back("group " + std::to_string(body.Sub())); });
  connect.RegisterReceiver(MsgMove, 2, [&](const BodyReader&) { calls.push_back("pair"); });
  // 6/4 is not routed, so even the handler for the whole group does not see it.
  for (const std::string& body : {Bytes({6, 1}), Bytes({6, 2}), Bytes({6, 3}), Bytes({6, 4})})
    connect.DispatchMsg(body);
  EXPECT_EQ(calls, (std::vector<std::string>{"group 1", "pair", "group 3"}));
}

// A pair's epilogue runs after its own sub-code only, before the group's; an
// unrouted pair cannot have one.
TEST_F(DispatchTest, APairEpilogueFollowsItsSubCodeOnly) {
  std::vector<std::string> calls;
  connect.RegisterReceiver(MsgMove, 2, [&](const BodyReader&) { calls.push_back("pair"); });
  connect.RegisterEpilogue(MsgMove, 2, [&] { calls.push_back("after 2"); });
  connect.RegisterGroupEpilogue(MsgMove, [&] { calls.push_back("after group"); });
  // 6/1 has no handler, yet the group epilogue still runs for it. For 6/2 the order is handler,
  // pair epilogue, group epilogue.
  for (const std::string& body : {Bytes({6, 1}), Bytes({6, 2})}) connect.DispatchMsg(body);
  EXPECT_EQ(calls, (std::vector<std::string>{"after group", "pair", "after 2", "after group"}));
  EXPECT_THROW(connect.RegisterEpilogue(MsgMove, 4, [] {}), std::logic_error);
}

TEST_F(DispatchTest, LocalCallersGetTheFaultThemselves) {
  Record(MsgMoney);
  // This overload takes the group separately and puts it before the body, so the handler sees 26
  // first, as it would in a body from the server.
  connect.DispatchMsg(MsgMoney, Bytes({1, 100, 0, 0, 0}));
  EXPECT_EQ(handled, (std::vector<std::string>{Bytes({26, 1, 100, 0, 0, 0})}));
  // The empty body lacks the sub-code. The fault goes to the caller, and nothing is logged.
  EXPECT_THROW(connect.DispatchMsg(MsgMoney, ""), RangeFault);
  EXPECT_TRUE(log.empty());
}

TEST(ProtocolInstanceTest, TheGlobalObjectMustBeInstalled) {
  SetFConnect(nullptr);
  EXPECT_THROW(FConnect(), std::logic_error);
  TFConnect instance;
  SetFConnect(&instance);
  EXPECT_EQ(&FConnect(), &instance);
  // The instance is local to this test, so the global pointer must be cleared before it goes out
  // of scope.
  SetFConnect(nullptr);
}

}  // namespace
}  // namespace net
