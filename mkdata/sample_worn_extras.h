#pragma once
// Worn items the demo bag carries beside the main set: an amulet for the role
// window's special slots and a jade too high in level for the role.
#include <cstdint>
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

// Kind 17, worn in one of the five special slots; of body code 3, which
// every player fits and no partner.
inline constexpr uint16_t kDemoAmuletId = 19101;
// Kind 17, for level 20 and up.
inline constexpr uint16_t kDemoJadeId = 19102;
inline constexpr uint8_t kDemoJadeLevel = 20;

std::vector<testkit::TableRow> WornExtraItemRows();
std::vector<testkit::ArchiveMember> WornExtraPictures();

}  // namespace mkdata
