#pragma once
// The item pictures flying across the fight field.
#include <memory>
#include <vector>

namespace media {
class TLight;
}

namespace fight {

struct TFlyingItems {
  std::vector<std::unique_ptr<media::TLight>> ItemLights;
};

}  // namespace fight
