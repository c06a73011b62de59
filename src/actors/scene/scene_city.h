#pragma once
// The player city's own draw list: people, building slices, road walkers,
// farmers and air units, sorted by depth in map pixels.
#include <array>
#include <cstdint>

namespace actors {

inline constexpr int32_t kCityItems = 4021;  // entries 1..4021; the later parts stop at 4020

inline constexpr uint8_t kCityNothing = 0, kCityLocal = 1, kCityPlayer = 2, kCityPartner = 4, kCityPreview = 25,
                         kCityWalker = 26, kCityFarmer = 27, kCityAirUnit = 28, kCityBuilding = 29, kCityPublic = 31;

struct RecCityDrawItem {
  int32_t Ref = 0;
  uint8_t Sub = 0;  // the slice of a building entry
  uint8_t Kind = 0;
  int32_t Depth = 0;
};

using TCityItems = std::array<RecCityDrawItem, kCityItems + 1>;  // 0..4021

// The actor manager's city fields.
struct TCityState {
  TCityItems CityItems{};
  int32_t CityCount = 0;
  // The developer test panel's "顯示人" / "不秀人"; 0 leaves all people out.
  uint8_t ShowPeople = 1;
};

}  // namespace actors
