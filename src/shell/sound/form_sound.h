#pragma once
// The main form's sound: the backend over a mixer, the sound system on it,
// the login music and the services through which the sound code reads the
// form. The main form sees only this small face.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shell/sound/login_music.h"

namespace platform {
class AudioOutput;
class FileSystem;
class Mixer;
}  // namespace platform

namespace shell {

// What the login music reads of the main form and its control block.
struct TFormSoundState {
  std::function<bool()> InWorld;
  std::function<uint8_t()> SceneState;
  // What the area sound reads of the game: the player's fight, the sound
  // effects switch (1 on), his position and the map's grid origin and sound
  // areas (world pixels; none without a map).
  std::function<bool()> Fighting;
  std::function<int32_t()> SoundEffectsOption;
  std::function<TPoint()> PlayerPosition;
  std::function<TPoint()> MapGridOrigin;
  std::function<std::vector<TSoundArea>()> SoundAreas;
};

// Opens the sound device over the mixer; may throw when there is none.
using TAudioOpener = std::function<std::unique_ptr<platform::AudioOutput>(platform::Mixer&)>;

class TFormSound {
 public:
  // Without an opener, or when it fails, the silent backend keeps the
  // streams moving.
  TFormSound(platform::FileSystem& files, TFormSoundState state, const TAudioOpener& open);
  // Frees the sound system before the backend, the backend before its mixer.
  ~TFormSound();
  TFormSound(const TFormSound&) = delete;
  TFormSound& operator=(const TFormSound&) = delete;

  // The login screens' music, when sound is available.
  void StartLoginMusic();
  void SetMusicStarted(uint8_t started);
  // Stops the login music and clears MusicStarted (the intro video).
  void StopLoginMusic();
  // The scene entry's stop: the player stopped and disabled, so that the
  // login screens open it again after a logout; MusicStarted stays.
  bool LoginMusicPlayerEnabled() const;
  uint8_t LoginMusicStarted() const;
  void StopLoginMusicPlayer();
  void DisableLoginMusicPlayer();
  void SetSystemVolume(uint8_t mode);
  void CheckStartMusic();
  void AboutSound();

  // The window's focus: without it the mixer's streams go on unheard.
  void SetFocused(bool focused);
  // The wave music of the world when the form is activated again.
  void ResumeWaveMusic();
  // The wave music stops with the focus, when the login music was chosen.
  void StopWaveMusic();

  // 1 once creation chose the login music (only with sound available).
  uint8_t LoginMusicChoice = 0;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace shell
