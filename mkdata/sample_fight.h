#pragma once
// The demo fight's battle ground: the ground picture (pic\images_b01.Bmg),
// the sky behind it (pic\map_a01.Jmg) and the cell overlay chips of the
// battle grid. Its entry and scene records are in the tables.
#include <filesystem>

namespace mkdata {

int WriteSampleFightGround(const std::filesystem::path& dataDir);

}  // namespace mkdata
