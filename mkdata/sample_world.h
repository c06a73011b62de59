#pragma once
// The first scene's map: its member of Data\Ground.MMG, the ground objects of
// Data\Wem.MMG, the background pictures (pic\map.Jmg) and the tile, object
// and door-light pictures (pic\images2.Bmg).
#include <cstdint>
#include <filesystem>

#include "base/types.h"

namespace mkdata {

// Where the sample map puts what a test looks for, in map pixels.
inline constexpr int32_t kSampleMapWidth = 1600, kSampleMapHeight = 1200;
inline constexpr TPoint kSampleTreeAt{150, 330};     // a still object, 60 x 90
inline constexpr TPoint kSampleLampAt{560, 110};     // three frames of 24 x 48
inline constexpr TPoint kSampleTileAt{362, 1};       // tile (1, 1): a 181 x 91 diamond
inline constexpr TPoint kSamplePondAt{500, 420};     // the second background, 400 x 300
inline constexpr TPoint kSampleMazeAt{640, 20};      // the maze corner's top-left wall cell
inline constexpr TPoint kSampleSpringAt{1000, 240};  // a hot-spring pool of 160 x 120 on open ground

int WriteSampleWorld(const std::filesystem::path& dataDir);

}  // namespace mkdata
