#include "media/pictures/formats/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testkit/file_size_limit.h"

namespace {

struct Decoded {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Read back with the reference reader, so the test does not depend on how the
// writer splits its chunks.
Decoded DecodeRgb(const std::vector<uint8_t>& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << image.message;
    return out;
  }
  image.format = PNG_FORMAT_RGB;
  out.width = image.width;
  out.height = image.height;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) ADD_FAILURE() << image.message;
  return out;
}

TEST(PngWriter, WritesRgb565AsWidenedEightBitRgb) {
  // 3 x 2 pixels in a buffer whose rows are 4 pixels apart; the fourth is padding.
  const uint16_t pixels[] = {0xF800, 0x07E0, 0x001F, 0xAAAA,  //
                             0xFFFF, 0x0000, 0x8410, 0xAAAA};
  std::vector<uint8_t> png = media::EncodePng565(pixels, 3, 2, 8);
  ASSERT_GE(png.size(), 29u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1A\n", 8), 0);
  // The header chunk: 8 bits per channel, colour type 2 (RGB), no interlace.
  EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
  EXPECT_EQ(std::vector<uint8_t>(png.begin() + 24, png.begin() + 29), (std::vector<uint8_t>{8, 2, 0, 0, 0}));

  Decoded picture = DecodeRgb(png);
  EXPECT_EQ(picture.width, 3u);
  EXPECT_EQ(picture.height, 2u);
  EXPECT_EQ(picture.rgb, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                                               255, 255, 255, 0, 0, 0, 132, 130, 132}));
}

TEST(PngWriter, RefusesSizesThatDoNotDescribeAPicture) {
  const uint16_t pixels[4] = {};
  EXPECT_TRUE(media::EncodePng565(pixels, 2, 2, 3).empty());  // pitch shorter than a row
  EXPECT_TRUE(media::EncodePng565(pixels, 2, 2, 5).empty());  // odd pitch
  EXPECT_TRUE(media::EncodePng565(pixels, 0, 2, 4).empty());
  EXPECT_TRUE(media::EncodePng565(pixels, 2, -1, 4).empty());
  EXPECT_TRUE(media::EncodePng565(nullptr, 2, 2, 4).empty());
  EXPECT_FALSE(media::WritePng565("/nonexistent-dir/x.png", pixels, 2, 2, 4));
}

// The screenshot is written as every file is: owner-only, whole, and a disk
// that fills up leaves what was there before (nothing, or the last picture),
// never an empty or partial picture and no temporary file.
TEST(PngWriter, WritesWholeOwnerOnlyFilesOrLeavesWhatWasThere) {
  namespace fs = std::filesystem;
  char dir[] = "/tmp/png_writer_test.XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const fs::path folder = dir, file = folder / "shot.png";
  std::vector<uint16_t> pixels(64 * 64);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>((i * 2654435761u) >> 13);
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
  };
  const auto contents = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* what;
    bool before;  // a picture is there already
    uint64_t limit;
    bool ok;
  } cases[] = {
      {"a new picture", false, 1 << 20, true},
      {"over an old one", true, 1 << 20, true},
      {"a full disk, nothing there", false, 1000, false},
      {"a full disk, an old picture", true, 1000, false},
      {"a disk that takes nothing", false, 0, false},
  };
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    if (c.before) std::ofstream(file, std::ios::binary).write("old", 3);
    const int answer = testkit::RunWithFileSizeLimit(
        c.limit, [&] { return media::WritePng565(file, pixels.data(), 64, 64, 128) ? 1 : 0; });
    EXPECT_EQ(answer, c.ok ? 1 : 0);
    if (c.ok) {
      const std::vector<uint8_t> png = contents();
      EXPECT_EQ(png, media::EncodePng565(pixels.data(), 64, 64, 128));
      EXPECT_GT(png.size(), 1000u) << "the limited cases must not fit";
      struct stat st {};
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    } else if (c.before) {
      EXPECT_EQ(contents(), old);
    }
    EXPECT_EQ(listing(), c.ok || c.before ? std::vector<std::string>{"shot.png"} : std::vector<std::string>{});
  }
  fs::remove_all(folder);
}

}  // namespace
