/*
 * Builds RIFF files in memory and encodes 16-bit samples as MS-ADPCM, keeping beside the coded
 * bytes the samples a decoder should get back. EncodeMsAdpcm cuts the input into blocks, tries the
 * coefficient pairs on each channel through TryBlock and packs the winner's nibbles behind the
 * block header. Its clip then goes to WriteAdpcmWave, which wraps it in chunks. The PCM functions
 * share the same chunk writer, WriteWave, which stores sizes as it is told to.
 */
#include "testkit/wave_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "testkit/little_endian.h"

namespace testkit {

namespace {

// Fixed-point weights for the last two samples, where 256 means 1.0: {512, -256} predicts twice
// the last sample minus the one before. The table is also written into the format record, in this
// order, because blocks refer to a pair by its index.
constexpr std::array<std::array<int32_t, 2>, 7> kCoefs = {
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};
// Indexed by the nibble as an unsigned code, so entries 8 to 15 serve the values -8 to -1. The
// step is scaled by entry / 256: 230 shrinks it and 768 triples it.
constexpr int32_t kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// Puts out exactly four bytes: a shorter id is filled with spaces and a longer one is cut.
void PutId(std::vector<uint8_t>& out, const std::string& id) {
  for (std::size_t i = 0; i < 4; ++i) out.push_back(i < id.size() ? static_cast<uint8_t>(id[i]) : ' ');
}

// One channel's coding state, the decoder's arithmetic mirrored.
struct Coder {
  // Sample1 is the latest decoded sample and Sample2 the one before it. Delta is the step size;
  // Encode divides by it, so it must never be 0.
  int32_t Coef1, Coef2, Delta, Sample1, Sample2;

  // The nibble nearest to the sample; the coder moves on as a decoder would.
  uint8_t Encode(int32_t sample, int16_t& decoded) {
    // With the pair {512, -256}, Sample1 1000 and Sample2 900 this predicts (512000 - 230400) /
    // 256 = 1100. The products are 64-bit so that they cannot overflow.
    const int32_t predicted = static_cast<int32_t>((int64_t{Sample1} * Coef1 + int64_t{Sample2} * Coef2) / 256);
    const double ratio = static_cast<double>(sample - predicted) / Delta;
    // For a sample of 1150, a prediction of 1100 and a step of 16, the ratio 3.125 rounds to 3 and
    // the decoded value becomes 1148.
    const int32_t nibble = std::clamp(static_cast<int32_t>(std::lround(ratio)), -8, 7);
    const int32_t value = std::clamp(predicted + nibble * Delta, -32768, 32767);
    Sample2 = Sample1;
    // The history takes the decoded value, not the wanted sample; a decoder knows only the former,
    // and the two would drift apart otherwise.
    Sample1 = value;
    const uint8_t code = static_cast<uint8_t>(nibble & 0x0F);
    // A step of 16 grows to 614 * 16 / 256 = 38 after code 7, while code 3 would give 14 and is
    // held at 16.
    Delta = std::max(kAdaptation[code] * Delta / 256, 16);
    decoded = static_cast<int16_t>(value);
    return code;
  }
};

// Silence past the end is what pads the last block.
int16_t SampleAt(const std::vector<int16_t>& pcm, std::size_t index) { return index < pcm.size() ? pcm[index] : 0; }

// Codes one channel of a block with one predictor; answers the squared error.
double TryBlock(const std::vector<int16_t>& pcm, std::size_t first, uint16_t channels, uint16_t channel,
                uint32_t samples, std::size_t predictor, std::vector<uint8_t>* nibbles, std::vector<int16_t>* decoded) {
  // The block's second frame is the latest sample and its first frame the one before. The starting
  // step of 16 must equal the one EncodeMsAdpcm writes in the block header.
  Coder coder{kCoefs[predictor][0], kCoefs[predictor][1], 16, SampleAt(pcm, (first + 1) * channels + channel),
              SampleAt(pcm, first * channels + channel)};
  double error = 0;
  // Starts at 2 because the header stores the first two samples whole.
  for (uint32_t i = 2; i < samples; ++i) {
    const int16_t want = SampleAt(pcm, (first + i) * channels + channel);
    int16_t got = 0;
    const uint8_t nibble = coder.Encode(want, got);
    const double miss = static_cast<double>(want) - got;
    error += miss * miss;
    if (nibbles) nibbles->push_back(nibble);
    if (decoded) decoded->push_back(got);
  }
  return error;
}

}  // namespace

std::vector<uint8_t> WriteWave(const std::vector<WaveChunk>& chunks, const std::string& riff, const std::string& wave) {
  std::vector<uint8_t> body;
  PutId(body, wave);
  for (const WaveChunk& chunk : chunks) {
    PutId(body, chunk.Id);
    // A false size changes only this field; the data still goes out in full.
    PutLe32(body, chunk.Size.value_or(static_cast<uint32_t>(chunk.Data.size())));
    body.insert(body.end(), chunk.Data.begin(), chunk.Data.end());
  }
  std::vector<uint8_t> out;
  PutId(out, riff);
  // Counts the form tag and the chunks, but not the eight bytes of the id and this size.
  PutLe32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<uint8_t> PcmFormatRecord(uint16_t channels, uint32_t rate, uint16_t bits,
                                     std::optional<uint16_t> blockAlign) {
  const uint16_t align = blockAlign.value_or(static_cast<uint16_t>(channels * bits / 8));
  std::vector<uint8_t> out;
  PutLe16(out, 1);
  PutLe16(out, channels);
  PutLe32(out, rate);
  PutLe32(out, rate * align);
  PutLe16(out, align);
  PutLe16(out, bits);
  return out;
}

std::vector<uint8_t> Pcm16Bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  for (int16_t s : samples) PutLe16(out, static_cast<uint16_t>(s));
  return out;
}

std::vector<uint8_t> WritePcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& data) {
  return WriteWave({{"fmt ", PcmFormatRecord(channels, rate, bits)}, {"data", data}});
}

