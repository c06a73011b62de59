#pragma once
// The shop and money windows' pictures (the NPC store and sale windows, the
// bank, the city warehouse, the ATM's three windows, the points exchange,
// the piggy bank and purse, the point store) in both skins, the exchange's
// loose fee mark, and the items and the NPC they name.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kSilverCoinId = 30000, kPurseId = 34232, kHalfPriceId = 34205, kAtmId = 39114;
// The point store's speaker.
inline constexpr uint16_t kPointStoreNpcId = 14273;

int WriteShopPictures(const std::filesystem::path& dataDir);
std::vector<testkit::TableRow> ShopItemRows();
testkit::TableRow PointStoreNpcRow();

}  // namespace mkdata
