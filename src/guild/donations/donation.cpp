/*
 * Turns typed texts and selected items into the numbers a donation or take-out needs, without
 * touching any window or player state. SumDonation prices weapons by their army cost row and other
 * items by kind and value, and DonationContribution works on its result. Both text checks go
 * through TypedNumber, so they agree on what counts as a number.
 */
#include "guild/donations/donation.h"

#include <charconv>

namespace guild {
std::optional<int64_t> TypedNumber(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first foreign character, so "12a" leaves ptr before end and is
  // refused; an overflowing number sets ec.
  if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

uint8_t ResourceOfMaterial(uint8_t kind) {
  if (kind == 7 || kind == 22 || kind == 36) return 2;
  if (kind == 1 || kind == 2 || kind == 8 || (kind >= 10 && kind <= 19) || (kind >= 26 && kind <= 35)) return 3;
  if (kind == 3 || kind == 4 || kind == 20 || kind == 21) return 4;
  if (kind == 5 || kind == 6 || kind == 24 || kind == 25) return 5;
  return 0;
}

TDonationSums SumDonation(const std::vector<TDonationItem>& selected) {
  TDonationSums sums;
  for (const TDonationItem& item : selected) {
    const int64_t count = item.Count;
    if (item.Class == kWeaponClass) {
      // Three of item 53005 give kind 5, row index 4: WeaponGold 600, wood 1500, cloth 300.
      const int32_t kind = 5 + (item.ItemId - kFirstWeaponItem);
      if (item.ItemId < kFirstWeaponItem || kind > 11) continue;
      const std::array<int32_t, 5>& cost = kArmyCost[static_cast<std::size_t>(kind - 1)];
      sums.WeaponGold += count * cost[0];
      for (std::size_t r = 2; r <= 5; ++r) sums.Added[r] += count * cost[r - 1];
      continue;
    }
    const int64_t worth = count * item.MaterialValue;
    if (const uint8_t r = ResourceOfMaterial(item.MaterialKind); r != 0) sums.Added[r] += worth;
    // Materials of no resource still count towards the contribution.
    sums.MaterialTotal += worth;
  }
  return sums;
}

int64_t DonationContribution(const TDonationSums& sums, int64_t gold) { return (sums.MaterialTotal + gold) / 10; }

TGoldVerdict CheckDonationGold(const std::string& typed, int64_t carried, int64_t stockGold) {
  const std::optional<int64_t> number = TypedNumber(typed);
  if (!number) return {};
  if (*number > carried) return {0, "金額超過"};
  // The carried check comes first, so this sum stays bounded by the gold carried.
  if (stockGold + *number > kGoldCeiling) return {0, "金額超過上限"};
  return {*number, ""};
}

std::optional<std::vector<std::pair<uint8_t, uint16_t>>> WithdrawPairs(const std::array<std::string, 7>& boxes) {
  std::vector<std::pair<uint8_t, uint16_t>> pairs;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const std::optional<int64_t> amount = TypedNumber(boxes[k]);
    if (!amount) continue;
    if (*amount > 0xFFFF) return std::nullopt;
    pairs.emplace_back(static_cast<uint8_t>(k + 1), static_cast<uint16_t>(*amount));
  }
  return pairs;
}

}  // namespace guild
