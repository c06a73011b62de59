// The game connection against the loopback server: framing and scrambling in
// both directions, cutting, the per-frame drain, pacing and partial sends.
#include "shell/connection/game_connection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/service.h"
#include "connection_fixture.h"
#include "seams/shell.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackFrame;
using testkit::LoopbackScript;

size_t FrameBytes(const std::deque<std::string>& bodies) {
  size_t n = 0;
  for (const std::string& body : bodies) n += kFrameHeader + body.size();
  return n;
}

TEST_F(ConnectionFixture, FramesSplitAtEveryByteReassemble) {
  // The second body is longer than 255 bytes, so its length has a high byte.
  std::vector<std::string> bodies = {Body(1, 3), Body(2, 300)};
  size_t total = LoopbackFrame(bodies[0]).size() + LoopbackFrame(bodies[1]).size();
  std::vector<size_t> cuts;
  for (size_t i = 1; i < total; ++i) cuts.push_back(i);
  Start(LoopbackScript().SendSplit(bodies, cuts));
  ASSERT_TRUE(PumpClient([&] { return conn_.IsConnected(); }));

  for (size_t sent = 1; sent <= total; ++sent) {
    server_->Step();  // one more byte
    ASSERT_TRUE(PumpClient([&] { return FrameBytes(conn_.ReceiveQueue()) + ctrl_.RecvBuffer.size() == sent; }))
        << "byte " << sent;
    size_t whole = (sent >= kFrameHeader + 3) + (sent == total);
    ASSERT_EQ(conn_.ReceiveQueue().size(), whole) << "byte " << sent;
  }
  EXPECT_EQ(std::vector<std::string>(conn_.ReceiveQueue().begin(), conn_.ReceiveQueue().end()), bodies);
  EXPECT_TRUE(ctrl_.RecvBuffer.empty());
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

TEST_F(ConnectionFixture, BodiesAreHandledFiftyAFrame) {
  std::vector<std::string> bodies;
  for (uint8_t i = 0; i < 51; ++i) bodies.push_back(Body(i));
  Start(LoopbackScript().SendFrames(bodies));
  ASSERT_TRUE(PumpQueued(51)) << Transcript();

  conn_.NB_DelRevQueue();
  EXPECT_EQ(handled_.size(), 50u);
  EXPECT_EQ(conn_.ReceiveQueue().size(), 1u);
  conn_.NB_DelRevQueue();
  EXPECT_EQ(handled_, bodies);  // in order, the last in the next frame
  EXPECT_TRUE(conn_.ReceiveQueue().empty());
}

// The server closes with bodies still queued: those past one frame's worth,
// or held by a scene change, are handled in the frames after the close.
TEST_F(ConnectionFixture, BodiesQueuedWhenTheServerClosesAreStillHandled) {
  struct Case {
    const char* Name;
    uint8_t Hold;
    size_t AtTheClose;
  };
  for (Case c : {Case{"more than a frame's worth", 0, 50}, Case{"held by a scene change", 1, 0}}) {
    SCOPED_TRACE(c.Name);
    handled_.clear();
    std::vector<std::string> bodies;
    for (uint8_t i = 0; i < 51; ++i) bodies.push_back(Body(i));
    Start(LoopbackScript().SendFrames(bodies).Close());
    ctrl_.RecvHold = c.Hold;
    ASSERT_TRUE(Pump([&] { return !conn_.IsOpen(); })) << Transcript();
    EXPECT_EQ(handled_.size(), c.AtTheClose);
    ctrl_.RecvHold = 0;
    conn_.NB_DelRevQueue();
    conn_.NB_DelRevQueue();
    EXPECT_EQ(handled_, bodies);
  }
}

TEST_F(ConnectionFixture, FaultyAndEmptyFramesDoNotStopTheDrain) {
  const std::string lone("\x03", 1);
  Start(LoopbackScript().SendFrames({"", lone, "", "", Body(7), ""}));
  ASSERT_TRUE(PumpQueued(2)) << Transcript();
  ASSERT_TRUE(Pump([&] { return ctrl_.RecvBuffer.empty() && server_->Done(); }));
  EXPECT_EQ(conn_.ReceiveQueue().size(), 2u);  // the empty frames never queue

  conn_.NB_DelRevQueue();
  EXPECT_EQ(handled_, (std::vector<std::string>{lone, Body(7)}));  // both in the same frame
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "error: 3,\\x03"), log_.end());
  EXPECT_TRUE(conn_.ReceiveQueue().empty());
}

