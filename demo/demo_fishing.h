#pragma once
// The demo server's part in fishing: a cast from the bag's rod (23/53) with
// the rod in the cell it names starts the role fishing (23/123 with the
// bait); otherwise the cast is called off (23/122). While the role fishes,
// a fish bites every kDemoBiteMs (a system line), and kDemoLandMs later the
// odd bites are landed into the bag (23/6) and the even ones get away (a
// system line). The stop (23/54) or a walk ends it. It runs beside the rest
// of the conversation (LoopbackScript::Alongside), since the bites come on
// the clock.
#include <cstdint>
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint32_t kDemoBiteMs = 3000, kDemoLandMs = 1000;
inline constexpr const char* kDemoBiteUtf8 = "有魚上鉤了！";
inline constexpr const char* kDemoFishGoneUtf8 = "魚兒掙脫逃走了。";

class DemoFishing : public LoopbackTalk {
 public:
  DemoFishing(uint32_t ownId, DemoRoleMemory role) : ownId_(ownId), role_(std::move(role)) {}
  Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override;

 private:
  uint32_t ownId_;
  DemoRoleMemory role_;
  bool fishing_ = false, bitten_ = false;
  uint32_t since_ = 0;
  uint32_t bites_ = 0;
};

}  // namespace testkit
