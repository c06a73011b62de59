// BMP files from untrusted bytes: the headers, a decode into a buffer of the
// size they give, and the record operations that allocate and reallocate.
#include <cstdint>
#include <span>
#include <vector>

#include "media/pictures/formats/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (const std::optional<media::BmpHeader> h = media::ReadBmpHeader(file)) {
    std::vector<uint16_t> out(size_t(h->Width) * size_t(h->Height));
    media::DecodeBmpPixels(file, *h, 0x102030, out);
  }
  if (std::optional<media::Tqo_BmpMem> record = media::NewBmpRecord(file, "fuzz", "", 0, 0)) {
    media::DecodeBmpOver(file, *record, 0x0F0F0F);
  }
  media::Tqo_BmpMem small;
  small.Pixels = media::PixelBlock(2, 2);
  small.Width = small.Height = 2;
  media::ReloadBmpRecord(file, small, "f\\", 0x010203);
  return 0;
}
