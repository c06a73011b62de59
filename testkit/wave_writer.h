#pragma once
// Writes wave files (RIFF/WAVE): PCM and MS-ADPCM, and hostile ones: odd
// chunk sizes without pad bytes, stored sizes that lie, a missing or early
// "fact" chunk, bad RIFF and WAVE tags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct WaveChunk {
  WaveChunk(std::string id, std::vector<uint8_t> data) : Id(std::move(id)), Data(std::move(data)) {}
  // Stored in place of the true size.
  WaveChunk& WithSize(uint32_t size) {
    Size = size;
    return *this;
  }
  std::string Id;  // four characters
  std::vector<uint8_t> Data;
  std::optional<uint32_t> Size;
};

// The chunks one after another, never padded after an odd size.
std::vector<uint8_t> WriteWave(const std::vector<WaveChunk>& chunks, const std::string& riff = "RIFF",
                               const std::string& wave = "WAVE");

// A "fmt " record of PCM (format tag 1); blockAlign overrides the true one.
std::vector<uint8_t> PcmFormatRecord(uint16_t channels, uint32_t rate, uint16_t bits,
                                     std::optional<uint16_t> blockAlign = std::nullopt);
std::vector<uint8_t> Pcm16Bytes(const std::vector<int16_t>& samples);
// "fmt " and "data".
std::vector<uint8_t> WritePcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& data);

// Samples encoded as MS-ADPCM with the standard seven coefficient pairs, each
// block with the predictor that fits it best.
struct AdpcmClip {
  std::vector<uint8_t> Format;  // the "fmt " record
  std::vector<uint8_t> Data;    // whole blocks
  uint32_t SampleCount = 0;     // per channel, for "fact"
  // What a correct decoder gives for the whole data (interleaved), the padding
  // of the last block included.
  std::vector<int16_t> Decoded;
};
AdpcmClip EncodeMsAdpcm(const std::vector<int16_t>& interleaved, uint16_t channels, uint32_t rate, uint16_t blockAlign);

enum class FactPlace { AfterFormat, BeforeFormat, Missing };
// "fmt ", "fact" and "data" of the clip.
std::vector<uint8_t> WriteAdpcmWave(const AdpcmClip& clip, FactPlace fact = FactPlace::AfterFormat);

// Interleaved 16-bit samples of a sine tone (or two, one per channel).
std::vector<int16_t> ToneSamples(uint32_t frames, uint16_t channels, uint32_t rate, double hertz, int16_t peak);

}  // namespace testkit
