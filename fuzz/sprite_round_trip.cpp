// Sprite sets through the test kit's writer: the input chooses shapes (some
// without a name), their frames (sizes, offsets, pixels, empty frames), row
// counts and palettes; the readers must give back every index row, frame
// header, pixel, row padding, palette entry and row count as written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/sprites/sprite_file.h"
#include "fuzz_input.h"
#include "testkit/sprite_writer.h"

namespace {

using fuzz::Input;

// Reads the fields in a fixed order, so the same input gives the same frame. A first byte
// divisible by 8 makes the frame absent, yet its sizes and pixels are still filled in and later
// compared.
testkit::SpriteFrame Frame(Input& in) {
  testkit::SpriteFrame f;
  f.Present = in.Byte() % 8 != 0;
  f.CanvasWidth = in.Word(), f.CanvasHeight = in.Word();
  f.ImageX = in.Word(), f.ImageY = in.Word();
  // Sides run from 0 to 39, so a frame may have no pixels and holds at most 39 * 39 = 1521.
  f.Width = in.Byte() % 40, f.Height = in.Byte() % 40;
  f.Pixels = in.Bytes(size_t(f.Width) * f.Height);
  // Guarantees Width * Height bytes whatever Bytes returned, with zeros for the rest; CheckFrame
  // indexes Pixels on that promise.
  f.Pixels.resize(size_t(f.Width) * f.Height);
  f.PadByte = in.Byte();
  return f;
}

testkit::SpriteShape Shape(Input& in) {
  testkit::SpriteShape s;
  s.Name.clear();
  for (uint8_t n = in.Byte() % 20; n > 0; --n) s.Name += char('A' + in.Byte() % 26);
  // A selector byte of 9 gives 0 and reads no more; 8, divisible by 4, takes the count from a
  // further byte.
  for (uint8_t& c : s.RowCounts) c = in.Byte() % 4 ? 0 : in.Byte();
  s.LastRow = in.Byte();
  for (uint8_t n = in.Byte() % 6; n > 0; --n) s.Frames.push_back(Frame(in));
  // The right side is evaluated first, so the colour bytes are taken before the index. An index
  // drawn twice keeps the later colour.
  for (uint8_t n = in.Byte(); n > 0; --n) s.Palette[in.Byte()] = {in.Byte(), in.Byte(), in.Byte()};
  return s;
}

void CheckFrame(std::span<const uint8_t> block, int64_t at, const testkit::SpriteFrame& f) {
  actors::JmaFrameHeader h;
  if (!actors::ReadFrameHeader(block, at, h)) std::abort();
  if (h.Present != (f.Present ? 1 : 0) || h.CanvasWidth != f.CanvasWidth || h.CanvasHeight != f.CanvasHeight ||
      h.ImageX != f.ImageX || h.ImageY != f.ImageY || h.Width != f.Width || h.Height != f.Height)
    std::abort();
  const std::span<const uint8_t> pixels = actors::FramePixels(block, h);
  const uint64_t stride = actors::FrameStride(f.Width);
  if (pixels.size() != stride * f.Height) std::abort();
  for (uint32_t y = 0; y < f.Height; ++y)
    for (uint64_t x = 0; x < stride; ++x) {
      // Columns past Width are padding: with Width 5, x = 5 up to the stride must hold PadByte.
      const uint8_t want = x < f.Width ? f.Pixels[y * f.Width + x] : f.PadByte;
      if (pixels[y * stride + x] != want) std::abort();
    }
}

void CheckShape(const testkit::SpriteSetFiles& files, int64_t r, const testkit::SpriteShape& s) {
  actors::JmaIndexRow row;
  if (!actors::ReadIndexRow(files.Jma, r, row)) std::abort();
  const size_t length = std::min<size_t>(s.Name.size(), 19);
  if (row.NameLength != length || !std::equal(s.Name.begin(), s.Name.begin() + length, row.Name.begin())) std::abort();
  actors::TJxaActionRow counts;
  if (!actors::ReadJxaActionRow(files.Jxa, r, counts)) std::abort();
  if (!std::equal(s.RowCounts.begin(), s.RowCounts.end(), counts.begin()) || counts[actors::kLastRowByte] != s.LastRow)
    std::abort();
  // A nameless shape ends here: its index row and row counts are checked, its frames and palette
  // are not.
  if (s.Name.empty()) return;
  const std::span<const uint8_t> block = actors::BlockOf(files.Jma, row);
  // An empty block would agree with a BlockSize of 0, so emptiness is refused separately.
  if (block.size() != row.BlockSize || block.empty()) std::abort();
  uint32_t frames = 0;
  if (!actors::ReadBlockFrameCount(block, frames) || frames != s.Frames.size()) std::abort();
  for (size_t i = 0; i < s.Frames.size(); ++i) CheckFrame(block, int64_t(i), s.Frames[i]);
  const std::span<const uint8_t> palette = actors::PaletteOf(block);
  if (palette.size() != actors::kJmaPaletteSize) std::abort();
  for (size_t i = 0; i < 256; ++i) {
    const testkit::SpriteRgb c = s.Palette[i];
    // An entry takes four bytes, blue, green and red first, so entry 2 starts at byte 8; the
    // fourth byte is not compared.
    if (palette[4 * i] != c.B || palette[4 * i + 1] != c.G || palette[4 * i + 2] != c.R) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  // Zero to four shapes; with none, the set must still read back with a count of 0.
  std::vector<testkit::SpriteShape> shapes(in.Byte() % 5);
  for (testkit::SpriteShape& s : shapes) s = Shape(in);
  const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(shapes);
  uint32_t count = 0;
  if (!actors::ReadShapeCount(files.Jma, count) || count != shapes.size()) std::abort();
  for (size_t r = 0; r < shapes.size(); ++r) CheckShape(files, int64_t(r), shapes[r]);
  return 0;
}
