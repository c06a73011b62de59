// The screenshot's check: a picture and its scrambled record, from untrusted
// bytes. The first byte picks a raw pair (the picture, then the record's first
// bytes, the rest of its 18,096 bytes zero), or a round trip: a small picture
// from the input written the way a screenshot is (the BMP and the record of its
// sums) must pass the check, and fail it once a red byte changes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "media/effects/check_bmp.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "media/pictures/formats/bmp_writer.h"

namespace {

void Raw(fuzz::Input in) {
  const std::vector<uint8_t> bmp = in.Bytes(in.Word());
  std::vector<uint8_t> record = in.Bytes(in.size);
  record.resize(media::kCheckBmpFileSize, media::kCheckBmpKey);
  if (media::VerifyCheckBmp(bmp, record)) {
    const auto header = media::ReadBmpHeader(bmp);
    if (!header || header->BitCount != 24) std::abort();
  }
}

void RoundTrip(fuzz::Input in) {
  const int32_t width = 1 + in.Byte() % 40, height = 1 + in.Byte() % 40;
  std::vector<uint8_t> bgr = in.Bytes(static_cast<size_t>(width * height * 3));
  bgr.resize(static_cast<size_t>(width * height * 3), 0x80);
  media::Twv_CheckBmp check;
  check.PlayerId = in.Word();
  check.Scene = in.Word();
  check.Sums = media::CheckBmpSums(width, height, bgr);
  check.Count = in.Byte();
  std::vector<uint8_t> bmp = media::EncodeBmp24(width, height, bgr);
  std::vector<uint8_t> record = check.Layout();
  media::ScrambleCheckBmp(record);
  if (!media::VerifyCheckBmp(bmp, record)) std::abort();
  // The bottom row's first pixel is stored first; its red byte is third.
  const auto header = media::ReadBmpHeader(bmp);
  if (!header) std::abort();
  uint8_t& red = bmp[header->PixelOffset + 2];
  red = static_cast<uint8_t>(red + 1);
  if (media::VerifyCheckBmp(bmp, record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EitherCase(data, size, Raw, RoundTrip);
  return 0;
}
