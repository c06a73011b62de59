#pragma once
// The pictures of the bag tools: the item pack's five skins (one to five
// rows of cells), the withdrawal area's cover and the foraging window, the
// enhancement and potential windows with their flames and level marks, the
// repair, plier and material query windows; and their items: the forage
// item (a dog's bone), the enhancement and potential pills, the two repair
// tools, the two pliers and a high-grade crystal.
#include <cstdint>
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kDemoBoneId = 34017;
inline constexpr uint16_t kDemoEnhancePillId = 34226, kSecondEnhancePillId = 34250, kThirdEnhancePillId = 34267;
inline constexpr uint16_t kPotentialPillId = 34214, kSecondPotentialPillId = 34213;
inline constexpr uint16_t kRepairToolId = 34104, kGunRepairToolId = 34251;
inline constexpr uint16_t kPliersId = 34152, kLowPliersId = 34155;
// A crystal of level 26, which pliers 34155 leave in.
inline constexpr uint16_t kHighCrystalId = 30032;
inline constexpr uint8_t kHighCrystalLevel = 26;

std::vector<testkit::ArchiveMember> BagToolPictures();
std::vector<testkit::TableRow> BagToolItemRows();

}  // namespace mkdata
