/*
 * Decodes Ogg Vorbis data to 16-bit PCM through vorbisfile and provides callbacks that serve the
 * library from a memory block. For a memory stream, size and fill the block, then call OpenBlock,
 * then read or seek. Closing releases the block through the close callback, so it must be filled
 * again before another open.
 */
#include "media/sound/ogg_stream.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace media {

TOggStream::TOggStream() : file_(std::make_unique<OggVorbis_File>()) {}

TOggStream::~TOggStream() { Close(); }

void TOggStream::Open(void* dataSource, const TOggCallbacks& callbacks) {
  if (opened_) throw std::runtime_error("Stream has already been opened");
  const ov_callbacks library{callbacks.Read, callbacks.Seek, callbacks.Close, callbacks.Tell};
  if (ov_open_callbacks(dataSource, file_.get(), nullptr, 0, library) != 0) {
    throw std::runtime_error("Open ogg file failed !");
  }
  const vorbis_info* info = ov_info(file_.get(), -1);
  const ogg_int64_t frames = ov_pcm_total(file_.get(), -1);
  const uint64_t channels = info && info->channels > 0 ? static_cast<uint64_t>(info->channels) : 0;
  // Sizes and positions are 32-bit byte counts, so longer audio is refused: 2^30 stereo frames of
  // 4 bytes would already be one byte too many. A negative total is the library's error result.
  if (channels == 0 || channels > 0xFFFF || info->rate <= 0 || frames < 0 ||
      static_cast<uint64_t>(frames) * channels * 2 > std::numeric_limits<uint32_t>::max()) {
    // The library has opened the file by now, so it must be cleared; this also runs the close
    // callback.
    ov_clear(file_.get());
    throw std::runtime_error("Open ogg file failed !");
  }
  format_ = {static_cast<uint16_t>(channels), static_cast<uint32_t>(info->rate), 16};
  dataSize_ = static_cast<uint32_t>(static_cast<uint64_t>(frames) * channels * 2);
  opened_ = true;
}

void TOggStream::Close() {
  if (!opened_) return;
  ov_clear(file_.get());
  opened_ = false;
  dataSize_ = 0;
}

uint32_t TOggStream::Seek(uint32_t position) {
  const uint32_t at = platform::WaveSource::Seek(position);
  // The library seeks in frames, not bytes: in stereo, byte 4000 becomes frame 1000.
  if (opened_) ov_pcm_seek(file_.get(), at / format_.BlockAlign());
  return at;
}

uint32_t TOggStream::ReadData(uint8_t* buffer, uint32_t count) {
  if (!opened_) throw std::runtime_error("Stream not opend");
  uint32_t done = 0;
  // ov_read may return less than was asked for, so it is called until the buffer is full. The
  // arguments 0, 2, 1 request little-endian, 16-bit, signed samples.
  while (done < count) {
    const int want = static_cast<int>(std::min<uint32_t>(count - done, 1u << 20));
    const long n = ov_read(file_.get(), reinterpret_cast<char*>(buffer + done), want, 0, 2, 1, nullptr);
    // End of data and a decoding error both end the loop, and the caller gets a short count.
    if (n <= 0) break;
    done += static_cast<uint32_t>(n);
  }
  return done;
}

// ---- TOggMemStream

TOggMemStream::~TOggMemStream() { Close(); }

// The read position is not changed and must not lie beyond the new size, because OggMemRead
// subtracts it from that size.
void TOggMemStream::SetBufferSize(uint32_t size) {
  if (size != block_.size()) block_.resize(size);
}

void TOggMemStream::OpenBlock() { Open(this, OggMemCallbacks); }

size_t OggMemRead(void* destination, size_t itemSize, size_t itemCount, void* source) {
  if (itemSize == 0 || itemCount == 0) return 0;
  auto* stream = static_cast<TOggMemStream*>(source);
  const size_t left = stream->block_.size() - stream->position_;
  // Dividing avoids overflow in the product. With 10 bytes left, 5 items of 4 bytes copy all 10
  // and report 2 whole items.
  const size_t bytes = itemCount > left / itemSize ? left : itemSize * itemCount;
  if (bytes > 0) std::memcpy(destination, stream->block_.data() + stream->position_, bytes);
  stream->position_ += static_cast<uint32_t>(bytes);
  return bytes / itemSize;
}

int OggMemSeek(void* source, int64_t offset, int origin) {
  auto* stream = static_cast<TOggMemStream*>(source);
  int64_t base = 0;
  switch (origin) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = stream->position_;
      break;
    case SEEK_END:
      base = static_cast<int64_t>(stream->block_.size());
      break;
    default:
      return -1;
  }
  // Tested before the addition, so that base + offset cannot overflow.
  if (offset > std::numeric_limits<int32_t>::max() - base || offset < std::numeric_limits<int32_t>::min() - base) {
    return -1;
  }
  // Targets outside the block are moved to its nearer end and still count as success: 50 past the
  // end of 1000 bytes gives 1000.
  const int64_t target = std::clamp<int64_t>(base + offset, 0, static_cast<int64_t>(stream->block_.size()));
  stream->position_ = static_cast<uint32_t>(target);
  return 0;
}

// Called from within ov_clear, so the block must still exist when the stream closes. The swap
// gives the memory back, which clear() need not do.
int OggMemClose(void* source) {
  auto* stream = static_cast<TOggMemStream*>(source);
  std::vector<uint8_t>().swap(stream->block_);
  stream->position_ = 0;
  return 0;
}

long OggMemTell(void* source) { return static_cast<TOggMemStream*>(source)->position_; }

const TOggCallbacks OggMemCallbacks{&OggMemRead, &OggMemSeek, &OggMemClose, &OggMemTell};

// ---- TAudioOggMemStream

TAudioOggMemStream::~TAudioOggMemStream() { Attach(nullptr); }

}  // namespace media
