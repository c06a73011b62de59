#pragma once
// The pictures of the bag tools: the item pack's five skins (one to five
// rows of cells), the withdrawal area's cover and the foraging window; and
// their items: the forage item (a dog's bone).
#include <cstdint>
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kDemoBoneId = 34017;

std::vector<testkit::ArchiveMember> BagToolPictures();
std::vector<testkit::TableRow> BagToolItemRows();

}  // namespace mkdata
