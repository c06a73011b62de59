#pragma once
// BMP files into 16-bit pictures. One reader serves every decode: uncompressed
// 1, 4, 8, 16, 24 and 32 bits per pixel, bit-field masks at 16 and 32 bits, RLE8
// and RLE4, rows stored bottom-up or top-down, palettes shorter than full, and
// the 12-byte core header as well as the 40-byte information header and its
// longer successors. Every offset, size and count is checked against the file
// before use; a file that fails a check is refused as a whole.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "media/pictures/database/picture_record.h"

namespace media {

constexpr uint32_t kBmpRgb = 0;
constexpr uint32_t kBmpRle8 = 1;
constexpr uint32_t kBmpRle4 = 2;
constexpr uint32_t kBmpBitfields = 3;

struct BmpHeader {
  int32_t Width = 0;
  int32_t Height = 0;  // rows, always positive
  bool TopDown = false;
  uint16_t BitCount = 0;
  uint32_t Compression = kBmpRgb;
  uint32_t PixelOffset = 0;
  uint32_t PaletteOffset = 0;
  uint32_t PaletteEntries = 0;  // entries read, at most 1 << BitCount
  uint32_t PaletteEntrySize = 4;
  uint32_t RedMask = 0, GreenMask = 0, BlueMask = 0;  // 16 and 32 bits per pixel
};

// The headers of a readable BMP file; nullopt when the file is not one or does
// not hold what its headers promise.
std::optional<BmpHeader> ReadBmpHeader(std::span<const uint8_t> File);

// Every header, mask and palette byte lies in a file's first kBmpHeadBytes.
inline constexpr size_t kBmpHeadBytes = 2048;
// The same answer from the file's first min(FileSize, kBmpHeadBytes) bytes
// and its size, for a record that takes only the size.
std::optional<BmpHeader> ReadBmpHeader(std::span<const uint8_t> Head, uint64_t FileSize);

// One stored colour as a picture pixel: colours below 8 in all three channels
// are lifted to blue 8 so that only the key colour gives 0; pure green
// (0, 255, 0) is the key and gives 0; every other colour but the lifted black
// takes the tint (blue in bits 0-7, green 8-15, red 16-23, each sum capped at
// 255) before it is packed as RGB565.
uint16_t BmpColorTo565(uint8_t R, uint8_t G, uint8_t B, int32_t Tint);

// Decodes the whole picture into Out (Width x Height values, rows top-down).
// False, with Out untouched, when the pixel data is cut short or Out too small.
bool DecodeBmpPixels(std::span<const uint8_t> File, const BmpHeader& Header, int32_t Tint, std::span<uint16_t> Out);

// The record parts of the database's decode operations. Each answers false when
// the file cannot be read, leaving the record's pixels as they were.

// A new record (the record part of AddBmpFromStreamRaw and AddFromStream): size
// from the file, SurfaceSlot -1, Available 1; pixels allocated and decoded only
// when Resident is not 0.
std::optional<Tqo_BmpMem> NewBmpRecord(std::span<const uint8_t> File, std::string Name, std::string Folder,
                                       int32_t Tint, uint8_t Resident);
// The same from the file's head (see ReadBmpHeader) when Resident is 0; a
// resident record needs the whole file and is refused from a head.
std::optional<Tqo_BmpMem> NewBmpRecord(std::span<const uint8_t> Head, uint64_t FileSize, std::string Name,
                                       std::string Folder, int32_t Tint, uint8_t Resident);

// Decodes over the record's pixels (DecodeBmpStream and DecodeBmpStreamRaw; with
// tint 0, DecodeBmpLazy). A record without pixels gets a block; a file whose
// size differs from the record's gets a block of the new size and the record
// takes that size, so a changed file never writes past the old block.
bool DecodeBmpOver(std::span<const uint8_t> File, Tqo_BmpMem& Record, int32_t Tint);

// The record part of ReloadBmpFileRaw and ReloadTinted: Folder and Tint are
// stored first; a record without pixels takes only the file's size, one with
// pixels is decoded over as DecodeBmpOver does.
bool ReloadBmpRecord(std::span<const uint8_t> File, Tqo_BmpMem& Record, std::string Folder, int32_t Tint);

// The record part of RetintBmpStream and RetintBmpStreamRaw: Tint is stored;
// a record with pixels is decoded over with it.
bool RetintBmpRecord(std::span<const uint8_t> File, Tqo_BmpMem& Record, int32_t Tint);

}  // namespace media
