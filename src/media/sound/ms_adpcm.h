#pragma once
// Microsoft ADPCM (format tag 2): 4-bit samples in blocks, each block opening
// with a predictor index, a step and two whole samples per channel. This is the
// program's own decoder in place of the platform's compression manager; it
// turns whole blocks into 16-bit PCM and leaves a cut last block undecoded.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace media {

struct TMsAdpcmCoef {
  int16_t Coef1 = 0;
  int16_t Coef2 = 0;
};

struct TMsAdpcmFormat {
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t SamplesPerBlock = 0;
  std::vector<TMsAdpcmCoef> Coefs;

  // PCM bytes one block decodes to (16-bit samples).
  uint32_t BlockOutputBytes() const { return uint32_t{SamplesPerBlock} * Channels * 2; }
};

// The format of a "fmt " record of tag 2, every field checked: one or two
// channels, 4 bits per sample, a block holding at least its header, the
// samples per block the block size implies, and the coefficient table inside
// the record. nullopt for anything else.
std::optional<TMsAdpcmFormat> ReadMsAdpcmFormat(std::span<const uint8_t> record);

class TMsAdpcmDecoder {
 public:
  explicit TMsAdpcmDecoder(TMsAdpcmFormat format) : format_(std::move(format)) {}

  struct TResult {
    uint32_t SourceUsed = 0;
    uint32_t OutputUsed = 0;
  };
  // Decodes as many whole blocks of source as fit into output. Throws
  // std::runtime_error("Convert data failed !") on a block whose predictor
  // index lies outside the coefficient table.
  TResult Convert(std::span<const uint8_t> source, std::span<uint8_t> output) const;

  const TMsAdpcmFormat& Format() const { return format_; }

 private:
  void DecodeBlock(const uint8_t* block, uint8_t* out) const;

  TMsAdpcmFormat format_;
};

}  // namespace media
