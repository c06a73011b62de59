// "Data\pxlbits.dat" from untrusted bytes, two ways (first byte):
// - as a raw file, loaded and applied to small rows: records that do not lie
//   whole in the data or name a row outside either picture are skipped;
// - round trip: a mask file written by the test kit from the input's numbers
//   loads back as written, and applying it fills each destination pixel only
//   from a source row that a record pairs with that destination row.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "media/pictures/views/pixel_masks.h"
#include "scratch_files.h"
#include "testkit/pixel_mask_writer.h"

namespace {

constexpr uint32_t kRows = 6;
constexpr uint16_t kUntouched = 0xFFFF;

struct Input {
  const uint8_t* data;
  size_t size;
  uint8_t Byte() { return size ? (--size, *data++) : 0; }
  uint32_t Word() { return uint32_t(Byte()) | uint32_t(Byte()) << 8 | uint32_t(Byte()) << 16 | uint32_t(Byte()) << 24; }
};

media::TPixelMasks Load(const std::vector<uint8_t>& file) {
  fuzz::Scratch().Write("Data/pxlbits.dat", file.data(), file.size());
  return media::LoadPixelMasks(fuzz::Scratch().Files());
}

// Source pixel i holds i, so a destination value names the row it came from.
void Apply(const media::TPixelMasks& masks, uint32_t S, uint32_t D, std::vector<uint16_t>& dest) {
  std::vector<uint16_t> source(std::size_t(S) * kRows);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = uint16_t(i);
  dest.assign(std::size_t(D) * kRows, kUntouched);
  media::ApplyPixelMasks(source, dest, masks.PixelMaskData, masks.PixelMaskHeader);
}

void RawFile(Input in) {
  const media::TPixelMasks masks = Load(std::vector<uint8_t>(in.data, in.data + in.size));
  const uint32_t S = std::min<uint32_t>(masks.PixelMaskHeader.SourceLength, 256);
  const uint32_t D = std::min<uint32_t>(masks.PixelMaskHeader.DestLength, 256);
  std::vector<uint16_t> dest;
  if (S == masks.PixelMaskHeader.SourceLength && D == masks.PixelMaskHeader.DestLength) Apply(masks, S, D, dest);
}

void RoundTrip(Input in) {
  const uint32_t S = 16 * (1 + in.Byte() % 4), D = 1 + in.Byte() % 96;
  std::vector<testkit::PixelMaskRow> rows(in.Byte() % 8);
  for (testkit::PixelMaskRow& row : rows) {
    row.SourceRow = in.Byte() % (kRows + 2);  // a few rows past the pictures
    row.DestRow = in.Byte() % (kRows + 2);
    for (uint32_t w = 0; w < S / 16; ++w) row.Words.push_back(in.Word());
  }
  const media::TPixelMasks masks = Load(testkit::WritePixelMasks(S, D, rows));
  const media::TPixelMaskHeader& h = masks.PixelMaskHeader;
  if (h.SourceLength != S || h.DestLength != D || h.RowCount != rows.size()) std::abort();
  if (masks.PixelMaskData.size() != rows.size() * media::PixelMaskRecordBytes(S)) std::abort();

  std::vector<uint16_t> dest;
  Apply(masks, S, D, dest);
  for (uint32_t destRow = 0; destRow < kRows; ++destRow) {
    std::set<uint32_t> sources;
    for (const testkit::PixelMaskRow& row : rows)
      if (row.DestRow == destRow && row.SourceRow < kRows) sources.insert(row.SourceRow);
    for (uint32_t x = 0; x < D; ++x) {
      const uint16_t value = dest[std::size_t(destRow) * D + x];
      if (value != kUntouched && !sources.count(value / S)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Input in{data + 1, size - 1};
  if (data[0] & 1)
    RoundTrip(in);
  else
    RawFile(in);
  return 0;
}
