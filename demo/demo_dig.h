#pragma once
// The demo server's part in digging: the function bar's dig button (23/122)
// starts the role digging (23/233) and, unless it walks away first, ends it
// a few seconds later (23/234). It runs beside the rest of the conversation
// (LoopbackScript::Alongside), since the end comes on the clock.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint32_t kDemoDigMs = 4000;

class DemoDig : public LoopbackTalk {
 public:
  explicit DemoDig(uint32_t ownId) : ownId_(ownId) {}
  Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override;

 private:
  uint32_t ownId_;
  bool digging_ = false;
  uint32_t since_ = 0;
};

}  // namespace testkit
