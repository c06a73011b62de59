// What a donation adds and earns, the gold it may take, and the weapon
// bank's take-out pairs.
#include "guild/donations/donation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace guild {
namespace {

TEST(Donation, WeaponsAddTheirCostRowAndMaterialsTheirValue) {
  struct Case {
    const char* What;
    // The values in each row are class, item id, material kind, value and count: {1, 900, 22, 5,
    // 10} is ten of item 900, kind 22, value 5.
    std::vector<TDonationItem> Selected;
    int64_t WeaponGold;
    // Indexed by resource number. Index 0 stays at zero even for a material of no resource, which
    // shows up only in the total: 4 * 2 = 8.
    std::array<int64_t, 6> Added;
    int64_t Materials;
  };
  // In the last row the gold alone is 50 * 4294967295 * 1200, far past 32 bits; the LL keeps the
  // expected products in 64 bits as well.
  const Case cases[] = {
      {"three of weapon 53007", {{53, 53007, 0, 0, 3}}, 1500, {0, 0, 0, 0, 3900, 3000}, 0},
      {"ten of a food material of value 5", {{1, 900, 22, 5, 10}}, 0, {0, 0, 50, 0, 0, 0}, 50},
      {"a material of no resource counts in the total", {{1, 900, 37, 4, 2}}, 0, {}, 8},
      {"a weapon item past the table adds nothing", {{53, 53012, 0, 0, 1}}, 0, {}, 0},
      // Fifty slots of the largest count do not wrap.
      {"large counts",
       std::vector<TDonationItem>(50, {53, 53011, 0, 0, 0xFFFFFFFF}),
       50LL * 0xFFFFFFFF * 1200,
       {0, 0, 50LL * 0xFFFFFFFF * 2400, 50LL * 0xFFFFFFFF * 200, 50LL * 0xFFFFFFFF * 1000, 50LL * 0xFFFFFFFF * 400},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TDonationSums sums = SumDonation(c.Selected);
    EXPECT_EQ(sums.WeaponGold, c.WeaponGold);
    EXPECT_EQ(sums.Added, c.Added);
    EXPECT_EQ(sums.MaterialTotal, c.Materials);
  }
  // Ten of the food material and 100 gold earn (50 + 100) div 10.
  EXPECT_EQ(DonationContribution(SumDonation({{1, 900, 22, 5, 10}}), 100), 15);
  EXPECT_EQ(DonationContribution(SumDonation({{53, 53007, 0, 0, 3}}), 0), 0) << "weapons earn nothing";
}

TEST(Donation, MaterialKindsAndTheirResources) {
  // Material kind first, resource second; 0 means the kind feeds no resource.
  const std::pair<uint8_t, uint8_t> kinds[] = {{7, 2},  {36, 2}, {1, 3},  {10, 3}, {35, 3}, {3, 4},
                                               {21, 4}, {5, 5},  {25, 5}, {9, 0},  {23, 0}, {37, 0}};
  // The cast makes a failure print the kind as a number instead of a character.
  for (const auto& [kind, resource] : kinds) EXPECT_EQ(ResourceOfMaterial(kind), resource) << int(kind);
}

TEST(Donation, TheGoldTypedStaysWithinTheCarriedAndTheCeiling) {
  struct Case {
    std::string Typed;
    int64_t Carried, Stock;
    int64_t Gold;
    std::string Refusal;
  };
  // Text that is no number counts as 0 without a refusal, and so do the twenty digits, which do
  // not fit in 64 bits. The ceiling is inclusive: 1999999900 + 100 passes, 101 does not. A refused
  // amount gives 0 gold along with its text.
  const Case cases[] = {
      {"abc", 500, 0, 0, ""},
      {"", 500, 0, 0, ""},
      {"400", 500, 0, 400, ""},
      {"501", 500, 0, 0, "金額超過"},
      {"100", 5000, 1'999'999'900, 100, ""},
      {"101", 5000, 1'999'999'900, 0, "金額超過上限"},
      {"99999999999999999999", 5000, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    const TGoldVerdict v = CheckDonationGold(c.Typed, c.Carried, c.Stock);
    EXPECT_EQ(v.Gold, c.Gold);
    EXPECT_EQ(v.RefusalUtf8, c.Refusal);
  }
}

// Every box holding a number gives a pair, "0" too; an amount past 16 bits
// refuses the take-out instead of being cut.
TEST(Donation, TakeOutPairsFromTheBoxes) {
  using Pairs = std::vector<std::pair<uint8_t, uint16_t>>;
  EXPECT_EQ(WithdrawPairs({"0", "0", "0", "0", "0", "0", "0"}),
            (Pairs{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}));
  // Skipped boxes do not shift the numbering: the fourth text is still box 4. 65535 is the largest
  // amount that passes.
  EXPECT_EQ(WithdrawPairs({"5", "", "x", "65535", "", "", "2"}), (Pairs{{1, 5}, {4, 65535}, {7, 2}}));
  // A refusal is nullopt rather than an empty list, so it can be told apart from boxes that hold
  // no number.
  EXPECT_EQ(WithdrawPairs({"65536", "0", "0", "0", "0", "0", "0"}), std::nullopt);
}

}  // namespace
}  // namespace guild
