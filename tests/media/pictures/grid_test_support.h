#pragma once
// Fixtures shared by the grid-picture tests: a small screen with guard pixels
// around it, JPEG members read back from a test archive, and the reference
// decode of a whole picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/surface_cache.h"
#include "media/pictures/formats/jpeg_decoder.h"
#include "picture_files_support.h"
#include "testkit/jpeg_writer.h"
#include "testkit/picture_archive_writer.h"

namespace media_pictures_test {

// Width x Height pixels inside a border of Guard pixels, all Background at
// first; the border must never change.
class GuardedScreen {
 public:
  static constexpr uint16_t Background = 0xA5A5;
  static constexpr int32_t Guard = 3;

  GuardedScreen(int32_t width, int32_t height)
      : width_(width),
        height_(height),
        stride_(width + 2 * Guard),
        pixels_(size_t(stride_) * size_t(height + 2 * Guard), Background) {}

  media::TDrawTarget Target() {
    return {&pixels_[size_t(Guard) * stride_ + Guard], width_, height_, stride_ * 2, std::nullopt};
  }
  uint16_t At(int32_t x, int32_t y) const { return pixels_[size_t(y + Guard) * stride_ + size_t(x + Guard)]; }
  void Fill(uint16_t value) {
    for (int32_t y = 0; y < height_; ++y)
      for (int32_t x = 0; x < width_; ++x) pixels_[size_t(y + Guard) * stride_ + size_t(x + Guard)] = value;
  }
  bool GuardsIntact() const {
    for (int32_t y = -Guard; y < height_ + Guard; ++y)
      for (int32_t x = -Guard; x < width_ + Guard; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < width_ && y < height_;
        if (!inside && At(x, y) != Background) return false;
      }
    return true;
  }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

 private:
  int32_t width_, height_, stride_;
  std::vector<uint16_t> pixels_;
};

// The member name + ".jpg" of a JPEG archive written to path, read back
// through the archive list.
inline std::vector<uint8_t> JpegMember(TempRoots& roots, const std::string& name, const std::vector<uint8_t>& jpeg) {
  const std::string path = "pic\\" + name + ".Jmg";
  roots.Write(path, testkit::WritePictureArchive({testkit::ArchiveMember(name + ".jpg", jpeg)}));
  media::TPictureArchives archives;
  media::RegisterArchive(archives, roots.Files(), path);
  std::vector<uint8_t> stream;
  EXPECT_TRUE(media::SearchArchives(archives.JpgArchives, name, stream)) << name;
  return stream;
}

// The whole picture as the decoder gives it, rows of its width.
inline std::vector<uint16_t> FullDecode(const std::vector<uint8_t>& jpeg, int32_t tint = 0) {
  media::TIJL_JpgToBmp decoder;
  EXPECT_TRUE(decoder.OpenStream(jpeg));
  std::vector<uint16_t> pixels;
  EXPECT_EQ(decoder.ReadRegion16Banded(pixels, {0, 0, decoder.Width(), decoder.Height()}, tint), 0);
  return pixels;
}

}  // namespace media_pictures_test
