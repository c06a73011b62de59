#pragma once
// The game rules' texts, as the widgets show them.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class GameRules {
 public:
  static constexpr std::string_view kOwner = "gamedb";
  virtual ~GameRules() = default;
  // The hint text of a percentage slider ("value (N%)").
  virtual std::string FormatRateText(int32_t /*kind*/, int32_t /*percent*/) { return {}; }
};

using GameDbSeams = base::ServiceList<GameRules>;

}  // namespace seams