TEST_F(ConnectionFixture, StreamKeyScramblesBothWays) {
  struct Case {
    uint8_t ClientKey;
    uint8_t ServerKey;
    bool Understood;
  };
  for (Case c : {Case{0, testkit::kLoopbackStreamKey, true}, Case{0x21, 0x21, true},
                 Case{0x21, testkit::kLoopbackStreamKey, false}}) {
    SCOPED_TRACE(static_cast<int>(c.ClientKey));
    handled_.clear();
    conn_.SetStreamKey(c.ClientKey);
    testkit::LoopbackServer::Options options;
    options.StreamKey = c.ServerKey;
    Start(LoopbackScript().Send(Body(9)).Expect(BodyPattern::Exact(Body(4))), options);
    // The server has written its frame once it has taken the connection.
    ASSERT_TRUE(Pump([&] { return conn_.IsConnected() && server_->ClientConnected(); }));
    conn_.NB_AddSedQueue(Body(4));
    clock_.Advance(kSendInterval);
    conn_.NB_DelSedQueue();
    Pump([&] { return server_->Done() && (!conn_.ReceiveQueue().empty() || !ctrl_.RecvBuffer.empty()); });
    EXPECT_EQ(server_->Passed(), c.Understood) << Transcript();
    EXPECT_EQ(conn_.ReceiveQueue().size(), c.Understood ? 1u : 0u);
    conn_.Close();
  }
}

// Sends go at most one frame per attempt, attempts at least 100 ms apart on the
// program's clock, counted from the control block's creation.
TEST_F(ConnectionFixture, SendsArePaced) {
  struct Case {
    uint32_t StartTick;
    uint32_t FrameMs;
    std::vector<uint32_t> Offsets;  // of the server's arrival ticks from StartTick
  };
  const std::vector<Case> cases = {
      {kStartTick, 30, {120, 240, 360}},  // every fourth frame
      {kStartTick, 50, {100, 200, 300}},
      {0xFFFFFFC0u, 50, {100, 200, 300}},  // across the wrap of the tick count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.FrameMs);
    clock_.SetTick(c.StartTick);
    TFCtrl ctrl;
    GameConnection conn(ctrl, protocol_);
    testkit::LoopbackServer server(
        LoopbackScript().Expect(BodyPattern(3, 1)).Expect(BodyPattern(3, 2)).Expect(BodyPattern(3, 3)));
    conn.SetEndpointOverride(Endpoint{server.Host(), server.Port()});
    conn.Open("game.server.invalid");
    for (uint8_t i = 1; i <= 3; ++i) conn.NB_AddSedQueue(Body(i));
    for (int frame = 0; frame < 40 && !server.Done(); ++frame) {
      clock_.Advance(c.FrameMs);
      size_t before = conn.SendQueue().size();
      conn.FrameStep();
      if (conn.SendQueue().size() < before) {
        ASSERT_TRUE(testkit::PumpUntil([&] { server.Step(); }, [&] { return server.Frames().size() == 4 - before; }));
      }
    }
    ASSERT_TRUE(server.Passed()) << server.TranscriptHex();
    std::vector<uint32_t> offsets;
    for (const auto& frame : server.Frames()) offsets.push_back(frame.Tick - c.StartTick);
    EXPECT_EQ(offsets, c.Offsets);
  }
}

