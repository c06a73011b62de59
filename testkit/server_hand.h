#pragma once
// A talk beside a loopback conversation that a test drives: the bodies it is
// handed go out on the server's next step.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

// Bodies the test hands the server while the conversation runs: each goes
// out on the server's next step. Given a pattern, the talk is over once the
// client sends a frame that matches it.
class ServerHand final : public LoopbackTalk {
 public:
  ServerHand() = default;
  explicit ServerHand(BodyPattern until) : until_(std::move(until)) {}
  Reply Hear(const std::vector<std::string>& frames, uint32_t) override {
    Heard = true;
    Reply reply;
    reply.Bodies.assign(queued_.begin(), queued_.end());
    queued_.clear();
    for (const std::string& body : frames) reply.Over = reply.Over || (until_ && until_->Mismatch(body).empty());
    return reply;
  }
  void Send(std::string body) { queued_.push_back(std::move(body)); }
  // Whether the conversation has reached the talk.
  bool Heard = false;

 private:
  std::optional<BodyPattern> until_;
  std::deque<std::string> queued_;
};

}  // namespace testkit
