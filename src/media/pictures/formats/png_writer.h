#pragma once
// RGB565 pictures as PNG files (8-bit RGB): the headless screenshot, and the
// test kit's pictures for looking at frames and golden images.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace media {

// `pitch` is in bytes. Empty when the size or pitch cannot describe a picture.
std::vector<uint8_t> EncodePng565(const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch);
// Written as every file is (platform::WriteFileReplacing): owner-only, and a
// failed write leaves what was there before, never an empty picture.
bool WritePng565(const std::filesystem::path& file, const uint16_t* pixels, int32_t width, int32_t height,
                 int32_t pitch);

}  // namespace media
