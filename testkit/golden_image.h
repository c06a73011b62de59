#pragma once
// Golden images of composed windows: a headless surface compared pixel for
// pixel with tests/golden/<name>.png. Setting GAME_REWRITE_GOLDEN=1 in the
// environment rewrites the files on purpose instead of comparing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// The RGB565 pixels of a PNG written by EncodePng565; empty when the file is
// not one.
std::vector<uint16_t> DecodePng565(const std::vector<uint8_t>& png, int32_t& width, int32_t& height);

// Empty when the surface matches its golden image (or was rewritten), else
// what differs.
std::string CompareWithGolden(std::string_view Name, const uint16_t* Pixels, int32_t Width, int32_t Height);

}  // namespace testkit
