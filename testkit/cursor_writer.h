#pragma once
// Writes animated pointer files (RIFF "ACON" with icon frames) and single icon
// or cursor files from small pictures given as ARGB pixels.
#include <cstdint>
#include <vector>

namespace testkit {

struct CursorImage {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t HotX = 0, HotY = 0;    // written for cursors only
  std::vector<uint32_t> Pixels;  // 0xAARRGGBB, top row first; alpha 0 is transparent
  // 1, 4 or 8 (a palette of the opaque colours in order of first appearance),
  // 24, or 32 (with the alpha channel written).
  uint16_t Bits = 32;
  bool IsCursor = true;  // a cursor file (type 2) or an icon file (type 1)
};

struct AniOptions {
  uint32_t Jiffies = 6;            // display rate of the header, in 1/60 s
  uint32_t Steps = 0;              // 0: the frame count, or the size of Rates/Sequence
  std::vector<uint32_t> Rates;     // written as a "rate" chunk when not empty
  std::vector<uint32_t> Sequence;  // written as a "seq " chunk (and its flag) when not empty
  bool IconFlag = true;            // the header flag saying frames are icon files
  bool InfoList = false;           // a "LIST" "INFO" chunk before the header
};

// One icon or cursor file holding the image.
std::vector<uint8_t> WriteIconFile(const CursorImage& image);
// The animated pointer file of the frames.
std::vector<uint8_t> WriteCursorFile(const std::vector<CursorImage>& frames, const AniOptions& options = {});

// A picture of one colour with a transparent border column at the right.
CursorImage SolidCursor(int32_t width, int32_t height, uint32_t argb);

}  // namespace testkit
