// JPEG pictures through the test kit's writer: the input chooses a picture of
// flat blocks (colour or grey, full or halved chroma, baseline or progressive)
// and regions to read. The whole picture must come back close to the colours
// written (inside the blocks, where no filter mixes neighbours), and every
// region read in 16 bits, plain or banded, in any order and partly outside the
// picture, must equal the whole picture's pixels there, 0 outside.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "media/pictures/formats/jpeg_decoder.h"
#include "platform/system/log.h"
#include "testkit/jpeg_writer.h"

namespace {

using fuzz::Input;

constexpr int kTolerance = 4;

struct Picture {
  testkit::JpegImage Image;
  testkit::JpegOptions Options;
  int32_t Block = 8;
  std::vector<testkit::Rgb> Colours;  // per block, row by row; grey pictures use the red byte
};

Picture MakePicture(Input& in) {
  Picture p;
  const bool grey = in.Byte() % 3 == 0;
  p.Options.Quality = 100;
  p.Options.FullChroma = grey || in.Byte() % 2;
  p.Options.Progressive = in.Byte() % 2;
  p.Block = p.Options.FullChroma ? 8 : 16;  // one colour per whole unit of the chroma planes
  const int32_t across = 1 + in.Byte() % 6, down = 1 + in.Byte() % 6;
  for (int32_t i = 0; i < across * down; ++i) p.Colours.push_back({in.Byte(), in.Byte(), in.Byte()});
  if (!grey) {
    p.Image = testkit::FlatBlocks(across, down, p.Block, p.Colours);
    return p;
  }
  p.Image = {across * p.Block, down * p.Block, testkit::JpegKind::Grey, {}};
  for (int32_t y = 0; y < p.Image.Height; ++y)
    for (int32_t x = 0; x < p.Image.Width; ++x)
      p.Image.Samples.push_back(p.Colours[size_t((y / p.Block) * across + x / p.Block)][0]);
  return p;
}

bool Near(uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= kTolerance; }

void CheckColours(const Picture& p, const std::vector<uint8_t>& rows, int32_t channels) {
  const int32_t pitch = media::TIJL_JpgToBmp::PaddedRowBytes(p.Image.Width, channels);
  const int32_t across = p.Image.Width / p.Block;
  // Halved chroma is smoothed across block edges: only the inner pixels keep their colour.
  const int32_t margin = p.Options.FullChroma ? 0 : 3;
  for (int32_t y = 0; y < p.Image.Height; ++y)
    for (int32_t x = 0; x < p.Image.Width; ++x) {
      const int32_t bx = x % p.Block, by = y % p.Block;
      if (bx < margin || by < margin || bx >= p.Block - margin || by >= p.Block - margin) continue;
      const testkit::Rgb& c = p.Colours[size_t((y / p.Block) * across + x / p.Block)];
      const uint8_t* px = rows.data() + size_t(y) * pitch + size_t(x) * channels;
      const bool ok = channels == 1 ? Near(px[0], c[0]) : Near(px[0], c[2]) && Near(px[1], c[1]) && Near(px[2], c[0]);
      if (!ok) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::SetLogSink([](platform::LogLevel, const std::string&) {}), true);
  (void)quiet;
  Input in{data, size};
  const Picture p = MakePicture(in);
  const std::vector<uint8_t> file = testkit::WriteJpeg(p.Image, p.Options);
  media::TIJL_JpgToBmp decoder;
  if (!decoder.OpenStream(file)) std::abort();
  const int32_t w = p.Image.Width, h = p.Image.Height, channels = decoder.Channels();
  if (decoder.Width() != w || decoder.Height() != h || channels != (p.Image.Kind == testkit::JpegKind::Grey ? 1 : 3))
    std::abort();

  std::vector<uint8_t> rows(size_t(media::TIJL_JpgToBmp::PaddedRowBytes(w, channels)) * h);
  if (decoder.ReadRegionBgr(rows, {0, 0, w, h}) != 0) std::abort();
  CheckColours(p, rows, channels);
  const int32_t pitch = media::TIJL_JpgToBmp::PaddedRowBytes(w, channels);
  auto whole16 = [&](int32_t x, int32_t y) -> uint16_t {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const uint8_t* px = rows.data() + size_t(y) * pitch + size_t(x) * channels;
    return channels == 1 ? media::JpegBgrTo565(px[0], px[0], px[0], 0) : media::JpegBgrTo565(px[0], px[1], px[2], 0);
  };

  for (uint8_t n = 1 + in.Byte() % 4; n > 0; --n) {
    const int32_t left = int32_t(in.Byte() % (w + 16)) - 8, top = int32_t(in.Byte() % (h + 16)) - 8;
    const TRect r{left, top, left + 1 + in.Byte() % 64, top + 1 + in.Byte() % 64};
    const int32_t rw = r.Right - r.Left, rh = r.Bottom - r.Top;
    std::vector<uint16_t> plain(size_t(rw) * rh), banded;
    const bool wantBanded = in.Byte() % 2;
    const int32_t result = wantBanded ? decoder.ReadRegion16Banded(banded, r, 0) : decoder.ReadRegion16(plain, r, 0);
    if (result != 0) std::abort();
    const std::vector<uint16_t>& got = wantBanded ? banded : plain;
    if (got.size() != size_t(rw) * rh) std::abort();
    for (int32_t y = 0; y < rh; ++y)
      for (int32_t x = 0; x < rw; ++x)
        if (got[size_t(y) * rw + x] != whole16(r.Left + x, r.Top + y)) std::abort();
  }
  return 0;
}