TEST_F(ConnectionFixture, FramesQueuedBeforeTheConnectGoOutInOrder) {
  Start(LoopbackScript().Expect(BodyPattern::Exact(std::string(1, '\0'))).Expect(BodyPattern::Exact(Body(5, 40))));
  conn_.NB_AddSedQueue(std::string(1, '\0'));
  conn_.NB_AddSedQueue(Body(5, 40));
  clock_.Advance(kSendInterval);
  conn_.NB_DelSedQueue();  // not connected yet: nothing taken, the attempt still counts
  EXPECT_EQ(conn_.SendQueue().size(), 2u);
  EXPECT_EQ(ctrl_.LastSendTick, kStartTick + kSendInterval);
  EXPECT_TRUE(RunFrames([&] { return server_->Done(); }));
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

// The server reads nothing until the socket has taken only part of a frame;
// the rest stays at the head and everything arrives whole and in order.
TEST_F(ConnectionFixture, PartialSendsKeepTheRestAtTheHead) {
  // The script only keeps the server alive; the frames are checked below.
  Start(LoopbackScript().Wait(0x7FFFFFFF));
  ASSERT_TRUE(Pump([&] { return conn_.IsConnected(); }));
  std::vector<std::string> sent;
  auto big = [](size_t i) {
    std::string body = Body(static_cast<uint8_t>(i), kMaxBody);
    for (size_t k = 2; k < body.size(); ++k) body[k] = static_cast<char>(k * 7 + i);
    return body;
  };
  bool partial = false;
  for (size_t i = 0; i < 400 && !partial; ++i) {
    while (conn_.SendQueue().size() < 2) {
      sent.push_back(big(sent.size()));
      conn_.NB_AddSedQueue(sent.back());
    }
    clock_.Advance(kSendInterval);
    conn_.NB_DelSedQueue();
    size_t head = conn_.SendQueue().front().size();
    partial = head < kFrameHeader + kMaxBody;
  }
  ASSERT_TRUE(partial);
  EXPECT_GT(conn_.SendQueue().front().size(), 0u);

  for (int frame = 0; frame < 2000 && !conn_.SendQueue().empty(); ++frame) {
    clock_.Advance(kSendInterval);
    conn_.NB_DelSedQueue();
    server_->Step();
  }
  ASSERT_TRUE(conn_.SendQueue().empty());
  ASSERT_TRUE(Pump([&] { return server_->Frames().size() == sent.size(); })) << server_->Frames().size();
  for (size_t i = 0; i < sent.size(); ++i) ASSERT_EQ(server_->Frames()[i].Body, sent[i]) << "body " << i;
  EXPECT_TRUE(server_->Failures().empty()) << Transcript();
}

TEST_F(ConnectionFixture, StrayByteCostsTheFramesUntilAMarkerIsAligned) {
  // One stray byte puts the next frames on odd offsets: the reader drops pairs
  // past them. The odd-sized second frame brings the third back in step.
  Start(LoopbackScript().SendRaw(std::string("\x99", 1) + LoopbackFrame(Body(1)) + LoopbackFrame(Body(2, 3)) +
                                 LoopbackFrame(Body(3))));
  ASSERT_TRUE(PumpQueued(1)) << Transcript();
  conn_.NB_DelRevQueue();
  EXPECT_EQ(handled_, std::vector<std::string>{Body(3)});
  EXPECT_TRUE(ctrl_.RecvBuffer.empty());
}

TEST_F(ConnectionFixture, NothingStaleReachesTheNextConnection) {
  // Half a frame, then the connection ends; the next connection's first frame
  // must not be read as the rest of it.
  std::string half = LoopbackFrame(Body(1, 20)).substr(0, 6);
  struct Case {
    const char* Name;
    bool ServerCloses;
  };
  for (Case c : {Case{"client reopens", false}, Case{"server closes", true}}) {
    SCOPED_TRACE(c.Name);
    handled_.clear();
    LoopbackScript script;
    script.SendRaw(half);
    if (c.ServerCloses) script.Close();
    script.Expect(BodyPattern::Exact(std::string(1, '\0'))).Send(Body(2));
    Start(std::move(script));
    ASSERT_TRUE(Pump([&] { return ctrl_.RecvBuffer.size() == half.size() || !conn_.IsOpen(); }));
    if (c.ServerCloses) {
      ASSERT_TRUE(Pump([&] { return !conn_.IsOpen(); }));
      EXPECT_TRUE(ctrl_.RecvBuffer.empty());
    }
    conn_.Open("game.server.invalid");
    EXPECT_TRUE(ctrl_.RecvBuffer.empty());
    conn_.NB_AddSedQueue(std::string(1, '\0'));
    RunFrames([&] { return !handled_.empty() && server_->Done(); });
    EXPECT_EQ(handled_, std::vector<std::string>{Body(2)}) << Transcript();
    conn_.Close();
  }
}

// A fight's leave hold (3 or 4) that no transition is running to release
// is logged and released after five seconds; other holds, and holds with a
// transition under way, are left to their owners.
TEST_F(ConnectionFixture, AFightLeaveHoldWithoutATransitionIsReleasedAfterFiveSeconds) {
  struct Road final : seams::RoadShell {
    uint8_t TransitionKind() override { return Kind; }
    uint8_t Kind = 0;
  } road;
  base::ScopedService<seams::RoadShell> scoped{road};
  struct Case {
    uint8_t Hold, Transition;
    bool Released;
  };
  for (const Case& c : {Case{3, 0, true}, Case{4, 0, true}, Case{3, 2, false}, Case{2, 0, false}}) {
    road.Kind = c.Transition;
    ctrl_.RecvHold = c.Hold;
    log_.clear();
    conn_.NB_DelRevQueue();
    clock_.Advance(4999);
    conn_.NB_DelRevQueue();
    EXPECT_EQ(ctrl_.RecvHold, c.Hold) << "hold " << int(c.Hold);
    clock_.Advance(1);
    conn_.NB_DelRevQueue();
    EXPECT_EQ(ctrl_.RecvHold == 0, c.Released) << "hold " << int(c.Hold) << " transition " << int(c.Transition);
    EXPECT_EQ(log_.size(), c.Released ? 1u : 0u);
    ctrl_.RecvHold = 0;
    conn_.NB_DelRevQueue();
  }
}

}  // namespace
}  // namespace shell
