// A screen of keyed pictures drawn by index through the picture database
// against the raw keyed blit of the same pixels at the same places, in one
// run. Prints ours / raw after the runs; the target is 1.10.
// A full-screen 24-bit picture, the start-up pictures' format, decoded by the
// picture reader against the least a decoder must do for 16-bit pixels: its
// rows packed to RGB565 by the vectorised loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "media/raster/blits.h"
#include "media/raster/row_kernels.h"
#include "platform/files/files.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"

namespace {

constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr int32_t kPictureW = 64, kPictureH = 48;
constexpr int kPictures = 16;

// A sprite-like picture: runs of the key colour between runs of colours.
std::vector<uint8_t> SpriteBmp(std::mt19937& rng) {
  testkit::BmpImage image{kPictureW, kPictureH, {}};
  for (int32_t y = 0; y < kPictureH; ++y) {
    for (int32_t x = 0; x < kPictureW;) {
      const int run = 3 + static_cast<int>(rng() % 14);
      const bool key = rng() % 2 == 0;
      for (int i = 0; i < run && x < kPictureW; ++i, ++x) {
        image.Pixels.push_back(key ? testkit::BmpColor{0, 255, 0}
                                   : testkit::BmpColor{uint8_t(40 + rng() % 200), uint8_t(rng()), uint8_t(rng())});
      }
    }
  }
  return testkit::WriteBmp(image);
}

struct Placement {
  int32_t index, x, y;
};

// The screen: pictures on a grid offset so that the outer ones are cut by
// the screen's edges.
struct Scene {
  platform::FileSystem files{std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()};
  media::TQo_CachePicDB db{files};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t{kScreenW} * kScreenH);
  std::vector<Placement> placements;

  Scene() {
    std::mt19937 rng(7);
    for (int i = 0; i < kPictures; ++i) db.AddFromStream(SpriteBmp(rng), "sprite" + std::to_string(i), "", 0, 1);
    const media::TDrawTarget target{screen.data(), kScreenW, kScreenH, kScreenW * 2, {}};
    db.SetBackBuffer(screen.data());
    db.SetDXDraw(target);
    int n = 0;
    for (int32_t y = -kPictureH / 2; y < kScreenH; y += kPictureH)
      for (int32_t x = -kPictureW / 3; x < kScreenW; x += kPictureW) placements.push_back({n++ % kPictures, x, y});
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void DrawByIndex(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    for (const Placement& p : s.placements) s.db.Draw(p.index, p.x, p.y, 1, 0);
    benchmark::ClobberMemory();
  }
}

void RawKeyedBlit(benchmark::State& state) {
  Scene& s = TheScene();
  std::vector<const uint16_t*> pixels;
  for (int i = 0; i < kPictures; ++i) pixels.push_back(media::GetPicPixels(s.db, i));
  const TRect whole{0, 0, kPictureW, kPictureH};
  for (auto _ : state) {
    for (const Placement& p : s.placements)
      media::BlitKeyed16(kScreenW, kScreenH, s.screen.data(), pixels[size_t(p.index)], kScreenW * 2, kPictureW * 2, p.x,
                         p.y, whole);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(DrawByIndex)->Name("screen/draw by index");
BENCHMARK(RawKeyedBlit)->Name("screen/raw keyed blit");

// A photo-like backdrop: smooth colours with a few key-coloured pixels.
const std::vector<uint8_t>& BackdropBmp() {
  static const std::vector<uint8_t> file = [] {
    std::mt19937 rng(11);
    testkit::BmpImage image{kScreenW, kScreenH, {}};
    for (int32_t y = 0; y < kScreenH; ++y)
      for (int32_t x = 0; x < kScreenW; ++x)
        image.Pixels.push_back(rng() % 97 == 0 ? testkit::BmpColor{0, 255, 0}
                                               : testkit::BmpColor{uint8_t(x + rng() % 8), uint8_t(y), uint8_t(x ^ y)});
    return testkit::WriteBmp(image);
  }();
  return file;
}

void DecodeBackdrop(benchmark::State& state) {
  const std::vector<uint8_t>& file = BackdropBmp();
  std::vector<uint16_t> out(size_t{kScreenW} * kScreenH);
  for (auto _ : state) {
    const std::optional<media::BmpHeader> h = media::ReadBmpHeader(file);
    if (!h || !media::DecodeBmpPixels(file, *h, 0, out)) state.SkipWithError("not decoded");
    benchmark::ClobberMemory();
  }
}

void PackBackdropRows(benchmark::State& state) {
  const std::vector<uint8_t>& file = BackdropBmp();
  const std::optional<media::BmpHeader> h = media::ReadBmpHeader(file);
  std::vector<uint16_t> out(size_t{kScreenW} * kScreenH);
  const auto pack = media::detail::Rows().PackBgr565;
  const size_t rowBytes = size_t{kScreenW} * 3;
  for (auto _ : state) {
    for (int32_t r = 0; r < kScreenH; ++r)
      pack(file.data() + h->PixelOffset + size_t(kScreenH - 1 - r) * rowBytes, out.data() + size_t(r) * kScreenW,
           kScreenW);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(DecodeBackdrop)->Name("bmp/full-screen 24-bit decode");
BENCHMARK(PackBackdropRows)->Name("bmp/full-screen rows packed");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"screen/draw by index", "screen/raw keyed blit", "draw by index vs raw blit", 1.10},
                               {"bmp/full-screen 24-bit decode", "bmp/full-screen rows packed",
                                "24-bit picture decode vs packing its rows", 1.25}});
}
