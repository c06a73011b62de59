#pragma once
// The per-row kernels of the blits and fills, built once per instruction set
// (plain C++, SSE2, AVX2, AVX-512BW with VL) with the same bits on every one. The set
// is chosen once, at first use, from the processor's features; the
// environment variable GAME_RASTER_PATH (scalar, sse2, avx2, avx512) forces a
// narrower one, so a person or a test can compare them.
#include <cstdint>
#include <string_view>
#include <vector>

namespace media {

enum class RasterPath : uint8_t { Scalar, Sse2, Avx2, Avx512 };
// How the AVX2 path looks palette values up: by gathers, or by byte shuffles
// on processors whose gathers are slow. Chosen at start with the path; the
// environment variable GAME_PALETTE_LOOKUP (gather, shuffle) forces one.
enum class PaletteLookup : uint8_t { Gather, Shuffle };

std::string_view RasterPathName(RasterPath path);
// Every path this processor runs, narrowest first.
std::vector<RasterPath> AvailableRasterPaths();
RasterPath ActiveRasterPath();
// Switches to `path` (tests and benchmarks); false, changing nothing, when
// the processor lacks it.
bool UseRasterPath(RasterPath path);
PaletteLookup ActivePaletteLookup();
void UsePaletteLookup(PaletteLookup lookup);

namespace detail {

// Rows of n pixels; the format-dependent kernels are indexed by Use565.
struct RowKernels {
  void (*Keyed)(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key);
  // Rows of n pixels, pitches in bytes: the row loop runs inside the set's own
  // code, without a call per row.
  void (*KeyedBlock)(uint16_t* d, int64_t dPitch, const uint16_t* s, int64_t sPitch, int64_t n, int64_t rows,
                     uint16_t key);
  // Converts the RGB565 source to RGB555 on the way.
  void (*Keyed555)(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key555);
  void (*Alpha[2])(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key, int level);
  void (*Additive[2])(uint16_t* d, const uint16_t* s, int64_t n, uint16_t key, int level);
  void (*Mask[2])(uint16_t* d, const uint16_t* s, const uint8_t* mask, int64_t n);
  void (*AlphaFill[2])(uint16_t* d, int64_t n, uint16_t color, int level, bool keepKey, uint16_t key);
  // The 50 per cent tint toward the colour r, g (six bits), b.
  void (*Half[2])(uint16_t* d, int64_t n, int r, int g, int b);
  // Palette values of rows of n one-byte pixels, target pitch in pixels;
  // source row j is row (j x yScale) div 100. [1] leaves the target where the
  // value is 0.
  void (*Palette[2])(uint16_t* d, int64_t dPitch, const uint8_t* s, int64_t sPitch, int64_t yScale, int64_t n,
                     int64_t rows, const uint16_t* palette);
  // Three bytes (blue, green, red) a pixel packed to RGB565.
  void (*PackBgr565)(const uint8_t* bgr, uint16_t* d, int64_t n);
  // The same by the picture files' rule (PackBmp): the key and the lifted
  // dark colours. Reads exactly 3 x n bytes.
  void (*PackBmp24)(const uint8_t* bgr, uint16_t* d, int64_t n);
};

const RowKernels& Rows();

}  // namespace detail
}  // namespace media
