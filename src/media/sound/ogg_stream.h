#pragma once
// Ogg Vorbis clips decoded as they play: a decoder over a data source read
// through four callbacks, the same over a block in memory, and the sound
// stream that plays one. The decoder gives 16-bit signed little-endian PCM at
// the clip's own rate and channel count.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/devices/audio.h"

struct OggVorbis_File;

namespace media {

// The decoder's view of its data source (the library's callback record).
struct TOggCallbacks {
  size_t (*Read)(void* destination, size_t itemSize, size_t itemCount, void* source) = nullptr;
  int (*Seek)(void* source, int64_t offset, int origin) = nullptr;
  int (*Close)(void* source) = nullptr;
  long (*Tell)(void* source) = nullptr;
};

class TOggStream : public platform::WaveSource {
 public:
  TOggStream();
  ~TOggStream() override;

  // Throws std::runtime_error "Stream has already been opened" or "Open ogg
  // file failed !" (also for a clip whose PCM size passes 32 bits).
  void Open(void* dataSource, const TOggCallbacks& callbacks);
  void Close();
  bool Opened() const { return opened_; }

  platform::PcmFormat Format() const override { return format_; }
  uint32_t GetDataSize() const override { return dataSize_; }
  // Moves the decoder to the sample frame of the clamped byte position.
  uint32_t Seek(uint32_t position) override;

 protected:
  // Throws std::runtime_error "Stream not opend" before Open. A decoder error
  // ends the read; what came before it counts.
  uint32_t ReadData(uint8_t* buffer, uint32_t count) override;

 private:
  std::unique_ptr<OggVorbis_File> file_;
  platform::PcmFormat format_;
  uint32_t dataSize_ = 0;
  bool opened_ = false;
};

class TOggMemStream : public TOggStream {
 public:
  ~TOggMemStream() override;
  // Resizes the block, keeping its contents.
  void SetBufferSize(uint32_t size);
  uint8_t* Block() { return block_.data(); }
  uint32_t BlockSize() const { return static_cast<uint32_t>(block_.size()); }
  // Opens the decoder over the block with OggMemCallbacks.
  void OpenBlock();

 private:
  friend size_t OggMemRead(void*, size_t, size_t, void*);
  friend int OggMemSeek(void*, int64_t, int);
  friend int OggMemClose(void*);
  friend long OggMemTell(void*);
  std::vector<uint8_t> block_;
  uint32_t position_ = 0;  // read position in the block
};

// The memory callbacks; source is the TOggMemStream.
size_t OggMemRead(void* destination, size_t itemSize, size_t itemCount, void* source);
// Origin 0 from the start, 1 from the position, 2 from the end; the result is
// clamped to the block. -1 for another origin or a target outside 32 bits.
int OggMemSeek(void* source, int64_t offset, int origin);
// Frees the block.
int OggMemClose(void* source);
long OggMemTell(void* source);
extern const TOggCallbacks OggMemCallbacks;

// A voice channel: plays one clip, kept decoded after it ended.
class TAudioOggMemStream : public platform::AudioStream {
 public:
  explicit TAudioOggMemStream(platform::Mixer& mixer) : platform::AudioStream(mixer) {}
  ~TAudioOggMemStream() override;

  std::unique_ptr<TOggMemStream> Stream;
  std::string ClipName;
  uint8_t Loading = 0;
};

}  // namespace media
