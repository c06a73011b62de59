#pragma once
// What a recipe of the making windows needs and what the player holds of it:
// the number of makings settled against the caps, then the carried bag and
// the home's placed furniture walked for each material, giving the owned and
// lacking amounts and the entries the making request (64/1) takes.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace crafting {

inline constexpr uint16_t kFurnitureStore = 39018;  // counts only when it stores nothing
inline constexpr int32_t kMostProducts = 50, kMostNeed = 999;

struct TMakingRecipe {
  uint8_t PerMaking = 1;
  uint8_t MaterialCount = 0;                                // 0..5
  std::array<std::pair<uint16_t, uint8_t>, 6> Materials{};  // 1..5: item id, count per making
};

// A carried bag slot 1..50 (element 0 unused).
struct TBagStack {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  bool Usable = true;  // TThingManage.IsBagSlotUsable
};

// A home furniture record 1..130 (element 0 unused).
struct TFurniturePiece {
  uint16_t ItemId = 0;
  bool StoredInside = false;  // kept inside another piece
  bool Flagged = false;
  bool ThingOnTop = false;
  bool StoresSomething = false;  // one of its ten places holds an item
};

struct TMakingNeeds {
  int32_t Quantity = 0;
  std::array<uint16_t, 6> Owned{};   // 1..5, at most 999
  std::array<int32_t, 6> Need{};     // 1..5: the shown needed amount
  std::array<int32_t, 6> Lacking{};  // 1..5: still lacking after both passes
  // Kept in place, so a check every frame allocates nothing.
  std::array<std::pair<uint8_t, uint8_t>, 250> BagEntryList{};  // bag slot, amount taken
  std::array<uint16_t, 650> FurnitureEntryList{};               // record numbers
  size_t BagEntryCount = 0, FurnitureEntryCount = 0;
  bool Enough = true;
  std::span<const std::pair<uint8_t, uint8_t>> BagEntries() const { return {BagEntryList.data(), BagEntryCount}; }
  std::span<const uint16_t> FurnitureEntries() const { return {FurnitureEntryList.data(), FurnitureEntryCount}; }
  // The quantity byte, the bag entries and the furniture entries as 64/1 carries them.
  std::string BodyTail() const;
};

// The number of makings: at most 50 products, then at most 999 of each
// material, cut material by material; a negative number counts as 0. Each
// material's need is taken at the quantity its own turn leaves, so a later
// material's cut does not shrink an earlier material's need.
int32_t SettleQuantity(int32_t quantity, const TMakingRecipe& recipe, std::array<int32_t, 6>* needs = nullptr);

// furnitureCount: the home's count of placed pieces, where the furniture walk stops.
void CheckMaterials(const TMakingRecipe& recipe, int32_t quantity, std::span<const TBagStack> bag,
                    std::span<const TFurniturePiece> furniture, int32_t furnitureCount, TMakingNeeds& out);

}  // namespace crafting
