#pragma once
// What the making window's recipe tree lists for a set of utensils: one node
// per utensil, under it one line per recipe with the product's name, the
// number one making gives and the making time as the player's effects and
// home furniture shorten it.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace gamedb {
class TFItem;
class TFCompound2;
}  // namespace gamedb

namespace crafting {

inline constexpr int32_t kMostRecipeLines = 200;
inline constexpr int32_t kRecipeNameBytes = 66;
inline constexpr uint8_t kHourglassBit = 0x20;

// What shortens a making time: the hourglass; timed effect i (1..5) on and
// production job i making a product; the home's furniture bits (39053 = 1,
// 39007 = 2, 39045 = 4, 37202 = 8).
struct TMakingTimeState {
  bool Hourglass = false;
  std::array<bool, 6> EffectOn{};
  std::array<uint16_t, 6> JobProduct{};
  uint8_t FurnitureBits = 0;
};

// The shown minutes of a recipe of `minutes` for that product, rounded up.
int32_t ShownMakingMinutes(int32_t minutes, uint16_t product, const TMakingTimeState& state);

struct TRecipeLine {
  uint16_t Row = 0;
  uint16_t Product = 0;
  std::string Name;  // Big5, at most 66 bytes, with its upgrade words and "x" count
  int32_t Minutes = 0;
};

struct TRecipeNode {
  uint16_t Utensil = 0;
  std::string Name;  // Big5, at most 66 bytes
  std::vector<TRecipeLine> Lines;
};

struct TRecipeTree {
  bool AnyRows = false;  // some id has a recipe row: false hides the window
  std::vector<TRecipeNode> Nodes;
};

// Ids 1..n of the list (element 0 unused); a repeated id is skipped, an id
// the item table lacks ends the tree there, lines past the 200th counted
// are left out (later nodes still come). extraProducts(utensil) adds to the
// number one making gives.
TRecipeTree BuildRecipeTree(const gamedb::TFItem& items, const gamedb::TFCompound2& recipes,
                            std::span<const uint16_t> ids, const TMakingTimeState& time,
                            const std::function<int32_t(uint16_t utensil)>& extraProducts);

}  // namespace crafting
