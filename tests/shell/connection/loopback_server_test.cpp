// The loopback server must catch a client that says the wrong thing, and stop
// by itself when a script cannot go on; otherwise the connection tests could
// pass without checking anything.
#include "testkit/loopback_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/network/tcp_client.h"
#include "platform/system/clock.h"

namespace testkit {
namespace {

std::string Scrambled(std::string plain) {
  for (char& c : plain) c = static_cast<char>(static_cast<uint8_t>(c) ^ kLoopbackStreamKey);
  return plain;
}

class LoopbackServerTest : public ::testing::Test {
 protected:
  void Connect(LoopbackServer& server) {
    client_.Open(server.Host(), server.Port());
    ASSERT_TRUE(PumpUntil(
        [&] {
          server.Step();
          client_.Poll();
        },
        [&] { return client_.IsConnected() && server.ClientConnected(); }));
  }
  bool RunUntilDone(LoopbackServer& server) {
    return PumpUntil([&] { server.Step(); }, [&] { return server.Done(); });
  }

  platform::TestClock clock_{500};
  platform::ScopedClock scoped_{clock_};
  platform::TcpClient client_;
};

TEST_F(LoopbackServerTest, ChecksTheFieldsOfExpectedBodies) {
  struct Case {
    const char* Name;
    BodyPattern Pattern;
    bool Passes;
  };
  const std::string body(
      "\x3F\x01\x34\x12\x78\x56\x34\x12"
      "ab",
      10);
  const std::vector<Case> cases = {
      {"fields", BodyPattern(0x3F, 1).U16(2, 0x1234).U32(4, 0x12345678).Bytes(8, "ab"), true},
      {"exact", BodyPattern::Exact(body), true},
      {"wrong sub", BodyPattern(0x3F, 2), false},
      {"wrong 16-bit field", BodyPattern(0x3F).U16(2, 0x3412), false},
      {"field past the end", BodyPattern(0x3F).Bytes(9, "bc"), false},
      {"wrong size", BodyPattern(0x3F).Size(11), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LoopbackServer server(LoopbackScript().Expect(c.Pattern));
    Connect(server);
    ASSERT_EQ(client_.Send(Scrambled(LoopbackFrame(body))), static_cast<int64_t>(body.size() + 4));
    ASSERT_TRUE(RunUntilDone(server));
    EXPECT_EQ(server.Passed(), c.Passes);
    EXPECT_EQ(server.Failures().empty(), c.Passes);
    client_.Close();
  }
}

TEST_F(LoopbackServerTest, UnframedBytesFromTheClientFailTheScript) {
  LoopbackServer server(LoopbackScript().Expect(BodyPattern(1)));
  Connect(server);
  client_.Send(Scrambled("\x01\x02\x03\x04"));
  ASSERT_TRUE(RunUntilDone(server));
  ASSERT_EQ(server.Failures().size(), 1u);
  EXPECT_NE(server.Failures()[0].find("bad marker"), std::string::npos);
}

TEST_F(LoopbackServerTest, StopsByItselfPastItsStepLimit) {
  LoopbackServer::Options options;
  options.MaxSteps = 50;
  LoopbackServer server(LoopbackScript().Wait(1000), options);  // the clock never moves
  for (int i = 0; i < 100; ++i) server.Step();
  EXPECT_TRUE(server.Done());
  EXPECT_FALSE(server.Passed());
  EXPECT_FALSE(server.Step());
}

TEST_F(LoopbackServerTest, WaitsOnTheProgramClockAndKeepsAHexTranscript) {
  LoopbackServer server(LoopbackScript().Wait(100).Send(std::string("\x05\x01", 2)));
  Connect(server);
  clock_.Advance(99);
  server.Step();
  EXPECT_FALSE(server.Done());
  clock_.Advance(1);
  server.Step();
  EXPECT_TRUE(server.Passed());
  EXPECT_EQ(server.TranscriptHex(), "C> 500: (connected)\nS> 600: F4 44 02 00 05 01\n");
}

// A standing answer goes out for every matching frame, before the script
// reaches it, while the script waits elsewhere, and after the script's end;
// the script's own steps still see the frames.
TEST_F(LoopbackServerTest, StandingAnswersGoOutForEveryMatchingFrame) {
  const std::string ask("\x17\x02", 2), other("\x17\x03", 2), answer("\x17\x06", 2);
  LoopbackServer server(LoopbackScript()
                            .Answer(BodyPattern(0x17, 2), {answer})
                            .Expect(BodyPattern(0x17, 2))
                            .Expect(BodyPattern(0x17, 3)));
  Connect(server);
  const auto answers = [&] {
    int n = 0;
    for (const auto& line : server.Transcript()) n += !line.FromClient && line.Bytes == LoopbackFrame(answer);
    return n;
  };
  client_.Send(Scrambled(LoopbackFrame(ask) + LoopbackFrame(other)));
  ASSERT_TRUE(RunUntilDone(server));
  EXPECT_TRUE(server.Passed()) << server.TranscriptHex();
  EXPECT_EQ(answers(), 1);
  client_.Send(Scrambled(LoopbackFrame(other) + LoopbackFrame(ask)));
  ASSERT_TRUE(PumpUntil([&] { server.Step(); }, [&] { return answers() == 2; })) << server.TranscriptHex();
  EXPECT_TRUE(server.Passed());
}

// A timed wait for several commands goes on after the first match and ends on
// the last one, or on its time when they do not all come.
TEST_F(LoopbackServerTest, AWaitForSeveralFramesEndsOnTheLastOrOnItsTime) {
  const std::string first("\x32\x01", 2), other("\x17\x03", 2), second("\x32\x03", 2), reply("\x34\x01", 2);
  const auto script = [&] {
    return LoopbackScript().AwaitFor({BodyPattern(0x32, 1), BodyPattern(0x32, 3)}, 1000, 2).Send(reply);
  };
  const auto replied = [](const LoopbackServer& server) {
    for (const auto& line : server.Transcript())
      if (!line.FromClient && line.Bytes == LoopbackFrame("\x34\x01")) return true;
    return false;
  };
  {
    SCOPED_TRACE("both frames come");
    LoopbackServer server(script());
    Connect(server);
    client_.Send(Scrambled(LoopbackFrame(first) + LoopbackFrame(other)));
    ASSERT_TRUE(PumpUntil([&] { server.Step(); }, [&] { return server.Frames().size() == 2; }));
    server.Step();
    EXPECT_FALSE(replied(server)) << "one match of two is not enough";
    client_.Send(Scrambled(LoopbackFrame(second)));
    ASSERT_TRUE(RunUntilDone(server));
    EXPECT_TRUE(server.Passed());
    EXPECT_TRUE(replied(server));
    client_.Close();
  }
  {
    SCOPED_TRACE("only one comes");
    LoopbackServer server(script());
    Connect(server);
    client_.Send(Scrambled(LoopbackFrame(first)));
    ASSERT_TRUE(PumpUntil([&] { server.Step(); }, [&] { return server.Frames().size() == 1; }));
    clock_.Advance(999);
    server.Step();
    EXPECT_FALSE(replied(server));
    clock_.Advance(1);
    ASSERT_TRUE(RunUntilDone(server));
    EXPECT_TRUE(replied(server));
    client_.Close();
  }
}

// A made step's bodies come from what the client sent before the step was
// reached: the name a standing answer kept goes out in the next write, and
// a made step with nothing to say writes nothing.
TEST_F(LoopbackServerTest, AMadeStepCarriesWhatTheClientSentBefore) {
  auto kept = std::make_shared<std::string>();
  LoopbackScript script;
  script.AnswerWith(BodyPattern(0x09, 2), [kept](const std::string& body) {
    *kept = body.substr(2);
    return std::vector<std::string>{};
  });
  script.Expect(BodyPattern(0x09, 2)).SendMade([] { return std::vector<std::string>{}; }).SendMade([kept] {
    return std::vector<std::string>{"\x03" + *kept, "\x05\x04"};
  });
  LoopbackServer server(std::move(script));
  Connect(server);
  client_.Send(Scrambled(LoopbackFrame("\x09\x02Hero")));
  ASSERT_TRUE(RunUntilDone(server));
  EXPECT_TRUE(server.Passed()) << server.TranscriptHex();
  std::vector<std::string> written;
  for (const auto& line : server.Transcript())
    if (!line.FromClient && line.Note.empty()) written.push_back(line.Bytes);
  EXPECT_EQ(written, std::vector<std::string>{LoopbackFrame("\x03Hero") + LoopbackFrame("\x05\x04")});
}

// A talk hears each client frame once, with the clock, answers as it goes and
// hands over when it is over: its last words go out before the next step's.
TEST_F(LoopbackServerTest, ATalkAnswersWhatItHearsUntilItIsOverThenTheScriptGoesOn) {
  struct Echo : LoopbackTalk {
    std::vector<std::string> Heard;
    Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override {
      Reply reply;
      for (const std::string& frame : frames) {
        Heard.push_back(frame);
        reply.Bodies.push_back("\x40" + frame.substr(1));
      }
      // Over a second after the clock's start, with a last word.
      if (tick >= 1500) reply = {{"\x41\x01"}, true};
      return reply;
    }
  };
  auto echo = std::make_shared<Echo>();
  LoopbackServer server(LoopbackScript().Converse(echo).Send("\x42\x01"));
  Connect(server);
  client_.Send(Scrambled(LoopbackFrame("\x30\x01") + LoopbackFrame("\x30\x02")));
  ASSERT_TRUE(PumpUntil([&] { server.Step(); }, [&] { return echo->Heard.size() == 2; }));
  server.Step();
  EXPECT_FALSE(server.Done()) << "the talk goes on until it says it is over";
  clock_.Advance(1000);
  ASSERT_TRUE(RunUntilDone(server));
  EXPECT_TRUE(server.Passed()) << server.TranscriptHex();
  EXPECT_EQ(echo->Heard, (std::vector<std::string>{"\x30\x01", "\x30\x02"})) << "each frame once";
  std::vector<std::string> written;
  for (const auto& line : server.Transcript())
    if (!line.FromClient && line.Note.empty()) written.push_back(line.Bytes);
  EXPECT_EQ(written, (std::vector<std::string>{LoopbackFrame("\x40\x01"), LoopbackFrame("\x40\x02"),
                                               LoopbackFrame("\x41\x01"), LoopbackFrame("\x42\x01")}));
}

// A talk beside the script starts where its step stands and does not hold the
// steps after it; it hears the frames from then on, speaks with the standing
// answers on its clock, goes on after the script's end, and is over when it
// says so.
TEST_F(LoopbackServerTest, ATalkBesideTheScriptSpeaksOnItsClockPastTheScriptsEnd) {
  struct Ticker : LoopbackTalk {
    std::vector<std::string> Heard;
    uint32_t Next = 0;
    int Said = 0;
    Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override {
      Heard.insert(Heard.end(), frames.begin(), frames.end());
      Reply reply;
      if (Next == 0) Next = tick;
      for (; tick >= Next && Said < 3; Next += 1000) reply.Bodies.push_back(std::string("\x44") + char(++Said));
      reply.Over = Said == 3;
      return reply;
    }
  };
  auto ticker = std::make_shared<Ticker>();
  LoopbackScript script;
  script.Expect(BodyPattern(0x30, 1)).Alongside(ticker).Send("\x42\x01").Expect(BodyPattern(0x30, 2));
  LoopbackServer server(std::move(script));
  Connect(server);
  client_.Send(Scrambled(LoopbackFrame("\x30\x01")));
  ASSERT_TRUE(PumpUntil([&] { server.Step(); }, [&] { return ticker->Said == 1; }));
  EXPECT_TRUE(ticker->Heard.empty()) << "the frame before its step is not its";
  client_.Send(Scrambled(LoopbackFrame("\x30\x02")));
  ASSERT_TRUE(PumpUntil([&] { server.Step(); }, [&] { return server.Done(); }));
  EXPECT_TRUE(server.Passed()) << server.TranscriptHex();
  EXPECT_EQ(ticker->Heard, std::vector<std::string>{"\x30\x02"});
  EXPECT_EQ(ticker->Said, 1) << "nothing more before its clock moves";
  for (int second = 0; second < 3; ++second) {
    clock_.Advance(1000);
    server.Step();
  }
  EXPECT_EQ(ticker->Said, 3);
  EXPECT_FALSE(server.Step()) << "over, and the script with it";
  std::vector<std::string> written;
  for (const auto& line : server.Transcript())
    if (!line.FromClient && line.Note.empty()) written.push_back(line.Bytes);
  // It first speaks at the Step after the one that started it.
  EXPECT_EQ(written, (std::vector<std::string>{LoopbackFrame("\x42\x01"), LoopbackFrame("\x44\x01"),
                                               LoopbackFrame("\x44\x02"), LoopbackFrame("\x44\x03")}));
}

}  // namespace
}  // namespace testkit
