#include "media/sound/wave_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "media/pictures/archives/byte_source.h"
#include "platform/files/files.h"

namespace media {

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagMsAdpcm = 2;
constexpr uint32_t kInt32Max = std::numeric_limits<int32_t>::max();

[[noreturn]] void Invalid() { throw std::runtime_error("Wave is invalid"); }

uint16_t WaveStreamLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t WaveStreamLe32(const uint8_t* p) { return WaveStreamLe16(p) | (uint32_t{WaveStreamLe16(p + 2)} << 16); }

bool IdIs(const uint8_t* id, const char (&name)[5]) { return std::memcmp(id, name, 4) == 0; }

}  // namespace

Tyk_WaveStream::Tyk_WaveStream(ByteSource& file, uint64_t riffStart) : file_(file), riffStart_(riffStart) {}

void Tyk_WaveStream::Open() {
  ReadHeader();
  CheckFormat();
  if (WaveStreamLe16(formatRecord_.data()) == kTagMsAdpcm) {
    PrepareConversion();
    const uint64_t pcmSize = uint64_t{Format().BlockAlign()} * sampleCount_;
    if (pcmSize > kInt32Max) Invalid();
    dataSize_ = static_cast<uint32_t>(pcmSize);
  } else {
    sampleCount_ = dataSize_ / Format().BlockAlign();
  }
}

// Chunks follow one another without the pad byte RIFF puts after an odd size.
// Every size is checked against the file: a "fmt " or "data" chunk that runs
// past its end makes the file invalid; any other chunk that does ends the walk
// and the sound plays. Common editors write an odd data length, a pad byte and
// then "LIST", which read without the pad looks like such a chunk.
void Tyk_WaveStream::ReadHeader() {
  if (opened_) throw std::runtime_error("Stream has already been opened");
  opened_ = true;
  uint8_t riff[12];
  if (!file_.ReadAt(riffStart_, riff) || !IdIs(riff, "RIFF") || !IdIs(riff + 8, "WAVE")) Invalid();
  const uint64_t end = file_.Size();
  uint64_t at = riffStart_ + 12;
  uint8_t header[8];
  while (end - at >= 8 && file_.ReadAt(at, header) && WaveStreamLe32(header) != 0) {
    const uint32_t size = WaveStreamLe32(header + 4);
    at += 8;
    if (size > end - at) {
      if (IdIs(header, "fmt ") || IdIs(header, "data")) Invalid();
      break;
    }
    if (IdIs(header, "fmt ")) {
      formatRecord_.resize(size);
      if (!file_.ReadAt(at, formatRecord_)) Invalid();
    } else if (IdIs(header, "data")) {
      dataSize_ = size;
      dataStart_ = at;
    } else if (IdIs(header, "fact") && size == 4 && formatRecord_.size() >= 2 &&
               WaveStreamLe16(formatRecord_.data()) == kTagMsAdpcm) {
      uint8_t count[4];
      if (!file_.ReadAt(at, count)) Invalid();
      sampleCount_ = WaveStreamLe32(count);
    }
    at += size;
  }
}

// What the device and the decoder take: PCM that a stream can play, or
// MS-ADPCM whose steps fit the conversion buffers.
void Tyk_WaveStream::CheckFormat() {
  if (formatRecord_.size() < 16 || dataSize_ > kInt32Max) Invalid();
  const uint16_t tag = WaveStreamLe16(formatRecord_.data());
  if (tag == kTagPcm) {
    const platform::PcmFormat format = Format();
    if (!platform::IsPlayableFormat(format) || WaveStreamLe16(&formatRecord_[12]) != format.BlockAlign()) Invalid();
    return;
  }
  if (tag != kTagMsAdpcm) Invalid();
  const auto adpcm = ReadMsAdpcmFormat(formatRecord_);
  if (!adpcm || !platform::IsPlayableFormat({adpcm->Channels, adpcm->SamplesPerSec, 16})) Invalid();
  const uint32_t chunk = adpcm->AvgBytesPerSec - adpcm->AvgBytesPerSec % adpcm->BlockAlign;
  if (chunk == 0 || chunk > WaveSourceChunkMax) Invalid();
  if (uint64_t{chunk / adpcm->BlockAlign} * adpcm->BlockOutputBytes() > WaveCarryBytes) Invalid();
}

