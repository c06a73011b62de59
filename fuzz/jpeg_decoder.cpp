// JPEG files from untrusted bytes: the open, tiles at the corners, a region
// reaching outside the picture, blue-green-red rows and, for small pictures,
// the whole picture.
#include <cstdint>
#include <span>
#include <vector>

#include "media/pictures/formats/jpeg_decoder.h"
#include "platform/system/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::SetLogSink([](platform::LogLevel, const std::string&) {}), true);
  (void)quiet;
  media::TIJL_JpgToBmp decoder;
  if (!decoder.OpenStream(std::span<const uint8_t>(data, size))) return 0;
  const int32_t w = decoder.Width(), h = decoder.Height();
  std::vector<uint16_t> tile(64 * 64);
  decoder.ReadRegion16(tile, {0, 0, 64, 64}, 0);
  decoder.ReadRegion16(tile, {w - 64, h - 64, w, h}, 0x203040);
  decoder.ReadRegion16(tile, {w - 32, h - 32, w + 32, h + 32}, 0);
  std::vector<uint8_t> bgr(size_t(media::TIJL_JpgToBmp::PaddedRowBytes(17, decoder.Channels())) * 9);
  decoder.ReadRegionBgr(bgr, {w / 2, h / 2, w / 2 + 17, h / 2 + 9});
  if (int64_t{w} * h <= 1 << 20) {
    std::vector<uint16_t> whole;
    decoder.ReadRegion16Banded(whole, {0, 0, w, h}, 0x010101);
  }
  return 0;
}
