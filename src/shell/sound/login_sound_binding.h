#pragma once
// The login music and area sounds on the sound system. Header-only, so only
// the program that installs it links the sound library. The game state
// (world, fight, scene state, player, map areas, settings) and the wave-out
// volume stay with the deriving class the shell installs.
#include <cstdint>
#include <string>

#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "shell/sound/login_music.h"

namespace shell {

// MediaPlayer1 on a music player of the sound system.
class TSoundMediaPlayer : public TLoginMediaPlayer {
 public:
  explicit TSoundMediaPlayer(media::TMusicPlayer& player) : player_(player) {}
  void Open() override {
    player_.FileName = FileName;
    player_.Open();
  }
  void Play() override { player_.Play(); }
  void Stop() override { player_.Stop(); }
  uint32_t Position() override { return player_.Position(); }
  uint32_t Length() override { return player_.Length(); }
  uint32_t StartPosition() override { return player_.StartPosition(); }
  void SetPosition(uint32_t position) override { player_.SetPosition(position); }

 private:
  media::TMusicPlayer& player_;
};

class TSoundSystemLoginServices : public TLoginSoundServices {
 public:
  bool SoundAvailable() override { return media::SoundAvailable != 0; }
  void ApplyMusicVolume() override { media::ApplyMusicVolume(); }
  void UpdateAmbientSounds(int32_t x, int32_t y) override { media::UpdateAmbientSounds(x, y); }
  void PlayAreaSound(const std::string& file, int32_t playerX, int32_t playerY, int32_t radius, int32_t sourceY,
                     int32_t sourceX) override {
    media::PlayAmbientSound(file, playerX, playerY, sourceX, sourceY, radius);
  }
};

}  // namespace shell
