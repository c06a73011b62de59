#pragma once
// A fresh sound system per test: program roots on disk, a mixer heard through
// a capture backend, a test clock, and switchable neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/sound/music.h"
#include "media/sound/sound_services.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "testkit/test_roots.h"
#include "testkit/wave_writer.h"

namespace media {

// Neighbours whose answers a test sets.
struct FakeSoundServices : TSoundServices {
  bool Sound = true, Voice = true, Music = true, OptionSound = true, OptionMusic = true;
  uint8_t Memory = 0, Fight = 0, Town = 0;
  bool Map = true, Battle = false, MiniGame = false, Logged = true;
  uint16_t Scene = 0;
  int32_t Id = 0;
  std::vector<std::pair<uint16_t, uint8_t>> SceneFlags;

  bool SoundOn() override { return Sound; }
  bool VoiceOn() override { return Voice; }
  bool MusicOn() override { return Music; }
  void ApplySoundSettings() override { MusicMode = MusicModeStream; }
  bool OptionSoundOn() override { return OptionSound; }
  bool OptionMusicOn() override { return OptionMusic; }
  uint8_t MemoryMode() override { return Memory; }
  bool LoggedIn() override { return Logged; }
  int32_t PlayerId() override { return Id; }
  uint16_t PlayerScene() override { return Scene; }
  uint8_t FightState() override { return Fight; }
  uint8_t InTown() override { return Town; }
  bool MapExists() override { return Map; }
  bool BattleGroundExists() override { return Battle; }
  bool MiniGameRunning() override { return MiniGame; }
  uint8_t SceneMusicFlag(uint16_t scene) override {
    for (const auto& [number, flag] : SceneFlags)
      if (number == scene) return flag;
    return 0;
  }
};

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() {
    SetSoundServices(&services);
    InitSound(&mixer, roots.Files());
  }
  ~SoundFixture() override {
    FreeSound();
    SetSoundServices(nullptr);
  }

  Tsound& Sound() { return *SoundSystem; }
  Tyk_AudioFileStream& Stream(int32_t index) { return *SoundSystem->Stream(index); }

  // A mono 44.1 kHz file of `frames` samples, each its frame number + 1 times `step`.
  std::vector<int16_t> WriteRamp(const std::string& path, uint32_t frames, int16_t step = 10) {
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < frames; ++i) samples.push_back(static_cast<int16_t>(step * static_cast<int32_t>(i % 3000 + 1)));
    roots.Write(path, testkit::WritePcmWave(1, platform::kMixRate, 16, testkit::Pcm16Bytes(samples)));
    return samples;
  }

  // Plays `frames` frames of the mix.
  std::vector<int16_t> Hear(uint32_t frames) { return capture.Pull(frames); }

  std::vector<int32_t> PlayingStreams() {
    std::vector<int32_t> playing;
    for (int32_t i = 0; i < SoundStreamCount; ++i)
      if (Stream(i).Playing()) playing.push_back(i);
    return playing;
  }

  platform::TestClock clock{1000};
  platform::ScopedClock scopedClock{clock};
  testkit::TempRoots roots;
  platform::Mixer mixer;
  platform::CaptureAudio capture{mixer};
  FakeSoundServices services;
};

}  // namespace media
