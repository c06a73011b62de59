#include "testkit/golden_image.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testkit/png_writer.h"

namespace testkit {

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

std::filesystem::path GoldenPath(std::string_view Name) {
  return std::filesystem::path(GAME_GOLDEN_DIR) / (std::string(Name) + ".png");
}

}  // namespace

std::vector<uint16_t> DecodePng565(const std::vector<uint8_t>& png, int32_t& width, int32_t& height) {
  width = height = 0;
  std::vector<uint8_t> packed;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = U32(png, at);
    if (length > png.size() - at - 12) return {};
    const std::string_view type(reinterpret_cast<const char*>(&png[at + 4]), 4);
    if (type == "IHDR" && length >= 8) {
      width = static_cast<int32_t>(U32(png, at + 8));
      height = static_cast<int32_t>(U32(png, at + 12));
    } else if (type == "IDAT") {
      packed.insert(packed.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                    png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    }
    at += 12 + length;
  }
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return {};
  const size_t rowBytes = 1 + size_t{3} * static_cast<size_t>(width);
  std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return {};
  std::vector<uint16_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = raw.data() + static_cast<size_t>(y) * rowBytes;
    if (row[0] != 0) return {};  // only the unfiltered rows this kit writes
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + 1 + 3 * x;
      pixels.push_back(static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3)));
    }
  }
  return pixels;
}

std::string CompareWithGolden(std::string_view Name, const uint16_t* Pixels, int32_t Width, int32_t Height) {
  const std::filesystem::path file = GoldenPath(Name);
  const char* rewrite = std::getenv("GAME_REWRITE_GOLDEN");
  if (rewrite && std::string_view(rewrite) == "1") {
    std::filesystem::create_directories(file.parent_path());
    return WritePng565(file, Pixels, Width, Height, Width * 2) ? "" : "cannot write " + file.string();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return file.string() + " is missing (GAME_REWRITE_GOLDEN=1 writes it)";
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int32_t w = 0, h = 0;
  const std::vector<uint16_t> golden = DecodePng565(png, w, h);
  if (golden.empty()) return file.string() + " is not a golden image";
  if (w != Width || h != Height)
    return "size " + std::to_string(Width) + "x" + std::to_string(Height) + ", golden " + std::to_string(w) + "x" +
           std::to_string(h);
  int32_t differing = 0;
  std::string first;
  for (int32_t i = 0; i < Width * Height; ++i) {
    if (Pixels[i] == golden[static_cast<size_t>(i)]) continue;
    if (differing++ == 0)
      first = " first at (" + std::to_string(i % Width) + ", " + std::to_string(i / Width) + "): " +
              std::to_string(Pixels[i]) + " for " + std::to_string(golden[static_cast<size_t>(i)]);
  }
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ from " + file.string() + ";" + first;
}

}  // namespace testkit
