/*
 * Turns BMP bytes into RGB565 pixels and keeps picture records in step with them. ReadBmpHeader
 * validates the headers and works out where palette and pixels lie; DecodeWith then fills an
 * output from that BmpHeader. Palette and uncompressed row reads have no bounds tests of their
 * own, so a header must come from ReadBmpHeader on the same file; RLE data is checked command by
 * command. The record functions at the end join both stages and change a record's size only
 * together with its pixels, or alone when it has none.
 */
#include "media/pictures/formats/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <utility>
#include <vector>

#include "media/raster/row_kernels.h"

namespace media {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
// One past the largest 8-bit index, so indexes are held in 16 bits and the lookup table has 257
// entries.
constexpr uint16_t kUnwritten = 256;  // an RLE pixel no command wrote

// Little-endian reads without a bounds check: the caller must have proved the bytes exist.
uint16_t U16(std::span<const uint8_t> d, size_t at) { return uint16_t(d[at] | d[at + 1] << 8); }
uint32_t U32(std::span<const uint8_t> d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

// Subtracts instead of adding offset and size, so huge values from a file cannot wrap round and
// pass.
bool Inside(uint64_t offset, uint64_t size, uint64_t total) { return offset <= total && size <= total - offset; }

// Masks with holes are refused; a missing channel (mask 0) reads as 0.
bool MaskUsable(uint32_t mask, uint16_t bitCount) {
  if (mask == 0) return true;
  if (bitCount == 16 && mask > 0xFFFF) return false;
  // A run of ones plus one shares no bit with itself: 0x7E0 shifts to 0x3F, and 0x3F & 0x40 is 0.
  // 0xF0F fails, since 0xF0F & 0xF10 is 0xF00. A full 32-bit mask wraps to 0 and passes.
  const uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

// A masked channel widened to 8 bits by repeating its bits, so that full
// intensity stays 255 (a 5-bit 31 is 255, not 248).
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int bits = std::popcount(mask);
  const uint32_t v = (pixel & mask) >> std::countr_zero(mask);
  if (bits >= 8) return uint8_t(v >> (bits - 8));
  uint32_t acc = 0;
  int filled = 0;
  // For 5 bits, 16 becomes 16 << 5 | 16 = 528 with 10 bits filled; dropping the 2 extra bits gives
  // 132.
  while (filled < 8) {
    acc = acc << bits | v;
    filled += bits;
  }
  return uint8_t(acc >> (filled - 8));
}

bool CompressionFits(uint16_t bits, uint32_t compression) {
  switch (compression) {
    case kBmpRgb:
      return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kBmpRle8:
      return bits == 8;
    case kBmpRle4:
      return bits == 4;
    case kBmpBitfields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

// Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, 16 bytes.
uint64_t RowBytes(const BmpHeader& h) { return (uint64_t(h.Width) * h.BitCount + 31) / 32 * 4; }

bool SizeAccepted(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Sizes here are unsigned 16-bit values, so there is no top-down form; Compression keeps its
// default, kBmpRgb.
std::optional<BmpHeader> ReadCoreHeader(std::span<const uint8_t> f, BmpHeader h) {
  h.Width = U16(f, 18);
  h.Height = U16(f, 20);
  h.BitCount = U16(f, 24);
  h.PaletteEntrySize = 3;
  h.PaletteOffset = kFileHeaderSize + kCoreHeaderSize;
  if (h.BitCount != 1 && h.BitCount != 4 && h.BitCount != 8 && h.BitCount != 24) return std::nullopt;
  if (h.BitCount <= 8) h.PaletteEntries = 1u << h.BitCount;
  return h;
}

std::optional<BmpHeader> ReadInfoHeader(std::span<const uint8_t> f, BmpHeader h, uint32_t headerSize,
                                        uint64_t fileSize) {
  // Widened to 64 bits before the sign is dropped, because the magnitude of the lowest 32-bit
  // value does not fit in 32 bits.
  const int64_t height = int32_t(U32(f, 22));
  // May still be zero or negative here; ReadBmpHeader refuses that through SizeAccepted.
  h.Width = int32_t(U32(f, 18));
  if (height == 0 || std::llabs(height) > kMaxPictureSide) return std::nullopt;
  h.Height = int32_t(std::llabs(height));
  h.TopDown = height < 0;
  h.BitCount = U16(f, 28);
  h.Compression = U32(f, 30);
  if (!CompressionFits(h.BitCount, h.Compression)) return std::nullopt;
  // DecodeWith turns RLE rows over without looking at TopDown, so such a picture would come out
  // upside down.
  if (h.TopDown && (h.Compression == kBmpRle8 || h.Compression == kBmpRle4)) return std::nullopt;
  h.PaletteOffset = kFileHeaderSize + headerSize;
  if (h.Compression == kBmpBitfields) {
    // The 40-byte header is followed by the three masks; longer headers hold them.
    const uint32_t at = kFileHeaderSize + 40;
    if (headerSize == 40) {
      if (!Inside(at, 12, fileSize)) return std::nullopt;
      h.PaletteOffset += 12;
    }
    // Either way the masks start at byte 54. Only the 40-byte header needs the extra check, as the
    // caller has proved just headerSize bytes.
    h.RedMask = U32(f, at);
    h.GreenMask = U32(f, at + 4);
    h.BlueMask = U32(f, at + 8);
  } else if (h.BitCount == 16) {
    h.RedMask = 0x7C00, h.GreenMask = 0x03E0, h.BlueMask = 0x001F;
  } else if (h.BitCount == 32) {
    h.RedMask = 0xFF0000, h.GreenMask = 0xFF00, h.BlueMask = 0xFF;
  }
  if (!MaskUsable(h.RedMask, h.BitCount) || !MaskUsable(h.GreenMask, h.BitCount) || !MaskUsable(h.BlueMask, h.BitCount))
    return std::nullopt;
  if (h.BitCount <= 8) {
    // A count of 0 means a full palette, and a larger one is cut: 300 at 4 bits gives 16. This
    // keeps the palette inside the lookup table.
    const uint32_t full = 1u << h.BitCount, used = U32(f, 46);
    h.PaletteEntries = used == 0 ? full : std::min(used, full);
  }
  return h;
}

std::vector<uint16_t> PaletteLut(std::span<const uint8_t> f, const BmpHeader& h, int32_t tint) {
  // Indexes past a short palette, and RLE pixels no command wrote, are black.
  std::vector<uint16_t> lut(kUnwritten + 1, BmpColorTo565(0, 0, 0, tint));
  for (uint32_t i = 0; i < h.PaletteEntries; ++i) {
    const size_t at = h.PaletteOffset + size_t(i) * h.PaletteEntrySize;
    // Entries are stored blue, green, red; a fourth byte is skipped.
    lut[i] = BmpColorTo565(f[at + 2], f[at + 1], f[at], tint);
  }
  return lut;
}

// The leftmost pixel sits in the highest bits: at 1 bit, x = 10 is bit 5 of byte 1; at 4 bits, x =
// 3 is the low half of byte 1.
uint32_t IndexAt(const uint8_t* row, int32_t x, uint16_t bits) {
  switch (bits) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default:
      return row[x];
  }
}

uint16_t DirectPixel(const uint8_t* row, int32_t x, const BmpHeader& h, int32_t tint) {
  if (h.BitCount == 24) {
    const uint8_t* p = row + size_t(x) * 3;
    return BmpColorTo565(p[2], p[1], p[0], tint);
  }
  const uint8_t* p = row + size_t(x) * (h.BitCount / 8);
  const uint32_t v =
      h.BitCount == 16 ? uint32_t(p[0] | p[1] << 8) : uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
  return BmpColorTo565(Channel(v, h.RedMask), Channel(v, h.GreenMask), Channel(v, h.BlueMask), tint);
}

void DecodeUncompressed(std::span<const uint8_t> f, const BmpHeader& h, int32_t tint, std::span<uint16_t> out) {
  const uint64_t rowBytes = RowBytes(h);
  std::vector<uint16_t> lut;
  if (h.BitCount <= 8) lut = PaletteLut(f, h, tint);
  // The start-up pictures' format: BmpColorTo565 with nothing to add.
  const auto packUntinted = h.BitCount == 24 && (tint & 0xFFFFFF) == 0 ? detail::Rows().PackBmp24 : nullptr;
  for (int32_t r = 0; r < h.Height; ++r) {
    // With 3 bottom-up rows, output row 0 comes from stored row 2.
    const int32_t stored = h.TopDown ? r : h.Height - 1 - r;
    const uint8_t* row = f.data() + h.PixelOffset + uint64_t(stored) * rowBytes;
    uint16_t* dst = out.data() + size_t(r) * h.Width;
    if (packUntinted) {
      packUntinted(row, dst, h.Width);
      continue;
    }
    for (int32_t x = 0; x < h.Width; ++x)
      dst[x] = h.BitCount <= 8 ? lut[IndexAt(row, x, h.BitCount)] : DirectPixel(row, x, h, tint);
  }
}

// Palette indexes of an RLE picture, stored row 0 (the bottom) first; false
// when the data ends before the end-of-picture mark or the last row.
bool ExpandRle(std::span<const uint8_t> f, const BmpHeader& h, std::vector<uint16_t>& idx) {
  const bool rle4 = h.Compression == kBmpRle4;
  const uint64_t w = uint64_t(h.Width), rows = uint64_t(h.Height);
  idx.assign(size_t(w * rows), kUnwritten);
  uint64_t x = 0, y = 0;
  size_t p = h.PixelOffset;
  auto put = [&](uint16_t v) {
    // Pixels past the edge are dropped but x still advances, so an overlong run never spills into
    // the next row.
    if (x < w && y < rows) idx[size_t(y * w + x)] = v;
    ++x;
  };
  while (y < rows) {
    if (!Inside(p, 2, f.size())) return false;
    const uint8_t count = f[p], code = f[p + 1];
    p += 2;
    if (count > 0) {
      // In RLE4 the two halves of code alternate: count 5 with code 0x3A gives 3, 10, 3, 10, 3.
      for (uint32_t i = 0; i < count; ++i) put(rle4 ? uint16_t((i & 1) ? code & 15 : code >> 4) : code);
    } else if (code == 0) {
      x = 0, ++y;
    } else if (code == 1) {
      return true;
    } else if (code == 2) {
      if (!Inside(p, 2, f.size())) return false;
      // A jump leaves the pixels it passes at kUnwritten. It may land beyond the last row, which
      // ends the loop.
      x += f[p], y += f[p + 1];
      p += 2;
    } else {
      const size_t bytes = rle4 ? (code + 1u) / 2 : code;
      // Literal runs are padded to an even length: 5 RLE4 pixels take 3 bytes and occupy 4.
      // Without the padding the next command would be read one byte early.
      const size_t padded = (bytes + 1) & ~size_t{1};
      if (!Inside(p, padded, f.size())) return false;
      for (uint32_t i = 0; i < code; ++i)
        put(rle4 ? uint16_t((i & 1) ? f[p + i / 2] & 15 : f[p + i / 2] >> 4) : f[p + i]);
      p += padded;
    }
  }
  return true;
}

// The output is asked for only once the data has proved complete, so that a
// refused file allocates nothing.
template <class Acquire>
bool DecodeWith(std::span<const uint8_t> f, const BmpHeader& h, int32_t tint, Acquire acquire) {
  // ReadBmpHeader has already proved that all uncompressed rows are in the file, so the output can
  // be requested at once.
  if (h.Compression != kBmpRle8 && h.Compression != kBmpRle4) {
    uint16_t* out = acquire();
    if (out) DecodeUncompressed(f, h, tint, {out, size_t(h.Width) * h.Height});
    return out != nullptr;
  }
  std::vector<uint16_t> idx;
  if (!ExpandRle(f, h, idx)) return false;
  uint16_t* out = acquire();
  if (!out) return false;
  const std::vector<uint16_t> lut = PaletteLut(f, h, tint);
  for (int32_t r = 0; r < h.Height; ++r) {
    const uint16_t* src = idx.data() + size_t(h.Height - 1 - r) * h.Width;
    uint16_t* dst = out + size_t(r) * h.Width;
    for (int32_t x = 0; x < h.Width; ++x) dst[x] = lut[src[x]];
  }
  return true;
}

// Decodes into a fresh block, so that a failure leaves the record as it was.
bool DecodeIntoNewBlock(std::span<const uint8_t> file, const BmpHeader& h, int32_t tint, Tqo_BmpMem& record) {
  PixelBlock block;
  const bool done = DecodeWith(file, h, tint, [&] {
    block = PixelBlock(h.Width, h.Height);
    return block.get();
  });
  if (!done) return false;
  // Block and size are replaced together, after the decode has succeeded.
  record.Pixels = std::move(block);
  record.Width = h.Width;
  record.Height = h.Height;
  return true;
}

}  // namespace

std::optional<BmpHeader> ReadBmpHeader(std::span<const uint8_t> File) { return ReadBmpHeader(File, File.size()); }

// Every byte read lies below 14 + 124 + 12 + 256 * 4 < kBmpHeadBytes, and only
// after a check against the whole size, so a head of that length answers as
// the whole file does.
std::optional<BmpHeader> ReadBmpHeader(std::span<const uint8_t> Head, uint64_t FileSize) {
  if (Head.size() < std::min<uint64_t>(FileSize, kBmpHeadBytes)) return std::nullopt;
  const uint64_t size = FileSize;
  // The 4 bytes beyond the file header hold the next header's size, read just below.
  if (!Inside(0, kFileHeaderSize + 4, size) || Head[0] != 'B' || Head[1] != 'M') return std::nullopt;
  const uint32_t headerSize = U32(Head, 14);
  const bool core = headerSize == kCoreHeaderSize;
  if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
    return std::nullopt;
  if (!Inside(0, kFileHeaderSize + uint64_t(headerSize), size)) return std::nullopt;
  BmpHeader h;
  h.PixelOffset = U32(Head, 10);
  std::optional<BmpHeader> read = core ? ReadCoreHeader(Head, h) : ReadInfoHeader(Head, h, headerSize, size);
  if (!read || !SizeAccepted(read->Width, read->Height)) return std::nullopt;
  h = *read;
  if (!Inside(h.PaletteOffset, uint64_t(h.PaletteEntries) * h.PaletteEntrySize, size)) return std::nullopt;
  const bool rle = h.Compression == kBmpRle8 || h.Compression == kBmpRle4;
  // RLE length cannot be known from the picture size, so only the offset is checked here;
  // ExpandRle checks the rest.
  const uint64_t dataBytes = rle ? 0 : RowBytes(h) * uint64_t(h.Height);
  if (!Inside(h.PixelOffset, dataBytes, size)) return std::nullopt;
  return h;
}

uint16_t BmpColorTo565(uint8_t R, uint8_t G, uint8_t B, int32_t Tint) {
  if (R < 8 && G < 8 && B < 8) B = 8;
  if (R == 0 && G == 255 && B == 0) return 0;
  // Only exactly (0, 0, 8) skips the tint: black arrives here as that, while (5, 3, 2) has become
  // (5, 3, 8) and is tinted.
  if (!(R == 0 && G == 0 && B == 8)) {
    const uint32_t t = uint32_t(Tint);
    B = uint8_t(std::min<uint32_t>(255, B + (t & 0xFF)));
    G = uint8_t(std::min<uint32_t>(255, G + (t >> 8 & 0xFF)));
    R = uint8_t(std::min<uint32_t>(255, R + (t >> 16 & 0xFF)));
  }
  return uint16_t((R >> 3) << 11 | (G >> 2) << 5 | B >> 3);
}

bool DecodeBmpPixels(std::span<const uint8_t> File, const BmpHeader& Header, int32_t Tint, std::span<uint16_t> Out) {
  if (Out.size() < size_t(Header.Width) * size_t(Header.Height)) return false;
  return DecodeWith(File, Header, Tint, [&] { return Out.data(); });
}

std::optional<Tqo_BmpMem> NewBmpRecord(std::span<const uint8_t> File, std::string Name, std::string Folder,
                                       int32_t Tint, uint8_t Resident) {
  return NewBmpRecord(File, File.size(), std::move(Name), std::move(Folder), Tint, Resident);
}

std::optional<Tqo_BmpMem> NewBmpRecord(std::span<const uint8_t> File, uint64_t FileSize, std::string Name,
                                       std::string Folder, int32_t Tint, uint8_t Resident) {
  // A resident record needs pixel data, which a head may lack.
  if (Resident != 0 && File.size() < FileSize) return std::nullopt;
  const std::optional<BmpHeader> h = ReadBmpHeader(File, FileSize);
  if (!h) return std::nullopt;
  Tqo_BmpMem record;
  record.Width = h->Width;
  record.Height = h->Height;
  if (Resident != 0 && !DecodeIntoNewBlock(File, *h, Tint, record)) return std::nullopt;
  record.SurfaceSlot = -1;
  record.Available = 1;
  record.Resident = Resident;
  record.Name = std::move(Name);
  record.Folder = std::move(Folder);
  record.Tint = Tint;
  return record;
}

bool DecodeBmpOver(std::span<const uint8_t> File, Tqo_BmpMem& Record, int32_t Tint) {
  const std::optional<BmpHeader> h = ReadBmpHeader(File);
  if (!h) return false;
  // With an equal size the pixels are overwritten in place and the block stays the same.
  // Record.Tint is not stored here; callers that need it set it themselves.
  if (Record.Pixels && h->Width == Record.Width && h->Height == Record.Height)
    return DecodeBmpPixels(File, *h, Tint, {Record.Pixels.get(), size_t(h->Width) * h->Height});
  return DecodeIntoNewBlock(File, *h, Tint, Record);
}

bool ReloadBmpRecord(std::span<const uint8_t> File, Tqo_BmpMem& Record, std::string Folder, int32_t Tint) {
  // Both values stay stored even when the file is then refused.
  Record.Folder = std::move(Folder);
  Record.Tint = Tint;
  if (Record.Pixels) return DecodeBmpOver(File, Record, Tint);
  const std::optional<BmpHeader> h = ReadBmpHeader(File);
  if (!h) return false;
  Record.Width = h->Width;
  Record.Height = h->Height;
  return true;
}

bool RetintBmpRecord(std::span<const uint8_t> File, Tqo_BmpMem& Record, int32_t Tint) {
  Record.Tint = Tint;
  // Without pixels the file is not looked at and the answer is true.
  return !Record.Pixels || DecodeBmpOver(File, Record, Tint);
}

}  // namespace media
