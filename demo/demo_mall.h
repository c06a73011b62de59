#pragma once
// The demo server's item mall: the catalogue (75/1) at the end of the world
// entry, the answers to purchases in points (75/1) and gold coins (75/5),
// whose goods come into the bag (23/8; furniture stays in the tent's store),
// the package query (75/10), and the points query (34/1 -> 35/4), which
// serves every caller.
#include <cstdint>
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"
#include "testkit/mall_bodies.h"

namespace testkit {

// The catalogue: offers in every tab and currency, on sale and featured.
std::vector<MallRow> DemoMallRows();
std::string DemoMallCatalogueBody();
// The package's contents.
std::vector<std::pair<uint16_t, uint8_t>> DemoMallPackageContents();
// What the line-up's heal-all takes of the mall bonus.
inline constexpr int32_t kDemoHealAllBonus = 1;
// The standing answers: the points query with the bonus, the purchases in
// each currency within what the role holds of it, and the line-up's heal-all.
LoopbackScript& AnswerMallRequests(LoopbackScript& script, DemoRoleMemory role);

}  // namespace testkit
