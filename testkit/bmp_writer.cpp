/*
 * Encodes a small picture as a complete BMP file in memory. WriteBmp derives bit count and
 * compression from the layout, builds a palette for indexed layouts, encodes the pixels, and only
 * then writes the headers, because the offset and size fields depend on the palette and data
 * sizes. PutU16 and PutU32 work afterwards on a finished file.
 */
#include "testkit/bmp_writer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "testkit/little_endian.h"

namespace testkit {

namespace {

bool Indexed(BmpLayout l) {
  return l == BmpLayout::Indexed1 || l == BmpLayout::Indexed4 || l == BmpLayout::Indexed8 || l == BmpLayout::Rle4 ||
         l == BmpLayout::Rle8;
}

uint16_t BitCount(BmpLayout l) {
  switch (l) {
    case BmpLayout::Rgb24:
      return 24;
    case BmpLayout::Rgb32:
    case BmpLayout::Bitfields32:
      return 32;
    case BmpLayout::Rgb16:
    case BmpLayout::Bitfields16:
      return 16;
    case BmpLayout::Indexed1:
      return 1;
    case BmpLayout::Indexed4:
    case BmpLayout::Rle4:
      return 4;
    default:
      return 8;
  }
}

// These are the BMP format's compression codes. Rgb16 and Rgb32 give 0, since they use the
// format's fixed channel layout and store no masks.
uint32_t Compression(BmpLayout l) {
  switch (l) {
    case BmpLayout::Rle8:
      return 1;
    case BmpLayout::Rle4:
      return 2;
    case BmpLayout::Bitfields16:
    case BmpLayout::Bitfields32:
      return 3;
    default:
      return 0;
  }
}

void Add16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Add32(std::vector<uint8_t>& out, uint32_t v) {
  // Add16 keeps only the low 16 bits of its argument, so the whole value can be passed.
  Add16(out, v);
  Add16(out, v >> 16);
}

// The top bits of an 8-bit channel placed under a mask.
uint32_t UnderMask(uint8_t c, uint32_t mask) {
  // An empty mask has 32 trailing zeros, and the shift at the end would be undefined. The mask
  // must be one unbroken run of bits: 0xFF under 0x07E0 has 6 bits, becomes 63 and lands as
  // 0x07E0.
  if (mask == 0) return 0;
  const int bits = std::popcount(mask);
  const uint32_t v = bits >= 8 ? uint32_t(c) << (bits - 8) : uint32_t(c) >> (8 - bits);
  return v << std::countr_zero(mask);
}

struct Palette {
  std::vector<BmpColor> colours;
  std::vector<uint8_t> indexes;  // per pixel, top row first
};

Palette MakePalette(const BmpImage& image, uint16_t bits) {
  Palette p;
  for (const BmpColor& c : image.Pixels) {
    auto it = std::find(p.colours.begin(), p.colours.end(), c);
    if (it == p.colours.end()) {
      p.colours.push_back(c);
      // push_back may move the vector's storage, so the iterator is taken anew.
      it = p.colours.end() - 1;
    }
    p.indexes.push_back(uint8_t(it - p.colours.begin()));
  }
  // Beyond 256 colours the 8-bit indexes above have already wrapped, but this throw keeps them
  // from being used.
  if (p.colours.size() > (1u << bits)) throw std::invalid_argument("too many colours for the palette");
  return p;
}

// One stored row of an RLE picture: runs of equal indexes as encoded pairs,
// stretches of three or more differing indexes as absolute runs.
void RleRow(std::vector<uint8_t>& out, const uint8_t* idx, int32_t w, bool rle4) {
  int32_t i = 0;
  while (i < w) {
    int32_t run = 1;
    while (i + run < w && run < 255 && idx[i + run] == idx[i]) ++run;
    // Counts the pixels from i that differ from their right neighbour, stopping before a pixel
    // that starts a run. Indexes 1 2 3 4 4 give lit = 3, written as 0, 3, 1, 2, 3 and a padding 0;
    // the pair 2, 4 follows.
    int32_t lit = 0;
    while (run == 1 && i + lit < w && lit < 255 && (i + lit + 1 >= w || idx[i + lit + 1] != idx[i + lit])) ++lit;
    // After a 0 byte, the counts 0, 1 and 2 mean end of line, end of picture and a position jump,
    // so shorter stretches go out as pairs with a count of 1.
    if (lit >= 3) {
      out.push_back(0);
      out.push_back(uint8_t(lit));
      const size_t start = out.size();
      if (rle4) {
        for (int32_t k = 0; k < lit; k += 2)
          out.push_back(uint8_t(idx[i + k] << 4 | (k + 1 < lit ? idx[i + k + 1] : 0)));
      } else {
        out.insert(out.end(), idx + i, idx + i + lit);
      }
      // Absolute runs must fill whole 16-bit words. Only the index bytes are counted, so five RLE4
      // indexes take 3 bytes and one of padding.
      if ((out.size() - start) & 1) out.push_back(0);
      i += lit;
      continue;
    }
    out.push_back(uint8_t(run));
    // An RLE4 pair alternates between its two nibbles, so both hold the same index; the count is
    // in pixels.
    out.push_back(rle4 ? uint8_t(idx[i] << 4 | idx[i]) : idx[i]);
    i += run;
  }
}

std::vector<uint8_t> EncodeRle(const BmpImage& image, const Palette& p, bool rle4) {
  std::vector<uint8_t> out;
  // RLE rows are stored bottom row first, whatever TopDown says.
  for (int32_t row = image.Height - 1; row >= 0; --row) {
    RleRow(out, p.indexes.data() + size_t(row) * image.Width, image.Width, rle4);
    out.push_back(0);
    out.push_back(row == 0 ? 1 : 0);  // end of picture after the top row
  }
  return out;
}

std::vector<uint8_t> EncodeRows(const BmpImage& image, const BmpOptions& o, const Palette& p) {
  const uint16_t bits = BitCount(o.Layout);
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, giving 151 / 32 =
  // 4 words, or 16 bytes.
  const size_t rowBytes = (size_t(image.Width) * bits + 31) / 32 * 4;
  std::vector<uint8_t> out(rowBytes * image.Height, 0);
  uint32_t masks[3] = {o.RedMask, o.GreenMask, o.BlueMask};
  // The file carries no masks for this layout, so the option masks are replaced by the fixed 5-5-5
  // ones.
  if (o.Layout == BmpLayout::Rgb16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  for (int32_t y = 0; y < image.Height; ++y) {
    const int32_t stored = o.TopDown ? y : image.Height - 1 - y;
    uint8_t* row = out.data() + size_t(stored) * rowBytes;
    for (int32_t x = 0; x < image.Width; ++x) {
      const size_t i = size_t(y) * image.Width + x;
      const BmpColor& c = image.Pixels[i];
      // Pixels narrower than a byte fill it from the high end and are ORed into the zeroed row. At
      // 1 bit, x = 9 goes to byte 1, bit 6.
      if (bits <= 8) {
        const uint8_t v = p.indexes[i];
        if (bits == 8)
          row[x] = v;
        else if (bits == 4)
          row[x / 2] |= uint8_t(x & 1 ? v : v << 4);
        else
          row[x / 8] |= uint8_t(v << (7 - x % 8));
      } else if (bits == 24 || o.Layout == BmpLayout::Rgb32) {
        // For Rgb32 the fourth byte keeps the 0 from the buffer's fill.
        uint8_t* px = row + size_t(x) * (bits / 8);
        px[0] = c.B, px[1] = c.G, px[2] = c.R;
      } else {
        const uint32_t v = UnderMask(c.R, masks[0]) | UnderMask(c.G, masks[1]) | UnderMask(c.B, masks[2]);
        for (int k = 0; k < bits / 8; ++k) row[size_t(x) * (bits / 8) + k] = uint8_t(v >> (8 * k));
      }
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> WriteBmp(const BmpImage& image, const BmpOptions& o) {
  // The encoders index Pixels by row and column without a further check, so a wrong count has to
  // stop here.
  if (image.Pixels.size() != size_t(image.Width) * size_t(image.Height))
    throw std::invalid_argument("pixel count does not match the size");
  const uint16_t bits = BitCount(o.Layout);
  const uint32_t compression = Compression(o.Layout);
  const bool core = o.HeaderSize == 12;
  Palette p;
  if (Indexed(o.Layout)) {
    p = MakePalette(image, bits);
    // The core header has no colours-used field, so its palette must have all 1 << bits entries.
    // MakePalette has already checked the count, so this resize can only add black.
    if (o.FullPalette || core) p.colours.resize(size_t(1) << bits);
  }
  // Raw data replaces just the pixel bytes; the palette and headers still come from the picture
  // and options.
  std::vector<uint8_t> data = !o.RawPixelData.empty()       ? o.RawPixelData
                              : o.Layout == BmpLayout::Rle8 ? EncodeRle(image, p, false)
                              : o.Layout == BmpLayout::Rle4 ? EncodeRle(image, p, true)
                                                            : EncodeRows(image, o, p);
  // A 40-byte header has its three masks behind it, while the larger headers hold them inside.
  const bool masksAfterHeader = compression == 3 && o.HeaderSize == 40;
  const uint32_t entrySize = core ? 3 : 4;
  // An Indexed8 picture of two colours with a 40-byte header has its pixels at 14 + 40 + 2 x 4 =
  // 62.
  const uint32_t offset = 14 + o.HeaderSize + (masksAfterHeader ? 12 : 0) + uint32_t(p.colours.size()) * entrySize;

  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Add32(out, offset + uint32_t(data.size()));
  Add32(out, 0);
  Add32(out, offset);
  Add32(out, o.HeaderSize);
  if (core) {
    Add16(out, uint16_t(image.Width));
    Add16(out, uint16_t(image.Height));
    Add16(out, 1);
    Add16(out, bits);
  } else {
    Add32(out, uint32_t(image.Width));
    Add32(out, uint32_t(o.TopDown ? -image.Height : image.Height));
    Add16(out, 1);
    Add16(out, bits);
    Add32(out, compression);
    Add32(out, uint32_t(data.size()));
    Add32(out, 2835);
    Add32(out, 2835);
    Add32(out, o.FullPalette ? 0 : uint32_t(p.colours.size()));
    Add32(out, 0);
    // Either way the masks start at byte 54, so one block serves both cases. Larger headers need
    // the 12 bytes even without masks, to keep the later fields in place.
    if (compression == 3 || o.HeaderSize > 40) {
      Add32(out, compression == 3 ? o.RedMask : 0);
      Add32(out, compression == 3 ? o.GreenMask : 0);
      Add32(out, compression == 3 ? o.BlueMask : 0);
    }
    // Zeroes whatever is left of a larger header; for sizes 40 and 52 nothing is added.
    out.resize(14 + o.HeaderSize + (masksAfterHeader ? 12 : 0), 0);
  }
  for (const BmpColor& c : p.colours) {
    out.push_back(c.B);
    out.push_back(c.G);
    out.push_back(c.R);
    if (!core) out.push_back(0);
  }
  PutBytes(out, data);
  return out;
}

BmpImage SolidBmp(int32_t width, int32_t height, BmpColor colour) {
  return BmpImage{width, height, std::vector<BmpColor>(size_t(width) * height, colour)};
}

void PutU16(std::vector<uint8_t>& file, size_t at, uint16_t value) {
  // at() throws std::out_of_range beyond the end, so a patch never grows the file.
  file.at(at) = uint8_t(value);
  file.at(at + 1) = uint8_t(value >> 8);
}

void PutU32(std::vector<uint8_t>& file, size_t at, uint32_t value) {
  PutU16(file, at, uint16_t(value));
  PutU16(file, at + 2, uint16_t(value >> 16));
}

}  // namespace testkit
