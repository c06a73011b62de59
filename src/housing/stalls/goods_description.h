#pragma once
// The name and the one-line description a good for sale in a house shows in
// the vending machine's rows and the buying window, from its item data and
// the item table.
#include <cstdint>
#include <string>

namespace gamedb {
class TFItem;
}

namespace housing {

class TStallInFurItem;

// The item data's fields, numbered from 1 as the item block's are.
inline constexpr size_t kGoodSerialByte = 6, kGoodDurabilityByte = 4, kGoodEnhanceByte = 11, kGoodStoneByte = 26,
                        kGoodExpiryByte = 28, kGoodRefineByte = 36, kGoodModifierByte = 37;
inline constexpr uint8_t kBrokenWear = 250;

uint32_t GoodSerial(const TStallInFurItem& good);
// The item name with "+" and the refinement (kinds 1..5); with enhancement
// also "+強" and the level (kinds 1..6, not broken).
std::string GoodName(const gamedb::TFItem& items, const TStallInFurItem& good, bool enhancement);
// serverNow: the server's date-time (days), 0 before the first report.
std::string GoodDescription(const gamedb::TFItem& items, const TStallInFurItem& good, double serverNow);

}  // namespace housing
