#pragma once
// The bodies the protocol object queues, kept for the house's tests.
#include <string>
#include <utility>
#include <vector>

#include "net/protocol.h"

namespace housing::testing {

class Sink final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

}  // namespace housing::testing