platform::PcmFormat Tyk_WaveStream::Format() const {
  if (formatRecord_.size() < 16) return {};
  const uint8_t* record = formatRecord_.data();
  const uint16_t bits = Converting() ? 16 : WaveStreamLe16(record + 14);
  return {WaveStreamLe16(record + 2), WaveStreamLe32(record + 4), bits};
}

void Tyk_WaveStream::PrepareConversion() {
  decoder_.emplace(*ReadMsAdpcmFormat(formatRecord_));
  const TMsAdpcmFormat& format = decoder_->Format();
  totalSource_ = dataSize_;
  sourceChunk_ = format.AvgBytesPerSec - format.AvgBytesPerSec % format.BlockAlign;
  source_.resize(sourceChunk_);
  carry_.resize(sourceChunk_ / format.BlockAlign * format.BlockOutputBytes());
  RestartConversion();
}

void Tyk_WaveStream::RestartConversion() {
  sourceDone_ = 0;
  carryUsed_ = 0;
  carryPos_ = 0;
}

uint32_t Tyk_WaveStream::ReadData(uint8_t* buffer, uint32_t count) {
  if (!opened_) throw std::runtime_error("Stream not opend");
  if (Converting()) return ReadConverted(buffer, count);
  if (!file_.ReadAt(dataStart_ + Position(), {buffer, count})) return 0;
  return count;
}

// Reading from position 0 starts the conversion over; a read anywhere else
// goes on where the last one stopped, wherever the position was set.
uint32_t Tyk_WaveStream::ReadConverted(uint8_t* buffer, uint32_t count) {
  if (Position() == 0) RestartConversion();
  uint32_t delivered = TakeOutput(buffer, count);
  while (delivered < count && sourceDone_ < totalSource_) {
    if (!ConvertStep()) break;
    delivered += TakeOutput(buffer + delivered, count - delivered);
  }
  // The decoder keeps no partial block back, so a step that produced nothing
  // ends the data: there is nothing further to flush.
  return delivered;
}

bool Tyk_WaveStream::ConvertStep() {
  // Only the data chunk's own bytes: what follows it in the file is no sound.
  const uint32_t length = std::min(sourceChunk_, totalSource_ - sourceDone_);
  carryUsed_ = 0;
  carryPos_ = 0;
  if (!file_.ReadAt(dataStart_ + sourceDone_, {source_.data(), length})) return false;
  const TMsAdpcmDecoder::TResult result = decoder_->Convert({source_.data(), length}, carry_);
  sourceDone_ += result.SourceUsed;
  carryUsed_ = result.OutputUsed;
  return carryUsed_ > 0;
}

uint32_t Tyk_WaveStream::TakeOutput(uint8_t* buffer, uint32_t wanted) {
  const uint32_t n = std::min(wanted, carryUsed_ - carryPos_);
  if (n > 0) std::memcpy(buffer, carry_.data() + carryPos_, n);
  carryPos_ += n;
  return n;
}

// ---- Tyk_WaveFileStream

namespace {

ByteSource& OpenOrThrow(std::unique_ptr<ByteSource>& holder, const platform::FileSystem& files, std::string_view name) {
  holder = OpenFileSource(files, name);
  if (!holder) throw std::runtime_error("Cannot open file \"" + std::string(name) + "\"");
  return *holder;
}

}  // namespace

Tyk_WaveFileStream::Tyk_WaveFileStream(const platform::FileSystem& files, std::string_view name)
    : TOwnedWaveFile{}, Tyk_WaveStream(OpenOrThrow(File, files, name)) {}

Tyk_WaveFileStream::~Tyk_WaveFileStream() = default;

// ---- Tyk_AudioFileStream

Tyk_AudioFileStream::Tyk_AudioFileStream(platform::Mixer& mixer, const platform::FileSystem& files)
    : platform::AudioStream(mixer), files_(files) {}

Tyk_AudioFileStream::~Tyk_AudioFileStream() { Attach(nullptr); }

uint32_t Tyk_AudioFileStream::DataSize() const { return wave_ ? wave_->GetDataSize() : 0; }

void Tyk_AudioFileStream::SetFileName(const std::string& name) {
  if (name == fileName_) return;
  fileName_ = name;
  if (wave_) {
    Attach(nullptr);
    wave_.reset();
  }
  if (name.empty()) return;
  try {
    wave_ = std::make_unique<Tyk_WaveFileStream>(files_, name);
    wave_->Open();
    Attach(wave_.get());
  } catch (...) {
    Attach(nullptr);
    wave_.reset();
    fileName_.clear();
    throw;
  }
}

}  // namespace media
