#pragma once
// The item mall's sample: its goods (clothes, potions, an experience scroll,
// a package and its contents, a piece of furniture), the mall's windows and
// marks in both skins and the three loose skins of the white folder.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kMallHatId = 36501, kMallCoatId = 36502, kMallPillId = 36503, kMallScrollId = 36504,
                          kMallPackageId = 36505, kMallChairId = 36506, kMallGoldCharmId = 36507;

int WriteMallPictures(const std::filesystem::path& dataDir);
std::vector<testkit::TableRow> MallItemRows();

}  // namespace mkdata