AdpcmClip EncodeMsAdpcm(const std::vector<int16_t>& interleaved, uint16_t channels, uint32_t rate,
                        uint16_t blockAlign) {
  // The header takes 7 bytes per channel and holds two samples; each further byte holds two
  // nibbles. A mono block of 256 bytes gives 249 * 2 + 2 = 500 samples, a stereo one 244 per
  // channel. blockAlign must be at least 7 * channels, and channels 1 or 2, as the arrays below
  // hold two.
  const uint32_t samplesPerBlock = (blockAlign - 7u * channels) * 2 / channels + 2;
  const std::size_t frames = interleaved.size() / channels;
  AdpcmClip clip;
  clip.SampleCount = static_cast<uint32_t>(frames);

  PutLe16(clip.Format, 2);
  PutLe16(clip.Format, channels);
  PutLe32(clip.Format, rate);
  PutLe32(clip.Format, static_cast<uint32_t>(uint64_t{rate} * blockAlign / samplesPerBlock));
  PutLe16(clip.Format, blockAlign);
  PutLe16(clip.Format, 4);
  // Size of the extra fields that follow: two 16-bit counts and seven pairs of 4 bytes, 32 in all.
  PutLe16(clip.Format, static_cast<uint16_t>(4 + 4 * kCoefs.size()));
  PutLe16(clip.Format, static_cast<uint16_t>(samplesPerBlock));
  PutLe16(clip.Format, static_cast<uint16_t>(kCoefs.size()));
  for (const auto& pair : kCoefs) {
    PutLe16(clip.Format, static_cast<uint16_t>(pair[0]));
    PutLe16(clip.Format, static_cast<uint16_t>(pair[1]));
  }

  for (std::size_t first = 0; first < frames; first += samplesPerBlock) {
    std::array<std::size_t, 2> best{};
    std::array<std::vector<uint8_t>, 2> nibbles;
    std::array<std::vector<int16_t>, 2> decoded;
    for (uint16_t c = 0; c < channels; ++c) {
      double bestError = std::numeric_limits<double>::infinity();
      // The trial runs only measure the error; the winner is run once more to collect its nibbles
      // and samples. On a tie the lower index stays.
      for (std::size_t p = 0; p < kCoefs.size(); ++p) {
        const double error = TryBlock(interleaved, first, channels, c, samplesPerBlock, p, nullptr, nullptr);
        if (error < bestError) bestError = error, best[c] = p;
      }
      TryBlock(interleaved, first, channels, c, samplesPerBlock, best[c], &nibbles[c], &decoded[c]);
    }
    std::vector<uint8_t>& out = clip.Data;
    // The header groups by field, not by channel: predictors, steps, second frames, then first
    // frames.
    for (uint16_t c = 0; c < channels; ++c) out.push_back(static_cast<uint8_t>(best[c]));
    for (uint16_t c = 0; c < channels; ++c) PutLe16(out, 16);
    for (uint16_t c = 0; c < channels; ++c)
      PutLe16(out, static_cast<uint16_t>(SampleAt(interleaved, (first + 1) * channels + c)));
    for (uint16_t c = 0; c < channels; ++c)
      PutLe16(out, static_cast<uint16_t>(SampleAt(interleaved, first * channels + c)));
    // Decoded is in playing order, so the first frame comes before the second, the reverse of the
    // header.
    for (uint16_t c = 0; c < channels; ++c) clip.Decoded.push_back(SampleAt(interleaved, first * channels + c));
    for (uint16_t c = 0; c < channels; ++c) clip.Decoded.push_back(SampleAt(interleaved, (first + 1) * channels + c));
    // Nibbles interleave the channels, the first one in the high half.
    std::vector<uint8_t> codes;
    for (uint32_t i = 0; i + 2 < samplesPerBlock; ++i) {
      for (uint16_t c = 0; c < channels; ++c) {
        codes.push_back(nibbles[c][i]);
        clip.Decoded.push_back(decoded[c][i]);
      }
    }
    // In stereo a byte holds both channels of one frame; in mono it holds two samples in a row.
    for (std::size_t i = 0; i < codes.size(); i += 2) {
      const uint8_t low = i + 1 < codes.size() ? codes[i + 1] : 0;
      out.push_back(static_cast<uint8_t>((codes[i] << 4) | low));
    }
  }
  return clip;
}

