/*
 * Writes icon, cursor and animated cursor files from plain ARGB pixels. ImageBytes turns an image
 * into a bitmap with a palette, colour rows and mask rows; WriteIconFile puts a one-image
 * directory in front of it. WriteCursorFile wraps each such file in an "icon" chunk and nests the
 * chunks in a RIFF form. Inner parts are built first in their own vectors, because each chunk's
 * size is written before its body.
 */
#include "testkit/cursor_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "testkit/little_endian.h"

namespace testkit {
namespace {

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
  PutBytes(out, {reinterpret_cast<const uint8_t*>(tag.data()), tag.size()});
}

// The size field holds the body's own length, and an odd body gets a zero byte after it that is
// not counted. A 5-byte body is written with size 5 and takes 6 bytes, which keeps the next chunk
// on an even offset.
void PutChunk(std::vector<uint8_t>& out, std::string_view id, const std::vector<uint8_t>& body) {
  PutTag(out, id);
  PutLe32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
}

// Any alpha above zero counts as opaque; partial transparency survives only in 32-bit images.
bool Opaque(uint32_t argb) { return (argb >> 24) != 0; }

// Rounds a row up to a multiple of 4 bytes, as bitmap rows require. At 1 bit per pixel, 32 pixels
// take 4 bytes and 33 take 8.
size_t RowBytes(int32_t width, int32_t bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// Collects the distinct colours of the opaque pixels in order of first appearance, with alpha
// dropped. PutColourRow looks its indexes up in the same list, so both must compare colours the
// same way.
std::vector<uint32_t> PaletteOf(const CursorImage& image) {
  std::vector<uint32_t> palette;
  for (uint32_t p : image.Pixels) {
    const uint32_t rgb = p & 0xFFFFFF;
    if (Opaque(p) && std::find(palette.begin(), palette.end(), rgb) == palette.end()) palette.push_back(rgb);
  }
  // A fully transparent image still needs one entry, because transparent pixels are written with
  // index 0.
  if (palette.empty()) palette.push_back(0);
  if (palette.size() > (size_t{1} << image.Bits)) throw std::invalid_argument("too many colours for the bit count");
  return palette;
}

void PutColourRow(std::vector<uint8_t>& out, const CursorImage& image, int32_t y,
                  const std::vector<uint32_t>& palette) {
  std::vector<uint8_t> row(RowBytes(image.Width, image.Bits), 0);
  for (int32_t x = 0; x < image.Width; ++x) {
    const uint32_t p = image.Pixels[static_cast<size_t>(y) * image.Width + x];
    const size_t i = static_cast<size_t>(x);
    // Direct colour is stored blue, green, red, with alpha as a fourth byte at 32 bits.
    // Transparent pixels keep their colour here, and the mask row marks them.
    if (image.Bits >= 24) {
      const size_t step = image.Bits / 8;
      row[i * step] = static_cast<uint8_t>(p);
      row[i * step + 1] = static_cast<uint8_t>(p >> 8);
      row[i * step + 2] = static_cast<uint8_t>(p >> 16);
      if (image.Bits == 32) row[i * step + 3] = static_cast<uint8_t>(p >> 24);
      continue;
    }
    const uint32_t index =
        Opaque(p) ? static_cast<uint32_t>(std::find(palette.begin(), palette.end(), p & 0xFFFFFF) - palette.begin())
                  : 0;
    const size_t bit = i * image.Bits;
    // Packs indexes from the high bits down. At 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0,
    // so they share a byte. This needs a bit count of 1, 2, 4 or 8, so that no index crosses a
    // byte.
    row[bit / 8] |= static_cast<uint8_t>(index << (8 - image.Bits - bit % 8));
  }
  out.insert(out.end(), row.begin(), row.end());
}

// A set bit means transparent, leftmost pixel in the highest bit. The mask is written for every
// bit count, 32 included.
void PutMaskRow(std::vector<uint8_t>& out, const CursorImage& image, int32_t y) {
  std::vector<uint8_t> row(RowBytes(image.Width, 1), 0);
  for (int32_t x = 0; x < image.Width; ++x)
    if (!Opaque(image.Pixels[static_cast<size_t>(y) * image.Width + x]))
      row[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  out.insert(out.end(), row.begin(), row.end());
}

// The image as a bitmap header, palette, colour rows and mask rows, bottom row first.
std::vector<uint8_t> ImageBytes(const CursorImage& image) {
  // The row writers index Pixels by y * Width + x without a check of their own, so a mismatch has
  // to stop here.
  if (image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height)
    throw std::invalid_argument("pixel count does not match the size");
  const std::vector<uint32_t> palette = image.Bits <= 8 ? PaletteOf(image) : std::vector<uint32_t>{};
  std::vector<uint8_t> out;
  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(image.Width));
  // The height field of an icon bitmap counts colour and mask rows together: a 32-pixel image
  // stores 64.
  PutLe32(out, static_cast<uint32_t>(image.Height * 2));
  PutLe16(out, 1);
  PutLe16(out, image.Bits);
  PutLe32(out, 0);  // uncompressed
  PutLe32(out, 0);
  PutLe32(out, 0);
  PutLe32(out, 0);
  PutLe32(out, static_cast<uint32_t>(palette.size()));
  PutLe32(out, 0);
  // Little-endian output of 0xRRGGBB gives blue, green, red and a zero byte, the palette's entry
  // layout.
  for (uint32_t rgb : palette) PutLe32(out, rgb);
  for (int32_t y = image.Height - 1; y >= 0; --y) PutColourRow(out, image, y, palette);
  for (int32_t y = image.Height - 1; y >= 0; --y) PutMaskRow(out, image, y);
  return out;
}

}  // namespace

std::vector<uint8_t> WriteIconFile(const CursorImage& image) {
  const std::vector<uint8_t> bytes = ImageBytes(image);
  std::vector<uint8_t> out;
  PutLe16(out, 0);
  PutLe16(out, image.IsCursor ? 2 : 1);
  PutLe16(out, 1);
  out.push_back(static_cast<uint8_t>(image.Width));  // 256 is written as 0
  out.push_back(static_cast<uint8_t>(image.Height));
  out.push_back(0);
  out.push_back(0);
  // These two words depend on the type: the hot spot for a cursor, the plane count and bits per
  // pixel for an icon.
  PutLe16(out, image.IsCursor ? static_cast<uint16_t>(image.HotX) : 1);
  PutLe16(out, image.IsCursor ? static_cast<uint16_t>(image.HotY) : image.Bits);
  PutLe32(out, static_cast<uint32_t>(bytes.size()));
  // The image starts right after the 6-byte header and the single 16-byte directory entry.
  PutLe32(out, 22);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

std::vector<uint8_t> WriteCursorFile(const std::vector<CursorImage>& frames, const AniOptions& options) {
  uint32_t steps = options.Steps;
  // Zero asks for a computed count, the longest of the three lists: 2 frames with a sequence of 4
  // give 4 steps. A nonzero count is written as given, even if it disagrees with the lists.
  if (steps == 0)
    steps = static_cast<uint32_t>(std::max({frames.size(), options.Rates.size(), options.Sequence.size()}));
  std::vector<uint8_t> form;
  PutTag(form, "ACON");
  if (options.InfoList) {
    std::vector<uint8_t> info;
    PutTag(info, "INFO");
    PutChunk(info, "INAM", {'p', 't', 'r', 0, 0});
    PutChunk(form, "LIST", info);
  }
  std::vector<uint8_t> header;
  PutLe32(header, 36);
  PutLe32(header, static_cast<uint32_t>(frames.size()));
  PutLe32(header, steps);
  for (int i = 0; i < 4; ++i) PutLe32(header, 0);  // width, height, bits, planes
  PutLe32(header, options.Jiffies);
  // Bit 0 is the caller's choice and does not change how the frames are written. Bit 1 follows
  // from whether a "seq " chunk is written below.
  PutLe32(header, (options.IconFlag ? 1u : 0u) | (options.Sequence.empty() ? 0u : 2u));
  PutChunk(form, "anih", header);
  auto table = [&form](std::string_view id, const std::vector<uint32_t>& values) {
    // An empty table leaves out its chunk altogether, instead of writing one with size 0.
    if (values.empty()) return;
    std::vector<uint8_t> body;
    for (uint32_t v : values) PutLe32(body, v);
    PutChunk(form, id, body);
  };
  table("rate", options.Rates);
  table("seq ", options.Sequence);
  std::vector<uint8_t> list;
  PutTag(list, "fram");
  for (const CursorImage& frame : frames) PutChunk(list, "icon", WriteIconFile(frame));
  PutChunk(form, "LIST", list);

  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The size covers "ACON" and the chunks, but not the 8 bytes of "RIFF" and the size itself.
  PutLe32(out, static_cast<uint32_t>(form.size()));
  out.insert(out.end(), form.begin(), form.end());
  return out;
}

CursorImage SolidCursor(int32_t width, int32_t height, uint32_t argb) {
  CursorImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.assign(static_cast<size_t>(width) * height, argb);
  // Clears the last column so the image has transparent pixels as well: a 32-pixel row keeps 31
  // opaque ones. The width must be at least 1 for this index to stay in its row.
  for (int32_t y = 0; y < height; ++y) image.Pixels[static_cast<size_t>(y) * width + width - 1] = 0;
  return image;
}

}  // namespace testkit
