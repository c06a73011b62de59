// The whole program against a server that sends what it likes: every body
// that sets the receive hold leaves the connection handling bodies, and a
// flood of mixed, cut and garbled frames leaves the program answering, its
// held bytes and its log within their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "platform/system/log.h"
#include "program_fixture.h"
#include "sample_tables.h"
#include "shell/connection/game_connection.h"
#include "testkit/loopback_server.h"
#include "testkit/own_fight_start.h"

namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

// The disconnect notice [0, 60]: the program answers it with [0] whatever
// screen it is on, so the answer shows that the bodies before it were handled.
const std::string kProbe("\x00\x3C", 2);
const std::string kProbeAnswer(1, '\0');

std::string SceneChangeBody(uint32_t id, std::vector<net::SceneChange::SceneValue> values = {}) {
  net::SceneChange change;
  change.Id = id;
  change.Scene = mkdata::kFirstSceneId;
  change.X = 10;
  change.Y = 12;
  change.Values = std::move(values);
  return change.Encode();
}

// A fight start whose own record (the local id, 0 at the login screens) is
// in `state`: 1 fights, 4 watches.
std::string FightStartBody(uint8_t state) { return testkit::OwnFightStartBody(0, state); }

class HostileServer : public app_tests::ProgramFixture {
 protected:
  void ExpectAnswered() {
    EXPECT_TRUE(RunUntil([this] { return server_->Done(); })) << server_->TranscriptHex();
    EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
    for (const std::string& failure : server_->Failures()) ADD_FAILURE() << failure;
    EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  }
};

