#pragma once
// The demo server's scenarios: each row switches on one part of the
// conversation that a test, a measurement or a look at one window needs and
// that the town does not offer by walking (`demo-server --scenario NAME`,
// `--list`). Without any, the world stays calm: nothing opens until the
// player acts.
#include <span>
#include <string_view>

#include "demo/login_scripts.h"

namespace testkit {

struct DemoScenario {
  std::string_view Name;
  std::string_view Does;     // what it switches on
  std::string_view Answers;  // what the server answers then
  bool DemoOptions::*Field;
  bool InAll = true;  // part of the `all` scenario
};

std::span<const DemoScenario> DemoScenarios();
// The row of that name, or none.
const DemoScenario* FindDemoScenario(std::string_view name);

}  // namespace testkit