std::vector<uint8_t> WriteAdpcmWave(const AdpcmClip& clip, FactPlace fact) {
  std::vector<uint8_t> count;
  PutLe32(count, clip.SampleCount);
  std::vector<WaveChunk> chunks;
  // FactPlace::Missing matches neither test, so the chunk is left out.
  if (fact == FactPlace::BeforeFormat) chunks.emplace_back("fact", count);
  chunks.emplace_back("fmt ", clip.Format);
  if (fact == FactPlace::AfterFormat) chunks.emplace_back("fact", count);
  chunks.emplace_back("data", clip.Data);
  return WriteWave(chunks);
}

std::vector<int16_t> ToneSamples(uint32_t frames, uint16_t channels, uint32_t rate, double hertz, int16_t peak) {
  std::vector<int16_t> out;
  out.reserve(std::size_t{frames} * channels);
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < channels; ++c) {
      // The second channel sounds at twice the pitch, so swapped channels show. At rate 8000 and
      // 2000 hertz, frame 1 is the peak in the first channel and 0 in the second.
      const double phase = 2.0 * std::numbers::pi * hertz * (c + 1) * i / rate;
      out.push_back(static_cast<int16_t>(std::lround(peak * std::sin(phase))));
    }
  }
  return out;
}

}  // namespace testkit
