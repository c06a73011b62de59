/*
 * Owns the main form's sound and passes the form's calls on to the login music, the mixer and the
 * global sound system. Construction opens a device or falls back to silent output, then starts the
 * sound system on the mixer; destruction undoes this in a fixed order. The login code reads the
 * game's state through an adapter over the form's callbacks.
 */
#include "shell/sound/form_sound.h"

#include <exception>
#include <string>

#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "platform/devices/audio.h"
#include "platform/system/log.h"
#include "shell/sound/login_sound_binding.h"

namespace shell {

namespace {

class TFormLoginSoundServices final : public TSoundSystemLoginServices {
 public:
  explicit TFormLoginSoundServices(const TFormSoundState& state) : state_(state) {}
  // InWorld and SceneState are called unchecked, so both callbacks must be set; an empty
  // std::function throws. The callbacks below are optional and have defaults.
  bool InWorld() override { return state_.InWorld(); }
  uint8_t SceneState() override { return state_.SceneState(); }
  bool Fighting() override { return state_.Fighting && state_.Fighting(); }
  int32_t SoundEffectsOption() override { return state_.SoundEffectsOption ? state_.SoundEffectsOption() : 1; }
  TPoint PlayerPosition() override { return state_.PlayerPosition ? state_.PlayerPosition() : TPoint{}; }
  TPoint MapGridOrigin() override { return state_.MapGridOrigin ? state_.MapGridOrigin() : TPoint{}; }
  // The areas are the map's at the moment they are asked for.
  std::span<const TSoundArea> SoundAreas() override {
    // The returned span points into this member, so it is valid only until the next call replaces
    // the list.
    areas_ = state_.SoundAreas ? state_.SoundAreas() : std::vector<TSoundArea>{};
    return areas_;
  }

 private:
  const TFormSoundState& state_;
  std::vector<TSoundArea> areas_;
};

}  // namespace

// Members are built in the order declared, so State and Mixer must stay above the members that
// take references to them. LoginServices refers to the State stored here, not to the constructor's
// parameter.
struct TFormSound::Parts {
  Parts(platform::FileSystem& files, TFormSoundState state)
      : State(std::move(state)),
        LoginServices(State),
        Music(Mixer, files),
        MediaPlayer1(Music),
        Login(files, LoginServices, MediaPlayer1) {}
  TFormSoundState State;
  platform::Mixer Mixer;
  std::unique_ptr<platform::AudioOutput> Output;
  TFormLoginSoundServices LoginServices;
  media::TMusicPlayer Music;
  TSoundMediaPlayer MediaPlayer1;
  TLoginSounds Login;
};

TFormSound::TFormSound(platform::FileSystem& files, TFormSoundState state, const TAudioOpener& open)
    : parts_(std::make_unique<Parts>(files, std::move(state))) {
  try {
    if (open) parts_->Output = open(parts_->Mixer);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("no sound device, playing silently: ") + e.what());
  }
  // Covers a missing opener, one that threw and one that returned null, so Output is set from here
  // on.
  if (!parts_->Output) parts_->Output = platform::CreateSilentAudio(parts_->Mixer);
  media::InitSound(&parts_->Mixer, files);
}

TFormSound::~TFormSound() {
  // The output is released by hand because members are destroyed in reverse order: left to that,
  // it would outlive Login and Music.
  parts_->Music.Stop();
  media::FreeSound();
  parts_->Output.reset();
}

void TFormSound::StartLoginMusic() {
  // Without sound the choice stays as it was, 0 by default, and StopWaveMusic then does nothing.
  if (!media::SoundAvailable) return;
  LoginMusicChoice = 1;
  parts_->Login.StartLoginMusic();
}

void TFormSound::SetMusicStarted(uint8_t started) { parts_->Login.MusicStarted = started; }
void TFormSound::StopLoginMusic() {
  parts_->MediaPlayer1.Stop();
  parts_->Login.MusicStarted = 0;
}
bool TFormSound::LoginMusicPlayerEnabled() const { return parts_->MediaPlayer1.Enabled; }
uint8_t TFormSound::LoginMusicStarted() const { return parts_->Login.MusicStarted; }
void TFormSound::StopLoginMusicPlayer() { parts_->MediaPlayer1.Stop(); }
void TFormSound::DisableLoginMusicPlayer() { parts_->MediaPlayer1.Enabled = false; }
void TFormSound::SetSystemVolume(uint8_t mode) { parts_->Login.SetSystemVolume(mode); }
void TFormSound::CheckStartMusic() { parts_->Login.CheckStartMusic(); }
void TFormSound::AboutSound() { parts_->Login.AboutSound(); }

void TFormSound::SetFocused(bool focused) { parts_->Mixer.SetFocused(focused); }

void TFormSound::ResumeWaveMusic() { media::ResumeMciMusic(); }

void TFormSound::StopWaveMusic() {
  if (!media::SoundAvailable || LoginMusicChoice != 1 || !media::MediaPlayer2) return;
  try {
    media::MediaPlayer2->Stop();
    // Reached only if Stop succeeds; a failed stop is logged and leaves the player enabled.
    media::MediaPlayer2->Enabled = false;
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("wave music: ") + e.what());
  }
}

}  // namespace shell
