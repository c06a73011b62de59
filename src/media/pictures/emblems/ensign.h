#pragma once
// Organisation emblems: 24 x 24 pixels of 4-bit colour indexes, packed column
// by column, two pixels a byte (high nibble first), over a fixed 16-colour
// palette whose last entry is transparent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "media/pictures/database/surface_cache.h"

namespace platform {
class FileSystem;
}

namespace media {

inline constexpr int32_t kEnsignSide = 24;
inline constexpr std::size_t kEnsignBytes = 288;
using TEnsign = std::array<uint8_t, kEnsignBytes>;

// The colour index of pixel n = column x 24 + row; RangeFault outside 0..575.
uint8_t GetEnsignPixel(const TEnsign& emblem, int32_t n);
// Stores the index's low four bits in pixel n, the byte's other pixel kept;
// RangeFault outside 0..575.
void SetEnsignPixel(TEnsign& emblem, int32_t n, uint8_t index);
// An emblem file (".ens") is the 288 bytes and nothing else. Loading answers
// false for a missing file and for one shorter than an emblem (logged, the
// emblem untouched); a longer file gives its first 288 bytes.
bool LoadEnsignFile(const platform::FileSystem& files, std::string_view name, TEnsign& emblem);
// Creates or replaces the file; false when it cannot be written (logged).
bool SaveEnsignFile(platform::FileSystem& files, std::string_view name, const TEnsign& emblem);
// The RGB565 colour of an index; 0 (never drawn) for 15 and above.
uint16_t EnsignPaletteColor(uint8_t index);
// Draws the emblem with its top left at (x, y) into a buffer of width x height
// pixels and pitch bytes a row; pixels outside the buffer are left out.
void DrawEnsignAt(int32_t width, int32_t height, const TEnsign& emblem, uint16_t* buffer, int32_t pitch, int32_t x,
                  int32_t y);
// The same onto a drawing target (the back buffer).
void DrawEnsign(const TDrawTarget& target, const TEnsign& emblem, int32_t x, int32_t y);

}  // namespace media
