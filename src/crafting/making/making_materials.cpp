/*
 * Turns a wanted number of makings into the bag slots and furniture records to spend on them.
 * CheckMaterials has SettleQuantity cap the number and fill the needs, then counts a local copy of
 * those needs down, first over the bag and then over the furniture, so carried items are taken
 * before placed ones. The result gathers in the caller's TMakingNeeds, and BodyTail writes it out
 * as bytes, so it has to run after CheckMaterials.
 */
#include "crafting/making/making_materials.h"

#include <algorithm>

namespace crafting {

std::string TMakingNeeds::BodyTail() const {
  std::string tail{static_cast<char>(Quantity), static_cast<char>(BagEntryCount)};
  for (const auto& [slot, amount] : BagEntries()) {
    tail.push_back(static_cast<char>(slot));
    tail.push_back(static_cast<char>(amount));
  }
  tail.push_back(static_cast<char>(FurnitureEntryCount));
  // Record numbers go low byte first: record 130 becomes 0x82 0x00.
  for (uint16_t record : FurnitureEntries()) {
    tail.push_back(static_cast<char>(record & 0xFF));
    tail.push_back(static_cast<char>(record >> 8));
  }
  return tail;
}

int32_t SettleQuantity(int32_t quantity, const TMakingRecipe& recipe, std::array<int32_t, 6>* needs) {
  if (needs) needs->fill(0);
  if (quantity < 0) return 0;
  // With PerMaking 3, a wish for 20 would give 60 products, so the division leaves 50 / 3 = 16
  // makings.
  if (recipe.PerMaking > 0 && quantity * recipe.PerMaking > kMostProducts) quantity = kMostProducts / recipe.PerMaking;
  const int32_t materials = std::min<int32_t>(recipe.MaterialCount, 5);
  for (int32_t i = 1; i <= materials; ++i) {
    const int32_t count = recipe.Materials[static_cast<size_t>(i)].second;
    // At 16 makings a material of 80 each would need 1280, so the quantity drops to 999 / 80 = 12
    // and this need becomes 960.
    if (count > 0 && quantity * count > kMostNeed) quantity = kMostNeed / count;
    if (needs) (*needs)[static_cast<size_t>(i)] = quantity * count;
  }
  return quantity;
}

void CheckMaterials(const TMakingRecipe& recipe, int32_t quantity, std::span<const TBagStack> bag,
                    std::span<const TFurniturePiece> furniture, int32_t furnitureCount, TMakingNeeds& out) {
  out.BagEntryCount = out.FurnitureEntryCount = 0;
  out.Owned.fill(0);
  out.Enough = true;
  out.Quantity = SettleQuantity(quantity, recipe, &out.Need);
  const int32_t materials = std::min<int32_t>(recipe.MaterialCount, 5);
  std::array<int32_t, 6> need = out.Need;
  std::array<int32_t, 6> owned{};
  out.Lacking = need;

  for (size_t slot = 1; slot < bag.size() && slot <= 50; ++slot) {
    const TBagStack& stack = bag[slot];
    if (stack.ItemId == 0 || stack.Count == 0 || !stack.Usable) continue;
    for (int32_t i = 1; i <= materials; ++i) {
      if (recipe.Materials[static_cast<size_t>(i)].first != stack.ItemId) continue;
      // The whole stack counts as owned even when the need is already met, so Owned can exceed
      // Need.
      owned[static_cast<size_t>(i)] += stack.Count;
      int32_t& n = need[static_cast<size_t>(i)];
      if (n <= 0) continue;
      const int32_t take = std::min<int32_t>(stack.Count, n);
      n -= take;
      out.Lacking[static_cast<size_t>(i)] -= take;
      // The list cannot overflow: 50 slots times 5 materials is its 250 entries, as 130 records
      // times 5 is the 650 of the furniture list.
      out.BagEntryList[out.BagEntryCount++] = {static_cast<uint8_t>(slot), static_cast<uint8_t>(take)};
    }
  }

  // Pieces passed over for a thing on top or a filled store still count as examined; stored and
  // flagged ones do not.
  int32_t examined = 0;
  for (size_t record = 1; record < furniture.size() && record <= 130 && examined < furnitureCount; ++record) {
    const TFurniturePiece& piece = furniture[record];
    if (piece.ItemId == 0 || piece.StoredInside || piece.Flagged) continue;
    ++examined;
    if (piece.ThingOnTop) continue;
    if (piece.ItemId == kFurnitureStore && piece.StoresSomething) continue;
    for (int32_t i = 1; i <= materials; ++i) {
      if (recipe.Materials[static_cast<size_t>(i)].first != piece.ItemId) continue;
      owned[static_cast<size_t>(i)] += 1;
      int32_t& n = need[static_cast<size_t>(i)];
      if (n <= 0) continue;
      n -= 1;
      out.Lacking[static_cast<size_t>(i)] -= 1;
      out.FurnitureEntryList[out.FurnitureEntryCount++] = static_cast<uint16_t>(record);
    }
  }

  // A quantity of 0 makes each need 0, so Enough then stays true.
  for (int32_t i = 1; i <= materials; ++i) {
    out.Owned[static_cast<size_t>(i)] = static_cast<uint16_t>(std::min(owned[static_cast<size_t>(i)], kMostNeed));
    if (need[static_cast<size_t>(i)] > 0) out.Enough = false;
  }
}

}  // namespace crafting
