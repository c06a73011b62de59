#pragma once
// Writes sprite animation sets (".jma" pictures and ".jxa" action rows) from
// small in-memory descriptions: shape blocks at absolute file offsets, frame
// pixels at block-relative offsets, rows padded to 4 bytes. Every field that a
// loader must distrust can be overridden to make a broken file.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct SpriteRgb {
  uint8_t R = 0, G = 0, B = 0;
};
using SpritePalette = std::array<SpriteRgb, 256>;

// Entry i is (red i, green 255 - i, blue (i * 7) & 255): red is never 0, so no
// entry 1..255 is one of the colours that draw transparent.
SpritePalette DistinctSpritePalette();

struct SpriteFrame {
  bool Present = true;
  bool SecondPlate = false;  // the frame header's second-plate flag (byte 1)
  uint16_t CanvasWidth = 0, CanvasHeight = 0;
  uint16_t ImageX = 0, ImageY = 0;
  uint32_t Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;                   // Width x Height palette indexes, rows top-down, unpadded
  uint8_t PadByte = 0;                           // written into the row padding
  std::optional<uint32_t> DataSize, DataOffset;  // overrides for broken files
};

struct SpriteShape {
  std::string Name = "shape";  // empty: an index row with name length 0
  std::array<uint8_t, 88> RowCounts{};
  uint8_t LastRow = 0;
  std::vector<SpriteFrame> Frames;
  SpritePalette Palette = DistinctSpritePalette();
  std::optional<uint32_t> BlockOffset, BlockSize, FrameCount;  // overrides for broken files
};

struct SpriteSetFiles {
  std::vector<uint8_t> Jma, Jxa;
};

SpriteSetFiles WriteSpriteSet(const std::vector<SpriteShape>& shapes);

// A shape in one flat colour: the frame's non-zero pixels become palette
// entry 1, which is `colour` (0 stays transparent); rows 0..lastRow each hold
// framesPerRow copies of the frame.
SpriteShape FlatColourShape(SpriteRgb colour, const SpriteFrame& frame, uint8_t lastRow, uint8_t framesPerRow);

// A portrait shape: one w x h frame in one flat colour in action row 35
// (the portrait pose), the only row with frames. A framed portrait's shape
// is named "35-1.bmp", the name the portrait frame resizes for; any other
// portrait is named "35-2.bmp".
SpriteShape PortraitShape(SpriteRgb colour, uint16_t w, uint16_t h, bool framed);

// The shapes of a set by shape row; rows between them hold no shape.
std::vector<SpriteShape> ShapesAtRows(const std::map<int, SpriteShape>& rows);

// A frame of w x h pixels from a function of (x, y).
template <class PixelFn>
SpriteFrame MakeSpriteFrame(uint16_t canvasW, uint16_t canvasH, uint16_t imageX, uint16_t imageY, uint32_t w,
                            uint32_t h, PixelFn pixel) {
  SpriteFrame f;
  f.CanvasWidth = canvasW, f.CanvasHeight = canvasH, f.ImageX = imageX, f.ImageY = imageY;
  f.Width = w, f.Height = h;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) f.Pixels.push_back(static_cast<uint8_t>(pixel(x, y)));
  }
  return f;
}

}  // namespace testkit
