#pragma once
// A game connection on a stepped clock with a protocol object whose only
// receiver records the bodies of group 3 (a group without a sub-code, so any
// body reaches it) and reads byte 1, so a one-byte body faults the way a short
// message does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "shell/connection/game_connection.h"
#include "testkit/control_form.h"
#include "testkit/loopback_server.h"

namespace shell {

// A body the recording receiver takes: group 3, a tag byte, then filler.
inline std::string Body(uint8_t tag, size_t size = 2) {
  std::string body(size, static_cast<char>(0x5A));
  body[0] = static_cast<char>(net::MsgSceneEnter);
  if (size > 1) body[1] = static_cast<char>(tag);
  return body;
}

class ConnectionFixture : public ::testing::Test {
 protected:
  static constexpr uint32_t kStartTick = 1000;

  ConnectionFixture() {
    protocol_.RegisterReceiver(net::MsgSceneEnter, [this](const net::BodyReader& body) {
      handled_.emplace_back(body.Bytes());
      if (onBody_) onBody_(std::string(body.Bytes()));
      body.U8(1);
    });
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { log_.push_back(line); });
  }
  ~ConnectionFixture() override { platform::SetLogSink({}); }

  void Start(testkit::LoopbackScript script, testkit::LoopbackServer::Options options = {}) {
    server_ = std::make_unique<testkit::LoopbackServer>(std::move(script), options);
    conn_.SetEndpointOverride(Endpoint{server_->Host(), server_->Port()});
    conn_.Open("game.server.invalid");  // the override takes it to the loopback server
  }

  // One round without moving the clock: the server's step, then the socket.
  void Round() {
    if (server_) server_->Step();
    conn_.PollSocket();
  }
  bool Pump(const std::function<bool()>& until) {
    return testkit::PumpUntil([this] { Round(); }, until);
  }
  // Only the client reads: the server writes nothing meanwhile.
  bool PumpClient(const std::function<bool()>& until) {
    return testkit::PumpUntil([this] { conn_.PollSocket(); }, until);
  }
  // Whole frames of the program, `frameMs` apart, with the server stepped in
  // between, until `until` holds.
  bool RunFrames(const std::function<bool()>& until, uint32_t frameMs = 30) {
    return testkit::PumpUntil(
        [&] {
          clock_.Advance(frameMs);
          if (server_) server_->Step();
          conn_.FrameStep();
        },
        until);
  }
  bool PumpQueued(size_t bodies) {
    return Pump([&] { return conn_.ReceiveQueue().size() >= bodies; });
  }

  size_t ErrorLines() const {
    size_t n = 0;
    for (const std::string& line : log_) n += line.rfind("error: ", 0) == 0;
    return n;
  }

  std::string Transcript() const { return server_ ? server_->TranscriptHex() : std::string(); }

  platform::TestClock clock_{kStartTick};
  platform::ScopedClock scopedClock_{clock_};
  TFCtrl ctrl_;  // made after the clock, so its send stamp is kStartTick
  testkit::ScopedControl control_{ctrl_};
  net::TFConnect protocol_;
  GameConnection conn_{ctrl_, protocol_};
  std::unique_ptr<testkit::LoopbackServer> server_;
  std::vector<std::string> handled_;
  std::function<void(const std::string&)> onBody_;
  std::vector<std::string> log_;
};

}  // namespace shell