// The local player's id at the login screens is 0: each of these starts one
// kind of hold on the local player: the scene change (1), the fight entry (2),
// a watcher's leave (3) and the night's rest (6, held only while a rest
// overlay runs). The probe behind them is answered only once the hold is gone;
// a whole scene change completes first and answers 12/1.
// Hold 4 (the rise of the fighter at index 0) has no body that starts it:
// every fighter a body can reach is found by its cell, in slots 1 to 100.
TEST_F(HostileServer, EveryBodyThatSetsTheHoldLeavesTheConnectionHandlingBodies) {
  struct Case {
    const char* Name;
    std::vector<std::string> Bodies;
    std::vector<std::string> AnswersFirst = {};
  };
  const std::string ready("\x0C\x01", 2);
  const std::vector<Case> cases = {
      {"a scene change cut after its group, 0C 00 00", {std::string("\x0C\x00\x00", 3)}},
      {"a whole local scene change", {SceneChangeBody(0)}, {ready}},
      {"a local scene change with scene values", {SceneChangeBody(0, {{3, 1}, {4, 6}})}, {ready}},
      {"a local scene change whose value index is out of range", {SceneChangeBody(0, {{3, 9}})}},
      {"a fight start with the player fighting", {FightStartBody(1)}},
      {"a fight start with the player watching, then his leave", {FightStartBody(4), net::FightLeave{0, 0}.Encode()}},
      {"a fight start cut inside the player's record",
       {FightStartBody(1).substr(0, net::FightStart::kFixedSize + 2 + 9)}},
      {"the night's rest", {std::string("\x1F\x0A", 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LoopbackScript script;
    testkit::Greet(script, false);
    for (const std::string& body : c.Bodies) script.Send(body);
    for (const std::string& answer : c.AnswersFirst) script.Expect(BodyPattern::Exact(answer));
    script.Send(kProbe).Expect(BodyPattern::Exact(kProbeAnswer));
    Start(std::move(script));
    ExpectAnswered();
    form_.reset();
    server_.reset();
  }
}

// --- the flood ---

constexpr size_t kFloodBytes = 10u << 20;
constexpr uint64_t kLogLimit = 256u << 10;
// Held at most: the backlog and what one read may bring past it.
constexpr size_t kHeldBound = shell::kReceiveBacklog + shell::kFrameHeader + shell::kMaxBody;

// Random bytes that never hold the frame marker, so a frame starts only
// where the flood puts one.
std::string HostileServerBytes(std::mt19937& rng, size_t n) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    out[i] = static_cast<char>(rng());
    if (i > 0 && uint8_t(out[i - 1]) == shell::kFrameMarker0 && uint8_t(out[i]) == shell::kFrameMarker1) out[i] = 0;
  }
  return out;
}

// Frames of every group but 0 (the probe's), the sub-codes walking 0..255, of
// random lengths (a fifth cut to a few bytes), one of 65,535 bytes, odd and
// even runs of garbage between them, and at the end a frame that announces
// 65,535 bytes and never finishes. Written in pieces, one per server step.
std::vector<std::string> Flood() {
  std::mt19937 rng(15);
  std::string wire = testkit::LoopbackFrame("\x09\x01" + HostileServerBytes(rng, shell::kMaxBody - 2));
  for (uint32_t n = 0; wire.size() < kFloodBytes; ++n) {
    const uint8_t group = uint8_t(1 + n % 255), sub = uint8_t(n % 256);
    const size_t length = rng() % 5 == 0 ? 1 + rng() % 8 : 2 + rng() % 1600;
    std::string body = std::string(1, char(group)) + char(sub) + HostileServerBytes(rng, length);
    body.resize(length);
    if (group == shell::kFrameMarker0 && sub == shell::kFrameMarker1) body[1] = 0;
    wire += testkit::LoopbackFrame(body);
    if (rng() % 8 == 0) wire += HostileServerBytes(rng, 1 + rng() % 9);
  }
  wire += std::string("\xF4\x44\xFF\xFF", 4) + HostileServerBytes(rng, 100);
  std::vector<std::string> pieces;
  for (size_t at = 0; at < wire.size(); at += 64u << 10) pieces.push_back(wire.substr(at, 64u << 10));
  return pieces;
}

TEST_F(HostileServer, TenMegabytesOfHostileFramesLeaveTheProgramAnswering) {
  const std::filesystem::path log = user_ / "hostile.log";
  ASSERT_TRUE(platform::SetLogFile(log, kLogLimit));
  LoopbackScript script;
  testkit::Greet(script, false);
  for (std::string& piece : Flood()) script.SendRaw(std::move(piece));
  // Whatever the flood left unfinished takes at most 65,535 bytes of the
  // filler; the rest is skipped two bytes at a time, and of the two probes
  // one byte apart, exactly one starts on the cutter's step.
  script.SendRaw(std::string(shell::kFrameHeader + shell::kMaxBody + 1, '\xFF'))
      .SendRaw(testkit::LoopbackFrame(kProbe) + '\xFF' + testkit::LoopbackFrame(kProbe))
      .Await(BodyPattern::Exact(kProbeAnswer));
  Start(std::move(script));

  size_t mostHeld = 0;
  const auto measure = [&] {
    size_t held = form_->Ctrl().RecvBuffer.size();
    for (const std::string& body : form_->Connection().ReceiveQueue()) held += body.size();
    mostHeld = std::max(mostHeld, held);
  };
  // The flood holds no group 0, so the only [0] after the greeting's is the
  // probe's answer; the program's other answers may come in any number.
  const auto answers = [this] {
    return std::count_if(server_->Frames().begin(), server_->Frames().end(),
                         [](const testkit::LoopbackServer::Received& frame) { return frame.Body == kProbeAnswer; });
  };
  EXPECT_TRUE(RunUntil([&] { return server_->Done() && answers() >= 2; }, 20000, measure))
      << server_->Frames().size() << " frames from the client, server done " << server_->Done() << ", hold "
      << int(form_->Ctrl().RecvHold) << ", queued " << form_->Connection().ReceiveQueue().size() << ", buffer "
      << form_->Ctrl().RecvBuffer.size() << ", connected " << form_->Connection().IsConnected();
  Frames(5);
  EXPECT_EQ(answers(), 2);
  EXPECT_TRUE(server_->Passed());
  for (const std::string& failure : server_->Failures()) ADD_FAILURE() << failure;
  EXPECT_LE(mostHeld, kHeldBound);
  platform::SetLogFile({});
  std::filesystem::path old = log;
  old += ".1";
  EXPECT_LE(std::filesystem::file_size(log), kLogLimit);
  if (std::filesystem::exists(old)) {
    EXPECT_LE(std::filesystem::file_size(old), kLogLimit);
  }
}

}  // namespace
