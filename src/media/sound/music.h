#pragma once
// Background music: one wave file per scene, fight, cut-scene or mini-game,
// played looped on the music stream (music mode 2) or by the music player of
// mode 1. It remembers, in the local player's MusicState, where it was in the
// last two resuming scenes and when a fight began, and resumes there. In
// memory mode 2 no music is played.
#include <cstdint>
#include <memory>
#include <string>

#include "media/sound/wave_stream.h"

namespace platform {
class FileSystem;
class Mixer;
}  // namespace platform

namespace media {

inline constexpr uint8_t MusicModePlayer = 1;  // the music player
inline constexpr uint8_t MusicModeStream = 2;  // the music stream

// The music player of mode 1, in place of the main form's invisible media
// player: one wave file on a stream of its own, played through once per Play.
// Positions and the length are byte positions of its PCM data.
class TMusicPlayer {
 public:
  TMusicPlayer(platform::Mixer& mixer, const platform::FileSystem& files);

  bool Enabled = true;
  std::string FileName;  // what Open opens

  // Loads FileName; throws when it cannot be played.
  void Open();
  // From the current position; throws when nothing is open.
  void Play();
  void Stop();
  uint32_t Position();
  void SetPosition(uint32_t position);
  uint32_t Length();
  uint32_t StartPosition() const { return 0; }  // the from-position
  // The name of the file open now ("" when none).
  const std::string& OpenName() const { return stream_.FileName(); }

 private:
  Tyk_AudioFileStream stream_;
};

extern uint8_t MusicMode;
extern std::string CurrentMusicName;
extern std::unique_ptr<TMusicPlayer> MediaPlayer2;

// The start values of the music globals (at InitSound).
void ResetMusicState();

std::string MapMusicName(const std::string& name);
void PlayMusic(const std::string& name, bool keep);
void StopMusic();
void PauseMusic();
void ResumeMusic();
void SetMusicLooped(bool flag);
// The play position of the music, on the stream or the music player, which
// ever plays it now; a film keeps it to go on from there when it ends.
uint32_t MusicPosition();
void SetMusicPosition(uint32_t position);
// Every 500 ms from the main form's sound step.
void ApplyMusicVolume();
void LoopMciMusic();
// When the frame timer is activated.
void ResumeMciMusic();

}  // namespace media
