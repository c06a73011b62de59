/*
 * Checks a wave format record of tag 2 and turns its 4-bit blocks into interleaved 16-bit
 * little-endian PCM. The reader refuses records whose sizes disagree, and the decoder leans on
 * that: it divides by the block size and walks a block by its sample count with no further bounds
 * test. Each block starts new channel states from its own header, so nothing carries over from one
 * block to the next.
 */
#include "media/sound/ms_adpcm.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace media {

namespace {

// Step factors in 1/256, indexed by the raw nibble: codes near zero shrink the step (230), while
// nibble 8, which means -8, triples it (768).
constexpr int32_t kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
constexpr uint32_t kHeaderBytesPerChannel = 7;
// The largest step whose product with the greatest factor, 768, still fits in 32 bits.
constexpr int32_t kDeltaMax = INT32_MAX / 768;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (uint32_t{Le16(p + 2)} << 16); }

void PutSample(uint8_t*& out, int32_t sample) {
  const uint16_t bits = static_cast<uint16_t>(static_cast<int16_t>(sample));
  *out++ = static_cast<uint8_t>(bits);
  *out++ = static_cast<uint8_t>(bits >> 8);
}

struct ChannelState {
  int32_t Coef1 = 0, Coef2 = 0, Delta = 0, Sample1 = 0, Sample2 = 0;

  // Predicts from the last two samples, then corrects by the signed nibble times the step. With
  // Coef1 256, Coef2 0, Sample1 100 and Delta 16, nibble 15 counts as -1 and gives 84; the step
  // becomes 14 and is raised to 16.
  int32_t Next(uint8_t nibble) {
    const int32_t signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    const int64_t predicted = (int64_t{Sample1} * Coef1 + int64_t{Sample2} * Coef2) / 256;
    const int32_t sample =
        static_cast<int32_t>(std::clamp<int64_t>(predicted + int64_t{signedNibble} * Delta, -32768, 32767));
    Sample2 = Sample1;
    Sample1 = sample;
    // Hostile steps would grow past what the arithmetic holds.
    Delta = std::clamp(kAdaptation[nibble] * Delta / 256, 16, kDeltaMax);
    return sample;
  }
};

}  // namespace

std::optional<TMsAdpcmFormat> ReadMsAdpcmFormat(std::span<const uint8_t> record) {
  // WAVEFORMATEX (18 bytes), samples per block, coefficient count, the table.
  if (record.size() < 22 || Le16(record.data()) != 2) return std::nullopt;
  TMsAdpcmFormat format;
  format.Channels = Le16(&record[2]);
  format.SamplesPerSec = Le32(&record[4]);
  format.AvgBytesPerSec = Le32(&record[8]);
  format.BlockAlign = Le16(&record[12]);
  const uint16_t bits = Le16(&record[14]);
  const uint16_t extra = Le16(&record[16]);
  format.SamplesPerBlock = Le16(&record[18]);
  const uint16_t coefCount = Le16(&record[20]);
  if (format.Channels < 1 || format.Channels > 2 || bits != 4) return std::nullopt;
  if (format.BlockAlign < kHeaderBytesPerChannel * format.Channels) return std::nullopt;
  const uint32_t nibbleBytes = format.BlockAlign - kHeaderBytesPerChannel * format.Channels;
  // The header supplies two samples per channel, the nibbles the rest: a mono block of 256 bytes
  // has 249 nibble bytes, so 498 + 2 = 500 samples.
  if (format.SamplesPerBlock != nibbleBytes * 2 / format.Channels + 2) return std::nullopt;
  // The extra size counts from byte 18: seven coefficient pairs end at byte 50 and need at least
  // 32 extra bytes.
  const uint32_t tableEnd = 22 + uint32_t{coefCount} * 4;
  if (coefCount == 0 || extra < tableEnd - 18 || record.size() < tableEnd) return std::nullopt;
  for (uint32_t i = 0; i < coefCount; ++i) {
    const uint8_t* p = &record[22 + 4 * i];
    format.Coefs.push_back({static_cast<int16_t>(Le16(p)), static_cast<int16_t>(Le16(p + 2))});
  }
  return format;
}

TMsAdpcmDecoder::TResult TMsAdpcmDecoder::Convert(std::span<const uint8_t> source, std::span<uint8_t> output) const {
  const uint32_t blockOut = format_.BlockOutputBytes();
  const std::size_t blocks = std::min(source.size() / format_.BlockAlign, output.size() / blockOut);
  for (std::size_t i = 0; i < blocks; ++i) {
    DecodeBlock(source.data() + i * format_.BlockAlign, output.data() + i * blockOut);
  }
  return {static_cast<uint32_t>(blocks * format_.BlockAlign), static_cast<uint32_t>(blocks * blockOut)};
}

void TMsAdpcmDecoder::DecodeBlock(const uint8_t* block, uint8_t* out) const {
  const uint16_t channels = format_.Channels;
  ChannelState state[2];
  for (uint16_t c = 0; c < channels; ++c) {
    const uint8_t predictor = block[c];
    // Tested before this block writes output; blocks decoded earlier in the same Convert call stay
    // in the buffer.
    if (predictor >= format_.Coefs.size()) throw std::runtime_error("Convert data failed !");
    state[c].Coef1 = format_.Coefs[predictor].Coef1;
    state[c].Coef2 = format_.Coefs[predictor].Coef2;
    // The fields are grouped by kind, not by channel: in stereo the steps lie at bytes 2 to 5, the
    // newer samples at 6 to 9 and the older ones at 10 to 13.
    state[c].Delta = static_cast<int16_t>(Le16(block + channels + 2 * c));
    state[c].Sample1 = static_cast<int16_t>(Le16(block + 3 * channels + 2 * c));
    state[c].Sample2 = static_cast<int16_t>(Le16(block + 5 * channels + 2 * c));
  }
  // The header's samples come out oldest first.
  for (uint16_t c = 0; c < channels; ++c) PutSample(out, state[c].Sample2);
  for (uint16_t c = 0; c < channels; ++c) PutSample(out, state[c].Sample1);
  // Nibbles, high first; in stereo the high nibble is the left channel.
  const uint8_t* nibbles = block + kHeaderBytesPerChannel * channels;
  const uint32_t nibbleCount = (uint32_t{format_.SamplesPerBlock} - 2) * channels;
  for (uint32_t i = 0; i < nibbleCount; ++i) {
    const uint8_t byte = nibbles[i / 2];
    const uint8_t nibble = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
    PutSample(out, state[i % channels].Next(nibble));
  }
}

}  // namespace media
