#pragma once
// City building and siege war.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class City {
 public:
  static constexpr std::string_view kOwner = "city";
  virtual ~City() = default;
  // The city manager's pending build: kind 5 or 6 with the bag slot of its item.
  virtual void StartPendingBuild(uint8_t /*kind*/, uint8_t /*bagSlot*/) {}
  // ---- TStructManage as the walk command uses it in the building scenes
  // The map point lies off the screen.
  virtual bool IsOffScreen(int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual void RecentreOnPlayer() {}
  // TStructManage's flag: in the building scenes a main partner named then
  // stands on the local player's point.
  virtual bool StructFlag() { return false; }
  // More than 700 pixels across or 600 down from the local player.
  virtual bool IsFarFromPlayer(int32_t /*x*/, int32_t /*y*/) { return false; }
  // Places the local player on a usable clicked building cell; false when it did not.
  virtual bool JumpToClickedCell(int32_t /*pointerX*/, int32_t /*pointerY*/, int32_t /*targetX*/, int32_t /*targetY*/) {
    return false;
  }

  // The city-under-attack notice sets one 32-bit value of the world-village
  // window to 0.
  virtual void ClearVillageAttackValue() {}
  // The town tactic window shown.
  virtual void ShowTownTactic() {}
};

using CitySeams = base::ServiceList<City>;

}  // namespace seams
