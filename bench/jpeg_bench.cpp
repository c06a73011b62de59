// An 800x600 background decoded through the grid pictures (open, then every
// visible tile decoded and drawn onto the screen) against libjpeg-turbo
// decoding the same file straight to RGB565, and against its fastest output
// (BGR24, its SIMD colour conversion) packed to RGB565 by a vectorised loop
// (the kernels' own packing, on the path in use): the least work a program
// must do to get 16-bit pixels. Prints ours / peer after the runs, once the
// grid and the BGR24 peer are seen to give the same pixels.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "media/pictures/database/jpeg_grid.h"
#include "media/raster/row_kernels.h"
#include "ratio_report.h"
#include "testkit/jpeg_writer.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr double kTarget = 1.15;

// A photo-like background: every pixel differs, chroma halved both ways.
const std::vector<uint8_t>& Background() {
  static const std::vector<uint8_t> jpeg =
      testkit::WriteJpeg(testkit::PatternImage(kScreenW, kScreenH), {.Quality = 85, .FullChroma = false});
  return jpeg;
}

void GridDraw(std::vector<uint16_t>& screen, std::span<const uint8_t> jpeg) {
  media::TJpgGridStore store;
  store.SetTarget({screen.data(), kScreenW, kScreenH, kScreenW * 2, std::nullopt});
  store.AddJpgGridFromStream(jpeg, "bg");
  store.DrawJpgGrid(0, 0, 0, 0);
}

void GridDecode(benchmark::State& state) {
  std::vector<uint16_t> screen(size_t(kScreenW) * kScreenH);
  const std::vector<uint8_t>& jpeg = Background();
  for (auto _ : state) {
    GridDraw(screen, jpeg);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}

struct ErrorJump {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// One pass of libjpeg-turbo over jpeg to `space`, handing each batch of rows
// to sink(first row, rows, count); false when the library fails.
template <class Sink>
bool LibjpegPass(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& rows, J_COLOR_SPACE space, int bytesPerPixel,
                 Sink& sink) {
  constexpr int kBatch = 16;
  rows.resize(size_t(kScreenW) * bytesPerPixel * kBatch);
  jpeg_decompress_struct cinfo;
  ErrorJump err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorJump*>(c->err)->jump, 1); };
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = space;
  cinfo.dither_mode = JDITHER_NONE;
  jpeg_start_decompress(&cinfo);
  JSAMPROW pointers[kBatch];
  for (int i = 0; i < kBatch; ++i) pointers[i] = rows.data() + size_t(i) * kScreenW * bytesPerPixel;
  while (cinfo.output_scanline < cinfo.output_height) {
    const JDIMENSION first = cinfo.output_scanline;
    const JDIMENSION n = jpeg_read_scanlines(&cinfo, pointers, kBatch);
    sink(first, rows.data(), n);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Decodes the background with libjpeg-turbo to `space`, handing each batch of
// rows to sink(first row, rows, count).
template <class Sink>
void LibjpegDecode(benchmark::State& state, J_COLOR_SPACE space, int bytesPerPixel, Sink sink) {
  const std::vector<uint8_t>& jpeg = Background();
  std::vector<uint8_t> rows;
  for (auto _ : state) {
    if (!LibjpegPass(jpeg, rows, space, bytesPerPixel, sink)) {
      state.SkipWithError("libjpeg failed");
      break;
    }
    benchmark::ClobberMemory();
  }
}

// The BGR24 rows packed by the kernels' packing, as the grid packs them.
auto PackInto(std::vector<uint16_t>& screen) {
  return [&screen, pack = media::detail::Rows().PackBgr565](JDIMENSION first, const uint8_t* rows, JDIMENSION n) {
    for (JDIMENSION i = 0; i < n; ++i)
      pack(rows + size_t(i) * kScreenW * 3, &screen[size_t(first + i) * kScreenW], kScreenW);
  };
}

void DirectDecode(benchmark::State& state) {
  std::vector<uint16_t> screen(size_t(kScreenW) * kScreenH);
  LibjpegDecode(state, JCS_RGB565, 2, [&](JDIMENSION first, const uint8_t* rows, JDIMENSION n) {
    std::memcpy(&screen[size_t(first) * kScreenW], rows, size_t(n) * kScreenW * 2);
  });
  benchmark::DoNotOptimize(screen.data());
}

void BgrDecodeAndPack(benchmark::State& state) {
  std::vector<uint16_t> screen(size_t(kScreenW) * kScreenH);
  LibjpegDecode(state, JCS_EXT_BGR, 3, PackInto(screen));
  benchmark::DoNotOptimize(screen.data());
}

// The ratio means nothing unless both sides make the same picture.
bool SamePixels() {
  std::vector<uint16_t> grid(size_t(kScreenW) * kScreenH, 0xBEEF), peer(grid.size(), 0xCAFE);
  GridDraw(grid, Background());
  std::vector<uint8_t> rows;
  auto sink = PackInto(peer);
  return LibjpegPass(Background(), rows, JCS_EXT_BGR, 3, sink) && grid == peer;
}

// A warm-up run before the timed ones: caches and clock speed settle first.
constexpr double kWarmUp = 0.1;
BENCHMARK(GridDecode)->Name("jpeg800x600/grid")->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUp);
BENCHMARK(DirectDecode)->Name("jpeg800x600/libjpeg-turbo")->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUp);
BENCHMARK(BgrDecodeAndPack)
    ->Name("jpeg800x600/libjpeg-turbo-bgr24+pack")
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUp);

}  // namespace

int main(int argc, char** argv) {
  if (!SamePixels()) {
    std::fprintf(stderr, "the grid and the BGR24 peer decode the background to different pixels\n");
    return 1;
  }
  return bench::RunWithRatios(
      argc, argv,
      {{"jpeg800x600/grid", "jpeg800x600/libjpeg-turbo", "jpeg 800x600 vs libjpeg-turbo", kTarget},
       {"jpeg800x600/grid", "jpeg800x600/libjpeg-turbo-bgr24+pack", "jpeg 800x600 vs bgr24+pack", kTarget}});
}
