/*
 * Builds both byte images of a sprite set in memory. Each named shape becomes a block of header,
 * frame headers, palette and padded pixels; the picture file then places the blocks behind an
 * index whose rows are filled in as each block's position becomes known. The shape helpers only
 * prepare descriptions for WriteSpriteSet. Position ties the two files together: shape r owns
 * index row r and the r-th record of the action file.
 */
#include "testkit/sprite_writer.h"

#include <algorithm>

#include "testkit/little_endian.h"

namespace testkit {
namespace {

constexpr uint32_t kHeader = 14, kIndexRow = 28, kFrameHeader = 40, kPalette = 1024;

// Width 5 gives 5 + 3 = 8; the outer modulo keeps width 8 at 8 instead of adding another 4.
uint32_t Stride(uint32_t width) { return width + ((4 - width % 4) % 4); }

void PutBytes(std::vector<uint8_t>& out, std::size_t count, uint8_t value) { out.insert(out.end(), count, value); }

void PutLe32At(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> Block(const SpriteShape& shape) {
  const uint32_t frames = static_cast<uint32_t>(shape.Frames.size());
  std::vector<uint8_t> block;
  std::size_t size = kHeader + kFrameHeader * frames + 4 * shape.Palette.size();
  for (const SpriteFrame& f : shape.Frames) size += std::size_t{Stride(f.Width)} * f.Height;
  block.reserve(size);
  PutBytes(block, 10, 0xB1);  // not interpreted
  PutLe32(block, shape.FrameCount.value_or(frames));
  // Pixel offsets count from the block's start: with two frames the first pixels lie at 14 + 80 +
  // 1024 = 1118. The running value advances by the real size even where a frame overrides its own
  // fields, so the frames after it still get their true offsets.
  uint32_t pixelsAt = kHeader + kFrameHeader * frames + kPalette;
  for (const SpriteFrame& f : shape.Frames) {
    const uint32_t size = Stride(f.Width) * f.Height;
    block.push_back(f.Present ? 1 : 0);
    block.push_back(f.SecondPlate ? 1 : 0xF1);
    PutBytes(block, 10, 0xF1);
    PutLe16(block, f.CanvasWidth);
    PutLe16(block, f.CanvasHeight);
    PutLe16(block, f.ImageX);
    PutLe16(block, f.ImageY);
    PutLe32(block, f.DataSize.value_or(size));
    PutLe32(block, f.DataOffset.value_or(pixelsAt));
    PutLe32(block, f.Width);
    PutLe32(block, f.Height);
    PutBytes(block, 4, 0xF2);
    pixelsAt += size;
  }
  for (const SpriteRgb& c : shape.Palette) {
    // Four bytes an entry, blue first, which makes the 1024 bytes that pixelsAt counts on.
    block.insert(block.end(), {c.B, c.G, c.R, 0});
  }
  for (const SpriteFrame& f : shape.Frames) {
    for (uint32_t y = 0; y < f.Height; ++y) {
      for (uint32_t x = 0; x < f.Width; ++x) {
        const std::size_t i = std::size_t{y} * f.Width + x;
        // A short Pixels list is filled up with index 0 and surplus entries are ignored, so the
        // block's length depends on Width and Height alone.
        block.push_back(i < f.Pixels.size() ? f.Pixels[i] : 0);
      }
      PutBytes(block, Stride(f.Width) - f.Width, f.PadByte);
    }
  }
  return block;
}

}  // namespace

SpritePalette DistinctSpritePalette() {
  SpritePalette p{};
  for (int i = 1; i < 256; ++i) {
    p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>((i * 7) & 255)};
  }
  return p;
}

SpriteShape FlatColourShape(SpriteRgb colour, const SpriteFrame& frame, uint8_t lastRow, uint8_t framesPerRow) {
  SpriteShape shape;
  shape.Name = "flat";
  shape.Palette = SpritePalette{};
  shape.Palette[1] = colour;
  SpriteFrame flat = frame;
  for (uint8_t& px : flat.Pixels) px = px != 0 ? 1 : 0;
  // RowCounts has 88 entries, so a larger lastRow is still stored in LastRow but adds no frames
  // past row 87.
  for (int row = 0; row <= lastRow && row < 88; ++row) {
    shape.RowCounts[row] = framesPerRow;
    for (int i = 0; i < framesPerRow; ++i) shape.Frames.push_back(flat);
  }
  shape.LastRow = lastRow;
  return shape;
}

SpriteShape PortraitShape(SpriteRgb colour, uint16_t w, uint16_t h, bool framed) {
  constexpr int kPortraitRow = 35;
  SpriteShape shape;
  shape.Name = framed ? "35-1.bmp" : "35-2.bmp";
  shape.Palette = SpritePalette{};
  shape.Palette[1] = colour;
  shape.Frames.push_back(MakeSpriteFrame(w, h, 0, 0, w, h, [](uint32_t, uint32_t) { return 1; }));
  shape.RowCounts[kPortraitRow] = 1;
  shape.LastRow = kPortraitRow;
  return shape;
}

std::vector<SpriteShape> ShapesAtRows(const std::map<int, SpriteShape>& rows) {
  std::vector<SpriteShape> shapes;
  if (rows.empty()) return shapes;
  // The map is ordered, so its last key is the highest row: keys 2 and 5 give six shapes. Keys
  // must not be negative, since they become indexes.
  shapes.resize(static_cast<std::size_t>(rows.rbegin()->first) + 1);
  // A default shape has a name and would be written as a block; clearing it marks the row as empty
  // until the map fills it.
  for (SpriteShape& s : shapes) s.Name.clear();
  for (const auto& [row, shape] : rows) shapes[static_cast<std::size_t>(row)] = shape;
  return shapes;
}

SpriteSetFiles WriteSpriteSet(const std::vector<SpriteShape>& shapes) {
  SpriteSetFiles files;
  std::vector<uint8_t>& jma = files.Jma;
  PutBytes(jma, 10, 0xA1);  // not interpreted
  PutLe32(jma, static_cast<uint32_t>(shapes.size()));
  const std::size_t indexAt = jma.size();
  // Zeros hold the index's place; a shape without a name keeps them as its size and offset.
  PutBytes(jma, kIndexRow * shapes.size(), 0);
  PutBytes(jma, 6, 0xA2);  // a gap: blocks are found by their offsets only
  // The blocks first, so the file grows once.
  std::vector<std::vector<uint8_t>> blocks(shapes.size());
  std::size_t size = jma.size();
  for (std::size_t r = 0; r < shapes.size(); ++r) {
    if (shapes[r].Name.empty()) continue;
    blocks[r] = Block(shapes[r]);
    size += blocks[r].size();
  }
  jma.reserve(size);
  for (std::size_t r = 0; r < shapes.size(); ++r) {
    const SpriteShape& shape = shapes[r];
    const std::size_t row = indexAt + kIndexRow * r;
    // One length byte and up to 19 characters end just before the block size at offset 20.
    const std::size_t length = std::min<std::size_t>(shape.Name.size(), 19);
    jma[row] = static_cast<uint8_t>(length);
    std::copy_n(shape.Name.begin(), length, jma.begin() + row + 1);
    if (shape.Name.empty()) continue;
    const std::vector<uint8_t>& block = blocks[r];
    PutLe32At(jma, row + 20, shape.BlockSize.value_or(static_cast<uint32_t>(block.size())));
    // Read before the block is appended, while the file's size is still the block's start.
    PutLe32At(jma, row + 24, shape.BlockOffset.value_or(static_cast<uint32_t>(jma.size())));
    PutBytes(jma, block);
  }
  std::vector<uint8_t>& jxa = files.Jxa;
  PutBytes(jxa, kHeader, 0xC1);
  for (const SpriteShape& shape : shapes) {
    // Nameless shapes get their 89 bytes here too, or the records after them would shift to other
    // shapes.
    jxa.insert(jxa.end(), shape.RowCounts.begin(), shape.RowCounts.end());
    jxa.push_back(shape.LastRow);
  }
  return files;
}

}  // namespace testkit
