/*
 * Compresses raw samples to a JPEG in memory with libjpeg and makes test pictures to feed it.
 * FlatBlocks and PatternImage both return colour images with three bytes per pixel in row order,
 * which is the layout WriteJpeg checks for and reads.
 */
#include "testkit/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace testkit {

std::vector<uint8_t> WriteJpeg(const JpegImage& image, const JpegOptions& options) {
  const int components = image.Kind == JpegKind::Color ? 3 : image.Kind == JpegKind::Grey ? 1 : 4;
  // Every row must be fully present, since the loop below reads by offset: a 16 x 8 colour image
  // needs 384 samples.
  if (image.Width <= 0 || image.Height <= 0 || image.Samples.size() != size_t(image.Width) * image.Height * components)
    throw std::invalid_argument("sample count does not match the size");

  // The writer only sees pictures built by tests; a library error there is a
  // broken test, so the default handler's exit is acceptable.
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(image.Width);
  cinfo.image_height = JDIMENSION(image.Height);
  cinfo.input_components = components;
  cinfo.in_color_space = image.Kind == JpegKind::Color  ? JCS_RGB
                         : image.Kind == JpegKind::Grey ? JCS_GRAYSCALE
                                                        : JCS_CMYK;
  // The defaults depend on the input colour space and overwrite earlier settings, so quality,
  // sampling and progression come after them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, options.Quality, TRUE);
  if (image.Kind == JpegKind::Color) {
    // A factor of 2 for the first component against 1 for the others stores chroma at half width
    // and half height; 1 keeps it full.
    const int factor = options.FullChroma ? 1 : 2;
    cinfo.comp_info[0].h_samp_factor = factor;
    cinfo.comp_info[0].v_samp_factor = factor;
    cinfo.comp_info[1].h_samp_factor = cinfo.comp_info[1].v_samp_factor = 1;
    cinfo.comp_info[2].h_samp_factor = cinfo.comp_info[2].v_samp_factor = 1;
  }
  if (options.Progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = size_t(image.Width) * components;
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg wants a non-const row but only reads it; jpeg_write_scanlines advances
    // next_scanline, which ends the loop.
    JSAMPROW row = const_cast<JSAMPROW>(image.Samples.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The buffer and size are final only after jpeg_finish_compress. The library leaves the buffer
  // to the caller, hence the free below.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

JpegImage FlatBlocks(int32_t blocksAcross, int32_t blocksDown, int32_t blockSize, std::span<const Rgb> colours) {
  JpegImage image{blocksAcross * blockSize, blocksDown * blockSize, JpegKind::Color, {}};
  image.Samples.reserve(size_t(image.Width) * image.Height * 3);
  for (int32_t y = 0; y < image.Height; ++y)
    for (int32_t x = 0; x < image.Width; ++x) {
      // Colours are dealt out row by row and start over when used up, so at least one is required.
      // With 2 blocks across, size 8 and 3 colours, pixel (9, 10) is in block 3 and gets colour 0.
      const Rgb& c = colours[size_t((y / blockSize) * blocksAcross + x / blockSize) % colours.size()];
      image.Samples.insert(image.Samples.end(), c.begin(), c.end());
    }
  return image;
}

JpegImage PatternImage(int32_t width, int32_t height) {
  JpegImage image{width, height, JpegKind::Color, {}};
  image.Samples.reserve(size_t(width) * height * 3);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps the same way everywhere, so the picture is repeatable. Each
      // channel is a slope plus 0 to 15 of noise, cut to a byte: at x = 100 red starts from 300
      // and wraps to 44.
      const uint32_t hash = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u);
      image.Samples.push_back(uint8_t(x * 3 + (hash >> 28)));
      image.Samples.push_back(uint8_t(y * 2 + (hash >> 24 & 15)));
      image.Samples.push_back(uint8_t((x + y) + (hash >> 20 & 15)));
    }
  return image;
}

}  // namespace testkit
