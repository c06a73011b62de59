// An 800x600 background decoded through the grid pictures (open, then every
// visible tile decoded and drawn onto the screen) against libjpeg-turbo
// decoding the same file straight to RGB565. Prints ours / peer after the runs.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "ratio_report.h"
#include "media/pictures/jpeg_grid.h"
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

void GridDecode(benchmark::State& state) {
  std::vector<uint16_t> screen(size_t(kScreenW) * kScreenH);
  for (auto _ : state) {
    media::TJpgGridStore store;
    store.SetTarget({screen.data(), kScreenW, kScreenH, kScreenW * 2, std::nullopt});
    store.AddJpgGridFromStream(Background(), "bg");
    store.DrawJpgGrid(0, 0, 0, 0);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}

struct ErrorJump {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void DirectDecode(benchmark::State& state) {
  std::vector<uint16_t> screen(size_t(kScreenW) * kScreenH);
  const std::vector<uint8_t>& jpeg = Background();
  for (auto _ : state) {
    jpeg_decompress_struct cinfo;
    ErrorJump err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorJump*>(c->err)->jump, 1); };
    if (setjmp(err.jump)) {
      jpeg_destroy_decompress(&cinfo);
      state.SkipWithError("libjpeg failed");
      break;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB565;
    cinfo.dither_mode = JDITHER_NONE;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = reinterpret_cast<JSAMPROW>(&screen[size_t(cinfo.output_scanline) * kScreenW]);
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(GridDecode)->Name("jpeg800x600/grid")->Unit(benchmark::kMillisecond);
BENCHMARK(DirectDecode)->Name("jpeg800x600/libjpeg-turbo")->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, {{"jpeg800x600/grid", "jpeg800x600/libjpeg-turbo", "jpeg 800x600 vs libjpeg-turbo", kTarget}});
}
