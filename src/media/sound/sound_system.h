#pragma once
// The sound system: sixteen wave streams for music, ambient loops and effects,
// and the entry points the rest of the program calls. File names are program
// paths ("sound\\wav0151.wav"). Every entry point does nothing while sound is
// not available and swallows every failure of its body: a missing or broken
// file is simply not heard, and a request for which no idle stream is left is
// dropped.
//
// Stream roles: 0 music, 1 reserved, 2..7 ambient loops, 8..15 effects.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/sound/wave_stream.h"

namespace platform {
class FileSystem;
class Mixer;
}  // namespace platform

namespace media {

inline constexpr int32_t SoundStreamCount = 16;
inline constexpr int32_t MusicStream = 0;
inline constexpr int32_t ReservedStream = 1;
inline constexpr int32_t FirstAmbientStream = 2;
inline constexpr int32_t LastAmbientStream = 7;
inline constexpr int32_t FirstEffectStream = 8;
inline constexpr int32_t LastEffectStream = 15;

class Tsound {
 public:
  // The streams are made only while sound is available.
  Tsound(platform::Mixer& mixer, const platform::FileSystem& files);
  ~Tsound();
  Tsound(const Tsound&) = delete;
  Tsound& operator=(const Tsound&) = delete;

  // Per frame while the game window has the focus: every playing stream and
  // voice channel moves its volume by one hundredth of a decibel, up when it is
  // not a multiple of 100, else down.
  void NudgeVolumes();
  // Per frame while the game window lacks the focus.
  void ApplyEffectVolume();
  // Ready once more than ms have passed since ActivatedAt.
  void CheckReady(uint32_t ms);

  // The stream of a slot, or nullptr.
  Tyk_AudioFileStream* Stream(int32_t index) const;
  const platform::FileSystem& Files() const { return files_; }

  int32_t MusicVolume = 0;  // hundredths of a decibel, 0 full, -10000 silent
  int32_t EffectVolume = 0;
  int32_t MusicStartPos = 0;
  uint8_t MusicOff = 0;    // the volume window's music switch is off
  uint8_t EffectsOff = 0;  // the volume window's sound switch is off
  std::array<std::unique_ptr<Tyk_AudioFileStream>, SoundStreamCount> Streams;
  int32_t SavedMusicPos = 0;
  std::string SavedMusicName;
  uint8_t WasInactive = 0;
  double ActivatedAt = 0;  // tick count when the window regained the focus; 0 not set
  uint8_t Ready = 0;       // new effects may start

 private:
  const platform::FileSystem& files_;
};

struct TAmbientSource {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Radius = 0;
};

extern uint8_t SoundAvailable;
extern std::unique_ptr<Tsound> SoundSystem;
// Records 2..7 belong to the ambient streams 2..7.
extern std::array<TAmbientSource, 8> AmbientSources;

// Sets sound up on the mixer of the running audio backend; nullptr (no device)
// leaves sound unavailable. Every sound global starts over.
void InitSound(platform::Mixer* mixer, const platform::FileSystem& files);
// Stops and frees every stream and voice channel; sound is unavailable afterwards.
void FreeSound();

void PlaySoundEffect(const std::string& name);
// Stops the looped effect on stream `previous` (0 is the music stream; outside
// 0..15 none) and starts the file looped on an idle effect stream; the
// stream's number, or 0.
int32_t PlayLoopedEffect(const std::string& name, int32_t unused, int32_t previous);
void StopSoundEffects();
void PlayAmbientSound(const std::string& name, int32_t lx, int32_t ly, int32_t sx, int32_t sy, int32_t radius);
// (-1, -1) stops every ambient loop.
void UpdateAmbientSounds(int32_t lx, int32_t ly);
// Lets every playing ambient loop end after its current pass. A fight's start
// calls this rather than stopping the ambient streams outright: ending the
// streams is the sound system's own rule, and it unloops them.
void StopAmbientLoops();
void StopReservedStream();

// The main form's focus step, once per frame while the player is logged in.
void SoundFocusStep(bool gameWindowActive);

// The distance the ambient loops use: rounded half to even.
int64_t RoundedDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace media
