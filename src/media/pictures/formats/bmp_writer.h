#pragma once
// 24-bit BMP files of our own, for the screenshots.
#include <cstdint>
#include <span>
#include <vector>

namespace media {

// Width x Height pixels given top row first, three bytes each in file order
// (blue, green, red), as a bottom-up BMP file with rows padded to four bytes.
// Empty when the size does not match the pixels or is not positive.
std::vector<uint8_t> EncodeBmp24(int32_t Width, int32_t Height, std::span<const uint8_t> Bgr);

// One RGB565 pixel as its blue, green and red bytes (the low bits repeat the
// high ones, so white stays 255).
void Rgb565ToBgr(uint16_t Pixel, uint8_t* Out);

}  // namespace media
