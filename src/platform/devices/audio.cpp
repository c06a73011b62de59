/*
 * Mixes PCM voices into 16-bit stereo at kMixRate. An output backend calls Mixer::Mix, which has
 * each playing AudioStream add its samples to a shared float buffer; the stream pulls bytes from
 * its WaveSource into a staging buffer, decodes them frame by frame and advances by a fixed-point
 * phase. The mixer's mutex guards the stream list and the playback state, so control calls wait
 * while a mix runs. Restart, LockedPosition, Refill, FetchFrame and MixInto expect that lock to be
 * held already.
 */
#include "platform/devices/audio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace platform {

namespace {

constexpr uint64_t kPhaseOne = uint64_t{1} << 32;
// Bytes a stream reads from its source at a time: small, so the mixing thread
// never spends long on one source.
constexpr uint32_t kStageBytes = 4096;

}  // namespace

// The accepted formats have frames of 1, 2 or 4 bytes; a zero-byte frame would let FetchFrame
// succeed without consuming data.
bool IsPlayableFormat(const PcmFormat& format) {
  return (format.Channels == 1 || format.Channels == 2) && (format.BitsPerSample == 8 || format.BitsPerSample == 16) &&
         format.SamplesPerSec >= 100 && format.SamplesPerSec <= 200000;
}

double VolumeGain(int32_t volume) {
  if (volume <= kVolumeSilent) return 0.0;
  // For example, -2000 gives 0.1 and -600 about 0.5; values above full volume are held at 1.
  return std::pow(10.0, std::min(volume, kVolumeFull) / 2000.0);
}

PanGains PanGainsOf(int32_t pan) {
  PanGains gains;
  if (pan > 0) gains.Left = VolumeGain(-pan);
  if (pan < 0) gains.Right = VolumeGain(pan);
  return gains;
}

// ---- WaveSource

uint32_t WaveSource::Seek(uint32_t position) {
  position_ = std::min(position, GetDataSize());
  return position_;
}

uint32_t WaveSource::Read(uint8_t* buffer, uint32_t count) {
  const uint32_t size = GetDataSize();
  // Guards the unsigned subtraction when a subclass has set the position past the end. With 100
  // bytes and position 90, a request for 20 becomes 10.
  const uint32_t left = position_ < size ? size - position_ : 0;
  count = std::min(count, left);
  if (count == 0) return 0;
  const uint32_t got = std::min(ReadData(buffer, count), count);
  position_ += got;
  return got;
}

// ---- Mixer

