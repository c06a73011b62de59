#pragma once
// The local player's walk as the main form's input and frame reach it.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class Walk {
 public:
  static constexpr std::string_view kOwner = "actors";
  virtual ~Walk() = default;
  // A left click on the map that nothing else took: the local player walks to
  // the map point under the pointer (TPlayer.WalkCommand).
  virtual void WalkCommand() {}
  // The frame's step: the walk command again every 400 ms while the left
  // button stays down.
  virtual void HoldToWalk() {}
  // A stage of a walk-to order towards the screen point (TPlayer.WalkTo); the
  // order sets the player's AutoWalk first.
  virtual void WalkTo(int32_t /*x*/, int32_t /*y*/) {}
};

using ActorsWalkSeams = base::ServiceList<Walk>;

}  // namespace seams
