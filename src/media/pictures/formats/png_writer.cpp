/*
 * Turns RGB565 pixels into an 8-bit RGB PNG in memory, and optionally into a file. Rows are first
 * widened into one tightly packed buffer, which libpng's simplified API then encodes. An empty
 * vector stands for every refusal or libpng failure, and the file writer relies on that.
 */
#include "media/pictures/formats/png_writer.h"

#include <png.h>

#include <string>

#include "platform/files/files.h"
#include "platform/system/log.h"

namespace media {

namespace {

// 5 or 6 bits widened to 8 by repeating the top bits, so white stays 255.
uint8_t Widen5(uint16_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
// Half scale 32 becomes 128 | 2 = 130, and 63 becomes 252 | 3 = 255.
uint8_t Widen6(uint16_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

std::vector<uint8_t> WidenRows(const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch) {
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t{3} * width * height);
  for (int32_t y = 0; y < height; ++y) {
    // Pitch counts bytes, so half of it steps in pixels; padding after the row's width is never
    // read.
    const uint16_t* row = pixels + static_cast<size_t>(y) * (pitch / 2);
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t p = row[x];
      rgb.push_back(Widen5(p >> 11));
      rgb.push_back(Widen6((p >> 5) & 0x3F));
      rgb.push_back(Widen5(p & 0x1F));
    }
  }
  return rgb;
}

}  // namespace

std::vector<uint8_t> EncodePng565(const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch) {
  if (!pixels || width <= 0 || height <= 0 || pitch < int64_t{width} * 2 || pitch % 2 != 0) return {};
  // The cap also keeps the 3 * width stride below within int32_t.
  if (int64_t{width} * height > (int64_t{1} << 28)) return {};
  const std::vector<uint8_t> rgb = WidenRows(pixels, width, height, pitch);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  const png_int_32 stride = 3 * width;
  // With no output buffer libpng only works out the size needed.
  if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), stride, nullptr)) {
    platform::LogError(std::string("png: ") + image.message);
    return {};
  }
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), stride, nullptr)) {
    platform::LogError(std::string("png: ") + image.message);
    return {};
  }
  // The write call sets size to the bytes it really produced.
  png.resize(size);
  return png;
}

bool WritePng565(const std::filesystem::path& file, const uint16_t* pixels, int32_t width, int32_t height,
                 int32_t pitch) {
  const std::vector<uint8_t> png = EncodePng565(pixels, width, height, pitch);
  return !png.empty() && platform::WriteFileReplacing(file, png);
}

}  // namespace media
