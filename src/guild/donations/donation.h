#pragma once
// The arithmetic of the donation window and the weapon bank: what selected
// items add to the organisation's five resources (weapons by their army
// cost row, other items by material kind and value), the contribution they
// earn, the checks on the gold typed, and the weapon bank's take-out pairs.
// Sums are 64-bit: fifty slots of large counts cannot wrap them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace guild {

// Army kinds 1..11 by resource 1..5 (gold, food, ore, wood, cloth); kinds
// 5..11 are the weapons, items 53005..53011.
inline constexpr std::array<std::array<int32_t, 5>, 11> kArmyCost = {{{30, 600, 0, 25, 25},
                                                                      {100, 1000, 0, 50, 50},
                                                                      {250, 1800, 100, 100, 100},
                                                                      {650, 3500, 200, 100, 100},
                                                                      {200, 0, 0, 500, 100},
                                                                      {300, 0, 0, 1800, 0},
                                                                      {500, 0, 0, 1300, 1000},
                                                                      {400, 0, 1400, 800, 0},
                                                                      {700, 0, 500, 1000, 1000},
                                                                      {700, 0, 1400, 1000, 800},
                                                                      {1200, 2400, 200, 1000, 400}}};
inline constexpr uint8_t kWeaponClass = 53;
inline constexpr uint16_t kFirstWeaponItem = 53005;
// The most gold the organisation's stock may reach.
inline constexpr int64_t kGoldCeiling = 2'000'000'000;

// The resource 2..5 (food, ore, wood, cloth) a material kind counts for; 0
// for none.
uint8_t ResourceOfMaterial(uint8_t kind);

struct TDonationItem {
  uint8_t Class = 0;
  uint16_t ItemId = 0;
  uint8_t MaterialKind = 0;
  uint8_t MaterialValue = 0;
  uint32_t Count = 0;
};

struct TDonationSums {
  int64_t WeaponGold = 0;
  std::array<int64_t, 6> Added{};  // [2..5] food, ore, wood, cloth
  int64_t MaterialTotal = 0;
};

// The sums over the selected items, from zero.
TDonationSums SumDonation(const std::vector<TDonationItem>& selected);
// The contribution the donation earns: (materials + gold) div 10.
int64_t DonationContribution(const TDonationSums& sums, int64_t gold);

// A whole decimal number of the text, nothing else; none for other texts.
std::optional<int64_t> TypedNumber(const std::string& text);

// The gold typed: a text that is no number gives 0; more than the player
// carries, or more than the stock may take, is refused with its notice.
struct TGoldVerdict {
  int64_t Gold = 0;
  std::string RefusalUtf8;  // empty: taken
};
TGoldVerdict CheckDonationGold(const std::string& typed, int64_t carried, int64_t stockGold);

// The weapon bank's take-out: a {kind, amount} pair for each box holding a
// number; an amount past 16 bits refuses the whole take-out (nullopt).
std::optional<std::vector<std::pair<uint8_t, uint16_t>>> WithdrawPairs(const std::array<std::string, 7>& boxes);

}  // namespace guild
