// Voice packs from untrusted bytes: every member is taken into memory and
// decoded as an Ogg clip through the memory callbacks, read to its end and
// read again after a seek. No read may pass the clip's PCM size.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <vector>

#include "media/pictures/archives/pack_directory.h"
#include "media/sound/ogg_stream.h"

namespace {

void DecodeClip(std::span<const uint8_t> clip) {
  media::TOggMemStream stream;
  stream.SetBufferSize(static_cast<uint32_t>(clip.size()));
  std::copy(clip.begin(), clip.end(), stream.Block());
  try {
    stream.OpenBlock();
  } catch (const std::runtime_error&) {
    return;
  }
  const uint32_t total = stream.GetDataSize();
  std::vector<uint8_t> buffer(8192);
  for (uint32_t start : {0u, total / 3}) {
    stream.Seek(start);
    for (int reads = 0; reads < 4096; ++reads) {
      const uint32_t got = stream.Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
      if (got > buffer.size() || stream.Position() > total) std::abort();
      if (got == 0) break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const media::TNB_WmgData pack(bytes);
  for (const media::TWmgEntry& entry : pack.Entries()) {
    DecodeClip(bytes.subspan(static_cast<size_t>(entry.Offset), static_cast<size_t>(entry.Size)));
  }
  // The input as one bare clip, too.
  DecodeClip(bytes);
  return 0;
}