void Mixer::Mix(int16_t* out, uint32_t frames) {
  // Held for the whole mix, source reads included. The mutex is not recursive, so ReadData must
  // not call the mixer's or streams' locking methods.
  std::lock_guard lock(mutex_);
  mix_.assign(std::size_t{frames} * 2, 0.0f);
  for (AudioStream* stream : streams_) {
    if (!stream->playing_) continue;
    try {
      stream->MixInto(mix_.data(), frames);
    } catch (...) {
      stream->playing_ = false;  // a source that fails is not heard again
    }
  }
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    // Silence is applied after the streams have advanced. Summing in float lets loud voices exceed
    // 16 bits until the clamp: 40000 becomes 32767.
    const float v = focused_ ? std::nearbyint(mix_[i]) : 0.0f;
    out[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

void Mixer::SetFocused(bool focused) {
  std::lock_guard lock(mutex_);
  focused_ = focused;
}

bool Mixer::Focused() {
  std::lock_guard lock(mutex_);
  return focused_;
}

// ---- AudioStream

AudioStream::AudioStream(Mixer& mixer) : mixer_(mixer) {
  std::lock_guard lock(mixer_.mutex_);
  mixer_.streams_.push_back(this);
}

AudioStream::~AudioStream() {
  std::lock_guard lock(mixer_.mutex_);
  std::erase(mixer_.streams_, this);
}

void AudioStream::Attach(WaveSource* source) {
  const PcmFormat format = source ? source->Format() : PcmFormat{};
  const bool playable = !source || IsPlayableFormat(format);
  {
    std::lock_guard lock(mixer_.mutex_);
    playing_ = false;
    source_ = playable ? source : nullptr;
    format_ = playable ? format : PcmFormat{};
    // Source frames per output frame in 32.32: 22050 Hz gives half of kPhaseOne, so each frame is
    // used twice.
    step_ = source_ ? (uint64_t{format_.SamplesPerSec} << 32) / kMixRate : 0;
    staged_.clear();
    stagedAt_ = 0;
    // A full phase makes the first output frame fetch before it reads frame_.
    phase_ = kPhaseOne;
  }
  if (!playable) throw std::runtime_error("wave format cannot be played");
}

bool AudioStream::HasSource() {
  std::lock_guard lock(mixer_.mutex_);
  return source_ != nullptr;
}

void AudioStream::Play() {
  std::lock_guard lock(mixer_.mutex_);
  if (!source_) throw std::runtime_error("no wave stream attached");
  if (playing_ || source_->GetDataSize() == 0) return;
  playing_ = true;
}

void AudioStream::Stop() {
  std::lock_guard lock(mixer_.mutex_);
  playing_ = false;
}

bool AudioStream::Playing() {
  std::lock_guard lock(mixer_.mutex_);
  return playing_;
}

bool AudioStream::Looped() {
  std::lock_guard lock(mixer_.mutex_);
  return looped_;
}

void AudioStream::SetLooped(bool looped) {
  std::lock_guard lock(mixer_.mutex_);
  looped_ = looped;
  if (source_) Restart(LockedPosition());
}

uint32_t AudioStream::Position() {
  std::lock_guard lock(mixer_.mutex_);
  return LockedPosition();
}

uint32_t AudioStream::LockedPosition() const {
  if (!source_) return 0;
  // The source runs ahead of what is heard by the staged bytes: 4096 read with 400 consumed leaves
  // 3696 unheard, so the position is 400.
  const uint32_t unheard = static_cast<uint32_t>(staged_.size()) - stagedAt_;
  const uint32_t read = source_->Position();
  return read >= unheard ? read - unheard : 0;
}

void AudioStream::SetPosition(uint32_t position) {
  std::lock_guard lock(mixer_.mutex_);
  if (!source_) return;
  position = std::min(position, source_->GetDataSize());
  // With 4-byte frames 1003 becomes 1000; starting inside a frame would mix up bytes and channels.
  position -= position % std::max<uint32_t>(format_.BlockAlign(), 1);
  Restart(position);
}

void AudioStream::Restart(uint32_t position) {
  source_->Seek(position);
  staged_.clear();
  stagedAt_ = 0;
  phase_ = kPhaseOne;
}

int32_t AudioStream::Volume() {
  std::lock_guard lock(mixer_.mutex_);
  return volume_;
}

void AudioStream::SetVolume(int32_t volume) {
  if (volume < kVolumeSilent || volume > kVolumeFull) return;
  std::lock_guard lock(mixer_.mutex_);
  volume_ = volume;
}

int32_t AudioStream::Pan() {
  std::lock_guard lock(mixer_.mutex_);
  return pan_;
}

void AudioStream::SetPan(int32_t pan) {
  if (pan < kPanLeft || pan > kPanRight) return;
  std::lock_guard lock(mixer_.mutex_);
  pan_ = pan;
}

bool AudioStream::Refill() {
  // Keep a partial frame the source left and read on behind it.
  staged_.erase(staged_.begin(), staged_.begin() + stagedAt_);
  stagedAt_ = 0;
  const std::size_t kept = staged_.size();
  staged_.resize(kept + kStageBytes);
  const uint32_t got = source_->Read(staged_.data() + kept, kStageBytes);
  staged_.resize(kept + got);
  return got > 0;
}

bool AudioStream::FetchFrame() {
  const uint32_t align = format_.BlockAlign();
  while (staged_.size() - stagedAt_ < align) {
    if (!Refill()) return false;
  }
  const uint8_t* p = staged_.data() + stagedAt_;
  for (uint16_t c = 0; c < format_.Channels; ++c) {
    if (format_.BitsPerSample == 8) {
      // Unsigned 8-bit samples are centred on 128 and scaled to the 16-bit range: 0 becomes
      // -32768, 255 becomes 32512.
      frame_[c] = static_cast<float>((p[c] - 128) * 256);
    } else {
      frame_[c] = static_cast<float>(static_cast<int16_t>(p[2 * c] | (p[2 * c + 1] << 8)));
    }
  }
  if (format_.Channels == 1) frame_[1] = frame_[0];
  stagedAt_ += align;
  return true;
}

void AudioStream::MixInto(float* out, uint32_t frames) {
  const double gain = VolumeGain(volume_);
  const PanGains pan = PanGainsOf(pan_);
  const float left = static_cast<float>(gain * pan.Left), right = static_cast<float>(gain * pan.Right);
  for (uint32_t i = 0; i < frames; ++i) {
    // Above 44100 Hz several source frames may be due at once: at 88200 Hz step_ is twice
    // kPhaseOne, so two are fetched and the later one is heard.
    while (phase_ >= kPhaseOne) {
      bool fetched = FetchFrame();
      if (!fetched && looped_) {
        // Retried only once: a looped source that yields nothing even from its start stops the
        // stream instead of spinning under the lock.
        Restart(0);
        fetched = FetchFrame();
      }
      if (!fetched) {
        playing_ = false;
        return;
      }
      phase_ -= kPhaseOne;
    }
    out[2 * i] += frame_[0] * left;
    out[2 * i + 1] += frame_[1] * right;
    phase_ += step_;
  }
  // A one-shot whose last frame has been heard has ended.
  if (!looped_ && phase_ >= kPhaseOne && staged_.size() - stagedAt_ < format_.BlockAlign() &&
      source_->Position() >= source_->GetDataSize()) {
    // Ending here, not at the next mix's failed fetch, lets Playing turn false with the buffer
    // that holds the last frame.
    playing_ = false;
  }
}

// ---- Backends

std::vector<int16_t> CaptureAudio::Pull(uint32_t frames) {
  std::vector<int16_t> out(std::size_t{frames} * 2);
  mixer_.Mix(out.data(), frames);
  return out;
}

namespace {

class SilentAudio : public AudioOutput {
 public:
  explicit SilentAudio(Mixer& mixer) : mixer_(mixer), thread_([this] { Run(); }) {}
  ~SilentAudio() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    // Joined before the members Run uses are destroyed; a mix in progress is finished first.
    thread_.join();
  }

 private:
  void Run() {
    using std::chrono::steady_clock;
    std::vector<int16_t> scratch;
    auto last = steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_; })) {
      const auto now = steady_clock::now();
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
      // 10 ms gives 441 frames. After a long stall at most one second is mixed, which bounds the
      // scratch buffer.
      const uint32_t frames = static_cast<uint32_t>(std::min<int64_t>(us * kMixRate / 1000000, kMixRate));
      // Leaves last unchanged, so the short interval counts towards the next wake-up.
      if (frames == 0) continue;
      last = now;
      scratch.resize(std::size_t{frames} * 2);
      mixer_.Mix(scratch.data(), frames);
    }
  }

  Mixer& mixer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  // Declared last, so the thread starts after the mutex, condition and stop flag are constructed.
  std::thread thread_;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSilentAudio(Mixer& mixer) { return std::make_unique<SilentAudio>(mixer); }

}  // namespace platform
