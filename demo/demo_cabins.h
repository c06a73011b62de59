#pragma once
// The cabins pitched in the demo's first scene: the role's own cabin (36002),
// which bobs, and the second player's home (36003) beside it. The entry asked
// with a click (65/1) takes the role into its house from its own cabin; the
// neighbour's home stays closed (65/8).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_city.h"
#include "net/messages/housing/house_feature_messages.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint16_t kDemoCabinItem = 36002, kDemoHomeItem = 36003;
inline constexpr uint32_t kDemoCabinX = 250, kDemoCabinY = 330;
inline constexpr uint32_t kDemoHomeX = 600, kDemoHomeY = 170;

// The two records, own cabin first.
std::vector<net::CampRecord> DemoCabins(uint32_t ownId);
// 65/3 with both.
std::string DemoCabinListBody(uint32_t ownId);
LoopbackScript& AnswerCabins(LoopbackScript& script, std::shared_ptr<DemoWhereabouts> where, uint32_t ownId);

}  // namespace testkit
