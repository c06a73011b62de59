// Wave files through the test kit's writer: the input chooses PCM bytes with
// chunks before and after the data, or samples the test kit compresses to
// ADPCM; the stream must give back exactly the PCM bytes, or exactly what the
// test kit's reference decoder made of its own blocks, in reads of any size.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "fuzz_input.h"
#include "media/pictures/archives/byte_source.h"
#include "media/sound/wave_stream.h"
#include "testkit/wave_writer.h"

namespace {

using fuzz::Input;

// The whole data in reads of changing sizes taken from the input.
std::vector<uint8_t> ReadAll(const std::vector<uint8_t>& file, Input& in) {
  auto source = media::MemorySource(file);
  media::Tyk_WaveStream wave(*source);
  wave.Open();
  std::vector<uint8_t> out, buffer(4096);
  for (;;) {
    const uint32_t want = 1 + in.Word() % 4096;
    const uint32_t got = wave.Read(buffer.data(), want);
    if (got > want) std::abort();
    if (got == 0) break;
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  }
  if (out.size() != wave.GetDataSize()) std::abort();
  return out;
}

testkit::WaveChunk OtherChunk(Input& in) {
  static const char* const kIds[] = {"LIST", "junk", "cue ", "smpl"};
  return {kIds[in.Byte() % 4], in.Bytes(in.Byte())};
}

void Pcm(Input in) {
  const uint16_t channels = 1 + in.Byte() % 2, bits = in.Byte() % 2 ? 16 : 8;
  std::vector<testkit::WaveChunk> chunks;
  for (uint8_t n = in.Byte() % 3; n > 0; --n) chunks.push_back(OtherChunk(in));
  chunks.emplace_back("fmt ", testkit::PcmFormatRecord(channels, 8000 + in.Word(), bits));
  for (uint8_t n = in.Byte() % 3; n > 0; --n) chunks.push_back(OtherChunk(in));
  const std::vector<uint8_t> data = in.Bytes(in.Word() % 8192);
  chunks.emplace_back("data", data);
  for (uint8_t n = in.Byte() % 2; n > 0; --n) chunks.push_back(OtherChunk(in));
  if (ReadAll(testkit::WriteWave(chunks), in) != data) std::abort();
}

void Adpcm(Input in) {
  const uint16_t channels = 1 + in.Byte() % 2;
  // Whole blocks of 7 header bytes a channel and at least one nibble byte.
  const uint16_t blockAlign = uint16_t(channels * (8 + in.Byte() % 120));
  std::vector<int16_t> samples(size_t(in.Word() % 3000) * channels);
  for (int16_t& s : samples) s = int16_t(in.Word());
  const testkit::AdpcmClip clip = testkit::EncodeMsAdpcm(samples, channels, 11025, blockAlign);
  const std::vector<int16_t> reference(clip.Decoded.begin(), clip.Decoded.begin() + clip.SampleCount * channels);
  if (ReadAll(testkit::WriteAdpcmWave(clip), in) != testkit::Pcm16Bytes(reference)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EitherCase(data, size, Pcm, Adpcm);
  return 0;
}
