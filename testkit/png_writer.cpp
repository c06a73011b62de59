/*
 * Turns a 16-bit 5-6-5 picture into a PNG. The rows are widened to 8-bit RGB, compressed as one
 * zlib stream and wrapped in chunks. An empty result means failure, and WritePng565 checks for it
 * before it opens the file, so a refused picture leaves an existing file as it was.
 */
#include "testkit/png_writer.h"

#include <zlib.h>

#include <fstream>
#include <string_view>

namespace testkit {

namespace {

// Most significant byte first, the order PNG asks for.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts here.
  size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<uint32_t>(crc));
}

// 5 or 6 bits widened to 8 by repeating the top bits, so white stays 255.
uint8_t Widen5(uint16_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
// 32 becomes 128 | 2 = 130 and 63 becomes 252 | 3 = 255.
uint8_t Widen6(uint16_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

std::vector<uint8_t> EncodePng565(const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch) {
  // pitch is in bytes. It must be even because it is halved below to step in pixels.
  if (!pixels || width <= 0 || height <= 0 || pitch < int64_t{width} * 2 || pitch % 2 != 0) return {};
  // Bounds the raw data: three bytes a pixel and one a row come to at most 2^30 bytes, which fits
  // zlib's 32-bit sizes.
  if (int64_t{width} * height > (int64_t{1} << 28)) return {};
  const size_t rowBytes = 1 + size_t{3} * width;
  std::vector<uint8_t> raw;
  raw.reserve(rowBytes * height);
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t* row = pixels + static_cast<size_t>(y) * (pitch / 2);
    raw.push_back(0);  // filter: none
    for (int32_t x = 0; x < width; ++x) {
      uint16_t p = row[x];
      raw.push_back(Widen5(p >> 11));
      raw.push_back(Widen6((p >> 5) & 0x3F));
      raw.push_back(Widen5(p & 0x1F));
    }
  }
  // Holds the room going in and the bytes used coming out, hence the resize after the call.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

bool WritePng565(const std::filesystem::path& file, const uint16_t* pixels, int32_t width, int32_t height,
                 int32_t pitch) {
  std::vector<uint8_t> png = EncodePng565(pixels, width, height, pitch);
  if (png.empty()) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A file that could not be opened also ends here as false, since the stream stays failed.
  return static_cast<bool>(out.flush());
}

}  // namespace testkit
