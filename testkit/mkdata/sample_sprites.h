#pragma once
// The sample "jma" folder: sprite sets for figures. Each set holds a few
// shapes (rows 0..3) of a little person with walk rows 0..7 (four frames, one
// row per facing) and stand rows 8..15 (two frames).
#include <filesystem>

namespace mkdata {

// Returns the number of files written.
int WriteSampleSprites(const std::filesystem::path& dataDir);

}  // namespace mkdata
