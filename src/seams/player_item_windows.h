#pragma once
// Local player, partners and mounts: the car park (TParkForm) as the grid
// windows' drop rules fill it.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class PlayerItemWindows {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerItemWindows() = default;
  // The first free car-park place (0 full) and a bag vehicle put in.
  virtual int32_t ParkFreeSlot() { return 0; }
  virtual void ParkPutIn(uint8_t /*bagSlot*/, uint8_t /*slot*/) {}
};

}  // namespace seams
