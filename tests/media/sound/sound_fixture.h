/*
 * Tests steer the code through plain fields in FakeSoundServices and judge it by what the streams
 * report and by the mixed samples they pull. The seams read those fields at the moment of each
 * call, so a changed field counts from the next sound call on without any reinstalling.
 * SoundFixture starts the sound system in its constructor, once its members exist, and frees it in
 * its destructor while they still do. Frames are mixed when Hear pulls them, and time comes from a
 * test clock that starts at 1000.
 */
#pragma once
// A fresh sound system per test: program roots on disk, a mixer heard through
// a capture backend, a test clock, and switchable neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "platform/devices/audio.h"
#include "platform/system/clock.h"
#include "seams/fight.h"
#include "seams/gamedb_tables.h"
#include "seams/hud.h"
#include "seams/hud_settings.h"
#include "seams/minigames.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "seams/world.h"
#include "testkit/test_roots.h"
#include "testkit/wave_writer.h"

namespace media {

// Neighbours whose answers a test sets: the system and option windows, the
// main form, the local player, the map, the battle ground, the mini-games and
// the scene table, each installed as its own seam.
struct FakeSoundServices {
  // The defaults let sound through: switches on, player logged in, map present, no fight or
  // mini-game. A test therefore sets just the fields it is about.
  bool Sound = true, Voice = true, Music = true, OptionSound = true, OptionMusic = true;
  uint8_t Memory = 0, Fight = 0, Town = 0;
  bool Map = true, Battle = false, MiniGame = false, Logged = true;
  uint16_t Scene = 0;
  int32_t Id = 0;
  seams::TMusicState MusicMemory;  // the player's
  // Pairs of scene number and music flag. A scene that is not listed has flag 0, and of two
  // entries for one scene the first counts.
  std::vector<std::pair<uint16_t, uint8_t>> SceneFlags;

  // One object answers for both window interfaces, which is why it is installed twice below, once
  // under each type.
  struct WindowsSeam : seams::Hud, seams::HudSettings {
    explicit WindowsSeam(FakeSoundServices& f) : f(f) {}
    bool SoundOn() override { return f.Sound; }
    bool VoiceOn() override { return f.Voice; }
    bool MusicOn() override { return f.Music; }
    bool OptionSoundOn() override { return f.OptionSound; }
    bool OptionMusicOn() override { return f.OptionMusic; }
    FakeSoundServices& f;
  };
  struct FormSeam : seams::MainForm {
    explicit FormSeam(FakeSoundServices& f) : f(f) {}
    uint8_t MemoryMode() override { return f.Memory; }
    bool InWorld() override { return f.Logged; }
    FakeSoundServices& f;
  };
  struct PlayerSeam : seams::PlayerValues {
    explicit PlayerSeam(FakeSoundServices& f) : f(f) {}
    uint32_t Id() override { return static_cast<uint32_t>(f.Id); }
    uint16_t Scene() override { return f.Scene; }
    uint8_t FightState() override { return f.Fight; }
    uint8_t InTown() override { return f.Town; }
    seams::TMusicState MusicState() override { return f.MusicMemory; }
    void SetMusicState(const seams::TMusicState& state) override { f.MusicMemory = state; }
    FakeSoundServices& f;
  };
  struct MapSeam : seams::World {
    explicit MapSeam(FakeSoundServices& f) : f(f) {}
    bool MapExists() override { return f.Map; }
    FakeSoundServices& f;
  };
  struct BattleSeam : seams::Fight {
    explicit BattleSeam(FakeSoundServices& f) : f(f) {}
    bool BattleGroundExists() override { return f.Battle; }
    FakeSoundServices& f;
  };
  struct GamesSeam : seams::MiniGames {
    explicit GamesSeam(FakeSoundServices& f) : f(f) {}
    bool MiniGameRunning() override { return f.MiniGame; }
    FakeSoundServices& f;
  };
  struct ScenesSeam : seams::TableLookups {
    explicit ScenesSeam(FakeSoundServices& f) : f(f) {}
    uint8_t SceneMusicFlag(uint16_t scene) override {
      for (const auto& [number, flag] : f.SceneFlags)
        if (number == scene) return flag;
      return 0;
    }
    FakeSoundServices& f;
  };

  // The seams refer back to this object, and the scoped services below are given the seams.
  // Members are destroyed in reverse order, so the services go before the seams they were given;
  // keep this order.
  WindowsSeam windows{*this};
  FormSeam form{*this};
  PlayerSeam player{*this};
  MapSeam map{*this};
  BattleSeam battle{*this};
  GamesSeam games{*this};
  ScenesSeam scenes{*this};
  base::ScopedService<seams::Hud> useWindows{windows};
  base::ScopedService<seams::HudSettings> useSettings{windows};
  base::ScopedService<seams::MainForm> useForm{form};
  base::ScopedService<seams::PlayerValues> usePlayerValues{player};
  base::ScopedService<seams::World> useMap{map};
  base::ScopedService<seams::Fight> useBattle{battle};
  base::ScopedService<seams::MiniGames> useGames{games};
  base::ScopedService<seams::TableLookups> useScenes{scenes};
};

class SoundFixture : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the mixer, the file roots, the clock and the
  // fake neighbours are ready for InitSound. A derived fixture's constructor comes later still and
  // may use Sound().
  SoundFixture() { InitSound(&mixer, roots.Files()); }
  ~SoundFixture() override { FreeSound(); }

  Tsound& Sound() { return *SoundSystem; }
  Tyk_AudioFileStream& Stream(int32_t index) { return *SoundSystem->Stream(index); }

  // A mono 44.1 kHz file of `frames` samples, each its frame number + 1 times `step`.
  std::vector<int16_t> WriteRamp(const std::string& path, uint32_t frames, int16_t step = 10) {
    // With the default step the samples run from 10 to 30000 and start over after 3000 frames,
    // which stays inside 16 bits; a step of 11 would reach 33000 and not fit. No default sample is
    // 0, so silence can be told from data.
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < frames; ++i)
      samples.push_back(static_cast<int16_t>(step * static_cast<int32_t>(i % 3000 + 1)));
    roots.Write(path, testkit::WritePcmWave(1, platform::kMixRate, 16, testkit::Pcm16Bytes(samples)));
    return samples;
  }

  // Plays `frames` frames of the mix.
  std::vector<int16_t> Hear(uint32_t frames) { return capture.Pull(frames); }

  // Lists stream numbers in ascending order, so comparing the whole list also catches a stream
  // that plays unasked.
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
