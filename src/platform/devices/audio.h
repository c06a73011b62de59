#pragma once
// The sound device: a mixer of sound streams, each pulling PCM bytes from a
// wave source as it plays, heard through a backend (SDL2, silent, or captured
// for tests). Volumes are in hundredths of a decibel (0 full, -10000 silent),
// pans run from -10000 (left) to 10000 (right); a value outside is refused and
// the previous one kept.
//
// Streams are driven from the main thread while the backend mixes on its own
// thread. One mutex guards the mixer and every stream: the main thread holds it
// only for short updates, never while it opens or parses a file, and a source
// is read only under it, so a source may be detached and freed safely.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

inline constexpr uint32_t kMixRate = 44100;  // the device runs 44.1 kHz stereo 16-bit
inline constexpr int32_t kVolumeSilent = -10000;
inline constexpr int32_t kVolumeFull = 0;
inline constexpr int32_t kPanLeft = -10000;
inline constexpr int32_t kPanRight = 10000;

struct PcmFormat {
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint16_t BitsPerSample = 0;
  uint16_t BlockAlign() const { return static_cast<uint16_t>(Channels * (BitsPerSample / 8)); }
};

// The formats a stream can play: 8-bit unsigned or 16-bit signed samples, one
// or two channels, 100..200000 samples per second.
bool IsPlayableFormat(const PcmFormat& format);

// Amplitude factor of a volume: 10^(volume / 2000), and exactly 0 at -10000.
double VolumeGain(int32_t volume);
// Factors of the two sides for a pan: the side away from the pan is
// attenuated by the volume law, |pan| hundredths of a decibel.
struct PanGains {
  double Left = 1.0;
  double Right = 1.0;
};
PanGains PanGainsOf(int32_t pan);

// A byte stream of PCM data with a current position. Reads are clamped to the
// bytes left before the data size and advance the position by what arrived;
// seeks are clamped to 0 .. data size.
class WaveSource {
 public:
  virtual ~WaveSource() = default;
  virtual PcmFormat Format() const = 0;
  virtual uint32_t GetDataSize() const = 0;

  uint32_t Position() const { return position_; }
  // Answers the new position.
  virtual uint32_t Seek(uint32_t position);
  uint32_t Read(uint8_t* buffer, uint32_t count);

 protected:
  // Called with count already clamped to the bytes left; answers the bytes delivered.
  virtual uint32_t ReadData(uint8_t* buffer, uint32_t count) = 0;
  void SetPosition(uint32_t position) { position_ = position; }

 private:
  uint32_t position_ = 0;
};

class AudioStream;

class Mixer {
 public:
  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Mixes `frames` stereo frames into out (2 x frames samples, left first).
  // Never throws: a stream whose source fails stops.
  void Mix(int16_t* out, uint32_t frames);

  // Without the focus the streams go on but are not heard, as the game's
  // window is only heard while it is active.
  void SetFocused(bool focused);
  bool Focused();

 private:
  friend class AudioStream;
  std::mutex mutex_;
  std::vector<AudioStream*> streams_;
  bool focused_ = true;
  std::vector<float> mix_;
};

// One playing voice of the mixer. A derived class that owns the source it
// attaches must detach it (Attach(nullptr)) in its destructor before freeing it.
class AudioStream {
 public:
  explicit AudioStream(Mixer& mixer);
  virtual ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Stops the stream and plays `source` from now on (nullptr: none; the caller
  // keeps ownership). Throws std::runtime_error for a format the mixer cannot
  // play, leaving the stream with none.
  void Attach(WaveSource* source);
  bool HasSource();

  // Starts from the current position; nothing while playing or when the data
  // is empty. Throws std::runtime_error when no source is attached.
  void Play();
  void Stop();
  // True from Play until Stop, or until a stream that is not looped has
  // played its last byte.
  bool Playing();

  bool Looped();
  // Re-applies the current position.
  void SetLooped(bool looped);

  // Byte position in the PCM data: the next byte to be heard.
  uint32_t Position();
  // Clamped to the data and rounded down to whole sample frames.
  void SetPosition(uint32_t position);

  int32_t Volume();
  void SetVolume(int32_t volume);
  int32_t Pan();
  void SetPan(int32_t pan);

 private:
  friend class Mixer;
  // Under the mixer's lock.
  void Restart(uint32_t position);
  uint32_t LockedPosition() const;
  bool FetchFrame();
  bool Refill();
  void MixInto(float* out, uint32_t frames);

  Mixer& mixer_;
  WaveSource* source_ = nullptr;
  PcmFormat format_;
  bool playing_ = false;
  bool looped_ = false;
  int32_t volume_ = kVolumeFull;
  int32_t pan_ = 0;
  // Bytes read from the source and not yet heard.
  std::vector<uint8_t> staged_;
  uint32_t stagedAt_ = 0;
  // The sample frame being heard, resampled to the device rate by a 32.32
  // phase step (nearest sample).
  float frame_[2] = {};
  uint64_t phase_ = 0;
  uint64_t step_ = 0;
};

// A running backend; destroying it stops the pulls from the mixer.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
};

// Pulls the mix at the device rate on a thread of its own and discards it, so
// that one-shot streams end as they would when heard.
std::unique_ptr<AudioOutput> CreateSilentAudio(Mixer& mixer);

// Defined by the platform_sdl2 library: the default audio device at 44.1 kHz
// stereo. Throws std::runtime_error when no device opens.
std::unique_ptr<AudioOutput> CreateSdl2Audio(Mixer& mixer);

// A backend that mixes only when asked, for tests that read what is heard.
class CaptureAudio : public AudioOutput {
 public:
  explicit CaptureAudio(Mixer& mixer) : mixer_(mixer) {}
  // The next `frames` stereo frames (2 x frames samples, left first).
  std::vector<int16_t> Pull(uint32_t frames);

 private:
  Mixer& mixer_;
};

}  // namespace platform
