/*
 * Turns a PNG into 16-bit pixels and checks a rendered picture against a stored one, or stores it
 * afresh. CompareWithGolden builds the path, then either writes the picture and stops, or reads
 * the file, decodes it with DecodePng565 and checks the size before the pixels. The result travels
 * as text, where empty means success, so a test can print whatever comes back.
 */
#include "testkit/golden_image.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/pictures/formats/png_writer.h"

namespace testkit {

namespace {

std::filesystem::path GoldenPath(std::string_view Name) {
  return std::filesystem::path(GAME_GOLDEN_DIR) / (std::string(Name) + ".png");
}

}  // namespace

std::vector<uint16_t> DecodePng565(const std::vector<uint8_t>& png, int32_t& width, int32_t& height) {
  width = height = 0;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096) {
    // Leaving between begin and finish must release the reader by hand; png_image_finish_read does
    // so itself.
    png_image_free(&image);
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = static_cast<int32_t>(image.width);
  height = static_cast<int32_t>(image.height);
  std::vector<uint16_t> pixels;
  pixels.reserve(rgb.size() / 3);
  // Keeps the top 5, 6 and 5 bits of the channels: 255, 128, 8 becomes 31 << 11 | 32 << 5 | 1,
  // which is 64513.
  for (size_t at = 0; at + 2 < rgb.size(); at += 3)
    pixels.push_back(static_cast<uint16_t>((rgb[at] >> 3) << 11 | (rgb[at + 1] >> 2) << 5 | (rgb[at + 2] >> 3)));
  return pixels;
}

std::string CompareWithGolden(std::string_view Name, const uint16_t* Pixels, int32_t Width, int32_t Height) {
  const std::filesystem::path file = GoldenPath(Name);
  const char* rewrite = std::getenv("GAME_REWRITE_GOLDEN");
  if (rewrite && std::string_view(rewrite) == "1") {
    std::filesystem::create_directories(file.parent_path());
    return media::WritePng565(file, Pixels, Width, Height, Width * 2) ? "" : "cannot write " + file.string();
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
  // Rows are taken as contiguous, so Pixels must have no padding between them. The size check
  // above keeps the index inside golden. In a picture 800 wide, index 1605 is reported as (5, 2).
  for (int32_t i = 0; i < Width * Height; ++i) {
    if (Pixels[i] == golden[static_cast<size_t>(i)]) continue;
    if (differing++ == 0)
      first = " first at (" + std::to_string(i % Width) + ", " + std::to_string(i / Width) +
              "): " + std::to_string(Pixels[i]) + " for " + std::to_string(golden[static_cast<size_t>(i)]);
  }
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ from " + file.string() + ";" + first;
}

}  // namespace testkit
