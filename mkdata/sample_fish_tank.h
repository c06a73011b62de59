#pragma once
// The fish tank: its furniture row and piece, the aquarium window and its
// buttons, the seven fish kinds (four frames across, facing left then
// right), the food, the bubble, the buy and remove windows and the
// explanation page; the sound of dropped food is the arcade's.
#include <cstdint>
#include <filesystem>

#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kHouseFishTank = 39099, kHouseFishTankPicture = 30147;
// The aquarium window's size, and a fish frame of the fixed kinds 1 and 2.
inline constexpr int32_t kFishBowlW = 580, kFishBowlH = 370;
inline constexpr int32_t kFishFrameW = 48, kFishFrameH = 28;

testkit::TableRow SampleFishTankItemRow();
int WriteFishTankPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
