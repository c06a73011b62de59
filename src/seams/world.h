#pragma once
// What the effects and the music read of the world map of the scene the
// local player stands in.
#include <cstdint>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class World {
 public:
  static constexpr std::string_view kOwner = "world";
  virtual ~World() = default;
  virtual bool MapExists() { return false; }  // TMap
  // Its size in pixels (0 x 0 without a map) and the map pixel at the
  // screen's top-left corner.
  virtual int32_t MapWidth() { return 0; }
  virtual int32_t MapHeight() { return 0; }
  virtual TPoint ViewOrigin() { return {}; }
};

using WorldSeams = base::ServiceList<World>;

}  // namespace seams
