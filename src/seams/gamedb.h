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
  // 22/12: the body after the group byte (sub-code, kind, 16-bit index,
  // value) sets the state byte of a map NPC, an event object or a special
  // event object.
  virtual void SetMapObjectState(std::string_view /*rest*/) {}
  // 20/48: ends the running cut-scene.
  virtual bool EndCutScene() { return false; }
};

using GameDbSeams = base::ServiceList<GameRules>;

}  // namespace seams
