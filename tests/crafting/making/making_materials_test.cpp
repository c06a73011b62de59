// The making materials: the quantity's caps, the bag and furniture passes
// and the request's tail.
#include "crafting/making/making_materials.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/bytes.h"

namespace crafting {
namespace {

constexpr uint16_t kWood = 30101, kMakingMaterialsNail = 30102;

// Materials are numbered from 1, so entry 0 stays unused.
TMakingRecipe Recipe(uint8_t perMaking, std::vector<std::pair<uint16_t, uint8_t>> materials) {
  TMakingRecipe r;
  r.PerMaking = perMaking;
  r.MaterialCount = static_cast<uint8_t>(materials.size());
  for (size_t i = 0; i < materials.size(); ++i) r.Materials[i + 1] = materials[i];
  return r;
}

TMakingNeeds Check(const TMakingRecipe& recipe, int32_t quantity, std::span<const TBagStack> bag,
                   std::span<const TFurniturePiece> furniture, int32_t count) {
  TMakingNeeds n;
  CheckMaterials(recipe, quantity, bag, furniture, count, n);
  return n;
}
// The entries are copied into a vector so that they can be compared with an expected list.
std::vector<std::pair<uint8_t, uint8_t>> Bag(const TMakingNeeds& n) {
  return {n.BagEntries().begin(), n.BagEntries().end()};
}
std::vector<uint16_t> Pieces(const TMakingNeeds& n) {
  return {n.FurnitureEntries().begin(), n.FurnitureEntries().end()};
}

TEST(MakingMaterialsTest, TheQuantityIsCutMaterialByMaterial) {
  struct Case {
    const char* what;
    TMakingRecipe recipe;
    int32_t asked, settled;
  };
  // 16 makings of 3 give 48 pieces where 17 would give 51; 4 makings of 200 use 800 where 5 would
  // use 1000. In the third case 9 x 2 passes the first material, and the second then cuts 9 to 4.
  // A negative quantity settles at 0.
  const Case cases[] = {
      {"per making 3 caps 20 to 16", Recipe(3, {{kWood, 1}}), 20, 16},
      {"count 200 caps 5 to 4", Recipe(1, {{kWood, 200}}), 5, 4},
      {"the second material cuts the quantity", Recipe(1, {{kWood, 2}, {kMakingMaterialsNail, 200}}), 9, 4},
      {"within the caps", Recipe(2, {{kWood, 10}}), 7, 7},
      {"negative", Recipe(1, {{kWood, 1}}), -2, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SettleQuantity(c.asked, c.recipe), c.settled) << c.what;

  // Each need is taken in its material's turn: the first at the asked 9,
  // the second at the 4 its own cap leaves.
  std::vector<TBagStack> bag(51);
  bag[1] = {kWood, 50};
  bag[2] = {kMakingMaterialsNail, 50};
  const TMakingNeeds n = Check(Recipe(1, {{kWood, 2}, {kMakingMaterialsNail, 200}}), 9, bag, {}, 0);
  EXPECT_EQ(n.Quantity, 4);
  EXPECT_EQ(n.Need[1], 18);
  EXPECT_EQ(n.Need[2], 800);
  // Bag entries are limited by what is there: all 18 wood are taken from slot 1, but just 50 of
  // the 800 nails from slot 2.
  EXPECT_EQ(Bag(n), (std::vector<std::pair<uint8_t, uint8_t>>{{1, 18}, {2, 50}}));
}

TEST(MakingMaterialsTest, BagStacksAreTakenInSlotOrder) {
  std::vector<TBagStack> bag(51);
  bag[7] = {kWood, 3};
  bag[12] = {kWood, 3};
  bag[20] = {kWood, 5, false};  // locked: neither owned nor taken
  const TMakingNeeds n = Check(Recipe(1, {{kWood, 4}}), 1, bag, {}, 0);
  // Of the 4 needed, slot 7 gives its 3 and slot 12 the remaining 1. Owned still counts both
  // stacks in full.
  EXPECT_EQ(Bag(n), (std::vector<std::pair<uint8_t, uint8_t>>{{7, 3}, {12, 1}}));
  EXPECT_EQ(n.Owned[1], 6);
  EXPECT_EQ(n.Lacking[1], 0);
  EXPECT_TRUE(n.Enough);
  // Quantity 1, two bag entries as slot and count, then 0 furniture pieces.
  EXPECT_EQ(n.BodyTail(), testkit::Bytes({1, 2, 7, 3, 12, 1, 0}));
}

TEST(MakingMaterialsTest, FurnitureCountsWhenFreeAndTheWalkStopsAtTheCount) {
  // The vector is indexed by furniture record. Seven pieces stand at records up to 9, yet a count
  // of 5 still reaches record 9, so not every refused piece uses up the count.
  std::vector<TFurniturePiece> home(131);
  home[2] = {kMakingMaterialsNail};
  home[3] = {kMakingMaterialsNail, false, false, true};  // something on top
  home[4] = {kFurnitureStore};
  home[5] = {kFurnitureStore, false, false, false, true};  // stores something
  home[6] = {kMakingMaterialsNail, true};                  // stored inside another piece
  home[7] = {kMakingMaterialsNail, false, true};           // flagged
  home[9] = {kMakingMaterialsNail};
  home[40] = {kMakingMaterialsNail};  // past the count of examined pieces
  const TMakingRecipe recipe = Recipe(1, {{kMakingMaterialsNail, 3}, {kFurnitureStore, 2}});
  const TMakingNeeds n = Check(recipe, 1, {}, home, 5);
  // The pieces come in record order, not grouped by material: nail, store, nail.
  EXPECT_EQ(Pieces(n), (std::vector<uint16_t>{2, 4, 9}));
  EXPECT_EQ(n.Owned[1], 2);
  EXPECT_EQ(n.Owned[2], 1);
  EXPECT_EQ(n.Lacking[1], 1);
  EXPECT_EQ(n.Lacking[2], 1);
  EXPECT_FALSE(n.Enough);
  // Quantity 1, no bag entries, three pieces. A furniture record takes two bytes, low byte first,
  // where a bag slot takes one.
  EXPECT_EQ(n.BodyTail(), testkit::Bytes({1, 0, 3, 2, 0, 4, 0, 9, 0}));
}

TEST(MakingMaterialsTest, OwnedShowsAtMost999) {
  std::vector<TBagStack> bag(51);
  for (size_t s = 1; s <= 50; ++s) bag[s] = {kWood, 50};
  // The 50 stacks hold 2500 pieces, shown as 999. Quantity 0 needs nothing, so nothing is taken
  // and the materials count as enough.
  const TMakingNeeds n = Check(Recipe(1, {{kWood, 1}}), 0, bag, {}, 0);
  EXPECT_EQ(n.Owned[1], 999);
  EXPECT_TRUE(Bag(n).empty());
  EXPECT_TRUE(n.Enough);
}

}  // namespace
}  // namespace crafting
