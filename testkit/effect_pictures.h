#pragma once
// Pictures of the effects as the test kit writes them: strips whose every
// frame, digit or letter cell is one solid colour of its own, so a test can
// tell from a single pixel which cell was drawn; and the reader of the
// screenshot records (".bft").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/bmp_writer.h"

namespace testkit {

// The colour of cell n (0-based) of strip s: distinct in RGB565 for n < 64 and
// s < 8, never the colour key, never lifted or changed by the decoder.
BmpColor CellColour(int32_t strip, int32_t cell);
// The RGB565 pixel the decoder makes of it.
uint16_t CellPixel(int32_t strip, int32_t cell);

// A strip of Cells cells of Width x CellHeight, cell 0 at the top.
std::vector<uint8_t> StripBmp(int32_t strip, int32_t width, int32_t cellHeight, int32_t cells);

// A screenshot record read back: the plain fields of the file.
struct CheckBmpRecord {
  uint32_t PlayerId = 0;
  uint16_t Scene = 0;
  uint32_t PlayerX = 0, PlayerY = 0;
  std::string Address, Stamp;
  std::array<uint32_t, 6> Sums{};  // the fifth written twice
  int32_t Count = 0;
  std::vector<std::array<uint32_t, 3>> Players;  // entries 0..1500
};

// Un-scrambles with the program's key; nothing when the size is not 18,096.
bool ReadCheckBmp(const std::vector<uint8_t>& file, CheckBmpRecord& record);

}  // namespace testkit
