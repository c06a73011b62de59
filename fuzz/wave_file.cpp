// Wave files from untrusted bytes: the header is parsed and checked, and a
// file that opens is read to its end in uneven reads, from the start and
// again from a position in the middle. No read may pass the data size.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "media/pictures/archives/byte_source.h"
#include "media/sound/wave_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto source = media::MemorySource(std::vector<uint8_t>(data, data + size));
  media::Tyk_WaveStream wave(*source);
  try {
    wave.Open();
  } catch (const std::runtime_error&) {
    return 0;
  }
  const uint32_t total = wave.GetDataSize();
  std::vector<uint8_t> buffer(70001);
  try {
    for (uint32_t start : {0u, total / 2, 0u}) {
      wave.Seek(start);
      uint32_t readSize = 1;
      while (uint32_t got = wave.Read(buffer.data(), readSize)) {
        if (got > readSize || wave.Position() > total) std::abort();
        readSize = readSize * 7 % 70001 + 1;
      }
    }
  } catch (const std::runtime_error&) {
    // a bad block ends the sound, as it ends the stream that plays it
  }
  return 0;
}
