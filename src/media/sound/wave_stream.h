#pragma once
// Wave files (RIFF/WAVE) as PCM sources of the sound streams. PCM data is
// served byte for byte; MS-ADPCM data is decoded in steps of one second of
// compressed blocks, the output of a step that the reader has not taken yet
// being carried to the next read. Every failure is a std::runtime_error with
// the system's text ("Wave is invalid", "Stream has already been opened",
// "Stream not opend", "Convert data failed !").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/sound/ms_adpcm.h"
#include "platform/devices/audio.h"

namespace platform {
class FileSystem;
}

namespace media {

class ByteSource;

// The limits of one conversion step: compressed bytes in, PCM bytes out.
inline constexpr uint32_t WaveSourceChunkMax = 88200;
inline constexpr uint32_t WaveCarryBytes = 352800;

class Tyk_WaveStream : public platform::WaveSource {
 public:
  // The RIFF header begins at riffStart in file; the file must outlive the stream.
  explicit Tyk_WaveStream(ByteSource& file, uint64_t riffStart = 0);

  // Reads and checks the header; a second call fails.
  void Open();

  // The output format: 16-bit PCM while converting, else the file's.
  platform::PcmFormat Format() const override;  // also known as GetFormat
  // The file's "fmt " record.
  const std::vector<uint8_t>& FormatRecord() const { return formatRecord_; }
  uint32_t GetFormatSize() const { return static_cast<uint32_t>(formatRecord_.size()); }
  void SetFormatSize(uint32_t size) { formatRecord_.resize(size); }
  uint32_t GetDataSize() const override { return opened_ ? dataSize_ : 0; }
  uint32_t SampleCount() const { return sampleCount_; }
  bool Converting() const { return decoder_.has_value(); }

 protected:
  uint32_t ReadData(uint8_t* buffer, uint32_t count) override;

 private:
  void ReadHeader();
  void CheckFormat();
  void PrepareConversion();
  void RestartConversion();
  uint32_t ReadConverted(uint8_t* buffer, uint32_t count);
  // One step: the next compressed chunk through the decoder; false when it
  // produced nothing.
  bool ConvertStep();
  uint32_t TakeOutput(uint8_t* buffer, uint32_t wanted);

  ByteSource& file_;
  uint64_t riffStart_;
  std::vector<uint8_t> formatRecord_;
  uint64_t dataStart_ = 0;
  bool opened_ = false;
  uint32_t dataSize_ = 0;
  uint32_t sampleCount_ = 0;
  // Conversion state; each converting stream has buffers of its own.
  std::optional<TMsAdpcmDecoder> decoder_;
  uint32_t sourceChunk_ = 0;
  uint32_t totalSource_ = 0;
  uint32_t sourceDone_ = 0;
  std::vector<uint8_t> source_;
  std::vector<uint8_t> carry_;
  uint32_t carryUsed_ = 0;  // output of the last step (destination length used)
  uint32_t carryPos_ = 0;
};

// The file of a Tyk_WaveFileStream, opened before its wave-stream part is made.
struct TOwnedWaveFile {
  std::unique_ptr<ByteSource> File;
};

// A wave stream that opens and owns its file (a program path).
class Tyk_WaveFileStream : private TOwnedWaveFile, public Tyk_WaveStream {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  Tyk_WaveFileStream(const platform::FileSystem& files, std::string_view name);
  ~Tyk_WaveFileStream() override;
};

// A sound stream that plays a wave file given by name.
class Tyk_AudioFileStream : public platform::AudioStream {
 public:
  Tyk_AudioFileStream(platform::Mixer& mixer, const platform::FileSystem& files);
  ~Tyk_AudioFileStream() override;

  // Loads the named file (a program path); the name already loaded is kept as
  // it is, an empty name unloads. On failure the stream is left with nothing
  // and an empty name, and the failure passes on.
  void SetFileName(const std::string& name);
  const std::string& FileName() const { return fileName_; }
  // The PCM size of the loaded file; 0 when none.
  uint32_t DataSize() const;

 private:
  const platform::FileSystem& files_;
  std::string fileName_;
  std::unique_ptr<Tyk_WaveFileStream> wave_;
};

}  // namespace media
