#pragma once
// The structures that stand on the fight grid: the scene elements 20180..20300
// (walls of building kind 122 with their corner and end variants, gates of
// kind 120 with their tower variants, and the tread plate 20185 of kind 117)
// and their pictures (pic\images2_1.Bmg). The seven pieces the city's walls
// take (20180..20210) stand as the city stands them.
#include <filesystem>
#include <vector>

#include "testkit/pack_writer.h"

namespace mkdata {

// The members of Data\Swm.dat for the structure elements.
std::vector<testkit::PackMember> SampleStructureElements();
int WriteSampleStructurePictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
