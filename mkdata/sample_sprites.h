#pragma once
// The sample "jma" folder: sprite sets for figures. Each set holds a few
// shapes (rows 0..3) of a little person with walk rows 0..7 (four frames, one
// row per facing) and stand rows 8..15 (two frames).
#include <cstdint>
#include <filesystem>

#include "testkit/sprite_writer.h"

namespace mkdata {

// The first palette entries of the bands of sixteen a look recolours, each by
// three digits of its pattern, where the sample figures draw their hair,
// skin and eyes and their coat: a changed digit shows on them.
inline constexpr uint8_t kHairBand = 32, kSkinBand = 48, kCoatBand = 64, kEyesBand = 208;

// The simple figures films draw once they cast another player (4621 + head
// look in "004f", 5621 + head look in "005f"): look 0 and look 1.
testkit::SpriteShape SimpleFigureShape(int look);

// Returns the number of files written.
int WriteSampleSprites(const std::filesystem::path& dataDir);

}  // namespace mkdata
